/*
 * Runs the screen where a hero is prepared: nickname, difficulty and class are chosen, then the
 * run starts, the class is edited or the player goes back. Nickname and difficulty live in the
 * screen, while the chosen class lives in GameManager's tempUnlockedClassInfo, which the drawing
 * methods read through Working(). A class is therefore selected first and drawn after, by
 * UpdateClassCellListUI and UpdateProperties. Init fills the screen, Start ties the controls to
 * it, and the three exits share the leaving flag so that only one scene change is begun.
 */
#include "scenes/HomeMain.h"

#include "board/BlockTypeSelector.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/records/CharacterInfo.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/WorkingClass.h"
#include "ui/UIBubblePicker.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/HomeCells.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

// Set by Awake and cleared by OnDestroy, so it is null while no home screen is alive and a reader
// must check it.
HomeMain* HomeMain::instance = nullptr;

// Each key names both the localized text and the mark that the step was shown. The order here is
// the order of showing, and the flag picks whether the bubble is fitted at once or fitted and
// moved a frame later by WaitForReposition.
const std::array<HomeMain::TutorialStep, 5> HomeMain::kTutorial = {{
    {"home_tutorial_01", {-2.25f, 1.04f, 0}, true},
    {"home_tutorial_02", {-2.25f, 1.04f, 0}, true},
    {"home_tutorial_03", {-2.25f, 1.04f, 0}, false},
    {"home_tutorial_04", {0.548f, -2.228f, 0}, false},
    {"home_tutorial_05", {2.21f, -1.66f, 0}, false},
}};

namespace {

// The pointer is borrowed from GameManager and null while there is no working class. OnClickStart
// and OnClickBack reset the owner, so it must not be used after that.
UnlockedClassInfo* Working() {
    return GameManager::Instance().tempUnlockedClassInfo.get();
}

} // namespace

void HomeMain::Awake() {
    instance = this;
}

// The test keeps a screen that goes late from clearing the pointer of a newer one whose Awake has
// already run.
void HomeMain::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

// Leaves the game's own time scale in force for what follows, since Init sets it to 1.
void HomeMain::OnDisable() {
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
}

// Takes the starting values from the first source that has them: the param when coming from
// EditScene, then a saved hero with a class, then Adventurer, Easy and a random name. In each
// branch the class is selected before UpdateClassCellListUI, which focuses the selected one's
// cell.
void HomeMain::Init(std::shared_ptr<HomeSceneParam> param) {
    Debug::Log("HomeMain.Init");
    // A null param becomes a default one, so prevSceneName can be read below without a check.
    if (!param)
        param = std::make_shared<HomeSceneParam>();
    platform::Runtime::Instance().setTimeScale(1.0f);
    SetText(characterNameText, Localized("home_static_character_name"));
    SetText(ramdomText, Localized("home_static_random"));
    SetText(difficultyText, Localized("home_static_difficulty"));
    SetText(easyText, Localized("home_static_easy"));
    SetText(normalText, Localized("home_static_normal"));
    SetText(hardText, Localized("home_static_hard"));
    SetText(veryhardText, Localized("home_static_veryhard"));
    SetText(characterPropertiesText, Localized("home_static_character_properties"));
    SetText(editText, Localized("home_static_edit"));
    SetText(backText, Localized("home_static_back"));
    SetText(enterDungeonText, Localized("home_static_enter_dungeon"));

    GameManager& game = GameManager::Instance();
    // The dereference below, and the one in OnClickStart, rely on the record being there.
    if (!game.GetGameInfo())
        game.CreateGameInfo();
    const GameInfo& saved = *game.GetGameInfo();
    // The current hero goes before the last one played. Both may be null, which leads to the
    // defaults in the last branch.
    std::shared_ptr<CharacterInfo> hero =
        saved.characterInfo ? saved.characterInfo : saved.lastPlayedCharacterInfo;
    if (param->prevSceneName == "EditScene") {
        SetNickname(param->nickname);
        inputNickName.with([&](platform::InputField& field) { field.setText(param->nickname); });
        SelectDifficulty(param->difficulty);
        SelectClass(param->classType);
        UpdateClassCellListUI();
    } else if (hero && hero->classInfo) {
        SelectClass(hero->classInfo->classType);
        UpdateClassCellListUI();
        SetNickname(hero->nickname);
        inputNickName.with([&](platform::InputField& field) { field.setText(hero->nickname); });
        SelectDifficulty(hero->difficulty);
    } else {
        SelectClass(eClassType::Adventurer);
        UpdateClassCellListUI();
        GenerateRandomNickname();
        SelectDifficulty(eDifficulty::Easy);
    }
    UpdateProperties();
    // The bubble gets its canvas and camera before ShowTutorial can show it.
    uiBubblePicker.with([&](UIBubblePicker& bubble) { bubble.Init(canvas, uiCamera); });
    if (saved.isTutorial)
        ShowTutorial(0);
}

