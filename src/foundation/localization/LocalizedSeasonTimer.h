#pragma once
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Label;
}

namespace morvane {

// A label showing, in the current language, the time left until the season ends (one second
// before the next calendar month begins, UTC). Refreshed once a second of real time, so it
// keeps counting while a popup holds the game speed at 0.
class LocalizedSeasonTimer : public platform::Component {
public:
    platform::Handle<platform::Label> seasonTimerText;

    void Start() override;
    void Update() override;

    void UpdateSeasonTimer();

    // The labels of the current language.
    static void GetLocalizedLabels(std::string& daysLabel, std::string& timeLabel);
    static std::string GetLocalizedTimeLeft(const std::string& formattedTime);
    // Per-language labels; codes without a row of their own use the English one.
    static void GetLocalizedLabels(std::string_view languageCode, std::string& daysLabel,
                                   std::string& timeLabel);
    static std::string GetLocalizedTimeLeft(std::string_view languageCode, const std::string& formattedTime);
    // The whole label text at a UTC instant.
    static std::string FormatSeasonTimer(const platform::DateTime& nowUtc, std::string_view languageCode);
    // The last second of the month of `nowUtc`.
    static platform::DateTime SeasonEnd(const platform::DateTime& nowUtc);

private:
    double lastUpdate_ = 0.0;
};

} // namespace morvane
