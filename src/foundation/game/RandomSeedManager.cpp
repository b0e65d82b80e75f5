/*
 * Produces a repeatable number sequence from one 32-bit seed. Each draw first advances the seed
 * through Step and then maps it to the wanted range, so the order and number of calls decide every
 * later result, whichever form is used. The seed may be negative, and the draws carry its sign.
 * LoadSeed and SaveSeed keep it in the preference store; drawing does not save it.
 */
#include "foundation/game/RandomSeedManager.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Singletons.h"

namespace morvane {
namespace {
// Wrap-around conversion; C++20 defines it as two's complement.
int32_t wrap(uint32_t value) {
    return static_cast<int32_t>(value);
}
} // namespace

RandomSeedManager& RandomSeedManager::Instance() {
    return ProcessInstance<RandomSeedManager>::Get("RandomSeedManager");
}

void RandomSeedManager::ResetForTests() {
    ProcessInstance<RandomSeedManager>::Drop();
}

// Leaves the seed between -2147483646 and 2147483646. From seed 0 the next value is 1013904223,
// the increment itself, as it is below the modulus.
void RandomSeedManager::Step() {
    // 32-bit wrap-around done unsigned; the remainder keeps the dividend's sign.
    seed = wrap(static_cast<uint32_t>(seed) * static_cast<uint32_t>(a) + static_cast<uint32_t>(c)) % m;
}

// Takes any int and does not store it; a later SaveSeed does.
void RandomSeedManager::SetSeed(int newSeed) {
    seed = newSeed;
    platform::Log::WriteSeed("Using random seed: " + std::to_string(seed));
}

int RandomSeedManager::GenerateRandomSeed() {
    return static_cast<int>(platform::DateTime::Now().Ticks() & 0x7FFFFFFF);
}

void RandomSeedManager::LoadSeed() {
    platform::Preferences& store = platform::Preferences::Instance();
    // The key is tested instead of relying on the default, so a stored seed of 0 counts as a seed
    // and is not replaced.
    if (store.HasKey(SEED_KEY)) {
        seed = store.GetInt(SEED_KEY, 0);
    } else {
        seed = GenerateRandomSeed();
        SaveSeed();
    }
    platform::Log::WriteSeed("Loaded random seed: " + std::to_string(seed));
}

void RandomSeedManager::SaveSeed() {
    platform::Preferences& store = platform::Preferences::Instance();
    store.SetInt(SEED_KEY, seed);
    if (platform::IoResult saved = store.Save(); !saved)
        Debug::LogError("Could not save the random seed: " + saved.error());
}

int RandomSeedManager::NextInt() {
    Step();
    return seed;
}

int RandomSeedManager::GetRandomValue(int max) {
    if (max == 0)
        throw std::out_of_range("max must not be 0");
    Step();
    return seed % max; // seed is never INT32_MIN, so max = -1 cannot overflow
}

int RandomSeedManager::GetRandomValue(int min, int max) {
    // Subtracted unsigned because far bounds would overflow an int: -2000000000 and 2000000000
    // give a range of -294967296. Equal bounds are rejected before the step, so the sequence does
    // not move.
    const int32_t range = wrap(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    if (range == 0)
        throw std::out_of_range("min must differ from max");
    Step();
    return wrap(static_cast<uint32_t>(min) + static_cast<uint32_t>(seed % range));
}

double RandomSeedManager::GetRandomDouble() {
    Step();
    // The divisor is one more than the largest possible seed, so the result lies strictly between
    // -1 and 1.
    return seed / 2147483647.0;
}

float RandomSeedManager::GetRandomValue(float max) {
    Step();
    return static_cast<float>(seed / 2147483647.0 * static_cast<double>(max));
}

float RandomSeedManager::GetRandomValue(float min, float max) {
    const float span = max - min;
    Step();
    // Scaled in double and narrowed before min is added in float; another order could change the
    // last bits of a result.
    const float scaled = static_cast<float>(seed / 2147483647.0 * static_cast<double>(span));
    return scaled + min;
}

} // namespace morvane
