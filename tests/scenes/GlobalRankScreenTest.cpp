/*
 * Runs the ranking screen against a test server and compares rows, arrows, toasts and the own-rank
 * line with what the server was given. Submit stores runs, OpenRanking starts the requests, and
 * Settled waits for the loading mark to vanish before anything is read. The server's record of
 * requests shows what was asked for, and its faults make chosen routes fail or answer late. A list
 * already fetched by the menu reaches the screen through the shared FetchedRankings object, and a
 * chosen run goes on to the log scene through the transition manager's parameters.
 */
#include <gtest/gtest.h>

#include "OnlineScreensFixture.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/RunEnums.h"
#include "platform/Clock.h"
#include "scenes/GlobalRankMain.h"
#include "ui/screens/UIGlobalRankCellView.h"

using namespace morvane;

namespace {

class GlobalRankScreenTest : public test::OnlineScreensWorld {
protected:
    // Returns straight after Init without a step, so the answers are still to come. Callers wait
    // with Settled, or leave early on purpose as the last test does.
    GlobalRankMain& OpenRanking() {
        Open("GlobalRankScene", BuildGlobalRankScene);
        GlobalRankMain* main = runtime().findObjectOfType<GlobalRankMain>();
        if (!main)
            throw std::runtime_error("no GlobalRankMain");
        main->Init();
        return *main;
    }
    // False means that the wait ran out, so callers have to assert the result. It covers only what
    // the loading mark covers; an own-rank request may still be running afterwards.
    bool Settled(GlobalRankMain& main) {
        return stepUntil([&] { return !Shown(main.loadingGo); }, 3000);
    }
    // The search takes in inactive children as well, so rows not in use are filtered out here.
    static std::vector<UIGlobalRankCellView*> Rows(GlobalRankMain& main) {
        std::vector<UIGlobalRankCellView*> out;
        for (UIGlobalRankCellView* row : R(main.content).getComponentsInChildren<UIGlobalRankCellView>(true))
            if (row->object().activeSelf())
                out.push_back(row);
        return out;
    }
    // Counts all requests to the route so far, so a test about one step compares with a count
    // taken before it.
    size_t Requests(const std::string& route) { return server->requestsTo(route).size(); }
    // Class, race, difficulty, season and score parts are fixed; the parameters are what the rows
    // are told apart by.
    static TopScore Score(int user, const std::string& nickname, int total, std::string skills,
                          std::string date, int hasLog) {
        TopScore s;
        s.user_id = user;
        s.nickname = nickname;
        s.class_type = 106;
        s.race_type = 103;
        s.difficulty = 1;
        s.season = 1;
        s.turn_count = 40;
        s.score_gp = 11;
        s.score_xp = 12;
        s.score_up = 13;
        s.total_score = total;
        s.active_skill_ids = std::move(skills);
        s.record_date = std::move(date);
        s.has_log_data = hasLog;
        return s;
    }
};

// The menu's list is shown as it came, without asking again; each row shows the server's texts
// as written. The season and the own rank are always asked for.
TEST_F(GlobalRankScreenTest, TheMenusListShowsWithoutARequestAndEachRowAsTheServerSentIt) {
    Submit("me", "Me", 1, 500);
    // A fixed offset keeps the expected times the same on every machine.
    clock().setLocalOffset(platform::TimeSpan(2, 0, 0));
    // Each row carries one or more odd values: markup in the nickname, a date that cannot be read,
    // a skill list cut short and a time with its own zone.
    FetchedRankings::Instance().ScoreFetchResult = std::make_shared<ScoreFetchResult>(
        std::vector<TopScore>{Score(7, "<color=red>x</color>", 900, "[2000,2044]", "2024-03-05T10:15:00", 1),
                              Score(8, "Bo", 800, "[]", "yesterday", 0),
                              Score(9, "Cy", 700, "[2000, oops", "2024-03-05T10:15:00+01:00", 1)},
        ScoreFetchStatus::Success);
    const size_t before = Requests("top-scores");
    GlobalRankMain& main = OpenRanking();
    ASSERT_TRUE(Settled(main));
    EXPECT_EQ(Requests("top-scores"), before);
    EXPECT_EQ(Requests("current-season"), 1u);
    EXPECT_EQ(Requests("my-rank"), 1u);
    const auto rows = Rows(main);
    ASSERT_EQ(rows.size(), 3u);
    // plainText leaves out markup that the label obeys, as the own-rank test shows. Finding the
    // tags here means they are displayed as letters.
    EXPECT_EQ(R(rows[0]->nicknameText).plainText(), "<color=red>x</color>");
    EXPECT_EQ(Text(rows[0]->rankText), "1");
    EXPECT_EQ(Text(rows[0]->totalScoreText), "900");
    EXPECT_EQ(Text(rows[0]->timeText), "2024-03-05 12:15:00"); // no zone: UTC, shown at +2
    EXPECT_EQ(Text(rows[1]->timeText), "Unknown Time");
    // 10:15 at +01:00 is 09:15 UTC, which the +2 clock shows as 11:15.
    EXPECT_EQ(Text(rows[2]->timeText), "2024-03-05 11:15:00");
    EXPECT_TRUE(Shown(rows[0]->rank1Frame));
    EXPECT_FALSE(Shown(rows[1]->rank1Frame));
    EXPECT_TRUE(Shown(rows[0]->logDataIcon));
    EXPECT_FALSE(Shown(rows[1]->logDataIcon));
    // Two skill ids fill the first two images and leave the third hidden.
    EXPECT_TRUE(Shown(rows[0]->skillImages[1]));
    EXPECT_FALSE(Shown(rows[0]->skillImages[2]));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(rows[1]->skillImages[size_t(i)]));
        EXPECT_FALSE(Shown(rows[2]->skillImages[size_t(i)])) << "an unreadable list reads as none";
    }
    EXPECT_EQ(Sprite(rows[0]->classImage), "job_rouge");
    EXPECT_EQ(Sprite(rows[0]->raceImage), "race_103");
    EXPECT_EQ(Text(main.difficultyText), Key("score_scene_normal_difficulty"));
    // Rank 1 of Normal in season 1, the rank closed in its size.
    EXPECT_EQ(Text(main.myRankText),
              "[global_rank_your_rank_for_difficulty]"); // the key's text has no placeholders here
    EXPECT_FALSE(Shown(main.btnLeft));
    EXPECT_TRUE(Shown(main.btnRight));
    // Showing the list must leave the shared copy whole.
    EXPECT_EQ(FetchedRankings::Instance().ScoreFetchResult->TopScores.size(), 3u);
}

