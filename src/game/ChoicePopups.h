#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "game/GameLoopServices.h"
#include "platform/Component.h"

namespace morvane {

class Character;
class IItem;
class Skill;
struct SkillData;
struct UpgradeData;

// The state every pausing popup shares: only open counts as open; the OK handler turns it to
// close once, so that a second confirmation does nothing.
class ChoicePopup {
public:
    enum class eState : int { none = 0, open = 1, close = 2 };
    eState state = eState::none;
    std::function<void()> onClose;

    bool IsOpen() const { return state == eState::open; }
    // The OK button: confirms once; while closing, nothing.
    void OnOkClicked();
};

// The item shop's offers: three items for three different slots, each a little better than
// the equipped one, one of them changed by the lucky dice, sometimes with a scroll.
class ItemShopChoice : public ChoicePopup {
public:
    static constexpr int totalProbability = 100;
    static constexpr int probabilityPerItem = 20;

    std::vector<std::shared_ptr<IItem>> arrCellViews; // the offers, in the order drawn
    std::shared_ptr<IItem> selectedItem;
    int selectedCell = -1;
    std::shared_ptr<Skill> scroll; // the scroll one offer carries, or none
    int scrollCell = -1;
    // What the lucky dice did, for the window's note and stat line: the offer it changed, the
    // roll (0 change, 1 add, 2 double, else nothing) and the upgrade kinds involved (0 none).
    struct LuckyDice {
        int cell = -1;
        int roll = -1;
        int addedUpgradeId = 0;
        int replacedUpgradeId = 0;
        int newUpgradeId = 0;
    };
    LuckyDice dice;

    void Open(Character& hero);
    void SelectCellView(int cell);
    // Reserves the scroll when the chosen offer carries it; the popup then closes.
    void Close();
};

// The level-up offers: up to four skills from the slotted skills, the class's pool and the
// passives; the player picks exactly two.
class LevelUpChoice : public ChoicePopup {
public:
    std::vector<std::shared_ptr<const SkillData>> arrCellViews; // highest id first
    std::vector<int> selectedCellViews;                         // in the order selected

    void Open(Character& hero);
    void CellViewButtonClicked(int cell);
    void Close();
    // The offer table by the filled slots (r) and those of them at their maximum level (m).
    static std::vector<std::shared_ptr<const SkillData>>
    GetRandomSkills(Character& hero, int regActiveSkillCount, int maxLevelCount);
};

// The upgrade choice: four offers, each an equipped item of its own and an upgrade kind of
// its own.
class UpgradeChoice : public ChoicePopup {
public:
    struct Offer {
        std::shared_ptr<IItem> item;
        std::shared_ptr<const UpgradeData> upgradeData;
    };
    std::vector<Offer> arrCellViews;
    int selectedCellView = -1;

    void Open(Character& hero);
    void SelectCellView(int cell);
    void Close();
};

// The three choice popups of the game screen at their smallest: offers, selection,
// confirmation, the stopped time while open and the closing events. The windows that show
// them replace this view; the driver opens them and applies their choices.
class ChoicePopups : public platform::Component, public IGamePopups {
public:
    // Unscaled seconds from the confirmation to the closing event (the panel's slide-out).
    static constexpr float kSlideSeconds = 0.5f;

    ItemShopChoice uiItemShop;
    LevelUpChoice uiLevelUp;
    UpgradeChoice uiUpgrade;

    void Awake() override;
    void OnDestroy() override;

    bool IsOpen(ePopupType type) const override;
    void Open(ePopupType type) override;
    // The popup slides out, then time resumes and its closing event goes out.
    void FinishClose(ePopupType type);

private:
    // A confirmed popup still counts as open for the driver until its slide-out ends, so that
    // the turn does not move on before a queued popup has opened.
    bool sliding[3] = {false, false, false};
    Slot<IGamePopups>::Token token;
};

} // namespace morvane
