/*
 * Builds the edit scene and runs it: BuildEditScene makes the tree and fills the handles, Init
 * reads the incoming record and picks the working class, and SelectTabMenu then swaps the tab
 * below the summary. The tabs and the summary share GameManager's working class. A class choice
 * comes back through selectJobEvent, while flask and race changes arrive as events that redraw
 * just the part of the summary they touch. Init selects the class before it opens a tab, because
 * the class tab reads the working class while it sets itself up. OnClickBack tidies, saves and
 * hands the choices to the home screen.
 */
#include "scenes/edit/EditMain.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/EventParams.h"
#include "foundation/records/GameInfo.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/WorkingClass.h"
#include "scenes/edit/EditTabs.h"
#include "scenes/edit/UIClassTabController.h"
#include "scenes/edit/UIRaceTabController.h"
#include "ui/edit/UIFlaskTabController.h"
#include "ui/edit/UISkillTabController.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/EditCells.h"
#include "ui/screens/HomeCells.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

namespace {

using Move = UIBubblePicker::eMoveType;
using Step = EditMain::TutorialStep;

// The chains are walked from index 0, so the order here is the order on screen. They have static
// storage, which lets the bubble's callbacks keep a span over them after ShowTutorial has
// returned.
const Step kClassChain[] = {
    {"edit_class_tutorial_01", {-2.451f, 4.015f, 0}, Move::Down},
    {"edit_class_tutorial_02", {-2.462f, -1.987f, 0}, Move::Up},
    {"edit_class_tutorial_03", {-2.405f, 0.105f, 0}, Move::Up},
    {"edit_class_tutorial_04", {-2.461f, -2.459f, 0}, Move::Down},
    {"edit_class_tutorial_05", {-2.39f, -1.86f, 0}, Move::Up},
};
const Step kRaceChain[] = {
    {"edit_race_tutorial_01", {-1.227f, 3.932f, 0}, Move::Down},
    {"edit_race_tutorial_02", {-2.387f, 2.497f, 0}, Move::Down},
    {"edit_race_tutorial_03", {-2.387f, 0.863f, 0}, Move::Down},
    {"edit_race_tutorial_04", {-2.387f, -1.952f, 0}, Move::Up},
};
const Step kFlaskChain[] = {
    {"edit_flask_tutorial_01", {0.59f, 4.23f, 0}, Move::Down},
    {"edit_flask_tutorial_02", {0, 2.19f, 0}, Move::Down},
    {"edit_flask_tutorial_03", {0, -0.47f, 0}, Move::Up},
    {"edit_flask_tutorial_04", {0, -3.44f, 0}, Move::Up},
};
// The third step's anchor lies far below the screen; the bubble is kept on screen (see
// WaitForReposition).
const Step kSkillChain[] = {
    {"edit_skill_tutorial_01", {2.5f, 4.08f, 0}, Move::Down},
    {"edit_skill_tutorial_02", {-0.44f, 1.77f, 0}, Move::Down},
    {"edit_skill_tutorial_03", {0, -372.0f, 0}, Move::Up},
};

// Dereferences without a check, so use it only on handles that are known to be filled, such as
// those of widgets made a few lines earlier in BuildEditScene.
template <class T> T& R(const platform::Handle<T>& h) {
    return *h.get();
}

// With no game info loaded this answers false, and no tutorial starts.
bool InTutorial() {
    const auto& info = GameManager::Instance().GetGameInfo();
    return info && info->isTutorial;
}

} // namespace

// None gets an empty span, which ShowTutorial turns away because step 0 is already past its end.
std::span<const EditMain::TutorialStep> EditMain::TutorialChain(eTabMenuType tab) {
    switch (tab) {
    case eTabMenuType::Job:
        return kClassChain;
    case eTabMenuType::Race:
        return kRaceChain;
    case eTabMenuType::Flask:
        return kFlaskChain;
    case eTabMenuType::Skill:
        return kSkillChain;
    default:
        return {};
    }
}

const char* EditMain::TemplateName(eTabMenuType tab) {
    switch (tab) {
    case eTabMenuType::Job:
        return UIClassTabController::kTemplateName;
    case eTabMenuType::Race:
        return UIRaceTabController::kTemplateName;
    case eTabMenuType::Flask:
        return UIFlaskTabController::kTemplateName;
    case eTabMenuType::Skill:
        return UISkillTabController::kTemplateName;
    default:
        return "";
    }
}

