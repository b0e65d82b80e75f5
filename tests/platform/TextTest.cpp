/*
 * Checks how numbers, enums and text are formatted, parsed, rounded and converted between
 * encodings. The parameterised fixture switches the process to the locale under test, captures the
 * log so that tests can count warnings and errors, and puts the old locale back afterwards. Most
 * suites are tables of inputs and expected results walked by one loop. The UTF-16 test runs
 * without the fixture, as its conversions are checked once and not per locale.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace morvane {
enum class eJob : int { warrior = 0, rouge = 1, mage = 2 };
// The table through which formatting, enumName and enumFromText map values to names. A value that
// is not listed, such as 117, is written as its number.
template <> struct EnumNames<eJob> {
    struct Entry {
        eJob value;
        std::string_view name;
    };
    static constexpr Entry entries[] = {
        {eJob::warrior, "warrior"}, {eJob::rouge, "rouge"}, {eJob::mage, "mage"}};
};
} // namespace morvane

namespace morvane::platform {
namespace {

// Every number suite runs under the C locale and under a German one (',' as decimal point):
// results must not change.
class TextTest : public ::testing::TestWithParam<const char*> {
protected:
    // Both old locales are saved before anything can return early. TearDown also runs after a
    // skipped SetUp, and an empty saved name would make setlocale pick the environment's locale
    // instead of restoring the old one.
    void SetUp() override {
        // The returned pointer refers to storage that a later setlocale call may overwrite, so the
        // name is copied into a string.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        savedCpp_ = std::locale();
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << "locale " << GetParam() << " missing";
        // setlocale alone does not change the locale that new C++ streams pick up, so the global
        // C++ locale is switched as well.
        std::locale::global(std::locale(GetParam()));
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        std::setlocale(LC_ALL, savedC_.c_str());
        std::locale::global(savedCpp_);
    }
    static int warnings() {
        int n = 0;
        // The comparison counts as 0 or 1, so the sum is the number of captured warnings.
        for (const LogEntry& e : Log::Captured())
            n += e.level == LogLevel::Warning;
        return n;
    }

private:
    std::string savedC_;
    std::locale savedCpp_;
};

// Test names may hold only letters, digits and underscores, so "de_DE.UTF-8" cannot serve as one
// and is mapped to a plain word.
INSTANTIATE_TEST_SUITE_P(Locales, TextTest, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.param[0] == 'C' ? "C" : "German"); });

TEST_P(TextTest, CompositeFormats) {
    struct Case {
        const char* expected;
        std::string actual;
    };
    // Some rows pin down easily broken rules. A float prints with 7 significant digits and a
    // double with 15, so 3 * 1.2f gives 3.6 and 3.60000014305115, while R keeps all the digits
    // needed to read the value back. Alignment counts characters and not UTF-8 bytes: the two
    // Hangul syllables take six bytes but still get two spaces in a width of 4. D turns an enum
    // into its number.
    const Case cases[] = {
        {"13/40", format("{0:F0}/{1}", 12.6, 40)},
        {"09:05", format("{0:00}:{1:00}", 9, 5)},
        {"12.34 %", format("{0:P2}", 0.1234)},
        {"50.0 %", format("{0:P1}", 0.5f)},
        {"1,234,567.00", format("{0:N}", 1234567)},
        {"1,235", format("{0:N0}", 1234.5)},
        {"-1,234.50", format("{0:N2}", -1234.5)},
        {"True False", format("{0} {1}", true, false)},
        {"3.6 3.60000014305115", format("{0} {1}", 3 * 1.2f, double(3 * 1.2f))},
        {"3.6000001 3.6000001430511475", format("{0:R} {1:R}", 3 * 1.2f, double(3 * 1.2f))},
        {"rouge 117", format("{0} {1}", eJob::rouge, eJob(117))},
        {"1 2", format("{0:D} {1:G}", eJob::rouge, 2)},
        {"[   ab][ab   ]", format("[{0,5}][{0,-5}]", "ab")},
        {"[  한글]", format("[{0,4}]", "한글")},
        {"{0} {x}", format("{{0}} {{{0}}}", "x")},
        {"a } b", format("a } b")},
        {"-5 x", format("{0} {1}", int64_t(-5), std::string("x"))},
        {"", format("{0}", nullptr)},
        {"007 -042", format("{0:D3} {1:D3}", 7, -42)},
        {"1.5 1.50 .5", format("{0:0.##} {0:0.00} {1:#.#}", 1.5, 0.5)},
        {"12.00", format("{0:F2}", 12)},
        {"-9223372036854775808", format("{0}", std::numeric_limits<int64_t>::min())},
        {"NaN Infinity -Infinity", format("{0:F2} {1} {2}", std::nan(""), INFINITY, -INFINITY)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(warnings(), 0);
}

// Integers as the game's runtime prints them: a character as itself, unsigned values in full.
TEST_P(TextTest, IntegerArguments) {
    struct Case {
        const char* expected;
        std::string actual;
    };
    // A char prints as a character but uint8_t(65) as 65, so the two must stay distinct argument
    // types. The largest uint64_t would turn into -1 through a signed type, and through a double
    // it would end in 616 instead of 615.
    const Case cases[] = {
        {"A", format("{0}", 'A')},
        {"[  x]", format("[{0,3}]", 'x')},
        {"한", format("{0}", char16_t(0xD55C))},
        {"18446744073709551615", format("{0}", std::numeric_limits<uint64_t>::max())},
        {"18,446,744,073,709,551,615", format("{0:N0}", std::numeric_limits<uint64_t>::max())},
        {"4294967295 65", format("{0} {1}", std::numeric_limits<uint32_t>::max(), uint8_t(65))},
        {"-128 255", format("{0} {1}", int8_t(-128), uint8_t(255))},
        {"0042", format("{0:D4}", uint16_t(42))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_P(TextTest, FormatNeverThrowsOnBadInput) {
    struct Case {
        const char* fmt;
        const char* expected;
        int warnings;
    };
    // An index without an argument leaves its placeholder in the output and logs a warning. Braces
    // that do not form a placeholder are copied as they are, without one.
    const Case cases[] = {
        {"{3} and {0}", "{3} and x", 1},
        {"{0:Q7}", "x", 0}, // text takes no spec
        {"open {0", "open {0", 0},
        {"{", "{", 0},
        {"{a}", "{a}", 0},
        {"{0,}", "{0,}", 0},
        {"}{", "}{", 0},
        {"{-1}", "{-1}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        // Cleared before each case so that the count belongs to this format alone.
        Log::ClearCaptured();
        EXPECT_EQ(format(c.fmt, "x"), c.expected);
        EXPECT_EQ(warnings(), c.warnings);
    }
    Log::ClearCaptured();
    // For a number, an unknown spec is ignored with a warning and the value prints as if none were
    // given; two such placeholders make two warnings.
    EXPECT_EQ(format("{0:Q7}|{0:E}", 2.5), "2.5|2.5");
    EXPECT_EQ(warnings(), 2);
}

TEST_P(TextTest, FixedRoundsFifteenDigitsHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Values are first taken to 15 significant digits, then rounded half away from zero. 1.005 is
    // stored slightly below that number, yet its 15 digits read 1.005 and give 1.01.
    // 1.0049999999999 has just 14 digits, so it stays below the half and gives 1.00. A result of
    // zero carries no minus sign.
    const Case cases[] = {
        {12.5, 0, "13"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},
        {-0.4, 0, "0"},
        {-0.0, 2, "0.00"},
        {9.995, 2, "10.00"},
        {2.675, 2, "2.68"},
        {0.35, 1, "0.4"},
        {1.0049999999999, 2, "1.00"},
        {99.5, 0, "100"},
        {0.5, 0, "1"},
        {1e20, 1, "100000000000000000000.0"},
        {5e-324, 3, "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected);
    }
    EXPECT_EQ(format("{0:F1}", 0.25f), "0.3");
    EXPECT_EQ(format("{0:F2}", 0.1f), "0.10");
}

// Expected texts printed by the C# runtime the game's texts were written for
// (tools/formatting/regenerate.sh).
struct RuntimeCase {
    char kind; // 'f' float, 'd' double
    // Raw bits fix the input exactly, with no decimal literal in between; a float uses the low 32
    // bits.
    uint64_t bits;
    const char* spec;
    const char* expected;
    const char* note;
};
const RuntimeCase kRuntimeTable[] = {
#include "FormatTable.inc"
};

TEST_P(TextTest, InterfaceNumbersReadAsTheRuntimePrintsThem) {
    for (const RuntimeCase& c : kRuntimeTable) {
        FormatArg arg = c.kind == 'f' ? FormatArg(std::bit_cast<float>(uint32_t(c.bits)))
                                      : FormatArg(std::bit_cast<double>(c.bits));
        // An empty spec means a plain placeholder, so the colon is left out too.
        std::string pattern = *c.spec ? std::string("{0:") + c.spec + "}" : "{0}";
        EXPECT_EQ(formatArgs(pattern, {arg}), c.expected)
            << c.note << ", " << c.kind << " " << std::hex << c.bits;
    }
    EXPECT_EQ(warnings(), 0);
}

// Files keep the shortest digits that read back exactly.
TEST_P(TextTest, ShortForms) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // The digits depend on the type: 0.1 + 0.2 needs 17 of them as a double, while the float sum
    // is the float nearest 0.3 and prints as that. Exponents begin at 1E+15 on the large side and
    // at 1E-05 on the small side; 1e14 and 0.0001 are still written out.
    const Case cases[] = {
        {shortForm(2.0), "2"},
        {shortForm(0.5f), "0.5"},
        {shortForm(2.5f), "2.5"},
        {shortForm(-0.0), "0"},
        {shortForm(1e15), "1E+15"},
        {shortForm(1e14), "100000000000000"},
        {shortForm(1e-5), "1E-05"},
        {shortForm(0.0001), "0.0001"},
        {shortForm(1.5e-7f), "1.5E-07"},
        {shortForm(0.1 + 0.2), "0.30000000000000004"},
        {shortForm(0.1f + 0.2f), "0.3"},
        {shortForm(std::nan("")), "NaN"},
        {shortForm(-INFINITY), "-Infinity"},
        {shortForm(-123.25), "-123.25"},
        {shortForm(roundHalfEven(12.499f, 2)), "12.5"},
        {shortForm(roundHalfEven(1.0f / 3, 2)), "0.33"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_P(TextTest, RoundingHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The expected -0 is an integer
    // literal and thus plain 0; as both zeros compare equal, the sign of the result is not
    // checked.
    const double cases[][2] = {{2.5, 2},   {3.5, 4}, {-2.5, -2}, {14.5, 14},
                               {15.5, 16}, {0.5, 0}, {-0.5, -0}, {1.4999, 1}};
    for (auto& c : cases)
        EXPECT_EQ(roundHalfEven(c[0]), c[1]) << c[0];
    EXPECT_EQ(roundHalfEven(2.5f), 2.0f);
    // Both inputs are exact in binary and scale to true ties: 12.5 goes down to 12 and 37.5 up to
    // 38.
    EXPECT_EQ(roundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(roundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(roundHalfEven(1e300, 2), 1e300); // beyond 2^52 after scaling: unchanged
    // 12.345f is really about 12.34500027, just above the tie, so it rounds up. Scaled in single
    // precision it would become exactly 1234.5 and end as 12.34.
    EXPECT_EQ(roundHalfEven(12.345f, 2), 12.35f);
    // Single precision checks the build relies on.
    volatile float f = 1.2f;
    EXPECT_EQ(double(3 * f), 3.6000001430511475);
    EXPECT_EQ(std::floor(120 / f), 99);
    EXPECT_EQ(std::floor(36 / f), 29);
}

TEST_P(TextTest, SaturatingToInt32) {
    // The errors below are expected, so they are captured without being echoed.
    Log::SetEcho(false);
    EXPECT_EQ(toInt32(-3.9), -3);
    // The range is judged after the fraction is cut off: 2147483647.9 truncates to the largest int
    // and logs nothing.
    EXPECT_EQ(toInt32(2147483647.9), 2147483647);
    EXPECT_EQ(toInt32(-2147483648.9), -2147483648);
    EXPECT_EQ(Log::Captured().size(), 0u);
    EXPECT_EQ(toInt32(1e10), 2147483647);
    EXPECT_EQ(toInt32(-1e10), -2147483647 - 1);
    EXPECT_EQ(toInt32(std::nan("")), 0);
    EXPECT_EQ(toInt32(INFINITY), 2147483647);
    Log::SetEcho(true);
    int errors = 0;
    for (const LogEntry& e : Log::Captured())
        errors += e.level == LogLevel::Error;
    // One error for each call that could not keep its value: the two of magnitude 1e10, NaN and
    // infinity.
    EXPECT_EQ(errors, 4);
}

TEST_P(TextTest, ParsingInt32) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Surrounding white space is allowed, but the rest must be one whole decimal number with its
    // sign attached. Out-of-range text gives no value, unlike toInt32, which clamps. Leading zeros
    // do not mean octal.
    const Case cases[] = {
        {"42", 42},
        {" \t-17\n", -17},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"", {}},
        {"  ", {}},
        {"1.5", {}},
        {"1,000", {}},
        {"0x1F", {}},
        {"- 1", {}},
        {"+", {}},
        {"12a", {}},
        {"007", 7},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt32(c.text), c.value);
    }
    EXPECT_EQ(parseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
}

TEST_P(TextTest, ParsingReals) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The decimal point is a dot under either locale, so "1,5" is refused even where the C library
    // would read a comma. Names for infinity and NaN are refused too, as is 1e999, which would
    // overflow to infinity.
    const Case cases[] = {
        {"1.5", 1.5},     {" -2.25 ", -2.25}, {".5", 0.5},   {"5.", 5.0},     {"+1e3", 1000.0},
        {"2E-2", 0.02},   {"0", 0.0},         {"1,5", {}},   {"1.000,5", {}}, {"0x10", {}},
        {"Infinity", {}}, {"NaN", {}},        {"inf", {}},   {"", {}},        {".", {}},
        {"1e", {}},       {"e5", {}},         {"1.5.2", {}}, {"1e999", {}},   {"3.6000001", 3.6000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseReal(c.text), c.value);
    }
    EXPECT_EQ(parseFloat("3.6000001"), 3 * 1.2f);
}

TEST_P(TextTest, JsonNumbersIgnoreTheLocale) {
    json::Result r = json::parse("[1.5, 3.6000001, -2.5e-3]");
    ASSERT_TRUE(r.hasValue());
    EXPECT_EQ(r.value()[0].asDouble(), 1.5);
    EXPECT_EQ(r.value()[1].asFloat(), 3 * 1.2f);
    // Writing gives the shortest digits again, and -2.5e-3 comes back in plain notation because
    // its exponent is small.
    EXPECT_EQ(json::write(r.value()), "[1.5,3.6000001,-0.0025]");
    json::Value f = 0.5f;
    EXPECT_EQ(json::write(f), "0.5");
}

TEST_P(TextTest, EnumNames) {
    EXPECT_EQ(enumName(eJob::mage), "mage");
    EXPECT_EQ("job_" + toLower(enumName(eJob(117))), "job_117");
    // Reading trims white space and ignores case. Numbers are accepted as well, even those without
    // a name, so what enumName writes for 117 can be read back.
    EXPECT_EQ(enumFromText<eJob>("  ROUGE "), eJob::rouge);
    EXPECT_EQ(enumFromText<eJob>("2"), eJob::mage);
    EXPECT_EQ(enumFromText<eJob>("117"), eJob(117));
    EXPECT_EQ(enumFromText<eJob>("thief"), std::nullopt);
    EXPECT_EQ(enumFromText<eJob>(""), std::nullopt);
}

TEST(Utf16, CountsAndUnits) {
    const std::string text = "a한😀b"; // 1 + 1 + 2 + 1 units
    EXPECT_EQ(utf16Length(text), 5u);
    // Indexes count UTF-16 units, not bytes or characters. The emoji U+1F600 takes units 2 and 3
    // as the pair D83D, DE00, and asking for the unit at the length gives 0.
    EXPECT_EQ(utf16UnitAt(text, 1), u'한');
    EXPECT_EQ(utf16UnitAt(text, 2), char16_t(0xD83D));
    EXPECT_EQ(utf16UnitAt(text, 3), char16_t(0xDE00));
    EXPECT_EQ(utf16UnitAt(text, 5), 0);
    EXPECT_EQ(toUtf16(text), u"a한😀b");
    EXPECT_EQ(toUtf8(u"a한😀b"), text);
    EXPECT_EQ(utf16Prefix(text, 3), "a한"); // never half a pair
    EXPECT_EQ(utf16Prefix(text, 4), "a한😀");
    // Half a pair has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD. An invalid UTF-8 byte
    // turns into the same character the other way.
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(toUtf16("\xFF"), std::u16string(1, char16_t(0xFFFD)));
    std::vector<CodePoint> cps = codePoints(text);
    ASSERT_EQ(cps.size(), 4u);
    EXPECT_EQ(cps[2].value, U'😀');
    // Offsets count UTF-8 bytes: one for "a" and three for the syllable put the emoji at 4.
    EXPECT_EQ(cps[2].offset, 4u);
    EXPECT_EQ(cps[2].length, 4u);
    // The last syllable of a word, as the game tests Hangul endings.
    EXPECT_TRUE(cps[1].value >= 0xAC00 && cps[1].value <= 0xD7A3);
}

} // namespace
} // namespace morvane::platform
