/*
 * Checks when SceneManager changes scenes and in which order objects and subscribers hear of it.
 * Scenes are registered as builder functions, requested by name and switched during a later
 * step(), never inside the request. Part components and a scene-loaded subscriber write into one
 * shared journal, which the tests compare line by line and clear between phases. Further tests
 * cover held loads, unknown names, subscriber lifetime and routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

// Being global, it outlives a test, so SetUp clears it.
std::vector<std::string> journal;

struct Part : Component {
    explicit Part(std::string n) : label(std::move(n)) {}
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    // Start alone carries the frame number, because the tests need to tell in which frame it ran,
    // not just after what.
    void Start() override { journal.push_back(label + ".Start@" + std::to_string(Time::frameCount())); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class Scenes : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        journal.clear();
        auto& sm = SceneManager::Instance();
        for (const char* name : {"TitleScene", "LoadingScene", "GameScene"}) {
            std::string n = name;
            // The builder runs long after this loop has ended, so it keeps its own copy of the
            // name.
            sm.RegisterScene(n, [n] {
                // The root gets its Part before the child exists, and the tests expect Awake and
                // OnEnable in that order, root first.
                Object& root = Object::Create(n + "Root");
                root.addComponent<Part>(n + ".root");
                Object::Create(n + "Child", &root).addComponent<Part>(n + ".child");
            });
        }
        sm.SubscribeSceneLoaded(
            this, [](const std::string& name, LoadSceneMode) { journal.push_back("loaded " + name); });
    }
    SceneManager& sm() { return SceneManager::Instance(); }
};

TEST_F(Scenes, ASynchronousLoadReplacesTheScreenAtThisFramesSceneStep) {
    sm().LoadScene("TitleScene");
    EXPECT_TRUE(journal.empty()); // not inside the call
    EXPECT_EQ(sm().activeSceneName(), "");
    step();
    EXPECT_EQ(sm().activeSceneName(), "TitleScene");
    EXPECT_EQ(journal, (std::vector<std::string>{"TitleScene.root.Awake", "TitleScene.root.OnEnable",
                                                 "TitleScene.child.Awake", "TitleScene.child.OnEnable",
                                                 "loaded TitleScene"}));
    journal.clear();
    step();
    // The scene was built in frame 1, and its Start calls come only in frame 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"TitleScene.root.Start@2", "TitleScene.child.Start@2"}));
}

TEST_F(Scenes, ActivationTearsDownWakesNotifiesCompletesThenStartsNextFrame) {
    Object& app = Object::Create("App");
    app.dontDestroyOnLoad();
    app.addComponent<Part>("app");
    sm().LoadScene("TitleScene");
    step();
    // Drops what the first load and the surviving app object wrote. From here on app must not
    // appear at all, since the scene change neither disables nor destroys it.
    journal.clear();
    auto load = sm().LoadSceneAsync("GameScene");
    load->completed = [](AsyncLoad& l) { journal.push_back("completed " + l.sceneName()); };
    step(); // frame 2: reaches 0.9
    // At 0.9 the load is ready but the old scene is still the active one; activation takes one
    // more step.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(sm().activeSceneName(), "TitleScene");
    journal.clear();
    step(); // frame 3: activates
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    // Teardown runs from child to root, with OnDisable before OnDestroy for each, and is complete
    // before the first new Awake. The load's own completed callback comes after the general
    // subscribers.
    EXPECT_EQ(journal, (std::vector<std::string>{"TitleScene.child.OnDisable", "TitleScene.child.OnDestroy",
                                                 "TitleScene.root.OnDisable", "TitleScene.root.OnDestroy",
                                                 "GameScene.root.Awake", "GameScene.root.OnEnable",
                                                 "GameScene.child.Awake", "GameScene.child.OnEnable",
                                                 "loaded GameScene", "completed GameScene"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"GameScene.root.Start@4", "GameScene.child.Start@4"}));
    EXPECT_NE(runtime().find("App"), nullptr);
    EXPECT_EQ(runtime().find("TitleSceneRoot"), nullptr);
}

TEST_F(Scenes, LoadingScreenThenHeldTargetActivatesWhenAllowed) {
    sm().LoadScene("TitleScene");
    step();
    journal.clear();
    auto loading = sm().LoadSceneAsync("LoadingScene");
    auto target = sm().LoadSceneAsync("GameScene");
    // Has to be set before the frames run: a load that is allowed to activate does so in the step
    // after it reaches 0.9.
    target->setAllowActivation(false);
    step(); // request frame: both reach 0.9
    EXPECT_FLOAT_EQ(loading->progress(), 0.9f);
    EXPECT_FLOAT_EQ(target->progress(), 0.9f);
    step(); // the loading screen activates; the target stays held
    EXPECT_TRUE(loading->isDone());
    EXPECT_EQ(sm().activeSceneName(), "LoadingScene");
    // Waiting alone never releases a held load, however many frames pass here.
    stepFrames(20);
    EXPECT_FALSE(target->isDone());
    EXPECT_FLOAT_EQ(target->progress(), 0.9f);
    target->setAllowActivation(true);
    // Allowing the activation changes nothing by itself; the switch waits for the next step.
    EXPECT_EQ(sm().activeSceneName(), "LoadingScene");
    step(); // activates at this frame's scene step
    EXPECT_TRUE(target->isDone());
    EXPECT_EQ(sm().activeSceneName(), "GameScene");
    EXPECT_EQ(sm().pendingLoads(), 0u);
}

TEST_F(Scenes, AnUnregisteredNameLogsAnErrorAndChangesNothing) {
    sm().LoadScene("TitleScene");
    step();
    expectError("SteamGameScene");
    sm().LoadScene("SteamGameScene");
    // An unknown name yields null instead of a load object, so a caller must check before using
    // the result.
    EXPECT_EQ(sm().LoadSceneAsync("SteamGameScene"), nullptr);
    // A step is needed to show that neither request was queued, since a queued one would only take
    // effect here.
    step();
    EXPECT_EQ(sm().activeSceneName(), "TitleScene");
    EXPECT_NE(runtime().find("TitleSceneRoot"), nullptr);
}

TEST_F(Scenes, SubscribersRunInOrderOnceAndCanLeave) {
    // The counters also serve as subscription keys through their addresses. One load leaves a at
    // 1, not 2, because the second subscription under &a is not taken.
    int a = 0, b = 0;
    int tag = 0;
    sm().SubscribeSceneLoaded(&a, [&](const std::string&, LoadSceneMode) {
        journal.push_back("a");
        ++a;
    });
    sm().SubscribeSceneLoaded(&a, [&](const std::string&, LoadSceneMode) { ++a; }); // same key: ignored
    sm().SubscribeSceneLoaded(
        &b,
        [&](const std::string&, LoadSceneMode) {
            journal.push_back("b");
            ++b;
        },
        tag);
    sm().LoadScene("TitleScene");
    step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(journal.back(), "b");
    sm().UnsubscribeSceneLoaded(&b);
    sm().LoadScene("GameScene");
    step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(Scenes, AnObjectActivatedByABuilderWakesAfterTheNewScreen) {
    Object& dialog = Object::Create("Dialog");
    dialog.dontDestroyOnLoad();
    // Switched off before the Part is added, so that its Awake is still due when the builder
    // switches the dialog on.
    dialog.setActive(false);
    dialog.addComponent<Part>("dialog");
    ObjectHandle d = dialog.handle();
    sm().RegisterScene("MenuScene", [d] {
        Object::Create("Menu").addComponent<Part>("menu");
        d.use([](Object& o) { o.setActive(true); });
    });
    sm().LoadScene("MenuScene");
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.Awake", "menu.OnEnable", "dialog.Awake",
                                                 "dialog.OnEnable", "loaded MenuScene"}));
}

TEST_F(Scenes, AComponentSubscriberIsDroppedWhenItDies) {
    struct Listener : Component {
        int* calls = nullptr;
        void Awake() override {
            // The callback holds a bare pointer to the component. If the subscription outlived it,
            // the next load would call into a destroyed object.
            SceneManager::Instance().SubscribeSceneLoaded(
                *this, [this](const std::string&, LoadSceneMode) { ++*calls; });
        }
    };
    int calls = 0;
    // Awake subscribes before calls is set here; that works because the pointer is read only when
    // the notification comes, after the builder has returned.
    sm().RegisterScene("MenuScene", [&calls] { Object::CreateWith<Listener>("Listener").calls = &calls; });
    sm().LoadScene("MenuScene");
    step();
    EXPECT_EQ(calls, 1);          // woken before its own screen's notification
    sm().LoadScene("TitleScene"); // the listener dies with the menu, never unsubscribing
    step();
    EXPECT_EQ(calls, 1);
}

// A component that reuses a destroyed subscriber's address is a new subscriber.
struct ReusedListener : Component {
    int* calls = nullptr;
    void Awake() override {
        SceneManager::Instance().SubscribeSceneLoaded(
            *this, [this](const std::string&, LoadSceneMode) { ++*calls; });
    }
    // Puts every instance into the same static buffer, so two in a row are sure to share an
    // address. Only one may be alive at a time.
    static void* operator new(size_t size) {
        EXPECT_LE(size, sizeof(storage));
        return storage;
    }
    static void operator delete(void*) {}
    alignas(std::max_align_t) static unsigned char storage[256];
};
alignas(std::max_align_t) unsigned char ReusedListener::storage[256];

TEST_F(Scenes, ASubscriberAtADeadSubscribersAddressIsHeard) {
    int calls = 0;
    Object& keeper = Object::Create("Keeper");
    keeper.dontDestroyOnLoad();
    // calls stays null for this first listener, which is fine only as long as no scene loads while
    // it lives.
    Object::Create("First", &keeper).addComponent<ReusedListener>();
    keeper.children().front()->destroy();
    // destroy() takes effect during the step; the buffer must be free before the second listener
    // is built in it.
    step();
    auto& second = Object::Create("Second", &keeper).addComponent<ReusedListener>();
    second.calls = &calls;
    // Confirms the premise: without a shared address the test would prove nothing about reuse.
    EXPECT_EQ(static_cast<void*>(&second), static_cast<void*>(ReusedListener::storage));
    sm().LoadScene("TitleScene");
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(Scenes, RoutinesOfTheOldScreenEnd) {
    sm().LoadScene("TitleScene");
    step();
    Part* part = runtime().findObjectOfType<Part>();
    ASSERT_NE(part, nullptr);
    // The routine never returns on its own, so only the end of its host, a Part of the old scene,
    // can stop it. The lambda captures nothing, so the coroutine does not depend on the temporary
    // it was called through.
    Routine r = part->StartRoutine([]() -> Co {
        for (;;)
            co_await nextFrame();
    }());
    sm().LoadScene("GameScene");
    step();
    EXPECT_FALSE(r.running());
}

// Two screens that ask for each other as they load change once per frame, never spinning.
TEST_F(Scenes, AScreenRequestedDuringAScreenChangeWaitsForTheNextFrame) {
    // Each builder requests the other scene while its own is being loaded. If that request were
    // served in the same step, the two would call each other without end; instead the steps give
    // Menu, Home, Menu.
    sm().RegisterScene("MenuScene", [this] { sm().LoadScene("HomeScene"); });
    sm().RegisterScene("HomeScene", [this] { sm().LoadScene("MenuScene"); });
    sm().LoadScene("MenuScene");
    step();
    EXPECT_EQ(sm().activeSceneName(), "MenuScene");
    step();
    EXPECT_EQ(sm().activeSceneName(), "HomeScene");
    step();
    EXPECT_EQ(sm().activeSceneName(), "MenuScene");
    // The request for HomeScene made by the last builder is still waiting.
    EXPECT_EQ(sm().pendingLoads(), 1u);
}

} // namespace
} // namespace morvane::platform
