/*
 * Builds a panel of debug buttons for development builds and connects them to actions on the
 * running game. Build creates the objects, then Wire stores the hero and attaches the click
 * handlers. Handlers that can affect the run pass through Use, which refuses outside a development
 * build and otherwise marks the run as having used debug hooks. Windows are opened through the
 * Popups slot, and while it is empty those buttons open nothing.
 */
#include "game/GameDebugHooks.h"

#include <utility>

#include "board/Board.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/ui/Selectable.h"

namespace morvane {
namespace {

IGameDebugPopups* popups() {
    return GameDebugHooks::Popups().Get();
}

platform::Handle<platform::Button> makeButton(platform::Object& parent, const char* name) {
    return platform::Object::Create(name, &parent)
        .addComponent<platform::Button>()
        .handle<platform::Button>();
}

template <class Fn>
void onClick(const platform::Handle<platform::Button>& button, GameDebugHooks& hooks, Fn fn) {
    // The listener captures a handle instead of a reference, so each click looks the component up
    // again and does not rely on it having lived on.
    platform::Handle<GameDebugHooks> self = hooks.handle<GameDebugHooks>();
    with(button, [&](platform::Button& b) { b.onClick().add([self, fn] { with(self, fn); }); });
}

// One flag drives both objects in opposite ways, so the two never show the same state.
void showOneOf(platform::ObjectHandle (&pair)[2], bool on) {
    with(pair[0], [on](platform::Object& o) { o.setActive(on); });
    with(pair[1], [on](platform::Object& o) { o.setActive(!on); });
}

} // namespace

Slot<IGameDebugPopups>& GameDebugHooks::Popups() {
    // The slot is created on the first call and shared from then on, so the order in which static
    // objects are built does not matter.
    static Slot<IGameDebugPopups> slot;
    return slot;
}

bool GameDebugHooks::Available() {
    return platform::isDevBuild();
}

void GameDebugHooks::MarkRun() {
    // Between runs there is no dungeon info and nothing to mark.
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo())
        run->usedDebugHooks = true;
}

// The gate in front of the debug actions. It has a side effect, marking the run, so handlers with
// other conditions test those first and call it last; a press that is turned down by them leaves
// the run unmarked.
bool GameDebugHooks::Use() {
    if (!Available())
        return false;
    MarkRun();
    return true;
}

platform::Handle<GameDebugHooks> GameDebugHooks::Build() {
    // Outside a development build no object is created and the caller gets an empty handle.
    if (!Available())
        return {};
    platform::Object& root = platform::Object::Create("DebugHooks");
    GameDebugHooks& hooks = root.addComponent<GameDebugHooks>();
    // This button hangs on the root and not on the panel, so it can still be pressed while the
    // panel is hidden.
    hooks.debugButton = makeButton(root, "DebugButton");
    platform::Object& panel = platform::Object::Create("DebugCanvas", &root);
    hooks.debugCanvasGo = panel.handle();
    hooks.btnDebugSpeedDown = makeButton(panel, "SpeedDown");
    hooks.btnDebugSpeedReset = makeButton(panel, "SpeedReset");
    hooks.btnDebugSpeedUp = makeButton(panel, "SpeedUp");
    hooks.btnDebugFillGold = makeButton(panel, "FillGold");
    hooks.btnDebugFillUpgrade = makeButton(panel, "FillUpgrade");
    hooks.btnDebugFillExp = makeButton(panel, "FillExp");
    hooks.btnDebugStats = makeButton(panel, "Stats");
    hooks.btnDebugChangeBlockToggle = makeButton(panel, "ChangeBlockToggle");
    hooks.btnDebugChangeNormalBlockToggle = makeButton(panel, "ChangeNormalBlockToggle");
    // Index 0 is the "On" object and index 1 the "Off" one, the order that showOneOf expects.
    for (int i = 0; i < 2; ++i) {
        with(hooks.btnDebugChangeBlockToggle, [&](platform::Button& b) {
            hooks.btnDebugChangeBlockToggleImages[i] =
                platform::Object::Create(i ? "Off" : "On", &b.object()).handle();
        });
        with(hooks.btnDebugChangeNormalBlockToggle, [&](platform::Button& b) {
            hooks.arrDebugChangeNormalBlockToggleGos[i] =
                platform::Object::Create(i ? "Off" : "On", &b.object()).handle();
        });
    }
    hooks.btnDebugTurnMove = makeButton(panel, "TurnMove");
    hooks.btnDebugTeleport = makeButton(panel, "Teleport");
    hooks.btnDebugAdmin = makeButton(panel, "Admin");
    hooks.btnDebugChangeWaitingSpecialEnemy = makeButton(panel, "ChangeWaitingSpecialEnemy");
    hooks.btnDebugChangeAppearanceCountdown = makeButton(panel, "ChangeAppearanceCountdown");
    hooks.btnDebugChangeScroll = makeButton(panel, "ChangeScroll");
    hooks.btnDebugChangeSkill = makeButton(panel, "ChangeSkill");
    // The panel starts hidden and ToggleDebugPanel brings it up.
    panel.setActive(false);
    return hooks.handle<GameDebugHooks>();
}

