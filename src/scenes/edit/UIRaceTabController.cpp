/*
 * Drives the race choice of the edit screen: which cells are open, what a tap changes, and the
 * texts and icons for the race on show. Build lays out the cells and labels, and Init must follow
 * it, because the panel methods read the atlas names and the edit screen handle that Init stores.
 * The shared state is the temporary class held by GameManager. A tap writes an override race into
 * it and then redraws from the effective race, so the display follows the data and not the tapped
 * cell.
 */
#include "scenes/edit/UIRaceTabController.h"

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/WorkingClass.h"
#include "scenes/edit/EditMain.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/EditCells.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

namespace {

// Looked up afresh by each method instead of being stored, so a replaced working class is picked
// up at once. The pointer is borrowed from GameManager and may be null, which the callers check.
UnlockedClassInfo* Working() {
    return GameManager::Instance().tempUnlockedClassInfo.get();
}

// A race is open to every class once a class of that base race has reached the race-change level.
bool RaceOpen(eRaceType race, const UnlockedClassInfo* working) {
    // Compares the base raceType, not the override, so picking another race never closes the
    // class's own one. Human needs no working class at all.
    if (race == eRaceType::Human || (working && working->raceType == race))
        return true;
    if (const auto& info = GameManager::Instance().GetGameInfo())
        for (const auto& entry : info->unlockedClassInfos)
            if (entry && entry->raceType == race && entry->level >= UIRaceTabController::kRaceChangeLevel)
                return true;
    return false;
}

} // namespace

void UIRaceTabController::Init(EditMain& main) {
    editMain = main.handle<EditMain>();
    // Both names must be set before the first panel is drawn, because ShowIcon receives them.
    raceAtlas = "race";
    enemyAtlas = "special_enemy";
    BuildRaceCells();
    // These calls paint the base race; ShowEffectiveRace below paints the same panels again, so an
    // override already stored in the class wins.
    if (const UnlockedClassInfo* info = Working()) {
        ShowBonusPanel(info->raceType);
        ShowMortalEnemyPanel(info->raceType);
    }
    // Needed when there is no working class: ShowEffectiveRace then returns before it reaches its
    // own ShowGuide call.
    ShowGuide();
    ShowEffectiveRace();
}

void UIRaceTabController::BuildRaceCells() {
    // Closing every cell first means that the ones the loop below does not reach stay locked.
    for (const auto& cell : uiRaceCells)
        cell.with([](Edit_UIRaceCell& c) { c.Lock(); });
    const UnlockedClassInfo* working = Working();
    const platform::Handle<UIRaceTabController> self = handle<UIRaceTabController>();
    size_t index = 0;
    // The rows serve only as a count; the race comes from the cell itself. With ten cells and
    // eight rows, the first eight cells are initialised and the last two stay locked.
    for (const RaceData& row : DataManager::Instance().raceDatas) {
        (void)row;
        if (index >= uiRaceCells.size())
            break;
        // The index moves on even when the cell is gone, so a dead handle uses up one row.
        Edit_UIRaceCell* cell = uiRaceCells[index++].get();
        if (!cell)
            continue;
        cell->Init();
        if (RaceOpen(cell->raceType, working)) {
            cell->UnLock();
            cell->ActiveSelect();
        }
    }
    // Locked cells get a listener too, and OnClickRaceCell turns their taps away. Each run adds
    // listeners without removing earlier ones, so this is meant to run once per built tab.
    for (const auto& cell : uiRaceCells)
        cell.with([self](Edit_UIRaceCell& c) {
            if (platform::Button* button = c.btn.get())
                button->onClick().add([self, at = c.handle<Edit_UIRaceCell>()] {
                    // Tab and cell are resolved at tap time, so a tap that arrives after either is
                    // gone does nothing.
                    UIRaceTabController* tab = self.get();
                    if (const Edit_UIRaceCell* tapped = at.get(); tab && tapped)
                        tab->OnClickRaceCell(*tapped);
                });
        });
}

void UIRaceTabController::OnClickRaceCell(const Edit_UIRaceCell& cell) {
    kit::PlayClick();
    UnlockedClassInfo* info = Working();
    // The click sound has already played, so a refused tap is still heard. An open cell is not
    // enough: a level 4 class is refused, and so is an Adventurer of any level.
    if (!info || cell.isLock || info->classType == eClassType::Adventurer || info->level < kRaceChangeLevel)
        return;
    // The override must be stored before the redraw, which reads it back through EffectiveRace.
    // raceType is left as it was.
    info->overrideRaceType = cell.raceType;
    ShowEffectiveRace();
    const eRaceType race = working_class::EffectiveRace(*info);
    ShowBonusPanel(race);
    ShowMortalEnemyPanel(race);
    Events::Send<eUIEventType::SELECT_RACE>(race);
    Debug::Log("UIRaceTabController: race " + std::to_string(int(race)));
}

void UIRaceTabController::ShowEffectiveRace() {
    // The selection is cleared before the null check, so without a working class no cell stays
    // selected.
    for (const auto& cell : uiRaceCells)
        cell.with([](Edit_UIRaceCell& c) { c.UnSelect(); });
    const UnlockedClassInfo* info = Working();
    if (!info)
        return;
    const eRaceType race = working_class::EffectiveRace(*info);
    editMain.with([](EditMain& main) { main.UpdateRaceProperty(); });
    ShowBonusPanel(race);
    ShowMortalEnemyPanel(race);
    ShowGuide();
    // Build gives each cell a different race, so the first match is the only one. A race without a
    // cell leaves nothing selected.
    for (const auto& cell : uiRaceCells)
        if (Edit_UIRaceCell* c = cell.get(); c && c->raceType == race) {
            c->Select();
            break;
        }
}

