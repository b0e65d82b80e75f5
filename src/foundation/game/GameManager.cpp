/*
 * Holds the saved game and the current hero for the whole process, and pauses, saves and resets
 * the run around them. CreateGameInfo, SetGameInfo or UpdateGameInfo must install a record before
 * CreateDungeonInfo can add a run to it. SaveGame gathers the board, items and upgrades into that
 * record, and SaveGameInfo writes it out. The board, the display, the enemies and the game loop
 * are reached through service slots, which are tested before use because they can be empty.
 */
#include "foundation/game/GameManager.h"

#include <cstdint>
#include <utility>

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/DiceManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/SavedFile.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "platform/Text.h"

namespace morvane {
namespace {
// Registered at start-up rather than on first use: the shared fields change without an instance.
const bool registered = platform::Singletons::Register("GameManager", &GameManager::ResetForTests);
} // namespace

void WriteSavedFileOrThrow(const char* path, const std::string& text) {
    platform::IoResult written = platform::SavedFile::Write(path, text); // reports a failure
    if (!written)
        throw SaveFileError(std::string("Could not write ") + path + ": " + written.error());
}

bool GameManager::showEscapeFromBeginner = false;
float GameManager::timeScale = 1.5f;
GameEnums::Platform GameManager::platform = GameEnums::Platform::GPGS;
std::string GameManager::platformId;

GameServices& GameServices::Slots() {
    // Created on first use, so the slots can be reached whatever the order of start-up
    // initialization.
    static GameServices slots;
    return slots;
}

GameManager& GameManager::Instance() {
    return ProcessInstance<GameManager>::Get("GameManager");
}

void GameManager::ResetForTests() {
    // The static fields do not belong to the instance, so dropping it leaves them unchanged. Each
    // is put back by hand to the value of its definition above; a new static field needs its line
    // here too.
    ProcessInstance<GameManager>::Drop();
    showEscapeFromBeginner = false;
    timeScale = 1.5f;
    platform = GameEnums::Platform::GPGS;
    platformId.clear();
}

// Installs this object as the source of the hero's difficulty. The token is the last member
// declared and so the first destroyed, while the character that CurrentHeroDifficulty reads still
// exists.
GameManager::GameManager() : heroDifficultyToken(LocalizationManager::HeroDifficulty().Install(*this)) {
    // Each id contains the name of its enum value, so renaming a value changes its leaderboard id.
    // A class left out of this list gets no entry in the map.
    for (eClassType c : {eClassType::Adventurer, eClassType::Ranger, eClassType::Raider, eClassType::Priest,
                         eClassType::Barbarian, eClassType::Mage, eClassType::Rouge, eClassType::Paladin,
                         eClassType::Warrior, eClassType::Assassin})
        classLeaderboardIds[c] = platform::enumName(c) + " Top Rank";
    // A new run's first countdown comes from the schedule.
    DungeonInfo::nextSpecialEnemyAppearanceTurn = [](int specialEnemyAppearance) {
        // Looks the manager up at each call instead of capturing this, because the hook is static
        // and outlives an instance dropped by ResetForTests.
        return float(GameManager::Instance().GetNextSpecialEnemyAppearanceTurn(specialEnemyAppearance));
    };
}

std::optional<eDifficulty> GameManager::CurrentHeroDifficulty() const {
    if (!character)
        return std::nullopt;
    std::shared_ptr<CharacterInfo> info = character->GetCharacterInfo();
    if (!info)
        return std::nullopt;
    return info->difficulty;
}

void GameManager::CreateGameInfo() {
    // The record is filled before it is installed, so an exception in CreateNew leaves the
    // previous saved game in place. CreateDungeonInfo works the same way.
    auto info = std::make_shared<GameInfo>();
    info->CreateNew();
    gameInfo = std::move(info);
}

void GameManager::UpdateGameInfo(std::shared_ptr<GameInfo> info) {
    gameInfo = std::move(info);
    // A null record is accepted and leaves no saved game; the turn counter then keeps its value,
    // as it does for a record without a run.
    if (gameInfo && gameInfo->dungeonInfo)
        TurnManager::Instance().SetTurnCount(gameInfo->dungeonInfo->turnCount);
}

void GameManager::CreateDungeonInfo() {
    if (!gameInfo) {
        Debug::LogError("CreateDungeonInfo: no saved game is installed.");
        return;
    }
    auto run = std::make_shared<morvane::DungeonInfo>();
    run->CreateNew();
    gameInfo->dungeonInfo = std::move(run);
}

bool GameManager::HasDungeonInfo() const {
    return gameInfo && gameInfo->dungeonInfo;
}

bool GameManager::ExistsGameInfoFile() const {
    try {
        return platform::Storage::Instance().Exists(GameConstants::GAME_INFO_PATH);
    } catch (const std::exception& e) {
        Debug::Log(std::string("파일 확인 중 오류가 발생했습니다: ") + e.what());
        // A check that fails counts as no file.
        return false;
    }
}

void GameManager::SaveGame() {
    if (!gameInfo) {
        Debug::LogError("SaveGame: no saved game is installed.");
        return;
    }
    // The board, items and upgrades must reach the record before SaveGameInfo serializes it, or
    // the file would hold an older state. Without a live hero, the characterInfo already in the
    // record is written as it stands.
    if (services.board)
        services.board->SaveBoard();
    if (character) {
        std::shared_ptr<CharacterInfo> hero = character->GetCharacterInfo();
        if (hero) {
            hero->itemInfos = character->GetItemInfos();
            std::vector<std::shared_ptr<UpgradeInfo>> upgrades = character->GetEquippedUpgradeInfos();
            // An unknown upgrade id is only reported; the upgrade is still saved with the others.
            for (const auto& upgrade : upgrades)
                if (upgrade && !DataManager::Instance().dicUpgradeDatas.ContainsKey(upgrade->id))
                    Debug::LogError(
                        platform::format("Upgrade id {0} is not in the upgrade table.", upgrade->id));
            hero->upgradeInfos = std::move(upgrades);
            gameInfo->characterInfo = std::move(hero);
        }
    }
    SaveGameInfo();
}

void GameManager::SaveGameInfo() {
    if (!gameInfo) {
        Debug::LogError("SaveGameInfo: no saved game is installed.");
        return;
    }
    WriteSavedFileOrThrow(GameConstants::GAME_INFO_PATH, gameInfo->ToJson());
}

bool GameManager::DidNotTutorial(const std::string& key) const {
    // Without a saved game every tutorial counts as not yet done.
    if (!gameInfo)
        return true;
    // Only the presence of the key matters, not the stored value.
    return gameInfo->dicTutorial.find(key) == gameInfo->dicTutorial.end();
}

void GameManager::DoneTutorial(const std::string& key) {
    if (!gameInfo) {
        Debug::LogError("DoneTutorial: no saved game is installed.");
        return;
    }
    gameInfo->dicTutorial[key] = true;
}

void GameManager::ClearTutorial() {
    if (gameInfo)
        gameInfo->dicTutorial.clear();
}

void GameManager::Init(std::shared_ptr<IHeroService> hero) {
    character = std::move(hero);
    platform::Runtime& runtime = platform::Runtime::Instance();
    platform::Object* camera = runtime.findWithTag("UICamera");
    // A part that is not found overwrites its handle with an empty one, so no handle from an
    // earlier screen is left behind. The same holds for the display, canvas and driver below.
    uiCamera = camera ? camera->component<platform::Camera>() : platform::Handle<platform::Camera>();
    platform::Object* display = runtime.find("UIGame");
    uiGame = platform::ObjectHandle(display);
    canvas =
        display ? display->componentInChildren<platform::Canvas>() : platform::Handle<platform::Canvas>();
    platform::Object* driver = runtime.find("GameMain");
    gameMain = driver ? driver->component<platform::Component>() : platform::Handle<platform::Component>();
}

void GameManager::Pause() {
    if (services.gameLoop)
        services.gameLoop->SetIgnoreInput(true);
    platform::Time::setTimeScale(0.0f);
}

void GameManager::Resume() {
    if (services.gameLoop)
        services.gameLoop->SetIgnoreInput(false);
    // Pause changes only the engine's time scale and not the timeScale field, so the chosen speed,
    // 1.5 by default, comes back here. Pauses are not counted: one Resume ends any number of them.
    platform::Time::setTimeScale(timeScale);
}

bool GameManager::AnyPopupOpened() const {
    // Without a game loop no popup counts as open.
    return services.gameLoop && services.gameLoop->AnyPopupOpened();
}

void GameManager::RemoveReservedScroll() {
    if (!reservedScroll) {
        Debug::Log("No reserved scroll to remove.");
        return;
    }
    reservedScroll.reset();
}

void GameManager::IncreaseKilledEnemyCount() {
    morvane::DungeonInfo* run = GetDungeonInfo();
    if (!run) {
        Debug::LogError("IncreaseKilledEnemyCount: there is no current run.");
        return;
    }
    // Wraps like the stored 32-bit count rather than overflowing on a damaged save.
    run->killedEnemyCount = static_cast<int>(static_cast<uint32_t>(run->killedEnemyCount) + 1u);
    if (services.hud)
        services.hud->UpdateKilledEnemyCountText();
}

eItemType GameManager::GetItemType(int number) {
    // Each of the five types owns 48 consecutive numbers, both ends included; 200, for example,
    // lies in 196 to 243 and is a weapon. Numbers outside 100 to 339 give none.
    if (number >= 100 && number <= 147)
        return eItemType::helmet;
    if (number >= 148 && number <= 195)
        return eItemType::armor;
    if (number >= 196 && number <= 243)
        return eItemType::weapon;
    if (number >= 244 && number <= 291)
        return eItemType::shield;
    if (number >= 292 && number <= 339)
        return eItemType::accessory;
    return eItemType::none;
}

std::shared_ptr<EnemyBlock> GameManager::GetSpecialEnemyInPool() {
    if (specialEnemyPool.empty())
        return nullptr;
    std::shared_ptr<EnemyBlock> first = std::move(specialEnemyPool.front());
    specialEnemyPool.pop_front();
    return first;
}

std::shared_ptr<UnlockedClassInfo> GameManager::GetUnlockedClassInfo(eClassType classType) const {
    if (!gameInfo)
        return nullptr;
    // The list may hold null entries, which are skipped; the first entry of the class wins. Null
    // is returned when the class is not in the list.
    for (const auto& info : gameInfo->unlockedClassInfos)
        if (info && info->classType == classType)
            return info;
    return nullptr;
}

std::shared_ptr<UnlockedClassInfo> GameManager::GetUnlockedClassInfoFromSelectedClassType() const {
    if (!gameInfo) {
        Debug::LogError("gameInfo를 찾을수 없습니다.");
        return nullptr;
    }
    if (!gameInfo->characterInfo) {
        Debug::LogError("gameInfo.characterInfo를 찾을수 없습니다.");
        return nullptr;
    }
    // The list is always present in memory; an empty one has nothing to find.
    if (gameInfo->unlockedClassInfos.empty()) {
        Debug::LogError("unlockedClassInfos를 찾을수 없습니다.");
        return nullptr;
    }
    // Unlike the three cases above, a hero without a class returns null without a log entry.
    if (!gameInfo->characterInfo->classInfo)
        return nullptr;
    return GetUnlockedClassInfo(gameInfo->characterInfo->classInfo->classType);
}

std::string GameManager::AttachSubjectParticle(std::string_view word) {
    if (word.empty())
        throw std::invalid_argument("word cannot be null or empty. (Parameter 'word')");
    // In UTF-16 a Hangul syllable is one unit, so the last unit is the whole last syllable; in
    // UTF-8 it would be only its final byte.
    const std::u16string units = platform::toUtf16(word);
    const char16_t last = units.back();
    // Unicode orders the syllables from U+AC00 in groups of 28 that share their opening sounds,
    // the first of each group having no final consonant. For 검 (U+AC80) the offset is 128 and the
    // remainder 16, so it takes "이"; for 마 (U+B9C8) the offset is 3528 and the remainder 0, so it
    // takes "가". A word that ends in anything but Hangul also takes "가".
    if (last >= u'\uAC00' && last <= u'\uD7A3' && (last - u'\uAC00') % 28 != 0)
        return "이";
    return "가";
}

bool GameManager::CreateTrophyWithChance(int probability, BlockBehaviour* behaviour) {
    if (!behaviour || !character || !gameInfo)
        return false;
    std::shared_ptr<CharacterInfo> hero = character->GetCharacterInfo();
    if (!hero || !hero->classInfo || !services.board)
        return false;

    // Easy runs never drop trophies.
    const int chance = hero->difficulty == eDifficulty::Easy ? 0 : probability;
    const size_t unlocked = gameInfo->unlockedClassInfos.size();
    const bool trophyOnBoard = services.board->CountTrophyBlocks() > 0;

    bool drop = false;
    // The first roll is made only while fewer than ten classes, the number listed in the
    // constructor, are unlocked. A trophy already on the board rules out both rolls.
    if (unlocked < 10 && !trophyOnBoard)
        drop = DiceManager::Instance().RollDice(chance);
    // When the first roll failed or was skipped, a hero whose class is not Adventurer and is at
    // level 9 or below gets another. With both rolls open, a chance of 10 gives 1 - 0.9 x 0.9, or
    // 19 percent in all. A chance of 0 fails both.
    if (!drop) {
        if (hero->classInfo->classType == eClassType::Adventurer)
            return false;
        if (hero->classInfo->level > 9)
            return false;
        if (trophyOnBoard)
            return false;
        if (!DiceManager::Instance().RollDice(chance))
            return false;
    }
    services.board->ChangeToTrophy(*behaviour);
    return true;
}

void GameManager::Reset() {
    // Only the state of play is cleared here: this method does not itself change character,
    // isGameOver or timeScale. Services that are not installed are passed over, so it can also run
    // without a game screen.
    isGameStart = false;
    if (services.board)
        services.board->ResetBoard();
    TurnManager::Instance().Reset();
    ScoreManager::Instance().Reset();
    if (services.enemies) {
        services.enemies->StopEnemyRoutines();
        services.enemies->ForgetSpecialEnemies();
    }
    if (services.gameLoop)
        services.gameLoop->ResetPlayerAction();
}

} // namespace morvane
