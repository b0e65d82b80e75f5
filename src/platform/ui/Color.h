#pragma once
#include <string_view>

namespace morvane::platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

// "#RGB", "#RRGGBB", "#RRGGBBAA" (alpha 1 when absent) and the rich-text colour names
// (yellow, lime, cyan, red, green, white, black). On failure answers false and leaves
// `out` as it was.
bool tryParseColor(std::string_view text, Color& out);

} // namespace morvane::platform
