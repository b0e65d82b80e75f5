/*
 * Kills a prepared hero through GameManager::GameOver, steps one frame, and checks what the
 * settlement records, submits, shows and removes. SetUp installs fake services: some add their
 * calls to one shared Recorder, so their order can be compared, while the two score services keep
 * their own vectors. PrepareRun sets up a run with known numbers and can be called again for the
 * next run of a loop. DieAndSettle ends that run, and the tests read the outcome from the
 * singletons, the fakes and the files in the data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/Settlement.h"
#include "foundation/game/TurnManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Log.h"
#include "platform/services/Audio.h"

namespace morvane::test {
namespace {

// Everything the settlement asks of the layers above, recorded in one list.
struct Recorder {
    // Kept in order of arrival across the fakes: a test compares the whole vector when the
    // sequence matters and uses Has when presence is enough.
    std::vector<std::string> calls;
    void Add(std::string call) { calls.push_back(std::move(call)); }
    bool Has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

class Board : public IBoardService {
public:
    explicit Board(Recorder& r) : r(r) {}
    void SaveBoard() override {}
    int CountTrophyBlocks() const override { return 0; }
    void ChangeToTrophy(BlockBehaviour&) override {}
    void ResetBoard() override { r.Add("board.reset"); }
    // Answers for LAST_STAND alone, and only while the flag is set, so by default the hero stays
    // dead.
    bool HasReservedSkill(eSkill id) const override { return lastStand && id == eSkill::LAST_STAND; }
    bool lastStand = false;
    Recorder& r;
};

class Loop : public IGameLoopService {
public:
    explicit Loop(Recorder& r) : r(r) {}
    // The two directions get different names, so an expected list also proves that input was not
    // given back: the Last Stand list holds "input.off" and no "input.on".
    void SetIgnoreInput(bool ignore) override { r.Add(ignore ? "input.off" : "input.on"); }
    void ResetPlayerAction() override { r.Add("player.reset"); }
    bool AnyPopupOpened() const override { return false; }
    void SetNextSpecialAppearTurnText(const std::string&) override {}
    void StopPlayerRoutines() override { r.Add("player.stop"); }
    void StartAnnouncedPlayerTurn() override { r.Add("player.turn"); }
    Recorder& r;
};

class Enemies : public IEnemyService {
public:
    explicit Enemies(Recorder& r) : r(r) {}
    void StopEnemyRoutines() override { r.Add("enemies.stop"); }
    void ForgetSpecialEnemies() override {}
    Recorder& r;
};

class Screen : public IGameOverScreen {
public:
    explicit Screen(Recorder& r) : r(r) {}
    void Show() override { r.Add("screen.show"); }
    void Hide() override { r.Add("screen.hide"); }
    void ShowNextButton() override { r.Add("screen.next"); }
    // The result is stored without an entry in calls. A param that is still null therefore shows
    // that no result was handed to the screen.
    void SetParam(std::shared_ptr<GameResultParam> p) override { param = std::move(p); }
    std::shared_ptr<GameResultParam> param;
    Recorder& r;
};

class RankServer : public IRankServer {
public:
    // Keeps a copy of each submission, which can still be read after the run has left the saved
    // game.
    void SubmitScoreToRankServer(const RunSubmission& run) override { runs.push_back(run); }
    std::vector<RunSubmission> runs;
};

class Leaderboards : public ILeaderboards {
public:
    void ReportScore(const std::string& id, int64_t score,
                     std::function<void(bool, const std::string&)> done) override {
        // Id and score are joined into one string, so a score of 18 for "Ranger Top Rank" is kept
        // as "Ranger Top Rank=18" and a case can list its reports as plain text.
        reports.push_back(id + "=" + std::to_string(score));
        // Success is answered before ReportScore returns, so the caller's callback runs inside its
        // own call.
        done(true, "");
    }
    std::vector<std::string> reports;
};

class Hero : public IHeroService {
public:
    // PrepareRun puts this same object into the saved game as characterInfo. A change of health is
    // seen through both, and tests can compare pointers instead of contents.
    std::shared_ptr<CharacterInfo> record = std::make_shared<CharacterInfo>();
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override { return record; }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override { return {}; }
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override { return {}; }
    int GetMaxHealth() const override { return 40; }
    // Capped at the maximum of 40, the value GetMaxHealth returns. From 0 health, an increase of
    // 40 or more ends at exactly 40.
    void IncreaseHealth(int value) override { record->health = std::min(record->health + value, 40); }
    std::optional<HeroStatistics> GetStatistics() const override { return HeroStatistics{}; }
    // Mirrors activeSkillInfos in PrepareRun, with -1 where that array holds null. Change the two
    // together.
    std::vector<int> GetSkillSlotIds() const override { return {2013, -1, -1, -1}; }
};

class GameOverTest : public GameStateTest {
protected:
    // The test of interrupted settlements calls TearDown and SetUp again on the same fixture
    // object. The fakes are members, so what they have collected is carried over from one round to
    // the next.
    void SetUp() override {
        GameStateTest::SetUp();
        GameManager& game = GameManager::Instance();
        GameServices& s = game.services;
        tokens.board = s.board.Install(board);
        tokens.loop = s.gameLoop.Install(loop);
        tokens.enemies = s.enemies.Install(enemies);
        tokens.screen = s.gameOverScreen.Install(screen);
        tokens.server = s.rankServer.Install(server);
        tokens.boards = s.leaderboards.Install(leaderboards);
        PrepareRun();
    }

    // A saved game whose Normal run is in its twelfth turn, its Ranger hero at 0 health.
    void PrepareRun() {
        GameManager& game = GameManager::Instance();
        // A settlement leaves this true, and the looping tests call PrepareRun again for their
        // next run.
        game.isGameOver = false; // as the game screen leaves it
        DungeonInfo& run = StartRun();
        // The fractions tell truncation from rounding: 10.9, 3.99 and 3.6 must become 10, 3 and 3,
        // where rounding would give 11, 4 and 4.
        run.scoreGp = 10.9f;
        run.scoreXp = 3.99f;
        run.scoreUp = 3.6000001f;
        run.killedEnemyCount = 7;
        run.playTime = 65000;
        // Set independently of the parts, whose truncated values add up to 16. A settled score of
        // 18 therefore comes from this total and not from a sum of the stored parts.
        ScoreManager::Instance().totalScore = 18.0f;
        TurnManager::Instance().SetTurnCount(12);

        // The class record starts at 2 plays and 30 kills, so one settlement of this run with its
        // 7 kills must leave 3 and 37. A second count would show as 4 and 44.
        auto unlocked = std::make_shared<UnlockedClassInfo>();
        unlocked->classType = eClassType::Ranger;
        // Slots 0 and 2 are filled with a gap between them, which lets a test see that the result
        // lists only the flasks that exist.
        unlocked->flaskInfos[0] = std::make_shared<FlaskInfo>();
        unlocked->flaskInfos[2] = std::make_shared<FlaskInfo>();
        unlocked->playCount = 2;
        unlocked->killedEnemyCount = 30;
        game.GetGameInfo()->unlockedClassInfos.push_back(unlocked);

        hero->record->nickname = "Mira";
        hero->record->expLevel = 4;
        hero->record->health = 0;
        hero->record->classInfo = std::make_shared<ClassInfo>();
        hero->record->classInfo->classType = eClassType::Ranger;
        hero->record->classInfo->raceType = eRaceType(103);
        hero->record->classInfo->level = 3;
        auto skill = std::make_shared<SkillInfo>();
        skill->id = 2013;
        hero->record->activeSkillInfos = {skill, nullptr, nullptr, nullptr};
        // Replaces the blank hero record made by StartRun, so the saved game and the live hero
        // share one record.
        game.GetGameInfo()->characterInfo = hero->record;
        // Settling clears game.character, so each further run has to hand the hero over again.
        game.Init(hero);
        game.Difficulty = eDifficulty::Normal;
    }

    // The fatal hit's frame, then the next one.
    void DieAndSettle() {
        GameManager::Instance().GameOver();
        step();
    }

    // A table that does not exist yet counts as 0, so this can be called before the first
    // settlement.
    size_t HighScores() const {
        auto table = ScoreManager::Instance().GetHighScoreInfo();
        return table ? table->scoreInfos.size() : 0;
    }

    // Declaration order matters here. The fakes hold references to rec, so rec comes first, and
    // tokens comes last. Destruction runs in reverse: the tokens go while the fakes still exist,
    // and the fakes go before rec.
    Recorder rec;
    Board board{rec};
    Loop loop{rec};
    Enemies enemies{rec};
    Screen screen{rec};
    RankServer server;
    Leaderboards leaderboards;
    std::shared_ptr<Hero> hero = std::make_shared<Hero>();
    struct {
        Slot<IBoardService>::Token board;
        Slot<IGameLoopService>::Token loop;
        Slot<IEnemyService>::Token enemies;
        Slot<IGameOverScreen>::Token screen;
        Slot<IRankServer>::Token server;
        Slot<ILeaderboards>::Token boards;
    } tokens;
};

TEST_F(GameOverTest, LeaderboardsByDifficultyAndFullAuto) {
    struct Case {
        eDifficulty difficulty;
        bool isAuto;
        std::vector<std::string> reports;
    };
    // A reporting case lists the board of its difficulty first, then the board of the class. Easy
    // reports nothing, and full auto silences even VeryHard.
    const Case cases[] = {
        {eDifficulty::Easy, false, {}},
        {eDifficulty::Normal, false, {"normal_high_scores_for_testers=18", "Ranger Top Rank=18"}},
        {eDifficulty::Hard, false, {"hard_high_scores_for_testers=18", "Ranger Top Rank=18"}},
        {eDifficulty::VeryHard, false, {"very_hard_high_scores_for_testers=18", "Ranger Top Rank=18"}},
        {eDifficulty::VeryHard, true, {}},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number: the last digit is 0 for a manual run and 1 for full
        // auto, which tells the two VeryHard cases apart.
        SCOPED_TRACE(int(c.difficulty) * 10 + c.isAuto);
        PrepareRun();
        GameManager& game = GameManager::Instance();
        // Has to follow PrepareRun, which sets the difficulty to Normal.
        game.Difficulty = c.difficulty;
        game.isAuto = c.isAuto;
        DieAndSettle();
        EXPECT_EQ(leaderboards.reports, c.reports);
        // Recorded and submitted whatever the leaderboards.
        EXPECT_EQ(server.runs.size(), 1u);
        ASSERT_TRUE(ScoreManager::Instance().GetHighScoreInfo());
        // The high score table is not emptied between cases, so only its last entry belongs to the
        // run just settled.
        EXPECT_EQ(ScoreManager::Instance().GetHighScoreInfo()->scoreInfos.back()->difficulty, c.difficulty);
        leaderboards.reports.clear();
        server.runs.clear();
        // GameManager is a singleton, so the flag is put back before the next case begins.
        game.isAuto = false;
    }
}

// A run a developer tool touched is kept in the local table but reaches neither the rank
// server nor the leaderboards.
TEST_F(GameOverTest, ARunThatUsedTheDeveloperToolsIsNeverSubmitted) {
    struct Case {
        bool debugged;
        size_t submissions;
        size_t reports;
    };
    // A clean Normal run makes 2 reports, one for the difficulty and one for the class. The second
    // case must bring both counts down to 0.
    for (const Case& c : {Case{false, 1, 2}, Case{true, 0, 0}}) {
        SCOPED_TRACE(c.debugged);
        PrepareRun();
        // Set after PrepareRun, because StartRun creates a new DungeonInfo each time.
        GameManager::Instance().GetDungeonInfo()->usedDebugHooks = c.debugged;
        // Entries from the first case are still in the table, so the check compares with this
        // count and not with a fixed number.
        const size_t scores = HighScores();
        DieAndSettle();
        EXPECT_EQ(server.runs.size(), c.submissions);
        EXPECT_EQ(leaderboards.reports.size(), c.reports);
        EXPECT_EQ(HighScores(), scores + 1) << "recorded locally all the same";
        EXPECT_EQ(GameManager::Instance().GetDungeonInfo(), nullptr) << "the run left the saved game";
        server.runs.clear();
        leaderboards.reports.clear();
    }
}

TEST_F(GameOverTest, SettlementRecordsTheRunAndRemovesIt) {
    DieAndSettle();
    GameManager& game = GameManager::Instance();

    // High score and result carry the same truncated parts.
    auto table = ScoreManager::Instance().GetHighScoreInfo();
    ASSERT_EQ(HighScores(), 1u);
    const ScoreInfo& entry = *table->scoreInfos[0];
    // Asserted rather than expected, since the next line dereferences the pointer.
    ASSERT_TRUE(screen.param);
    const GameResultParam& result = *screen.param;
    EXPECT_EQ(entry.gp, 10);
    EXPECT_EQ(entry.xp, 3);
    EXPECT_EQ(entry.up, 3);
    EXPECT_EQ(entry.score, 18);
    EXPECT_EQ(entry.turnCount, 12);
    // The high score lists the filled skill slot alone, while the result below keeps all four
    // slots, three of them null.
    EXPECT_EQ(entry.skillIds, (std::vector<int>{2013}));
    EXPECT_EQ(entry.currentTime, "2024-03-05 12:00:00");
    EXPECT_EQ((std::vector<int>{result.gp, result.xp, result.up, result.score, result.turnCount}),
              (std::vector<int>{entry.gp, entry.xp, entry.up, entry.score, entry.turnCount}));
    EXPECT_EQ(result.nickname, "Mira");
    EXPECT_EQ(result.classLevel, 3);
    EXPECT_EQ(result.level, 4);
    EXPECT_EQ(result.skillInfos.size(), 4u); // empty slots kept
    EXPECT_EQ(result.flaskInfos.size(), 2u); // present slots only
    EXPECT_EQ(result.playTime, 65000);
    // Parsed back from the data folder, so the check covers what was written and not just the
    // table in memory.
    auto written = HighScoreInfo::FromJson(*folder->Read("highscore_info.json"));
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written->scoreInfos.size(), 1u);

    // The submission carries the same run and the log with its last line.
    ASSERT_EQ(server.runs.size(), 1u);
    const RunSubmission& sent = server.runs[0];
    EXPECT_EQ((std::vector<int>{sent.scoreGp, sent.scoreXp, sent.scoreUp, sent.totalScore}),
              (std::vector<int>{10, 3, 3, 18}));
    EXPECT_EQ(sent.playTime, 65000);
    EXPECT_EQ(sent.nickname, "Mira");
    auto log = GameLogInfo::FromJson(sent.logData);
    ASSERT_TRUE(log) << log.error();
    ASSERT_EQ(log->Logs().size(), 1u);
    // rfind with position 0 is a prefix test, so the rest of the line is left open. Unlike the
    // stored scores, the log keeps the fractions: 10.9, 3.99 and 3.6, the last one shortened from
    // 3.6000001.
    EXPECT_EQ(log->Logs()[0].rfind("12,10.9,3.99,3.6,0,", 0), 0u) << log->Logs()[0];

    // Class statistics, then no run and no hero remain, in memory or in the file.
    auto unlocked = game.GetUnlockedClassInfo(eClassType::Ranger);
    EXPECT_EQ(unlocked->playCount, 3);
    EXPECT_EQ(unlocked->killedEnemyCount, 37);
    EXPECT_FALSE(game.HasDungeonInfo());
    EXPECT_EQ(game.GetGameInfo()->characterInfo, nullptr);
    // Compares pointers: the hero's own record moves to this field instead of a copy. The check on
    // the file has to settle for comparing the nickname.
    EXPECT_EQ(game.GetGameInfo()->lastPlayedCharacterInfo, hero->record);
    EXPECT_EQ(game.character, nullptr);
    auto saved = GameInfo::FromJson(*folder->Read("game_info.json"));
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_FALSE(saved->dungeonInfo);
    EXPECT_FALSE(saved->characterInfo);
    ASSERT_TRUE(saved->lastPlayedCharacterInfo);
    EXPECT_EQ(saved->lastPlayedCharacterInfo->nickname, "Mira");
    EXPECT_TRUE(game.isGameOver);
    EXPECT_TRUE(rec.Has("board.reset"));
    EXPECT_TRUE(rec.Has("screen.next"));
    // The total is cleared only after its value has been taken, as the entry, the result and the
    // submission all hold 18.
    EXPECT_EQ(ScoreManager::Instance().totalScore, 0.0f);
}

// A mover still flying at the fatal hit lands after the run is settled: its gain is dropped,
// and nothing is reported as a fault (an error here fails the test).
TEST_F(GameOverTest, AGainLandingAfterTheSettlementIsDroppedQuietly) {
    DieAndSettle();
    GameManager& game = GameManager::Instance();
    // Makes sure there is no hero record left, so the three gains below have nowhere to go.
    ASSERT_FALSE(game.GetHeroRecord());
    game.GetExpPoint(5);
    game.IncreaseGold(3);
    game.IncreaseUpgradePoint(2);
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, "GetExpPoint: the run is over"));
}

// The game can stop (a kill, a power cut) between any two files of a settlement. Whichever of
// them reached the disk, the next start scores the run exactly once and never continues it, and
// a start after that finds nothing left to do.
TEST_F(GameOverTest, ASettlementStoppedBetweenAnyTwoOfItsFilesIsFinishedAtTheNextStart) {
    // PrepareRun leaves no game_info.json on disk, so the run has to be saved here before it can
    // be read back as the state ahead of the fatal hit.
    GameManager::Instance().SaveGameInfo(); // the run as its last turn saved it
    const std::string before = *folder->Read("game_info.json");
    DieAndSettle();
    const std::string settled = *folder->Read("settlement.json");
    // The settlement writes settlement.json twice, and only the second version is left on disk.
    // The first is rebuilt from it by turning the flag back to false.
    std::string begun = settled;
    const size_t flag = begun.find("\"settled\":true");
    ASSERT_NE(flag, std::string::npos) << settled;
    // 14 is the length of the text being replaced: 9 characters for the quoted key, 1 for the
    // colon and 4 for true.
    begun.replace(flag, 14, "\"settled\":false");
    // The files in the order the settlement writes them: the game stopped after the first k.
    const std::vector<std::pair<std::string, std::string>> writes = {
        {"settlement.json", begun},
        {"highscore_info.json", *folder->Read("highscore_info.json")},
        {"game_log.json", *folder->Read("game_log.json")},
        {"game_info.json", *folder->Read("game_info.json")},
        {"settlement.json", settled},
    };
    // Runs from k = 0, where nothing was written, up to and including k = 5, where the settlement
    // was complete. At k = 3, for example, the score and the log are on disk but game_info.json
    // still holds the run.
    for (size_t k = 0; k <= writes.size(); ++k) {
        SCOPED_TRACE("stopped after " + std::to_string(k) + " files");
        // Each k starts from a rebuilt fixture. The file contents were copied into strings
        // beforehand, so they survive this.
        TearDown();
        SetUp();
        folder->Place("game_info.json", before);
        for (size_t i = 0; i < k; ++i)
            folder->Place(writes[i].first, writes[i].second);
        // The second pass stands for one more start and must leave the same state, which shows
        // that finishing a settlement can be repeated without counting twice.
        for (int start = 0; start < 2; ++start) {
            FinishInterruptedSettlement();
            auto saved = GameInfo::FromJson(*folder->Read("game_info.json"));
            ASSERT_TRUE(saved.hasValue());
            // The score file may be absent, as at k = 0. A missing file is read as an empty
            // object, and whether or not that parses, the number of entries is 0.
            auto scores = HighScoreInfo::FromJson(folder->Read("highscore_info.json").value_or("{}"));
            const size_t entries = scores.hasValue() ? scores->scoreInfos.size() : 0;
            if (k == 0) {
                // Nothing of the settlement reached the disk: the run is as its last turn left it.
                EXPECT_TRUE(saved->dungeonInfo);
                EXPECT_EQ(entries, 0u);
                continue;
            }
            EXPECT_FALSE(saved->dungeonInfo) << "a run whose settlement has begun is never continued";
            EXPECT_FALSE(saved->characterInfo);
            ASSERT_TRUE(saved->lastPlayedCharacterInfo);
            EXPECT_EQ(saved->lastPlayedCharacterInfo->nickname, "Mira");
            // For k from 1 to 3 the placed game_info.json still says 2, so the start has to add
            // the play. For k of 4 and 5 it already says 3, and adding again would give 4.
            EXPECT_EQ(saved->unlockedClassInfos.at(0)->playCount, 3) << "counted once";
            EXPECT_EQ(saved->unlockedClassInfos.at(0)->killedEnemyCount, 37);
            ASSERT_EQ(entries, 1u) << "scored exactly once";
            EXPECT_EQ(scores->scoreInfos[0]->score, 18);
        }
        // Once a begun settlement is finished, its file is either gone or marked as settled. An
        // open marker left behind would be picked up again.
        EXPECT_FALSE(folder->Exists("settlement.json") && k > 0 &&
                     folder->Read("settlement.json")->find("\"settled\":false") != std::string::npos);
    }
    // That one submission comes from DieAndSettle ahead of the loop. The server fake outlives each
    // rebuild, so a submission from any start would raise the count.
    EXPECT_EQ(server.runs.size(), 1u) << "the settlement's own submission only: a start never submits again";
}

TEST_F(GameOverTest, LastStandRevivesAndRecordsNothing) {
    board.lastStand = true;
    DieAndSettle();
    GameManager& game = GameManager::Instance();
    EXPECT_EQ(hero->record->health, 40);
    EXPECT_FALSE(game.isGameOver);
    EXPECT_TRUE(game.HasDungeonInfo());
    EXPECT_EQ(game.GetGameInfo()->characterInfo, hero->record);
    EXPECT_EQ(HighScores(), 0u);
    // Neither file may appear, so a revival changes the game in memory without writing the score
    // table or the saved game.
    EXPECT_FALSE(folder->Exists("highscore_info.json"));
    EXPECT_FALSE(folder->Exists("game_info.json"));
    EXPECT_TRUE(server.runs.empty());
    EXPECT_EQ(TurnManager::Instance().CurrentTurn(), eTurnType::Player);
    // Input stays refused: the announced turn gives it back once it has settled.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"input.off", "player.stop", "enemies.stop", "screen.show",
                                                   "screen.hide", "player.turn"}));

    // The revived run can end again later.
    board.lastStand = false;
    // The revival raised health to 40, so it is put back to 0 for a death without the reserved
    // skill.
    hero->record->health = 0;
    game.GameOver();
    step();
    EXPECT_EQ(HighScores(), 1u);
    EXPECT_FALSE(game.HasDungeonInfo());
}

// The blow that killed returns to an intact run: the settlement waits for the next frame.
TEST_F(GameOverTest, SettlementWaitsForTheNextFrame) {
    GameManager& game = GameManager::Instance();
    game.GameOver();
    EXPECT_TRUE(game.isGameOver); // callers stop on this
    EXPECT_TRUE(game.IsSettlementPending());
    EXPECT_TRUE(game.HasDungeonInfo());
    EXPECT_NE(game.character, nullptr);
    EXPECT_EQ(HighScores(), 0u);
    EXPECT_TRUE(server.runs.empty());
    // These four calls are made inside GameOver itself, before any frame has passed: play stops at
    // once, and only the recording is put off.
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"input.off", "player.stop", "enemies.stop", "screen.show"}));
    step();
    EXPECT_FALSE(game.IsSettlementPending());
    EXPECT_FALSE(game.HasDungeonInfo());
    EXPECT_EQ(HighScores(), 1u);
}

// Two lethal hits, or a lethal text after the killing hit, settle the run once.
TEST_F(GameOverTest, SettlesOncePerRun) {
    GameManager& game = GameManager::Instance();
    game.GameOver();
    game.GameOver(); // the second lethal hit of the same frame
    step();
    game.GameOver(); // a lethal text landing after the settlement
    // Several frames are stepped, so a settlement wrongly queued by the late call would have time
    // to run and show up in the counts.
    stepFrames(3);
    EXPECT_EQ(HighScores(), 1u);
    EXPECT_EQ(server.runs.size(), 1u);
    EXPECT_EQ(leaderboards.reports.size(), 2u);
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "screen.show"), 1);
    EXPECT_EQ(ScoreManager::Instance().GetHighScoreInfo()->scoreInfos[0]->gp, 10);
}

TEST_F(GameOverTest, GameOverStopsTheMusicAndPlaysTheLoss) {
    platform::Audio& audio = platform::Audio::Instance();
    // Started first so that there is a playing sound for GameOver to stop.
    audio.PlaySound(int(GameSceneLibrarySounds::heartbeat));
    GameManager::Instance().GameOver();
    EXPECT_FALSE(audio.IsSoundPlaying(int(GameSceneLibrarySounds::heartbeat)));
    EXPECT_EQ(audio.MusicVolume(), 0.0f); // "music_vol" unset: 0
    step();
    EXPECT_TRUE(audio.IsSoundPlaying(int(GameSceneLibrarySounds::lose1)));
}

// A settlement that cannot be written down stops before it records anything: the run stays saved.
TEST_F(GameOverTest, FailedScoreWriteLeavesTheRun) {
    // Both messages are announced before the failure happens, because an unexpected error would
    // fail the test.
    expectError("Could not write settlement.json");
    expectError("Game over could not be settled");
    {
        // The block confines the failing writes to the settlement. settlement.json is the first
        // file written, so its failure comes before the score, the log and the saved game are
        // touched.
        FailingWrites failing;
        DieAndSettle();
    }
    GameManager& game = GameManager::Instance();
    EXPECT_TRUE(game.HasDungeonInfo());
    EXPECT_EQ(game.GetGameInfo()->characterInfo, hero->record);
    EXPECT_TRUE(server.runs.empty());
    EXPECT_TRUE(leaderboards.reports.empty());
    EXPECT_EQ(screen.param, nullptr);
}

TEST_F(GameOverTest, ClassWithoutLeaderboardIsAnError) {
    expectError("Invalid class type: None");
    // Changes the hero's class only, leaving the unlocked record as Ranger. The report for the
    // difficulty must still go out, and just the one for the class is missing.
    hero->record->classInfo->classType = eClassType::None;
    DieAndSettle();
    EXPECT_EQ(leaderboards.reports, (std::vector<std::string>{"normal_high_scores_for_testers=18"}));
}

} // namespace
} // namespace morvane::test
