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
    static constexpr const char* SEED_KEY = "random_seed";

    static RandomSeedManager& Instance();
    static void ResetForTests();

    RandomSeedManager() = default;
    explicit RandomSeedManager(int32_t seed) : seed(seed) {}

    void SetSeed(int seed);
    // Low 31 bits of the local clock's tick count.
    static int GenerateRandomSeed();
    // The stored seed, or a new one from the clock that is then stored.
    void LoadSeed();
    // Straight into the preference store (not the typed key index), flushed.
    void SaveSeed();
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