// OnDisable removes the same three event types, so a handler added here needs its removal there,
// or the bus would keep calling into a disabled screen.
void EditMain::OnEnable() {
    Events::Subscribe<eUIEventType::MOUNT_FLASK>(bind<&EditMain::MountFlaskEventHandler>(this));
    Events::Subscribe<eUIEventType::UNMOUNT_FLASK>(bind<&EditMain::UnMountFlaskEventHandler>(this));
    Events::Subscribe<eUIEventType::SELECT_RACE>(bind<&EditMain::SelectRaceEventHandler>(this));
}

void EditMain::OnDisable() {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RemoveEventHandler(eUIEventType::MOUNT_FLASK);
    bus.RemoveEventHandler(eUIEventType::UNMOUNT_FLASK);
    bus.RemoveEventHandler(eUIEventType::SELECT_RACE);
    // Init runs the screen at a time scale of 1; leaving puts back the scale GameManager holds.
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
}

void EditMain::Start() {
    SetText(versionText, platform::version());
}

// The back key clicks the button instead of calling OnClickBack, so key and tap take the same
// path.
void EditMain::Update() {
    if (BackKeyPressed())
        btnBack.with([](platform::Button& b) { b.click(); });
}

void EditMain::Init(std::shared_ptr<EditSceneParam> param) {
    Debug::Log(std::string("EditMain.Init") + (param ? "" : " without a record"));
    // A missing record becomes a default one, so the fields below can be read without further
    // checks.
    if (!param)
        param = std::make_shared<EditSceneParam>();
    platform::Runtime::Instance().setTimeScale(1.0f);
    nickname = param->nickname;
    difficulty = param->difficulty;
    SelectClass(param->classType);
    UpdateRaceProperty();
    SetText(editStaticClassText, Localized("edit_static_class"));
    SetText(editStaticRaceText, Localized("edit_static_race"));
    SetText(editStaticFlaskText, Localized("edit_static_flask"));
    SetText(editStaticSkillText, Localized("edit_static_skill"));
    SetText(editBackText, Localized("edit_static_back"));
    BindButtons();
    // SelectClass returns early when the record's class equals the one already selected, so the
    // summary is drawn here whatever it did.
    UpdateAllProperties();
    SelectTabMenu(eTabMenuType::Job);
    // The bubble gets its canvas and camera before its first Show. This is also why the class
    // chain starts below and not in SelectTabMenu, which has already run for the class tab by now.
    uiBubblePicker.with([&](UIBubblePicker& bubble) { bubble.Init(canvas, uiCamera); });
    if (InTutorial())
        ShowTutorial(kClassChain, 0);
}

void EditMain::BindButtons() {
    // Init can be called again on the same screen; the flag keeps the buttons from being bound a
    // second time.
    if (buttonsBound)
        return;
    buttonsBound = true;
    const platform::Handle<EditMain> self = handle<EditMain>();
    OnTap(btnBack, [self] { self.with([](EditMain& edit) { edit.OnClickBack(); }); });
    const std::array<std::pair<platform::Handle<platform::Button>, eTabMenuType>, 4> tabs = {{
        {btnClassTab, eTabMenuType::Job},
        {btnRaceTab, eTabMenuType::Race},
        {btnFlaskTab, eTabMenuType::Flask},
        {btnSkillTab, eTabMenuType::Skill},
    }};
    // Clang cannot capture a structured binding, so the pair is taken apart by name.
    for (const auto& tab : tabs) {
        const eTabMenuType type = tab.second;
        OnTap(tab.first, [self, type] { self.with([type](EditMain& edit) { edit.SelectTabMenu(type); }); });
    }
}

