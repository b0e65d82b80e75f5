#include "platform/ui/Color.h"

#include <cctype>
#include <string>

namespace morvane::platform {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct NamedColour {
    const char* name;
    Color colour;
};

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
        std::string lower;
        for (char c : text)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (const NamedColour& n : kNames) {
            if (lower == n.name) {
                out = n.colour;
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    for (char c : hex)
        if (hexDigit(c) < 0)
            return false;
    float channels[4] = {1, 1, 1, 1};
    if (hex.size() == 3) {
        for (int i = 0; i < 3; ++i)
            channels[i] = static_cast<float>(hexDigit(hex[i]) * 17) / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = static_cast<float>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1])) / 255.0f;
    } else {
        return false;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace morvane::platform
