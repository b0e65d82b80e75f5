#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform {

// A duration in 100-ns ticks.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromDays(double d);

    constexpr int64_t Ticks() const { return ticks_; }
    // Components (truncated toward zero, as the fields of a duration).
    constexpr int Days() const { return int(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return int((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return int((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return int((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return int((ticks_ / TicksPerMillisecond) % 1000); }
    constexpr double TotalDays() const { return double(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return double(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return double(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return double(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return double(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "hh:mm:ss" with two-digit fields (hours past a day keep counting).
    std::string ToClockText() const;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// 100-ns ticks since 0001-01-01T00:00:00 with a kind.
class DateTime {
public:
    // 9999-12-31T23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3155378975999999999LL;

    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        DateTime d;
        d.ticks_ = ticks;
        d.kind_ = kind;
        return d;
    }
    static DateTime MinValue() { return DateTime(); }
    static DateTime UtcMidnight(int year, int month, int day) {
        return DateTime(year, month, day, 0, 0, 0, 0, DateTimeKind::Utc);
    }

    // From the installed wall clock.
    static DateTime UtcNow();
    static DateTime Now();
    // The local date and time written into records and files, from the stamp clock.
    static DateTime StampNow();

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return int((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return int((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return int((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    // 0 = Sunday.
    int DayOfWeek() const { return int((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Fractions are rounded to the millisecond, as the classic runtime did.
    DateTime AddSeconds(double s) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;
    // Day clamped to the target month's length; December + 1 is January of the next year.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    DateTime AddTicks(int64_t t) const;
    DateTime operator+(TimeSpan t) const { return AddTicks(t.Ticks()); }
    DateTime operator-(TimeSpan t) const { return AddTicks(-t.Ticks()); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }
    // Instants compare by ticks alone, whatever their kinds.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Through the installed clock's zone. A UTC value converts; a local one is kept.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // Custom pattern: yyyy MM dd HH mm ss f..fffffff, quoted or other characters verbatim
    // ("yyyy-MM-dd HH:mm:ss", "yyyyMMdd_HHmmss").
    std::string ToString(std::string_view pattern) const;
    // "yyyy-MM-ddTHH:mm:ss[.fffffff]Z", trailing fraction zeros dropped.
    std::string ToIsoUtc() const;
    // Server dates: "yyyy-MM-dd", 'T' or ' ', "HH:mm:ss", an optional fraction of up to seven
    // digits, then "Z", "+hh:mm"/"-hh:mm" or nothing (UTC). Answers the UTC instant.
    static std::optional<DateTime> ParseServer(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The wall clock behind DateTime::UtcNow / Now.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime utcNow() = 0;
    // Local offset from UTC at that instant.
    virtual TimeSpan localOffset(const DateTime& utc) = 0;
    // Each frame's unscaled step (the fake clock moves with it).
    virtual void onFrame(double /*seconds*/) {}
};

// The system clock and time zone (localtime_r).
class SystemClock : public WallClock {
public:
    DateTime utcNow() override;
    TimeSpan localOffset(const DateTime& utc) override;
};

// Headless runs and tests: starts at a fixed instant and moves only with the frames or when
// set or advanced.
class FakeClock : public WallClock {
public:
    static DateTime DefaultStart() { return DateTime(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc); }

    DateTime utcNow() override { return now_; }
    TimeSpan localOffset(const DateTime&) override { return offset_; }
    void onFrame(double seconds) override { advance(seconds); }

    void set(const DateTime& utc) { now_ = DateTime::FromTicks(utc.Ticks(), DateTimeKind::Utc); }
    void setLocalOffset(TimeSpan offset) { offset_ = offset; }
    void advance(double seconds);
    void advance(TimeSpan t) { now_ = now_ + t; }

private:
    DateTime now_ = DefaultStart();
    TimeSpan offset_{};
};

class Clock {
public:
    static WallClock& Current();
    static void Install(std::shared_ptr<WallClock> clock);
    // Installs and answers a fresh fake clock.
    static FakeClock& InstallFake();
    static void InstallSystem();
    // Called by the runtime at the start of every frame.
    static void OnFrame(double unscaledDelta);
    // The clock of the dates and times written into records and files (high scores, game log
    // lines, kept-aside names): the wall clock, unless a run installs its own. A headless run
    // plays on its fake wall clock, so that it replays, and stamps the real date and time.
    static WallClock& Stamps();
    static void InstallStamps(std::shared_ptr<WallClock> clock); // null: the wall clock again
};

} // namespace morvane::platform
