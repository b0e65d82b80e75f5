#pragma once
#include <vector>

namespace morvane {

// Up to `wanted` different indices below `count`, each drawn uniformly and drawn again when it
// hits one already taken. With fewer candidates than wanted it takes them all, and none from an
// empty list, so a kind's draw never waits for a candidate that cannot exist.
std::vector<int> DrawDistinct(int count, int wanted);

} // namespace morvane
