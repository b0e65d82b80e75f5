#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"
#include "foundation/game/GameServices.h"
#include "foundation/localization/IHeroDifficulty.h"
#include "foundation/records/GameInfo.h"
#include "platform/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace morvane {

class BlockBehaviour;
class EnemyBlock;
class Skill;

// A saved file could not be written; the caller's remaining steps must not run.
class SaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a saved file whole (atomically); logs and throws SaveFileError when it cannot.
void WriteSavedFileOrThrow(const char* path, const std::string& text);

// The process-wide holder of the saved game and of the state beside a run: difficulty, game
// speed, platform identity, the full-auto and game-over flags and the reserved scroll. Writes
// game_info.json.
class GameManager : public IHeroDifficulty {
public:
    static constexpr const char* GAME_INFO_FILE = "game_info.json";

    static GameManager& Instance();
    static void ResetForTests();

    // Shared across every screen change (reset to these values only by the test fixture).
    static bool showEscapeFromBeginner;
    static float timeScale;              // the game speed, restored after every pause
    static GameEnums::Platform platform; // the game service the player signed in with
    static std::string platformId;

    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The current hero's difficulty, for the texts that name it.
    std::optional<eDifficulty> CurrentHeroDifficulty() const override;

    bool useChangeBlockToggle = false;
    bool useChangeBlockToggle2 = false;
    std::shared_ptr<UnlockedClassInfo> tempUnlockedClassInfo; // what the home and edit screens work on
    int CurrentSeason = 0;
    eDifficulty Difficulty{}; // Easy
    bool isGameOver = false;
    // From the game screen's first frame to game over or the reset of the run; a revive sets
    // it again.
    bool isGameStart = false;
    bool isAuto = false;
    // Why the game screen last refused to play the run it was opened for ("" when it did not).
    std::string runRefusal;
    // The game screen's parts, found by Init; each empty off that screen.
    platform::Handle<platform::Camera> uiCamera; // the interface camera
    platform::ObjectHandle uiGame;               // the in-game display
    platform::Handle<platform::Canvas> canvas;   // the display's canvas
    platform::Handle<platform::Component> gameMain;
    std::shared_ptr<IHeroService> character; // the hero of the current run (Init)
    std::shared_ptr<Skill> reservedScroll;
    std::vector<int> lastRemainingEnemyIdList;
    std::map<eClassType, std::string> classLeaderboardIds;
    std::deque<std::shared_ptr<EnemyBlock>> specialEnemyPool; // nothing fills it
    GameServices& services = GameServices::Slots();

    // The saved game.
    const std::shared_ptr<GameInfo>& GetGameInfo() const { return gameInfo; }
    void SetGameInfo(std::shared_ptr<GameInfo> info) { gameInfo = std::move(info); }
    // The current run; null between runs.
    morvane::DungeonInfo* GetDungeonInfo() const { return gameInfo ? gameInfo->dungeonInfo.get() : nullptr; }
    void CreateGameInfo();
    // Installs a loaded record; when it holds a run the turn counter takes over its count.
    void UpdateGameInfo(std::shared_ptr<GameInfo> info);
    void CreateDungeonInfo();
    bool HasDungeonInfo() const;
    bool ExistsGameInfoFile() const;
    // Board, equipment and hero into the record, then the whole file. Throws SaveFileError.
    void SaveGame();
    // Writes game_info.json whole (atomically). Throws SaveFileError when it cannot.
    void SaveGameInfo();

    // Tutorial marks; none of them saves.
    bool DidNotTutorial(const std::string& key) const;
    void DoneTutorial(const std::string& key);
    void ClearTutorial();

    // Called by the game screen once the hero exists: keeps the hero and finds the screen's
    // interface camera (tagged "UICamera"), display ("UIGame"), its canvas and the driver
    // ("GameMain").
    void Init(std::shared_ptr<IHeroService> hero);

    void Pause();
    void Resume();
    bool AnyPopupOpened() const;
    void ReserveScroll(std::shared_ptr<Skill> scroll) { reservedScroll = std::move(scroll); }
    std::shared_ptr<Skill> GetResevedScroll() const { return reservedScroll; }
    void RemoveReservedScroll();
    void IncreaseKilledEnemyCount();
    static eItemType GetItemType(int number);
    // Null when the pool is empty.
    std::shared_ptr<EnemyBlock> GetSpecialEnemyInPool();
    std::shared_ptr<UnlockedClassInfo> GetUnlockedClassInfo(eClassType classType) const;
    std::shared_ptr<UnlockedClassInfo> GetUnlockedClassInfoFromSelectedClassType() const;
    // "이" after a Hangul syllable with a final consonant, else "가". Throws
    // std::invalid_argument for an empty word.
    static std::string AttachSubjectParticle(std::string_view word);
    // Whether the killed enemy's block became a class trophy.
    bool CreateTrophyWithChance(int probability, BlockBehaviour* behaviour);
    // Ends a run in memory; the saved game is not touched.
    void Reset();

    // The leaderboards reported at game over.
    static constexpr const char* NORMAL_LEADERBOARD = "normal_high_scores_for_testers";
    static constexpr const char* HARD_LEADERBOARD = "hard_high_scores_for_testers";
    static constexpr const char* VERY_HARD_LEADERBOARD = "very_hard_high_scores_for_testers";

    // The hero's health reached 0: input refused, the routines of the player and the enemies
    // stopped, the game-over screen shown. The settlement follows on the next frame, so the
    // caller that dealt the blow returns to an intact run; it must stop there (isGameOver is
    // set). Once per run: a second call before the game screen starts again is ignored.
    void GameOver();
    // The last-stand revive, or the run's records, submission, saved game, leaderboards and
    // reset. A failed write of the scores or the saved game throws SaveFileError and the
    // steps after it do not run.
    void SettleGameOver();
    // Nothing while full-auto play is on; the outcome is only logged.
    void ReportLeaderboard(const std::string& leaderboardId, int64_t score);
    // The settlement waits for the next frame.
    bool IsSettlementPending() const { return settlementPending; }

    // Progression of the run: each gain is applied at once and levels up at most once.
    void IncreaseGold(float gold);
    void IncreaseUpgradePoint(float value);
    void GetExpPoint(float exp);
    void LevelUpCoin();
    void LevelUpUpgrade();
    void LevelUpExpPoint();

    // Classes across runs. Only UnlockClass writes the saved game.
    void UnlockClass(eClassType classType);
    // The current hero's class; nothing for an Adventurer or a class at level 10.
    void ClassLevelUp();
    void ClassLevelUp(UnlockedClassInfo& unlockedClassInfo);
    void LockClass(eClassType selectedClassType);
    void ResetRace(UnlockedClassInfo& info);
    void ResetFlasks(UnlockedClassInfo& info);
    void ResetSkills(UnlockedClassInfo& info);
    // The reward of reaching `level`, applied to the record.
    static void ApplyClassLevelReward(UnlockedClassInfo& info, int level);

    // Turns until the next special enemy, given how many have appeared in the run; at least 1.
    double GetNextSpecialEnemyAppearanceTurn(int specialEnemyAppearance) const;
    // The hero's saved record: the live hero's when there is one, else the saved game's.
    std::shared_ptr<CharacterInfo> GetHeroRecord() const;

private:
    void ReviveWithLastStand();
    void SettleRun();
    void ReportLeaderboards(eClassType classType, int64_t score);
    void LogGainWithoutHero(const char* gain) const;

    std::shared_ptr<GameInfo> gameInfo;
    bool settlementPending = false;
    Slot<const IHeroDifficulty>::Token heroDifficultyToken;
};

} // namespace morvane
