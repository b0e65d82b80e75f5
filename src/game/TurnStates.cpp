/*
 * Runs the upkeep of the board at the start of the player's turn and sets off the enemies' attack
 * in theirs. Building a state announces the turn, though the player's can be built silently;
 * Update then does the work. In the player's upkeep the order matters: readiness, countdowns,
 * expiry and the clearing of debuffs change the blocks first, and the snapshot then writes what is
 * left into their records. Both states also leave the ids of the remaining enemies with the game
 * manager.
 */
#include "game/TurnStates.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyManager.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameLoopServices.h"
#include "hero/Character.h"

namespace morvane {
namespace {

constexpr int kEscapeFromBeginnerTurn = 150;
constexpr int kUnexpectedTurns = 6; // the Unexpected perk holds regular skulls back before this

// Gives null for a view without a block and for a block whose record is not an enemy's, so callers
// have to test the result.
std::shared_ptr<EnemyBlockInfo> enemyRecord(const BlockBehaviour& view) {
    const Block* model = view.GetBlock();
    return model ? std::dynamic_pointer_cast<EnemyBlockInfo>(model->blockInfo) : nullptr;
}

// Goes cell by cell through the grid's rows and columns, where forEachVisible takes the board's
// own list. `fn` gets only views that have a block and are of the enemy type.
template <class F> void forEachGridSkull(F&& fn) {
    Board& board = Board::Instance();
    for (int row = 0; row < board.GridRows(); ++row)
        for (int col = 0; col < board.MaxCol(); ++col)
            if (BlockBehaviour* view = board.GetBlockBehaviour(row, col))
                if (view->GetBlock() && view->BlockType() == eBlockType::enemy)
                    fn(*view);
}

template <class F> void forEachVisible(F&& fn) {
    for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (view && view->GetBlock())
            fn(*view);
}

// The same debuff can be on a block more than once, so removal repeats until none is found; it
// relies on RemoveDebuff taking at least one away each time. The early return spares blocks
// without the debuff a needless visual update.
void removeDebuffs(BlockBehaviour& view, eDebuff type) {
    if (!view.HasDebuff(type))
        return;
    while (view.HasDebuff(type))
        view.RemoveDebuff(type);
    view.UpdateDebuffVisual();
}

bool heroHasUnexpected() {
    std::shared_ptr<Character> hero = Character::Current();
    return hero && hero->HasFlask(eFlaskType::Perk, eFlask::Unexpected);
}

} // namespace

std::vector<int> RemainingEnemyIds() {
    std::vector<int> ids;
    if (auto enemies = Board::Instance().GetAllEnemyBlocks())
        for (const auto& enemy : *enemies) {
            auto info = enemy ? std::dynamic_pointer_cast<EnemyBlockInfo>(enemy->blockInfo) : nullptr;
            // The linear search drops repeats while keeping the order: ids 4, 7, 4 give {4, 7}.
            // Blocks without an enemy record add nothing.
            if (info && std::find(ids.begin(), ids.end(), info->id) == ids.end())
                ids.push_back(info->id);
        }
    return ids;
}

PlayerTurnState::PlayerTurnState(bool sendEvent, bool resumed) : resumed(resumed) {
    if (sendEvent)
        Events::Send<eEventType::PLAYER_TURN_STATE>(
            LocalizationManager::Instance().GetLocalizedText("ingame_player_turn"));
}

void PlayerTurnState::Update(TurnManager& turnManager) {
    GameManager& game = GameManager::Instance();
    if (game.isGameOver)
        return;
    // Nothing in this class clears `resumed`, so it holds for as long as the state object does; a
    // later, ordinary turn needs a state built without it.
    if (!resumed)
        GameLogAnalytics::Instance().Log();
    // Sent once, at the first update on Easy with a turn count of 150 or more. The static flag
    // goes up before the event is sent, so an update caused by one of its handlers would not send
    // it again.
    if (game.Difficulty == eDifficulty::Easy && !GameManager::showEscapeFromBeginner &&
        turnManager.GetTurnCount() >= kEscapeFromBeginnerTurn) {
        GameManager::showEscapeFromBeginner = true;
        Events::Send<eEventType::ESCAPE_FROM_BEGINNER>();
    }
    // The log line and the event above do not depend on whose turn it is; everything below does.
    if (turnManager.CurrentTurn() != eTurnType::Player)
        return;
    UpdateReadiness();
    SaveCountdowns();
    if (!resumed)
        ExpireBuffs();
    ClearFlameAndFreeze();
    RefreshPoisonLook();
    SnapshotBlockEffects();
    std::shared_ptr<Character> hero = Character::Current();
    // With no hero, or one at zero health, the list from the last turn is kept as it was.
    if (hero && hero->GetHealth() >= 1)
        game.lastRemainingEnemyIdList = RemainingEnemyIds();
    for (const auto& block : Board::Instance().GetAllBlocksOnBoard())
        if (block)
            block->isOuter = false;
    if (!resumed && hero && hero->GetRecoverHealthEachTurn() >= 1)
        Events::Send<eEventType::RECOVERY_HEALTH>();
    if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
        tutorials->CheckFirstPumpkinAppear();
}

// Two passes move each skull one step at most: the first turns stand_by into ready_for_attack, the
// second turns none into stand_by. A new skull therefore stands by for one turn and can be ready
// on the next. With the passes swapped it would take both steps in a single turn.
void PlayerTurnState::UpdateReadiness() {
    // The comparison is strict: with the perk, skulls are held back at turn counts up to 5 and
    // released at 6.
    const bool holdBack = heroHasUnexpected() && TurnManager::Instance().GetTurnCount() < kUnexpectedTurns;
    forEachGridSkull([holdBack](BlockBehaviour& view) {
        auto info = enemyRecord(view);
        if (!info || view.EnemyState() != eEnemyState::stand_by)
            return;
        // A Mimic Grove clone goes by its damage alone and ignores the perk: on turn 3 with the
        // perk, a clone with damage 2 becomes ready, a clone with damage 0 waits, and so does a
        // regular skull.
        const bool ready = info->isMimicGroveClone ? info->damage >= 1 : !holdBack;
        if (ready)
            EnemyBlockView::SetEnemyState(view, eEnemyState::ready_for_attack);
    });
    forEachGridSkull([](BlockBehaviour& view) {
        if (view.EnemyState() == eEnemyState::none)
            EnemyBlockView::SetEnemyState(view, eEnemyState::stand_by);
    });
}

// The running countdown is kept on the block itself, so it is copied to the record here. Only
// kinds that IsCountingEnemyKind accepts are written; the records of other enemies stay as they
// are.
void PlayerTurnState::SaveCountdowns() {
    for (BlockBehaviour* view : Board::Instance().GetAllSpecialBlocksBehavioursOnBoard()) {
        auto* enemy = view ? dynamic_cast<EnemyBlock*>(view->GetBlock()) : nullptr;
        if (enemy && IsCountingEnemyKind(int(enemy->GetEnemyType())))
            enemy->BlockInfo()->countdown = enemy->countdown;
    }
}

void PlayerTurnState::ExpireBuffs() {
    for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard()) {
        if (!view) {
            Debug::LogError("PlayerTurnState: a visible cell is empty at the start of the turn.");
            continue;
        }
        // A copy: removing a buff changes the list.
        const std::vector<std::shared_ptr<Buff>> buffs = view->buffs;
        // The copied list keeps the indexes steady and the buffs alive while the view's own list
        // shrinks. A buff with Duration 2 drops to 1 and stays; a turn later it reaches 0 and is
        // removed.
        for (size_t i = buffs.size(); i-- > 0;) {
            if (buffs[i] && --buffs[i]->Duration <= 0)
                view->RemoveBuff(buffs[i]->BuffType());
        }
    }
}

