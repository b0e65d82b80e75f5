/*
 * Three debug popups that edit the run in progress: the hero's health and armour, the special
 * enemy's countdown and the turn counter. Each static Build creates the widgets hidden, stores
 * handles to them on the component and binds the buttons; Open pauses the game and shows them,
 * Close hides them and lets the game resume unless a choice is open. A confirm handler parses its
 * field, returns without effect when the number or its target is missing, and calls
 * GameDebugHooks::MarkRun before it changes anything. The health popup stays open after a confirm,
 * the countdown closes at once, and the turn popup closes when its fade ends.
 */
#include "debug/RunStateDebugPopups.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "debug/DebugWidgets.h"
#include "foundation/core/Debug.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "game/GameDebugHooks.h"
#include "game/GameLoopServices.h"
#include "game/GameMain.h"
#include "hero/Character.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

// A field that no longer exists reads as empty text, so the handlers can pass the result straight
// to the parser.
std::string fieldText(const platform::Handle<platform::InputField>& field) {
    const platform::InputField* f = field.get();
    return f ? f->text() : std::string();
}

void setFieldText(const platform::Handle<platform::InputField>& field, const std::string& text) {
    field.with([&](platform::InputField& f) { f.setText(text); });
}

// Callers test the result for null, so a confirm still changes the run when there is no HUD to
// refresh.
IGameScreenHud* hud() {
    return GameLoopServices::Hud().Get();
}

// One row of the health popup: caption, field and its confirm button.
void row(platform::Object& panel, float y, const char* caption, const char* name,
         platform::Handle<platform::InputField>& field, platform::Handle<platform::Button>& ok) {
    // The name is the stem of all three objects: "Health" gives HealthCaption, HealthInputField
    // and BtnOkHealth. Only y differs from row to row.
    debugui::Caption(std::string(name) + "Caption", panel, {-250, y}, {260, 80}, caption, 34);
    field = debugui::Field(std::string(name) + "InputField", panel, {30, y}, {280, 84}, true)
                .handle<platform::InputField>();
    ok = debugui::Button(std::string("BtnOk") + name, panel, {260, y}, {150, 84}, "OK")
             .handle<platform::Button>();
}

} // namespace

// ---- health and armour --------------------------------------------------------------------

UIDebugPopupChangeHealthAndArmor& UIDebugPopupChangeHealthAndArmor::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeHealthAndArmor", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeHealthAndArmor>();
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 100}, {760, 700});
    debugui::Caption("Title", panel, {0, 280}, {700, 70}, "체력 / 방어력", 44);
    // The rows step down by 110 units, from 160 to -170, and the close button follows one step
    // lower at -280. A further row needs the panel and that button moved.
    row(panel, 160, "체력", "Health", popup.healthInputField, popup.btnOkHealth);
    row(panel, 50, "최대 체력", "MaxHealth", popup.maxHealthInputField, popup.btnOkMaxHealth);
    row(panel, -60, "방어력", "Armor", popup.armorInputField, popup.btnOkArmor);
    row(panel, -170, "최대 방어력", "MaxArmor", popup.maxArmorInputField, popup.btnOkMaxArmor);
    popup.btnClose =
        debugui::Button("BtnClose", panel, {0, -280}, {300, 90}, "닫기").handle<platform::Button>();
    popup.mainGo = panel.handle();
    popup.dimGo = dim.handle();
    // Binding comes after the rows, because row() is what fills the button handles used here.
    debugui::BindTo(popup.btnOkHealth, popup, &UIDebugPopupChangeHealthAndArmor::OnOkHealth);
    debugui::BindTo(popup.btnOkMaxHealth, popup, &UIDebugPopupChangeHealthAndArmor::OnOkMaxHealth);
    debugui::BindTo(popup.btnOkArmor, popup, &UIDebugPopupChangeHealthAndArmor::OnOkArmor);
    debugui::BindTo(popup.btnOkMaxArmor, popup, &UIDebugPopupChangeHealthAndArmor::OnOkMaxArmor);
    debugui::BindTo(popup.btnClose, popup, &UIDebugPopupChangeHealthAndArmor::Close);
    // The dim and the panel are hidden, not the root, so the object that carries this component
    // stays active while the popup is closed.
    dim.setActive(false);
    panel.setActive(false);
    return popup;
}

