// The hero's counter-strikes when the enemies' hit reaches the armour, and the effects of
// special enemies on a hit that reaches health.
#include <memory>

#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyTurnServices.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "hero/effects/HeroDebuffs.h"
#include "platform/services/Audio.h"

namespace morvane {
namespace {

// The kind is tested first, because the enemy state of a block only means something on an enemy
// block.
bool isReadyEnemy(const BlockBehaviour& view) {
    return view.BlockType() == eBlockType::enemy && view.EnemyState() == eEnemyState::ready_for_attack;
}

// Takes a snapshot of the ready enemies, bottom row first, before the caller changes any numbers.
// The pointers are raw, so use the list at once and do not keep it across a wait or a removal of
// blocks.
std::vector<BlockBehaviour*> readyEnemies() {
    std::vector<BlockBehaviour*> out;
    Board& board = Board::Instance();
    if (!board.HasGrid())
        return out;
    for (int row = 0; row < board.GridRows(); ++row)
        for (int col = 0; col < board.MaxCol(); ++col)
            if (BlockBehaviour* view = board.GetBlockBehaviour(row, col); view && isReadyEnemy(*view))
                out.push_back(view);
    return out;
}

// Only the first special of the kind is looked at. With two of the same kind on the board, the
// state of the first decides for both.
EnemyBlock* firstSpecialOfKind(eEnemyType type) {
    for (const auto& e : Board::Instance().GetAllSpecialBlocksOnBoard())
        if (e->GetEnemyType() == type)
            return dynamic_cast<EnemyBlock*>(e.get());
    return nullptr;
}

// Accepts null, so the result of firstSpecialOfKind can be passed straight in.
bool isReady(const EnemyBlock* enemy) {
    return enemy && enemy->GetEnemyState() == eEnemyState::ready_for_attack;
}

} // namespace

// Works in strict order: strike, collect the dead, remove them, start their rewards, refill the
// columns, and open readyToAttack again once everything has settled. Does nothing when the hero
// has no counter damage.
void EnemyManager::DamageAttackers() {
    const int s = character ? character->GetDamageAttackers() : 0;
    if (s <= 0)
        return;
    Board& board = Board::Instance();
    // Frozen, shackled and counter-attacking enemies are struck as well: they stand ready.
    for (BlockBehaviour* view : readyEnemies()) {
        auto* enemy = dynamic_cast<EnemyBlock*>(view->GetBlock());
        // An enemy with no damage of its own is not struck back.
        if (!enemy || enemy->BlockInfo()->damage <= 0)
            continue;
        EnemyBlockView::DecreaseHealthBySpike(*view, s);
    }

    // Goes over the whole grid instead of the enemies just struck, so an enemy block that was
    // already dead is cleared in the same sweep.
    for (int row = 0; row < board.GridRows(); ++row)
        for (int col = 0; col < board.MaxCol(); ++col) {
            BlockBehaviour* view = board.GetBlockBehaviour(row, col);
            if (view && view->BlockType() == eBlockType::enemy && view->IsDead()) {
                // CoAttack waits on this flag. It is lowered only when a dead enemy is found, and
                // the callback at the end raises it.
                readyToAttack = false;
                board.AddList(*view);
            }
        }
    if (board.GetList().empty())
        return;
    board.RemoveBlocks();

    // Loops over a copy, since starting rewards may touch the board's list. A reference whose view
    // has gone gives null and is skipped.
    for (const BlockRef& ref : std::vector<BlockRef>(board.GetList())) {
        BlockBehaviour* view = ref.get();
        auto* enemy = view ? dynamic_cast<EnemyBlock*>(view->GetBlock()) : nullptr;
        if (!enemy)
            continue;
        // Row and column are copied out now, because the reward routines run on after the view may
        // be gone.
        const int row = view->Row(), col = view->Col();
        if (enemy->IsSpecial() && enemy->GetEnemyType() == eEnemyType::Lich) {
            // Only a Lich with a reliquary count of 0 pays experience. The count is read before
            // BecomeReliquary, which may change it.
            if (enemy->BlockInfo()->countOfReliquary == 0)
                StartRoutine(CoGenerateMoversForLichDamageAttackers(row, col));
            if (auto* lich = dynamic_cast<SpecialEnemyLich*>(enemy))
                lich->BecomeReliquary();
            // A Lich leaves here, so it brings neither a trophy nor gold.
            continue;
        }
        if (enemy->IsSpecial())
            GameManager::Instance().CreateTrophyWithChance(10, view);
        // Started without waiting, so the rewards of several dead enemies fly side by side.
        StartRoutine(CoGenerateMoversForDamageAttackers(enemy->IsSpecial(), row, col));
    }

    // The new blocks must exist before the columns are set moving.
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
    // On the player's controller: the enemy turn does not wait for it, the next upkeep does.
    if (platform::Component* host = board.RoutineHost())
        host->StartRoutine(board.WaitForAllMoveCompleteBlockAndMovers([] {
            if (EnemyManager* m = EnemyManager::Instance())
                m->readyToAttack = true;
        }));
}

// A special enemy pays 10 gold and then 5 experience, a regular one 1 experience. CoRewardDeath
// uses other amounts for deaths at the start of the turn.
platform::Co EnemyManager::CoGenerateMoversForDamageAttackers(bool special, int row, int col) {
    if (special) {
        co_await GetHugeGold(row, col, 10);
        co_await GetHugeExp(row, col, 5);
    } else {
        co_await GetHugeExp(row, col, 1);
    }
}

platform::Co EnemyManager::CoGenerateMoversForLichDamageAttackers(int row, int col) {
    co_await GetHugeExp(row, col, 5);
}

// Returns how many enemies were weakened. The sound plays as soon as the hero has any blunt, even
// if the count stays 0.
int EnemyManager::ReduceEnemiesAttack() {
    const int b = character ? character->GetReduceEnemiesAttack() : 0;
    if (b <= 0)
        return 0;
    platform::Audio::Instance().PlaySound("blunt1");
    int count = 0;
    for (BlockBehaviour* view : readyEnemies()) {
        auto* enemy = dynamic_cast<EnemyBlock*>(view->GetBlock());
        if (!enemy)
            continue;
        const eEnemyType type = enemy->GetEnemyType();
        // These two kinds keep their damage whatever the blunt.
        if (type == eEnemyType::PumpkinKing || type == eEnemyType::DarkSanta)
            continue;
        const int damage = enemy->BlockInfo()->damage;
        // Enemies at 1 damage or less are passed over, so they get no text and are not counted.
        if (damage < 2)
            continue;
        EnemyBlockView::DecreaseDamage(*view, b);
        EnemyTurnServices::TextsOrSilent().ShowBluntText(*view, b);
        ++count;
    }
    return count;
}

// Runs once the hit on health has been delivered. The hero must be set, which Attack checks before
// it sends any hit.
void EnemyManager::ApplyPoisonousAndVampireHit() {
    Board& board = Board::Instance();
    if (board.AnySpecialBlocksOnBoard(int(eEnemyType::Poisonous))) {
        if (isReady(firstSpecialOfKind(eEnemyType::Poisonous))) {
            character->AddDebuff(std::make_shared<PoisonDebuff>());
            if (IGameHudService* h = GameManager::Instance().services.hud.Get())
                h->PoisonedHealth(true);
        }
    }
    // Heals 1 point, however large the hit was.
    if (board.AnySpecialBlocksOnBoard(eEnemyType::Vampire))
        if (EnemyBlock* vampire = firstSpecialOfKind(eEnemyType::Vampire); isReady(vampire))
            vampire->Heal(1);
}

// Kept apart from the poison and vampire step so that the damage text can be shown between the
// two.
void EnemyManager::ApplyDefilerAndUnfortunateHit() {
    Board& board = Board::Instance();
    if (board.CheckDefilerOnBoard())
        if (isReady(firstSpecialOfKind(eEnemyType::Defiler))) {
            character->AddDebuff(std::make_shared<FractureDebuff>());
            if (IEnemyTurnHud* h = EnemyTurnServices::Hud().Get())
                h->UpdateArmorAndDefenseUI();
        }
    if (board.AnySpecialBlocksOnBoard(eEnemyType::Unfortunate))
        if (isReady(firstSpecialOfKind(eEnemyType::Unfortunate)))
            character->AddDebuff(std::make_shared<UnfortunateDebuff>());
}

} // namespace morvane
