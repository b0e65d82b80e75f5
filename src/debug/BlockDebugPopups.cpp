/*
 * Builds and runs three debug popups: one turns a board block into another ordinary kind, one
 * turns it into a special enemy, and one replaces the waiting special enemy. Build lays a popup
 * out hidden, Open shows it and pauses the game, a tap records or applies a choice, and Close
 * hides it and lets the game resume. The two special-enemy popups share a base whose rows come
 * from Init, so Init has to run between Build and Open. Taps reach popups and cells through
 * handles, and the run is marked before a block or the waiting enemy is changed.
 */
#include "debug/BlockDebugPopups.h"

#include <string>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "debug/DebugWidgets.h"
#include "enemies/EnemyBlockFactory.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameDebugHooks.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

using eChangeBlockType = UIDebugPopupChangeToOtherCellView::eChangeBlockType;

// The order here is the order of the cells in the grid. A kind needs an entry here to be offered,
// a caption in kindCaption and a case in Convert to have an effect.
constexpr eChangeBlockType kOffered[] = {
    eChangeBlockType::coin,          eChangeBlockType::potion,
    eChangeBlockType::shield,        eChangeBlockType::sword,
    eChangeBlockType::arrow,         eChangeBlockType::chain,
    eChangeBlockType::broken_sword,  eChangeBlockType::broken_shield,
    eChangeBlockType::acidic_potion, eChangeBlockType::explosion_potion,
    eChangeBlockType::magic_sword,   eChangeBlockType::enemy,
    eChangeBlockType::trophy,        eChangeBlockType::mana_potion,
    eChangeBlockType::pumpkin,
};

// The caption is also part of the cell object's name, so two kinds with the same caption would get
// cells of the same name.
const char* kindCaption(eChangeBlockType kind) {
    switch (kind) {
    case eChangeBlockType::coin:
        return "coin";
    case eChangeBlockType::potion:
        return "potion";
    case eChangeBlockType::shield:
        return "shield";
    case eChangeBlockType::sword:
        return "sword";
    case eChangeBlockType::arrow:
        return "arrow";
    case eChangeBlockType::chain:
        return "chain";
    case eChangeBlockType::broken_sword:
        return "broken sword";
    case eChangeBlockType::broken_shield:
        return "broken shield";
    case eChangeBlockType::acidic_potion:
        return "acidic potion";
    case eChangeBlockType::explosion_potion:
        return "explosion potion";
    case eChangeBlockType::magic_sword:
        return "magic sword";
    case eChangeBlockType::enemy:
        return "enemy";
    case eChangeBlockType::trophy:
        return "trophy";
    case eChangeBlockType::mana_potion:
        return "mana potion";
    case eChangeBlockType::pumpkin:
        return "pumpkin";
    default:
        return "";
    }
}

// Arrow and magic sword are swords with another weapon type, so the block has to be turned into a
// sword before this call. A block without a sword part is left unchanged.
void setWeapon(BlockBehaviour& block, eWeaponType weapon) {
    if (SwordBlock* sword = block.GetSwordBlock())
        sword->SetWeaponType(weapon);
}

std::string localized(const std::string& key) {
    return LocalizationManager::Instance().GetLocalizedText(key);
}

// Makes the translucent highlight of a cell or row and leaves it inactive. The caller keeps the
// handle of its object, which Select and UnSelect then show and hide.
platform::Image& mark(platform::Object& parent, platform::Vector2 size) {
    platform::Image& image = kit::Picture("SelectGo", parent, {0, 0}, size, "popup_panel");
    image.setColor({1.0f, 0.85f, 0.3f, 0.35f});
    image.object().setActive(false);
    return image;
}

} // namespace

// ---- change to other ----------------------------------------------------------------------

void UIDebugPopupChangeToOtherCellView::Select() {
    debugui::SetShown(selectedGo, true);
}

void UIDebugPopupChangeToOtherCellView::UnSelect() {
    debugui::SetShown(selectedGo, false);
}

