/*
 * Clamps a number read from a saved run in place and reports whether it was already acceptable.
 */
#include "foundation/storage/SavedBounds.h"

#include <string>

#include "foundation/core/Debug.h"
#include "platform/Text.h"

namespace morvane {

bool SavedBound(int& value, SavedRange range, std::string_view record, std::string_view field) {
    if (value >= range.low && value <= range.high)
        return true;
    // Past the check above only one end can be broken: with 0 to 5, 7 becomes 5 and -2 becomes 0.
    const int bounded = value < range.low ? range.low : range.high;
    Debug::LogWarning(platform::format("Saved run: {0} {1} = {2} is outside {3} to {4}; {5} is used.",
                                       std::string(record), std::string(field), value, range.low, range.high,
                                       bounded));
    value = bounded;
    return false;
}

} // namespace morvane
