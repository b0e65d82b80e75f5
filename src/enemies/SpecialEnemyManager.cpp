/*
 * Keeps the list of special enemies in play and lets them act one after another in their turn.
 * Enemies enter through AddList or AddRestored and leave when their destruction is announced, or
 * at the start of the next special turn if the board no longer holds them. The turn routine awaits
 * each action and then calls onEndTurn. A second routine refreshes the regular skulls' immunity
 * once the board has settled. The enemy waiting to appear is held apart from the list and mirrored
 * in the run's data.
 */
#include "enemies/SpecialEnemyManager.h"

#include <algorithm>

#include "board/Board.h"
#include "enemies/EnemyServices.h"
#include "enemies/special/SpecialEnemyVengeful.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "platform/Component.h"
#include "platform/Text.h"

namespace morvane {
SpecialEnemyManager& SpecialEnemyManager::Instance() {
    return ProcessInstance<SpecialEnemyManager>::Get("SpecialEnemyManager");
}

// Peek avoids creating a manager just to drop it. Both routines are started on a host component,
// and the turn routine uses this object's members, so they are stopped first.
void SpecialEnemyManager::ResetForTests() {
    if (SpecialEnemyManager* manager = ProcessInstance<SpecialEnemyManager>::Peek()) {
        manager->turnRoutine.stop();
        manager->immunityRoutine.stop();
    }
    ProcessInstance<SpecialEnemyManager>::Drop();
}

SpecialEnemyManager::SpecialEnemyManager() {
    SubscribeEvents();
}

void SpecialEnemyManager::SubscribeEvents() {
    Events::Subscribe<eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY>(
        bind<&SpecialEnemyManager::OnSpecialEnemyBlockDestroyed>(this));
}

// Keeps the block here and its record in the run's data in step. Null clears both and returns
// before the display is touched; hiding the portrait is left to ClearWaitingSpecialEnemy.
void SpecialEnemyManager::SetWaitingSpecialEnemy(std::shared_ptr<EnemyBlock> enemyBlock) {
    waitingSpecialBlock = std::move(enemyBlock);
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo())
        run->waitingSpecialEnemyInfo = waitingSpecialBlock ? waitingSpecialBlock->BlockInfo() : nullptr;
    if (!waitingSpecialBlock)
        return;
    IEnemyHud* hud = EnemyServices::Hud();
    if (!hud)
        return;
    hud->AddUISpecialAppear(waitingSpecialBlock->BlockInfo()->id);
    if (const auto& row = waitingSpecialBlock->specialEnemyData)
        hud->ShowWaitingSpecialEnemyThumb(row->sprite_name);
}

void SpecialEnemyManager::ClearWaitingSpecialEnemy() {
    waitingSpecialBlock.reset();
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo())
        run->waitingSpecialEnemyInfo.reset();
    if (IEnemyHud* hud = EnemyServices::Hud())
        hud->HideWaitingSpecialEnemyThumb();
}

void SpecialEnemyManager::AddList(std::shared_ptr<EnemyBlock> enemy) {
    if (!enemy)
        return;
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo()) {
        run->specialEnemyAppearence += 1;
        Debug::Log(platform::format("등장한 스페셜 몬스터의 수 : {0}", run->specialEnemyAppearence));
    }
    specialEnemies.push_back(std::move(enemy));
}

// Leaves specialEnemyAppearence alone, so putting an enemy back on the list does not count it as a
// new appearance.
void SpecialEnemyManager::AddRestored(std::shared_ptr<EnemyBlock> enemy) {
    if (enemy)
        specialEnemies.push_back(std::move(enemy));
}

void SpecialEnemyManager::Remove(const EnemyBlock* specialEnemy) {
    std::erase_if(specialEnemies, [specialEnemy](const auto& e) { return e.get() == specialEnemy; });
}

bool SpecialEnemyManager::IsListed(const EnemyBlock* enemy) const {
    return std::any_of(specialEnemies.begin(), specialEnemies.end(),
                       [enemy](const auto& e) { return e.get() == enemy; });
}

bool SpecialEnemyManager::AnySpecialEnemyOnBoard(int id) const {
    return std::any_of(specialEnemies.begin(), specialEnemies.end(),
                       [id](const auto& e) { return e->BlockInfo()->id == id; });
}

// Asks the board, whereas AnySpecialEnemyOnBoard asks the list. The two can differ while an enemy
// that has left the board is still listed, until PruneLeftEnemies runs.
bool SpecialEnemyManager::IsSpecialEnemyOnBoard(eEnemyType enemyType) const {
    IEnemyBoard* board = EnemyServices::Board();
    if (!board)
        return false;
    for (EnemyBlock* enemy : board->GetAllEnemyBlocks())
        if (enemy && enemy->GetEnemyType() == enemyType)
            return true;
    return false;
}

platform::Component* SpecialEnemyManager::Host() const {
    if (platform::Component* host = routineHost.get())
        return host;
    return Board::Instance().RoutineHost();
}

