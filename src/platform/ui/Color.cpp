/*
 * Turns colour text into channels from 0 to 1, by name table or by hex digits, and writes the
 * result only once the whole text has proved valid.
 */
#include "platform/ui/Color.h"

#include "platform/Text.h"

namespace morvane::platform {

namespace {

struct NamedColour {
    const char* name;
    Color colour;
};

// "lime" is full green, while "green" is the darker half-strength one.
constexpr NamedColour kNames[] = {
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 128.0f / 255.0f, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
};

} // namespace

bool tryParseColor(std::string_view text, Color& out) {
    if (text.empty())
        return false;
    if (text[0] != '#') {
        for (const NamedColour& n : kNames) {
            if (equalsIgnoreCase(text, n.name)) {
                out = n.colour;
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    // Checked up front, so the -1 for a bad digit never enters the arithmetic below.
    for (char c : hex)
        if (hexDigitValue(c) < 0)
            return false;
    float channels[4] = {1, 1, 1, 1};
    if (hex.size() == 3) {
        // Times 17 doubles the digit: 8 becomes 136, the same as "88", and F becomes 255.
        for (int i = 0; i < 3; ++i)
            channels[i] = static_cast<float>(hexDigitValue(hex[i]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] =
                static_cast<float>(hexDigitValue(hex[2 * i]) * 16 + hexDigitValue(hex[2 * i + 1])) / 255.0f;
    } else {
        // Other lengths fail, including a lone "#".
        return false;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace morvane::platform