// The closures hold a handle rather than this, so a tap or an edit after the screen's end does
// nothing.
void HomeMain::Start() {
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    SetText(versionText, platform::version());
    const platform::Handle<HomeMain> self = handle<HomeMain>();
    // The place in btnDifficulties is cast straight to eDifficulty, so the array must keep the
    // enum's order.
    for (size_t i = 0; i < btnDifficulties.size(); ++i)
        OnTap(btnDifficulties[i],
              [self, i] { self.with([i](HomeMain& home) { home.SelectDifficulty(eDifficulty(int(i))); }); });
    for (const auto& cell : uiJobCells)
        cell.with([self](Home_UIJobCell& c) {
            c.onClickJobCell = [self](eClassType type) {
                self.with([type](HomeMain& home) { home.OnClickJobCell(type); });
            };
        });
    // Each of these plays the click itself.
    btnBack.with([self](platform::Button& b) {
        b.onClick().add([self] { self.with([](HomeMain& home) { home.OnClickBack(); }); });
    });
    btnStart.with([self](platform::Button& b) {
        b.onClick().add([self] { self.with([](HomeMain& home) { home.OnClickStart(); }); });
    });
    btnEdit.with([self](platform::Button& b) {
        b.onClick().add([self] { self.with([](HomeMain& home) { home.OnClickEdit(); }); });
    });
    OnTap(btnRandomName, [self] { self.with([](HomeMain& home) { home.GenerateRandomNickname(); }); });
    // Keeps nickname in step with the typing; OnClickEdit hands over nickname without reading the
    // field.
    inputNickName.with([self](platform::InputField& field) {
        field.onValueChanged().add(
            [self](const std::string& text) { self.with([&](HomeMain& home) { home.SetNickname(text); }); });
    });
}

// The back key presses the button itself, so sound, leaving flag and scene change all run through
// OnClickBack.
void HomeMain::Update() {
    if (BackKeyPressed())
        btnBack.with([](platform::Button& b) { b.click(); });
}

void HomeMain::SetNickname(const std::string& name) {
    nickname = name;
}

// Callers must run UpdateClassCellListUI and UpdateProperties afterwards, or the screen goes on
// showing the class before.
void HomeMain::SelectClass(eClassType classType) {
    working_class::Select(classType);
}

// Locks and unfocuses the cells first and then opens what applies, so nothing of an earlier call
// survives. A class without a saved entry stays locked, and without a saved game all of them do.
void HomeMain::UpdateClassCellListUI() {
    for (const auto& cell : uiJobCells)
        cell.with([](Home_UIJobCell& c) { c.Lock(); });
    if (const auto& saved = GameManager::Instance().GetGameInfo())
        for (const auto& cell : uiJobCells)
            cell.with([&](Home_UIJobCell& c) {
                // Null entries are skipped. The first entry of the cell's class gives the level
                // and ends the search, so a duplicate further on has no effect.
                for (const auto& entry : saved->unlockedClassInfos)
                    if (entry && entry->classType == c.classType) {
                        c.UnLock();
                        c.UpdateLevel(entry->level);
                        break;
                    }
            });
    for (const auto& cell : uiJobCells)
        cell.with([](Home_UIJobCell& c) { c.UnFocus(); });
    // Without a working class no cell is focused.
    if (const UnlockedClassInfo* info = Working())
        for (const auto& cell : uiJobCells)
            cell.with([&](Home_UIJobCell& c) {
                if (c.classType == info->classType)
                    c.Focus();
            });
}

// ShowClassPicture is called even without a working class, while the text then keeps its last
// words. The name's key is made from the enum's number, so type 100 reads class_type_100.
void HomeMain::UpdatePropertyClassUI() {
    const UnlockedClassInfo* info = Working();
    working_class::ShowClassPicture(imgJob, info);
    if (info)
        SetText(characterClassText, Localized("home_static_character_class") + " / " +
                                        Localized("class_type_" + std::to_string(int(info->classType))));
}

