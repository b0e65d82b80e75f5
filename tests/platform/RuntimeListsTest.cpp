#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace morvane::platform {
namespace {

class RuntimeLists : public test::World {};

// Each step reads the leaf's flag first, so a cache that a change forgets shows stale.
TEST_F(RuntimeLists, ActiveInHierarchyFollowsActivationReparentingAndDeath) {
    Object& root = Object::Create("root");
    Object& mid = Object::Create("mid", &root);
    Object& leaf = Object::Create("leaf", &mid);
    Object& elsewhere = Object::Create("elsewhere");
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool leafActive;
    };
    const std::vector<Case> cases = {
        {"nothing yet", [] {}, true},
        {"the root goes inactive", [&] { root.setActive(false); }, false},
        {"the root comes back", [&] { root.setActive(true); }, true},
        {"another tree goes inactive", [&] { elsewhere.setActive(false); }, true},
        {"the middle moves under the inactive tree", [&] { mid.setParent(&elsewhere); }, false},
        {"the inactive tree comes back", [&] { elsewhere.setActive(true); }, true},
        {"the leaf itself goes inactive", [&] { leaf.setActive(false); }, false},
        {"the leaf moves to the root, still off", [&] { leaf.setParent(&root); }, false},
        {"the leaf comes back under the root", [&] { leaf.setActive(true); }, true},
        {"the leaf let go to the top", [&] { leaf.setParent(nullptr); }, true},
        {"the other tree off again", [&] { elsewhere.setActive(false); }, true},
        {"the leaf from the top under the inactive tree", [&] { leaf.setParent(&elsewhere); }, false},
        {"the leaf back under the root", [&] { leaf.setParent(&root); }, true},
        {"the other tree on again", [&] { elsewhere.setActive(true); }, true},
        {"the root is destroyed, still there until the flush", [&] { root.destroy(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_TRUE(leaf.alive());
        (void)leaf.activeInHierarchy();
        c.apply();
        EXPECT_EQ(leaf.activeInHierarchy(), c.leafActive);
    }
    // The middle went elsewhere before the root died; the leaf went with the root.
    ObjectHandle leafHandle = leaf.handle();
    ObjectHandle midHandle = mid.handle();
    step();
    EXPECT_FALSE(leafHandle.alive());
    ASSERT_TRUE(midHandle.alive());
    EXPECT_TRUE(midHandle.get()->activeInHierarchy());
}

struct Tagged : Component {
    explicit Tagged(std::string n) : label(std::move(n)) {}
    std::string label;
};
struct TaggedMore : Tagged {
    using Tagged::Tagged;
};
struct Plain : Component {};
// A type not derived from Component, found through the components that also are one.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};
struct NamedPlain : Component, Named {
    std::string label() const override { return "named"; }
};

std::vector<std::string> labels(const std::vector<Tagged*>& found) {
    std::vector<std::string> out;
    for (const Tagged* t : found)
        out.push_back(t->label);
    return out;
}

// The list of a type is made by its first query and then kept by every creation and
// destruction: later queries see what was added, in creation order, and never the dead.
TEST_F(RuntimeLists, QueriesByTypeKeepUpWithComponentsComingAndGoing) {
    Runtime& rt = runtime();
    Object& a = Object::Create("a");
    a.addComponent<Tagged>("a");
    a.addComponent<Plain>();
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(rt.findObjectOfType<Named>(), nullptr);

    Object& b = Object::Create("b");
    b.addComponent<TaggedMore>("b-more");
    Object& off = Object::Create("off");
    off.setActive(false);
    off.addComponent<Tagged>("off");
    Object& c = Object::Create("c", &b);
    c.addComponent<Tagged>("c");
    NamedPlain& named = c.addComponent<NamedPlain>();
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>()), (std::vector<std::string>{"a", "b-more", "c"}));
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>(true)),
              (std::vector<std::string>{"a", "b-more", "off", "c"}));
    EXPECT_EQ(rt.findObjectsOfType<TaggedMore>().size(), 1u);
    EXPECT_EQ(rt.findObjectOfType<Named>(), &named);

    b.setActive(false);
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>()), (std::vector<std::string>{"a"}));
    b.setActive(true);
    b.destroy();
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>()), (std::vector<std::string>{"a", "b-more", "c"}))
        << "destroyed objects stay findable until the flush";
    step();
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>(true)), (std::vector<std::string>{"a", "off"}));
    EXPECT_EQ(rt.findObjectOfType<Named>(), nullptr);
    off.destroyImmediate();
    EXPECT_EQ(labels(rt.findObjectsOfType<Tagged>(true)), (std::vector<std::string>{"a"}));
    if (auto* t = a.getComponent<Tagged>())
        t->destroy();
    step();
    EXPECT_EQ(rt.findObjectsOfType<Tagged>(true).size(), 0u);
    EXPECT_EQ(rt.countObjectsOfType<Plain>(), 1u);
}

std::vector<std::string> calls;

