#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Locale-free number text and rounding. Nothing here reads the process locale: '.' is the
// decimal point and there is no grouping unless a format asks for it.
namespace morvane::platform {

// Shortest digits that read back to the same value in the value's own precision, for files
// and logs: 3.6000001f -> "3.6000001", 2.0 -> "2", 1e15 -> "1E+15", 1e-5 -> "1E-05",
// -0 -> "0", "NaN", "Infinity", "-Infinity".
std::string shortForm(double value);
std::string shortForm(float value);

// The digits a player reads of a finite real: the value taken to `precision` significant
// digits (15 for a double, 7 for a float), ties away from zero, trailing zeros dropped. value = 0.<digits> x
// 10^pointPos; no digits for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int pointPos = 0;
};
DecimalDigits interfaceDigits(double value, int precision);
inline constexpr int kDoubleDigits = 15;
inline constexpr int kFloatDigits = 7;

// The interface short form of a real ("{0}" of a float or double): the interface digits in
// plain notation while the decimal exponent lies above -5 and below the precision, else
// "d.dddE+XX". 3 x 1.2f -> "3.6", 1/3.0 -> "0.333333333333333", 5e-5 -> "5E-05",
// 1e7f -> "1E+07", -0 -> "0", "NaN", "Infinity", "-Infinity".
std::string displayForm(double value);
std::string displayForm(float value);

// The JSON text of a finite real: the short form with ".0" added to integral values
// (0.0, 14.0, 3.6000001, 1E+15).
std::string jsonReal(double value);
std::string jsonReal(float value);

// Half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the current rounding mode.
double roundHalfEven(double value);
float roundHalfEven(float value);
// Scales by 10^digits, rounds half to even and scales back; a scaled magnitude beyond 2^52
// has no fraction left and comes back unchanged.
double roundHalfEven(double value, int digits);
// Rounded in double precision and kept as a float (the game log's "2 decimals" values).
float roundHalfEven(float value, int digits);

// Truncates toward zero; NaN gives 0 and values beyond the int32 range saturate, each
// logging one error (a plain cast would be undefined behaviour).
int32_t toInt32(double value);

// Optional white space on both sides, an optional sign, ASCII digits; nothing else
// ("1.5", "1,000", "0x1F", empty text and values beyond the type fail).
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);

// Optional white space, sign, digits with an optional fraction (".5" and "5." allowed) and an
// optional exponent; no group separators, hex, "Infinity" or "NaN". Out-of-range values fail.
std::optional<double> parseReal(std::string_view text);
// The same syntax read straight to the nearest float (no double rounding on the way).
std::optional<float> parseFloat(std::string_view text);

} // namespace morvane::platform
