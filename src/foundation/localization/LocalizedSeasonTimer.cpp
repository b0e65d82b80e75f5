/*
 * Builds the season countdown text and puts it on a label. Start and Update decide when to
 * refresh, and UpdateSeasonTimer passes the current UTC time and language to FormatSeasonTimer.
 * That function and the overloads taking a language code work from their arguments and the
 * constant label table alone, so they can be called without a component.
 */
#include "foundation/localization/LocalizedSeasonTimer.h"

#include <cstdio>

#include "foundation/localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/ui/Label.h"

namespace morvane {

namespace {

// The pieces are joined without added spaces, except one between the days and the clock, so each
// string carries the spacing its language needs.
struct SeasonLabels {
    const char* code;
    const char* days;
    const char* remaining;
    const char* prefix;
};

// The English row comes first and serves every code without a row.
constexpr SeasonLabels kLabels[] = {
    {"en", " days", " remaining", "Time Left: "},
    {"kr", "일", "", "남은 시간: "},
    {"jp", "日", " 残り", "残り時間: "},
    {"zh", "日", " 剩餘", "剩餘時間: "},
    {"th", " วัน", " เหลือ", "เวลาที่เหลือ: "},
    {"hi", " दिन", " शेष", "शेष समय: "},
    {"it", " giorni", " rimasti", "Tempo Rimasto: "},
    {"fr", " jours", " restants", "Temps Restant: "},
    {"de", " Tage", " übrig", "Verbleibende Zeit: "},
    {"ind", " hari", " tersisa", "Waktu Tersisa: "},
    {"vi", " ngày", " còn lại", "Thời Gian Còn Lại: "},
    {"ru", " дней", " осталось", "Оставшееся время: "},
    {"ar", " يوم", " المتبقية", "الوقت المتبقي: "},
    {"sv", " dagar", " kvar", "Återstående Tid: "},
    {"es", " días", " restantes", "Tiempo Restante: "},
};

// The reference points into the constant table and stays valid for the whole run.
const SeasonLabels& labelsFor(std::string_view code) {
    for (const SeasonLabels& l : kLabels)
        if (code == l.code)
            return l;
    return kLabels[0];
}

// Hours here are those left after whole days, so 49 hours print as "01:00:00" and the caller adds
// the days.
std::string clockText(const platform::TimeSpan& left) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return buffer;
}

} // namespace

// Draws at once; otherwise the label would keep its old text for the first second.
void LocalizedSeasonTimer::Start() {
    lastUpdate_ = platform::Time::unscaledTime();
    UpdateSeasonTimer();
}

void LocalizedSeasonTimer::Update() {
    const double now = platform::Time::unscaledTime();
    if (now - lastUpdate_ < 1.0)
        return;
    // Counting restarts from now, not from the missed second, so a long stall causes one refresh
    // instead of a burst.
    lastUpdate_ = now;
    UpdateSeasonTimer();
}

void LocalizedSeasonTimer::UpdateSeasonTimer() {
    const std::string text =
        FormatSeasonTimer(platform::DateTime::UtcNow(), LocalizationManager::Instance().GetLanguage());
    // The label is optional; without one the text is simply dropped.
    if (platform::Label* label = seasonTimerText.get())
        label->setText(text);
}

void LocalizedSeasonTimer::GetLocalizedLabels(std::string& daysLabel, std::string& timeLabel) {
    GetLocalizedLabels(LocalizationManager::Instance().GetLanguage(), daysLabel, timeLabel);
}

std::string LocalizedSeasonTimer::GetLocalizedTimeLeft(const std::string& formattedTime) {
    return GetLocalizedTimeLeft(LocalizationManager::Instance().GetLanguage(), formattedTime);
}

void LocalizedSeasonTimer::GetLocalizedLabels(std::string_view languageCode, std::string& daysLabel,
                                              std::string& timeLabel) {
    const SeasonLabels& l = labelsFor(languageCode);
    daysLabel = l.days;
    timeLabel = l.remaining;
}

std::string LocalizedSeasonTimer::GetLocalizedTimeLeft(std::string_view languageCode,
                                                       const std::string& formattedTime) {
    return std::string(labelsFor(languageCode).prefix) + formattedTime;
}

// Going through the first of the next month avoids month lengths and leap years: any moment in
// March gives 1 April 00:00:00 less one second, 31 March 23:59:59.
platform::DateTime LocalizedSeasonTimer::SeasonEnd(const platform::DateTime& nowUtc) {
    return platform::DateTime::UtcMidnight(nowUtc.Year(), nowUtc.Month(), 1).AddMonths(1).AddSeconds(-1);
}

// On 29 March at 22:00:00 UTC, 2 days and 01:59:59 are left, so English reads "Time Left: 2 days
// 01:59:59 remaining". On the last day the days part is left out.
std::string LocalizedSeasonTimer::FormatSeasonTimer(const platform::DateTime& nowUtc,
                                                    std::string_view languageCode) {
    platform::TimeSpan left = SeasonEnd(nowUtc) - nowUtc;
    // Within the season's last second the end lies just behind us: show zero, not a negative clock.
    if (left < platform::TimeSpan())
        left = platform::TimeSpan();
    std::string daysLabel, timeLabel;
    GetLocalizedLabels(languageCode, daysLabel, timeLabel);
    std::string formatted;
    if (left.Days() <= 0)
        formatted = clockText(left) + timeLabel;
    else
        formatted = std::to_string(left.Days()) + daysLabel + " " + clockText(left) + timeLabel;
    return GetLocalizedTimeLeft(languageCode, formatted);
}

} // namespace morvane
