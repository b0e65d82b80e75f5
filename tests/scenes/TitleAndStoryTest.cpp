/*
 * Opens the title and story screens through the scene manager and checks what they show and which
 * screen a click loads next. Open loads a registered screen, steps once and returns its main
 * object; each test then calls Init itself and steps again before it clicks. Loads that follow
 * from a click are read from the fixture's loaded and params lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "scenes/StorySceneMain.h"
#include "scenes/TitleMain.h"

using namespace morvane;

namespace {

class TitleAndStoryTest : public test::MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        auto& scenes = platform::SceneManager::Instance();
        scenes.RegisterScene("TitleScene", BuildTitleScene);
        scenes.RegisterScene("StoryScene", BuildStoryScene);
    }
    // The search goes by type alone, so the caller has to pair Main with the screen that contains
    // it.
    template <class Main> Main& Open(const char* screen) {
        platform::SceneManager::Instance().LoadScene(screen);
        step();
        Main* main = runtime().findObjectOfType<Main>();
        EXPECT_NE(main, nullptr);
        return *main;
    }
};

TEST_F(TitleAndStoryTest, TheTitleWaitsForItsInitAndADoubleTouchLoadsTheMenuOnce) {
    TitleMain& title = Open<TitleMain>("TitleScene");
    EXPECT_EQ(Text(title.gameNameText), "Morvane");
    EXPECT_FALSE(Shown(title.btn)) << "no touch before the preferences are applied";
    title.Init();
    step();
    ASSERT_TRUE(Shown(title.btn));
    Click(title.btn);
    Click(title.btn);
    SettleScreens();
    // Ten further frames give a second load time to turn up in loaded, so a late duplicate would
    // still fail the comparison.
    stepFrames(10);
    EXPECT_EQ(loaded, (std::vector<std::string>{"MenuScene"}));
}

TEST_F(TitleAndStoryTest, ThePrologueFollowsTheSeasonsInUtc) {
    struct Case {
        int month, day;
        const char* key;
    };
    const Case cases[] = {
        {11, 1, "story_scene_prologue_halloween"},
        {11, 2, "story_scene_prologue"}, // the window ends at the start of 2 November
        {12, 30, "story_scene_prologue_christmas"},
        {12, 31, "story_scene_prologue"},
        {10, 15, "story_scene_prologue_halloween"},
        {6, 1, "story_scene_prologue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "-" + std::to_string(c.day));
        // Noon lies well inside the UTC day: 1 November 12:00 is 12 hours before the Halloween
        // window closes, 2 November 12:00 is 12 hours after.
        const platform::DateTime noon = platform::DateTime::UtcMidnight(2026, c.month, c.day).AddHours(12);
        EXPECT_STREQ(StorySceneMain::PrologueKeyAt(noon), c.key);
    }
}

TEST_F(TitleAndStoryTest, TheStoryAlignsArabicRightAndStartsANewGameWithoutARecord) {
    for (const char* language : {"ar", "en"}) {
        SCOPED_TRACE(language);
        LocalizationManager::Instance().SetLanguage(language);
        StorySceneMain& story = Open<StorySceneMain>("StoryScene");
        // Init gets null where a record could be given; the start button must still pass on a
        // GameSceneParam with isNewGame set.
        story.Init(nullptr);
        step();
        EXPECT_EQ(story.messageText.get()->horizontalAlign(), std::string(language) == "ar"
                                                                  ? platform::HorizontalAlign::Right
                                                                  : platform::HorizontalAlign::Left);
        EXPECT_FALSE(Text(story.messageText).empty());
    }
    LocalizationManager::Instance().SetLanguage("en");
    StorySceneMain& story = Open<StorySceneMain>("StoryScene");
    story.Init(nullptr);
    step();
    Click(story.btnStart);
    SettleScreens();
    // This has to be an ASSERT, because params[0] is read next and an empty list has no such
    // element.
    ASSERT_EQ(loaded, (std::vector<std::string>{"GameScene"}));
    auto param = std::dynamic_pointer_cast<GameSceneParam>(params[0]);
    ASSERT_NE(param, nullptr) << "the game screen always gets its record";
    EXPECT_TRUE(param->isNewGame);
}

} // namespace