// Reached from Init and from the class tab's selectJobEvent. The class tab also raises that event
// while it is being set up, and the comparison ends that call when the class is already the
// selected one.
void EditMain::SelectClass(eClassType classType) {
    if (classType == selectedClassType)
        return;
    std::shared_ptr<UnlockedClassInfo> info = working_class::Select(classType);
    // Select may answer another class than the one asked for: for a locked class it gives the
    // Adventurer's entry, and selectedClassType then holds the Adventurer. The requested type is
    // kept only when there is no entry at all.
    selectedClassType = info ? info->classType : classType;
    if (info)
        shownClasses.insert(info->classType);
    UpdateAllProperties();
}

void EditMain::UpdateRaceProperty() {
    working_class::ShowRacePicture(imgRace, GameManager::Instance().tempUnlockedClassInfo.get());
}

void EditMain::UpdateAllProperties() {
    const UnlockedClassInfo* info = GameManager::Instance().tempUnlockedClassInfo.get();
    working_class::ShowClassPicture(imgJob, info);
    UpdateRaceProperty();
    // False leaves out the home screen's rule for the Adventurer, so here that class's slots show
    // what they hold.
    working_class::ShowFlaskSlots(uIFlaskCells, info, false);
    working_class::ShowFirstClassSkill(imgSkill, info);
}

// Choosing the open tab again changes nothing, so the tab keeps its state. For another tab the
// order is: mark the button, remove the old tab, build the new one, initialise it, then start its
// tutorial.
void EditMain::SelectTabMenu(eTabMenuType type) {
    if (type == menuType)
        return;
    menuType = type;
    for (const auto& tab : uiTabButtons)
        tab.with([](Edit_UITabButton& t) { t.UnSelect(); });
    // The enum value doubles as the index into uiTabButtons: Flask is 2 and lights the third
    // button. None is -1, hence the lower bound.
    const int index = int(type);
    if (index >= 0 && index < int(uiTabButtons.size()))
        uiTabButtons[size_t(index)].with([](Edit_UITabButton& t) { t.Select(); });
    if (platform::Object* shown = prevTabGo.get()) {
        // Gone from sight and from the pointer at once; freed at the frame's end.
        shown->setActive(false);
        shown->destroy();
    }
    // Cleared before the build, which can return without a new tab; the handle would otherwise
    // still name the one just destroyed.
    prevTabGo = {};
    // The scene's own registry comes first, and the global instance serves when that handle is
    // empty.
    PrefabManager* templates = prefabManager ? prefabManager.get() : PrefabManager::instance;
    const VisualTemplate* made = templates ? templates->GetPrefabByName(TemplateName(type)) : nullptr;
    platform::Canvas* on = canvas.get();
    platform::Object* tab = made && on ? made->Instantiate(&on->object()) : nullptr;
    // A null tab can mean a missing registry, template or canvas, or a template that built
    // nothing. The screen stays usable, with no tab shown.
    if (!tab) {
        Debug::LogError(std::string("EditMain: the tab template ") + TemplateName(type) + " is missing");
        return;
    }
    prevTabGo = tab->handle();
    // The tutorial's bubble stays over whatever tab is shown.
    uiBubblePicker.with([](UIBubblePicker& bubble) { bubble.object().setAsLastSibling(); });
    InitTab(*tab, type);
    // These chains start over each time their tab is opened during the tutorial. The class tab is
    // left out because Init starts its chain, so coming back to it shows no bubble.
    if (type != eTabMenuType::Job && InTutorial())
        ShowTutorial(TutorialChain(type), 0);
}

// The class and race tabs are given this screen, the flask and skill tabs only the canvas. A tab
// whose root lacks the expected controller stays on screen uninitialised.
void EditMain::InitTab(platform::Object& tab, eTabMenuType type) {
    switch (type) {
    case eTabMenuType::Job:
        if (auto* controller = tab.getComponent<UIClassTabController>()) {
            // Set before the controller's Init, because that Init already raises the event for the
            // current working class.
            controller->selectJobEvent = [self = handle<EditMain>()](eClassType classType) {
                self.with([classType](EditMain& edit) { edit.SelectClass(classType); });
            };
            controller->Init(*this);
        }
        break;
    case eTabMenuType::Race:
        if (auto* controller = tab.getComponent<UIRaceTabController>())
            controller->Init(*this);
        break;
    case eTabMenuType::Flask:
        if (auto* controller = tab.getComponent<UIFlaskTabController>())
            controller->Init(canvas);
        break;
    case eTabMenuType::Skill:
        if (auto* controller = tab.getComponent<UISkillTabController>())
            controller->Init(canvas);
        break;
    default:
        break;
    }
}

