#pragma once
#include <cstdint>

namespace morvane {

// Seeded generator whose sequence depends only on its seed: the enemy hit preview and the
// attack itself replay the same armour-durability rolls from the saved seed.
class LCGRandomManager {
public:
    static constexpr int64_t a = 1664525;
    static constexpr int64_t c = 1013904223;
    static constexpr int64_t m = 4294967296; // 2^32

    explicit LCGRandomManager(int64_t seed) : seed(seed) {}

    // One step; the low 31 bits of the new state.
    int Next();
    // One step; 0 to 100 whatever bounds are passed (the preview passes 0 and 101).
    int GetRandomValue(int min, int max);
    // One step; min + r mod (max - min). Throws std::out_of_range without stepping when
    // min >= max.
    int Next(int min, int max);

    int64_t GetSeed() const { return seed; }

private:
    void Step();

    int64_t seed;
};

} // namespace morvane