TEST_F(GlobalRankScreenTest, TheOwnRankLineNamesTheSeasonTheDifficultyAndTheRank) {
    // The placeholders are the season, the difficulty and the rank, in that order. Without these
    // texts the label would show only the bare key.
    LocalizationManager::Instance().LoadLocalizationDataFromText(
        R"([{"id": "global_rank_your_rank_for_difficulty", "en": "S{0} {1} #{2}"},
            {"id": "global_rank_your_rank_not_registered", "en": "S{0} {1} none"},
            {"id": "home_static_normal", "en": "Normal"}, {"id": "home_static_hard", "en": "Hard"}])");
    Submit("other", "Other", 1, 900);
    Submit("me", "Me", 1, 500);
    GlobalRankMain& main = OpenRanking();
    ASSERT_TRUE(Settled(main));
    EXPECT_EQ(Requests("top-scores"), 1u); // no list from the menu: Normal is fetched
    EXPECT_EQ(server->requestsTo("top-scores")[0].path, "/api/rank/top-scores/1/100");
    ASSERT_EQ(Rows(main).size(), 2u);
    // Each value is wrapped in green and the rank is enlarged too. The check after this one reads
    // the same label without its tags.
    EXPECT_EQ(Text(main.myRankText),
              "S<color=green>1</color> <color=green>Normal</color> #<color=green><size=40>2</size></color>");
    EXPECT_EQ(R(main.myRankText).plainText(), "S1 Normal #2");
    // Called directly with a season and difficulty other than those on screen, so the text must
    // come from the arguments. The values -1 and 0 do not appear in it, and this text has no
    // colour tags.
    main.UpdateMyRankTextUI(GlobalRankMain::RankStatus::NotRegistered, -1, 0, 3, eDifficulty::Hard);
    EXPECT_EQ(Text(main.myRankText), "S3 Hard none");
}

