/*
 * Opens the high-score screen on runs stored by the test and checks its ranked pages, its page
 * arrows and the way back to the menu. Store adds runs to ScoreManager; OpenOn writes them to the
 * file, builds the screen and turns it to a difficulty. The page index, the position of the
 * sliding strip and the arrows shown must agree with each other after a move.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "foundation/core/RunEnums.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/records/HighScoreInfo.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/ScoreMain.h"
#include "ui/screens/UIScoreCellView.h"

using namespace morvane;

namespace {

class ScoresScreenTest : public test::ScreensWorld {
protected:
    // Runs stored in the high-score file; the turn count tells them apart.
    void Store(eDifficulty difficulty, int score, int turnCount, std::vector<int> skills = {2000}) {
        auto info = std::make_shared<ScoreInfo>();
        info->CreateNew(eClassType(106), eRaceType(102), difficulty, turnCount, 10, 20, 30, score,
                        std::move(skills), "2024-03-05 12:00:00");
        // The run is only handed to the manager here; OpenOn saves the stored runs together.
        ScoreManager::Instance().AddScore(info);
    }
    ScoreMain& OpenOn(eDifficulty difficulty) {
        ScoreManager::Instance().SaveHighScore();
        // The screen reads the file again: what the manager held before must not matter.
        ScoreManager::Instance().CreateHighscoreInfo();
        Open("ScoresScene", BuildScoresScene);
        ScoreMain* main = runtime().findObjectOfType<ScoreMain>();
        if (!main)
            throw std::runtime_error("no ScoreMain");
        main->Init(difficulty);
        return *main;
    }
    static std::vector<UIScoreCellView*> Rows(ScoreMain& main, int page) {
        return R(main.contents[size_t(page)]).getComponentsInChildren<UIScoreCellView>(true);
    }
    // Pages lie 1080 apart, so page i rests at -1080 * i: the Hard page, index 2, at -2160.
    float StripX(ScoreMain& main) { return R(main.container).anchoredPosition().x; }
};

// A page holds the 20 best runs of its difficulty, ranked from 1; equal scores keep the order
// they were stored in.
TEST_F(ScoresScreenTest, APageShowsTheTwentyBestOfItsDifficultyInStoredOrder) {
    // Runs 0 and 1 score 1000, runs 2 and 3 score 990, down to run 24 with 880. The cut after
    // twenty falls between run 19 (910) and run 20 (900), so the page must show turn counts 100 to
    // 119 in that order.
    for (int i = 0; i < 25; ++i)
        Store(eDifficulty::Normal, 1000 - 10 * (i / 2), 100 + i); // pairs of equal scores
    Store(eDifficulty::Hard, 5, 7, {});
    ScoreMain& main = OpenOn(eDifficulty::Normal);
    const auto normal = Rows(main, 1);
    ASSERT_EQ(normal.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(normal[size_t(i)]->rankText), std::to_string(i + 1));
        EXPECT_EQ(Text(normal[size_t(i)]->turnCountText), std::to_string(100 + i));
    }
    EXPECT_EQ(Text(normal[0]->totalScoreText), "1000");
    EXPECT_EQ(Sprite(normal[0]->classImage), "job_rouge");
    EXPECT_EQ(Sprite(normal[0]->raceImage), "race_102");
    EXPECT_TRUE(Shown(normal[0]->skillImages[0]));
    EXPECT_FALSE(Shown(normal[0]->skillImages[1]));
    EXPECT_EQ(Text(normal[0]->timeText), "2024-03-05 12:00:00");
    EXPECT_TRUE(Rows(main, 0).empty());
    const auto hard = Rows(main, 2);
    ASSERT_EQ(hard.size(), 1u);
    for (const auto& image : hard[0]->skillImages)
        EXPECT_FALSE(Shown(image)); // a run without skills shows none
}

TEST_F(ScoresScreenTest, TheArrowsSlideOnePageAtATimeAndWaitForTheSlide) {
    Store(eDifficulty::Hard, 100, 10);
    ScoreMain& main = OpenOn(eDifficulty::Hard);
    EXPECT_EQ(Text(main.difficultyText), Key("score_scene_hard_difficulty"));
    // After 0.25 s the slide is still under way; after 0.55 s in total it has ended. The waits of
    // 0.6 s further down therefore outlast a slide, and the next click is accepted.
    stepSeconds(0.25);
    EXPECT_TRUE(main.isMoving);
    EXPECT_GT(StripX(main), -2160.0f);
    stepSeconds(0.3);
    EXPECT_FALSE(main.isMoving);
    EXPECT_FLOAT_EQ(StripX(main), -2160.0f);
    EXPECT_TRUE(Shown(main.btnLeft));
    EXPECT_TRUE(Shown(main.btnRight));

    test::UiDriver ui = Ui();
    const int before = Clicks();
    ui.click(R(main.btnRight).object());
    // The index and the caption change at the click itself, before the strip has reached its new
    // place.
    EXPECT_EQ(main.index, 3);
    EXPECT_EQ(Text(main.difficultyText), Key("score_scene_very_hard_difficulty"));
    EXPECT_FALSE(Shown(main.btnRight));
    main.BtnLeftClickHandler(); // during the slide: ignored, no sound
    EXPECT_EQ(main.index, 3);
    EXPECT_EQ(Clicks(), before + 1);
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(StripX(main), -3240.0f);
    // The right arrow is hidden on this page, so the handler is called directly to show that it
    // checks the limit itself.
    main.BtnRightClickHandler(); // the last page
    EXPECT_EQ(main.index, 3);
    EXPECT_EQ(Clicks(), before + 1);

    for (int page = 2; page >= 0; --page) {
        ui.click(R(main.btnLeft).object());
        stepSeconds(0.6);
        EXPECT_EQ(main.index, page);
    }
    EXPECT_FLOAT_EQ(StripX(main), 0.0f);
    EXPECT_FALSE(Shown(main.btnLeft));
    main.BtnLeftClickHandler();
    EXPECT_EQ(main.index, 0);
}

// The back key is read every frame; pressed on two frames it still changes the screen once.
TEST_F(ScoresScreenTest, ReturnAndTheBackKeyGoToTheMenuOnce) {
    Store(eDifficulty::Easy, 100, 10);
    ScoreMain& main = OpenOn(eDifficulty::Easy);
    EXPECT_EQ(Text(main.staticReturnText), Key("result_scene_return"));
    EXPECT_EQ(Text(main.staticHighScoresText), Key("score_scene_high_scores"));
    PressBackKey();
    EXPECT_FALSE(Shown(main.btnReturns));
    PressBackKey();
    ASSERT_TRUE(Reached("MenuScene"));
    // Thirty more frames give a second load, had the second key press started one, time to be
    // counted.
    stepFrames(30);
    EXPECT_EQ(loads["MenuScene"], 1);
}

} // namespace
