/*
 * Checks the runtime's visual and audio pieces by building objects, moving a simulated clock frame
 * by frame and comparing state at the exact frame where it should change. A step is 1/64 s, so 32
 * steps make half a second, and several tests stop one frame short to pin a boundary from both
 * sides. The particle and audio logs are reached through shared instances, so tests that read
 * their entries by position need those logs empty at the start, and the frame count at 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "World.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Audio.h"

using namespace morvane::platform;

namespace {
class RenderTest : public morvane::test::World {};
} // namespace

// Emission and the life of the particles end separately: duration takes 32 steps, lifetime another
// 16. isPlaying() turns false at step 32, while isAlive() holds and the callback waits until step
// 48. The ten further steps prove that the callback does not repeat.
TEST_F(RenderTest, ParticlesPlayForTheirDurationAndCallBackOnceWhenTheLastIsGone) {
    Object& fx = Object::Create("FxHit");
    ParticleSystem& p = fx.addComponent<ParticleSystem>();
    p.duration = 0.5f;
    p.lifetime = 0.25f;
    int stopped = 0;
    p.setStopCallback([&] { ++stopped; });
    p.play();
    EXPECT_TRUE(p.isPlaying());
    ASSERT_EQ(ParticleLog::Instance().plays().size(), 1u);
    EXPECT_EQ(ParticleLog::Instance().plays()[0].object, "FxHit");
    stepFrames(31);
    EXPECT_TRUE(p.isPlaying());
    step(); // 0.5 s
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isAlive());
    stepFrames(15);
    EXPECT_EQ(stopped, 0);
    step(); // 0.75 s
    EXPECT_EQ(stopped, 1);
    stepFrames(10);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(p.isAlive());
}

TEST_F(RenderTest, ParticleSpeedAndClock) {
    Object& fx = Object::Create("fx");
    ParticleSystem& game = fx.addComponent<ParticleSystem>();
    game.duration = 1.0f;
    Object& fx2 = Object::Create("fx2");
    ParticleSystem& real = fx2.addComponent<ParticleSystem>();
    real.duration = 2.0f;
    real.setUseUnscaledTime(true);

    // A refused speed returns false and leaves the old value of 1 in force, so NaN never reaches
    // the clock arithmetic.
    EXPECT_FALSE(game.setSimulationSpeed(NAN));
    EXPECT_FALSE(game.setSimulationSpeed(INFINITY));
    EXPECT_FALSE(game.setSimulationSpeed(-1));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "simulation speed refused"));
    EXPECT_EQ(game.simulationSpeed(), 1.0f);
    EXPECT_TRUE(game.setSimulationSpeed(2.0f));

    game.play();
    real.play();
    Time::setTimeScale(0.0f);
    step();
    stepFrames(32);
    // At scale 0 the game clock stands still through 1 + 32 steps, while the unscaled one counts
    // all 33.
    EXPECT_DOUBLE_EQ(game.time(), 0.0);
    EXPECT_DOUBLE_EQ(real.time(), 33.0 / 64);
    Time::setTimeScale(1.0f);
    stepFrames(32); // 0.5 s at speed 2
    // 32 steps of 1/64 s at speed 2 add up to 1.0, the whole duration; the unscaled system is then
    // at 65/64 s of its 2 s.
    EXPECT_FALSE(game.isPlaying());
    EXPECT_TRUE(real.isPlaying());
}

TEST_F(RenderTest, AudioRunsOnRealTimeThroughTheFrameLoop) {
    Audio& audio = Audio::Instance();
    Time::setTimeScale(0.0f);
    // Moves to frame 1 first, the frame that the log entry for PlaySound must carry.
    step();
    audio.PlaySound(Audio::SoundIdByName("click1")); // 0.2 s
    audio.FadeInMusic(2, 0.5f);
    // Sound 38 is click1. After 12 steps (0.1875 s) it would still be sounding; the 13th passes
    // its end.
    stepFrames(13); // 0.203125 s
    EXPECT_FALSE(audio.IsSoundPlaying(38));
    EXPECT_TRUE(audio.IsFading());
    // 13 + 19 steps make 32, exactly the 0.5 s of the fade.
    stepFrames(19);
    EXPECT_FALSE(audio.IsFading());
    EXPECT_EQ(audio.MusicLevel(), audio.MusicVolume());
    ASSERT_GE(audio.Calls().size(), 2u);
    EXPECT_EQ(audio.Calls()[0].frame, 1);
    EXPECT_EQ(audio.Calls()[1].call, "fadeInMusic");
}

TEST_F(RenderTest, PickingPrefersTheNearestCentreThenTheLatest) {
    // The explicit reference return matters: a deduced type would return a copy, and the address
    // comparisons below need the collider that is attached to the object.
    auto circle = [](const char* name, Vector3 at, float r) -> CircleCollider& {
        Object& o = Object::Create(name);
        o.transform().setPosition(at);
        CircleCollider& c = o.addComponent<CircleCollider>();
        c.radius = r;
        return c;
    };
    CircleCollider& a = circle("a", {0, 0, 0}, 1.0f);
    CircleCollider& b = circle("b", {1, 0, 0}, 1.0f);
    CircleCollider& twin = circle("twin", {1, 0, 0}, 1.0f);
    // Both circles of radius 1 cover this point; a wins with its centre 0.2 away against 0.8 for
    // the other two.
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}), &a);
    EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), &twin); // same centre as b: the later one
    twin.setEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), &b);
    // Colliders drop out of picking either through their own enabled flag, as twin did, or through
    // an inactive object, as here. That leaves a, whose centre is 0.8 away and still within its
    // radius.
    b.object().setActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), &a);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

    Object& camObj = Object::Create("cam");
    camObj.transform().setPosition({0, 0, -10});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setOrthographicSize(5);
    // With twin disabled and b inactive, a is the only candidate, so the miss after it is moved
    // away comes from distance alone.
    EXPECT_EQ(Physics2D::RaycastFromScreen(cam, {540, 960}), &a);
    // Beyond the ray's length nothing is hit.
    a.object().transform().setPosition({0, 0, 1000});
    EXPECT_EQ(Physics2D::RaycastFromScreen(cam, {540, 960}), nullptr);
}

TEST_F(RenderTest, CurvesAreHermiteAndClamped) {
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const AnimationCurve scaled({{0, 10, 0, 0}, {2, 20, 0, 0}});
    struct Case {
        const AnimationCurve* curve;
        float t, value;
    };
    // With zero tangents the curve is 3u² - 2u³: u = 0.25 gives 0.1875 - 0.03125 = 0.15625. The
    // scaled curve spans two seconds, so t = 0.5 is also u = 0.25 and gives 10 + 10 * 0.15625 =
    // 11.5625. Times outside the keys take the value of the end key.
    const Case kCases[] = {
        {&flat, 0.5f, 0.5f}, {&flat, 0.25f, 0.15625f}, {&straight, 0.25f, 0.25f}, {&flat, -3.0f, 0.0f},
        {&flat, 9.0f, 1.0f}, {&scaled, 1.0f, 15.0f},   {&scaled, 0.5f, 11.5625f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(c.curve->evaluate(c.t), c.value);
    }
    EXPECT_EQ(AnimationCurve().evaluate(1), 0.0f);
}

TEST_F(RenderTest, AnimatorCompletesAStateOnceOnGameTime) {
    Object& o = Object::Create("shield");
    Animator& a = o.addComponent<Animator>();
    a.addState("ui_shield_broken", 0.5f);
    std::vector<std::string> done;
    a.setStateCompleteCallback([&](const std::string& s) { done.push_back(s); });
    EXPECT_TRUE(a.play("ui_shield_broken"));
    stepFrames(31);
    EXPECT_TRUE(done.empty());
    // The state lasts 32 steps. The five steps that follow go four past its end, which shows that
    // completion is reported once.
    EXPECT_FLOAT_EQ(a.normalizedTime(), 31.0f / 32.0f);
    stepFrames(5);
    EXPECT_EQ(done, std::vector<std::string>{"ui_shield_broken"});
    // An unknown state is refused without disturbing the current one.
    EXPECT_FALSE(a.play("nothing"));
    EXPECT_EQ(a.currentState(), "ui_shield_broken");
}

TEST_F(RenderTest, LineRendererPoints) {
    Object& o = Object::Create("line");
    LineRenderer& l = o.addComponent<LineRenderer>();
    EXPECT_EQ(l.startWidth, 0.2f);
    EXPECT_EQ(l.endWidth, 0.1f);
    l.setPositions({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(l.positionCount(), 2);
    // The z given as 6 comes back as 0: points are kept flat.
    EXPECT_EQ(l.getPosition(1), (Vector3{4, 5, 0}));
    l.setPositionCount(3);
    l.setPosition(2, {7, 8, 0});
    l.setPosition(5, {9, 9, 9}); // ignored
    EXPECT_EQ(l.positions().size(), 3u);
    EXPECT_EQ(l.getPosition(2), (Vector3{7, 8, 0}));
}

TEST_F(RenderTest, AudioByNameAndASourceThatReportsItsEnd) {
    Audio& audio = Audio::Instance();
    EXPECT_EQ(Audio::MusicIdByName("menumusic"), 2);
    EXPECT_EQ(Audio::MusicName(0), "GameMusic");
    audio.PlaySound("Heartbeat");
    EXPECT_TRUE(audio.IsSoundPlaying(45));
    audio.PlaySound("nothing1");
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "no sound effect named nothing1"));

    Object& o = Object::Create("heart");
    AudioSource& source = o.addComponent<AudioSource>();
    source.clip = 38; // click1, 0.2 s
    int ended = 0;
    source.setEndCallback([&] { ++ended; });
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // 14 steps are 0.21875 s, just over the clip's length.
    stepFrames(14);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(ended, 1);
    stepFrames(4);
    EXPECT_EQ(ended, 1);
}
