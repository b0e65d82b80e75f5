#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace morvane::platform {

// A version-4 GUID: 16 bytes in the little-endian field order (bytes 0-3 are Data1 stored
// little-endian, 4-5 Data2, 6-7 Data3), shown as "8-4-4-4-12" lowercase hex.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    // Bytes from the "guid" random source, with the version and variant bits set.
    static Guid NewGuid();
    static Guid FromBytes(const std::array<uint8_t, 16>& bytes);
    std::string ToString() const;
    bool operator==(const Guid&) const = default;
};

} // namespace morvane::platform
