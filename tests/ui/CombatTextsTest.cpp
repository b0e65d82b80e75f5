/*
 * Runs the flying and fading combat texts frame by frame and checks where they are, what they show
 * and when they report. The fixture installs the text objects and writes the health events it
 * hears into one list of short strings, so a test can tell both that a landing changed health and
 * that nothing did so earlier. Tests start a text, step to just before and just after its expected
 * end, and compare the list, the callbacks and the object's handle. The game-over flag is shared
 * through GameManager, so it has to be false again before another test starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "World.h"
#include "enemies/flyers/TransformWithAnimCurve.h"
#include "enemies/flyers/UISkull.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "ui/combat/CombatTexts.h"
#include "ui/combat/UIDamageTexts.h"
#include "ui/combat/UIFlyingText.h"
#include "ui/combat/UIPopUpText.h"

namespace morvane::test {
namespace {

using platform::Object;
using platform::Vector3;
using Fly = UIFlyingText::eKind;
using Pop = UIPopUpText::eKind;
using Flyer = TransformWithAnimCurve;

// Which side of the straight line S-E a point lies: > 0 left of the travel, < 0 right.
float Side(const Vector3& s, const Vector3& e, const Vector3& p) {
    // The z part of the cross product of travel and offset. Going from (0, 0) to (200, 0), the
    // point (100, 10) gives 200 * 10 = 2000, which is left. The result grows with the length of
    // the line, so a limit of 1 rules out little more than points on the line itself.
    return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x);
}

// What reached the game loop's health handlers, in order.
struct HealthEvents {
    std::vector<std::string> seen;
    double lastAt = -1;
};

class CombatTextsTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        installation = texts.Install();
        // The handlers are keyed by the fixture and the address of events. Tests clear the log by
        // assigning to that member, which leaves its address, and so the key, unchanged.
        Events::Subscribe<eEventType::DECREASE_PLAYER_HEALTH>(
            EventHandler<const DecreasePlayerHealthParam&>::Keyed(
                this, &events, [this](short, const DecreasePlayerHealthParam& p) {
                    // Damage and cause go into one string, so a hit of 4 with cause 11 is logged
                    // as "hurt 4 cause 11" and a single comparison covers both.
                    Note("hurt " + std::to_string(p.Damage) + " cause " +
                         std::to_string(int(p.GameLogType())));
                }));
        Events::Subscribe<eEventType::INCREASE_PLAYER_HEALTH>(EventHandler<int>::Keyed(
            this, &events, [this](short, int n) { Note("heal " + std::to_string(n)); }));
        Events::Subscribe<eEventType::UPDATE_HEALTH>(EventHandler<int>::Keyed(
            this, &events, [this](short, int n) { Note("update " + std::to_string(n)); }));
    }
    void TearDown() override {
        // The old installation is let go while the world still exists, so World::TearDown has to
        // stay last.
        installation = {};
        // GameManager is a singleton, so a flag left true could carry into the next test and keep
        // its texts from landing.
        GameManager::Instance().isGameOver = false;
        World::TearDown();
    }
    void Note(std::string what) {
        events.seen.push_back(std::move(what));
        events.lastAt = runtime().time();
    }
    // Steps whole frames until `seconds` of game time have passed since `from`.
    void StepTo(double from, double seconds) {
        // Time is measured from `from`, not from the last call, so several calls in a row do not
        // add up their rounding. The last frame may overshoot the target, and the 1e-9 stops a
        // rounding error from costing an extra frame. Game time has to be running: with a time
        // scale of 0 the loop would not end.
        while (runtime().time() - from < seconds - 1e-9)
            step();
    }

    CombatTexts texts;
    CombatTexts::Installation installation;
    HealthEvents events;
};

// A flight is read at three moments: half way for side and size, 0.05 s before the end for
// silence, and 0.02 s after it for the single arrival.
TEST_F(CombatTextsTest, FlightsBendToTheirSideAndArriveOnTime) {
    struct Case {
        const char* name;
        Flyer::eType type;
        Vector3 start, end;
        float bend; // the side, as Side() signs it
        double seconds;
    };
    const Case kCases[] = {
        {"to the shield: right", Flyer::eType::TO_SHIELD, Flyer::kHitTextStart, Flyer::kShieldCounter, -1,
         2.0},
        {"to health: left", Flyer::eType::TO_HEALTH, Flyer::kHealthStart, Flyer::kHealthCounter, 1, 2.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Object& o = Object::Create("Hit");
        Flyer& flyer = o.addComponent<Flyer>();
        flyer.startPos = c.start;
        int arrivals = 0;
        double arrivedAt = -1;
        flyer.onFirstComplete = [&](int n) {
            EXPECT_EQ(n, 7);
            ++arrivals;
            arrivedAt = runtime().time();
        };
        if (c.type == Flyer::eType::TO_SHIELD)
            flyer.InitToShield(7);
        else
            flyer.InitToHealth(7);
        const double from = runtime().time();
        flyer.Move(0.0f);
        StepTo(from, c.seconds / 2);
        // Multiplying by bend turns the right-hand case positive: a Side of -500 times -1 passes
        // the same test as a left-hand 500.
        EXPECT_GT(Side(c.start, c.end, o.transform().localPosition()) * c.bend, 1.0f);
        // The scale runs from 1 to 0.5, so half way it is 1 - 0.5 / 2 = 0.75.
        EXPECT_NEAR(o.transform().localScale().x, 0.75f, 0.02f) << "half way down to half size";
        StepTo(from, c.seconds - 0.05);
        EXPECT_EQ(arrivals, 0);
        StepTo(from, c.seconds + 0.02);
        EXPECT_EQ(arrivals, 1);
        EXPECT_NEAR(arrivedAt - from, c.seconds, 0.02);
        o.destroy();
        step();
    }
}

// Follows one flyer over both legs. With a 0.2 s delay and a 2 s first leg the shield is reached
// at 2.2 s; the second leg takes 1 / 1.2 = 0.83 s, so health is reached at about 3.03 s.
TEST_F(CombatTextsTest, TheHitFliesOnFromTheShieldWithItsSecondDamageAndBothReport) {
    Flyer& flyer = Flyer::Make("UITextHitDamage", nullptr, Flyer::kHitTextStart, "hit 9");
    std::vector<std::string> reports;
    flyer.onFirstComplete = [&](int n) { reports.push_back("shield " + std::to_string(n)); };
    // secondDamage is read when the callback runs, so the report shows what the flyer holds on
    // landing, 5 here.
    flyer.onSecondComplete = [&] { reports.push_back("health " + std::to_string(flyer.secondDamage)); };
    flyer.InitToShieldHealth(4, 5);
    const double from = runtime().time();
    flyer.Move(0.2f);
    // 2.25 s is 0.05 s into the second leg: the first report is in, the label has changed and the
    // control point already belongs to the new curve.
    StepTo(from, 2.25);
    ASSERT_EQ(reports, (std::vector<std::string>{"shield 4"}));
    EXPECT_NE(flyer.label.get()->text().find('5'), std::string::npos) << "the label shows the second damage";
    EXPECT_NEAR(flyer.controlPos.x, 115.33f, 0.01f);
    EXPECT_NEAR(flyer.controlPos.y, -442.31f, 0.01f);
    StepTo(from, 2.2 + 1.0 / 1.2 - 0.05);
    EXPECT_EQ(reports.size(), 1u);
    StepTo(from, 2.2 + 1.0 / 1.2 + 0.05);
    EXPECT_EQ(reports, (std::vector<std::string>{"shield 4", "health 5"}));
    EXPECT_GT(Side(Flyer::kShieldCounter, Flyer::kSecondLegEnd, flyer.prevPos), 1.0f) << "left of the leg";
}

// A fatal hit lands while the second leg flies: the settled run takes nothing more, and the
// flyer goes. A second leg nobody listens to goes too.
TEST_F(CombatTextsTest, ASecondLegAfterGameOverOrWithoutItsCallbackRemovesTheFlyer) {
    struct Case {
        const char* name;
        bool gameOver;
        bool callback;
    };
    for (const Case& c : {Case{"game over", true, true}, Case{"no callback", false, false}}) {
        SCOPED_TRACE(c.name);
        Object& o = Object::Create("Hit");
        Flyer& flyer = o.addComponent<Flyer>();
        int second = 0;
        // The flag changes on arrival at the shield, at 2 s. The second leg would be due at 2.83
        // s, inside the 3 s stepped below, so a count of 0 means it was dropped and not merely
        // late.
        flyer.onFirstComplete = [&](int) { GameManager::Instance().isGameOver = c.gameOver; };
        if (c.callback)
            flyer.onSecondComplete = [&] { ++second; };
        flyer.InitToShieldHealth(1, 2);
        // Taken before the flight, because the flyer reference must not be used once the object is
        // gone; the handle then gives null.
        platform::Handle<Flyer> handle = flyer.handle<Flyer>();
        flyer.Move(0.0f);
        stepSeconds(3.0);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(handle.get(), nullptr) << "removed";
        GameManager::Instance().isGameOver = false;
    }
}

TEST_F(CombatTextsTest, SeekerAndThiefIconsBendByTheDrawnSide) {
    struct Case {
        int draw;
        float bend;
    };
    // The side comes from one draw from 1 to 10. 1 and 4 bend left, 5 and 10 bend right, so the
    // cases cover the switch between 4 and 5 as well as both ends.
    for (const Case& c : {Case{4, 1}, Case{5, -1}, Case{1, 1}, Case{10, -1}}) {
        SCOPED_TRACE(c.draw);
        auto script = std::make_shared<platform::ScriptedRandom>();
        script->expectRange(1, 11, c.draw);
        platform::Random::Script("global", script);
        const Vector3 s{0, 0, 0}, e{200, 0, 0};
        Flyer& flyer = Flyer::Make("UIPotion", nullptr, s, "");
        flyer.InitToEnemy(s, e);
        bool arrived = false;
        flyer.onMoveComplete = [&] { arrived = true; };
        platform::Handle<Flyer> handle = flyer.handle<Flyer>();
        flyer.MoveToEnemy();
        stepSeconds(0.5);
        // The icon travels along the x axis, so the sign of y alone tells the side and Side() is
        // not needed.
        EXPECT_GT(flyer.transform().localPosition().y * c.bend, 1.0f);
        stepSeconds(0.55);
        EXPECT_TRUE(arrived) << "1 s of game time";
        step();
        EXPECT_EQ(handle.get(), nullptr);
        platform::Random::Reset();
    }
}

TEST_F(CombatTextsTest, FlyingTextsChangeHealthOnlyWhenTheyLand) {
    struct Case {
        Fly kind;
        int value;
        double seconds;
        const char* arrival;
    };
    // The hits with 0 and -2 still take 1 health, while a leech of 0 sends a heal of 0 unchanged.
    const Case kCases[] = {
        {Fly::SpecialSpiky, 0, 1.0, "hurt 1 cause 7"},
        {Fly::FlamingDamage, -2, 2.0, "hurt 1 cause 6"},
        {Fly::Sniper, 4, 2.0, "hurt 4 cause 11"},
        {Fly::LifeLeech, 0, 2.0, "heal 0"},
        {Fly::Berserk, 3, 1.0, "update 3"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(UIFlyingText::MemberName(c.kind));
        events = {};
        int owner = 0;
        const double from = runtime().time();
        UIFlyingText& text = UIFlyingText::Create(c.kind, nullptr, {10, 20, 0}, c.value, [&] { ++owner; });
        platform::Handle<UIFlyingText> handle = text.handle<UIFlyingText>();
        // The count is kept per kind: 1 as soon as the text is created, and 0 again once it has
        // landed.
        EXPECT_EQ(UIFlyingText::InFlight(c.kind), 1);
        StepTo(from, c.seconds - 0.05);
        EXPECT_TRUE(events.seen.empty()) << "nothing before it lands";
        // With game time stopped, five seconds of frames must move nothing. StepTo would not
        // return here, so stepSeconds is used; afterwards StepTo can still count from the old
        // start, because the pause added nothing to the game time.
        platform::Time::setTimeScale(0.0f);
        const Vector3 held = text.transform().localPosition();
        stepSeconds(5.0);
        EXPECT_EQ(text.transform().localPosition(), held) << "stands still while paused";
        EXPECT_TRUE(events.seen.empty());
        platform::Time::setTimeScale(1.0f);
        StepTo(from, c.seconds + 0.05);
        EXPECT_EQ(events.seen, (std::vector<std::string>{c.arrival}));
        EXPECT_EQ(UIFlyingText::InFlight(c.kind), 0);
        step();
        EXPECT_EQ(handle.get(), nullptr) << "it removed itself";
    }
}

// The text is started with a callback and without one. After 2.1 s the owner has been called once
// and no health event was sent, so what happens to health is up to the owner.
TEST_F(CombatTextsTest, TheBloodSeekersTextSendsNothingOfItsOwn) {
    int owner = 0;
    texts.ShowBloodSeekerText({0, 0, 0}, 6, [&] { ++owner; });
    UIFlyingText::Create(Fly::BloodSeeker, nullptr, {0, 0, 0}, 6);
    stepSeconds(2.1);
    EXPECT_EQ(owner, 1);
    EXPECT_TRUE(events.seen.empty());
}

TEST_F(CombatTextsTest, NothingLandsOnceTheRunIsOver) {
    // The leech flies for 2 s, the spiky text and the skull for 1 s, so all three are in the air
    // when the flag is set at 0.5 s and would have landed by 3 s.
    UIFlyingText::Create(Fly::SpecialSpiky, nullptr, {0, 0, 0}, 5);
    UIFlyingText::Create(Fly::LifeLeech, nullptr, {0, 0, 0}, 5);
    UISkull& skull = Object::Create("UISkull").addComponent<UISkull>();
    int thrower = 0;
    skull.onMoveComplete = [&] { ++thrower; };
    skull.Init(3);
    stepSeconds(0.5);
    GameManager::Instance().isGameOver = true;
    stepSeconds(2.5);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(thrower, 0);
    // A flight that is dropped still has to leave the count, or InFlight would stay above 0 for
    // good.
    EXPECT_EQ(UIFlyingText::InFlight(Fly::LifeLeech), 0);
    EXPECT_EQ(runtime().findObjectOfType<UISkull>(true), nullptr);
    EXPECT_EQ(runtime().findObjectOfType<UIFlyingText>(true), nullptr);
}

TEST_F(CombatTextsTest, TheSkullSpinsOnItsCurveAndTakesAtLeastOneHealthOnArrival) {
    // 0 and -4 must both arrive as 1, and 6 as 6.
    for (int damage : {0, -4, 6}) {
        SCOPED_TRACE(damage);
        events = {};
        Object& o = Object::Create("UISkull");
        // The spinning picture is a child, so its angle can be read apart from the flight of its
        // parent.
        Object& look = Object::Create("Skull", &o);
        UISkull& skull = o.addComponent<UISkull>();
        skull.skullGo = look.handle();
        o.transform().setLocalPosition({-200, 300, 0});
        int thrower = 0;
        skull.onMoveComplete = [&] { ++thrower; };
        const double from = runtime().time();
        skull.Init(damage);
        StepTo(from, 0.5);
        EXPECT_GT(Side({-200, 300, 0}, SelfFlight::kHealthCounter, o.transform().localPosition()), 1.0f);
        // 0.5 s at that speed gives 5 degrees; the limit of 4 leaves room for frame rounding.
        EXPECT_GT(look.transform().localEulerAngles().z, 4.0f) << "10 degrees a second";
        StepTo(from, 1.05);
        const int expected = std::max(1, damage);
        EXPECT_EQ(events.seen, (std::vector<std::string>{"hurt " + std::to_string(expected) + " cause 12"}));
        EXPECT_EQ(thrower, 1);
    }
}

TEST_F(CombatTextsTest, PopUpTextsShowTheirLabelAndLastTheirTime) {
    struct Case {
        Pop kind;
        int value;
        std::string label;
        double lasts;
        float endAlpha; // just before the end
        float rise;     // by then
    };
    const std::string missing = LocalizationManager::kKeyNotFound; // no table is loaded here
    // Health carries a sign, with 0 shown as +0. Heal shows a fixed text and leaves its 9 out.
    // Debuff and Poison stay opaque to the end, while the others fade to 0.
    const Case kCases[] = {
        {Pop::Health, 0, "+0", 2.0, 0.0f, 100},
        {Pop::Health, -3, "-3", 2.0, 0.0f, 100},
        {Pop::Spike, 4, missing + " 4", 3.0, 0.0f, 50},
        {Pop::Blunt, 2, missing + " 2", 5.0, 0.0f, 50},
        {Pop::Confusion, 2, missing + " 2", 5.0, 0.0f, 50},
        {Pop::Debuff, 2, "2", 2.0, 1.0f, 55},
        {Pop::Poison, 2, missing + " 2", 2.0, 1.0f, 55},
        {Pop::Heal, 9, "생명력 회복", 3.0, 0.0f, 100},
        {Pop::DebuffFireBreath, 8, "8", 7.5, 0.0f, 50},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(UIPopUpText::MemberName(c.kind)) + " " + c.label);
        UIPopUpText& text = UIPopUpText::Create(c.kind, nullptr, {0, 10, 0});
        platform::Handle<UIPopUpText> handle = text.handle<UIPopUpText>();
        text.Init(c.value);
        const platform::Label& label = *text.txtHp.get();
        EXPECT_EQ(label.text(), c.label);
        // The two steps straddle the end by 0.05 s: a 2 s text is checked at 1.95 s and must be
        // gone at 2.05 s. The label is read only before the second step, since it goes with its
        // text.
        stepSeconds(c.lasts - 0.05);
        ASSERT_NE(handle.get(), nullptr) << "still there";
        EXPECT_NEAR(label.alpha(), c.endAlpha, 0.05f);
        // Height is the starting 10 plus the rise, within 5 percent of the rise: for 100 it must
        // lie between 105 and 115.
        EXPECT_NEAR(text.transform().localPosition().y, 10 + c.rise, c.rise * 0.05f);
        stepSeconds(0.1);
        EXPECT_EQ(handle.get(), nullptr) << "gone at its end";
    }
}

TEST_F(CombatTextsTest, FireBreathIsInvisibleFromFiveSecondsAndTheLaterScaleWins) {
    UIPopUpText& fireText = UIPopUpText::Create(Pop::DebuffFireBreath, nullptr, {});
    fireText.Init(3);
    // Only a handle is kept, since the text removes itself at 7.5 s and a reference could not tell
    // whether the label still exists.
    platform::Handle<platform::Label> fire = fireText.txtHp;
    UIPopUpText& armour = UIPopUpText::Create(Pop::SkillExplosiveArmor, nullptr, {});
    armour.Init(7, platform::Color::white());
    stepSeconds(1.0);
    EXPECT_NEAR(armour.txtHp.get()->transform().localScale().x, 1.0f, 0.01f)
        << "the later tween back to 1 wins";
    ASSERT_TRUE(fire);
    EXPECT_GT(fire.get()->transform().localScale().x, 1.1f);
    // 1 + 4.05 = 5.05 s: already invisible but not yet removed. The last 2.3 s lead to 7.35 s,
    // still inside the 7.5 s the text lasts.
    stepSeconds(4.05);
    ASSERT_TRUE(fire) << "it lasts past 5 s";
    EXPECT_EQ(fire.get()->alpha(), 0.0f) << "invisible from 5 s";
    EXPECT_GT(fire.get()->transform().localScale().x, 1.4f) << "then shrinks back over 2.5 s";
    stepSeconds(2.3);
    EXPECT_TRUE(fire);
}

TEST_F(CombatTextsTest, DevourerNamesAnUnknownItemTypeWithAnEmptyLine) {
    // The item's name comes first, then a line break and the upgrade. With the unknown type 9 the
    // name is empty, so the text starts with the break.
    EXPECT_EQ(UIPopUpText::DevourerLabel(eItemType(9), 1003).substr(0, 1), "\n");
    EXPECT_NE(UIPopUpText::DevourerLabel(eItemType(9), 1003).size(), 1u) << "still names the upgrade";
    EXPECT_NE(UIPopUpText::DevourerLabel(eItemType(0), 1003).substr(0, 1), "\n");
}

TEST_F(CombatTextsTest, ReusedTextsRestartOnASecondInitAndOnlyTheDamageTextHidesAfterGameOver) {
    UIDamageText& damage = texts.DamageText();
    int called = 0;
    damage.Init("-3", 1.5f, [&] { ++called; });
    stepSeconds(1.0);
    const platform::Label& label = *damage.txtStr.get();
    EXPECT_LT(label.alpha(), 0.7f);
    // The second Init comes 1 s into the first fade and must put back alpha, position and text.
    // One second later the count is still 0, so the old callback was dropped; the new one comes
    // between 1.0 and 1.4 s after its own Init.
    damage.Init("-5", 1.5f, [&] { ++called; });
    EXPECT_EQ(label.alpha(), 1.0f);
    EXPECT_EQ(label.transform().localPosition().y, 0.0f);
    EXPECT_EQ(label.text(), "-5");
    stepSeconds(1.0);
    EXPECT_EQ(called, 0) << "the first fade was stopped";
    stepSeconds(0.4);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(damage.object().activeSelf());

    GameManager::Instance().isGameOver = true;
    // After game over the damage text stays hidden and does not call back, which the unchanged
    // count of 1 confirms two seconds later. The defence text still shows.
    damage.Init("-9", 1.5f, [&] { ++called; });
    EXPECT_FALSE(damage.object().activeSelf());
    UIDefenceDamageText& defence = texts.DefenceText();
    defence.Init("absorbed 2");
    EXPECT_TRUE(defence.object().activeSelf());
    stepSeconds(2.0);
    EXPECT_EQ(called, 1);
}

// The effect is kept for reuse, so it hides its object instead of removing it: enlarged at 0.4 s,
// inactive by 0.9 s.
TEST_F(CombatTextsTest, TheShieldBreaksThroughItsAnimatorStateAndHides) {
    texts.PlayShieldBroken(3);
    UIShieldBroken& fx = texts.ShieldBroken();
    EXPECT_TRUE(fx.object().activeSelf());
    EXPECT_NE(fx.txt.get()->text().find('3'), std::string::npos);
    stepSeconds(0.4);
    EXPECT_GT(fx.transform().localScale().x, 1.1f);
    stepSeconds(0.5);
    EXPECT_FALSE(fx.object().activeSelf());
}

} // namespace
} // namespace morvane::test
