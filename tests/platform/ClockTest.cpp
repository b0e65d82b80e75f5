/*
 * Checks the date and time types, their text forms and the choice of the system language. The
 * first test drives the fake clock by frames and by hand; the others work on fixed values, so they
 * do not depend on the time of the run. Dates count ticks of 100 ns from the start of year 1, and
 * the expected texts follow from that resolution and range. The language test changes environment
 * variables of the whole process and has to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

class ClockTest : public test::World {};

TEST_F(ClockTest, TheFakeClockStartsFixedAndMovesWithTheFrames) {
    DateTime start = DateTime::UtcNow();
    EXPECT_EQ(start.ToIsoUtc(), "2024-03-05T12:00:00Z");
    EXPECT_EQ(start.Kind(), DateTimeKind::Utc);
    stepSeconds(2.0);
    // Exact equality holds because a test frame is 1/64 s, which is 156250 whole ticks; 128 frames
    // make 2 s without rounding.
    EXPECT_EQ((DateTime::UtcNow() - start).TotalSeconds(), 2.0);
    Time::setTimeScale(0.0f);
    stepSeconds(1.0); // real time goes on at time scale 0
    EXPECT_EQ((DateTime::UtcNow() - start).TotalSeconds(), 3.0);

    clock().set(DateTime(2025, 12, 31, 23, 0, 0, 0, DateTimeKind::Utc));
    // Nine hours ahead, 23:00 on 31 December becomes 08:00 on 1 January, so day, month and year
    // all have to roll over. ToUniversalTime takes the same nine hours off again.
    clock().setLocalOffset(TimeSpan(9, 0, 0));
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm:ss"), "2026-01-01 08:00:00");
    EXPECT_EQ(local.ToUniversalTime().ToString("yyyyMMdd_HHmmss"), "20251231_230000");
    clock().advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(DateTime::UtcNow().ToString("HH:mm:ss"), "23:01:30");
}

TEST_F(ClockTest, FieldsAndArithmetic) {
    DateTime d(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    // Days of the week count from Sunday as 0.
    EXPECT_EQ(d.DayOfWeek(), 4); // Thursday
    // 31 days of January and 29 of February make 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 719162 days lie between the two dates, each of 864000000000 ticks.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);

    struct Case {
        const char* name;
        DateTime result;
        const char* text;
    };
    // Adding months keeps the day where the target month has it, as from 29 February to 29 March,
    // and else takes the month's last day, as from 31 January 2023 to 28 February. Taking 30.25 s
    // from 13:45:30.250 also uses up the milliseconds.
    const Case cases[] = {
        {"months clamp the day", d.AddMonths(1), "2024-03-29 13:45:30"},
        {"Jan 31 + 1 month", DateTime(2023, 1, 31).AddMonths(1), "2023-02-28 00:00:00"},
        {"December to January", DateTime(2024, 12, 15).AddMonths(1), "2025-01-15 00:00:00"},
        {"minus months", DateTime(2024, 1, 15).AddMonths(-2), "2023-11-15 00:00:00"},
        {"add days", d.AddDays(1), "2024-03-01 13:45:30"},
        {"add negative seconds", d.AddSeconds(-30.25), "2024-02-29 13:45:00"},
        {"UTC midnight", DateTime::UtcMidnight(2024, 10, 15), "2024-10-15 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.ToString("yyyy-MM-dd HH:mm:ss"), c.text);
    }

    // Outside the calendar the result is pinned to its ends.
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(10).Ticks(), DateTime::MaxTicks);
    // So large a value does not fit a 64-bit tick count, and converting it unchecked would be
    // undefined behaviour; the result has to be pinned before that.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-1e300).Ticks(), 0);
    // NaN compares false with everything, so a plain range check lets it through. It has to add
    // nothing.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::nan("")), DateTime(2024, 1, 1));
    // 999 ms and 9999 ticks make .9999999, the last tick of the calendar, which must not be pinned
    // or carried over.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).ToIsoUtc(),
              "9999-12-31T23:59:59.9999999Z");

    // Two full days lead to 1 November 22:30:15, and 1:29:45 remain until midnight. Hours() gives
    // only that remainder, while the clock text folds the days in: 2 * 24 + 1 = 49.
    TimeSpan span = DateTime(2024, 11, 2, 0, 0, 0) - DateTime(2024, 10, 30, 22, 30, 15);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 29);
    EXPECT_EQ(span.Seconds(), 45);
    EXPECT_EQ(span.ToClockText(), "49:29:45");
    EXPECT_EQ(TimeSpan::FromSeconds(3725).ToClockText(), "01:02:05");
}

TEST_F(ClockTest, IsoTextDropsTrailingFractionZeros) {
    struct Case {
        DateTime value;
        const char* iso;
    };
    // Only zeros at the end go: 123 ms and 4 ticks keep the inner ones as .1230004, and a zero
    // fraction loses its point as well.
    const Case cases[] = {
        {DateTime(), "0001-01-01T00:00:00Z"},
        {DateTime(2024, 3, 5, 12, 0, 0, 500), "2024-03-05T12:00:00.5Z"},
        {DateTime(2024, 3, 5, 12, 0, 0, 123).AddTicks(4), "2024-03-05T12:00:00.1230004Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToIsoUtc(), c.iso);
}

TEST_F(ClockTest, ServerDatesParseOrFail) {
    struct Case {
        const char* text;
        const char* isoUtc; // null: fails
    };
    // A text without an offset is read as UTC, and a given offset is taken off: 12:00 at +09:00 is
    // 03:00, at -01:30 it is 13:30. Seven fraction digits reach down to one tick, so an eighth is
    // refused, and 30 February fails instead of rolling into March.
    const Case cases[] = {
        {"2024-03-05T12:00:00Z", "2024-03-05T12:00:00Z"},
        {"2024-03-05 12:00:00", "2024-03-05T12:00:00Z"},
        {"2024-03-05T12:00:00.1234567Z", "2024-03-05T12:00:00.1234567Z"},
        {"2024-03-05T12:00:00.5+09:00", "2024-03-05T03:00:00.5Z"},
        {"2024-03-05T12:00:00-01:30", "2024-03-05T13:30:00Z"},
        {"2024-03-05", nullptr},
        {"2024-03-05T12:00:00.12345678Z", nullptr},
        {"2024-02-30T12:00:00Z", nullptr},
        {"2024-03-05T12:00:00 junk", nullptr},
        {"2024-03-05T12:00:00.Z", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::ParseServer(c.text);
        if (!c.isoUtc) {
            EXPECT_FALSE(parsed.has_value());
            continue;
        }
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->ToIsoUtc(), c.isoUtc);
    }
}

TEST_F(ClockTest, SystemLanguageFromTheLocale) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The part before "_" selects the language; the region matters here only for Chinese. The
    // encoding after "." and the modifier after "@" have no effect.
    const Case cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"en_US", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"pt_BR", SystemLanguage::Other},
        {"C", SystemLanguage::Other},
        {"de_DE@euro", SystemLanguage::German},
        {"sv", SystemLanguage::Swedish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language);
    }
    EXPECT_EQ(Application::platform(), RuntimePlatform::Linux);

    // LC_ALL, then LC_MESSAGES, then LANG; an empty one does not count.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // The text is copied because a later setenv may invalidate the pointer from getenv. An
        // empty optional marks a variable that was not set, which is not the same as one set to
        // "".
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    setenv("LC_ALL", "ru_RU", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    // The checks above are EXPECTs, which do not leave the test when they fail, so the environment
    // is restored in that case too.
    for (const Saved& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
}

} // namespace
} // namespace morvane::platform