// Only a list, or the answer that there is none, changes the difficulty; every failure says
// why in its toast and keeps the difficulty and rows shown before.
TEST_F(GlobalRankScreenTest, ADifficultyChangeIsTakenOnlyWithTheNewDifficultysAnswer) {
    // There are runs on 1 (Normal) and 3 (VeryHard) but none on 2 (Hard), so the first step to the
    // right meets an empty list.
    Submit("me", "Me", 1, 500);
    Submit("me", "Me", 3, 300);
    const std::string token = SignIn("me");
    struct Case {
        const char* name;
        const char* fault; // on top-scores
        // Null removes the token file and an empty text writes an empty token; anything else
        // leaves the valid file in place.
        const char* tokenText;
        const char* toast;
        bool taken;
        size_t rows;
    };
    const Case cases[] = {
        {"no runs on Hard", nullptr, "valid", "system_message_no_scores_registered", true, 0},
        {"server error", R"({"mode": "status", "status": 500})", "valid",
         "system_message_unable_to_connect_server", false, 1},
        {"empty token", nullptr, "", "system_message_invalid_token", false, 1},
        {"no token file", nullptr, nullptr, "settings_not_found_token_file", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a fault or a damaged token file. Both are put right before
        // opening, because the Normal list has to load first.
        server->clearFaults();
        dataFolder().Place("token.json", "{\n  \"token\": \"" + token + "\"\n}");
        GlobalRankMain& main = OpenRanking();
        ASSERT_TRUE(Settled(main));
        ASSERT_EQ(Rows(main).size(), 1u);
        // Drops toasts from the opening, so the first one found later belongs to the click.
        toasts->posted.clear();
        // The fault is set and the token spoiled only now; done before opening, they would hit the
        // Normal list instead of the change to Hard.
        if (c.fault)
            server->setFault("top-scores", c.fault);
        if (!c.tokenText)
            (void)platform::Storage::Instance().Delete("token.json");
        else if (std::string(c.tokenText).empty())
            dataFolder().Place("token.json", "{\n  \"token\": \"\"\n}");
        Ui().click(R(main.btnRight).object());
        ASSERT_TRUE(Settled(main));
        stepFrames(5);
        ASSERT_FALSE(toasts->texts().empty());
        EXPECT_EQ(toasts->texts()[0], Key(c.toast));
        EXPECT_EQ(main.index, c.taken ? 2 : 1);
        EXPECT_EQ(Text(main.difficultyText),
                  Key(c.taken ? "score_scene_hard_difficulty" : "score_scene_normal_difficulty"));
        EXPECT_EQ(Rows(main).size(), c.rows);
        // The left arrow appears only once Hard is taken, so a failed change must leave it hidden.
        EXPECT_TRUE(Shown(main.btnLeft) == c.taken);
    }
}

// The left arrow never shows on Normal, so Easy is never asked for; VeryHard hides the right.
// The left arrow never shows on Normal, so Easy is never asked for; VeryHard hides the right.
// After each change the own-rank line is the new difficulty's, with that difficulty's rank.
TEST_F(GlobalRankScreenTest, TheArrowsStepBetweenNormalHardAndVeryHard) {
    LocalizationManager::Instance().LoadLocalizationDataFromText(
        R"([{"id": "global_rank_your_rank_for_difficulty", "en": "{1} #{2}"},
            {"id": "home_static_normal", "en": "Normal"}, {"id": "home_static_hard", "en": "Hard"},
            {"id": "home_static_veryhard", "en": "VeryHard"}])");
    // The own run is first of one on Normal, second of two on Hard and third of three on VeryHard.
    // Rank and row count thus both equal the difficulty's number, which the loop below relies on.
    Submit("me", "Me", 1, 500);
    Submit("rival", "Rival", 2, 900);
    Submit("me", "Me", 2, 400);
    Submit("rival", "Rival", 3, 900);
    Submit("third", "Third", 3, 800);
    Submit("me", "Me", 3, 300);
    SignIn("me");
    GlobalRankMain& main = OpenRanking();
    ASSERT_TRUE(Settled(main));
    EXPECT_EQ(R(main.myRankText).plainText(), "Normal #1");
    const platform::Vector2 left = test::UiDriver::screenPoint(R(main.btnLeft).object());
    // Clicks the spot and not the button, since the arrow is hidden there; the index must stay at
    // 1.
    Ui().clickAt(left);
    stepFrames(10);
    EXPECT_EQ(main.index, 1);
    const char* lines[] = {"Hard #2", "VeryHard #3"};
    for (int expected : {2, 3}) {
        SCOPED_TRACE(expected);
        // Taken before the click, so the two rank requests of this change can be counted apart
        // from earlier ones.
        const size_t asked = Requests("my-rank");
        Ui().click(R(main.btnRight).object());
        ASSERT_TRUE(Settled(main));
        EXPECT_EQ(main.index, expected);
        // The change asks for the rank twice: the old difficulty's with the list, then the new one's.
        ASSERT_TRUE(stepUntil([&] { return Requests("my-rank") >= asked + 2; }, 2000));
        // A request seen by the server is not yet an answer on the label. Waiting until no
        // main-thread work is pending, then a few frames more, lets the new difficulty's rank
        // arrive.
        ASSERT_TRUE(stepUntil([&] { return platform::pendingMainThreadWork() == 0; }, 2000));
        stepFrames(5);
        EXPECT_EQ(R(main.myRankText).plainText(), lines[expected - 2]);
        EXPECT_EQ(Rows(main).size(), size_t(expected));
    }
    EXPECT_TRUE(Shown(main.btnLeft));
    EXPECT_FALSE(Shown(main.btnRight));
    // The number after top-scores is the difficulty, and 0 is what a step left from Normal would
    // ask for.
    for (const auto& request : server->requestsTo("top-scores"))
        EXPECT_NE(request.path, "/api/rank/top-scores/0/100");
}