// The two questions are asked once for the whole board: a single Flaming enemy anywhere keeps the
// Flame debuffs on all visible blocks, and they go at the first upkeep that finds none. Freeze
// works the same way.
void PlayerTurnState::ClearFlameAndFreeze() {
    SpecialEnemyManager& specials = SpecialEnemyManager::Instance();
    const bool flaming = specials.IsSpecialEnemyOnBoard(eEnemyType::Flaming);
    const bool freezing = specials.IsSpecialEnemyOnBoard(eEnemyType::Freeze);
    forEachVisible([flaming, freezing](BlockBehaviour& view) {
        if (!flaming)
            removeDebuffs(view, eDebuff::Flame);
        if (!freezing)
            removeDebuffs(view, eDebuff::Freeze);
    });
}

void PlayerTurnState::RefreshPoisonLook() {
    forEachVisible([](BlockBehaviour& view) {
        if (view.HasDebuff(eDebuff::Poison))
            view.Poison(true);
    });
}

void PlayerTurnState::SnapshotBlockEffects() {
    // Each count is written where it is counted, so that a continued run keeps what is left of it.
    forEachVisible([](BlockBehaviour& view) {
        // forEachVisible makes sure of the block but not of its record, so every visible block
        // must have a blockInfo by now.
        BlockInfo& record = *view.GetBlock()->blockInfo;
        // Both lists are rebuilt from nothing, so effects removed earlier in the upkeep drop out
        // of the record. This is why the snapshot must follow the expiry and the clearing.
        record.debuffInfos.clear();
        for (const auto& debuff : view.debuffs) {
            if (!debuff)
                continue;
            debuff->info->stack = debuff->Stack;
            // For a debuff that does not count its own duration, the value already in its record
            // is left alone.
            if (debuff->CountsOwnDuration())
                debuff->info->duration = debuff->Duration;
            record.debuffInfos.push_back(debuff->info);
        }
        record.buffInfos.clear();
        for (const auto& buff : view.buffs) {
            if (!buff)
                continue;
            buff->info->stack = buff->Stack;
            buff->info->duration = buff->Duration;
            record.buffInfos.push_back(buff->info);
        }
    });
}

EnemyTurnState::EnemyTurnState() {
    Events::Send<eEventType::ENEMY_TURN_STATE>(
        LocalizationManager::Instance().GetLocalizedText("ingame_enemy_turn"));
}

void EnemyTurnState::Update(TurnManager& turnManager) {
    if (turnManager.CurrentTurn() != eTurnType::Enemy)
        return;
    // Taken again here because the player's move may have changed which enemies are left since
    // their own turn began.
    GameManager::Instance().lastRemainingEnemyIdList = RemainingEnemyIds();
    EnemyManager* enemies = EnemyManager::Instance();
    // Without a controller no attack starts, but the list above has already been stored.
    if (!enemies) {
        Debug::LogError("EnemyTurnState: there is no enemy-turn controller on the screen.");
        return;
    }
    // Stops a turn of the controller's still running before it starts this one.
    enemies->StartEnemyTurn();
}

} // namespace morvane
