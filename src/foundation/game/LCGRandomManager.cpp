#include "foundation/game/LCGRandomManager.h"

#include <stdexcept>

namespace morvane {

void LCGRandomManager::Step() {
    // The product wraps like 64-bit two's complement; done unsigned so it is defined.
    const uint64_t product =
        static_cast<uint64_t>(seed) * static_cast<uint64_t>(a) + static_cast<uint64_t>(c);
    // The remainder keeps the dividend's sign, so a negative state stays negative.
    seed = static_cast<int64_t>(product) % m;
}

int LCGRandomManager::Next() {
    Step();
    return static_cast<int>(seed & 0x7FFFFFFF);
}

int LCGRandomManager::GetRandomValue(int /*min*/, int /*max*/) {
    return Next() % 101;
}

int LCGRandomManager::Next(int min, int max) {
    if (min >= max)
        throw std::out_of_range("min must be less than max");
    const int64_t range = static_cast<int64_t>(max) - min;
    return static_cast<int>(min + Next() % range);
}

} // namespace morvane
