/*
 * Checks the usage statistics screen against the fixture's server: which difficulty it asks for,
 * which rows and button mark follow, and what empty, failed, replaced and abandoned requests leave
 * behind. A test caches statistics or submits runs, opens the screen, clicks difficulty buttons
 * and steps until the answer is in. Rows, Marked and Asked turn the screen and the server's
 * request log into plain values to compare. Cached statistics and server faults meant for the
 * opening must be set before it, since the screen sets itself up when it starts.
 */
#include <gtest/gtest.h>

#include "OnlineScreensFixture.h"
#include "platform/ui/Selectable.h"
#include "scenes/UsageStatisticsMain.h"
#include "ui/screens/UIUsageStatisticsCellView.h"

using namespace morvane;

namespace {

class UsageStatisticsScreenTest : public test::OnlineScreensWorld {
protected:
    UsageStatisticsMain& OpenStatistics() {
        Open("UsageStatisticsScene", BuildUsageStatisticsScene);
        step(); // it sets itself up when it starts
        UsageStatisticsMain* main = runtime().findObjectOfType<UsageStatisticsMain>();
        if (!main)
            throw std::runtime_error("no UsageStatisticsMain");
        return *main;
    }
    // The rows as the player reads them: a section title, or an icon's name and its share.
    static std::vector<std::string> Rows(UsageStatisticsMain& main) {
        std::vector<std::string> out;
        // Rows come out in child order. Switched-off children are skipped, and a child with
        // neither cell component is left out without a failure.
        for (platform::Object* row : R(main.content).children()) {
            if (!row->activeSelf())
                continue;
            if (auto* title = row->getComponent<UIUsageStatisticsCellViewSpace>())
                out.push_back("# " + Text(title->statisticsTypeText));
            else if (auto* cell = row->getComponent<UIUsageStatisticsCellView>())
                out.push_back(Text(cell->nameText) + " " + R(cell->sliderValueText).plainText());
        }
        return out;
    }
    // A button counts as marked when its text has size 40 and is underlined; one of the two is not
    // enough. The result is -1 when none qualifies, and the highest index when several do.
    static int Marked(UsageStatisticsMain& main) {
        int marked = -1;
        for (int i = 0; i < 3; ++i)
            if (R(main.diffButtonTexts[size_t(i)]).fontSize() == 40.0f &&
                platform::hasStyle(R(main.diffButtonTexts[size_t(i)]).fontStyle(),
                                   platform::FontStyle::Underline))
                marked = i;
        return marked;
    }
    // Keeps what follows the last slash of each path, in the order of the requests: a path ending
    // in "/2" gives "2". Button index 1 asks for "2", so the numbers run one ahead of the indexes.
    std::vector<std::string> Asked() {
        std::vector<std::string> out;
        for (const auto& request : server->requestsTo("usage-statistics"))
            out.push_back(request.path.substr(request.path.rfind('/') + 1));
        return out;
    }
    // The hidden loading mark is not proof enough that work is over, since the request made on
    // opening runs without showing it; pending main-thread work is therefore checked as well.
    bool Idle(UsageStatisticsMain& main) {
        return stepUntil([&] { return !Shown(main.loadingGo) && platform::pendingMainThreadWork() == 0; },
                         3000);
    }
};

TEST_F(UsageStatisticsScreenTest, TheMenusStatisticsShowWithoutARequest) {
    auto stats = std::make_shared<CombinedUsageStatisticsResponse>();
    // The second share carries tags, and the expected row repeats them as written, so the text
    // must not be taken as markup. No races are given, yet their section title is still expected,
    // with no rows beneath it.
    stats->SortedClasses = {{106, 3, "50"}, {100, 3, "<b>50</b>"}};
    stats->SortedSkills = {{2000, 1, "12.5"}, {98765, 1, "x"}};
    FetchedRankings::Instance().UsageStatistics = stats;
    UsageStatisticsMain& main = OpenStatistics();
    // A few frames pass first, so that a request sent shortly after opening would be seen by the
    // next check.
    stepFrames(5);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(Marked(main), 0);
    EXPECT_EQ(Rows(main),
              (std::vector<std::string>{"# " + Key("edit_static_class"), Key("class_type_106") + " 50%",
                                        Key("class_type_100") + " <b>50</b>%", "# " + Key("edit_static_race"),
                                        "# " + Key("edit_static_skill"), Key("skill_id_2000") + " 12.5%",
                                        "Localization key not found x%"})); // no such skill
    std::vector<UIUsageStatisticsCellView*> cells =
        R(main.content).getComponentsInChildren<UIUsageStatisticsCellView>(true);
    // Two classes and two skills make four cells; section titles are not among them. Shares become
    // fractions of the bar: "50" gives 0.5 and "12.5" gives 0.125.
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_FLOAT_EQ(R(cells[0]->slider).value(), 0.5f);
    EXPECT_EQ(Sprite(cells[0]->image), "job_rouge");
    EXPECT_FLOAT_EQ(R(cells[2]->slider).value(), 0.125f);
    EXPECT_FLOAT_EQ(R(cells[3]->slider).value(), 0.0f); // not a number: the bar keeps its value
}

// Without them it asks for Normal, its mark not shown; a button asks for its difficulty and,
// once answered, is the one marked.
TEST_F(UsageStatisticsScreenTest, EachButtonAsksForItsDifficultyAndIsMarkedWithItsAnswer) {
    // The third argument is the difficulty: run a counts under 1 and run b under 2. Nothing is
    // submitted for 3, which later produces the empty answer.
    Submit("a", "A", 1, 100, {2000}, {}, 106, 103);
    Submit("b", "B", 2, 100, {2001, 2002}, {}, 101, 101);
    UsageStatisticsMain& main = OpenStatistics();
    EXPECT_FALSE(Shown(main.loadingGo));
    ASSERT_TRUE(stepUntil([&] { return !Rows(main).empty(); }, 3000));
    EXPECT_EQ(Asked(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Rows(main),
              (std::vector<std::string>{"# " + Key("edit_static_class"), Key("class_type_106") + " 100.00%",
                                        "# " + Key("edit_static_race"), Key("race_type_103") + " 100.00%",
                                        "# " + Key("edit_static_skill"), Key("skill_id_2000") + " 100.00%"}));
    Ui().click(R(main.diffButtons[1]).object());
    EXPECT_TRUE(Shown(main.loadingGo));
    ASSERT_TRUE(Idle(main));
    EXPECT_EQ(Asked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Marked(main), 1);
    EXPECT_EQ(R(main.diffButtonTexts[0]).fontSize(), 32.0f);
    // Three titles, one class, one race and two skills make 7 rows. Difficulty 1 gave 6, so the
    // count also tells the two answers apart.
    EXPECT_EQ(Rows(main).size(), 7u);
    ASSERT_TRUE(FetchedRankings::Instance().UsageStatistics);
    EXPECT_EQ(FetchedRankings::Instance().UsageStatistics->SortedSkills.size(), 2u);

    // VeryHard has no runs: an empty answer changes neither the rows nor the mark.
    Ui().click(R(main.diffButtons[2]).object());
    ASSERT_TRUE(Idle(main));
    EXPECT_EQ(Asked().back(), "3");
    EXPECT_EQ(Marked(main), 1);
    EXPECT_EQ(Rows(main).size(), 7u);

    // A failed request says so and changes nothing either.
    server->setFault("usage-statistics", R"({"mode": "status", "status": 500})");
    Ui().click(R(main.diffButtons[0]).object());
    ASSERT_TRUE(Idle(main));
    // Exactly one toast also shows that the empty answer before it raised none.
    ASSERT_EQ(toasts->texts().size(), 1u);
    // rfind with start position 0 tests for a prefix, which leaves the rest of the message open.
    EXPECT_EQ(toasts->texts()[0].rfind("Error loading statistics: ", 0), 0u) << toasts->texts()[0];
    EXPECT_EQ(Marked(main), 1);
}

// A second press while the first is on its way replaces it without a word; the mark stays up
// until the newer answer is in.
TEST_F(UsageStatisticsScreenTest, ANewerRequestReplacesTheOlderSilently) {
    Submit("a", "A", 2, 100, {2000}, {}, 106, 103);
    Submit("b", "B", 3, 100, {2001}, {}, 101, 101);
    // The cached object exists but has no entries, so the class row checked at the end cannot come
    // from it.
    FetchedRankings::Instance().UsageStatistics = std::make_shared<CombinedUsageStatisticsResponse>();
    UsageStatisticsMain& main = OpenStatistics();
    // Answers are held back 0.4 seconds, which keeps the first request outstanding when the second
    // button is pressed.
    server->setFault("usage-statistics", R"({"mode": "late", "seconds": 0.4})");
    Ui().click(R(main.diffButtons[1]).object());
    Ui().click(R(main.diffButtons[2]).object());
    stepFrames(3);
    EXPECT_TRUE(Shown(main.loadingGo));
    ASSERT_TRUE(Idle(main));
    EXPECT_TRUE(toasts->texts().empty());
    EXPECT_EQ(Marked(main), 2);
    // Row 0 is the class title, so row 1 is the first class. 101 comes from run b at difficulty 3;
    // the replaced request would have brought 106 from run a.
    EXPECT_EQ(Rows(main)[1], Key("class_type_101") + " 100.00%");
}

TEST_F(UsageStatisticsScreenTest, LeavingCancelsTheRequestAndTheBackKeyLeavesOnce) {
    // Set before opening, because the request to be cancelled is the one the screen sends as it
    // starts.
    server->setFault("usage-statistics", R"({"mode": "late", "seconds": 0.5})");
    OpenStatistics();
    PressBackKey();
    PressBackKey();
    ASSERT_TRUE(Reached("MenuScene"));
    // One second outlasts the 0.5 second delay, so an answer that was not cancelled would have
    // arrived and left a toast or cached statistics by the time of the checks.
    stepSeconds(1.0);
    stepFrames(10);
    EXPECT_EQ(loads["MenuScene"], 1);
    EXPECT_TRUE(toasts->texts().empty());
    EXPECT_FALSE(FetchedRankings::Instance().UsageStatistics);
}

} // namespace
