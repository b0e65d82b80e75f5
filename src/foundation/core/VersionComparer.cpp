/*
 * Compares dotted versions by splitting both texts at the dots and parsing the pieces in pairs
 * from the left. The first unequal pair decides the result. The optional-returning method does the
 * work, and the throwing one wraps it for callers that treat a malformed version as an error.
 */
#include "foundation/core/VersionComparer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/Numbers.h"

namespace morvane {

namespace {
// The pieces are views into the caller's text. Empty pieces are kept: "1..2" gives "1", "" and
// "2", and an empty text gives one empty piece.
std::vector<std::string_view> splitAtDots(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (true) {
        size_t dot = text.find('.');
        pieces.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    return pieces;
}
} // namespace

std::optional<int> VersionComparer::TryCompareVersions(std::string_view version1, std::string_view version2) {
    const auto a = splitAtDots(version1);
    const auto b = splitAtDots(version2);
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        std::optional<int32_t> x = i < a.size() ? platform::parseInt32(a[i]) : std::optional<int32_t>(0);
        std::optional<int32_t> y = i < b.size() ? platform::parseInt32(b[i]) : std::optional<int32_t>(0);
        // Only pieces reached so far are checked: "1.x" against "2.0" answers -1 at the first
        // pair, but against "1.0" it answers none.
        if (!x || !y)
            return std::nullopt;
        if (*x != *y)
            return *x > *y ? 1 : -1; // later pieces are not read
    }
    return 0;
}

int VersionComparer::CompareVersions(std::string_view version1, std::string_view version2) {
    auto r = TryCompareVersions(version1, version2);
    if (!r)
        throw std::invalid_argument("malformed version: \"" + std::string(version1) + "\" or \"" +
                                    std::string(version2) + "\"");
    return *r;
}

std::string VersionComparer::Main() {
    const std::string v1 = "0.9.5", v2 = "1.0.6";
    // The first pair, 0 against 1, already gives -1.
    const int c = CompareVersions(v1, v2);
    const std::string line = v1 +
                             (c > 0   ? " is greater than "
                              : c < 0 ? " is less than "
                                      : " is equal to ") +
                             v2;
    std::printf("%s\n", line.c_str());
    return line;
}

} // namespace morvane