void UIDebugPopupChangeHealthAndArmor::Open() {
    debugui::PauseGame();
    std::shared_ptr<Character> hero = Character::Current();
    // Health and armour take a change, so they start at 0; the two maxima take a new value, so
    // they start at the present one. Confirming an untouched field therefore asks for no change.
    // Without a hero the maxima show 0.
    setFieldText(healthInputField, "0");
    setFieldText(maxHealthInputField, std::to_string(hero ? hero->MaxHealthForTest : 0));
    setFieldText(armorInputField, "0");
    setFieldText(maxArmorInputField, std::to_string(hero ? hero->MaxArmorForTest : 0));
    debugui::SetShown(mainGo, true);
    debugui::SetShown(dimGo, true);
    Debug::Log("UIDebugPopupChangeHealthAndArmor.Open");
}

void UIDebugPopupChangeHealthAndArmor::Close() {
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::SetShown(mainGo, false);
    debugui::SetShown(dimGo, false);
}

bool UIDebugPopupChangeHealthAndArmor::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// The number is a signed change, not a target: 30 calls IncreaseHealth(30), -30 calls
// DecreaseHealth(30). A 0 moves nothing but still marks the run and refreshes the display.
void UIDebugPopupChangeHealthAndArmor::OnOkHealth() {
    std::shared_ptr<Character> hero = Character::Current();
    const std::optional<int64_t> n = debugui::ReadInteger(fieldText(healthInputField));
    if (!hero || !n)
        return;
    GameDebugHooks::MarkRun();
    if (*n > 0)
        hero->IncreaseHealth(debugui::ClampToInt(*n));
    else if (*n < 0)
        hero->DecreaseHealth(debugui::ClampToInt(-*n), GameLogType::EDITOR_TOOL);
    if (IGameScreenHud* display = hud())
        display->UpdateHealthUI();
    Debug::Log("UIDebugPopupChangeHealthAndArmor health " + std::to_string(hero->characterInfo->health));
}

void UIDebugPopupChangeHealthAndArmor::OnOkMaxHealth() {
    std::shared_ptr<Character> hero = Character::Current();
    const std::optional<int64_t> n = debugui::ReadInteger(fieldText(maxHealthInputField));
    if (!hero || !n)
        return;
    GameDebugHooks::MarkRun();
    // Here the number replaces the maximum instead of being added to it: 500 gives 500 whatever
    // stood there before.
    hero->MaxHealthForTest = debugui::ClampToInt(*n);
    if (IGameScreenHud* display = hud())
        display->UpdateHealthUI();
}

void UIDebugPopupChangeHealthAndArmor::OnOkArmor() {
    std::shared_ptr<Character> hero = Character::Current();
    const std::optional<int64_t> n = debugui::ReadInteger(fieldText(armorInputField));
    if (!hero || !n)
        return;
    GameDebugHooks::MarkRun();
    // The sign picks the call, as for health, and DecreaseArmor also gets a positive amount. The
    // clamp to int comes before the conversion to float.
    if (*n > 0)
        hero->IncreaseArmor(float(debugui::ClampToInt(*n)));
    else if (*n < 0)
        hero->DecreaseArmor(debugui::ClampToInt(-*n));
    if (IGameScreenHud* display = hud())
        display->UpdateArmorAndDefenseUI();
}

void UIDebugPopupChangeHealthAndArmor::OnOkMaxArmor() {
    std::shared_ptr<Character> hero = Character::Current();
    const std::optional<int64_t> n = debugui::ReadInteger(fieldText(maxArmorInputField));
    if (!hero || !n)
        return;
    GameDebugHooks::MarkRun();
    // An absolute value again; the armour display is refreshed because it is the one this maximum
    // belongs to.
    hero->MaxArmorForTest = debugui::ClampToInt(*n);
    if (IGameScreenHud* display = hud())
        display->UpdateArmorAndDefenseUI();
}

// ---- the special enemy's countdown --------------------------------------------------------

