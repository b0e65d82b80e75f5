#include "foundation/app/GameScreens.h"

#include <algorithm>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/app/ScreenControllers.h"
#include "foundation/core/Debug.h"
#include "foundation/device/AndroidBackButtonHandler.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

using platform::Co;
using platform::Object;

// These fourteen names are the ones RegisterGameScreens registers; a new screen has to be added in
// both places.
const std::vector<std::string>& GameScreenNames() {
    static const std::vector<std::string> names = {"LogoScene",
                                                   "TitleScene",
                                                   "LoadingScene",
                                                   "MenuScene",
                                                   "HomeScene",
                                                   "EditScene",
                                                   "StoryScene",
                                                   "GameScene",
                                                   "ResultScene",
                                                   "ScoresScene",
                                                   "GlobalRankScene",
                                                   "GameLogScene",
                                                   "UsageStatisticsScene",
                                                   "BlockGuideScene"};
    return names;
}

// The logo and loading screens do not wait for input, and an empty name stands for no screen. Any
// other text gives true, even one that is not a known screen.
bool ScreenWaitsForPlayer(const std::string& name) {
    return !name.empty() && name != "LogoScene" && name != "LoadingScene";
}

void LogoSceneMain::Start() {
    StartRoutine(CoShowLogo());
}

Co LogoSceneMain::CoShowLogo() {
    // With the logo object gone or without a CanvasGroup, the whole fade is skipped and the title
    // screen loads at once.
    platform::Object* logo = mainGo.get();
    platform::CanvasGroup* group = logo ? logo->getComponent<platform::CanvasGroup>() : nullptr;
    if (group) {
        float elapsed = 0.0f;
        // Time is added before the opacity is set, so the first frame already shows something:
        // with a fade of 1 second and frames of 0.25, the steps are 0.25, 0.5, 0.75 and 1. A
        // duration of 0 skips the loop and with it the division.
        while (elapsed < fadeDuration) {
            elapsed += platform::Runtime::Instance().deltaTime();
            group->setAlpha(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
            platform::Wait frame = platform::nextFrame();
            co_await frame;
        }
        // Needed when the loop did not run at all; otherwise the clamp has already brought the
        // opacity to 1.
        group->setAlpha(1.0f);
        platform::Wait hold = platform::seconds(displayDuration);
        co_await hold;
        // The counter is used again for the fade-out, which mirrors the first loop: at a quarter
        // of the time the opacity is 0.75.
        elapsed = 0.0f;
        while (elapsed < fadeDuration) {
            elapsed += platform::Runtime::Instance().deltaTime();
            group->setAlpha(1.0f - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
            platform::Wait frame = platform::nextFrame();
            co_await frame;
        }
        group->setAlpha(0.0f);
    }
    // Stands outside the group check, so the title screen follows even when there was nothing to
    // fade.
    SceneTransitionManager::Instance().LoadScene("TitleScene", true, nullptr, false);
}

void AddBackKeyHandler(platform::Object& screenRoot) {
    screenRoot.addComponent<AndroidBackButtonHandler>();
}

void LoadingSceneMain::OnEnable() {
    // Shows the loading screen at normal speed whatever game speed is set; App puts the game's
    // scale back when the next screen has loaded.
    platform::Runtime::Instance().setTimeScale(1.0f);
    messageIndex = platform::Random::Range(0, 20);
    // The index becomes part of the text key: 7 looks up "loading_message_7". Each index that can
    // be drawn needs such an entry in the language tables.
    messageText =
        LocalizationManager::Instance().GetLocalizedText("loading_message_" + std::to_string(messageIndex));
}

namespace {

// Stand-ins for the screens whose controllers are built elsewhere: each only reports that the
// dispatcher reached it.
class StandInTitleMain : public platform::Component, public ITitleMain {
public:
    void Init() override { Debug::Log("TitleMain.Init"); }
};
// The two bases serve different sides: Component lets the class sit on a screen's object, and the
// interface is the type App searches for.
class StandInMenuMain : public platform::Component, public IMenuMain {
public:
    void Init() override { Debug::Log("MenuMain.Init"); }
};
class StandInHomeMain : public platform::Component, public IHomeMain {
public:
    void Init(std::shared_ptr<HomeSceneParam> param) override {
        Debug::Log(std::string("HomeMain.Init") + (param ? "" : " without a record"));
    }
};
// A null record can arrive here, since App passes on a failed cast; the log line tells the two
// cases apart.
class StandInStorySceneMain : public platform::Component, public IStorySceneMain {
public:
    void Init(std::shared_ptr<GameSceneParam> param) override {
        Debug::Log(std::string("StorySceneMain.Init") + (param ? "" : " without a record"));
    }
};
class StandInEditMain : public platform::Component, public IEditMain {
public:
    void Init(std::shared_ptr<EditSceneParam> param) override {
        Debug::Log(std::string("EditMain.Init") + (param ? "" : " without a record"));
    }
};
class StandInGameMain : public platform::Component, public IGameMain {
public:
    // The record is tested before isNewGame is read, which gives three possible lines: new game,
    // continue, or no record.
    void Init(std::shared_ptr<GameSceneParam> param) override {
        Debug::Log(std::string("GameMain.Init") +
                   (param ? (param->isNewGame ? " new game" : " continue") : " without a record"));
    }
};
class StandInResultMain : public platform::Component, public IResultMain {
public:
    void Init(std::shared_ptr<GameResultParam> param) override {
        Debug::Log(std::string("ResultMain.Init") + (param ? "" : " without a record"));
    }
};
class StandInScoreMain : public platform::Component, public IScoreMain {
public:
    void Init(eDifficulty difficulty) override {
        Debug::Log("ScoreMain.Init " + std::to_string(int(difficulty)));
    }
};
class StandInGlobalRankMain : public platform::Component, public IGlobalRankMain {
public:
    void Init() override { Debug::Log("GlobalRankMain.Init"); }
};
class StandInGameLogMain : public platform::Component, public IGameLogMain {
public:
    // App makes sure of the rank record but not of the answer inside it, so null is possible here.
    void Init(std::shared_ptr<UserRankResponse> res) override {
        Debug::Log(std::string("GameLogMain.Init") + (res ? "" : " without an answer"));
    }
};
class StandInBlockGuideMain : public platform::Component, public IBlockGuideMain {
public:
    void Init() override { Debug::Log("BlockGuideMain.Init"); }
};
// Sets itself up when it starts; the dispatcher has no case for it.
class StandInUsageStatisticsMain : public platform::Component {
public:
    void Start() override { Debug::Log("UsageStatisticsMain.Start"); }
};

enum class BackKey { Ignored, LeavesTheGame };

template <class Controller>
void registerStandIn(const char* screen, const char* objectName, BackKey back = BackKey::Ignored) {
    // The builder runs later, when the screen is opened, and keeps objectName as a bare pointer.
    // The text must therefore outlive the registration, as string literals do.
    platform::SceneManager::Instance().RegisterScene(screen, [objectName, back] {
        Object& root = Object::Create(objectName);
        root.addComponent<Controller>();
        if (back == BackKey::LeavesTheGame)
            AddBackKeyHandler(root);
    });
}

const platform::Color kLogoGold{0.96f, 0.77f, 0.31f, 1.0f};

// The logo is drawn, not loaded: a sword over a shield above the name in large bold capitals,
// all in one group whose opacity the logo screen fades.
void buildLogo(Object& logo) {
    logo.addComponent<platform::RectTransform>().setSizeDelta(
        {platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight});
    // Starts invisible, so nothing flashes up before the fade-in sets its first step.
    logo.addComponent<platform::CanvasGroup>().setAlpha(0.0f);
    // Adds one image as a child of the logo, so that the group's opacity covers it too.
    auto picture = [&logo](const char* name, platform::Vector2 at, platform::Vector2 size) {
        auto& image = Object::Create(name, &logo).addComponent<platform::Image>();
        image.setSprite(platform::Sprite{"game", name, {100, 100}});
        image.rectTransform().setSizeDelta(size);
        image.rectTransform().setAnchoredPosition(at);
    };
    // The shield is created first so that the sword lies over it; the sword is smaller, 300
    // against 420, and sits 20 units higher.
    picture("shield", {0, 230}, {420, 420});
    picture("sword", {0, 250}, {300, 300});
    auto& name = Object::Create("Name", &logo).addComponent<platform::Label>();
    name.rectTransform().setSizeDelta({1000, 240});
    name.rectTransform().setAnchoredPosition({0, -150});
    name.setText("MORVANE");
    name.setFontSize(170);
    name.setFontStyle(platform::FontStyle::Bold);
    name.setColor(kLogoGold);
    name.setAlignment(platform::HorizontalAlign::Center, platform::VerticalAlign::Middle);
}

void buildLogoScene() {
    Object& root = Object::Create("LogoScene");
    root.addComponent<platform::Canvas>();
    Object& logo = Object::Create("Logo", &root);
    buildLogo(logo);
    AddBackKeyHandler(root);
    // Setting mainGo is part of building the controller: without the handle, CoShowLogo finds no
    // group and goes straight to the title. A handle, unlike a pointer, can be asked later whether
    // the object is still there.
    auto& main = root.addComponent<LogoSceneMain>();
    main.mainGo = logo.handle();
}

} // namespace

void RegisterGameScreens() {
    auto& scenes = platform::SceneManager::Instance();
    scenes.RegisterScene("LogoScene", buildLogoScene);
    scenes.RegisterScene("LoadingScene", [] { Object::CreateWith<LoadingSceneMain>("LoadingSceneMain"); });
    registerStandIn<StandInTitleMain>("TitleScene", "TitleMain", BackKey::LeavesTheGame);
    registerStandIn<StandInMenuMain>("MenuScene", "MenuMain", BackKey::LeavesTheGame);
    registerStandIn<StandInHomeMain>("HomeScene", "HomeMain");
    registerStandIn<StandInEditMain>("EditScene", "EditMain");
    registerStandIn<StandInStorySceneMain>("StoryScene", "StorySceneMain");
    registerStandIn<StandInGameMain>("GameScene", "GameMain");
    registerStandIn<StandInResultMain>("ResultScene", "ResultMain");
    registerStandIn<StandInScoreMain>("ScoresScene", "ScoreMain");
    registerStandIn<StandInGlobalRankMain>("GlobalRankScene", "GlobalRankMain");
    registerStandIn<StandInGameLogMain>("GameLogScene", "GameLogMain");
    registerStandIn<StandInUsageStatisticsMain>("UsageStatisticsScene", "UsageStatisticsMain");
    registerStandIn<StandInBlockGuideMain>("BlockGuideScene", "BlockGuideMain");
}

} // namespace morvane