// Stops a pending update before starting a new one, so three special enemies destroyed in one
// frame lead to a single pass, begun by the last of them.
void SpecialEnemyManager::UpdateImmuneEnemies() {
    immunityRoutine.stop();
    platform::Component* host = Host();
    if (!host) {
        Debug::LogWarning("UpdateImmuneEnemies: no routine host; immunity is not updated.");
        return;
    }
    immunityRoutine = host->StartRoutine(CoUpdateImmuneEnemies());
}

platform::Co SpecialEnemyManager::CoUpdateImmuneEnemies() {
    co_await platform::nextFrame();
    co_await WaitForAllMoveCompleteBlockAndMovers();
    IEnemyBoard* board = EnemyServices::Board();
    if (!board)
        co_return;
    // Read only after the wait, so the answer fits the settled board. It is written to every
    // regular skull whether true or false, which also takes immunity away once no MeatShield is
    // left.
    const bool immune = board->AnySpecialBlocksOnBoard(eEnemyType::MeatShield);
    for (EnemyBlock* enemy : board->GetAllEnemyBlocks())
        if (enemy && enemy->GetEnemyType() == eEnemyType::Regular)
            enemy->View().SetActiveImmune(immune);
}

void SpecialEnemyManager::PruneLeftEnemies() {
    IEnemyBoard* board = EnemyServices::Board();
    if (!board)
        return;
    const std::vector<EnemyBlock*> onBoard = board->GetAllEnemyBlocks();
    // Runs from the back so that an erase shifts only entries already visited. With A, B and C
    // listed and B gone, it checks C, erases index 1, then checks A at index 0.
    for (size_t i = specialEnemies.size(); i-- > 0;)
        if (std::find(onBoard.begin(), onBoard.end(), specialEnemies[i].get()) == onBoard.end())
            specialEnemies.erase(specialEnemies.begin() + static_cast<std::ptrdiff_t>(i));
}

void SpecialEnemyManager::StartSpecialEnemyTurn() {
    PruneLeftEnemies();
    idx = 0;
    turnRoutine.stop();
    platform::Component* host = Host();
    if (!host) {
        // Without a host no routine can run, so onEndTurn is called here directly; otherwise the
        // game would wait for a special turn that never ends.
        Debug::LogError("StartSpecialEnemyTurn: no routine host; the special turn ends at once.");
        if (onEndTurn)
            onEndTurn();
        return;
    }
    turnRoutine = host->StartRoutine(CoSpecialEnemyTurn());
}

platform::Co SpecialEnemyManager::CoSpecialEnemyTurn() {
    // Walk a copy taken at the start: the list shrinks while enemies act, and an index into the
    // live list would skip the enemy after one that leaves.
    const std::vector<std::shared_ptr<EnemyBlock>> actors = specialEnemies;
    for (idx = 0; idx < static_cast<int>(actors.size()); ++idx) {
        const std::shared_ptr<EnemyBlock>& enemy = actors[static_cast<size_t>(idx)];
        // An enemy in the copy may have been removed or killed by an earlier one's action. If A's
        // action destroys B, B is skipped and C still acts. An enemy added during the turn is not
        // in the copy and first acts in a later turn.
        if (!IsListed(enemy.get()) || enemy->IsDead())
            continue;
        co_await CoSingleAction(enemy);
    }
    if (onEndTurn)
        onEndTurn();
}

platform::Co SpecialEnemyManager::CoSingleAction(std::shared_ptr<EnemyBlock> enemy) {
    // Set before SpecialAction, because an action may finish inside the call. Setting it
    // afterwards would overwrite complete and leave the loop below waiting.
    enemy->SetSpecialEnemyState(eSpecialEnemyState::doing);
    enemy->SpecialAction();
    while (enemy->specialEnemyState != eSpecialEnemyState::complete)
        co_await WaitForAllMoveCompleteBlockAndMovers();
    co_await platform::nextFrame();
}

void SpecialEnemyManager::Reset() {
    specialEnemies.clear();
    waitingSpecialBlock.reset();
}

void SpecialEnemyManager::OnSpecialEnemyBlockDestroyed(short /*type*/, Block* block) {
    // The board announces its own model type; the enemy behind it is ours.
    auto* enemy = dynamic_cast<EnemyBlock*>(block);
    if (!enemy)
        return;
    // Each Vengeful on the board gains 1 damage when a special enemy of another kind is destroyed.
    // With two on the board and a Lich destroyed, both gain 1; a destroyed Vengeful gives the
    // others nothing.
    if (enemy->GetEnemyType() != eEnemyType::Vengeful)
        if (IEnemyBoard* board = EnemyServices::Board())
            for (EnemyBlock* other : board->GetAllEnemyBlocks())
                if (auto* vengeful = dynamic_cast<SpecialEnemyVengeful*>(other))
                    vengeful->BuffDamage(1);
    Remove(enemy);
    // Runs for every kind, since the enemy that left may have been the last MeatShield.
    UpdateImmuneEnemies();
    enemy->StopAction();
}

} // namespace morvane
