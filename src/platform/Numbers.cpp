#include "platform/Numbers.h"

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
    bool negative = !exp.empty() && exp[0] == '-';
    if (!exp.empty() && (exp[0] == '-' || exp[0] == '+'))
        exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    d.pointPos = (negative ? -exponent : exponent) + 1;
    return d;
}

template <class T> std::string shortFormOf(T value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";
    std::string out;
    if (value < 0) {
        out.push_back('-');
        value = -value;
    }
    Digits d = shortestDigits(value);
    if (d.pointPos > 15 || d.pointPos < -3) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        int exponent = d.pointPos - 1;
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    if (d.pointPos <= 0) {
        out += "0.";
        out.append(size_t(-d.pointPos), '0');
        out += d.digits;
    } else if (size_t(d.pointPos) >= d.digits.size()) {
        out += d.digits;
        out.append(size_t(d.pointPos) - d.digits.size(), '0');
    } else {
        out.append(d.digits, 0, size_t(d.pointPos));
        out.push_back('.');
        out.append(d.digits, size_t(d.pointPos), std::string::npos);
    }
    return out;
}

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
        if (value < (std::numeric_limits<T>::min() + digit) / 10)
            return std::nullopt;
        value = T(value * 10 - digit);
    }
    if (negative)
        return value;
    if (value == std::numeric_limits<T>::min())
        return std::nullopt;
    return T(-value);
}

// Checks the real syntax and returns the text without the sign, or nullopt.
std::optional<std::string_view> realBody(std::string_view text, bool& negative) {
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
    double scaled = value * scale;
    if (std::fabs(scaled) > 4503599627370496.0)
        return value; // 2^52
    return nearbyEven(scaled) / scale;
}

float roundHalfEven(float value, int digits) {
    return float(roundHalfEven(double(value), digits));
}

int32_t toInt32(double value) {
    if (std::isnan(value)) {
        Log::Write(LogLevel::Error, "toInt32: NaN converted to 0");
        return 0;
    }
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