// Runs after Build, since it attaches to the buttons made there. It is meant for one call per
// built panel: each call adds listeners, and a toggle with two of them would flip twice on a click
// and end where it began.
void GameDebugHooks::Wire(std::shared_ptr<Character> runHero) {
    hero = std::move(runHero);
    onClick(debugButton, *this, [](GameDebugHooks& h) { h.ToggleDebugPanel(); });
    onClick(btnDebugSpeedDown, *this, [](GameDebugHooks& h) { h.SpeedDown(); });
    onClick(btnDebugSpeedReset, *this, [](GameDebugHooks& h) { h.SpeedReset(); });
    onClick(btnDebugSpeedUp, *this, [](GameDebugHooks& h) { h.SpeedUp(); });
    onClick(btnDebugFillGold, *this, [](GameDebugHooks& h) { h.FillGold(); });
    onClick(btnDebugFillUpgrade, *this, [](GameDebugHooks& h) { h.FillUpgrade(); });
    onClick(btnDebugFillExp, *this, [](GameDebugHooks& h) { h.FillExp(); });
    onClick(btnDebugStats, *this, [](GameDebugHooks& h) { h.OpenStats(); });
    onClick(btnDebugChangeBlockToggle, *this, [](GameDebugHooks& h) { h.FlipChangeBlockToggle(); });
    onClick(btnDebugChangeNormalBlockToggle, *this,
            [](GameDebugHooks& h) { h.FlipChangeNormalBlockToggle(); });
    onClick(btnDebugTurnMove, *this, [](GameDebugHooks& h) { h.ShowUIPopupDebugTurnMove(); });
    onClick(btnDebugTeleport, *this, [](GameDebugHooks& h) { h.Teleport(); });
    // This goes out once while wiring, not on a click, so it reaches only a view that is already
    // in the slot.
    if (IGameDebugPopups* open = popups())
        open->InitChangeWaitingSpecialEnemy();
    onClick(btnDebugAdmin, *this, [](GameDebugHooks& h) { h.OpenAdmin(); });
    onClick(btnDebugChangeWaitingSpecialEnemy, *this,
            [](GameDebugHooks& h) { h.OpenChangeWaitingSpecialEnemy(); });
    onClick(btnDebugChangeAppearanceCountdown, *this,
            [](GameDebugHooks& h) { h.OpenChangeAppearanceCountdown(); });
    onClick(btnDebugChangeScroll, *this, [](GameDebugHooks& h) { h.OpenDebugUIPopupChangeScroll(); });
    onClick(btnDebugChangeSkill, *this, [](GameDebugHooks& h) { h.OpenDebugUIPopupChangeSkill(); });
    // The toggle values live in GameManager and may already be set, so the images are matched to
    // them before the first click.
    UpdateDebugChangeBlockToggleUI();
    UpdateDebugChangeNormalBlockToggleUI();
}

void GameDebugHooks::ToggleDebugPanel() {
    // Asks Available and not Use, because merely showing the panel does not change the run and
    // should not mark it.
    if (!Available())
        return;
    with(debugCanvasGo, [](platform::Object& panel) { panel.setActive(!panel.activeSelf()); });
}

// The speed buttons change the time scale only: the next popup that resumes time, or leaving
// the screen, brings the game speed back.
void GameDebugHooks::SpeedDown() {
    if (!Use())
        return;
    platform::Runtime& runtime = platform::Runtime::Instance();
    const float speed = runtime.timeScale() - kSpeedStep;
    // The lower limit keeps repeated presses from bringing the scale to zero or below it, as long
    // as kMinSpeed is positive.
    runtime.setTimeScale(speed <= kMinSpeed ? kMinSpeed : speed);
}

