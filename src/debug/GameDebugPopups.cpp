/*
 * Builds the game screen's developer tools and opens their popups on request. BuildGameDebugPopups
 * makes two canvases, builds each popup under the upper one, connects its edit callbacks and keeps
 * a handle to it in GameDebugPopups, then lays the hooks' buttons on the lower one. From Awake to
 * OnDestroy the component is installed in the GameDebugHooks slot, and requests arrive through
 * that interface. The methods that open editors call GameDebugHooks::MarkRun before opening, while
 * the stats and administrator popups open without it. Empty handles make a request do nothing.
 */
#include "debug/GameDebugPopups.h"

#include <string>

#include "debug/BlockDebugPopups.h"
#include "debug/DebugWidgets.h"
#include "debug/RunStateDebugPopups.h"
#include "debug/SkillDebugPopups.h"
#include "debug/UIDebugPopupAdmin.h"
#include "debug/UpgradeDebugPopups.h"
#include "game/GameMain.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/UIGame.h"
#include "ui/UILongPressButton.h"
#include "ui/popups/PopupPanels.h"
#include "ui/popups/UIGamePopups.h"
#include "ui/popups/UIItemShop.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

// Over the choice popups, so that the scroll and upgrade tools reach an open item shop; the
// popups over the debug set.
constexpr int kDebugSetSortingOrder = 55;
constexpr int kDebugPopupsSortingOrder = 60;

// The canvas is a root object with no parent; the sorting order decides which of the two canvases
// lies on top.
platform::Object& makeCanvas(const char* name, int sortingOrder) {
    platform::Object& canvas = platform::Object::Create(name);
    canvas.addComponent<platform::RectTransform>();
    canvas.addComponent<platform::Canvas>().setSortingOrder(sortingOrder);
    return canvas;
}

// Moves an object under the parent and sets its size and position there. An existing RectTransform
// is reused, so the function suits both bare objects and ones that already have a layout.
platform::RectTransform& place(platform::Object& o, platform::Object& parent, platform::Vector2 at,
                               platform::Vector2 size) {
    o.setParent(&parent, false);
    platform::RectTransform* rect = o.getComponent<platform::RectTransform>();
    if (!rect)
        rect = &o.addComponent<platform::RectTransform>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(at);
    return *rect;
}

// The hooks make their buttons bare; the window draws them as the screens' buttons.
void dress(const platform::Handle<platform::Button>& button, platform::Object& parent, platform::Vector2 at,
           platform::Vector2 size, const char* caption) {
    // An empty handle is skipped, so a hook without this button leaves a gap in the layout and
    // nothing else changes. The caption is half the button's height: 26 for the 52-high row, 38
    // for the 76-high panel buttons.
    button.with([&](platform::Button& b) {
        platform::Object& o = b.object();
        place(o, parent, at, size);
        o.addComponent<platform::Image>().setSprite(kit::kAtlas, "btn_screen");
        platform::Label& label = kit::Text("Caption", o, {0, 0}, size, size.y * 0.5f,
                                           platform::HorizontalAlign::Center, kit::kDarkInk);
        label.setText(caption);
        label.setFontStyle(platform::FontStyle::Bold);
    });
}

// A toggle's two objects: a lit mark for on, a dark one for off, at the button's right end.
void dressToggle(platform::ObjectHandle (&marks)[2], platform::Vector2 buttonSize) {
    // The order matters: index 0 is the mark for on, index 1 the mark for off.
    const platform::Color colours[2] = {{0.30f, 0.85f, 0.45f, 1.0f}, {0.35f, 0.35f, 0.40f, 1.0f}};
    for (int i = 0; i < 2; ++i)
        marks[i].with([&](platform::Object& o) {
            // A mark stays under the parent it already has, so it must have one before this runs.
            // For a 235-wide button the centre is at 117.5 - 22 = 95.5, which leaves 10 units
            // between the 24-wide mark and the right edge. Both marks share this place, so they
            // are meant to be shown one at a time.
            place(o, *o.parent(), {buttonSize.x / 2 - 22, 0}, {24, 24});
            o.addComponent<platform::Image>().setColor(colours[i]);
        });
}

