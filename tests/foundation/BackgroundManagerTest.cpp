/*
 * Tests how the seasonal background is chosen from the UTC date and what the manager then shows,
 * hides and tints. The first tests call the static rules directly with dates and screen names. The
 * fixture goes further: it registers a scene whose builder lays out the backgrounds, effect
 * objects and manager, loads it, and lets the test read which objects are active and what color
 * they have. Clock and preferences have to be set before the scene is built, since the manager
 * applies them as it starts.
 */
#include <gtest/gtest.h>

#include "foundation/screen/BackgroundManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Object.h"
#include "platform/Scenes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Color.h"
#include "platform/ui/Graphic.h"
#include "support/World.h"

using namespace morvane;
using platform::DateTime;
using platform::DateTimeKind;
using Season = BackgroundManager::Season;

namespace {

DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

TEST(SeasonWindows, BothInstantsOfEachWindowAreInsideAndTheEndDayOutside) {
    struct Case {
        const char* name;
        DateTime now;
        Season season;
    };
    // Both windows run from midnight to midnight with the two instants included: Halloween from 15
    // October 00:00 to 2 November 00:00, Christmas from 19 November 00:00 to 31 December 00:00.
    // One millisecond after the end is outside, so the end date itself is almost wholly out of
    // season. The 2026 row shows that the window is not tied to one year.
    const Case cases[] = {
        {"day before Halloween", utc(2025, 10, 14, 23, 59, 59, 999), Season::None},
        {"Halloween start", utc(2025, 10, 15), Season::Halloween},
        {"1 November noon", utc(2025, 11, 1, 12), Season::Halloween},
        {"Halloween end instant", utc(2025, 11, 2), Season::Halloween},
        {"just after Halloween end", utc(2025, 11, 2, 0, 0, 0, 1), Season::None},
        {"2 November noon", utc(2025, 11, 2, 12), Season::None},
        {"before Christmas", utc(2025, 11, 18, 23, 59, 59), Season::None},
        {"Christmas start", utc(2025, 11, 19), Season::Christmas},
        {"Christmas Eve", utc(2026, 12, 24, 20), Season::Christmas},
        {"Christmas end instant", utc(2025, 12, 31), Season::Christmas},
        {"31 December noon", utc(2025, 12, 31, 12), Season::None},
        {"spring", utc(2024, 3, 5, 12), Season::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BackgroundManager::GetSeasonAt(c.now), c.season);
    }
}

TEST(SeasonWindows, ScreenTints) {
    EXPECT_EQ(BackgroundManager::SceneColorHex("GameScene"), "#969696");
    EXPECT_EQ(BackgroundManager::SceneColorHex("TitleScene"), "#FFFFFF");
    // An empty string means that the screen has no tint of its own.
    EXPECT_EQ(BackgroundManager::SceneColorHex("MenuScene"), "");
}

class BackgroundTest : public test::World {
protected:
    // Pointers to what the builder made. They are valid just as long as the objects live, so a
    // later scene load can leave them dangling.
    struct Backgrounds {
        platform::Object* normal;
        platform::Object* halloween;
        platform::Object* christmas;
        platform::Object* defaultFx;
        platform::Object* christmasFx;
        BackgroundManager* manager;
    };
    // Registers a screen whose builder lays out the three backgrounds with a picture each.
    Backgrounds* build(const std::string& screen) {
        // The builder runs when the scene is loaded below, not here, and writes its results into
        // the fixture's b through the captured this.
        platform::SceneManager::Instance().RegisterScene(screen, [this] {
            auto make = [](const char* name) {
                platform::Object& o = platform::Object::Create(name);
                // The name is the background's name plus "Picture"; colorOf finds the child by
                // that same rule.
                platform::Object& picture = platform::Object::Create(std::string(name) + "Picture", &o);
                picture.addComponent<platform::SpriteRenderer>();
                o.addComponent<platform::Image>();
                return &o;
            };
            b.normal = make("Default");
            b.halloween = make("Halloween");
            // The seasonal backgrounds start hidden and the default one shown, so a test sees the
            // manager's own switching.
            b.halloween->setActive(false);
            b.christmas = make("Christmas");
            b.christmas->setActive(false);
            b.defaultFx = &platform::Object::Create("DefaultFx");
            b.christmasFx = &platform::Object::Create("ChristmasFx");
            platform::Object& holder = platform::Object::Create("Background");
            // Held inactive until the handles are assigned; otherwise the manager could start with
            // no backgrounds to work on.
            holder.setActive(false);
            b.manager = &holder.addComponent<BackgroundManager>();
            b.manager->defaultBackground = b.normal->handle();
            b.manager->halloweenBackground = b.halloween->handle();
            b.manager->christmasBackground = b.christmas->handle();
            b.manager->defaultFx = b.defaultFx->handle();
            b.manager->christmasFx = b.christmasFx->handle();
            holder.setActive(true);
        });
        platform::SceneManager::Instance().LoadScene(screen);
        step();
        return &b;
    }
    // Reads the sprite of the child picture, not the Image on the background itself. Both lookups
    // must succeed, as the results are used unchecked.
    static platform::Color colorOf(platform::Object* background) {
        return background->findChild(background->name() + "Picture")
            ->getComponent<platform::SpriteRenderer>()
            ->color;
    }
    Backgrounds b{};
};

TEST_F(BackgroundTest, CurrentSeasonReadsTheUtcClockAtTheWindowEdges) {
    struct Case {
        DateTime now;
        Season season;
    };
    const Case cases[] = {
        {utc(2025, 10, 15), Season::Halloween},    {utc(2025, 11, 2), Season::Halloween},
        {utc(2025, 11, 2, 0, 0, 1), Season::None}, {utc(2025, 11, 19), Season::Christmas},
        {utc(2025, 12, 31), Season::Christmas},    {utc(2025, 12, 31, 0, 0, 1), Season::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToIsoUtc());
        // GetCurrentSeason takes no date, so the world's clock is moved instead.
        clock().set(c.now);
        EXPECT_EQ(BackgroundManager::GetCurrentSeason(), c.season);
    }
}

TEST_F(BackgroundTest, ChristmasShowsItsBackgroundAndOnlyItsEffects) {
    clock().set(utc(2025, 12, 1, 12));
    Backgrounds* s = build("TitleScene");
    EXPECT_FALSE(s->normal->activeSelf());
    EXPECT_TRUE(s->christmas->activeSelf());
    EXPECT_FALSE(s->defaultFx->activeSelf());
    EXPECT_TRUE(s->christmasFx->activeSelf());
}

TEST_F(BackgroundTest, EffectsPreferenceOffHidesBothEffectObjects) {
    clock().set(utc(2025, 12, 1, 12));
    // Written before build, because the manager reads the preference while the screen starts.
    PlayerPrefsManager::Instance().SetInt("background-fx", 0);
    Backgrounds* s = build("TitleScene");
    EXPECT_TRUE(s->christmas->activeSelf());
    EXPECT_FALSE(s->defaultFx->activeSelf());
    EXPECT_FALSE(s->christmasFx->activeSelf());
    // An explicit call brings the effects back, and still picks the season's object: the default
    // one stays hidden.
    s->manager->ShowBackgroundFx();
    EXPECT_TRUE(s->christmasFx->activeSelf());
    EXPECT_FALSE(s->defaultFx->activeSelf());
}

TEST_F(BackgroundTest, HalloweenKeepsTheDefaultEffects) {
    clock().set(utc(2025, 10, 20, 12));
    Backgrounds* s = build("TitleScene");
    EXPECT_TRUE(s->halloween->activeSelf());
    EXPECT_FALSE(s->normal->activeSelf());
    // Halloween has a background but no effects of its own, unlike Christmas, which swaps both.
    EXPECT_TRUE(s->defaultFx->activeSelf());
    EXPECT_FALSE(s->christmasFx->activeSelf());
}

TEST_F(BackgroundTest, GameScreenTintsOnlyTheActiveBackground) {
    // The clock is not set here, so the test relies on the world's starting date lying outside
    // both windows.
    Backgrounds* s = build("GameScene");
    platform::Color grey;
    ASSERT_TRUE(platform::tryParseColor("#969696", grey));
    EXPECT_EQ(colorOf(s->normal), grey);
    // The tint reaches two places: the child's sprite above and the Image on the background object
    // here.
    EXPECT_EQ(s->normal->getComponent<platform::Image>()->color(), grey);
    EXPECT_EQ(colorOf(s->halloween), platform::Color::white());
}

TEST_F(BackgroundTest, OtherScreensKeepTheTint) {
    Backgrounds* s = build("GameScene");
    const platform::Color before = colorOf(s->normal);
    // The manager and the background are both kept across the load, so that the manager could
    // still react to MenuScene and the color can still be read afterwards.
    s->manager->object().dontDestroyOnLoad();
    s->normal->dontDestroyOnLoad();
    platform::SceneManager::Instance().RegisterScene("MenuScene", [] {});
    platform::SceneManager::Instance().LoadScene("MenuScene");
    step();
    EXPECT_EQ(colorOf(s->normal), before);
}

} // namespace
