#pragma once
// What the fuzz targets share: quiet logs, and the round-trip oracle of the saved formats.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace morvane::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Targets that serve several loaders: the first byte chooses one, the rest is its text. None for
// an empty input.
struct Choice {
    uint8_t loader;
    std::string_view text;
};
inline std::optional<Choice> Choose(const uint8_t* data, size_t size) {
    if (size == 0)
        return std::nullopt;
    return Choice{data[0], Text(data + 1, size - 1)};
}

// The loaders report damaged input in the log: thousands of lines a second say nothing here.
inline void QuietLogs() {
    static const bool quiet = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
}

// A finding: the fuzzer keeps the input that led here.
[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "fuzz finding: %s\n%.*s\n", what, int(detail.size() < 2000 ? detail.size() : 2000),
                 detail.data());
    std::abort();
}

// Read, write, read back: what the game writes of a record it read must read back to the very
// same record (its second writing equal to the first). Answers whether the text was a record.
template <class T> bool RoundTrip(std::string_view text, unsigned format = platform::json::Compact) {
    namespace json = platform::json;
    json::ReadResult<T> first = json::readText<T>(text);
    if (!first.hasValue())
        return false;
    const std::string once = json::write(first.value(), format);
    json::ReadResult<T> second = json::readText<T>(once);
    if (!second.hasValue())
        Fail("what was written does not read back", once);
    const std::string twice = json::write(second.value(), format);
    if (twice != once)
        Fail("the record changed on its way through the file", once + "\n---\n" + twice);
    return true;
}

} // namespace morvane::fuzz
