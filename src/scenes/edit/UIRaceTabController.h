#pragma once
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

class EditMain;
class Edit_UIRaceCell;

// The edit screen's race tab (template "UIRaceTab"): the ten races, those the working class may
// take open, the racial bonus and mortal enemy of the race shown; a tap on an open race gives a
// class of level 5 or more that race as its override.
class UIRaceTabController : public platform::Component {
public:
    static constexpr const char* kTemplateName = "UIRaceTab";
    static constexpr int kRaceChangeLevel = 5;

    std::vector<platform::Handle<Edit_UIRaceCell>> uiRaceCells;
    platform::Handle<platform::Image> raceIconDetail, mortalEnemyIcon;
    platform::Handle<platform::Label> txtSelectedRaceName, txtSelectedRaceRacialBonus, txtSelectedRaceDetail,
        txtMortalEnemyName, txtMortalEnemyDetail, txtGuide;
    std::string raceAtlas, enemyAtlas;
    platform::Handle<EditMain> editMain;

    void Init(EditMain& main);
    void OnClickRaceCell(const Edit_UIRaceCell& cell);

    static platform::Object& Build(platform::Object& parent);

private:
    void BuildRaceCells();
    void ShowEffectiveRace();
    void ShowBonusPanel(eRaceType race);
    void ShowMortalEnemyPanel(eRaceType race);
    void ShowGuide();
};

} // namespace morvane