struct OnlyUpdate : Component {
    void Update() override { calls.push_back("update"); }
};
struct OnlyLate : Component {
    void LateUpdate() override { calls.push_back("late"); }
};
struct Neither : Component {};

// Components without per-frame work drop out of the frame; each callback keeps its own list,
// and one whose object was off for a while is called again once it is back.
TEST_F(RuntimeLists, PerFrameCallbacksReachExactlyTheComponentsThatHaveThem) {
    calls.clear();
    Object& o = Object::Create("o");
    o.addComponent<Neither>();
    o.addComponent<OnlyLate>();
    o.addComponent<OnlyUpdate>();
    stepFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "late", "update", "late", "update", "late"}));
    calls.clear();
    o.setActive(false);
    stepFrames(2);
    EXPECT_TRUE(calls.empty());
    o.setActive(true);
    step();
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "late"}));
}

// A class without per-frame work leaves the frame, and only that class: a class derived from it
// that has an Update is still called, made before or after the base class was found idle.
struct NeitherButUpdates : Neither {
    void Update() override { calls.push_back("derived update"); }
};
struct InheritsUpdate : OnlyUpdate {};

TEST_F(RuntimeLists, AClassFoundIdleTakesNoOtherClassOutOfTheFrame) {
    calls.clear();
    Object& o = Object::Create("o");
    o.addComponent<NeitherButUpdates>();
    o.addComponent<Neither>();
    o.addComponent<InheritsUpdate>();
    step();
    o.addComponent<NeitherButUpdates>();
    o.addComponent<Neither>();
    o.addComponent<InheritsUpdate>();
    stepFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"derived update", "update", "derived update", "update",
                                               "derived update", "update", "derived update", "update",
                                               "derived update", "update"}));
}

// Stop and completion callbacks of effects that end in one frame come in creation order,
// whatever order they were played in.
TEST_F(RuntimeLists, EffectsEndingInOneFrameAnswerInCreationOrder) {
    std::vector<std::string> ended;
    std::vector<ParticleSystem*> particles;
    std::vector<Animator*> animators;
    for (const char* name : {"first", "second", "third"}) {
        Object& o = Object::Create(name);
        ParticleSystem& p = o.addComponent<ParticleSystem>();
        p.duration = 0.25f;
        p.setStopCallback([&ended, name] { ended.push_back(std::string("particles ") + name); });
        particles.push_back(&p);
        Animator& a = o.addComponent<Animator>();
        a.addState("hit", 0.25f);
        a.setStateCompleteCallback(
            [&ended, name](const std::string&) { ended.push_back(std::string("animator ") + name); });
        animators.push_back(&a);
    }
    for (int i : {2, 0, 1}) {
        particles[i]->play();
        ASSERT_TRUE(animators[i]->play("hit"));
    }
    stepFrames(20);
    EXPECT_EQ(ended, (std::vector<std::string>{"particles first", "particles second", "particles third",
                                               "animator first", "animator second", "animator third"}));
}

// Only what plays is stepped; an effect on an object that is off stands still and goes on when
// the object is back; played again after its end, it runs again.
TEST_F(RuntimeLists, AnimatorsAndParticlesRunWhilePlayingAndActive) {
    Object& o = Object::Create("fx");
    Animator& a = o.addComponent<Animator>();
    a.addState("hit", 0.25f);
    int animated = 0;
    a.setStateCompleteCallback([&](const std::string&) { ++animated; });
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.duration = 0.25f;
    int stopped = 0;
    p.setStopCallback([&] { ++stopped; });

    ASSERT_TRUE(a.play("hit"));
    p.play();
    stepFrames(8); // 0.125 s
    o.setActive(false);
    stepFrames(64);
    EXPECT_EQ(animated, 0);
    EXPECT_EQ(stopped, 0);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    EXPECT_DOUBLE_EQ(p.time(), 0.125);
    o.setActive(true);
    stepFrames(8);
    EXPECT_EQ(animated, 1);
    EXPECT_EQ(stopped, 1);
    stepFrames(16);
    EXPECT_EQ(animated, 1);
    EXPECT_EQ(stopped, 1);

    ASSERT_TRUE(a.play("hit"));
    p.play();
    stepFrames(16);
    EXPECT_EQ(animated, 2);
    EXPECT_EQ(stopped, 2);
}

// A world reset starts counting creation again: an effect of the new world that gets the
// creation number of a dead one of the old world still runs.
TEST_F(RuntimeLists, EffectsOfANewWorldRunAfterAReset) {
    Object& old = Object::Create("old");
    old.addComponent<ParticleSystem>().play();
    Runtime::Reset();
    Object& fresh = Object::Create("old");
    ParticleSystem& p = fresh.addComponent<ParticleSystem>();
    p.duration = 0.125f;
    int stopped = 0;
    p.setStopCallback([&] { ++stopped; });
    p.play();
    stepFrames(9);
    EXPECT_EQ(stopped, 1);
}

} // namespace
} // namespace morvane::platform
