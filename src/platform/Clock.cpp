/*
 * Implements calendar arithmetic, text formatting and parsing, and the replaceable clocks behind
 * "now". A DateTime is a count of 100-nanosecond ticks since 0001-01-01 plus a kind; calendar
 * fields are not stored but worked out from the day number through the two civil-date helpers.
 * Times and zone offsets come from the installed clock, so a fake one changes what the whole class
 * sees as now. Stamps may have a clock of their own and otherwise follow the current one. The
 * clock slots are plain statics without a lock.
 */
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace morvane::platform {
namespace {

// Days since 0001-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last and
    // keeps the month formula regular.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The adjustment makes the division round down for
    // negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the year counted from 1 March = 0; the 153 / 5 term yields the month starts with
    // their pattern of 31 and 30 days.
    const unsigned doy = (153 * unsigned(m + (m > 2 ? -3 : 9)) + 2) / 5 + unsigned(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2000-03-01 the era is 5 and doe is 0, so the result is 730485 - 306 = 730179.
    return era * 146097 + int64_t(doe) - 719468 + 719162; // 1970-based, moved to year 1
}

struct Civil {
    int y, m, d;
};
// The inverse of daysFromCivil. Day 730179 gives z = 730485, era 5 and doe 0, which leads back to
// 2000-03-01.
Civil civilFromDays(int64_t days) {
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days passed so far before dividing, so the last day of a leap year does
    // not spill into the next.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year they belong to.
    return {int(y + (m <= 2)), int(m), int(d)};
}

// Beyond the calendar's range (or NaN) the result is pinned to its ends instead of
// overflowing.
constexpr double kMaxMillis = double(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
// Rounds to whole milliseconds, halves away from zero: 0.0016 s is 1.6 ms, plus 0.5 is 2.1, cut to
// 2 ms or 20000 ticks.
int64_t roundedMillisTicks(double value, double millisPerUnit) {
    double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // NaN would pass through clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(millis))
        return 0;
    millis = std::clamp(millis, -kMaxMillis, kMaxMillis);
    return int64_t(millis) * TimeSpan::TicksPerMillisecond;
}

std::shared_ptr<WallClock>& current() {
    static std::shared_ptr<WallClock> c = std::make_shared<SystemClock>();
    return c;
}

// Empty until InstallStamps fills it; Stamps() then falls back on the current clock.
std::shared_ptr<WallClock>& stamps() {
    static std::shared_ptr<WallClock> c;
    return c;
}

// Pads with zeros up to width but never shortens: a longer number is written in full.
void appendNumber(std::string& out, int64_t value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(value));
    out += buf;
}

// Reads exactly n digits and checks the bounds itself, so callers may ask past the end. On failure
// value may already have been changed.
bool digits(std::string_view s, size_t at, size_t n, int& value) {
    if (at + n > s.size())
        return false;
    value = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Keeps single ticks, where roundedMillisTicks stops at milliseconds. Clamping comes first so that
// llround gets a value that fits; the caller must keep NaN out.
int64_t roundedTicks(double seconds) {
    const double ticks = std::clamp(seconds * double(TimeSpan::TicksPerSecond), -double(DateTime::MaxTicks),
                                    double(DateTime::MaxTicks));
    return int64_t(std::llround(ticks));
}

} // namespace

DateTime DateTime::AddTicks(int64_t t) const {
    // Kept within 0001-01-01 .. 9999-12-31 (the original refuses beyond; pinning never crashes).
    int64_t sum;
    // After an overflow sum has wrapped and is useless, so the sign of t tells which end was
    // passed.
    if (__builtin_add_overflow(ticks_, t, &sum))
        sum = t < 0 ? 0 : MaxTicks;
    return FromTicks(std::clamp<int64_t>(sum, 0, MaxTicks), kind_);
}

TimeSpan TimeSpan::FromSeconds(double s) {
    return TimeSpan(roundedMillisTicks(s, 1000.0));
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return TimeSpan(roundedMillisTicks(ms, 1.0));
}
TimeSpan TimeSpan::FromDays(double d) {
    return TimeSpan(roundedMillisTicks(d, 86'400'000.0));
}

// Hours are not folded into days: 90061 seconds read "25:01:01". Parts of a second are dropped.
std::string TimeSpan::ToClockText() const {
    std::string out;
    int64_t t = ticks_ < 0 ? -ticks_ : ticks_;
    if (ticks_ < 0)
        out += '-';
    appendNumber(out, t / TicksPerHour, 2);
    out += ':';
    appendNumber(out, (t / TicksPerMinute) % 60, 2);
    out += ':';
    appendNumber(out, (t / TicksPerSecond) % 60, 2);
    return out;
}

// The parts are not checked here; a caller with outside data must do so first, as ParseServer
// does.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    ticks_ = daysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

int DateTime::Year() const {
    return civilFromDays(ticks_ / TimeSpan::TicksPerDay).y;
}
int DateTime::Month() const {
    return civilFromDays(ticks_ / TimeSpan::TicksPerDay).m;
}
int DateTime::Day() const {
    return civilFromDays(ticks_ / TimeSpan::TicksPerDay).d;
}
int DateTime::DayOfYear() const {
    // The day number minus that of 1 January, plus one, so the first day of the year is 1.
    return int(ticks_ / TimeSpan::TicksPerDay - daysFromCivil(Year(), 1, 1)) + 1;
}

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 gives 0 days, which also guards the table index.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::AddSeconds(double s) const {
    return AddTicks(roundedMillisTicks(s, 1000.0));
}
DateTime DateTime::AddMilliseconds(double ms) const {
    return AddTicks(roundedMillisTicks(ms, 1.0));
}
DateTime DateTime::AddMinutes(double m) const {
    return AddTicks(roundedMillisTicks(m, 60'000.0));
}
DateTime DateTime::AddHours(double h) const {
    return AddTicks(roundedMillisTicks(h, 3'600'000.0));
}
DateTime DateTime::AddDays(double d) const {
    return AddTicks(roundedMillisTicks(d, 86'400'000.0));
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = civilFromDays(ticks_ / TimeSpan::TicksPerDay);
    // Counts months from year 0, so the carry into the year falls out of the division. 2024-01-31
    // plus 1 gives 24289, which is year 2024, month 2.
    int index = c.y * 12 + (c.m - 1) + months;
    int y = index / 12;
    int m = index % 12 + 1;
    // A day the target month lacks becomes its last one: the 31st turns into 29 February 2024. The
    // time of day is kept below.
    int d = std::min(c.d, DaysInMonth(y, m));
    return FromTicks(daysFromCivil(y, m, d) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::UtcNow() {
    return FromTicks(Clock::Current().utcNow().Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

// Takes time and offset from the same stamp clock. ToLocalTime would not do, as it asks the
// current clock for the offset.
DateTime DateTime::StampNow() {
    WallClock& clock = Clock::Stamps();
    const DateTime utc = FromTicks(clock.utcNow().Ticks(), DateTimeKind::Utc);
    return FromTicks(utc.Ticks() + clock.localOffset(utc).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::ToLocalTime() const {
    // Only Local is returned as it is; another kind is treated as UTC.
    if (kind_ == DateTimeKind::Local)
        return *this;
    return FromTicks(ticks_ + Clock::Current().localOffset(*this).Ticks(), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    // localOffset expects a UTC time, which is what is being looked for, so the local ticks stand
    // in for it.
    DateTime guess = FromTicks(ticks_, DateTimeKind::Utc);
    return FromTicks(ticks_ - Clock::Current().localOffset(guess).Ticks(), DateTimeKind::Utc);
}

// Works through runs of the same letter, whose length sets the width: "yy" gives the year's last
// two digits, "yyyy" all four. Other characters are copied as they are.
std::string DateTime::ToString(std::string_view pattern) const {
    Civil c = civilFromDays(ticks_ / TimeSpan::TicksPerDay);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == ch)
            ++run;
        switch (ch) {
        case 'y':
            appendNumber(out, run <= 2 ? c.y % 100 : c.y, int(run <= 2 ? 2 : run));
            break;
        case 'M':
            appendNumber(out, c.m, int(std::min<size_t>(run, 2)));
            break;
        case 'd':
            appendNumber(out, c.d, int(std::min<size_t>(run, 2)));
            break;
        case 'H':
            appendNumber(out, Hour(), int(std::min<size_t>(run, 2)));
            break;
        case 'm':
            appendNumber(out, Minute(), int(std::min<size_t>(run, 2)));
            break;
        case 's':
            appendNumber(out, Second(), int(std::min<size_t>(run, 2)));
            break;
        case 'f': {
            size_t n = std::min<size_t>(run, 7);
            int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
            // Cuts digits off without rounding: with "fff" 1234567 ticks are divided by 10 four
            // times and print "123".
            for (size_t k = n; k < 7; ++k)
                frac /= 10;
            appendNumber(out, frac, int(n));
            break;
        }
        case '\'': {
            size_t end = pattern.find('\'', i + 1);
            // A quote left open takes the rest of the pattern. The continue skips the step by run,
            // because i is already behind the closing quote.
            if (end == std::string_view::npos)
                end = pattern.size();
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        default:
            out.append(run, ch);
            break;
        }
        i += run;
    }
    return out;
}

// Prints the stored ticks with a Z and converts nothing, so the value must already be UTC.
std::string DateTime::ToIsoUtc() const {
    std::string out = ToString("yyyy-MM-dd'T'HH:mm:ss");
    int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
    if (frac != 0) {
        std::string f;
        appendNumber(f, frac, 7);
        // Trailing zeros go: half a second is 5000000 ticks and prints ".5". A whole second has no
        // fraction at all.
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        out += '.';
        out += f;
    }
    out += 'Z';
    return out;
}

// Reads a date and time with optional fraction and zone and returns it in UTC.
// "2024-05-01T12:00:00.25+09:00" becomes 03:00:00.25; without a zone the time counts as UTC
// already.
std::optional<DateTime> DateTime::ParseServer(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The order matters: the size test must come before the direct reads such as s[4] and s[10].
    if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-' ||
        !digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, h) || s[13] != ':' ||
        !digits(s, 14, 2, mi) || s[16] != ':' || !digits(s, 17, 2, se))
        return std::nullopt;
    // The month is tested before the day, whose limit depends on it and on the year, so 30
    // February is refused.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59 || y < 1)
        return std::nullopt;
    size_t at = 19;
    int64_t fraction = 0;
    if (at < s.size() && s[at] == '.') {
        size_t n = 0;
        ++at;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            // Seven digits are single ticks; a longer fraction is refused and not rounded.
            if (++n > 7)
                return std::nullopt;
            fraction = fraction * 10 + (s[at] - '0');
            ++at;
        }
        if (n == 0)
            return std::nullopt;
        // Scales the digits to ticks: "25" gains five zeros and becomes 2500000, a quarter of a
        // second.
        for (size_t k = n; k < 7; ++k)
            fraction *= 10;
    }
    int64_t offset = 0;
    if (at < s.size()) {
        if (s[at] == 'Z' && at + 1 == s.size()) {
            // A zone must end the text, so characters behind the Z or the offset make the whole
            // text invalid.
            ++at;
        } else if ((s[at] == '+' || s[at] == '-') && at + 6 == s.size() && s[at + 3] == ':') {
            int oh, om;
            if (!digits(s, at + 1, 2, oh) || !digits(s, at + 4, 2, om) || oh > 14 || om > 59)
                return std::nullopt;
            offset = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (s[at] == '-' ? -1 : 1);
            at = s.size();
        } else {
            return std::nullopt;
        }
    }
    DateTime local(y, mo, d, h, mi, se, 0, DateTimeKind::Utc);
    // A zone ahead of UTC has a positive offset, which is why it is subtracted.
    return FromTicks(local.Ticks() + fraction - offset, DateTimeKind::Utc);
}

DateTime SystemClock::utcNow() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 nanoseconds, hence the division; the day count moves the start from 1970 to
    // year 1.
    return DateTime::FromTicks(daysFromCivil(1970, 1, 1) * TimeSpan::TicksPerDay + sinceEpoch / 100,
                               DateTimeKind::Utc);
}

// Asks the system's zone rules for that moment, so summer time is included. If the conversion
// fails the offset is zero.
TimeSpan SystemClock::localOffset(const DateTime& utc) {
    const int64_t epochTicks = daysFromCivil(1970, 1, 1) * TimeSpan::TicksPerDay;
    std::time_t t = std::time_t((utc.Ticks() - epochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return TimeSpan();
    return TimeSpan(int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

void FakeClock::advance(double seconds) {
    // Infinity and NaN leave the clock where it is.
    if (!std::isfinite(seconds))
        return;
    now_ = now_.AddTicks(roundedTicks(seconds));
}

WallClock& Clock::Current() {
    return *current();
}

void Clock::Install(std::shared_ptr<WallClock> clock) {
    // Null is ignored, so the slot is never empty and Current() can dereference it without a test.
    if (clock)
        current() = std::move(clock);
}

FakeClock& Clock::InstallFake() {
    auto fake = std::make_shared<FakeClock>();
    // Taken before the pointer is moved away. The slot is the fake's only owner, so the reference
    // ends when another clock is installed.
    FakeClock& ref = *fake;
    current() = std::move(fake);
    return ref;
}

void Clock::InstallSystem() {
    current() = std::make_shared<SystemClock>();
}

void Clock::OnFrame(double unscaledDelta) {
    // Frame time goes to the current clock only; a separate stamp clock is not advanced here.
    current()->onFrame(unscaledDelta);
}

WallClock& Clock::Stamps() {
    return stamps() ? *stamps() : *current();
}

void Clock::InstallStamps(std::shared_ptr<WallClock> clock) {
    // Null is allowed here, unlike in Install: it makes stamps follow the current clock again.
    stamps() = std::move(clock);
}

} // namespace morvane::platform