// Changes only the picture in the summary cell and writes nothing to the class entry. Indices 0 to
// 3 have a cell; -1 or 4 is ignored, and so is a cell type that is neither flaw nor perk.
void EditMain::MountFlaskEventHandler(short, const UIMountFlaskEventParam& param) {
    if (param.SlotIndex < 0 || param.SlotIndex >= int(uIFlaskCells.size()))
        return;
    uIFlaskCells[size_t(param.SlotIndex)].with([&](Home_UIFlaskCell& cell) {
        if (param.FlaskCellType == eFlaskCellType::Flaw)
            cell.SetFlaw(param.Id);
        else if (param.FlaskCellType == eFlaskCellType::Perk)
            cell.SetPerk(param.Id);
    });
}

// Clears only the half that the event names, so a slot can show a perk without a flaw until Back
// tidies it.
void EditMain::UnMountFlaskEventHandler(short, const UIMountFlaskEventParam& param) {
    if (param.SlotIndex < 0 || param.SlotIndex >= int(uIFlaskCells.size()))
        return;
    uIFlaskCells[size_t(param.SlotIndex)].with([&](Home_UIFlaskCell& cell) {
        if (param.FlaskCellType == eFlaskCellType::Flaw)
            cell.ClearFlaw();
        else if (param.FlaskCellType == eFlaskCellType::Perk)
            cell.ClearPerk();
    });
}

// The event's race is not used: the picture is drawn from the working class, so the entry must
// hold the new race before SELECT_RACE is raised.
void EditMain::SelectRaceEventHandler(short, eRaceType) {
    UpdateRaceProperty();
}

void EditMain::OnClickBack() {
    // A second tap or back key while the home scene loads must not save and start the transition
    // again. The flag is not reset here.
    if (leaving)
        return;
    leaving = true;
    GameManager& game = GameManager::Instance();
    // Every class shown in the visit, not only the last: a half slot left in another class
    // would otherwise go into a run.
    for (eClassType shown : shownClasses)
        if (std::shared_ptr<UnlockedClassInfo> info = game.GetUnlockedClassInfo(shown))
            working_class::TidyFlaskSlots(*info);
    try {
        // Saving follows the tidying, so the file gets only the tidied slots. A SaveFileError does
        // not stop the return to the home screen; other exceptions pass through.
        game.SaveGameInfo();
    } catch (const SaveFileError&) {
        // Said by the save; the edits stay in memory and the dungeon's start saves them again.
    }
    auto param = std::make_shared<HomeSceneParam>();
    param->prevSceneName = "EditScene";
    param->nickname = nickname;
    param->difficulty = difficulty;
    // This is the class actually selected, which after a fallback differs from the one this screen
    // was opened with.
    param->classType = selectedClassType;
    SceneTransitionManager::Instance().LoadScene("HomeScene", true, param, true);
}

// Shows one step and gives the bubble a callback for the next, so the chain moves one bubble at a
// time. The class chain has five steps: at step 4 there is no step 5, next stays empty and the
// chain ends. Without a bubble nothing is shown.
void EditMain::ShowTutorial(std::span<const TutorialStep> chain, size_t step) {
    UIBubblePicker* bubble = uiBubblePicker.get();
    if (!bubble || step >= chain.size())
        return;
    const TutorialStep& at = chain[step];
    std::function<void()> next;
    if (step + 1 < chain.size())
        next = [self = handle<EditMain>(), chain, step] {
            self.with([&](EditMain& edit) { edit.ShowTutorial(chain, step + 1); });
        };
    bubble->Show(at.worldPosition, at.move, UIBubblePicker::eTextSort::Left, Localized(at.key),
                 std::move(next));
    StartRoutine(WaitForReposition(at.worldPosition));
}

