#include "platform/Guid.h"

#include "platform/Random.h"

namespace morvane::platform {

Guid Guid::NewGuid() {
    Guid g;
    Random::guid().NextBytes(g.bytes.data(), g.bytes.size());
    g.bytes[7] = uint8_t((g.bytes[7] & 0x0f) | 0x40); // high nibble of Data3: version 4
    g.bytes[8] = uint8_t((g.bytes[8] & 0x3f) | 0x80); // variant 10xx
    return g;
}

Guid Guid::FromBytes(const std::array<uint8_t, 16>& bytes) {
    Guid g;
    g.bytes = bytes;
    return g;
}

std::string Guid::ToString() const {
    static const char hex[] = "0123456789abcdef";
    // Data1, Data2 and Data3 are little-endian in the bytes and printed as numbers.
    static const int order[] = {3, 2, 1, 0, -1, 5, 4, -1, 7, 6, -1, 8, 9, -1, 10, 11, 12, 13, 14, 15};
    std::string out;
    out.reserve(36);
    for (int i : order) {
        if (i < 0) {
            out += '-';
            continue;
        }
        out += hex[bytes[size_t(i)] >> 4];
        out += hex[bytes[size_t(i)] & 0x0f];
    }
    return out;
}

} // namespace morvane::platform
