/*
 * Turns the figures of a run and its hero into one comma-separated line, keeps the lines in
 * gameLogInfo and rewrites the whole log file after each added line. Log() collects the live
 * values, BuildLine makes the text, and Log(entry) places it by its leading turn number before
 * saving. The constructor loads the file once; LoadFromFile reads it again and starts a new log
 * when the file is missing, damaged or stamped with another version. SaveToFile sets the stamp
 * that this check compares.
 */
#include "foundation/game/GameLogAnalytics.h"

#include <mutex>

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Numbers.h"
#include "platform/SavedFile.h"
#include "platform/Storage.h"
#include "platform/Version.h"

namespace morvane {
namespace {
std::mutex& creationLock() {
    // A function-local static exists from its first use, whatever the order of start-up
    // initialization.
    static std::mutex lock;
    return lock;
}
} // namespace

GameLogAnalytics& GameLogAnalytics::Instance() {
    // Held through construction too, so two first callers cannot both load or create the file. The
    // mutex is not recursive: the constructor and what it calls must not call Instance(). Later
    // use of the returned object is not covered by the lock.
    std::lock_guard<std::mutex> guard(creationLock());
    return ProcessInstance<GameLogAnalytics>::Get("GameLogAnalytics");
}

void GameLogAnalytics::ResetForTests() {
    ProcessInstance<GameLogAnalytics>::Drop();
}

GameLogAnalytics::GameLogAnalytics() {
    LoadOrInitializeGameLog();
}

int GameLogAnalytics::ConvertVersionToInt(const std::string& version) {
    std::string digits;
    for (char c : version)
        if (c != '.')
            digits.push_back(c);
    return platform::parseInt32(digits).value_or(0);
}

int GameLogAnalytics::RunningVersionNumber() {
    return ConvertVersionToInt(platform::version());
}

std::string GameLogAnalytics::TwoDecimals(float value) {
    const float rounded = platform::roundHalfEven(value, 2);
    return platform::shortForm(rounded);
}

std::string GameLogAnalytics::BuildLine(int turnCount, const DungeonInfo& run, const HeroStatistics& hero,
                                        const std::vector<int>& slotSkillIds, const std::string& time) {
    std::string line;
    // The first field is the turn number and so never empty, which lets an empty line mean that no
    // comma is due yet.
    auto add = [&line](const std::string& field) {
        if (!line.empty())
            line += ',';
        line += field;
    };
    auto whole = [&add](int value) { add(std::to_string(value)); };
    auto real = [&add](float value) { add(TwoDecimals(value)); };
    // The turn must stay the first field, because TurnOf reads it back from there.
    whole(turnCount);
    real(run.scoreGp);
    real(run.scoreXp);
    real(run.scoreUp);
    real(run.scoreTurn);
    // Fields carry no names, so their position is their only meaning; a value inserted here shifts
    // every later column.
    for (int value : {hero.level, hero.strength, hero.dexterity, hero.vitality, hero.luck, hero.baseDamage,
                      hero.weaponDamage, hero.maxHealth, hero.maxArmor, hero.armorDurability,
                      hero.armorPiercing, hero.healthPerPotion, hero.bonusCoinChance, hero.bonusPotionChance})
        whole(value);
    real(hero.armorPerShield);
    whole(hero.bonusShieldChance);
    whole(hero.bonusXPChance);
    whole(hero.reduceEnemiesAttack);
    real(hero.goldPerCoin);
    real(hero.upgradePerShield);
    real(hero.experiencePerSkull);
    for (int value : {hero.attackingGivesHealth, hero.poisonFor3Turns, hero.recoverHealthEachTurn,
                      hero.damageAttackers, hero.reduceCooldown})
        whole(value);
    add(time);
    // The number of slots can vary, so the ids come last, where they shift no other column.
    for (int id : slotSkillIds)
        whole(id);
    return line;
}

void GameLogAnalytics::Log() {
    GameManager& game = GameManager::Instance();
    const DungeonInfo* run = game.GetDungeonInfo();
    std::optional<HeroStatistics> hero;
    if (game.character)
        hero = game.character->GetStatistics();
    if (!run || !hero) {
        Debug::LogWarning("GameLogAnalytics.Log: there is no run or hero to log.");
        return;
    }
    // A filled hero implies that game.character is set, so it is used here without another test.
    Log(BuildLine(TurnManager::Instance().GetTurnCount(), *run, *hero, game.character->GetSkillSlotIds(),
                  platform::DateTime::StampNow().ToString("yyyy-MM-dd HH:mm:ss")));
}

void GameLogAnalytics::Log(const std::string& entry) {
    std::vector<std::string>& logs = gameLogInfo.Logs();
    // The time stamp is part of the text, so this stops only an identical line; the same turn
    // logged a second later goes on to replace the earlier line.
    if (!logs.empty() && logs.back() == entry)
        return;
    // One line per turn: a run continued from an earlier save plays its turns again, and the
    // new line of a turn stands in for the old ones from that turn on.
    if (const std::optional<int> turn = TurnOf(entry))
        while (!logs.empty() && TurnOf(logs.back()).value_or(-1) >= *turn)
            logs.pop_back();
    // With turns 5, 6 and 7 stored, a line for turn 6 has removed 7 and 6 by now, leaving 5 and
    // then 6. A stored line without a number counts as -1 and ends the removal for turns from 0
    // up; a new line without a number removes nothing.
    logs.push_back(entry);
    SaveToFile();
}

std::optional<int> GameLogAnalytics::TurnOf(const std::string& line) {
    // Without a comma, find returns npos and substr takes the whole line, so a lone number still
    // parses.
    return platform::parseInt32(line.substr(0, line.find(',')));
}

void GameLogAnalytics::InitializeNewLog() {
    gameLogInfo = GameLogInfo();
    SaveToFile();
}

void GameLogAnalytics::LoadOrInitializeGameLog() {
    try {
        GameLogInfo read;
        // A damaged file is kept aside by the helper, never written over.
        if (platform::SavedFile::ReadRecord(GameConstants::GAME_LOG_PATH, read, "the file holds no log") ==
            platform::SavedFile::Read::Parsed)
            gameLogInfo = std::move(read);
        else
            InitializeNewLog();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[LoadOrInitializeGameLog] Error: ") + e.what());
        InitializeNewLog();
    }
}

void GameLogAnalytics::LoadFromFile() {
    try {
        platform::IoValue<std::string> text =
            platform::Storage::Instance().ReadAllText(GameConstants::GAME_LOG_PATH);
        // A missing file simply gets a new log; other read failures go on to the branch that keeps
        // the file aside.
        if (!text && text.notFound()) {
            InitializeNewLog();
            return;
        }
        // A failed read becomes a null result, which fails the object test below, so read errors
        // and bad content share one branch.
        platform::json::Result parsed =
            text ? platform::json::parse(*text) : platform::json::Result::ofNull();
        if (!parsed || !parsed.value().isObject()) {
            // Kept aside rather than written over, so what the run logged can still be read.
            platform::SavedFile::KeepDamagedFileAside(GameConstants::GAME_LOG_PATH,
                                                      !text              ? text.error()
                                                      : parsed.isError() ? parsed.error()
                                                                         : "the file holds no log");
            // Must follow the call that sets the old file aside, since this writes to the same
            // path.
            InitializeNewLog();
            return;
        }
        const platform::json::Value* version = parsed.value().find("version");
        if (!version) {
            InitializeNewLog();
            return;
        }
        if (!version->isInt() || version->asInt() != RunningVersionNumber()) {
            // A log of another version never mixes with this one's lines.
            InitializeNewLog();
            return;
        }
        DeserializeGameLog(*text);
    } catch (const std::exception& e) {
        // A text that DeserializeGameLog rejects ends here. It throws before it assigns, so the
        // log in memory and the file both stay as they were.
        Debug::LogError(std::string("LoadFromFile - Exception occurred: ") + e.what());
    }
}

void GameLogAnalytics::SaveToFile() {
    gameLogInfo.version = RunningVersionNumber();
    // A failure is reported by the write; the line stays in memory for the next one.
    (void)platform::SavedFile::Write(GameConstants::GAME_LOG_PATH, SerializeGameLog());
}

std::string GameLogAnalytics::SerializeGameLog() const {
    return gameLogInfo.ToJson();
}

void GameLogAnalytics::DeserializeGameLog(const std::string& json) {
    platform::json::ReadResult<GameLogInfo> read = GameLogInfo::FromJson(json);
    if (read.isError())
        throw std::runtime_error(read.error());
    // A result with neither an error nor a value gives an empty log.
    gameLogInfo = read ? std::move(read.value()) : GameLogInfo();
}

} // namespace morvane