// Assembles the popup under the parent and returns it hidden. The widgets are kept as handles in
// the popup's fields, which Open, OnSelectCell and Close work through later.
UIDebugPopupChangeToOther& UIDebugPopupChangeToOther::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeToOther", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeToOther>();
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 0}, {1000, 1300});
    debugui::Caption("Title", panel, {0, 590}, {900, 70}, "블록 변경", 44);
    popup.imgTargetBlock =
        kit::Picture("ImgTargetBlock", panel, {0, 450}, {170, 170}).handle<platform::Image>();
    auto self = popup.handle<UIDebugPopupChangeToOther>();
    int i = 0;
    for (eChangeBlockType kind : kOffered) {
        // Three cells to a row, by integer division: i = 4 gives column 1 and row 1, so x = -320 +
        // 320 = 0 and y = 270 - 120 = 150. The fifteenth kind, i = 14, lands at x = 320, y = -210.
        const platform::Vector2 at{-320.0f + 320.0f * float(i % 3), 270.0f - 120.0f * float(i / 3)};
        platform::Button& button = debugui::Button(std::string("Cell_") + kindCaption(kind), panel, at,
                                                   {300, 100}, kindCaption(kind), 34);
        auto& cell = button.object().addComponent<UIDebugPopupChangeToOtherCellView>();
        cell.changeBlockType = kind;
        cell.btn = button.handle<platform::Button>();
        cell.selectedGo = mark(button.object(), {300, 100}).object().handle();
        auto cellHandle = cell.handle<UIDebugPopupChangeToOtherCellView>();
        // Both handles are resolved at the tap, not now: if the popup or the cell no longer exists
        // by then, the tap does nothing.
        debugui::OnClick(button, [self, cellHandle] {
            self.with([&](UIDebugPopupChangeToOther& p) {
                cellHandle.with([&](UIDebugPopupChangeToOtherCellView& c) { p.OnSelectCell(c); });
            });
        });
        // OnSelectCell and onClose clear highlights by walking this list, so a cell missing from
        // it would stay highlighted.
        popup.cellviews.push_back(cellHandle);
        ++i;
    }
    popup.btnOk = debugui::Button("BtnOk", panel, {0, -560}, {300, 100}, "OK").handle<platform::Button>();
    debugui::BindTo(popup.btnOk, popup, &UIDebugPopupChangeToOther::OnOk);
    // The game display unselects every kind when the popup closes.
    popup.onClose = [self] {
        self.with([](UIDebugPopupChangeToOther& p) {
            for (const auto& c : p.cellviews)
                c.with([](UIDebugPopupChangeToOtherCellView& cell) { cell.UnSelect(); });
        });
    };
    popup.mainGo = panel.handle();
    popup.dimGo = dim.handle();
    // The dim and the panel are switched off, not the root. Open and Close toggle the same two
    // objects, and IsOpen looks at the panel alone.
    dim.setActive(false);
    panel.setActive(false);
    return popup;
}

void UIDebugPopupChangeToOther::OnSelectCell(UIDebugPopupChangeToOtherCellView& cell) {
    // The tapped cell is in this list too, so the clearing has to come before its Select, or its
    // own highlight would go out again.
    for (const auto& c : cellviews)
        c.with([](UIDebugPopupChangeToOtherCellView& other) { other.UnSelect(); });
    cell.Select();
    SelectedCellView = cell.handle<UIDebugPopupChangeToOtherCellView>();
}

// Shows the popup for one block and remembers that block by handle for OnOk. The OK button appears
// at once, unlike in the special-enemy lists, where it waits for a chosen row.
void UIDebugPopupChangeToOther::Open(BlockBehaviour& behaviour) {
    for (const platform::ObjectHandle* go : {&dimGo, &mainGo})
        debugui::SetShown(*go, true);
    btnOk.with([](platform::Button& b) { b.object().setActive(true); });
    targetBlockBehaviour = behaviour.handle<BlockBehaviour>();
    // A block without a sprite renderer leaves the preview picture as it was.
    if (const platform::SpriteRenderer* renderer = behaviour.sr.get())
        imgTargetBlock.with([&](platform::Image& image) { image.setSprite(renderer->sprite()); });
    debugui::PauseGame();
    Debug::Log("UIDebugPopupChangeToOther.Open");
}