UIDebugPopupChangeSpecialAppearanceCountdown&
UIDebugPopupChangeSpecialAppearanceCountdown::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupChangeSpecialAppearanceCountdown", parent);
    auto& popup = root.addComponent<UIDebugPopupChangeSpecialAppearanceCountdown>();
    platform::Object& dim = debugui::Dim(root);
    platform::Object& panel = debugui::Panel("Main", root, {0, 100}, {760, 420});
    debugui::Caption("Title", panel, {0, 140}, {700, 70}, "스페셜 몬스터 카운트다운", 40);
    popup.inputField =
        debugui::Field("InputField", panel, {-110, 0}, {360, 90}, true).handle<platform::InputField>();
    popup.btnMove = debugui::Button("BtnMove", panel, {200, 0}, {200, 90}, "적용").handle<platform::Button>();
    popup.mainGo = panel.handle();
    popup.dimGo = dim.handle();
    debugui::BindTo(popup.btnMove, popup, &UIDebugPopupChangeSpecialAppearanceCountdown::OnMove);
    dim.setActive(false);
    panel.setActive(false);
    return popup;
}

// The field is not written here or in Close, so it opens with the text it last held.
void UIDebugPopupChangeSpecialAppearanceCountdown::Open() {
    debugui::PauseGame();
    debugui::SetShown(mainGo, true);
    debugui::SetShown(dimGo, true);
    Debug::Log("UIDebugPopupChangeSpecialAppearanceCountdown.Open");
}

void UIDebugPopupChangeSpecialAppearanceCountdown::Close() {
    debugui::SetShown(mainGo, false);
    debugui::SetShown(dimGo, false);
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::ResetPlayerAction();
}

bool UIDebugPopupChangeSpecialAppearanceCountdown::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// Without a number or a run the popup simply stays open, and nothing is marked or saved.
void UIDebugPopupChangeSpecialAppearanceCountdown::OnMove() {
    const std::optional<int64_t> n = debugui::ReadInteger(fieldText(inputField));
    GameManager& game = GameManager::Instance();
    DungeonInfo* run = game.GetDungeonInfo();
    if (!n || !run)
        return;
    GameDebugHooks::MarkRun();
    // The subtraction is done in 64 bits so that a large entry cannot overflow int before the
    // clamp. From a countdown of 10, entering 3 leaves 7, -5 gives 15, and 25 would give -15 but
    // is held at 0.
    const int64_t left = int64_t(run->specialEnemyAppearenceCountDown) - *n;
    const int countdown = debugui::ClampToInt(std::max<int64_t>(0, left));
    run->specialEnemyAppearenceCountDown = countdown;
    const std::string text = platform::format("스페셜 몬스터 생성까지 {0}턴 남았습니다.", countdown);
    // The HUD is addressed directly only when there is no GameMain to pass the text on.
    if (GameMain* main = GameMain::instance())
        main->SetNextSpecialAppearTurnText(text);
    else if (IGameScreenHud* display = hud())
        display->SetNextSpecialAppearTurnText(text);
    // Saving follows the assignment, so the saved run holds the new countdown.
    game.SaveGame();
    Close();
}

// ---- the turn -----------------------------------------------------------------------------

UIDebugPopupMoveTurn& UIDebugPopupMoveTurn::Build(platform::Object& parent) {
    platform::Object& root = kit::Fill("UIDebugPopupMoveTurn", parent);
    auto& popup = root.addComponent<UIDebugPopupMoveTurn>();
    platform::Object& dim = debugui::Dim(root);
    // Unlike in the other two popups, Main is a full-size container here and the visible panel is
    // the Frame inside it.
    platform::Object& panel = kit::Fill("Main", root);
    platform::Object& frame = debugui::Panel("Frame", panel, {0, 100}, {760, 420});
    debugui::Caption("Title", frame, {0, 140}, {700, 70}, "턴 이동", 44);
    popup.inputField =
        debugui::Field("InputField", frame, {-110, 0}, {360, 90}, true).handle<platform::InputField>();
    popup.btnMove = debugui::Button("BtnMove", frame, {200, 0}, {200, 90}, "이동").handle<platform::Button>();
    // The loading image hangs from the root, not from Main, so hiding the popup's panel does not
    // switch it off. It starts at alpha 0, and ShowLoading animates only that alpha.
    platform::Image& loading =
        kit::Tint("LoadingImg", root, {0, 0},
                  {platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight * 2},
                  {0.0f, 0.0f, 0.0f, 0.0f});
    popup.loadingImg = loading.handle<platform::Image>();
    popup.mainGo = panel.handle();
    popup.dimGo = dim.handle();
    popup.frameGo = frame.handle();
    debugui::BindTo(popup.btnMove, popup, &UIDebugPopupMoveTurn::OnMove);
    dim.setActive(false);
    panel.setActive(false);
    return popup;
}

