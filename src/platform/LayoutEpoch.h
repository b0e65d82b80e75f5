#pragma once
#include <cstdint>
#include <cstring>

namespace morvane::platform::detail {

// Moves whenever something the UI layout reads changes (a rectangle, a text, the hierarchy, a
// transform the layout writes): the canvases' layout pass runs only when it moved.
inline uint64_t layoutEpoch = 1;
inline void layoutChanged() {
    ++layoutEpoch;
}
// Bitwise, so that -0 and NaN count as the changes they are.
template <class T> bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace morvane::platform::detail