void UIDebugPopupChangeToOther::Convert(BlockBehaviour& block, eChangeBlockType kind) {
    switch (kind) {
    case eChangeBlockType::coin:
        block.ChangeToCoin();
        break;
    case eChangeBlockType::potion:
        block.ChangeToPotion();
        break;
    case eChangeBlockType::shield:
    case eChangeBlockType::broken_shield:
        block.ChangeToShield();
        break;
    case eChangeBlockType::sword:
    case eChangeBlockType::broken_sword:
        block.ChangeToSword();
        break;
    case eChangeBlockType::arrow:
        // The weapon is set on the block that ChangeToSword returns, so the second step works on
        // the result of the first.
        setWeapon(block.ChangeToSword(), eWeaponType::arrow);
        break;
    case eChangeBlockType::chain:
        block.ChangeToChain();
        break;
    case eChangeBlockType::acidic_potion:
        // The potion variants are reached in two steps: the block becomes a plain potion first,
        // and the variant is applied to the block that call returns.
        block.ChangeToPotion().ChangeToAcidicPotion();
        break;
    case eChangeBlockType::explosion_potion:
        block.ChangeToPotion().ChangeToExplosionPotion();
        break;
    case eChangeBlockType::magic_sword:
        setWeapon(block.ChangeToSword(), eWeaponType::magic_sword);
        break;
    case eChangeBlockType::enemy:
        block.ChangeToSkull();
        break;
    case eChangeBlockType::trophy:
        block.ChangeToTrophy();
        break;
    case eChangeBlockType::mana_potion:
        block.ChangeToManaPotion();
        break;
    case eChangeBlockType::pumpkin:
        // A pumpkin made here also gets the Lockdown debuff, added to the block the conversion
        // returns.
        block.ChangeToPumpkin().AddDebuff(eDebuff::Lockdown);
        break;
    default:
        break;
    }
}

// Converts only when both a chosen cell and the target block still exist. Otherwise the run is not
// marked and no block changes, but the popup closes all the same.
void UIDebugPopupChangeToOther::OnOk() {
    const UIDebugPopupChangeToOtherCellView* cell = SelectedCellView.get();
    BlockBehaviour* target = targetBlockBehaviour.get();
    if (cell && target) {
        GameDebugHooks::MarkRun();
        Convert(*target, cell->changeBlockType);
    }
    Close();
}

// Ends the popup whether or not a block was converted. It comes after Convert in OnOk, so the save
// at its end takes place with the conversion already made.
void UIDebugPopupChangeToOther::Close() {
    for (const platform::ObjectHandle* go : {&dimGo, &mainGo})
        debugui::SetShown(*go, false);
    btnOk.with([](platform::Button& b) { b.object().setActive(false); });
    // Dropping the target means a later OnOk converts nothing until Open has named a block again.
    targetBlockBehaviour = {};
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::ResetPlayerAction();
    GameManager& game = GameManager::Instance();
    // The toggle is cleared before its display is refreshed and before the game is saved, so both
    // run with it off.
    game.useChangeBlockToggle2 = false;
    if (GameMain* main = GameMain::instance())
        main->debugHooks.with([](GameDebugHooks& hooks) { hooks.UpdateDebugChangeNormalBlockToggleUI(); });
    game.SaveGame();
    // Runs last, once the popup is hidden and the game saved. The callback may be empty, and
    // calling an empty std::function would throw.
    if (onClose)
        onClose();
}

bool UIDebugPopupChangeToOther::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// ---- special-enemy rows -------------------------------------------------------------------

void UIDebugPopupSpecialEnemyCellView::Init(int enemyId, bool formatDescWithName) {
    // Kept for the tap: OnSelectRow reads it back as the chosen enemy.
    id = enemyId;
    const DataManager& data = DataManager::Instance();
    std::shared_ptr<Character> hero = Character::Current();
    // Without a current hero the race is -1. If no race row is found, the enemy is shown in plain
    // white, as for a race with a different mortal enemy.
    const int race = hero ? int(hero->GetRaceType()) : -1;
    auto raceRow = data.TryGetRaceData(race);
    // An enemy id without a data row keeps the icon it had, while its name and description are
    // still looked up by id.
    if (auto row = data.TryGetSpecialEnemyData(enemyId))
        ShowIcon(icon, "special_enemy", row->sprite_name);
    const std::string name = localized(platform::format("special_enemy_name_{0}", enemyId));
    std::string desc = localized(platform::format("special_enemy_desc_{0}", enemyId));
    // The localized description serves as the format string here, with the name as its argument
    // {0}. The other list shows the description text as it stands.
    if (formatDescWithName)
        desc = platform::format(desc, name);
    std::string shownName, shownDesc;
    // Only the enemy named in the hero's race row turns red. Its description also gains a second
    // line keyed by the race, not the enemy: race 2 would read mortal_enemy_effect_2. The colour
    // tags need rich text, which the list switches on before this call.
    if (raceRow && raceRow->mortal_enemy_id == enemyId) {
        shownName = "<color=#FF2828>" + name + "</color>";
        shownDesc = desc + "\n<color=#FF2400>" +
                    localized(platform::format("mortal_enemy_effect_{0}", race)) + "</color>";
    } else {
        shownName = "<color=#FFFFFF>" + name + "</color>";
        shownDesc = "<color=#FFFFFF>" + desc + "</color>";
    }
    nameText.with([&](platform::Label& l) { l.setText(shownName); });
    descText.with([&](platform::Label& l) { l.setText(shownDesc); });
    UnSelect();
}

