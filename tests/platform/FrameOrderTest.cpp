/*
 * Pins down the order in which one frame runs its steps and component callbacks, and how time,
 * input, quitting and errors behave from frame to frame. Recorder components, step hooks and a
 * coroutine append names to one shared journal, which the tests compare with an expected sequence.
 * The journal outlives a single test, so the fixture empties it during set-up and takes its hooks
 * off again in tear-down. Frames advance only when a test steps them, so what is journalled before
 * the first step came from the call itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

std::vector<std::string> journal;

// Start alone adds the frame number to its entry, which lets a test tell the waking frame from the
// starting frame. The label keeps several recorders apart in the one journal.
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start@" + std::to_string(Time::frameCount())); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

class FrameOrder : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        // Cleared after the base set-up, so the test begins with an empty journal whatever ran
        // before it.
        journal.clear();
    }
    void TearDown() override {
        // Hooks are removed before the base tear-down, so none of them outlives its test and
        // writes into the journal later.
        for (auto id : hooks_)
            runtime().removeStepHook(id);
        World::TearDown();
    }
    void hook(FrameStep s, std::string name) {
        // The name is captured by value because the hook runs long after this function has
        // returned and its parameter is gone.
        hooks_.push_back(runtime().addStepHook(s, [name] { journal.push_back(name); }));
    }
    std::vector<Runtime::HookId> hooks_;
};

// Leaves one entry per resumption and never finishes by itself.
Co recordEachFrame() {
    for (;;) {
        journal.push_back("routine");
        co_await nextFrame();
    }
}

TEST_F(FrameOrder, StepsRunInTheirFixedOrder) {
    auto& r = Object::CreateWith<Recorder>("A");
    // Awake and OnEnable run inside CreateWith, before any step. "A" names the object, while the
    // recorder keeps its default label "r".
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    r.StartRoutine(recordEachFrame());
    // Cleared after the routine is started, so the comparison below sees only what the step
    // records.
    journal.clear();
    // Each hook is named after the number of its step, so the list also fixes the enum's values. A
    // hook runs after its step's own work: r.Start comes before hook3, the number of
    // FrameStep::Start, and r.Update before hook4.
    for (FrameStep s : {FrameStep::Clocks, FrameStep::Input, FrameStep::Tasks, FrameStep::Start,
                        FrameStep::Update, FrameStep::Routines, FrameStep::Tweens, FrameStep::LateUpdate,
                        FrameStep::Scene, FrameStep::Destroy, FrameStep::Draw})
        hook(s, "hook" + std::to_string(int(s)));
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"hook0", "hook1", "hook2", "r.Start@1", "hook3", "r.Update",
                                                 "hook4", "routine", "hook5", "hook6", "r.LateUpdate",
                                                 "hook7", "hook8", "hook9", "hook10"}));
}

TEST_F(FrameOrder, StartComesOnTheFrameAfterWakingBeforeTheFirstUpdate) {
    // Uses up frame 1, so the spawner's first Update falls in frame 2.
    step();
    struct Spawner : Component {
        void Update() override {
            if (Time::frameCount() == 2) {
                Object::CreateWith<Recorder>("B", "b");
            }
        }
    };
    Object::CreateWith<Spawner>("S");
    // Runs frames 2 to 4. Start has to wait for frame 3, because the Start step of frame 2 is
    // already over when b wakes in that frame's Update.
    stepFrames(3); // b wakes in frame 2's update
    std::vector<std::string> b;
    // rfind with position 0 can match only at the beginning, so this is a prefix test.
    for (auto& e : journal)
        if (e.rfind("b.", 0) == 0)
            b.push_back(e);
    ASSERT_GE(b.size(), 4u);
    EXPECT_EQ(b[0], "b.Awake");
    EXPECT_EQ(b[1], "b.OnEnable");
    EXPECT_EQ(b[2], "b.Start@3");
    EXPECT_EQ(b[3], "b.Update");
}

TEST_F(FrameOrder, UpdatesRunInCreationOrderAndSkipInactiveOrDisabled) {
    Object::CreateWith<Recorder>("A", "a");
    auto& b = Object::CreateWith<Recorder>("B", "b");
    auto& c = Object::CreateWith<Recorder>("C", "c");
    step();
    journal.clear();
    // Disabling the component and deactivating its object both call OnDisable at once, without
    // waiting for a step.
    b.setEnabled(false);
    c.object().setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable", "c.OnDisable"}));
    journal.clear();
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(FrameOrder, AnObjectCreatedInactiveWakesWhenFirstActivated) {
    Object& parent = Object::Create("P");
    // The parent must be inactive before the child is created; otherwise the recorder would wake
    // as soon as it is added.
    parent.setActive(false);
    Object& child = Object::Create("C", &parent);
    child.addComponent<Recorder>();
    step();
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(FrameOrder, TimeScaleTakesEffectNextFrameAndRefusesBadValues) {
    step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 64);
    // Set during frame 1. In frame 2 the scaled delta is 0, so time stays at 1/64 while the
    // unscaled time goes on to 2/64.
    Time::setTimeScale(0.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 64); // this frame keeps its delta
    step();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 64);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0 / 64);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 2.0 / 64);

    expectError("Time scale");
    // A negative scale, a NaN and 101 are each refused, which leaves the 0 set earlier in place.
    for (float bad : {-1.0f, std::nanf(""), 101.0f})
        Time::setTimeScale(bad);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(FrameOrder, TwoSecondsAreExactly128DefaultFrames) {
    // 1/64 is a power of two, so adding it 128 times gives 2.0 without rounding and the exact
    // comparisons hold.
    stepSeconds(2.0);
    EXPECT_EQ(Time::frameCount(), 128);
    EXPECT_EQ(Time::unscaledTime(), 2.0);
    EXPECT_EQ(Time::realtimeSinceStartup(), 2.0);
}

TEST_F(FrameOrder, QueuedInputAppliesAtTheNextInputStep) {
    Input::QueuePointerDown({10, 20});
    EXPECT_FALSE(Input::GetMouseButtonDown());
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    // The move, the release and the key all apply in one input step. Down, up and key-down are
    // edges that last for one frame, so the step after that clears them.
    Input::QueuePointerMove({30, 40});
    Input::QueuePointerUp({30, 40});
    Input::QueueKeyDown(KeyCode::Escape);
    step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
    step();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(FrameOrder, QuitNotifiesOnceAndTimeScaleZeroStillUpdates) {
    struct Listener : Component {
        int quits = 0, updates = 0;
        std::vector<bool> pauses;
        void Update() override { ++updates; }
        void OnApplicationQuit() override { ++quits; }
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    auto& l = Object::CreateWith<Listener>("L");
    Time::setTimeScale(0.0f);
    // A scale of 0 stops scaled time but not the callbacks: three frames still give three updates.
    stepFrames(3);
    EXPECT_EQ(l.updates, 3);
    runtime().notifyApplicationPause(true);
    runtime().notifyApplicationPause(false);
    EXPECT_EQ(l.pauses, (std::vector<bool>{true, false}));
    runtime().notifyApplicationQuit();
    runtime().notifyApplicationQuit();
    EXPECT_EQ(l.quits, 1);
}

TEST_F(FrameOrder, SteppingFromInsideAFrameIsRefused) {
    struct Nested : Component {
        // Runs while the outer step is still in progress. The inner call is refused, so two outer
        // steps count two frames, not four.
        void Update() override { Runtime::Instance().step(); }
    };
    Object::CreateWith<Nested>("N");
    expectError("from inside a frame");
    step();
    step();
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(FrameOrder, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Object::CreateWith<Thrower>("T");
    // Created after the thrower, so its Update is due after the one that throws.
    auto& r = Object::CreateWith<Recorder>("R");
    (void)r;
    expectError("boom");
    step();
    step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r.Update"), journal.end());
}

} // namespace
} // namespace morvane::platform