// A tap asks for the run of the row (its own difficulty and season) and opens its log, or says
// there is none; the screen stays for every answer but a log.
TEST_F(GlobalRankScreenTest, ARowTapOpensTheRunsLogOrSaysWhyNot) {
    // The run with a log has the higher score and becomes row 0; the one without is row 1.
    Submit("with-log", "Logged", 1, 900, {2000},
           {"1,0,0,0,0,1,5,5,5,5,1,1,10,5,10,10,5,5,5,1,5,5,0,1,1,1,0,0,0,0,0,"
            "2024-03-05 12:00:00,2000,-1,-1,-1"});
    Submit("without-log", "Plain", 1, 800);
    GlobalRankMain& main = OpenRanking();
    ASSERT_TRUE(Settled(main));
    auto rows = Rows(main);
    ASSERT_EQ(rows.size(), 2u);
    Ui().click(R(rows[1]->btn).object());
    ASSERT_TRUE(Settled(main));
    ASSERT_TRUE(stepUntil([&] { return !toasts->texts().empty(); }, 200));
    EXPECT_EQ(toasts->texts().back(), "There are no logs recorded.");
    EXPECT_EQ(loads["GameLogScene"], 0);

    server->setFault("user-rank", R"({"mode": "status", "status": 500})");
    Ui().click(R(rows[0]->btn).object());
    ASSERT_TRUE(Settled(main));
    // The first toast is still in the list, so waiting for two makes sure that back() is the new
    // one.
    ASSERT_TRUE(stepUntil([&] { return toasts->texts().size() >= 2; }, 200));
    EXPECT_EQ(toasts->texts().back(), "An error occurred while fetching user rank.");

    // The same row is tapped again: a failed request must not stop it from opening the log.
    server->clearFaults();
    Ui().click(R(rows[0]->btn).object());
    ASSERT_TRUE(Reached("GameLogScene"));
    // The cast gives null if the parameters are of another type, which the assertion below
    // catches.
    auto param =
        std::dynamic_pointer_cast<GlobalRankMainParam>(SceneTransitionManager::Instance().parameters);
    ASSERT_NE(param, nullptr);
    ASSERT_NE(param->res, nullptr);
    EXPECT_EQ(param->res->Nickname, "Logged");
    ASSERT_NE(param->res->LogData, nullptr);
    EXPECT_EQ(param->res->LogData->Logs().size(), 1u);
    const auto asked = server->requestsTo("user-rank");
    ASSERT_FALSE(asked.empty());
    // The last request belongs to the tap that opened the log.
    EXPECT_NE(asked.back().path.find("/1/1"), std::string::npos)
        << asked.back().path; // difficulty 1, season 1
}

// Leaving while answers are on their way: they are cancelled with the screen and touch nothing.
TEST_F(GlobalRankScreenTest, LeavingCancelsTheRequestsAndTheBackKeyLeavesOnce) {
    Submit("me", "Me", 1, 500);
    // Set after the run is stored, so only the screen's own requests are held back for half a
    // second.
    server->setFault("*", R"({"mode": "late", "seconds": 0.5})");
    // There is no wait for Settled here: the requests have to be still unanswered when the back
    // key is pressed.
    OpenRanking();
    step();
    PressBackKey();
    PressBackKey();
    ASSERT_TRUE(Reached("MenuScene"));
    // Longer than the delay, so an answer that was not cancelled would have arrived by now.
    stepSeconds(1.5);
    stepFrames(20);
    EXPECT_EQ(loads["MenuScene"], 1);
    // A cancelled request must not be reported as a failed one.
    EXPECT_TRUE(toasts->texts().empty());
}

} // namespace