void HomeMain::UpdatePropertyRaceUI() {
    working_class::ShowRacePicture(imgRace, Working());
}

void HomeMain::UpdatePropertyFlaskUI() {
    working_class::ShowFlaskSlots(uIFlaskCells, Working(), true);
}

void HomeMain::UpdatePropertySkillUI() {
    working_class::ShowFirstClassSkill(imgSkill, Working());
}

// Draws from the working class alone, so it has to run after each new selection.
void HomeMain::UpdateProperties() {
    UpdatePropertyClassUI();
    UpdatePropertyRaceUI();
    UpdatePropertyFlaskUI();
    UpdatePropertySkillUI();
}

// Restyles all the buttons, not just the tapped one, so the one chosen before falls back to the
// plain look. Button i stands for difficulty number i: number 2 lights only the third button. The
// choice reaches GameManager only in OnClickStart.
void HomeMain::SelectDifficulty(eDifficulty diff) {
    difficulty = diff;
    for (size_t i = 0; i < btnDifficulties.size(); ++i)
        btnDifficulties[i].with([&](platform::Button& b) {
            const bool chosen = int(i) == int(diff);
            if (auto* image = b.object().getComponent<platform::Image>())
                image->setSprite("ui", chosen ? "icon_frame_bg" : "Button_little");
            // Light on the chosen one's dark frame, dark on the others' gold.
            if (platform::Label* caption = kit::CaptionOf(b))
                caption->setColor(chosen ? kit::kInk : kit::kDarkInk);
        });
}

// The number drawn picks a localized name, so 7 gives the text of random_nickname_7. It replaces
// whatever was typed.
void HomeMain::GenerateRandomNickname() {
    const int n = platform::Random::Range(0, kRandomNicknames);
    const std::string name = Localized("random_nickname_" + std::to_string(n));
    inputNickName.with([&](platform::InputField& field) { field.setText(name); });
    // The field's edit hook is bound when the screen starts; Init's name is kept here too.
    SetNickname(name);
}

// The click sounds for a locked cell too, but a class that is not unlocked changes nothing.
void HomeMain::OnClickJobCell(eClassType classType) {
    kit::PlayClick();
    if (!GameManager::Instance().GetUnlockedClassInfo(classType))
        return;
    // A tap on the class already chosen stops here, so SelectClass is not run again over the
    // working class.
    if (const UnlockedClassInfo* info = Working(); info && info->classType == classType)
        return;
    SelectClass(classType);
    UpdateClassCellListUI();
    UpdateProperties();
    Debug::Log("HomeMain: class " + std::to_string(int(classType)));
}

// The order matters. The checks come before leaving is set, so a refused start can be tried again;
// the hero is built before the working class is dropped; and the save comes after the record holds
// the new hero and no dungeon.
void HomeMain::OnClickStart() {
    kit::PlayClick();
    if (leaving)
        return;
    // The field's own text goes before nickname, which serves only when there is no field. Only an
    // empty text is refused.
    const platform::InputField* field = inputNickName.get();
    const std::string typed = field ? field->text() : nickname;
    if (typed.empty()) {
        ShowToast(Localized("system_message_enter_your_nickname"), kToastSeconds);
        return;
    }
    GameManager& game = GameManager::Instance();
    const UnlockedClassInfo* working = Working();
    if (!working) {
        Debug::LogError("HomeMain: there is no class to start the run with");
        return;
    }
    leaving = true;
    nickname = typed;
    game.Difficulty = difficulty;
    auto hero = std::make_shared<CharacterInfo>();
    hero->CreateNew(nickname, difficulty);
    // Reads the working class, so it must run before tempUnlockedClassInfo is reset below, which
    // may destroy that object.
    hero->classInfo = std::make_shared<ClassInfo>();
    hero->classInfo->Init(*working);
    GameInfo& saved = *game.GetGameInfo();
    saved.characterInfo = hero;
    // The new hero starts a new run: the old run's board and counters must not be continued.
    saved.dungeonInfo.reset();
    BlockTypeSelector::Instance().Init(difficulty);
    game.tempUnlockedClassInfo = nullptr;
    auto param = std::make_shared<GameSceneParam>(true);
    TurnManager::Instance().Reset();
    try {
        game.SaveGameInfo();
    } catch (const SaveFileError&) {
        // Said by the save; the run is played and saved again at its first turn.
    }
    SceneTransitionManager::Instance().LoadScene("StoryScene", true, param, true);
}