void UIRaceTabController::ShowBonusPanel(eRaceType race) {
    auto row = DataManager::Instance().TryGetRaceData(int(race));
    // An unknown race leaves the panel showing what it showed before.
    if (!row)
        return;
    // The text keys end in the row's id: id 103 reads race_type_103, racial_bonus_name_103 and
    // racial_bonus_desc_103. Human shows "None" as the bonus name but still reads its own
    // description.
    const std::string id = std::to_string(row->id);
    ShowIcon(raceIconDetail, raceAtlas, row->sprite_name);
    SetText(txtSelectedRaceName, Localized("race_type_" + id));
    SetText(txtSelectedRaceRacialBonus,
            Localized("edit_racial_bonus") + " : " +
                (race == eRaceType::Human ? Localized("None") : Localized("racial_bonus_name_" + id)));
    SetText(txtSelectedRaceDetail, Localized("racial_bonus_desc_" + id));
}

void UIRaceTabController::ShowMortalEnemyPanel(eRaceType race) {
    const std::string caption = Localized("edit_mortal_enemy") + " : ";
    // One image serves both cases below at different sizes, so each branch sets the size again;
    // otherwise the previous race's size would remain.
    auto size = [this](float side) {
        mortalEnemyIcon.with([side](platform::Image& image) {
            if (auto* rect = image.object().getComponent<platform::RectTransform>())
                rect->setSizeDelta({side, side});
        });
    };
    if (race == eRaceType::Human) {
        SetText(txtMortalEnemyName, caption + Localized("None"));
        SetText(txtMortalEnemyDetail, Localized("mortal_enemy_effect_100"));
        ShowIcon(mortalEnemyIcon, enemyAtlas, "enemy");
        size(220);
        return;
    }
    auto row = DataManager::Instance().TryGetRaceData(int(race));
    // Two lookups in a row: the race row names its enemy's id, and that id finds the enemy row. If
    // either fails, the panel keeps its old content.
    auto enemy = row ? DataManager::Instance().TryGetSpecialEnemyData(row->mortal_enemy_id) : nullptr;
    if (!enemy)
        return;
    // Two ids are in play: name and description use the enemy's, the red effect line uses the
    // race's. Race 103 with enemy 7 reads special_enemy_name_7 and mortal_enemy_effect_103.
    const std::string id = std::to_string(enemy->id);
    SetText(txtMortalEnemyName, caption + Localized("special_enemy_name_" + id));
    SetText(txtMortalEnemyDetail, Localized("special_enemy_desc_" + id) + "\n<color=#FF0000>" +
                                      Localized("mortal_enemy_effect_" + std::to_string(row->id)) +
                                      "</color>");
    ShowIcon(mortalEnemyIcon, enemyAtlas, enemy->sprite_name);
    size(180);
}

void UIRaceTabController::ShowGuide() {
    const UnlockedClassInfo* info = Working();
    SetText(txtGuide,
            Localized(info && info->classType == eClassType::Adventurer ? "edit_race_select_desc_init"
                                                                        : "edit_guide_select_other_race"));
}

platform::Object& UIRaceTabController::Build(platform::Object& parent) {
    platform::Object& tab = kit::Fill(kTemplateName, parent);
    auto& c = tab.addComponent<UIRaceTabController>();
    // Races 100 to 109 in two rows of five. For i = 7 the column is 2, so x is -360 + 360 = 0, y
    // is 230 and the race is 107.
    for (int i = 0; i < 10; ++i)
        c.uiRaceCells.push_back(
            Edit_UIRaceCell::Create(tab, eRaceType(100 + i),
                                    {-360.0f + 180.0f * float(i % 5), i < 5 ? 400.0f : 230.0f}, 150)
                .handle<Edit_UIRaceCell>());
    kit::Picture("BonusPanel", tab, {0, 0}, {1040, 250}, "row_panel");
    c.raceIconDetail = kit::Picture("RaceIconDetail", tab, {-410, 0}, {180, 180}).handle<platform::Image>();
    auto text = [&tab](const char* name, platform::Vector2 at, platform::Vector2 size, float font) {
        platform::Label& label = kit::Text(name, tab, at, size, font, platform::HorizontalAlign::Left);
        label.setWordWrap(true);
        return label.handle<platform::Label>();
    };
    c.txtSelectedRaceName = text("TxtSelectedRaceName", {90, 85}, {760, 56}, 40);
    c.txtSelectedRaceRacialBonus = text("TxtSelectedRaceRacialBonus", {90, 30}, {760, 50}, 32);
    c.txtSelectedRaceDetail = text("TxtSelectedRaceDetail", {90, -60}, {760, 120}, 28);
    kit::Picture("MortalEnemyPanel", tab, {0, -340}, {1040, 330}, "row_panel");
    c.mortalEnemyIcon =
        kit::Picture("MortalEnemyIcon", tab, {-410, -340}, {180, 180}).handle<platform::Image>();
    c.txtMortalEnemyName = text("TxtMortalEnemyName", {90, -215}, {760, 56}, 36);
    c.txtMortalEnemyDetail = text("TxtMortalEnemyDetail", {90, -370}, {760, 240}, 28);
    platform::Label& guide = kit::Text("TxtGuide", tab, {0, -650}, {1000, 150}, 32);
    guide.setWordWrap(true);
    c.txtGuide = guide.handle<platform::Label>();
    return tab;
}

} // namespace morvane