void UIDebugPopupSpecialEnemyCellView::Select() {
    debugui::SetShown(selectGo, true);
}

void UIDebugPopupSpecialEnemyCellView::UnSelect() {
    debugui::SetShown(selectGo, false);
}

// Shared layout of both special-enemy popups, called from their Build with the derived object
// passed as its base. The scroll content stays empty until Init fills it.
void UIDebugPopupSpecialEnemyList::Lay(UIDebugPopupSpecialEnemyList& popup, platform::Object& root,
                                       const char* title) {
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 0}, {1040, 1640});
    debugui::Caption("Title", panel, {0, 760}, {900, 70}, title, 44);
    platform::ScrollView& list = kit::List("List", panel, {0, 20}, {1000, 1380}, 8);
    popup.content = kit::ContentOf(list).handle();
    popup.btnOK = debugui::Button("BtnOK", panel, {0, -750}, {300, 100}, "OK").handle<platform::Button>();
    // Close is virtual, so this one binding reaches the Close of whichever popup was built.
    debugui::BindTo(popup.btnOK, popup, [](UIDebugPopupSpecialEnemyList& p) { p.Close(); });
    popup.mainGo = panel.handle();
    popup.dimGo = dim.handle();
    dim.setActive(false);
    panel.setActive(false);
}

// Makes one row for each special enemy in the data, but only while the content has no children. A
// repeated call therefore adds no duplicates and just hides the confirm button again.
void UIDebugPopupSpecialEnemyList::Init() {
    platform::Object* parent = content.get();
    if (parent && parent->children().empty()) {
        platform::Handle<UIDebugPopupSpecialEnemyList> self = handle<UIDebugPopupSpecialEnemyList>();
        for (const SpecialEnemyData& enemy : DataManager::Instance().dicSpecialEnemyDatas) {
            platform::Button& button =
                kit::Button("Row" + std::to_string(enemy.id), *parent, {0, 0}, {980, 170}, "row_panel");
            auto& row = button.object().addComponent<UIDebugPopupSpecialEnemyCellView>();
            row.btn = button.handle<platform::Button>();
            row.icon = kit::Picture("Icon", button.object(), {-400, 0}, {140, 140}).handle<platform::Image>();
            platform::Label& name = kit::Text("NameText", button.object(), {90, 50}, {780, 56}, 38,
                                              platform::HorizontalAlign::Left);
            platform::Label& desc = kit::Text("DescText", button.object(), {90, -30}, {780, 100}, 26,
                                              platform::HorizontalAlign::Left);
            name.setRichText(true);
            desc.setRichText(true);
            row.nameText = name.handle<platform::Label>();
            row.descText = desc.handle<platform::Label>();
            row.selectGo = mark(button.object(), {980, 170}).object().handle();
            auto rowHandle = row.handle<UIDebugPopupSpecialEnemyCellView>();
            // The row calls the virtual OnSelectRow, so the same tap merely records the id in one
            // popup and creates the waiting enemy at once in the other.
            debugui::OnClick(button, [self, rowHandle] {
                self.with([&](UIDebugPopupSpecialEnemyList& p) {
                    rowHandle.with([&](UIDebugPopupSpecialEnemyCellView& r) { p.OnSelectRow(r); });
                });
            });
            cellviews.push_back(rowHandle);
            // Comes after the icon, label and highlight handles are set, because Init writes
            // through them and would have nothing to fill earlier.
            row.Init(enemy.id, FormatsDescWithName());
        }
        // The rows were all created at position {0, 0}, so the layout is rebuilt once after the
        // last of them to place them in the same call.
        platform::rebuildLayoutImmediate(*parent);
    }
    // There is nothing to confirm yet; SelectOnly shows the button with the first chosen row.
    btnOK.with([](platform::Button& b) { b.object().setActive(false); });
}

