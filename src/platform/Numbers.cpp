/*
 * Turns reals into text and text into numbers, and rounds or narrows reals. Both text forms reduce
 * a value to a digit string and a decimal-point position, then share one plain and one scientific
 * writer; shortForm and jsonReal take their digits from to_chars' shortest output, while
 * displayForm gets them rounded to a fixed count from interfaceDigits. NaN, the infinities and
 * zero are answered before digits are taken, so the writers can rely on at least one digit. The
 * parsers check the syntax by hand first and give nullopt on failure, not a partial value. No
 * state is kept between calls.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/Log.h"
#include "platform/Text.h"

namespace morvane::platform {
namespace {

// Splits to_chars' shortest scientific text "d.ddde+XX" into its digits and the position
// of the decimal point relative to the first digit.
struct Digits {
    std::string digits;
    int pointPos = 0; // value = 0.<digits> * 10^pointPos
};

// Takes a positive finite value; a sign would be dropped along with the point. 1500 prints as
// "1.5e+03", which gives digits "15" and pointPos 4, since 0.15 * 10^4 is 1500. T stays float for
// a float, because 0.1f widened to double would need many more digits to read back.
template <class T> Digits shortestDigits(T value) {
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, size_t(res.ptr - buffer));
    Digits d;
    size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            d.digits.push_back(c);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars accepts no leading '+', so the sign is noted and cut off first.
    bool negative = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '-' || exp[0] == '+'))
        exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    d.pointPos = (negative ? -exponent : exponent) + 1;
    return d;
}

// "d.dddE+XX": at least two exponent digits.
void appendScientific(std::string& out, const std::string& digits, int pointPos) {
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1, std::string::npos);
    }
    int exponent = pointPos - 1;
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        out.push_back('0');
    out += std::to_string(magnitude);
}

// Three cases by where the point falls: "5" with pointPos -1 gives "0.05", "15" with 4 gives
// "1500", and "36" with 1 gives "3.6". An integral value gets no point here.
void appendPlain(std::string& out, const std::string& digits, int pointPos) {
    if (pointPos <= 0) {
        out += "0.";
        out.append(size_t(-pointPos), '0');
        out += digits;
    } else if (size_t(pointPos) >= digits.size()) {
        out += digits;
        out.append(size_t(pointPos) - digits.size(), '0');
    } else {
        out.append(digits, 0, size_t(pointPos));
        out.push_back('.');
        out.append(digits, size_t(pointPos), std::string::npos);
    }
}

// NaN, the infinities and zero read the same in every form.
template <class T> std::optional<std::string> specialText(T value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";
    return std::nullopt;
}

template <class T> std::string shortFormOf(T value) {
    if (auto special = specialText(value))
        return *special;
    std::string out;
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    Digits d = shortestDigits(value);
    // pointPos is the exponent plus one, so plain notation covers exponents -4 to 14: 0.0001 and
    // 1e14 are written out in full.
    if (d.pointPos > 15 || d.pointPos < -3)
        appendScientific(out, d.digits, d.pointPos);
    else
        appendPlain(out, d.digits, d.pointPos);
    return out;
}

std::string displayFormOf(double value, int precision) {
    if (auto special = specialText(value))
        return *special;
    DecimalDigits d = interfaceDigits(value, precision);
    std::string out;
    if (d.negative)
        out.push_back('-');
    // The exponent is taken after rounding, so a carry can change the notation: 9999999.9 at
    // precision 7 becomes digit "1" with exponent 7 and prints as "1E+07".
    int exponent = d.pointPos - 1;
    if (exponent > -5 && exponent < precision)
        appendPlain(out, d.digits, d.pointPos);
    else
        appendScientific(out, d.digits, d.pointPos);
    return out;
}

// An exponent already marks the text as a real, so only bare digits such as "14" are extended. The
// test is purely textual, so callers must pass the form of a finite value.
std::string withPoint(std::string text) {
    if (text.find_first_of(".E") == std::string::npos)
        text += ".0";
    return text;
}

template <class T> std::optional<T> parseInteger(std::string_view text) {
    text = trimWhite(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Accumulate negatively so that the type's minimum parses too.
    T value = 0;
    for (char c : text) {
        T digit = T(c - '0');
        // Checks the bound before multiplying, because signed overflow is undefined. For int32
        // with value at -214748364, digit 8 gives the limit -214748364 and passes, reaching
        // -2147483648; digit 9 gives -214748363 and fails.
        if (value < (std::numeric_limits<T>::min() + digit) / 10)
            return std::nullopt;
        value = T(value * 10 - digit);
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart, so "2147483648" fails here, while "-2147483648" was
    // returned just above.
    if (value == std::numeric_limits<T>::min())
        return std::nullopt;
    return T(-value);
}

// Checks the real syntax and returns the text without the sign, or nullopt.
std::optional<std::string_view> realBody(std::string_view text, bool& negative) {
    // from_chars alone would accept "inf" and "nan", stop quietly at trailing text and reject a
    // leading '+', so the syntax is settled here. The returned view points into the caller's text
    // and must not outlive it.
    text = trimWhite(text);
    negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    size_t i = 0, intDigits = 0, fracDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++intDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++fracDigits;
    }
    // Rejects empty text, a lone sign and ".", where neither side of the point has a digit.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return text;
}

template <class T> std::optional<T> parseRealAs(std::string_view text) {
    bool negative = false;
    auto body = realBody(text, negative);
    if (!body)
        return std::nullopt;
    T value{};
    auto res = std::from_chars(body->data(), body->data() + body->size(), value, std::chars_format::general);
    // The syntax is already known to be good, so what fails here is range: "1e999" passes realBody
    // but from_chars reports it as out of range.
    if (res.ec != std::errc() || res.ptr != body->data() + body->size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::string shortForm(double value) {
    return shortFormOf(value);
}
std::string shortForm(float value) {
    return shortFormOf(value);
}
namespace {
// The digits of a positive finite value in scientific notation with `decimals` places,
// and the position of its decimal point.
std::string scientificDigits(double value, int decimals, int& pointPos) {
    // Trailing zeros are kept, so the result has exactly decimals + 1 digits and can be indexed by
    // position. The buffer is ample for 39 decimals, the largest count asked for: with point and
    // exponent that takes at most 46 characters.
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
    std::string_view text(buffer, size_t(res.ptr - buffer));
    size_t e = text.find('e');
    std::string digits;
    digits.reserve(size_t(decimals) + 1);
    for (char c : text.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    bool negative = exp[0] == '-';
    exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    pointPos = (negative ? -exponent : exponent) + 1;
    return digits;
}
} // namespace

DecimalDigits interfaceDigits(double value, int precision) {
    DecimalDigits d;
    // For zero, NaN and the infinities the digits stay empty while the sign bit is still reported,
    // so a caller must handle those values before reading digits[0].
    d.negative = std::signbit(value);
    if (value == 0 || !std::isfinite(value))
        return d;
    size_t keep = size_t(std::clamp(precision, 1, 17));
    std::string all = scientificDigits(std::fabs(value), int(keep) + 3, d.pointPos);
    // Four more digits than kept decide the rounding unless they read "5000": then the value
    // may lie just below the tie, and forty digits settle it as the exact binary value would
    // (only a run of some twenty-five nines could fool them).
    if (all.compare(keep, 4, "5000") == 0)
        all = scientificDigits(std::fabs(value), 39, d.pointPos);
    // Only the magnitude is being rounded, so going up on a 5 means away from zero for negative
    // values too.
    bool up = keep < all.size() && all[keep] >= '5';
    all.resize(keep);
    if (up) {
        // Carries through trailing nines. 9.9999999 at precision 7 keeps "9999999", which turns to
        // all zeros; a leading 1 goes in, the last zero goes out to keep the length, and pointPos
        // moves from 1 to 2, giving 10.
        int i = int(keep) - 1;
        while (i >= 0 && all[size_t(i)] == '9')
            all[size_t(i--)] = '0';
        if (i < 0) {
            all.insert(all.begin(), '1');
            all.pop_back();
            ++d.pointPos;
        } else {
            ++all[size_t(i)];
        }
    }
    while (all.size() > 1 && all.back() == '0')
        all.pop_back();
    d.digits = std::move(all);
    return d;
}

std::string displayForm(double value) {
    return displayFormOf(value, kDoubleDigits);
}
std::string displayForm(float value) {
    // Widening is exact, and seven digits hide the tail it exposes: 0.1f becomes 0.10000000149...
    // and still prints as "0.1".
    return displayFormOf(double(value), kFloatDigits);
}

std::string jsonReal(double value) {
    return withPoint(shortFormOf(value));
}
std::string jsonReal(float value) {
    return withPoint(shortFormOf(value));
}

namespace {
// nearbyint follows the current rounding mode; make sure it is to-nearest.
template <class T> T nearbyEven(T value) {
    int mode = std::fegetround();
    if (mode == FE_TONEAREST)
        return std::nearbyint(value);
    // The mode is put back before returning, so the caller's later arithmetic rounds as it did
    // before.
    std::fesetround(FE_TONEAREST);
    T result = std::nearbyint(value);
    std::fesetround(mode);
    return result;
}
} // namespace

double roundHalfEven(double value) {
    return nearbyEven(value);
}
float roundHalfEven(float value) {
    return nearbyEven(value);
}

double roundHalfEven(double value, int digits) {
    if (!std::isfinite(value))
        return value;
    double scale = std::pow(10.0, digits);
    // The tie is judged on this product, not on the decimal text: 0.125 to 2 digits gives 12.5 and
    // so 0.12, but 1.005 gives 100.49999999999999 and so 1.
    double scaled = value * scale;
    // A product that overflowed to infinity leaves here too, with the original value intact.
    if (std::fabs(scaled) > 4503599627370496.0)
        return value; // 2^52
    return nearbyEven(scaled) / scale;
}

float roundHalfEven(float value, int digits) {
    return float(roundHalfEven(double(value), digits));
}

int32_t toInt32(double value) {
    // NaN has to be tested first: it fails both range checks below and would reach the cast.
    if (std::isnan(value)) {
        Log::Write(LogLevel::Error, "toInt32: NaN converted to 0");
        return 0;
    }
    // The bounds allow for truncation: 2147483647.9 and -2147483648.9 fit once the fraction is
    // cut, so they convert without an error.
    if (value >= 2147483648.0) {
        Log::Write(LogLevel::Error, "toInt32: " + shortForm(value) + " saturated to 2147483647");
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483649.0) {
        Log::Write(LogLevel::Error, "toInt32: " + shortForm(value) + " saturated to -2147483648");
        return std::numeric_limits<int32_t>::min();
    }
    return int32_t(value);
}

std::optional<int32_t> parseInt32(std::string_view text) {
    return parseInteger<int32_t>(text);
}
std::optional<int64_t> parseInt64(std::string_view text) {
    return parseInteger<int64_t>(text);
}
std::optional<double> parseReal(std::string_view text) {
    return parseRealAs<double>(text);
}
std::optional<float> parseFloat(std::string_view text) {
    return parseRealAs<float>(text);
}

} // namespace morvane::platform
