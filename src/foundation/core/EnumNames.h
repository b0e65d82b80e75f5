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

template <NamedEnum E> constexpr bool IsDefined(E value) {
    for (const auto& e : EnumNames<E>::entries)
        if (e.value == value)
            return true;
    return false;
}

// The declared name, or the number for an undeclared value ("job_117" style keys rely on it).
template <NamedEnum E> std::string EnumToString(E value) {
    return platform::enumName(value);
}

// One name (trimmed, any case) or a decimal number (which need not be declared); a
// comma-separated list of them reads as their bitwise union (the way flag enumerations read).
template <NamedEnum E> std::optional<E> ParseEnum(std::string_view text) {
    if (text.find(',') == std::string_view::npos)
        return platform::enumFromText<E>(text);
    using U = std::underlying_type_t<E>;
    U combined = 0;
    while (true) {
        size_t comma = text.find(',');
        auto part = platform::enumFromText<E>(text.substr(0, comma));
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