// Shows the list as Init left it and pauses the game. It neither builds rows nor changes the
// selection.
void UIDebugPopupSpecialEnemyList::Open() {
    for (const platform::ObjectHandle* go : {&dimGo, &mainGo})
        debugui::SetShown(*go, true);
    debugui::PauseGame();
    Debug::Log("UIDebugPopupSpecialEnemyList.Open");
}

bool UIDebugPopupSpecialEnemyList::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// Moves the highlight to one row and makes the confirm button available. It leaves the selected id
// alone, so the callers store that themselves.
void UIDebugPopupSpecialEnemyList::SelectOnly(UIDebugPopupSpecialEnemyCellView& row) {
    for (const auto& r : cellviews)
        r.with([](UIDebugPopupSpecialEnemyCellView& other) { other.UnSelect(); });
    row.Select();
    btnOK.with([](platform::Button& b) { b.object().setActive(true); });
}

// The default only records the choice; a popup using it acts on the id when the confirm button
// calls Close.
void UIDebugPopupSpecialEnemyList::OnSelectRow(UIDebugPopupSpecialEnemyCellView& row) {
    selectedSpecialEnemyId = row.id;
    SelectOnly(row);
}

// Resets the selected id to -1, which both Close methods take as no choice. Whoever needs the id
// has to use it before calling this.
void UIDebugPopupSpecialEnemyList::Hide() {
    selectedSpecialEnemyId = -1;
    for (const platform::ObjectHandle* go : {&dimGo, &mainGo})
        debugui::SetShown(*go, false);
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::ResetPlayerAction();
}

// ---- change to special --------------------------------------------------------------------

UIDebugPopupChangeToSpecial& UIDebugPopupChangeToSpecial::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeToSpecial", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeToSpecial>();
    Lay(popup, root, "스페셜 몬스터로 변경");
    return popup;
}

void UIDebugPopupChangeToSpecial::Open(BlockBehaviour& target) {
    // The target is set before the list is shown. The qualified call below is needed because this
    // overload hides the base Open, which takes no argument.
    targetBlockBehaviour = target.handle<BlockBehaviour>();
    UIDebugPopupSpecialEnemyList::Open();
}

void UIDebugPopupChangeToSpecial::Close() {
    // Without a chosen row the confirm does nothing: the popup stays open, the game stays paused
    // and nothing is saved.
    if (selectedSpecialEnemyId == -1)
        return;
    GameDebugHooks::MarkRun();
    // The id doubles as the eEnemyType value, and it is used before Hide resets it. If the block
    // no longer exists, the conversion is skipped but the popup still closes and saves.
    if (BlockBehaviour* target = targetBlockBehaviour.get())
        target->ChangeToSpecial(eEnemyType(selectedSpecialEnemyId));
    targetBlockBehaviour = {};
    Hide();
    // Both saves follow the conversion, so that they run with the block already changed.
    Board::Instance().SaveBoard();
    GameManager::Instance().SaveGameInfo();
}

// ---- the waiting special enemy ------------------------------------------------------------

UIDebugPopupChangeWaitingSpecialEnemy&
UIDebugPopupChangeWaitingSpecialEnemy::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeWaitingSpecialEnemy", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeWaitingSpecialEnemy>();
    Lay(popup, root, "대기 스페셜 몬스터");
    return popup;
}

// Applies the choice at the tap instead of at the confirm. Tapping three rows in turn creates a
// waiting enemy three times, and the last one tapped is the one left highlighted.
void UIDebugPopupChangeWaitingSpecialEnemy::OnSelectRow(UIDebugPopupSpecialEnemyCellView& row) {
    selectedSpecialEnemyId = row.id;
    GameDebugHooks::MarkRun();
    EnemyBlockFactory::Instance().CreateSpecialEnemyBlock(row.id);
    SelectOnly(row);
}

// The tap has already created the enemy, so confirming only hides the popup. It still insists on a
// choice: with the id at -1 the popup stays open.
void UIDebugPopupChangeWaitingSpecialEnemy::Close() {
    if (selectedSpecialEnemyId == -1)
        return;
    Hide();
}

} // namespace morvane
