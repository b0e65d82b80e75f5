/*
 * Checks the countdown to the end of the current month, first as plain text and then on a live
 * label. The formatting tests pass the time and language code directly, so they need neither a
 * clock nor a scene. The label test sets the world's clock and steps frames to see the text
 * refresh.
 */
#include <gtest/gtest.h>

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/LocalizedSeasonTimer.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "support/World.h"

using namespace morvane;
using platform::DateTime;
using platform::DateTimeKind;

namespace {

DateTime utc(int y, int mo, int d, int h, int mi, int s) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

TEST(SeasonTimerText, CountsDownToTheLastSecondOfTheMonth) {
    struct Case {
        const char* name;
        DateTime now;
        const char* code;
        const char* expected;
    };
    // The target is 23:59:59 on the last day of the month: from 29 January 10:00 to 31 January
    // 23:59:59 is 2 days 13:59:59. The day part is left out when it is zero, and month lengths
    // follow the calendar, so February starts with 27 days left, or 28 in a leap year.
    const Case cases[] = {
        {"example", utc(2025, 1, 29, 10, 0, 0), "en", "Time Left: 2 days 13:59:59 remaining"},
        {"last day: time only", utc(2025, 1, 31, 10, 0, 0), "en", "Time Left: 13:59:59 remaining"},
        {"first instant of a month", utc(2025, 2, 1, 0, 0, 0), "en", "Time Left: 27 days 23:59:59 remaining"},
        {"leap February", utc(2024, 2, 1, 0, 0, 0), "en", "Time Left: 28 days 23:59:59 remaining"},
        {"December rolls into January", utc(2025, 12, 31, 23, 59, 58), "en", "Time Left: 00:00:01 remaining"},
        {"at the end itself", utc(2025, 4, 30, 23, 59, 59), "en", "Time Left: 00:00:00 remaining"},
        {"Korean has no remaining-label", utc(2025, 1, 29, 10, 0, 0), "kr", "남은 시간: 2일 13:59:59"},
        {"Japanese", utc(2025, 1, 31, 10, 0, 0), "jp", "残り時間: 13:59:59 残り"},
        {"German", utc(2025, 1, 29, 10, 0, 0), "de", "Verbleibende Zeit: 2 Tage 13:59:59 übrig"},
        {"Arabic", utc(2025, 1, 29, 10, 0, 0), "ar", "الوقت المتبقي: 2 يوم 13:59:59 المتبقية"},
        {"unknown code uses English", utc(2025, 1, 29, 10, 0, 0), "pt",
         "Time Left: 2 days 13:59:59 remaining"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalizedSeasonTimer::FormatSeasonTimer(c.now, c.code), c.expected);
    }
}

class SeasonTimerLabel : public test::World {};

TEST_F(SeasonTimerLabel, RefreshesEverySecondEvenAtTimeScaleZero) {
    clock().set(utc(2025, 1, 31, 23, 59, 50));
    platform::Object& o = platform::Object::Create("Season");
    auto& label = o.addComponent<platform::Label>();
    auto& timer = o.addComponent<LocalizedSeasonTimer>();
    timer.seasonTimerText = label.handle<platform::Label>();
    step(); // the clock moves with the frame: 8.98 s are left at the first refresh
    EXPECT_EQ(label.text(), "Time Left: 00:00:08 remaining");
    runtime().setTimeScale(0);
    // After 3.5 more seconds about 5.5 s are left. The refresh at the third second saw 5.98 s, and
    // the fraction is cut off, so the label reads 5. A timer running on scaled time would still
    // show 8.
    stepSeconds(3.5);
    EXPECT_EQ(label.text(), "Time Left: 00:00:05 remaining");
}

} // namespace
