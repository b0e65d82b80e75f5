/*
 * Picks distinct random indices by redrawing repeats.
 */
#include "enemies/special/DistinctDraw.h"

#include <algorithm>

#include "platform/Random.h"

namespace morvane {

std::vector<int> DrawDistinct(int count, int wanted) {
    std::vector<int> taken;
    // Capping at `count` lets the loop end: 3 candidates with 5 wanted gives 3, and a negative
    // number gives 0.
    const int target = std::max(0, std::min(count, wanted));
    while (static_cast<int>(taken.size()) < target) {
        const int index = platform::Random::Range(0, count);
        if (std::find(taken.begin(), taken.end(), index) == taken.end())
            taken.push_back(index);
    }
    return taken;
}

} // namespace morvane