// The position is taken by value because the coroutine goes on after its caller has returned, when
// a reference could dangle.
platform::Co EditMain::WaitForReposition(platform::Vector3 worldPosition) {
    co_await platform::nextFrame();
    // Looked up after the wait, since the bubble may have gone during that frame.
    UIBubblePicker* bubble = uiBubblePicker.get();
    if (!bubble)
        co_return;
    // The order matters: the bubble gets its size, is moved to its anchor, and only then is pulled
    // back onto the canvas. Moving it last could push it off screen again.
    bubble->Fit();
    bubblePickerHelper.with([&](BubblePickerHelper& helper) { helper.Reposition(worldPosition); });
    bubble->KeepOnCanvas();
}

void BuildEditScene() {
    platform::Object& root = kit::ScreenRoot("EditScene");
    kit::WorldCamera(root);
    platform::Object& templates = platform::Object::Create("PrefabManager", &root);
    // The registry's object stays inactive while its component is added and its template list
    // filled, and is switched on once the list is complete.
    templates.setActive(false);
    PrefabManager& prefabs = templates.addComponent<PrefabManager>();
    prefabs.arrPrefabs = EditTabTemplates();
    templates.setActive(true);

    platform::Object& controller = platform::Object::Create(EditMain::kObjectName, &root);
    EditMain& main = controller.addComponent<EditMain>();
    main.prefabManager = prefabs.handle<PrefabManager>();
    // The canvas is the parent SelectTabMenu builds each tab under; without it no tab appears.
    main.canvas = root.component<platform::Canvas>();

    // The summary of the working class.
    kit::Picture("SummaryPanel", root, {0, 770}, {1040, 300}, "row_panel");
    main.imgJob = kit::Picture("ImgJob", root, {-420, 770}, {200, 200}).handle<platform::Image>();
    main.imgRace = kit::Picture("ImgRace", root, {-215, 770}, {160, 160}).handle<platform::Image>();
    // The four slots stand 115 apart, at x -60, 55, 170 and 285, between the race and skill
    // pictures.
    for (size_t i = 0; i < main.uIFlaskCells.size(); ++i)
        main.uIFlaskCells[i] = Home_UIFlaskCell::Create(root, "UIFlaskCell" + std::to_string(i),
                                                        {-60.0f + 115.0f * float(i), 770}, 0.62f)
                                   .handle<Home_UIFlaskCell>();
    main.imgSkill = kit::Picture("ImgSkill", root, {430, 770}, {150, 150}).handle<platform::Image>();

    // Keep this order in step with eTabMenuType, since SelectTabMenu finds a button by the enum's
    // value. The buttons sit at x -390, -130, 130 and 390; being 250 wide on a step of 260, they
    // leave gaps of 10.
    const char* const names[] = {"BtnClassTab", "BtnRaceTab", "BtnFlaskTab", "BtnSkillTab"};
    for (size_t i = 0; i < main.uiTabButtons.size(); ++i) {
        Edit_UITabButton& tab =
            Edit_UITabButton::Create(root, names[i], {-390.0f + 260.0f * float(i), 560}, {250, 110});
        main.uiTabButtons[i] = tab.handle<Edit_UITabButton>();
    }
    // The named handles point at the buttons and captions inside the tab cells, so BindButtons and
    // Init reach them without going through the array.
    main.btnClassTab = R(main.uiTabButtons[0]).btn;
    main.btnRaceTab = R(main.uiTabButtons[1]).btn;
    main.btnFlaskTab = R(main.uiTabButtons[2]).btn;
    main.btnSkillTab = R(main.uiTabButtons[3]).btn;
    main.editStaticClassText = R(main.uiTabButtons[0]).caption;
    main.editStaticRaceText = R(main.uiTabButtons[1]).caption;
    main.editStaticFlaskText = R(main.uiTabButtons[2]).caption;
    main.editStaticSkillText = R(main.uiTabButtons[3]).caption;

    main.editBackText =
        kit::ReturnButton(root, "BtnBack", "EditBackText", main.btnBack).handle<platform::Label>();
    main.versionText = kit::VersionLabel(root);
    // If no bubble can be made, both handles stay empty and ShowTutorial returns at once, so the
    // screen works without its tutorial.
    if (UIBubblePicker* bubble = UIBubblePicker::CreateClosable(root)) {
        main.uiBubblePicker = bubble->handle<UIBubblePicker>();
        main.bubblePickerHelper = bubble->object().component<BubblePickerHelper>();
    }
}

} // namespace morvane
