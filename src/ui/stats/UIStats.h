#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Button;
class Image;
class InputField;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Character;
struct ClassData;
class UIClassDetail;
class UIEquipmentDetail;
class UIEquipmentSlot;
class UIEquipmentSlotController;
class UIRaceDetail;

// One statistic of the stats popup: its label and its value.
class UIStatsRow : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);
    platform::Handle<platform::Label> label, value;
};

// One entry of the developers' editor: the offset's name, its field, apply and breakdown.
class UIStatsEditorEntry : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);
    platform::Handle<platform::Label> label;
    platform::Handle<platform::InputField> input;
    // What the field holds, as typed.
    platform::Handle<platform::Label> text;
    platform::Handle<platform::Button> btnApply, btnShowDetail;
};

// The 25 statistics, in the order the popup refreshes them.
enum class eStatRow : int {
    Strength,
    BaseDamage,
    BonusXPChance,
    Dexterity,
    DefensePerShield,
    BonusShieldChance,
    Vitality,
    MaxHealth,
    BonusPotionChance,
    Luck,
    HealthPerPotion,
    BonusCoinChance,
    WeaponDamage,
    ArmorPiercing,
    Defense,
    ArmorDurability,
    ReduceEnemiesAttack,
    GoldPerCoin,
    XpPerSkull,
    UpgradePerShield,
    AttackingGivesHealth,
    PoisonFor3Turns,
    RecoverHealthEachTurn,
    DamageAttackers,
    ReduceCooldown,
};
constexpr int kStatRowCount = 25;

enum class eStatForm { Whole, Percent, Real };

// A row's value text against the class value: green above, red below only where a fall
// matters, plain otherwise.
std::string StatValueText(double value, double classValue, eStatForm form, bool redBelow);
// The row's text for this hero, and its label key.
std::string StatRowText(eStatRow row, const Character& hero);
const char* StatRowLabelKey(eStatRow row);

// The developers' offsets, one an editor entry: applying converts the field's text (entry 9
// as a real number, the rest as whole numbers), stores it and answers the row to refresh;
// false leaves the offset as it was.
constexpr int kStatOffsetCount = 21;
bool ApplyStatOffset(int entry, const std::string& text, eStatRow& refreshed);
// The row an entry's offset changes.
eStatRow StatOffsetRow(int entry);
// The breakdown of an offset entry's statistic: class value, passive skills, items, upgrades.
std::string StatBreakdownText(int entry, const Character& hero);

// The stats popup: the hero's name, difficulty, score, class and race, levels, the five items
// worn and 25 statistics. It pauses the run while open, like the choice popups, but is not
// counted among them; opened over one of them it leaves that popup's pause when it closes.
class UIStats : public platform::Component {
public:
    enum class eState : int { none = 0, open = 1, close = 2 };
    static constexpr float kDimSeconds = 0.1f;
    static constexpr float kDimAlpha = 0.5f;
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    eState state = eState::none;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Image> dimGo;
    platform::Handle<platform::Button> btn;
    platform::Handle<platform::Label> txtNickname, txtDifficulty, txtScore, txtLevel, txtClassLevel, textJob,
        textRace;
    platform::Handle<platform::Image> imgJob, imgRace;
    platform::Handle<platform::Button> btnClass, btnRace;
    platform::Handle<platform::Label> labelNickname, labelDifficulty, labelScore, labelLevel;
    std::array<platform::Handle<UIStatsRow>, kStatRowCount> rows;
    platform::Handle<UIEquipmentSlotController> uiEquipmentSlotController;
    platform::Handle<UIEquipmentDetail> uiEquipmentDetail;
    platform::Handle<UIClassDetail> uiClassDetail;
    platform::Handle<UIRaceDetail> uiRaceDetail;
    // The developers' panel: exists only where the debug hooks do.
    platform::Handle<platform::Button> btnTestStats;
    platform::ObjectHandle mainEditor;
    std::vector<platform::Handle<platform::InputField>> inputFields;
    std::vector<platform::Handle<platform::Button>> arrBtnApply;
    platform::ObjectHandle detailGo;
    platform::Handle<platform::Label> detailText;
    platform::Handle<platform::Button> btnCloseDetail;
    std::vector<platform::Handle<platform::Button>> btnShowDetailFor;
    // The templates the popup fills its row and editor lists with.
    std::string rowPrefab = "UIStatsRow", editorEntryPrefab = "UIStatsEditorEntry";
    platform::ObjectHandle rowsGo, editorEntriesGo;
    // The slots' controller is built after the popup: found when the popup wakes.
    platform::ObjectHandle slotControllerGo;

    void Awake() override;
    // The rows and the editor's entries, from their templates.
    void MakeRows();
    void Init();
    void Open(Character& character);
    void Close();
    bool IsShown() const;
    void UpdateRow(eStatRow row);
    void UpdateScore();
    void OnSelectEquipmentSlot(UIEquipmentSlot& slot);
    void ApplyOptionalStat(int entry);
    void ShowDetail(int entry);

    // Where the item detail of each slot's item type stands.
    static platform::Vector2 SlotDetailPoint(eItemType type);

private:
    void FindSlots();

    platform::Tween fade;
    // Whether input was shut when the popup opened: closing gives back only what it took.
    bool inputWasIgnored = false;
    // Opened over a choice popup: that popup's closing decides the lock.
    bool openedOverChoice = false;
    bool shown = false;
};

} // namespace morvane
