#pragma once
#include <cstdint>

namespace morvane {

// Process-wide generator of the same family as LCGRandomManager, in 32 bits, with its seed
// kept in the preference store under "random_seed".
class RandomSeedManager {
public:
    static constexpr int32_t a = 1664525;
    static constexpr int32_t c = 1013904223;
    static constexpr int32_t m = 2147483647; // 2^31 - 1

    static RandomSeedManager &Instance();
    static void ResetForTests();

    RandomSeedManager() = default;
    explicit RandomSeedManager(int32_t seed) : seed(seed) {}

    void SetSeed(int seed);
    int GetCurrentSeed() const { return seed; }

    int NextInt();
    // The bound forms throw std::out_of_range, without stepping, when the divisor is 0.
    int GetRandomValue(int max);
    int GetRandomValue(int min, int max);
    double GetRandomDouble();
    float GetRandomValue(float max);
    float GetRandomValue(float min, float max);

private:
    void Step();

    int32_t seed = 0;
};

} // namespace morvane
