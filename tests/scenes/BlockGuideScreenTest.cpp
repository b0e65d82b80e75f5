/*
 * Opens the block guide scene, plays it with taps, page buttons, the back key and stepped game
 * time, and compares what the screen shows with localisation keys and the special enemy table. The
 * tests begin with OpenGuide, which builds the scene and returns its main component; the other
 * helpers work on the entries below a page's content object. Marks are counted per page, so a
 * green name left on the page that is not shown is noticed too.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "scenes/BlockGuideMain.h"
#include "ui/screens/UIBlockGuideCellView.h"

using namespace morvane;

namespace {

class BlockGuideScreenTest : public test::ScreensWorld {
protected:
    BlockGuideMain& OpenGuide() {
        Open("BlockGuideScene", BuildBlockGuideScene);
        BlockGuideMain* main = runtime().findObjectOfType<BlockGuideMain>();
        // The throw ends the test with a readable message instead of a null dereference two lines
        // further on.
        if (!main)
            throw std::runtime_error("no BlockGuideMain");
        main->Init();
        step();
        return *main;
    }
    // Marks are also counted on the page that is not shown, so the search has to reach inactive
    // cells as well.
    static std::vector<UIBlockGuideCellView*> Entries(const platform::ObjectHandle& content) {
        return R(content).getComponentsInChildren<UIBlockGuideCellView>(true);
    }
    static int Greens(const platform::ObjectHandle& content) {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of entries whose name is exactly
        // opaque green; a slightly different shade counts as unmarked.
        for (UIBlockGuideCellView* cell : Entries(content))
            n += R(cell->nameText).color() == platform::Color{0, 1, 0, 1};
        return n;
    }
    void Tap(const UIBlockGuideCellView& cell) { Ui().click(R(cell.btn).object()); }
    // Long waits in quarter-second frames.
    void Wait(double seconds) {
        // Wait(1.1) steps four frames of 0.25 and a last one of 0.1. The small tolerance keeps a
        // rounding remainder from adding an almost empty frame.
        for (; seconds > 1e-9; seconds -= 0.25)
            step(std::min(0.25, seconds));
    }
};

TEST_F(BlockGuideScreenTest, EntriesAreNamedByTheirTopicsAndTheTableOrder) {
    BlockGuideMain& main = OpenGuide();
    // Asserted before the reads below, which go up to index 27.
    ASSERT_EQ(main._blockGuideCellViews.size(), 28u);
    EXPECT_EQ(Text(R(main._blockGuideCellViews[0]).nameText), Key("block_guide_potion"));
    EXPECT_EQ(Text(R(main._blockGuideCellViews[24]).nameText), Key("block_guide_tropy"));
    EXPECT_EQ(Text(R(main._blockGuideCellViews[27]).nameText), Key("block_guide_dark_gift"));
    const auto specials =
        R(main.specialEnemyContent).getComponentsInChildren<UISpecialEnemyBlockGuideCellView>(true);
    const auto& table = DataManager::Instance().dicSpecialEnemyDatas;
    // The loop indexes specials while it walks the table, so unequal sizes have to stop the test
    // here.
    ASSERT_EQ(specials.size(), table.size());
    size_t i = 0;
    for (const SpecialEnemyData& row : table) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(Text(specials[i]->nameText), Key("special_enemy_name_" + std::to_string(row.id)));
        EXPECT_EQ(Sprite(specials[i]->image), row.sprite_name);
        EXPECT_TRUE(specials[i]->btn);
        ++i;
    }
    EXPECT_EQ(R(main.menuButtonTexts[0]).fontSize(), 40.0f);
    EXPECT_EQ(R(main.menuButtonTexts[1]).fontSize(), 32.0f);
    EXPECT_EQ(Text(main.returnText), Key("result_scene_return"));
}

// A tap shows the entry's description and marks it green; a second tap within the 100 s shows
// its own at once and keeps it a full 100 s from then.
TEST_F(BlockGuideScreenTest, ADescriptionStaysAHundredSecondsOfGameTimeFromTheLastTap) {
    BlockGuideMain& main = OpenGuide();
    Tap(R(main._blockGuideCellViews[24]));
    EXPECT_EQ(Text(main.descText), Key("block_guide_desc_tropy"));
    EXPECT_EQ(R(R(main._blockGuideCellViews[24]).nameText).color(), (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(Greens(main.defaultBlockContent), 1);
    Wait(60);
    Tap(R(main._blockGuideCellViews[3]));
    EXPECT_EQ(Text(main.descText), Key("block_guide_desc_acidic_potion"));
    EXPECT_EQ(Greens(main.defaultBlockContent), 1);
    // By now 159 s have passed since the first tap but 99 s since the second, so a countdown left
    // over from the first tap would already have emptied the text. The next 1.1 s bring the second
    // one to 100.1 s.
    Wait(99);
    EXPECT_EQ(Text(main.descText), Key("block_guide_desc_acidic_potion"));
    Wait(1.1);
    EXPECT_EQ(Text(main.descText), "");

    // At game speed 2 the same description goes after 50 s.
    runtime().setTimeScale(2.0f);
    Tap(R(main._blockGuideCellViews[0]));
    // At double speed 49.5 s of stepping are 99 s of game time; the following 0.6 s make it 100.2
    // s.
    Wait(49.5);
    EXPECT_EQ(Text(main.descText), Key("block_guide_desc_potion"));
    Wait(0.6);
    EXPECT_EQ(Text(main.descText), "");
}

TEST_F(BlockGuideScreenTest, ChangingThePageClearsTheDescriptionAndEveryMark) {
    BlockGuideMain& main = OpenGuide();
    EXPECT_TRUE(Shown(main.defaultPanel));
    EXPECT_FALSE(Shown(main.specialEnemyPanel));
    Tap(R(main._blockGuideCellViews[5]));
    Ui().click(R(main.menuButtons[1]).object());
    EXPECT_EQ(Text(main.descText), "");
    EXPECT_EQ(Greens(main.defaultBlockContent), 0);
    EXPECT_TRUE(Shown(main.specialEnemyPanel));
    EXPECT_FALSE(Shown(main.defaultPanel));
    EXPECT_EQ(R(main.menuButtonTexts[1]).fontSize(), 40.0f);
    EXPECT_TRUE(platform::hasStyle(R(main.menuButtonTexts[1]).fontStyle(), platform::FontStyle::Underline));

    const auto specials =
        R(main.specialEnemyContent).getComponentsInChildren<UISpecialEnemyBlockGuideCellView>(true);
    ASSERT_FALSE(specials.empty());
    Tap(*specials[0]);
    const int firstId = DataManager::Instance().dicSpecialEnemyDatas.begin()->id;
    EXPECT_EQ(Text(main.descText), Key("special_enemy_desc_" + std::to_string(firstId)));
    EXPECT_EQ(Greens(main.specialEnemyContent), 1);
    // The mark stays on its own page.
    EXPECT_EQ(Greens(main.defaultBlockContent), 0);
    Wait(30);
    Ui().click(R(main.menuButtons[0]).object());
    EXPECT_EQ(Text(main.descText), "");
    EXPECT_EQ(Greens(main.specialEnemyContent), 0);
    Wait(80); // the stopped routine does not empty a later description
    Tap(R(main._blockGuideCellViews[1]));
    EXPECT_EQ(Text(main.descText), Key("block_guide_desc_potion_boost"));
}

TEST_F(BlockGuideScreenTest, TheBackKeyReturnsToTheMenuOnce) {
    OpenGuide();
    PressBackKey();
    PressBackKey();
    ASSERT_TRUE(Reached("MenuScene"));
    // The extra frames give a second load time to happen before the loads are counted.
    stepFrames(30);
    EXPECT_EQ(loads["MenuScene"], 1);
}

} // namespace
