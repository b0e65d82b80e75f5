#pragma once
#include <array>
#include <functional>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

class EditMain;
class Edit_UILevelCell;
class Home_UIJobCell;

// The edit screen's class tab (template "UIClassTab"): the ten classes, the records of the
// working class and its ten level cells, the open ones describing what their level gives.
class UIClassTabController : public platform::Component {
public:
    static constexpr const char* kTemplateName = "UIClassTab";
    static constexpr int kClasses = 10;
    static constexpr int kLevels = 10;

    // The caption labels, named by their text keys.
    platform::Handle<platform::Label> edit_static_level, edit_static_play_count, edit_static_kill_enemy_count,
        edit_static_normal_high_score, edit_static_hard_high_score, edit_static_veryhard_high_score,
        edit_static_init_unlock_desc;
    std::array<platform::Handle<Home_UIJobCell>, kClasses> uiJobCells;    // class type - 100
    std::array<platform::Handle<Edit_UILevelCell>, kLevels> uiLevelCells; // level - 1
    platform::Handle<platform::Label> txtJob, txtLevel, txtPlayCount, txtKillEnemies, txtNormalHighScore,
        txtHardHighScore, txtHarderHighScore, txtLevelDesc;
    std::function<void(eClassType)> selectJobEvent;
    platform::Handle<EditMain> editMain;

    void Init(EditMain& main);
    void UpdateClassPanel();
    void SelectClass(eClassType classType);
    void SelectLevel(int level);
    void UpdateLevelUI();
    void OnClickJobCell(eClassType classType);
    void OnClickLevelCell(int level);

    static platform::Object& Build(platform::Object& parent);

private:
    void ShowRecords();
};

} // namespace morvane