// Lays the hooks' buttons on the canvas and gives the gate the objects it controls. The gate must
// be built already, since its handles are filled in here.
void layDebugSet(GameDebugHooks& hooks, platform::Object& canvas, UIDebugPopupAdmin& gate) {
    platform::Object& root = hooks.object();
    // Zero size together with the stretched anchors below makes the root fill the whole canvas.
    place(root, canvas, {0, 0}, {0, 0});
    if (platform::RectTransform* rect = root.getComponent<platform::RectTransform>())
        rect->setAnchors({0, 0}, {1, 1});
    // Buttons 140 wide at steps of 150 leave gaps of 10 in the top row.
    const platform::Vector2 small{140, 52};
    const float rowY = 592;
    dress(hooks.btnDebugAdmin, root, {-450, rowY}, small, "Admin");
    dress(hooks.debugButton, root, {-300, rowY}, small, "Debug");
    dress(hooks.btnDebugStats, root, {-150, rowY}, small, "Stats");
    // The three speed buttons sit in one box so that the gate can show or hide them through a
    // single handle. The box is 420 wide, exactly three buttons of 140 side by side.
    platform::Object& speeds = kit::Box("DebugSpeedRow", root, {150, rowY}, {420, 52});
    dress(hooks.btnDebugSpeedDown, speeds, {-140, 0}, small, "Speed-");
    dress(hooks.btnDebugSpeedReset, speeds, {0, 0}, small, "Speed1");
    dress(hooks.btnDebugSpeedUp, speeds, {140, 0}, small, "Speed+");
    hooks.debugCanvasGo.with([&](platform::Object& panel) {
        place(panel, root, {0, 330}, {1000, 300});
        panel.addComponent<platform::Image>().setColor({0.05f, 0.06f, 0.10f, 0.85f});
        const platform::Vector2 size{235, 76};
        struct Entry {
            const platform::Handle<platform::Button>* button;
            const char* caption;
        };
        // The order here is the order on the panel, left to right and then down, so moving an
        // entry moves its button.
        const Entry entries[] = {
            {&hooks.btnDebugFillGold, "Gold"},
            {&hooks.btnDebugFillUpgrade, "Upgrade"},
            {&hooks.btnDebugFillExp, "Exp"},
            {&hooks.btnDebugTurnMove, "Turn"},
            {&hooks.btnDebugChangeBlockToggle, "To special"},
            {&hooks.btnDebugChangeNormalBlockToggle, "To other"},
            {&hooks.btnDebugTeleport, "Teleport"},
            {&hooks.btnDebugChangeWaitingSpecialEnemy, "Waiting"},
            {&hooks.btnDebugChangeAppearanceCountdown, "Countdown"},
            {&hooks.btnDebugChangeScroll, "Scroll"},
            {&hooks.btnDebugChangeSkill, "Skill"},
        };
        int i = 0;
        for (const Entry& e : entries) {
            // Four columns and three rows: entry 6, Teleport, has column 6 % 4 = 2 and row 6 / 4 =
            // 1, so it lands at (125, 0). The eleven entries leave one free place; a thirteenth
            // would start a row at -190, below the panel's lower edge at -150.
            dress(*e.button, panel, {-375.0f + 250.0f * float(i % 4), 95.0f - 95.0f * float(i / 4)}, size,
                  e.caption);
            ++i;
        }
        // The size must be the one the buttons were given above, because the marks are placed from
        // its half width.
        dressToggle(hooks.btnDebugChangeBlockToggleImages, size);
        dressToggle(hooks.arrDebugChangeNormalBlockToggleGos, size);
    });
    // Behind the gate: the debug button, the speed row and the stats button.
    gate.btnDebug = hooks.debugButton ? hooks.debugButton.get()->object().handle() : platform::ObjectHandle{};
    gate.btnDebugGo = speeds.handle();
    // A missing button becomes an empty handle, which SetShown ignores.
    gate.btnDebugStatsGo =
        hooks.btnDebugStats ? hooks.btnDebugStats.get()->object().handle() : platform::ObjectHandle{};
    // The gated objects start hidden. The Admin button is not among them, so there is still a way
    // to reach the gate.
    for (const platform::ObjectHandle* go : {&gate.btnDebug, &gate.btnDebugGo, &gate.btnDebugStatsGo})
        debugui::SetShown(*go, false);
}

// The window is searched for at each call and not kept, so no stale pointer can remain. The result
// is null when the popups object or its item shop is absent.
UIItemShop* itemShopWindow() {
    UIGamePopups* windows = platform::Runtime::Instance().findObjectOfType<UIGamePopups>(true);
    return windows ? windows->uiItemShop.get() : nullptr;
}

} // namespace

void GameDebugPopups::Awake() {
    // The token stands for the installation and has to be kept; OnDestroy gives it back so that
    // the slot does not go on pointing at a dead component.
    token = GameDebugHooks::Popups().Install(*this);
}

void GameDebugPopups::OnDestroy() {
    token.Reset();
}