void UIDebugPopupMoveTurn::Open() {
    debugui::PauseGame();
    for (const platform::ObjectHandle* go : {&mainGo, &dimGo, &frameGo})
        debugui::SetShown(*go, true);
    Debug::Log("UIDebugPopupMoveTurn.Open");
}

void UIDebugPopupMoveTurn::Close() {
    for (const platform::ObjectHandle* go : {&mainGo, &dimGo, &frameGo})
        debugui::SetShown(*go, false);
    debugui::ResumeGameUnlessChoiceOpen();
    debugui::ResetPlayerAction();
}

bool UIDebugPopupMoveTurn::IsOpen() const {
    return debugui::IsShown(mainGo);
}

// The shortest turn curve sets the limit, since a later turn would have no entry in it. Turns
// index the lists from 0, so sizes of 120, 100 and 150 give 99.
int UIDebugPopupMoveTurn::LastCoveredTurn() {
    const BalanceManager& balance = BalanceManager::Instance();
    const eDifficulty difficulty = GameManager::Instance().Difficulty;
    // SIZE_MAX means that no turn curve has been seen yet; it also lets the first size win the
    // comparison.
    size_t covered = SIZE_MAX;
    for (const std::string& key : balance.dataDictionaryKey) {
        // The appearance curve counts special enemies, the goal curves levels: not turns.
        if (key == "special_enemy_appearance" || key.ends_with("_goal"))
            continue;
        covered = std::min(covered, balance.GetList(key, difficulty).size());
    }
    // With no turn curve, or with an empty one, the answer is 0; subtracting 1 would otherwise
    // give a meaningless index.
    return covered == SIZE_MAX || covered == 0 ? 0 : debugui::ClampToInt(int64_t(covered) - 1);
}

void UIDebugPopupMoveTurn::OnMove() {
    const std::optional<int64_t> n = debugui::ReadInteger(fieldText(inputField));
    if (!n)
        return;
    GameDebugHooks::MarkRun();
    TurnManager& turns = TurnManager::Instance();
    // The limit is applied before narrowing to int. If the curves end at turn 99, entering 500 on
    // turn 40 moves to 99, while entering 20 leaves the counter at 40.
    const int turn = debugui::ClampToInt(std::min<int64_t>(*n, LastCoveredTurn()));
    if (turn > turns.GetTurnCount())
        turns.SetTurnCount(turn);
    // The fade runs even when the counter did not move, because its end is what closes the popup.
    ShowLoading();
}

void UIDebugPopupMoveTurn::ShowLoading() {
    platform::Image* image = loadingImg.get();
    if (!image)
        return;
    // The callbacks run after this method has returned, when the popup or the image may be gone,
    // so they capture handles instead of this or a raw pointer.
    auto self = handle<UIDebugPopupMoveTurn>();
    auto img = loadingImg;
    // Open has paused the game, so the tweens run on unscaled time. The second starts when the
    // first completes: 0.5 s to black and 0.5 s back, one second in all.
    fadeIn = platform::tween::alpha(*image, 1.0f, kFadeSeconds).unscaled().onComplete([self, img] {
        img.with([&](platform::Image& i) {
            platform::tween::alpha(i, 0.0f, kFadeSeconds).unscaled().onComplete([self] {
                self.with([](UIDebugPopupMoveTurn& popup) {
                    // The field is emptied only at the end of the fade, just before the popup
                    // closes.
                    setFieldText(popup.inputField, "");
                    popup.Close();
                });
            });
        });
    });
}

} // namespace morvane
