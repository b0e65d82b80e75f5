#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Numbers.h"

namespace morvane {
// The game's enumeration name tables: a specialisation with
//   static constexpr <entry> entries[] = {{E::value, "name"}, ...};
// where each entry has `value` and `name` (see foundation/EnumNames.h).
template <class E> struct EnumNames;
} // namespace morvane

namespace morvane::platform {

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The declared name of an enum value; an undeclared value (or an enum without a table) gives
// its number ("117").
template <class E>
requires std::is_enum_v<E> std::string enumName(E value) {
    if constexpr (HasEnumNames<E>)
        for (const auto& e : EnumNames<E>::entries)
            if (e.value == value)
                return std::string(e.name);
    return std::to_string(int64_t(static_cast<std::underlying_type_t<E>>(value)));
}

bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string_view trimWhite(std::string_view text);
std::string toLower(std::string_view text); // ASCII only
// 0-15 for a hexadecimal digit in either case, -1 for any other character.
int hexDigitValue(char c);

// A trimmed name in any case, or decimal text (the number need not be declared).
template <class E>
requires std::is_enum_v<E> std::optional<E> enumFromText(std::string_view text) {
    text = trimWhite(text);
    if (auto n = parseInt64(text)) {
        using U = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<U>) {
            if (*n < int64_t(std::numeric_limits<U>::min()) || *n > int64_t(std::numeric_limits<U>::max()))
                return std::nullopt;
        } else if (*n < 0 || uint64_t(*n) > uint64_t(std::numeric_limits<U>::max())) {
            return std::nullopt;
        }
        return static_cast<E>(U(*n));
    }
    if constexpr (HasEnumNames<E>)
        for (const auto& e : EnumNames<E>::entries)
            if (equalsIgnoreCase(e.name, text))
                return e.value;
    return std::nullopt;
}

// One argument of format(): kept as its kind so that its format specifier can apply.
class FormatArg {
public:
    enum class Kind { None, Int, Bool, Float, Double, Text, Enum };
    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(std::nullopt_t) {}
    FormatArg(bool b) : kind_(Kind::Bool), int_(b) {}
    FormatArg(float f) : kind_(Kind::Float), real_(f) {}
    FormatArg(double d) : kind_(Kind::Double), real_(d) {}
    FormatArg(const char* s) : kind_(s ? Kind::Text : Kind::None), text_(s ? s : "") {}
    FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
    // A character prints as itself; every other integer as its number, unsigned ones in full.
    FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}
    FormatArg(char16_t c) : FormatArg(char32_t(c)) {}
    FormatArg(char32_t c);
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>) FormatArg(T i)
        : kind_(Kind::Int), int_(int64_t(i)) {
        if constexpr (std::is_unsigned_v<T>)
            unsigned_ = true;
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E e)
        : kind_(Kind::Enum), int_(int64_t(static_cast<std::underlying_type_t<E>>(e))), text_(enumName(e)) {}
    template <class T> FormatArg(const std::optional<T>& o) : FormatArg(o ? FormatArg(*o) : FormatArg()) {}

    Kind kind() const { return kind_; }
    int64_t intValue() const { return int_; }
    // An unsigned argument: intValue() holds its bits, unsignedValue() its value.
    bool isUnsigned() const { return unsigned_; }
    uint64_t unsignedValue() const { return uint64_t(int_); }
    double realValue() const { return real_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::None;
    int64_t int_ = 0;
    bool unsigned_ = false;
    double real_ = 0;
    std::string text_;
};

// Composite formatting in the C# manner, invariant and never throwing:
//   "{0}", "{1:F2}", "{0,5}" (right-aligned), "{0,-5}" (left), "{{" and "}}" literal braces;
//   specs F<n> (fixed), N<n> (fixed with ',' groups), P<n> (x100 and " %"), D<n> (zero-padded
//   integer), custom digit patterns such as "00" or "0.0#", R (round-trip digits); F, N, P and
//   patterns take a real to 15 (double) or 7 (float) significant digits, then round half away
//   from zero. Defaults: integers plain, bool "True"/"False", enums by name, reals in the
//   interface short form (displayForm), text verbatim, none "".
// An index beyond the arguments is copied verbatim with a warning, an unknown spec gives the
// default form with a warning, an unbalanced brace is copied as it stands.
std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args);

template <class... Args> std::string format(std::string_view fmt, const Args&... args) {
    return formatArgs(fmt, std::vector<FormatArg>{FormatArg(args)...});
}

// One value with one spec ("F2", "N0", "00", "" for the default form).
std::string formatValue(const FormatArg& value, std::string_view spec);

// Fixed notation with `decimals` places of a double taken to 15 significant digits, rounded
// half away from zero (12.5 -> "13", 1.005 at 2 -> "1.01"); a negative result that rounds to
// zero prints without its sign.
std::string formatFixed(double value, int decimals, bool groups = false);

// UTF-8 and UTF-16. Malformed input becomes U+FFFD, never an error.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);
// Number of UTF-16 units of a UTF-8 text (how the game counts characters).
size_t utf16Length(std::string_view utf8);
// The UTF-16 unit at `index`, or 0 when out of range.
char16_t utf16UnitAt(std::string_view utf8, size_t index);
// The longest prefix of at most `units` UTF-16 units that does not split a surrogate pair.
std::string utf16Prefix(std::string_view utf8, size_t units);

// Code points of a UTF-8 text with their byte positions.
struct CodePoint {
    char32_t value; // U+FFFD for a malformed byte
    size_t offset;  // byte offset in the text
    size_t length;  // bytes taken
};
std::vector<CodePoint> codePoints(std::string_view utf8);
// Decodes the code point at `offset` (U+FFFD and length 1 when malformed).
CodePoint decodeCodePoint(std::string_view utf8, size_t offset);
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace morvane::platform
