/*
 * Turns values into text through composite format strings and converts between UTF-8 and UTF-16,
 * with a few ASCII helpers beside them. formatArgs scans the format string and passes each
 * placeholder's argument and spec to formatValue, which picks the default form or applySpec.
 * Fixed, grouped, percent, padded and pattern output goes through Decimal, so rounding and moving
 * the point work on decimal digits, not on binary fractions. The loops that walk UTF-8 by code
 * point step with decodeCodePoint, which takes at least one byte per call, so they end on
 * malformed input too.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace morvane::platform {

// Folds only A-Z, so bytes of non-ASCII letters must match exactly. Comparing the sizes first also
// keeps b[i] in range.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Returns a view into the caller's storage, so that storage must outlive the result. Text of
// blanks alone gives an empty view.
std::string_view trimWhite(std::string_view text) {
    // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
    // Non-ASCII spaces are kept.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The bytes of multi-byte UTF-8 sequences lie outside A-Z and pass through unchanged.
std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

namespace {

// A number as exact decimal digits: sign, integer digits and fraction digits.
struct Decimal {
    // May stay set on a zero value; render and customPattern drop the sign after rounding.
    bool negative = false;
    // Holds at least one digit, "0" for values below one, which customPattern relies on when it
    // decides whether to print it.
    std::string whole = "0";
    std::string fraction;
};

// A real as the interface reads it: its significant digits laid out around the point.
Decimal interfaceDecimal(double value, int precision) {
    DecimalDigits digits = interfaceDigits(value, precision);
    Decimal d;
    d.negative = digits.negative;
    const std::string& all = digits.digits;
    // Without digits the value stays "0" with an empty fraction.
    if (all.empty())
        return d;
    int point = digits.pointPos;
    // pointPos counts the digits before the point. Digits "5" with point -2 become fraction "005",
    // that is 0.005.
    if (point <= 0) {
        d.fraction = std::string(size_t(-point), '0') + all;
    } else if (size_t(point) >= all.size()) {
        // The point lies at or past the last digit: "12" with point 4 becomes "1200".
        d.whole = all + std::string(size_t(point) - all.size(), '0');
    } else {
        d.whole = all.substr(0, size_t(point));
        d.fraction = all.substr(size_t(point));
    }
    return d;
}

Decimal exactDecimal(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negates in unsigned arithmetic, because the smallest int64_t has no positive counterpart;
    // its magnitude comes out as 9223372036854775808.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    d.whole = std::to_string(magnitude);
    return d;
}

// Multiplies by 10^shift (shift >= 0) by moving the point.
void shiftPoint(Decimal& d, int shift) {
    // Each step moves one fraction digit into the whole part, or appends a zero once the fraction
    // has run out. 0.125 shifted by 2 gives whole "012" and fraction "5".
    for (int i = 0; i < shift; ++i) {
        if (d.fraction.empty())
            d.whole.push_back('0');
        else {
            d.whole.push_back(d.fraction[0]);
            d.fraction.erase(0, 1);
        }
    }
    // Strips the zeros the shift left in front ("012" to "12") but keeps a single "0" for an
    // all-zero whole part, since the digit count decides grouping and padding.
    size_t lead = d.whole.find_first_not_of('0');
    d.whole = lead == std::string::npos ? "0" : d.whole.substr(lead);
}

// Rounds half away from zero to `decimals` fraction digits.
void roundAway(Decimal& d, int decimals) {
    size_t keep = size_t(decimals);
    if (d.fraction.size() <= keep) {
        d.fraction.append(keep - d.fraction.size(), '0');
        return;
    }
    // The first dropped digit alone decides: 5 or more means the remainder is at least half. The
    // sign plays no part, so -2.5 goes to -3 just as 2.5 goes to 3.
    bool up = d.fraction[keep] >= '5';
    d.fraction.resize(keep);
    if (!up)
        return;
    // Whole and fraction are joined so that a carry can cross the point. 9.995 at 2 places: "999"
    // turns to "000", gains a leading 1 to make "1000", and splits into "10" and "00".
    std::string digits = d.whole + d.fraction;
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[size_t(i)] == '9')
        digits[size_t(i--)] = '0';
    if (i < 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[size_t(i)];
    // Splitting from the right stays correct when the carry has made the string one digit longer.
    d.whole = digits.substr(0, digits.size() - keep);
    d.fraction = digits.substr(digits.size() - keep);
}

bool isZero(const Decimal& d) {
    return d.whole.find_first_not_of('0') == std::string::npos &&
           d.fraction.find_first_not_of('0') == std::string::npos;
}

// Puts a comma wherever the number of digits still to come is a multiple of three: "1234567" gives
// "1,234,567". Expects digits without a sign.
std::string grouped(const std::string& whole) {
    std::string out;
    size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (i && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(whole[i]);
    }
    return out;
}

std::string render(Decimal d, bool groups) {
    std::string out;
    // Tested on the rounded digits, so -0.004 at 2 places prints "0.00" and not "-0.00".
    if (d.negative && !isZero(d))
        out.push_back('-');
    out += groups ? grouped(d.whole) : d.whole;
    if (!d.fraction.empty()) {
        out.push_back('.');
        out += d.fraction;
    }
    return out;
}

// Meant for Int, Float and Double arguments; applySpec answers the other kinds before it gets
// here.
Decimal decimalOf(const FormatArg& a) {
    switch (a.kind()) {
    case FormatArg::Kind::Float:
        return interfaceDecimal(a.realValue(), kFloatDigits);
    case FormatArg::Kind::Double:
        return interfaceDecimal(a.realValue(), kDoubleDigits);
    default:
        // Unsigned values need their own path: above the int64_t maximum, intValue() would read as
        // negative.
        if (a.isUnsigned()) {
            Decimal d;
            d.whole = std::to_string(a.unsignedValue());
            return d;
        }
        return exactDecimal(a.intValue());
    }
}

std::string defaultForm(const FormatArg& a) {
    using K = FormatArg::Kind;
    switch (a.kind()) {
    case K::None:
        return {};
    case K::Int:
        return a.isUnsigned() ? std::to_string(a.unsignedValue()) : std::to_string(a.intValue());
    case K::Bool:
        return a.intValue() ? "True" : "False";
    case K::Float:
        // The real is stored as double. Casting back restores the original float exactly and picks
        // the float overload, which a plain double would miss.
        return displayForm(float(a.realValue()));
    case K::Double:
        return displayForm(a.realValue());
    case K::Text:
    case K::Enum:
        return a.text();
    }
    return {};
}

// "F2" -> ('F', 2); precision defaults to -1 when absent; nullopt when malformed.
std::optional<std::pair<char, int>> standardSpec(std::string_view spec) {
    // A spec that does not start with a letter, such as "00", is left for customPattern to try.
    if (spec.empty() || !((spec[0] >= 'A' && spec[0] <= 'Z') || (spec[0] >= 'a' && spec[0] <= 'z')))
        return std::nullopt;
    // Letters are folded to upper case, so "f2" and "F2" reach the same case in applySpec.
    char letter = spec[0] >= 'a' ? char(spec[0] - 'a' + 'A') : spec[0];
    spec.remove_prefix(1);
    if (spec.empty())
        return std::make_pair(letter, -1);
    if (spec.size() > 2)
        return std::nullopt; // at most 99 places
    int precision = 0;
    for (char c : spec) {
        if (c < '0' || c > '9')
            return std::nullopt;
        precision = precision * 10 + (c - '0');
    }
    return std::make_pair(letter, precision);
}

// Digit patterns of '0', '#', one '.' and ',' groups ("00", "0.0#", "#,##0").
std::optional<std::string> customPattern(const FormatArg& a, std::string_view spec) {
    int wholeZeros = 0, minDecimals = 0, maxDecimals = 0;
    bool groups = false, afterPoint = false;
    for (char c : spec) {
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++maxDecimals;
                // A '0' makes every place before it mandatory too: "0.0#" requires one decimal and
                // allows two, while "0.#0" requires two.
                if (c == '0')
                    minDecimals = maxDecimals;
            } else if (c == '0') {
                ++wholeZeros;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            groups = true;
        } else {
            return std::nullopt;
        }
    }
    if (maxDecimals > 99 || wholeZeros > 99)
        return std::nullopt;
    Decimal d = decimalOf(a);
    roundAway(d, maxDecimals);
    // With "0.0#", 1.50 is cut to "1.5" and 2.00 to "2.0", where the required place stops the
    // trimming.
    while (int(d.fraction.size()) > minDecimals && d.fraction.back() == '0')
        d.fraction.pop_back();
    // The padding goes in before grouping, so it is grouped as well: 12 with "0,000" gives
    // "0,012". The sign is not counted.
    if (int(d.whole.size()) < wholeZeros)
        d.whole.insert(0, size_t(wholeZeros) - d.whole.size(), '0');
    bool zero = isZero(d);
    std::string out;
    if (d.negative && !zero)
        out.push_back('-');
    // Without a '0' before the point, a lone zero is left out: 0.5 with "#.##" prints ".5", and 0
    // with "#" prints nothing.
    if (!(wholeZeros == 0 && d.whole == "0"))
        out += groups ? grouped(d.whole) : d.whole;
    if (!d.fraction.empty())
        out += "." + d.fraction;
    return out;
}

// nullopt means the spec does not fit this kind of argument; formatValue then warns and uses the
// default form. An empty string is a valid result, as for None.
std::optional<std::string> applySpec(const FormatArg& a, std::string_view spec) {
    using K = FormatArg::Kind;
    if (a.kind() == K::None)
        return std::string();
    // Text and bool take no spec (as in C#); enums know only names and numbers.
    if (a.kind() == K::Text || a.kind() == K::Bool)
        return defaultForm(a);
    if (a.kind() == K::Enum) {
        if (spec == "G" || spec == "g")
            return a.text();
        if (spec == "D" || spec == "d")
            return std::to_string(a.intValue());
        return std::nullopt;
    }
    bool real = a.kind() != K::Int;
    // Infinities and NaN have no digits to lay out, so they take the default form whatever the
    // spec, without a warning.
    if (real && !std::isfinite(a.realValue()))
        return defaultForm(a);
    // A malformed standard spec such as "F100" falls through to customPattern, which rejects its
    // letter.
    if (auto s = standardSpec(spec)) {
        auto [letter, precision] = *s;
        switch (letter) {
        case 'G':
            if (precision <= 0)
                return defaultForm(a);
            return std::nullopt;
        case 'R':
            if (precision > 0)
                return std::nullopt;
            if (!real)
                return defaultForm(a);
            return a.kind() == K::Float ? shortForm(float(a.realValue())) : shortForm(a.realValue());
        case 'F':
        case 'N': {
            Decimal d = decimalOf(a);
            // A precision of -1 means none was given and becomes 2 places; it must be replaced
            // before roundAway. Integers pass here too, so 5 with "F2" prints "5.00".
            roundAway(d, precision < 0 ? 2 : precision);
            return render(d, letter == 'N');
        }
        case 'P': {
            Decimal d = decimalOf(a);
            // The point moves before rounding, so the places count digits of the percentage:
            // 0.12345 with "P1" becomes 12.345 and prints "12.3 %".
            shiftPoint(d, 2);
            roundAway(d, precision < 0 ? 2 : precision);
            return render(d, true) + " %";
        }
        case 'D': {
            if (real)
                return std::nullopt;
            Decimal d = decimalOf(a);
            // The precision counts digits only, with the sign put in front later: -5 with "D3"
            // prints "-005".
            if (precision > 0 && int(d.whole.size()) < precision)
                d.whole.insert(0, size_t(precision) - d.whole.size(), '0');
            return render(d, false);
        }
        default:
            return std::nullopt;
        }
    }
    return customPattern(a, spec);
}

} // namespace

// Surrogates and values above U+10FFFF are stored as U+FFFD by appendUtf8; a char16_t argument
// arrives here as well.
FormatArg::FormatArg(char32_t c) : kind_(Kind::Text) {
    appendUtf8(text_, c);
}

std::string formatFixed(double value, int decimals, bool groups) {
    if (!std::isfinite(value))
        return shortForm(value);
    Decimal d = interfaceDecimal(value, kDoubleDigits);
    // The clamp keeps roundAway's precondition, so negative `decimals` acts as 0.
    roundAway(d, std::clamp(decimals, 0, 99));
    return render(d, groups);
}

std::string formatValue(const FormatArg& value, std::string_view spec) {
    if (spec.empty())
        return defaultForm(value);
    if (auto text = applySpec(value, spec))
        return *text;
    Log::Write(LogLevel::Warning, "format: unknown format \"" + std::string(spec) + "\"; default form used");
    return defaultForm(value);
}

// Makes one pass from left to right. Argument text is appended without being scanned again, so
// braces inside an argument stay literal.
std::string formatArgs(std::string_view fmt, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    size_t i = 0, n = fmt.size();
    auto digit = [&](size_t k) { return k < n && fmt[k] >= '0' && fmt[k] <= '9'; };
    auto skipSpaces = [&](size_t& k) {
        while (k < n && fmt[k] == ' ')
            ++k;
    };
    while (i < n) {
        char c = fmt[i];
        if (c == '}') {
            out.push_back('}');
            // "}}" gives one brace, and so does a lone "}".
            i += (i + 1 < n && fmt[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && fmt[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // Placeholder: {index[,width][:spec]}
        size_t k = i + 1;
        skipSpaces(k);
        size_t index = 0;
        bool haveIndex = false;
        while (digit(k)) {
            // Stops growing the index once it has seven digits, while the loop still consumes the
            // rest. This prevents overflow, since a wrapped index could select a real argument.
            if (index < 1000000)
                index = index * 10 + size_t(fmt[k] - '0');
            haveIndex = true;
            ++k;
        }
        skipSpaces(k);
        long width = 0;
        bool ok = haveIndex;
        if (ok && k < n && fmt[k] == ',') {
            ++k;
            skipSpaces(k);
            bool left = k < n && fmt[k] == '-';
            if (left)
                ++k;
            if (!digit(k))
                ok = false;
            while (digit(k)) {
                if (width < 100000)
                    width = width * 10 + (fmt[k] - '0');
                ++k;
            }
            skipSpaces(k);
            if (left)
                width = -width;
        }
        std::string_view spec;
        if (ok && k < n && fmt[k] == ':') {
            // The spec runs to the first '}', so it cannot contain one itself.
            size_t close = fmt.find('}', k + 1);
            if (close == std::string_view::npos)
                ok = false;
            else {
                spec = fmt.substr(k + 1, close - k - 1);
                k = close;
            }
        }
        // Only the brace is copied and scanning resumes right after it, so later placeholders
        // still work: "{x {0}" keeps "{x " and then inserts the argument.
        if (!ok || k >= n || fmt[k] != '}') {
            out.push_back('{'); // not a placeholder: copied as it stands
            ++i;
            continue;
        }
        std::string_view whole = fmt.substr(i, k + 1 - i);
        i = k + 1;
        if (index >= args.size()) {
            Log::Write(LogLevel::Warning,
                       "format: no argument for " + std::string(whole) + " in \"" + std::string(fmt) + "\"");
            out += whole;
            continue;
        }
        std::string text = formatValue(args[index], spec);
        // Width is measured in UTF-16 units and padding stops at a total of 10000. "abc" in
        // "{0,-5}" gets 2 spaces after it; text longer than the width is never cut.
        long pad = std::min<long>(std::labs(width), 10000) - long(utf16Length(text));
        if (pad > 0 && width > 0)
            out.append(size_t(pad), ' ');
        out += text;
        if (pad > 0 && width < 0)
            out.append(size_t(pad), ' ');
    }
    return out;
}

// `i` must be below text.size(), as the first byte is read unchecked. A failure consumes one byte
// only, so decoding picks up again at the next byte and a broken sequence can yield several
// U+FFFD.
CodePoint decodeCodePoint(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80)
        return {c, i, 1};
    size_t n;
    char32_t cp;
    // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upwards would exceed U+10FFFF, so
    // neither is accepted as a lead byte; nor is a stray continuation byte.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return {0xFFFD, i, 1};
    if (i + n > text.size())
        return {0xFFFD, i, 1};
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {0xFFFD, i, 1};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong three- and four-byte forms, encoded surrogates and values above U+10FFFF.
    // Two-byte forms need no test, as starting at 0xC2 already rules out overlong ones.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return {0xFFFD, i, 1};
    return {cp, i, n};
}

std::vector<CodePoint> codePoints(std::string_view utf8) {
    std::vector<CodePoint> out;
    for (size_t i = 0; i < utf8.size();) {
        CodePoint cp = decodeCodePoint(utf8, i);
        out.push_back(cp);
        i += cp.length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Replacing these first means that the branches below write only well-formed UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // The byte count is enough room: up to three bytes make one unit and four make two.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        CodePoint cp = decodeCodePoint(utf8, i);
        i += cp.length;
        if (cp.value >= 0x10000) {
            // Splits the 20 bits left after subtracting 0x10000: U+1F600 leaves 0xF600, giving
            // 0xD83D and 0xDE00.
            char32_t v = cp.value - 0x10000;
            out.push_back(char16_t(0xD800 + (v >> 10)));
            out.push_back(char16_t(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(char16_t(cp.value));
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        // A high surrogate counts only with a low one right after it; the pair is joined and the
        // extra step skips its second half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD; // lone surrogate
        }
        appendUtf8(out, u);
    }
    return out;
}

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        CodePoint cp = decodeCodePoint(utf8, i);
        i += cp.length;
        units += cp.value >= 0x10000 ? 2 : 1;
    }
    return units;
}

// Scans from the start on each call, so reading a whole text by index takes quadratic time. A
// result of 0 can also be a real U+0000 in the text.
char16_t utf16UnitAt(std::string_view utf8, size_t index) {
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        CodePoint cp = decodeCodePoint(utf8, i);
        i += cp.length;
        if (cp.value >= 0x10000) {
            char32_t v = cp.value - 0x10000;
            if (index == units)
                return char16_t(0xD800 + (v >> 10));
            if (index == units + 1)
                return char16_t(0xDC00 + (v & 0x3FF));
            units += 2;
        } else {
            if (index == units)
                return char16_t(cp.value);
            units += 1;
        }
    }
    return 0;
}

std::string utf16Prefix(std::string_view utf8, size_t maxUnits) {
    size_t units = 0, end = 0;
    for (size_t i = 0; i < utf8.size();) {
        CodePoint cp = decodeCodePoint(utf8, i);
        size_t need = cp.value >= 0x10000 ? 2 : 1;
        // Stops before a character that does not fit whole: with one unit left, a surrogate pair
        // is dropped and the prefix is one unit short.
        if (units + need > maxUnits)
            break;
        units += need;
        i += cp.length;
        end = i;
    }
    // Copies the source bytes, so malformed ones stay as they were and are not replaced by U+FFFD.
    return std::string(utf8.substr(0, end));
}

} // namespace morvane::platform
