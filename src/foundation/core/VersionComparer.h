#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

// Dotted version texts compared piece by piece as 32-bit integers; a missing piece counts as
// 0, so "1.0" equals "1.0.0" and "1.10" is newer than "1.9".
class VersionComparer {
public:
    // 1 when version1 is newer, -1 when older, 0 when equal. Throws std::invalid_argument for a
    // piece that is not a decimal integer (letters, an empty piece, beyond 32 bits).
    static int CompareVersions(std::string_view version1, std::string_view version2);
    // The same, none for a malformed version.
    static std::optional<int> TryCompareVersions(std::string_view version1, std::string_view version2);
    // The demonstration comparing "0.9.5" with "1.0.6": prints the line and answers it.
    static std::string Main();
};

} // namespace morvane
