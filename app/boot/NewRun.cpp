/*
 * Builds a new hero into the game manager's record, resets the block selector and the turns for it
 * and saves the game; loading the game screen is left to the caller.
 */
#include "boot/NewRun.h"

#include "board/BlockTypeSelector.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/records/CharacterInfo.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"

namespace morvane {

std::shared_ptr<CharacterInfo> PrepareNewRun(eClassType classType, eDifficulty difficulty,
                                             std::optional<eRaceType> raceType, const std::string& nickname) {
    GameManager& game = GameManager::Instance();
    if (!game.GetGameInfo())
        game.CreateGameInfo();
    try {
        game.UnlockClass(classType);
    } catch (const SaveFileError&) {
        // Logged by the save; the run is played without keeping it.
    }
    std::shared_ptr<UnlockedClassInfo> unlocked = game.GetUnlockedClassInfo(classType);
    // Leaves before the hero and dungeon are replaced, so the record keeps its old ones when the
    // class cannot be set up.
    if (!unlocked)
        return nullptr;
    game.Difficulty = difficulty;
    auto hero = std::make_shared<CharacterInfo>();
    hero->CreateNew(nickname, difficulty);
    hero->classInfo = std::make_shared<ClassInfo>();
    hero->classInfo->Init(*unlocked);
    // Set after Init, so that the race asked for has the last word.
    if (raceType)
        hero->classInfo->raceType = *raceType;
    game.GetGameInfo()->characterInfo = hero;
    // Drops the old run's dungeon, so that the save below holds no run to continue.
    game.GetGameInfo()->dungeonInfo.reset();
    BlockTypeSelector::Instance().Init(difficulty);
    TurnManager::Instance().Reset();
    try {
        game.SaveGameInfo();
    } catch (const SaveFileError&) {
    }
    return hero;
}

} // namespace morvane