void GameDebugHooks::SpeedReset() {
    if (Use())
        platform::Runtime::Instance().setTimeScale(1.0f);
}

void GameDebugHooks::SpeedUp() {
    if (!Use())
        return;
    platform::Runtime& runtime = platform::Runtime::Instance();
    const float speed = runtime.timeScale() + kSpeedStep;
    // The step is added to the current scale, whatever set it, and the sum is cut off at
    // kMaxSpeed.
    runtime.setTimeScale(speed >= kMaxSpeed ? kMaxSpeed : speed);
}

// Half of the current goal through the normal gain path, so a goal that fills opens its popup.
void GameDebugHooks::FillGold() {
    // The hero is tested first, so a press without one does not mark the run. The goal becomes a
    // float before halving, so a goal of 15 adds 7.5 and not 7.
    if (hero && Use())
        GameManager::Instance().IncreaseGold(float(hero->GoldGoal()) * 0.5f);
}

void GameDebugHooks::FillUpgrade() {
    // The same half step as for gold, so from empty two presses add up to the whole goal if it
    // stays the same.
    if (hero && Use())
        GameManager::Instance().IncreaseUpgradePoint(float(hero->UpgradeGoal()) * 0.5f);
}

void GameDebugHooks::FillExp() {
    if (hero && Use())
        GameManager::Instance().GetExpPoint(float(hero->ExpGoal()) * 0.5f);
}

void GameDebugHooks::OpenStats() {
    // The window is given a reference to the hero, so a null one has to be turned away here.
    if (!hero || !Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenStats(*hero);
}

void GameDebugHooks::FlipChangeBlockToggle() {
    if (!Use())
        return;
    GameManager& game = GameManager::Instance();
    // The value is flipped in GameManager, where the game reads it, and the images are then
    // redrawn from there, so the panel keeps no copy that could drift.
    game.useChangeBlockToggle = !game.useChangeBlockToggle;
    UpdateDebugChangeBlockToggleUI();
}

void GameDebugHooks::FlipChangeNormalBlockToggle() {
    if (!Use())
        return;
    GameManager& game = GameManager::Instance();
    game.useChangeBlockToggle2 = !game.useChangeBlockToggle2;
    UpdateDebugChangeNormalBlockToggleUI();
}

void GameDebugHooks::UpdateDebugChangeBlockToggleUI() {
    // Reads the current value each time, which lets both Wire and the flip use it.
    showOneOf(btnDebugChangeBlockToggleImages, GameManager::Instance().useChangeBlockToggle);
}

void GameDebugHooks::UpdateDebugChangeNormalBlockToggleUI() {
    showOneOf(arrDebugChangeNormalBlockToggleGos, GameManager::Instance().useChangeBlockToggle2);
}

void GameDebugHooks::ShowUIPopupDebugTurnMove() {
    // Moving the turn while rewards fly or a choice waits would lose them.
    if (Board::MoverCount() > 0 || GameManager::Instance().AnyPopupOpened() || !Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenMoveTurn();
}

void GameDebugHooks::Teleport() {
    // The teleport takes a callback; nothing has to follow it here, so an empty one is passed.
    if (Use())
        Board::Instance().TeleportDebugging([] {});
}

void GameDebugHooks::OpenAdmin() {
    IGameDebugPopups* open = popups();
    // The window is checked before Use, so a press while the admin window is inactive does not
    // mark the run.
    if (!open || !open->AdminActiveAndEnabled() || !Use())
        return;
    open->OpenAdmin();
}

void GameDebugHooks::OpenChangeWaitingSpecialEnemy() {
    // Use comes before the slot is looked at, so the press marks the run even when no view is
    // there to open the window.
    if (!Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenChangeWaitingSpecialEnemy();
}

void GameDebugHooks::OpenChangeAppearanceCountdown() {
    if (!Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenChangeSpecialAppearanceCountdown();
}

void GameDebugHooks::OpenDebugUIPopupChangeScroll() {
    if (!Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenChangeScroll();
}

void GameDebugHooks::OpenDebugUIPopupChangeSkill() {
    if (!Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenChangeSkill(SkillSlotManager::Instance().GetSkills());
}

void GameDebugHooks::LongPressUIHealthGauge() {
    // Wire attaches no button to this one, so whoever handles the long press calls it directly;
    // the gate is therefore needed here as well.
    if (!Use())
        return;
    if (IGameDebugPopups* open = popups())
        open->OpenChangeHealthAndArmor();
}

} // namespace morvane