// The lists that read the hero wait for the run's first frame.
void GameDebugPopups::Start() {
    // A repeated call must not run the Init calls again.
    if (started)
        return;
    started = true;
    // These three lists are filled here. The waiting special enemy popup has its own entry point
    // for that, InitChangeWaitingSpecialEnemy, and the shop upgrade editor is initialised while it
    // is being built.
    uiDebugPopupChangeToSpecial.with([](UIDebugPopupChangeToSpecial& p) { p.Init(); });
    uiDebugPopupChangeScroll.with([](UIDebugPopupChangeScroll& p) { p.Init(); });
    uiDebugPopupChangeSkill.with([](UIDebugPopupChangeSkill& p) { p.Init(); });
}

void GameDebugPopups::OpenStats(Character& hero) {
    // With no panels installed the request is dropped.
    if (IPopupPanels* panels = IPopupPanels::Installed().Get())
        panels->OpenStats(hero);
}

bool GameDebugPopups::AdminActiveAndEnabled() const {
    // A gate that has been destroyed counts as inactive.
    const UIDebugPopupAdmin* gate = uiDebugPopupAdmin.get();
    return gate && gate->isActiveAndEnabled();
}

void GameDebugPopups::OpenAdmin() {
    uiDebugPopupAdmin.with([](UIDebugPopupAdmin& p) { p.Open(); });
}

void GameDebugPopups::OpenChangeHealthAndArmor() {
    // The run is marked by the request to open, before anything is edited, so closing the popup
    // without a change does not undo the mark. The other editors follow the same order.
    GameDebugHooks::MarkRun();
    uiDebugPopupChangeHealthAndArmor.with([](UIDebugPopupChangeHealthAndArmor& p) { p.Open(); });
}

void GameDebugPopups::OpenChangeSpecialAppearanceCountdown() {
    GameDebugHooks::MarkRun();
    uiDebugPopupChangeSpecialAppearanceCountdown.with(
        [](UIDebugPopupChangeSpecialAppearanceCountdown& p) { p.Open(); });
}

void GameDebugPopups::OpenMoveTurn() {
    GameDebugHooks::MarkRun();
    uiDebugPopupMoveTurn.with([](UIDebugPopupMoveTurn& p) { p.Open(); });
}

void GameDebugPopups::InitChangeWaitingSpecialEnemy() {
    // Preparing the list does not mark the run; opening it does.
    uiDebugPopupChangeWaitingSpecialEnemy.with([](UIDebugPopupChangeWaitingSpecialEnemy& p) { p.Init(); });
}

void GameDebugPopups::OpenChangeWaitingSpecialEnemy() {
    GameDebugHooks::MarkRun();
    uiDebugPopupChangeWaitingSpecialEnemy.with([](UIDebugPopupChangeWaitingSpecialEnemy& p) { p.Open(); });
}

void GameDebugPopups::OpenChangeScroll() {
    // The shop and its scroll cell are checked before the run is marked, so a request that cannot
    // open anything leaves the run unmarked.
    UIItemShop* shop = itemShopWindow();
    if (!shop)
        return;
    const platform::Handle<UIItemShopCellView> cell = shop->GetItemWithScrollCellView();
    if (!cell)
        return;
    GameDebugHooks::MarkRun();
    // The popup gets the cell as a handle, and its change callback later receives the cell to
    // edit.
    uiDebugPopupChangeScroll.with([&](UIDebugPopupChangeScroll& p) { p.Open(cell); });
}

void GameDebugPopups::OpenItemShopUpgradeEditor() {
    GameDebugHooks::MarkRun();
    shopUpgradeEditor.with([](UIDebugItemShopUpgradeEditor& p) { p.Open(); });
}

void GameDebugPopups::OpenChangeSkill(const std::vector<std::shared_ptr<Skill>>& skills) {
    GameDebugHooks::MarkRun();
    uiDebugPopupChangeSkill.with([&](UIDebugPopupChangeSkill& p) { p.Open(skills); });
}

void GameDebugPopups::OpenChangeToOther(BlockBehaviour& block) {
    GameDebugHooks::MarkRun();
    uiDebugPopupChangeToOther.with([&](UIDebugPopupChangeToOther& p) { p.Open(block); });
}

void GameDebugPopups::OpenChangeToSpecial(BlockBehaviour& block) {
    GameDebugHooks::MarkRun();
    uiDebugPopupChangeToSpecial.with([&](UIDebugPopupChangeToSpecial& p) { p.Open(block); });
}

