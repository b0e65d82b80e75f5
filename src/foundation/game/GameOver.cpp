/*
 * Ends a run in two stages. GameOver freezes play and shows the screen at once, then leaves a
 * persistent host object to call SettleGameOver on the next frame, which either revives the hero
 * or settles the run. Settling is journalled: a SettlementRecord marked unsettled reaches the disk
 * first, then the score table and the saved game are saved, and last the record is marked settled.
 * FinishInterruptedSettlement reads that record back and completes the file changes that are still
 * absent, checking before it acts so that the run is not counted or scored twice.
 */
#include <cstdint>
#include <stdexcept>

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/Settlement.h"
#include "foundation/game/TurnManager.h"
#include "foundation/records/EventParams.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SavedFile.h"
#include "platform/Storage.h"
#include "platform/services/Audio.h"

namespace morvane {
namespace {

// Hosts the settlement for the frame after the fatal hit; kept across a screen change so the
// run is settled even when the screen goes first.
class GameOverSettlement : public platform::Component {
public:
    void Begin() { StartRoutine(CoSettle()); }

private:
    platform::Co CoSettle() {
        co_await platform::nextFrame();
        // The exception stops here so that the coroutine still goes on to destroy its host.
        // SettleGameOver has cleared settlementPending by then, so calling it again does nothing.
        try {
            GameManager::Instance().SettleGameOver();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Game over could not be settled: ") + e.what());
        }
        object().destroy();
    }
};

std::string Now() {
    return platform::DateTime::StampNow().ToString("yyyy-MM-dd HH:mm:ss");
}

// Empty slots are skipped, so the list can be shorter than activeSkillInfos; a null hero gives an
// empty list.
std::vector<int> ActiveSkillIds(const CharacterInfo* hero) {
    std::vector<int> ids;
    if (hero)
        for (const auto& skill : hero->activeSkillInfos)
            if (skill)
                ids.push_back(skill->id);
    return ids;
}

// Both stages use one path, so the settled record takes the place of the unsettled one.
void WriteSettlement(const std::shared_ptr<ScoreInfo>& score, bool settled) {
    SettlementRecord record;
    record.score = score;
    record.settled = settled;
    WriteSavedFileOrThrow(SettlementRecord::PATH, record.ToJson());
}

// The settlement's record is on the disk before any file of the settlement is written: with the
// saves off the main thread the game waits for it (once a run, the time of one small write),
// since a later save of the same file would otherwise take its place in the queue.
void WriteSettlementBegun(const std::shared_ptr<ScoreInfo>& score) {
    WriteSettlement(score, false);
    platform::Storage& storage = platform::Storage::Instance();
    storage.FinishWrites();
    SettlementRecord written;
    // Reading back shows that this very write landed: a record left by an earlier run may be
    // marked settled, and a missing or damaged one does not parse. The throw comes before the
    // score table or the saved game is touched.
    if (platform::SavedFile::ReadRecord(SettlementRecord::PATH, written) !=
            platform::SavedFile::Read::Parsed ||
        written.settled)
        throw SaveFileError("the settlement could not be written down; the run is not settled");
}

// Tells whether the journalled score is already in the table. The time stamp goes down to the
// second, so two runs with equal results still differ unless they ended in the same second.
bool SameEntry(const ScoreInfo& a, const ScoreInfo& b) {
    return a.classType == b.classType && a.raceType == b.raceType && a.turnCount == b.turnCount &&
           a.gp == b.gp && a.xp == b.xp && a.up == b.up && a.score == b.score && a.skillIds == b.skillIds &&
           a.difficulty == b.difficulty && a.currentTime == b.currentTime;
}

int saturatingAdd(int a, int b) {
    // The sum is taken in 64 bits and then clamped: 2147483647 + 1 gives 2147483648, which is
    // above INT32_MAX, so the count stays at 2147483647 instead of overflowing.
    const int64_t sum = int64_t(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int(sum);
}

// The class's statistics take in the finished run.
void AddRunToClass(UnlockedClassInfo& unlocked, const DungeonInfo& run) {
    unlocked.killedEnemyCount = saturatingAdd(unlocked.killedEnemyCount, run.killedEnemyCount);
    unlocked.playCount = saturatingAdd(unlocked.playCount, 1);
}

} // namespace

std::string SettlementRecord::ToJson() const {
    return platform::json::write(*this, platform::json::Compact);
}

platform::json::ReadResult<SettlementRecord>
SettlementRecord::FromJson(std::string_view text, const platform::json::Options& options) {
    return platform::json::readText<SettlementRecord>(text, options);
}

// Can be repeated after stopping at any step, because the record stays unsettled until the last
// write. It edits its own copy of the saved game, so a GameInfo loaded before this call would
// still hold the run.
void FinishInterruptedSettlement() {
    using platform::SavedFile;
    SettlementRecord journal;
    if (SavedFile::ReadRecord(SettlementRecord::PATH, journal) != SavedFile::Read::Parsed)
        return; // none, or damaged (kept aside and reported)
    // Everything was written, so only the record itself is left to remove. The result of the
    // delete is ignored because a record that stays behind is met here again at the next start.
    if (journal.settled) {
        (void)platform::Storage::Instance().Delete(SettlementRecord::PATH);
        return;
    }
    try {
        auto saved = std::make_shared<GameInfo>();
        int turn = journal.score ? journal.score->turnCount : 0;
        // The presence of dungeonInfo is the test for unfinished work: once the saved game has
        // been written without it, this block is skipped and the class statistics are left alone.
        if (SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved) == SavedFile::Read::Parsed &&
            saved->dungeonInfo) {
            // The saved game still holds the run: it leaves it as the settlement would have.
            if (saved->characterInfo && saved->characterInfo->classInfo)
                for (const auto& unlocked : saved->unlockedClassInfos)
                    if (unlocked && unlocked->classType == saved->characterInfo->classInfo->classType)
                        AddRunToClass(*unlocked, *saved->dungeonInfo);
            saved->lastPlayedCharacterInfo = saved->characterInfo;
            saved->characterInfo.reset();
            saved->dungeonInfo.reset();
            // The raised statistics and the removal of the run go out in one write, so a stop
            // right after it cannot make the next start count the run again.
            WriteSavedFileOrThrow(GameConstants::GAME_INFO_PATH, saved->ToJson());
        }
        ScoreManager& scores = ScoreManager::Instance();
        scores.LoadHighScore();
        bool recorded = false;
        // The earlier attempt may have stopped between saving the scores and saving the game. The
        // entry is then found here and is not added a second time.
        if (auto table = scores.GetHighScoreInfo())
            for (const auto& entry : table->scoreInfos)
                recorded = recorded || (entry && journal.score && SameEntry(*entry, *journal.score));
        if (journal.score && !recorded) {
            scores.AddScore(std::make_shared<ScoreInfo>(*journal.score));
            scores.SaveHighScore();
        }
        Debug::LogWarning(
            platform::format("The run that ended on turn {0} was settled at this start: the game "
                             "had stopped in the middle of its settlement (it is not submitted again).",
                             turn));
        // Comes last: a SaveFileError from an earlier step skips it, and the record still says
        // unsettled at the next start.
        WriteSettlement(journal.score, true);
    } catch (const SaveFileError&) {
        // Reported by the write; the next start tries again.
    }
}

void GameManager::GameOver() {
    // The hero can be hit again before the settlement has run, and a second pass would start a
    // second host. A revival clears both flags, so a later death is accepted again.
    if (isGameOver || settlementPending) {
        Debug::LogWarning("GameOver: the run is already over.");
        return;
    }
    // Input and running routines stop first, so that the player's move and the enemies do not play
    // on behind the game-over screen.
    if (services.gameLoop) {
        services.gameLoop->SetIgnoreInput(true);
        services.gameLoop->StopPlayerRoutines();
    }
    if (services.enemies)
        services.enemies->StopEnemyRoutines();
    platform::Audio& audio = platform::Audio::Instance();
    audio.SetMusicVolume(PlayerPrefsManager::Instance().GetFloat("music_vol", 0.0f));
    const int heartbeat = int(GameSceneLibrarySounds::heartbeat);
    if (audio.IsSoundPlaying(heartbeat))
        audio.StopSound(heartbeat);
    isGameStart = false;
    isGameOver = true;
    if (services.gameOverScreen)
        services.gameOverScreen->Show();
    // Set before the host begins, since SettleGameOver returns at once without it.
    settlementPending = true;
    auto& host = platform::Object::CreateWith<GameOverSettlement>("GameOverSettlement");
    host.object().dontDestroyOnLoad();
    host.Begin();
}

void GameManager::SettleGameOver() {
    if (!settlementPending)
        return;
    // Cleared before the work, so one game over is settled or revived at most once even if a step
    // below throws.
    settlementPending = false;
    if (services.board && services.board->HasReservedSkill(eSkill::LAST_STAND)) {
        ReviveWithLastStand();
        return;
    }
    SettleRun();
}

void GameManager::ReviveWithLastStand() {
    if (services.gameOverScreen)
        services.gameOverScreen->Hide();
    // Healing by the whole maximum fills the health whatever is left of it, as the heal stops at
    // the maximum. The display is refreshed afterwards so that it shows the new value.
    if (character)
        character->IncreaseHealth(character->GetMaxHealth());
    if (services.hud)
        services.hud->UpdateBottomUI();
    // GameOver refuses to run while isGameOver is set, so it has to be cleared for the hero to be
    // able to die again.
    isGameOver = false;
    isGameStart = true;
    // Input stays refused until the announced turn has settled.
    TurnManager::Instance().SetCurrentTurn(eTurnType::Player);
    if (services.gameLoop)
        services.gameLoop->StartAnnouncedPlayerTurn();
}

void GameManager::SettleRun() {
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::lose1));
    IGameOverScreen* screen = services.gameOverScreen.Get();
    if (screen)
        screen->ShowNextButton();

    // Held as a shared pointer because gameInfo lets go of its character record further down,
    // while the hero is still needed. The run is a plain pointer and must not be read after
    // dungeonInfo is reset.
    const std::shared_ptr<CharacterInfo> hero = GetHeroRecord();
    const DungeonInfo* run = GetDungeonInfo();
    const ClassInfo* heroClass = hero ? hero->classInfo.get() : nullptr;
    const eClassType classType = heroClass ? heroClass->classType : eClassType::None;
    const eRaceType raceType = heroClass ? heroClass->raceType : eRaceType::None;
    const int turnCount = TurnManager::Instance().GetTurnCount();
    // The score parts truncate, in the table and in the result alike.
    const int gp = run ? platform::toInt32(run->scoreGp) : 0;
    const int xp = run ? platform::toInt32(run->scoreXp) : 0;
    const int up = run ? platform::toInt32(run->scoreUp) : 0;
    const int score = platform::toInt32(ScoreManager::Instance().totalScore);
    // The run's accumulated play time; the submission and the result carry the same.
    const int64_t playTime = run ? run->playTime : 0;
    const std::vector<int> skillIds = ActiveSkillIds(hero.get());

    auto entry = std::make_shared<ScoreInfo>();
    // The stamp is taken once and travels with the entry into both the journal and the table,
    // which is what lets SameEntry match them after an interruption.
    entry->CreateNew(classType, raceType, Difficulty, turnCount, gp, xp, up, score, skillIds, Now());
    // Written down before any file of the settlement: from here on a start finishes the
    // settlement and never continues the run.
    WriteSettlementBegun(entry);
    ScoreManager::Instance().AddScore(entry);
    ScoreManager::Instance().SaveHighScore();

    auto result = std::make_shared<GameResultParam>(short(eEventType::GAME_RESULT));
    result->nickname = hero ? hero->nickname : std::string();
    result->classLevel = heroClass ? heroClass->level : 0;
    result->raceType = raceType;
    result->classType = classType;
    result->difficulty = Difficulty;
    result->turnCount = turnCount;
    result->level = hero ? hero->expLevel : 0;
    result->xp = xp;
    result->gp = gp;
    result->up = up;
    result->playTime = playTime;
    result->enemyIdList = lastRemainingEnemyIdList;
    if (hero) {
        // The result gets its own lists, so it does not depend on the hero record's lists staying
        // as they are.
        result->itemInfos.assign(hero->itemInfos.begin(), hero->itemInfos.end());
        result->skillInfos.assign(hero->activeSkillInfos.begin(), hero->activeSkillInfos.end());
    }
    const std::shared_ptr<UnlockedClassInfo> unlocked = GetUnlockedClassInfo(classType);
    if (unlocked)
        for (const auto& flask : unlocked->flaskInfos)
            if (flask)
                result->flaskInfos.push_back(flask);
    result->score = score;

    // The log's last line goes in before the run leaves the saved game.
    GameLogAnalytics& log = GameLogAnalytics::Instance();
    log.Log();
    // Copied into a local because it is needed again for the leaderboards, after the run record
    // has been released.
    const bool debugged = run && run->usedDebugHooks;
    if (debugged) {
        Debug::Log("GameOver: the run used the developer tools; it is not submitted.");
    } else if (IRankServer* server = services.rankServer.Get()) {
        RunSubmission submission;
        submission.classType = int(classType);
        submission.raceType = int(raceType);
        submission.difficulty = int(Difficulty);
        submission.turnCount = turnCount;
        submission.playTime = playTime;
        submission.scoreXp = xp;
        submission.scoreGp = gp;
        submission.scoreUp = up;
        submission.totalScore = score;
        submission.activeSkillIds = skillIds;
        submission.nickname = result->nickname;
        // Serialized after log.Log() above, so the submitted text includes the final line.
        submission.logData = log.SerializeGameLog();
        server->SubmitScoreToRankServer(submission);
    } else {
        Debug::Log("GameOver: no rank server; the run is not submitted.");
    }

    if (screen)
        screen->SetParam(result);

    // Must come before dungeonInfo is reset, as the counts are read from the run, and before
    // SaveGameInfo so that the save follows the change.
    if (unlocked && run)
        AddRunToClass(*unlocked, *run);

    if (gameInfo) {
        gameInfo->lastPlayedCharacterInfo = hero ? hero : gameInfo->characterInfo;
        gameInfo->characterInfo.reset();
        gameInfo->dungeonInfo.reset();
        SaveGameInfo();
    }
    try {
        WriteSettlement(entry, true); // after the saved game, in the order of the saves
    } catch (const SaveFileError&) {
        // Reported by the write; the next start finds the run gone and the score kept.
    }

    // ReportLeaderboards reads the Difficulty member, so it is called ahead of Reset.
    if (!debugged)
        ReportLeaderboards(classType, score);
    Reset();
    character.reset();
}

