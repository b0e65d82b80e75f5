#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scenes.h"

namespace morvane::platform {
class Image;
class SpriteRenderer;
struct Color;
} // namespace morvane::platform

namespace morvane {

// The background of the title and game screens in its seasonal form (Halloween and Christmas
// windows, UTC), its particle effects and the per-screen tint.
class BackgroundManager : public platform::Component {
public:
    enum class Season : int { None = 0, Halloween = 1, Christmas = 2 };

    platform::ObjectHandle defaultBackground;
    platform::ObjectHandle halloweenBackground;
    platform::ObjectHandle christmasBackground;
    platform::ObjectHandle defaultFx;
    platform::ObjectHandle christmasFx;

    using Parts = std::pair<std::vector<platform::Handle<platform::Image>>,
                            std::vector<platform::Handle<platform::SpriteRenderer>>>;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void OnSceneLoaded(const std::string& sceneName, platform::LoadSceneMode mode);
    void ApplySceneSpecificColor();
    void ApplyColorToAllActiveBackgrounds(const platform::Color& color);
    void ShowBackground(Season season);
    void SetFxState(bool defaultFxActive, bool christmasFxActive);
    void SetFxStateBasedOnSeason(bool isActive);
    void ShowBackgroundFx() { SetFxStateBasedOnSeason(true); }
    void HideBackgroundFx() { SetFxStateBasedOnSeason(false); }

    // From the UTC clock.
    static Season GetCurrentSeason();
    static Season GetSeasonAt(const platform::DateTime& nowUtc);
    // From 00:00 of the start day to 00:00 of the end day of now's year, both instants included.
    static bool IsWithinDateRange(const platform::DateTime& nowUtc, int startMonth, int startDay,
                                  int endMonth, int endDay);
    // The tint of a screen as an HTML colour ("" for screens without one).
    static std::string SceneColorHex(const std::string& sceneName);

private:
    void cacheParts(const platform::ObjectHandle& background);

    std::map<platform::Object*, Parts> backgroundComponents;
};

} // namespace morvane
