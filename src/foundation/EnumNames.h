#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Text.h"

namespace morvane {

// Name tables of the game's enumerations: EnumNames<E>::entries lists every declared value
// with its name as spelt in saved files, logs and text keys.
template <class E> struct EnumEntry {
    E value;
    std::string_view name;
};
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

namespace enum_detail {
// Optional sign and decimal digits, within 32 bits.
inline std::optional<int32_t> parseInt32(std::string_view s) {
    s = platform::trimWhite(s);
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        if (v > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return std::nullopt;
    return int32_t(v);
}
} // namespace enum_detail

template <NamedEnum E> constexpr bool IsDefined(E value) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == value)
            return true;
    return false;
}

// The declared name, or the number for an undeclared value ("job_117" style keys rely on it).
template <NamedEnum E> std::string EnumToString(E value) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == value)
            return std::string(e.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// One name (trimmed, any case) or a decimal number; the number need not be declared.
template <NamedEnum E> std::optional<E> ParseEnumSingle(std::string_view text) {
    text = platform::trimWhite(text);
    if (text.empty())
        return std::nullopt;
    const char c = text.front();
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
        auto n = enum_detail::parseInt32(text);
        if (!n)
            return std::nullopt;
        return static_cast<E>(*n);
    }
    for (const auto& e : EnumNames<E>::entries)
        if (platform::equalsIgnoreCase(e.name, text))
            return e.value;
    return std::nullopt;
}

// Like ParseEnumSingle, also reading a comma-separated list of names as their bitwise union
// (the way flag enumerations read).
template <NamedEnum E> std::optional<E> ParseEnum(std::string_view text) {
    if (text.find(',') == std::string_view::npos)
        return ParseEnumSingle<E>(text);
    using U = std::underlying_type_t<E>;
    U combined = 0;
    while (true) {
        size_t comma = text.find(',');
        auto part = ParseEnumSingle<E>(text.substr(0, comma));
        if (!part)
            return std::nullopt;
        combined = U(combined | static_cast<U>(*part));
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return static_cast<E>(combined);
}

} // namespace morvane
