/*
 * Drives SceneTransitionManager through a simulated world and checks which scenes become active,
 * in what order, and which completion callbacks follow. The fixture registers the real loading
 * scene beside three trivial ones and records activations and completions in lists. A test
 * requests scenes, steps frames until the manager is no longer busy, then compares the lists with
 * the expected order. The manager is reached as a singleton, so SetUp gives it this fixture's
 * callback before each test.
 */
#include <gtest/gtest.h>

#include "World.h"
#include "foundation/app/SceneTransitionManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scenes.h"
#include "scenes/LoadingSceneMain.h"

using namespace morvane;
using platform::SceneManager;

namespace {

struct Marker : platform::Component {};

class SceneTransitionTest : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        auto& scenes = SceneManager::Instance();
        scenes.RegisterScene("LoadingScene",
                             [] { platform::Object::CreateWith<LoadingSceneMain>("LoadingSceneMain"); });
        for (const char* name : {"AScene", "BScene", "CScene"})
            scenes.RegisterScene(name, [] { platform::Object::CreateWith<Marker>("Marker"); });
        // The subscription is keyed by this fixture, which the lambda writes into, so TearDown
        // removes it under the same key. A load adds one entry to both lists: activations[i]
        // happened at activatedAt[i].
        scenes.SubscribeSceneLoaded(this, [this](const std::string& name, platform::LoadSceneMode) {
            activations.push_back(name);
            activatedAt.push_back(runtime().time());
        });
        stm().onLoadComplete = [this](const std::string& name, SceneParameters param) {
            completions.push_back(name);
            params.push_back(param);
        };
    }
    void TearDown() override {
        SceneManager::Instance().UnsubscribeSceneLoaded(this);
        World::TearDown();
    }
    SceneTransitionManager& stm() { return SceneTransitionManager::Instance(); }
    bool idle() { return !stm().IsBusy(); }

    std::vector<std::string> activations, completions;
    std::vector<double> activatedAt;
    std::vector<SceneParameters> params;
};

TEST_F(SceneTransitionTest, TheLoadingScreenHoldsAtLeastAQuarterSecondOfGameTime) {
    auto param = std::make_shared<GameSceneParam>(true);
    runtime().setTimeScale(0.0f); // the screen before had stopped game time
    step();
    stm().LoadScene("AScene", true, param, true);
    ASSERT_TRUE(stepUntil([&] { return idle(); }, 200));
    EXPECT_EQ(activations, (std::vector<std::string>{"LoadingScene", "AScene"}));
    // The wait is the game time between the two activations. Game time stood still before the
    // request, so a gap of 0.25 also shows that the change set it running again; the upper bound
    // leaves less than three frames of slack.
    EXPECT_GE(activatedAt[1] - activatedAt[0], 0.25);
    EXPECT_LT(activatedAt[1] - activatedAt[0], 0.25 + 3 * kStep);
    ASSERT_EQ(completions, (std::vector<std::string>{"AScene"}));
    EXPECT_EQ(params[0], param); // the very record that was passed
    EXPECT_EQ(stm().releasedAssetsCount(), 1);
    EXPECT_TRUE(stm().object().persistent());
}

TEST_F(SceneTransitionTest, WithoutTheLoadingScreenOneCallbackAndNoLoadingScreen) {
    stm().LoadScene("AScene", true, nullptr, false);
    ASSERT_TRUE(stepUntil([&] { return idle(); }, 50));
    EXPECT_EQ(activations, (std::vector<std::string>{"AScene"}));
    EXPECT_EQ(completions, (std::vector<std::string>{"AScene"}));
    EXPECT_EQ(stm().releasedAssetsCount(), 0);
}

TEST_F(SceneTransitionTest, SynchronousLoadsGiveNoCallback) {
    // The second argument asks for a synchronous load when false: the loading screen requested by
    // the last argument is then not shown, and onLoadComplete stays silent.
    stm().LoadScene("AScene", false, nullptr, true);
    stepFrames(3);
    EXPECT_EQ(activations, (std::vector<std::string>{"AScene"}));
    EXPECT_TRUE(completions.empty());
}

TEST_F(SceneTransitionTest, RequestsDuringAChangeRunAfterItWithTheirOwnRecords) {
    auto first = std::make_shared<GameSceneParam>(true);
    auto second = std::make_shared<EditSceneParam>();
    stm().LoadScene("AScene", true, first, true);
    stm().LoadScene("BScene", true, second, false);
    step();
    // The first two requests were made in one frame; this one comes a frame later, during the
    // change. The last argument belongs to its own request, so LoadingScene appears before AScene
    // and CScene but not before BScene.
    stm().LoadScene("CScene", true, nullptr, true);
    ASSERT_TRUE(stepUntil([&] { return idle(); }, 400));
    EXPECT_EQ(completions, (std::vector<std::string>{"AScene", "BScene", "CScene"}));
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0], first);
    EXPECT_EQ(params[1], second);
    EXPECT_EQ(params[2], nullptr);
    EXPECT_EQ(activations,
              (std::vector<std::string>{"LoadingScene", "AScene", "BScene", "LoadingScene", "CScene"}));
    EXPECT_EQ(stm().sceneName, "CScene");
}

TEST_F(SceneTransitionTest, UnknownScreensAndMissingCallbacks) {
    expectError("SteamGameScene");
    stm().LoadScene("SteamGameScene", true, nullptr, false);
    EXPECT_FALSE(stm().IsBusy()); // nothing hangs behind an unknown screen
    // An empty callback must not stop the change: BScene still becomes active, and a debug line
    // takes the callback's place.
    stm().onLoadComplete = nullptr;
    stm().LoadScene("BScene", true, nullptr, false);
    ASSERT_TRUE(stepUntil([&] { return idle(); }, 50));
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug,
                                                "<color=red>onLoadComplete is null.</color>"));
    EXPECT_EQ(activations.back(), "BScene");
}

TEST_F(SceneTransitionTest, DiagnosticsReportLoadsAndActiveElements) {
    auto& loader = platform::Object::CreateWith<SceneLoader>("Loader");
    // Both watchers have to survive the change to DScene, or nothing would be left to report it.
    loader.object().dontDestroyOnLoad();
    auto& activator = platform::Object::CreateWith<SceneElementActivator>("Activator");
    activator.object().dontDestroyOnLoad();
    platform::Object* hidden = nullptr;
    SceneManager::Instance().RegisterScene("DScene", [&] {
        platform::Object& root = platform::Object::Create("Root");
        hidden = &platform::Object::Create("Hidden", &root);
        // One inactive child is enough to hold back the activator's message, which is expected
        // only after this object is switched on.
        hidden->setActive(false);
    });
    step(); // both start and subscribe
    loader.WaitForSceneLoad();
    stm().LoadScene("DScene", true, nullptr, false);
    stepFrames(5);
    EXPECT_TRUE(loader.sceneLoaded);
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, "씬 로드 완료"));
    EXPECT_FALSE(platform::Log::CapturedContains(platform::LogLevel::Debug, "씬의 모든 요소가 활성화됨"));
    hidden->setActive(true);
    stepFrames(2);
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, "씬의 모든 요소가 활성화됨"));
}

} // namespace