// Drops the working class, so the choice made here is not carried on. The saved record is not
// changed.
void HomeMain::OnClickBack() {
    kit::PlayClick();
    if (leaving)
        return;
    leaving = true;
    GameManager::Instance().tempUnlockedClassInfo = nullptr;
    SceneTransitionManager::Instance().LoadScene("MenuScene", true, nullptr, true);
}

// Unlike the other two exits, this one keeps tempUnlockedClassInfo. Name, difficulty and class
// travel in the param, and Init reads the same three from its own param when prevSceneName is
// EditScene. Without a working class Adventurer is sent, the same default as in Init.
void HomeMain::OnClickEdit() {
    kit::PlayClick();
    if (leaving)
        return;
    leaving = true;
    auto param = std::make_shared<EditSceneParam>();
    param->nickname = nickname;
    param->difficulty = difficulty;
    const UnlockedClassInfo* info = Working();
    param->classType = info ? info->classType : eClassType::Adventurer;
    SceneTransitionManager::Instance().LoadScene("EditScene", true, param, true);
}

// Adventurer stands in for a class that is not unlocked, so the screen does not settle on a locked
// one. Selecting comes first because both updates read the working class.
void HomeMain::OnCloseClassEditor(eClassType selectedClassType) {
    SelectClass(GameManager::Instance().GetUnlockedClassInfo(selectedClassType) ? selectedClassType
                                                                                : eClassType::Adventurer);
    UpdateClassCellListUI();
    UpdateProperties();
}

// Shows one step and gives the bubble a callback for the next, so the steps form a chain rather
// than a loop. The chain ends without a bubble, past the last step, or at a step already done.
void HomeMain::ShowTutorial(size_t step) {
    UIBubblePicker* bubble = uiBubblePicker.get();
    GameManager& game = GameManager::Instance();
    if (!bubble || step >= kTutorial.size() || !game.DidNotTutorial(kTutorial[step].key))
        return;
    const TutorialStep& at = kTutorial[step];
    std::function<void()> next;
    // At the last step, 4, the sum 4 + 1 equals the table's size of 5, so next stays empty.
    if (step + 1 < kTutorial.size())
        next = [self = handle<HomeMain>(), step] {
            self.with([step](HomeMain& home) { home.ShowTutorial(step + 1); });
        };
    bubble->Show(at.worldPosition, UIBubblePicker::eMoveType::Up, UIBubblePicker::eTextSort::Left,
                 Localized(at.key), std::move(next));
    if (at.reposition)
        StartRoutine(WaitForReposition(at.worldPosition));
    else
        bubble->Fit();
    // Marked as soon as the step is shown, not when the bubble closes.
    game.DoneTutorial(at.key);
}

// Waits a frame so the layout of the new text can settle before the bubble is fitted and then
// moved. The position is taken by value because a coroutine runs on after its caller returns, and
// the handles are opened only after the wait, as their objects may be gone by then.
platform::Co HomeMain::WaitForReposition(platform::Vector3 worldPosition) {
    co_await platform::nextFrame();
    uiBubblePicker.with([](UIBubblePicker& bubble) { bubble.Fit(); });
    bubblePickerHelper.with([&](BubblePickerHelper& helper) { helper.Reposition(worldPosition); });
}

