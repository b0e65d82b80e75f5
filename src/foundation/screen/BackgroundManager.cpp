/*
 * Picks one of three backgrounds by the UTC date, switches the matching effects and tints whatever
 * background is active. Awake caches the image and sprite parts of each background first, because
 * tinting works from that cache, then subscribes to scene loads and runs Init. Later scene loads
 * only renew the tint; the season is not looked at again there.
 */
#include "foundation/screen/BackgroundManager.h"

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"

namespace morvane {

void BackgroundManager::Awake() {
    for (const platform::ObjectHandle* background :
         {&defaultBackground, &halloweenBackground, &christmasBackground})
        cacheParts(*background);
    // The handler captures this, so OnDestroy has to unsubscribe under the same owner, or a later
    // scene load would call into a destroyed component.
    platform::SceneManager::Instance().SubscribeSceneLoaded(
        this, [this](const std::string& name, platform::LoadSceneMode mode) { OnSceneLoaded(name, mode); });
    Init();
}

void BackgroundManager::OnDestroy() {
    platform::SceneManager::Instance().UnsubscribeSceneLoaded(this);
}

void BackgroundManager::cacheParts(const platform::ObjectHandle& background) {
    platform::Object* root = background.get();
    if (!root)
        return;
    Parts parts;
    for (platform::Image* image : root->getComponentsInChildren<platform::Image>(true))
        parts.first.emplace_back(image);
    for (platform::SpriteRenderer* sprite : root->getComponentsInChildren<platform::SpriteRenderer>(true))
        parts.second.emplace_back(sprite);
    // Keyed by the root object, so caching the same background again replaces its entry instead of
    // doubling its parts.
    backgroundComponents[root] = std::move(parts);
}

void BackgroundManager::Init() {
    ApplySceneSpecificColor();
    const Season season = GetCurrentSeason();
    SetFxState(season != Season::Christmas, season == Season::Christmas);
    ShowBackground(season);
    // This call decides the final state of the effects: they stay on until a value other than 1 is
    // stored, and then both are off.
    SetFxStateBasedOnSeason(PlayerPrefsManager::Instance().GetInt("background-fx", 1) == 1);
}

void BackgroundManager::OnSceneLoaded(const std::string& sceneName, platform::LoadSceneMode /*mode*/) {
    Debug::Log("Scene loaded: " + sceneName);
    // The tint follows the active scene; sceneName serves the log only.
    ApplySceneSpecificColor();
}

// Matches the exact scene name. #969696 is 150 of 255 per channel, so the game scene's background
// is dimmed to about 59%, while #FFFFFF leaves the title's at full brightness.
std::string BackgroundManager::SceneColorHex(const std::string& sceneName) {
    if (sceneName == "GameScene")
        return "#969696";
    if (sceneName == "TitleScene")
        return "#FFFFFF";
    return "";
}

void BackgroundManager::ApplySceneSpecificColor() {
    const std::string& name = platform::SceneManager::Instance().activeSceneName();
    const std::string hex = SceneColorHex(name);
    platform::Color color;
    if (hex.empty() || !platform::tryParseColor(hex, color)) {
        Debug::LogWarning("Scene '" + name + "' does not have a specific color. Using default.");
        // Leaves the parts in the colour they already have.
        return;
    }
    ApplyColorToAllActiveBackgrounds(color);
}

void BackgroundManager::ApplyColorToAllActiveBackgrounds(const platform::Color& color) {
    for (auto& [root, parts] : backgroundComponents) {
        bool active = false;
        // root is a raw pointer kept as a map key, so it is dereferenced only after one of the
        // three handles has yielded the same pointer.
        for (const platform::ObjectHandle* b :
             {&defaultBackground, &halloweenBackground, &christmasBackground})
            if (b->get() == root && root->activeSelf())
                active = true;
        if (!active)
            continue;
        for (auto& image : parts.first)
            if (platform::Image* i = image.get())
                i->setColor(color);
        for (auto& sprite : parts.second)
            if (platform::SpriteRenderer* s = sprite.get())
                s->color = color;
    }
}

void BackgroundManager::ShowBackground(Season season) {
    if (platform::Object* o = defaultBackground.get())
        o->setActive(season == Season::None);
    if (platform::Object* o = halloweenBackground.get())
        o->setActive(season == Season::Halloween);
    if (platform::Object* o = christmasBackground.get())
        o->setActive(season == Season::Christmas);
}

void BackgroundManager::SetFxState(bool defaultFxActive, bool christmasFxActive) {
    if (platform::Object* o = defaultFx.get())
        o->setActive(defaultFxActive);
    if (platform::Object* o = christmasFx.get())
        o->setActive(christmasFxActive);
}

// Halloween shares the default effects. The effect of the other season is switched off in either
// case, so the two do not run together.
void BackgroundManager::SetFxStateBasedOnSeason(bool isActive) {
    if (GetCurrentSeason() == Season::Christmas)
        SetFxState(false, isActive);
    else
        SetFxState(isActive, false);
}

BackgroundManager::Season BackgroundManager::GetCurrentSeason() {
    return GetSeasonAt(platform::DateTime::UtcNow());
}

BackgroundManager::Season BackgroundManager::GetSeasonAt(const platform::DateTime& nowUtc) {
    // Halloween is tested first and would win if the two windows overlapped.
    if (IsWithinDateRange(nowUtc, GameConstants::HALLOWEEN_START_MONTH, GameConstants::HALLOWEEN_START_DAY,
                          GameConstants::HALLOWEEN_END_MONTH, GameConstants::HALLOWEEN_END_DAY))
        return Season::Halloween;
    if (IsWithinDateRange(nowUtc, GameConstants::CHRISTMAS_START_MONTH, GameConstants::CHRISTMAS_START_DAY,
                          GameConstants::CHRISTMAS_END_MONTH, GameConstants::CHRISTMAS_END_DAY))
        return Season::Christmas;
    return Season::None;
}

bool BackgroundManager::IsWithinDateRange(const platform::DateTime& nowUtc, int startMonth, int startDay,
                                          int endMonth, int endDay) {
    // Both ends take now's year, so a window has to lie within one calendar year. With an end of 2
    // November, 00:00:00 on that day is still inside and 00:00:01 is not; to include a whole last
    // day, give the day after it.
    const platform::DateTime start = platform::DateTime::UtcMidnight(nowUtc.Year(), startMonth, startDay);
    const platform::DateTime end = platform::DateTime::UtcMidnight(nowUtc.Year(), endMonth, endDay);
    return start <= nowUtc && nowUtc <= end;
}

} // namespace morvane
