#pragma once
#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/popups/UIPopup.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

class Character;
class LevelUpChoice;
struct SkillData;

// One skill offer: icon, name with the level it reaches, description and cooldown line.
class UILevelUpCellView : public platform::Component {
public:
    platform::Handle<platform::Button> btn;
    platform::ObjectHandle selectedGo, focusGo;
    platform::Handle<platform::Image> imgIcon;
    platform::Handle<platform::Label> txtName, txtDesc, txtCooldown, txtLevel;
    std::shared_ptr<const SkillData> skillData;

    void Awake() override;
    void Init(Character& character, std::shared_ptr<const SkillData> row);
    void Select();
    void UnSelect();
};

// The level-up's window over its model: up to four offers, two picks, OK once two (or every
// offer, when fewer than two exist) are picked.
class UILevelUp : public UIPopup {
public:
    platform::Handle<platform::Label> titleText, selectText, okText, statsText;
    platform::Handle<platform::Button> btnOk, btnStats;
    std::array<platform::Handle<UILevelUpCellView>, 4> arrCellViews;

    void Open();
    void CellViewButtonClicked(int cell);
    void Close();

protected:
    void BindParts() override;

private:
    // The marks and OK as the model's selection says.
    void ShowSelection();
};

// The game screen's level-up model, or null.
LevelUpChoice* LevelUpModel();

} // namespace morvane
