/*
 * Checks the random generators and GUIDs: fixed sequences, range ends, replay from a master seed,
 * and scripts that answer in a generator's place. The static Random functions draw from shared
 * named sources, which SetMasterSeed resets and Script replaces. Replay therefore depends on
 * making the same calls in the same order. RecordingRandom wraps a live generator and turns its
 * draws into such a script. The gtest-spi header supplies the macro that lets a test expect
 * another check to fail.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "platform/Guid.h"
#include "platform/Random.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

class RandomTest : public test::World {};

TEST_F(RandomTest, TheClassicGeneratorGivesTheKnownSequences) {
    struct Case {
        int seed;
        std::vector<int> next;
    };
    // These are the sequences .NET's System.Random gives for the same seeds.
    const Case cases[] = {
        {0, {1559595546, 1755192844, 1649316166}},
        {1, {534011718, 237820880, 1002897798}},
        {42, {1434747710, 302596119, 269548474}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        DotNetRandom r(c.seed);
        for (int expected : c.next)
            EXPECT_EQ(r.Next(), expected);
        // The same samples scaled: NextDouble is the sample over 2^31 - 1, Next(a, b) truncates.
        DotNetRandom d(c.seed);
        EXPECT_DOUBLE_EQ(d.NextDouble(), c.next[0] / 2147483647.0);
        // NextDouble used up the first sample, so this takes the second. For seed 0 that is
        // 1755192844 / 2147483647, about 0.817, which gives 81.
        EXPECT_EQ(d.Next(0, 100), int(c.next[1] / 2147483647.0 * 100));
    }
}

TEST_F(RandomTest, ClassicGeneratorRangeRules) {
    DotNetRandom r(7);
    // Equal ends are allowed and give that number; only reversed ends throw.
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_THROW(r.Next(6, 5), std::out_of_range);
    DotNetRandom wide(7);
    int v = wide.Next(-2000000000, 2000000000); // wider than int: the large-range path
    EXPECT_GE(v, -2000000000);
    EXPECT_LT(v, 2000000000);
    // INT32_MIN has no positive counterpart in an int, so simply negating this seed would
    // overflow.
    DotNetRandom extreme(INT32_MIN); // the original maps this seed to int.MaxValue
    DotNetRandom same(INT32_MAX);
    EXPECT_EQ(extreme.Next(), same.Next());
}

TEST_F(RandomTest, EngineStyleRangesHoldTheirEnds) {
    RandomSource& g = Random::global();
    for (int i = 0; i < 2000; ++i) {
        // The int form leaves its upper end out, while the float form may return either end and
        // takes them in any order.
        int n = g.Range(3, 7);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        float f = g.Range(2.0f, -1.0f); // a > b allowed
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 2.0f);
        float v = g.value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LE(g.insideUnitCircle().sqrMagnitude(), 1.0f);
    }
    // Where the classic generator throws on reversed ends, the int Range returns its first
    // argument: Range(5, 2) is 5.
    for (auto [a, b] : {std::pair{5, 5}, std::pair{5, 2}, std::pair{-1, -3}})
        EXPECT_EQ(g.Range(a, b), a);
}

TEST_F(RandomTest, AMasterSeedReplaysEveryKind) {
    // Draws once or more from each kind of source, so that one left out of the master seed would
    // show as a difference between two runs.
    auto draw = [] {
        std::vector<double> out;
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::value());
        out.push_back(Random::fresh()->Next());
        out.push_back(Random::fresh()->Next());
        out.push_back(Random::blockSelector().Next(0, 100));
        out.push_back(Guid::NewGuid().bytes[0]);
        return out;
    };
    Random::SetMasterSeed(99);
    std::vector<double> first = draw();
    Random::SetMasterSeed(99);
    EXPECT_EQ(draw(), first);
    // Generators made one after the other need seeds of their own, even though both come from one
    // master seed.
    EXPECT_NE(first[2], first[3]); // two fresh generators differ
    Random::SetMasterSeed(100);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomTest, SeededUsesTheCallersSeedWhateverTheMaster) {
    Random::SetMasterSeed(1);
    int a = Random::seeded(12345)->Next();
    Random::SetMasterSeed(2);
    EXPECT_EQ(Random::seeded(12345)->Next(), a);
    EXPECT_EQ(a, DotNetRandom(12345).Next());
}

TEST_F(RandomTest, AScriptedSourceAnswersAndReportsMisuse) {
    auto script = std::make_shared<ScriptedRandom>();
    // One script is installed under two names, so both sources take from a single queue and the
    // order across them is checked: Range, value, then Next. A remaining count of 0 proves that no
    // expected call was left out.
    script->expectRange(0, 6, 4).expectValue(0.25f).expectNext(0, 10, 9);
    Random::Script("global", script);
    Random::Script("fresh", script);
    EXPECT_EQ(Random::Range(0, 6), 4);
    EXPECT_EQ(Random::value(), 0.25f);
    EXPECT_EQ(Random::fresh()->Next(0, 10), 9);
    EXPECT_EQ(script->remaining(), 0u);

    struct Misuse {
        const char* name;
        std::function<void(ScriptedRandom&)> setUp;
        std::function<void(ScriptedRandom&)> call;
        const char* message;
    };
    // Misuse is reported as a test failure and not as an exception. In the last case the answer 3
    // is refused because Range(0, 3) can give only 0, 1 or 2.
    const Misuse cases[] = {
        {"used up", [](ScriptedRandom&) {}, [](ScriptedRandom& s) { s.Range(0, 3); }, "used up"},
        {"other call", [](ScriptedRandom& s) { s.expectValue(0.5f); },
         [](ScriptedRandom& s) { s.Range(0, 3); }, "where the script expects value"},
        {"other range", [](ScriptedRandom& s) { s.expectRange(0, 4, 1); },
         [](ScriptedRandom& s) { s.Range(0, 3); }, "where the script expects"},
        {"answer outside", [](ScriptedRandom& s) { s.expectRange(0, 3, 3); },
         [](ScriptedRandom& s) { s.Range(0, 3); }, "outside"},
    };
    for (const Misuse& m : cases) {
        SCOPED_TRACE(m.name);
        ScriptedRandom s;
        m.setUp(s);
        // Passes only if the call raises exactly one non-fatal failure whose text contains the
        // message.
        EXPECT_NONFATAL_FAILURE(m.call(s), m.message);
    }
}

TEST_F(RandomTest, RecordedDrawsReplayAsAScript) {
    auto recorder = std::make_shared<RecordingRandom>(std::make_shared<Pcg32Random>(5));
    // A double holds every int and float exactly, so keeping the draws here loses nothing before
    // the comparison.
    std::vector<double> live;
    live.push_back(recorder->Range(0, 50));
    live.push_back(recorder->Range(0.0f, 2.0f));
    live.push_back(recorder->Next(1, 7));
    auto replay = recorder->toScript();
    EXPECT_EQ(replay->Range(0, 50), live[0]);
    EXPECT_EQ(replay->Range(0.0f, 2.0f), float(live[1]));
    EXPECT_EQ(replay->Next(1, 7), live[2]);
}

TEST_F(RandomTest, GuidsAreVersionFourInLittleEndianFieldOrder) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 16; ++i)
        bytes[i] = uint8_t(i);
    // The first three fields are stored with their low byte first, so bytes 00 01 02 03 print as
    // 03020100 and 04 05 as 0504; the last eight bytes print in order.
    EXPECT_EQ(Guid::FromBytes(bytes).ToString(), "03020100-0504-0706-0809-0a0b0c0d0e0f");

    Random::Script("guid", std::make_shared<Pcg32Random>(3));
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // where the top two bits are 10, which leaves 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace
} // namespace morvane::platform
