/*
 * Checks tweens and sequences frame by frame. The tests create tweens on positions, colours,
 * alphas and other values, step the world by frames of 1/64 second and compare the values written
 * and the order of callbacks. Most durations are whole numbers of frames, which is why many
 * results can be compared exactly. The later tests concern lifetime: targets destroyed during a
 * tween, tweens killed inside a sequence, and callbacks that hold or extend their own sequence.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "World.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using namespace morvane::platform;

namespace {

class TweenTest : public morvane::test::World {
protected:
    // Builds a new canvas for each image, so destroying the image's root removes both.
    Object& makeImage(const char* name) {
        Object& canvas = Object::Create("Canvas");
        canvas.addComponent<Canvas>();
        Object& o = Object::Create(name, &canvas);
        o.addComponent<Image>();
        return o;
    }
};

} // namespace

// One second of 64 frames: after 16, 32, 48 and 64 frames t is exactly 1/4, 1/2, 3/4 and 1.
TEST_F(TweenTest, EaseTableForPositionAlphaAndScale) {
    struct Case {
        Ease ease;
        float at[4]; // eased fraction at t = 1/4, 1/2, 3/4, 1
    };
    // With t as the fraction of time, InQuad is t * t, OutQuad is 1 - (1 - t) * (1 - t), and
    // InOutQuad is 2 * t * t up to the middle and its mirror image after it. At t = 1/4 they give
    // 0.0625, 0.4375 and 0.125.
    const Case kCases[] = {
        {Ease::Linear, {0.25f, 0.5f, 0.75f, 1.0f}},
        {Ease::InQuad, {0.0625f, 0.25f, 0.5625f, 1.0f}},
        {Ease::OutQuad, {0.4375f, 0.75f, 0.9375f, 1.0f}},
        {Ease::InOutQuad, {0.125f, 0.5f, 0.875f, 1.0f}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Object& o = makeImage("img");
        Image& img = *o.getComponent<Image>();
        // Starting from 0 makes the alpha equal to the eased fraction itself. Scale runs from 1 to
        // 3, hence 1 + 2 * fraction below.
        img.setAlpha(0.0f);
        tween::moveLocalY(o, 100.0f, 1.0f).ease(c.ease);
        tween::alpha(img, 1.0f, 1.0f).ease(c.ease);
        tween::scale(o, 3.0f, 1.0f).ease(c.ease);
        for (int q = 0; q < 4; ++q) {
            stepFrames(16);
            EXPECT_FLOAT_EQ(o.transform().localPosition().y, 100.0f * c.at[q]);
            EXPECT_FLOAT_EQ(img.alpha(), c.at[q]);
            EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f + 2.0f * c.at[q]);
        }
        o.root().destroy();
        // Destroyed objects go away when a frame flushes them, so one frame runs before the next
        // case.
        step();
    }
}

TEST_F(TweenTest, FirstUpdateIsTheNextFrameAndZeroLengthCompletesThere) {
    Object& o = Object::Create("o");
    std::vector<std::string> calls;
    step(); // frame 1
    Tween t = tween::moveLocalX(o, 10.0f, 0.5f)
                  .ease(Ease::Linear)
                  .onStart([&] { calls.push_back("start"); })
                  .onComplete([&] { calls.push_back("complete"); });
    // A length of zero still waits for the next update: neither the value nor the callback may
    // change inside the call that creates the tween.
    Tween zero = tween::moveLocalY(o, 7.0f, 0.0f).onComplete([&] { calls.push_back("zero"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(o.transform().localPosition().y, 0.0f);
    step();
    // Captured, started and advanced by the frame's delta in the same update.
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 10.0f / 32.0f);
    EXPECT_EQ(o.transform().localPosition().y, 7.0f);
    EXPECT_FALSE(zero.isActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "zero"}));
    // Together with the frame above this makes 32 frames, exactly the half second.
    stepFrames(31);
    EXPECT_EQ(o.transform().localPosition().x, 10.0f);
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(t.isComplete());
    EXPECT_EQ(calls.back(), "complete");
}

TEST_F(TweenTest, LaterTweenOnTheSamePropertyWins) {
    Object& o = Object::Create("o");
    tween::scale(o, 0.85f, 0.1f);
    // Both tweens write the scale in the same frame. The one created later writes last, so its 2.0
    // is what remains.
    tween::scale(o, 2.0f, 0.0f);
    step();
    EXPECT_EQ(o.transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, SequenceAppendJoinIntervalCallbackInsert) {
    Object& a = Object::Create("a");
    Object& b = Object::Create("b");
    std::vector<std::string> calls;
    Sequence seq;
    // Timeline: a rises from 0 to 0.25 s with b joined at the same start until 0.5 s; the interval
    // follows the longer of the two and ends at 0.75 s, where the callback fires; a then moves
    // along x until 1 s. The insert sits at the absolute time 0.125 s and does not move the end.
    seq.append(tween::moveLocalY(a, 50.0f, 0.25f).ease(Ease::Linear))
        .join(tween::moveLocalY(b, 100.0f, 0.5f).ease(Ease::Linear))
        .appendInterval(0.25f)
        .appendCallback([&] { calls.push_back("callback"); })
        .append(tween::moveLocalX(a, 64.0f, 0.25f).ease(Ease::Linear))
        .insert(0.125f, tween::moveLocalX(b, 8.0f, 0.125f).ease(Ease::Linear))
        .onComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    stepFrames(16); // 0.25 s
    EXPECT_EQ(a.transform().localPosition().y, 50.0f);
    EXPECT_EQ(b.transform().localPosition().y, 50.0f);
    EXPECT_EQ(b.transform().localPosition().x, 8.0f);
    stepFrames(16); // 0.5 s: b done, the interval starts
    EXPECT_EQ(b.transform().localPosition().y, 100.0f);
    // Frame 47 is one short of 0.75 s, so the callback must not have fired yet.
    stepFrames(15);
    EXPECT_TRUE(calls.empty());
    stepFrames(1); // 0.75 s
    EXPECT_EQ(calls, std::vector<std::string>{"callback"});
    stepFrames(8);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 32.0f);
    stepFrames(8);
    EXPECT_EQ(a.transform().localPosition().x, 64.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"callback", "done"}));
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, KillRunsNoCallbackUnlessCompleting) {
    Object& o = Object::Create("o");
    int completed = 0;
    Tween plain = tween::moveLocalX(o, 10.0f, 1.0f).onComplete([&] { ++completed; });
    Tween toEnd = tween::moveLocalY(o, 20.0f, 1.0f).onComplete([&] { ++completed; });
    stepFrames(4);
    // A plain kill leaves the value where it stands and skips onComplete. With true, the tween
    // first jumps to its end value and reports completion, so the counter reaches 1.
    plain.kill();
    toEnd.kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().localPosition().y, 20.0f);
    // Four frames of the tween have already moved x, so the check is that it stays here, not that
    // it returns to 0.
    const float x = o.transform().localPosition().x;
    stepFrames(4);
    EXPECT_EQ(o.transform().localPosition().x, x);

    Object& img = Object::Create("img");
    Image& image = img.addComponent<Image>();
    Tween s = tween::scale(img, 2.0f, 1.0f);
    Tween a = tween::alpha(image, 0.0f, 1.0f);
    Tween other = tween::scale(o, 2.0f, 1.0f);
    EXPECT_EQ(tween::killTweensOf(img), 2); // the object's own and its components'
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(other.isActive());
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
    Object& o = Object::Create("o");
    Time::setTimeScale(0.0f);
    step();
    Tween game = tween::moveLocalX(o, 64.0f, 1.0f).ease(Ease::Linear);
    Tween real = tween::moveLocalY(o, 64.0f, 1.0f).ease(Ease::Linear).unscaled();
    // Game time stands still, so the first tween gets a delta of zero and stays active. The
    // unscaled one covers 32 of its 64 frames and reaches 32.
    stepFrames(32);
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    EXPECT_EQ(o.transform().localPosition().y, 32.0f);
    EXPECT_TRUE(game.isActive());
    Time::setTimeScale(2.0f);
    step();
    // At double speed one frame counts for 2/64 s, which moves a 64-unit, one-second tween by 2.
    EXPECT_EQ(o.transform().localPosition().x, 2.0f);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirTargetAtTheFlush) {
    Object& o = Object::Create("o");
    bool called = false;
    Tween t =
        tween::moveLocalX(o, 10.0f, 1.0f).onUpdate([&] { called = true; }).onComplete([&] { called = true; });
    o.destroy();
    EXPECT_TRUE(t.isActive()); // marked, not yet flushed
    step();                    // its update of this frame still ran, before the flush
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.isComplete());
    // Reset because the update that ran before the flush has already set it; from here on a set
    // flag would mean a call after the target's end.
    called = false;
    stepFrames(80); // past its end: no update, no completion
    EXPECT_FALSE(called);
    EXPECT_TRUE(TweenRunner::Instance().ActiveCount() == 0);
}

TEST_F(TweenTest, LoopsAndDelay) {
    Object& o = Object::Create("o");
    int done = 0;
    // The delay takes frames 1 to 16, the way out 17 to 32 and the way back 33 to 48. Frame 40
    // finds x at 32 on its return, which shows that the delay is not repeated between loops.
    // Completion is reported once, after the last loop.
    tween::moveLocalX(o, 64.0f, 0.25f)
        .ease(Ease::Linear)
        .delay(0.25f)
        .loops(2, LoopType::Yoyo)
        .onComplete([&] { ++done; });
    stepFrames(16);
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    stepFrames(16);
    EXPECT_EQ(o.transform().localPosition().x, 64.0f);
    stepFrames(8);
    EXPECT_EQ(o.transform().localPosition().x, 32.0f);
    stepFrames(8);
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, AnEndlessMemberKeepsItsSequenceRunning) {
    Object& o = Object::Create("o");
    Sequence seq;
    // A loop count of -1 never ends. Were the sequence to count a single pass of 0.25 s, it would
    // finish after 16 frames and stop its member.
    seq.append(tween::moveLocalX(o, 64.0f, 0.25f).ease(Ease::Linear).loops(-1));
    stepFrames(8);
    EXPECT_EQ(o.transform().localPosition().x, 32.0f);
    stepFrames(16);
    EXPECT_EQ(o.transform().localPosition().x, 32.0f); // a loop and a half
    EXPECT_TRUE(seq.isActive());
}

TEST_F(TweenTest, PathSpreadsTheEaseOverTheArcLength) {
    Object& o = Object::Create("o");
    // Along a line the curve's parameter runs unevenly (43.75 at a quarter); by arc length a
    // quarter of the time is a quarter of the way.
    Tween t = tween::localPath(o, {{100, 0, 0}, {200, 0, 0}}, 1.0f).ease(Ease::Linear);
    stepFrames(16);
    EXPECT_NEAR(o.transform().localPosition().x, 50.0f, 0.5f);
    EXPECT_EQ(o.transform().localPosition().y, 0.0f);
    stepFrames(48);
    EXPECT_EQ(o.transform().localPosition().x, 200.0f);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, ShakeMovesOnlyAlongItsStrengthAndEndsWhereItStarted) {
    Object& o = Object::Create("o");
    o.transform().setLocalPosition({5, 6, 0});
    tween::shakePosition(o, 0.3f, {20, 0, 0}, 10, 90.0f, false);
    float maxDx = 0;
    // Twenty frames are 0.3125 s, just past the 0.3 s of the shake, so the final position is
    // covered too.
    for (int i = 0; i < 20; ++i) {
        step();
        const Vector3 p = o.transform().localPosition();
        // The strength along y is zero, so y must stay exactly 6 and not merely near it.
        EXPECT_EQ(p.y, 6.0f);
        EXPECT_LE(std::fabs(p.x - 5.0f), 20.0f + 1e-4f);
        maxDx = std::max(maxDx, std::fabs(p.x - 5.0f));
    }
    // Without this check a shake that did nothing would pass as well.
    EXPECT_GT(maxDx, 1.0f);
    EXPECT_EQ(o.transform().localPosition().x, 5.0f);
}

namespace {
struct Host : Component {};

// The coroutine outlives the call that creates it, so the tween handle is taken by value. The
// journal is held through a pointer and has to exist until the routine has finished.
Co awaitTween(Tween t, std::vector<std::string>* journal) {
    journal->push_back("waiting");
    co_await finished(t);
    journal->push_back("resumed");
}
} // namespace

TEST_F(TweenTest, RoutinesCanAwaitATween) {
    Object& o = Object::Create("o");
    Host& host = o.addComponent<Host>();
    std::vector<std::string> journal;
    Tween t = tween::moveLocalX(o, 1.0f, 0.25f).onComplete([&] { journal.push_back("complete"); });
    host.StartRoutine(awaitTween(t, &journal));
    stepFrames(16); // completes at the tweens step of frame 16, after the routines step
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting", "complete"}));
    // Routines run before tweens within a frame, so the routine cannot notice the completion of
    // frame 16 until frame 17.
    step();
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting", "complete", "resumed"}));
}

TEST_F(TweenTest, ATargetRemovedAtOnceByACallbackIsNotTouchedAgain) {
    Object& row = Object::Create("row");
    // The callback frees the target in the middle of the tween's own update. After calling out,
    // the update has to check that the target still exists before it writes the position.
    Tween t = tween::moveLocalX(row, 10.0f, 1.0f).onStart([&] { row.destroyImmediate(); });
    step(); // under the address sanitizer a write to the freed row would fail here
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, KillingATargetInsideASequenceLeavesTheRest) {
    Object& a = Object::Create("a");
    Object& b = Object::Create("b");
    Sequence seq;
    // a and b move side by side until 0.5 s, then the nested sequence moves b along y until 0.75
    // s.
    seq.append(tween::moveLocalX(a, 64.0f, 0.5f).ease(Ease::Linear))
        .join(tween::moveLocalX(b, 64.0f, 0.5f).ease(Ease::Linear))
        .append(Sequence().append(tween::moveLocalY(b, 32.0f, 0.25f).ease(Ease::Linear)));
    stepFrames(16);
    // Killing by target reaches into the sequence and removes just the member that drives a. The
    // other members keep their start times, so the nested part still begins at 0.5 s.
    EXPECT_EQ(tween::killTweensOf(a), 1);
    stepFrames(16);
    EXPECT_EQ(a.transform().localPosition().x, 32.0f); // stopped half way
    EXPECT_EQ(b.transform().localPosition().x, 64.0f);
    EXPECT_TRUE(seq.isActive());
    stepFrames(8); // the nested sequence runs on the outer one's clock
    EXPECT_EQ(b.transform().localPosition().y, 16.0f);
    stepFrames(8);
    EXPECT_EQ(b.transform().localPosition().y, 32.0f);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, EveryTargetKindReachesItsValues) {
    Object& parent = Object::Create("parent");
    parent.transform().setPosition({0, 100, 0});
    Object& o = makeImage("img");
    // Keeping the local values puts the image at world y = 100, the start of the first tween
    // below.
    o.setParent(&parent, false);
    RectTransform& rt = *o.getComponent<RectTransform>();
    CanvasGroup& group = o.addComponent<CanvasGroup>();
    Image& img = *o.getComponent<Image>();
    float value = 0;
    // These two tweens share an object but write different axes, so neither overwrites the other.
    tween::moveY(o, 164.0f, 1.0f).ease(Ease::Linear); // world y, under a parent at 100
    // relative() makes 32 an offset from the starting value instead of a target.
    tween::anchorPosX(rt, 32.0f, 1.0f).ease(Ease::Linear).relative();
    tween::sizeDelta(rt, {200, 300}, 1.0f).ease(Ease::Linear);
    tween::alpha(group, 0.0f, 1.0f).ease(Ease::Linear);
    tween::color(img, Color{0, 0, 1, 1}, 1.0f).ease(Ease::Linear);
    tween::value(10.0f, 20.0f, 1.0f, [&](float v) { value = v; }).ease(Ease::Linear);
    stepFrames(32);
    // Halfway from 100 to 164 in world space is 132. At the end the local y is 64, because the
    // parent's 100 is taken off again.
    EXPECT_FLOAT_EQ(o.transform().position().y, 132.0f);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 16.0f);
    EXPECT_EQ(rt.sizeDelta(), (Vector2{150, 200}));
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_EQ(img.color(), (Color{0.5f, 0.5f, 1, 1}));
    EXPECT_FLOAT_EQ(value, 15.0f);
    stepFrames(32);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 64.0f);
    EXPECT_FLOAT_EQ(rt.anchoredPosition().x, 32.0f);
    EXPECT_EQ(value, 20.0f);
}

// The update callback sees every value written, the last one included; rotation, a label's
// alpha and a world sprite's alpha and colour move like the rest.
TEST_F(TweenTest, UpdateFollowsEveryWriteForRotationLabelsAndWorldSprites) {
    Object& o = Object::Create("o");
    SpriteRenderer& sprite = o.addComponent<SpriteRenderer>();
    SpriteRenderer& faded = Object::Create("faded").addComponent<SpriteRenderer>();
    Label& label = Object::Create("text").addComponent<Label>();
    std::vector<float> angles;
    // The callback reads the angle back from the object, so it records the value just written and
    // not the one before it.
    tween::rotate(o, {0, 0, 90}, 0.25f).ease(Ease::Linear).onUpdate([&] {
        angles.push_back(o.transform().localEulerAngles().z);
    });
    tween::alpha(label, 0.0f, 0.25f).ease(Ease::Linear);
    tween::alpha(faded, 0.5f, 0.25f).ease(Ease::Linear);
    // Colour and alpha run on separate sprites because both write the alpha channel and would
    // overwrite each other.
    tween::color(sprite, Color{0, 0, 0, 0.5f}, 0.25f).ease(Ease::Linear);
    stepFrames(8);
    ASSERT_EQ(angles.size(), 8u);
    // The fourth of 16 frames is a quarter of the way to 90 degrees, 22.5; the eighth is half, 45.
    EXPECT_FLOAT_EQ(angles[3], 22.5f);
    EXPECT_FLOAT_EQ(angles[7], 45.0f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(faded.color.a, 0.75f);
    EXPECT_EQ(sprite.color, (Color{0.5f, 0.5f, 0.5f, 0.75f}));
    stepFrames(8);
    ASSERT_EQ(angles.size(), 16u);
    EXPECT_FLOAT_EQ(angles.back(), 90.0f);
    EXPECT_EQ(label.alpha(), 0.0f);
    EXPECT_EQ(sprite.color, (Color{0, 0, 0, 0.5f}));
    // An alpha tween leaves the other channels alone, so the sprite is still white.
    EXPECT_EQ(faded.color, (Color{1, 1, 1, 0.5f}));
    step();
    EXPECT_EQ(angles.size(), 16u); // gone after its end
}

// A sequence whose callbacks hold its own handle is freed once it has finished or was killed.
TEST_F(TweenTest, AFinishedOrKilledSequenceLetsGoOfItsCallbacks) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "finished");
        // A weak pointer observes the core without keeping it alive, so it expires as soon as the
        // last real owner lets go.
        std::weak_ptr<detail::TweenCore> core;
        int completions = 0;
        {
            Sequence seq;
            // The callback copies the handle, so the sequence's core owns a callback that in turn
            // owns the core. Reference counting cannot break this circle; the callbacks have to be
            // dropped when the sequence ends or is killed.
            seq.appendInterval(0.2f).appendCallback([seq] { (void)seq; });
            seq.onComplete([seq, &completions] {
                (void)seq;
                ++completions;
            });
            core = seq.tween().core();
            if (killed)
                seq.kill();
        }
        // Half a second is well past the 0.2 s interval. The killed sequence gets the same frames,
        // to show that it does not complete later.
        stepSeconds(0.5);
        EXPECT_EQ(completions, killed ? 0 : 1);
        EXPECT_TRUE(core.expired());
    }
}

// A callback that grows its own sequence while the sequence runs it.
TEST_F(TweenTest, ASequenceCallbackMayAppendToItsOwnSequence) {
    struct Context {
        Object* mover;
        Sequence seq;
        int fired = 0;
    } ctx{&Object::Create("Mover"), Sequence()};
    // One small capture, so the callback lives inside the sequence's own storage.
    ctx.seq.appendCallback([c = &ctx] {
        // Growing the item list can move its storage while a callback stored in it is still
        // running. The sequence must therefore keep the running callback alive elsewhere, or the
        // captured pointer read on the next pass would come from freed memory.
        for (int i = 0; i < 8; ++i) // enough to move the items
            c->seq.appendCallback([c] { ++c->fired; });
        c->seq.append(tween::moveLocalY(*c->mover, 2.0f, 0.1f));
        ++c->fired;
    });
    stepSeconds(1.0);
    // Eight appended callbacks plus the one that appended them. All of them, and the tween added
    // last, run in the same playback although they joined it after it had begun.
    EXPECT_EQ(ctx.fired, 9);
    EXPECT_FLOAT_EQ(ctx.mover->transform().localPosition().y, 2.0f);
}