// A score can go to two boards, one for the difficulty and one for the class. A Hard run, for
// example, is reported to HARD_LEADERBOARD and then to the board found for its class.
void GameManager::ReportLeaderboards(eClassType classType, int64_t score) {
    switch (Difficulty) {
    case eDifficulty::Normal:
        ReportLeaderboard(NORMAL_LEADERBOARD, score);
        break;
    case eDifficulty::Hard:
        ReportLeaderboard(HARD_LEADERBOARD, score);
        break;
    case eDifficulty::VeryHard:
        ReportLeaderboard(VERY_HARD_LEADERBOARD, score);
        break;
    default:
        break;
    }
    // Easy runs reach neither kind of board.
    if (Difficulty == eDifficulty::Easy)
        return;
    auto id = classLeaderboardIds.find(classType);
    // A run without a class record arrives as eClassType::None; a class with no entry in the map
    // is logged and not reported.
    if (id == classLeaderboardIds.end()) {
        Debug::LogError(platform::format("Invalid class type: {0}", classType));
        return;
    }
    ReportLeaderboard(id->second, score);
}

void GameManager::ReportLeaderboard(const std::string& leaderboardId, int64_t score) {
    if (isAuto)
        return;
    ILeaderboards* boards = services.leaderboards.Get();
    if (!boards) {
        Debug::Log("ReportLeaderboard: no leaderboards; " + leaderboardId + " is not reported.");
        return;
    }
    // The callback captures nothing, so it stays valid however late the answer comes, even after
    // the game state has been reset.
    boards->ReportScore(leaderboardId, score, [](bool ok, const std::string& error) {
        if (ok)
            Debug::Log("Request to submit score finished successfully.");
        else
            Debug::Log("Request to submit score failed with error: " + error);
    });
}

} // namespace morvane