// Builds the objects and stores their handles in the controller. Class cell i stands for type 100
// + i, the first five at y = 420 and the rest at 250: i = 6 is type 106 at x = -180, y = 250.
void BuildHomeScene() {
    platform::Object& root = kit::ScreenRoot("HomeScene");
    kit::WorldCamera(root);
    platform::Object& controller = platform::Object::Create(HomeMain::kObjectName, &root);
    HomeMain& main = controller.addComponent<HomeMain>();
    main.canvas = root.component<platform::Canvas>();
    auto text = [&root](const char* name, platform::Vector2 at, platform::Vector2 size, float font) {
        return kit::Text(name, root, at, size, font).handle<platform::Label>();
    };
    // The name.
    main.characterNameText = text("CharacterNameText", {-410, 820}, {240, 100}, 36);
    main.inputNickName =
        kit::Field("InputNickName", root, {0, 820}, {560, 100}, 40).handle<platform::InputField>();
    platform::Button& random =
        kit::Button("BtnRandomName", root, {410, 820}, {200, 100}, "btn_screen", "RamdomText", 32);
    main.btnRandomName = random.handle<platform::Button>();
    // The caption is dereferenced without a check, so a button built here must be given one.
    main.ramdomText = kit::CaptionOf(random)->handle<platform::Label>();
    // The difficulty, by eDifficulty.
    main.difficultyText = text("DifficultyText", {0, 690}, {1000, 60}, 36);
    // levels, captions and btnDifficulties go by the same index, which SelectDifficulty also
    // compares with the difficulty's number. Reordering one means reordering all.
    const char* const levels[] = {"BtnEasy", "BtnNormal", "BtnHard", "BtnVeryHard"};
    platform::Handle<platform::Label>* captions[] = {&main.easyText, &main.normalText, &main.hardText,
                                                     &main.veryhardText};
    // The buttons stand 260 apart around the centre, at x = -390, -130, 130 and 390; being 240
    // wide, they leave gaps of 20.
    for (size_t i = 0; i < main.btnDifficulties.size(); ++i) {
        platform::Button& b = kit::Button(levels[i], root, {-390.0f + 260.0f * float(i), 590}, {240, 100},
                                          "btn_screen", std::string(levels[i]) + "Text", 34);
        b.object().getComponent<platform::Image>()->setSprite("ui", "Button_little");
        main.btnDifficulties[i] = b.handle<platform::Button>();
        *captions[i] = kit::CaptionOf(b)->handle<platform::Label>();
    }
    // The classes, Adventurer first.
    for (int i = 0; i < HomeMain::kClasses; ++i)
        main.uiJobCells[size_t(i)] =
            Home_UIJobCell::Create(root, eClassType(100 + i),
                                   {-360.0f + 180.0f * float(i % 5), i < 5 ? 420.0f : 250.0f}, 150)
                .handle<Home_UIJobCell>();
    // The chosen class's properties.
    main.characterPropertiesText = text("CharacterPropertiesText", {0, 100}, {1000, 60}, 36);
    kit::Picture("PropertiesPanel", root, {0, -250}, {1040, 400}, "row_panel");
    main.imgJob = kit::Picture("ImgJob", root, {-400, -210}, {200, 200}).handle<platform::Image>();
    main.characterClassText = text("CharacterClassText", {-300, -390}, {440, 60}, 30);
    main.imgRace = kit::Picture("ImgRace", root, {-185, -210}, {150, 150}).handle<platform::Image>();
    // Cells start at x = -10 and go right in steps of 115, so the third one, i = 2, stands at 220.
    for (size_t i = 0; i < main.uIFlaskCells.size(); ++i)
        main.uIFlaskCells[i] = Home_UIFlaskCell::Create(root, "UIFlaskCell" + std::to_string(i),
                                                        {-10.0f + 115.0f * float(i), -250}, 0.62f)
                                   .handle<Home_UIFlaskCell>();
    main.imgSkill = kit::Picture("ImgSkill", root, {450, -250}, {130, 130}).handle<platform::Image>();
    // Where to go.
    platform::Button& edit =
        kit::Button("BtnEdit", root, {-260, -640}, {440, 130}, "btn_screen", "EditText", 40);
    main.btnEdit = edit.handle<platform::Button>();
    main.editText = kit::CaptionOf(edit)->handle<platform::Label>();
    platform::Button& start =
        kit::Button("BtnStart", root, {260, -640}, {440, 130}, "btn_screen", "EnterDungeonText", 40);
    main.btnStart = start.handle<platform::Button>();
    main.enterDungeonText = kit::CaptionOf(start)->handle<platform::Label>();
    main.backText = kit::ReturnButton(root, "BtnBack", "BackText", main.btnBack).handle<platform::Label>();
    main.versionText = kit::VersionLabel(root);
    // If no bubble is made, both handles stay empty: Init's with() has nothing to call and
    // ShowTutorial returns at once.
    if (UIBubblePicker* bubble = UIBubblePicker::CreateClosable(root)) {
        main.uiBubblePicker = bubble->handle<UIBubblePicker>();
        main.bubblePickerHelper = bubble->object().component<BubblePickerHelper>();
    }
}

} // namespace morvane
