/*
 * Pins the numbers that two linear congruential generators produce, so any change in their
 * arithmetic shows up as a changed sequence. LCGRandomManager keeps a signed 64-bit state and
 * hands out its low 31 bits; RandomSeedManager hands out its signed 32-bit state directly, so its
 * values can be negative. Most tests build their own generator from a chosen seed, then compare
 * draws and state, also after refused arguments. The last one uses the shared RandomSeedManager
 * and follows its seed from the clock into the preferences and back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "GameStateFixture.h"
#include "foundation/game/LCGRandomManager.h"
#include "foundation/game/RandomSeedManager.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace morvane {
namespace {

struct LcgCase {
    const char* name;
    int64_t seed;
    std::vector<int> draws;      // Next() in order
    // For seed 0 the third state is 3519870697, which needs 32 bits; its draw is 3519870697 -
    // 2147483648 = 1372387049.
    std::vector<int64_t> states; // the state after each draw
};

// Each step multiplies the state by a, adds c and keeps the signed remainder by 2^32. From -1000
// that is -1000 × 1664525 + 1013904223 = -650620777, and the draw is -650620777 + 2147483648 =
// 1496862871.
TEST(LCGRandomManagerTest, SequencesForKnownSeeds) {
    const LcgCase cases[] = {
        {"zero", 0, {1013904223, 1196435762, 1372387049}, {1013904223, 1196435762, 3519870697}},
        // -1 × a + c is positive and becomes the state as it is.
        {"minus one", -1, {1012239698, 806866057, 579071060}, {1012239698, 806866057, 579071060}},
        // A negative intermediate stays negative; the draw is its low 31 bits.
        {"minus thousand", -1000, {1496862871, 321271050, 477864161}, {-650620777, -1826212598, -3817103135}},
        // A huge seed wraps in 64 bits instead of overflowing.
        {"wrapping product",
         int64_t{1} << 62,
         {1013904223, 1196435762, 1372387049},
         {1013904223, 1196435762, 3519870697}},
    };
    for (const LcgCase& c : cases) {
        SCOPED_TRACE(c.name);
        LCGRandomManager lcg(c.seed);
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(lcg.Next(), c.draws[i]);
            EXPECT_EQ(lcg.GetSeed(), c.states[i]);
        }
    }
}

TEST(LCGRandomManagerTest, RandomValueIsDrawModulo101WhateverTheBounds) {
    LCGRandomManager preview(0);
    EXPECT_EQ(preview.GetRandomValue(0, 101), 68); // 1013904223 mod 101
    // The bounds play no part in the result: 68 comes back although it lies outside 40 to 50.
    LCGRandomManager other(0);
    EXPECT_EQ(other.GetRandomValue(40, 50), 68);
}

TEST(LCGRandomManagerTest, SameSeedSameSequence) {
    LCGRandomManager first(123456789), second(123456789);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(first.Next(), second.Next());
}

TEST(LCGRandomManagerTest, RangedNext) {
    LCGRandomManager lcg(0);
    // The remainder is 3, so the result is 8; the upper bound itself cannot be drawn.
    EXPECT_EQ(lcg.Next(5, 10), 5 + 1013904223 % 5);
    // A range wider than 31 bits must not overflow.
    LCGRandomManager wide(0);
    // The width, 4294967295, is larger than the draw, so the remainder is the whole draw and the
    // result is -1133579425.
    EXPECT_EQ(wide.Next(INT32_MIN, INT32_MAX), INT32_MIN + 1013904223);
}

TEST(LCGRandomManagerTest, EmptyRangeThrowsWithoutStepping) {
    LCGRandomManager lcg(77);
    EXPECT_THROW(lcg.Next(5, 5), std::out_of_range);
    EXPECT_THROW(lcg.Next(6, 5), std::out_of_range);
    // The range is checked before the state moves, so a refused call does not shift the later
    // sequence.
    EXPECT_EQ(lcg.GetSeed(), 77);
    try {
        lcg.Next(5, 5);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "min must be less than max");
    }
}

TEST(RandomSeedManagerTest, NextIntSequences) {
    struct Case {
        const char* name;
        int seed;
        std::vector<int> states;
    };
    // The 32-bit state wraps into the negative: for seed 0 the third value is 3519870697 -
    // 4294967296 = -775096599.
    const Case cases[] = {
        {"zero", 0, {1013904223, 1196435762, -775096599, -1426500812}},
        {"negative", -5, {1005581598, -751412763, 1700774400, 2073546079}},
        {"largest", INT32_MAX, {-1135243950, -1340617591, -1568412588, 561998755}},
        {"smallest", INT32_MIN, {-1133579425, -951047886, 1372387049, 720982836}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSeedManager rng(c.seed);
        for (int expected : c.states)
            EXPECT_EQ(rng.NextInt(), expected);
        EXPECT_EQ(rng.GetCurrentSeed(), c.states.back());
    }
    RandomSeedManager first(987), second(987);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(first.NextInt(), second.NextInt());
}

// The remainder takes the sign of the state, so GetRandomValue(10, 20) gives 1 here, which is
// below its lower bound.
TEST(RandomSeedManagerTest, BoundedValuesKeepTheDividendSign) {
    RandomSeedManager rng(1196435762); // next state is -775096599
    EXPECT_EQ(rng.GetRandomValue(1000), -599);
    RandomSeedManager ranged(1196435762);
    EXPECT_EQ(ranged.GetRandomValue(10, 20), 10 - 9);
    RandomSeedManager real(1196435762);
    EXPECT_DOUBLE_EQ(real.GetRandomDouble(), -775096599 / 2147483647.0);
    RandomSeedManager scaled(1196435762);
    EXPECT_EQ(scaled.GetRandomValue(10.0f), static_cast<float>(-775096599 / 2147483647.0 * 10.0));
    RandomSeedManager between(1196435762);
    // The scaled part, about -0.72, is rounded to float before the minimum is added; another order
    // could change the last bit and break this exact comparison.
    EXPECT_EQ(between.GetRandomValue(1.0f, 3.0f), static_cast<float>(-775096599 / 2147483647.0 * 2.0) + 1.0f);
}

TEST(RandomSeedManagerTest, ZeroDivisorThrowsWithoutStepping) {
    RandomSeedManager rng(42);
    EXPECT_THROW(rng.GetRandomValue(0), std::out_of_range);
    EXPECT_THROW(rng.GetRandomValue(7, 7), std::out_of_range);
    EXPECT_EQ(rng.GetCurrentSeed(), 42);
}

using RandomSeedStoreTest = test::GameStateTest;

TEST_F(RandomSeedStoreTest, LoadTakesTheStoredSeedOrStoresOneFromTheClock) {
    platform::FakeClock& fake = clock();
    RandomSeedManager& rng = RandomSeedManager::Instance();
    rng.LoadSeed();
    // The mask keeps 31 bits, so a seed taken from the clock is never negative and the default of
    // -1 below cannot pass for a stored one.
    const int fromClock = static_cast<int>(platform::DateTime::Now().Ticks() & 0x7FFFFFFF);
    EXPECT_EQ(rng.GetCurrentSeed(), fromClock);
    EXPECT_EQ(platform::Preferences::Instance().GetInt("random_seed", -1), fromClock);
    EXPECT_FALSE(platform::Preferences::Instance().HasUnsavedChanges());
    EXPECT_TRUE(Logged(platform::LogLevel::Debug, "Loaded random seed: " + std::to_string(fromClock)));

    // Later starts keep it, whatever the clock says.
    fake.advance(3600.0);
    // Dropping the instance forces the next one to read its seed from the preferences.
    RandomSeedManager::ResetForTests();
    RandomSeedManager::Instance().LoadSeed();
    EXPECT_EQ(RandomSeedManager::Instance().GetCurrentSeed(), fromClock);

    RandomSeedManager::Instance().SetSeed(-12);
    EXPECT_TRUE(Logged(platform::LogLevel::Debug, "Using random seed: -12"));
}

} // namespace
} // namespace morvane