void BuildGameDebugPopups() {
    if (!GameDebugHooks::Available())
        return;
    // Past this point the tools are available; the check above comes first so that not even an
    // empty canvas is made otherwise.
    platform::Object& setCanvas = makeCanvas("GameDebugSet", kDebugSetSortingOrder);
    platform::Object& canvas = makeCanvas("GameDebugPopups", kDebugPopupsSortingOrder);
    GameDebugPopups& popups = canvas.addComponent<GameDebugPopups>();
    // The gate is kept as a reference too, because the debug set and the health gauge are tied to
    // it further down.
    UIDebugPopupAdmin& gate = UIDebugPopupAdmin::Build(canvas);
    popups.uiDebugPopupAdmin = gate.handle<UIDebugPopupAdmin>();
    popups.uiDebugPopupChangeHealthAndArmor =
        UIDebugPopupChangeHealthAndArmor::Build(canvas).handle<UIDebugPopupChangeHealthAndArmor>();
    popups.uiDebugPopupChangeSpecialAppearanceCountdown =
        UIDebugPopupChangeSpecialAppearanceCountdown::Build(canvas)
            .handle<UIDebugPopupChangeSpecialAppearanceCountdown>();
    popups.uiDebugPopupMoveTurn = UIDebugPopupMoveTurn::Build(canvas).handle<UIDebugPopupMoveTurn>();
    UIDebugPopupChangeSkill& skill = UIDebugPopupChangeSkill::Build(canvas);
    // The popup reports the choice and these functions carry out the edit, so the two callbacks
    // are what connect it to the slotted skills.
    skill.onChangeSkill = ChangeSlottedSkill;
    skill.onRemoveSkill = RemoveSlottedSkill;
    popups.uiDebugPopupChangeSkill = skill.handle<UIDebugPopupChangeSkill>();
    UIDebugPopupChangeScroll& scroll = UIDebugPopupChangeScroll::Build(canvas);
    scroll.onChangeSkill = [](UIItemShopCellView& cell, int toScrollId) { cell.ChangeScroll(toScrollId); };
    popups.uiDebugPopupChangeScroll = scroll.handle<UIDebugPopupChangeScroll>();
    UIDebugItemShopUpgradeEditor& editor = UIDebugItemShopUpgradeEditor::Build(canvas);
    // The three callbacks share one edits object, so an Add, Modify or Remove works on the same
    // state. They also own it: it lives as long as one of them does.
    auto edits = std::make_shared<ItemShopUpgradeEdits>();
    editor.onAdd = [edits](eUpgradeType kind) { edits->Add(kind); };
    editor.onModify = [edits](eUpgradeType kind) { edits->Modify(kind); };
    editor.onRemove = [edits] { edits->Remove(); };
    // Init runs after the callbacks are set, so they are in place for whatever it prepares.
    editor.Init();
    popups.shopUpgradeEditor = editor.handle<UIDebugItemShopUpgradeEditor>();
    popups.uiDebugPopupUpgradeHistory =
        UIDebugPopupUpgradeHistory::Build(canvas).handle<UIDebugPopupUpgradeHistory>();
    popups.uiDebugPopupChangeToOther =
        UIDebugPopupChangeToOther::Build(canvas).handle<UIDebugPopupChangeToOther>();
    popups.uiDebugPopupChangeToSpecial =
        UIDebugPopupChangeToSpecial::Build(canvas).handle<UIDebugPopupChangeToSpecial>();
    popups.uiDebugPopupChangeWaitingSpecialEnemy =
        UIDebugPopupChangeWaitingSpecialEnemy::Build(canvas).handle<UIDebugPopupChangeWaitingSpecialEnemy>();

    // The screen is still being built: nothing has woken yet, so the hooks are found by type.
    if (GameDebugHooks* hooks = platform::Runtime::Instance().findObjectOfType<GameDebugHooks>(true))
        layDebugSet(*hooks, setCanvas, gate);
    // The health gauge's long press opens the health editor once the gate has enabled it.
    if (UIGame* display = platform::Runtime::Instance().findObjectOfType<UIGame>(true))
        if (auto* gauge = display->object().getComponentInChildren<UILongPressButtonHealth>(true)) {
            // The press is off until the gate turns it on through the handle stored next.
            gauge->setEnabled(false);
            gate.uiLongPressButton = gauge->handle<UILongPressButton>();
            // The screen and its hooks are looked up at the moment of the press. Nothing is
            // captured, so a screen that has gone simply means no response.
            gauge->onLongPressCustom.add([] {
                if (GameMain* screen = GameMain::instance())
                    screen->debugHooks.with([](GameDebugHooks& h) { h.LongPressUIHealthGauge(); });
            });
        }
}

} // namespace morvane
