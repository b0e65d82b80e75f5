/*
 * Skills that harvest or replace blocks and normally complete only once the board has finished
 * changing. The gathering skills share one path: Gather fills the board's work list, Settle
 * removes those blocks, sends out the movers, refills the board and waits, and then OnEnd and
 * Complete run. Slash spells out a similar sequence itself, while Fireball, Charge, Greed and
 * Teleport pass a completion callback to a single board call. The work list belongs to the board,
 * so it has to be filled before Settle starts.
 */
#include "hero/skills/CollectingSkills.h"

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/SkillEnums.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

// OnStart and Gather run on every use, but OnEnd belongs to the settled board and is skipped when
// the list stays empty.
void GatheringSkill::Execute() {
    OnStart();
    Gather();
    if (board().GetList().empty()) {
        // Nothing to gather: the board stays as it is, but the use still ends (a scroll would
        // otherwise stall its turn).
        Complete();
        return;
    }
    // Locking only after the empty check means a use that gathered nothing never refuses input.
    LockInput(true);
    Settle();
}

// The order matters: removal opens the cells that the refill looks for, and the blocks are moved
// only after the new ones exist.
void GatheringSkill::Settle() {
    Board& b = board();
    b.RemoveBlocks();
    b.GenerateMovers();
    b.FindEmptySpaceAndCreateNewBlocks();
    b.MoveAllBlocks();
    WaitForBoardThen([this] {
        OnEnd();
        Complete();
    });
}

void SkillHeal::OnStart() {
    Debug::Log("HEAL 스킬을 실행 합니다.");
}

void SkillHeal::Gather() {
    // The rows above the visible board count too.
    Board& b = board();
    // Two lookups can give null here, one for the cell's block and one for its potion model, so
    // both are tested before the type is read.
    for (int row = 0; row < b.GridRows(); ++row)
        for (int col = 0; col < b.MaxCol(); ++col)
            if (BlockBehaviour* block = b.GetBlockBehaviour(row, col))
                if (PotionBlock* p = block->GetPotionBlock(); p && p->GetPotionType() == ePotionType::Health)
                    b.AddList(*block);
}

void SkillHeal::OnEnd() {
    Debug::Log("HEAL 스킬을 완료 했습니다.");
}

// Unlike SkillHeal, this looks only at blocks on the visible board. Broken shields are gathered
// too, as only the block type is tested.
void SkillRepair::Gather() {
    for (BlockBehaviour* b : board().GetAllBlockBehavioursOnBoard())
        if (b && b->BlockType() == eBlockType::shield)
            board().AddList(*b);
}

void SkillTreasure::OnStart() {
    Debug::Log("<color=yellow>스킬 Treasure를 실행 합니다.</color>");
}

void SkillTreasure::Gather() {
    for (const auto& coin : board().GetAllCoinBlocks())
        if (BlockBehaviour* b = coin->GetBehaviour())
            board().AddList(*b);
}

void SkillTreasure::OnEnd() {
    Debug::Log("<color=yellow>스킬 Treasure이 실행을 완료 했습니다.</color>");
}

void SkillElixir::Gather() {
    for (const auto& potion : board().GetAllPotionBlocks()) {
        // The type has to be tested before it is changed below, because afterwards the potion no
        // longer reads as Health.
        BlockBehaviour* b = potion->GetBehaviour();
        if (!b || potion->GetPotionType() != ePotionType::Health)
            continue;
        // Its mover then gives experience; an experience potion keeps the old picture.
        potion->SetPotionType(ePotionType::Exp);
        board().AddList(*b);
    }
}

void SkillElixir::OnEnd() {
    Debug::Log("SkillElixir 스킬을 완료 했습니다.");
}

// Replaces the shared Execute, so neither OnStart nor the early exit for an empty list applies
// here.
void SkillWish::Execute() {
    if (SkillType() == eSkillType::active) {
        SkillSlotManager& slots = SkillSlotManager::Instance();
        for (int i = 0; i < int(slots.skills.size()); ++i)
            if (slots.skills[size_t(i)] && slots.skills[size_t(i)]->Id() == Id()) {
                // The slot is matched by skill id rather than by object, and the search ends at
                // the first match, so at most one slot is emptied.
                slots.UnAssignSkill(i);
                break;
            }
    }
    Gather();
    // Wish changes the board even with nothing gathered, so it refuses input like the others.
    LockInput(true);
    Settle();
}

// Uses the board's removal call instead of AddList, and takes potions of every type, not just
// Health.
void SkillWish::Gather() {
    Board& b = board();
    for (const auto& coin : b.GetAllCoinBlocks())
        if (BlockBehaviour* block = coin->GetBehaviour())
            b.AddBlockToRemove(*block);
    for (const auto& shield : b.GetAllShieldBlocks())
        if (BlockBehaviour* block = shield->GetBehaviour())
            b.AddBlockToRemove(*block);
    for (const auto& potion : b.GetAllPotionBlocks())
        if (BlockBehaviour* block = potion->GetBehaviour())
            b.AddBlockToRemove(*block);
}

void SkillWish::OnEnd() {
    Debug::Log(platform::format("{0}스킬({1}) 종료", data->name, Id()));
    // The list is cleared only here, after the wait, so nothing gathered for this use carries over
    // into the next one.
    board().ClearBlockList();
}

void SkillSlash::Execute() {
    Debug::Log("Execute skill " + data->name);
    LockInput(true);
    // The reward handler is chosen before CreateRewardForCollectSkill below makes the rewards that
    // land on it.
    UseBoardRewards();
    Board& b = board();
    // Rows 0 to 5 are possible, as the upper bound is exclusive. A draw of 2 collects the cells
    // (2,0) to (2,5).
    const int row = platform::Random::Range(0, 6);
    for (int col = 0; col < 6; ++col)
        b.AddCollectableBlockToList(b.GetBlockBehaviour(row, col));
    // Rewards are created while the collected blocks are still in place; removal and refill
    // follow.
    b.CreateRewardForCollectSkill();
    b.RemoveBlocks();
    b.FindEmptySpaceAndCreateNewBlocks();
    b.MoveAllBlocks();
    WaitForBoardThen([this] {
        Debug::Log("<color=cyan>all blocks move complete!!!!</color>");
        Complete();
    });
}

void SkillFireball::Execute() {
    Debug::Log("Execute skill " + data->name);
    LockInput(true);
    UseBoardRewards();
    // The callback holds this reference, so the skill still exists when the board calls back, even
    // if the caller has let go of it.
    std::shared_ptr<Skill> keep = Self();
    board().CollectRandom3x3Blocks(
        [this, keep] {
            Debug::Log("스킬 파이어볼 종료");
            Complete();
        },
        nullptr);
}

void SkillCharge::Execute() {
    Debug::Log("Execute skill " + data->name);
    LockInput(true);
    UseBoardRewards();
    std::shared_ptr<Skill> keep = Self();
    board().RemoveEdgeBlocks([this, keep] {
        Debug::Log("<color=lime>***** SkillCharge 종료 *****</color>");
        Complete();
    });
}

// Unlike Fireball and Charge, this keeps a reward handler that is already set, and it does not
// lock input itself.
void SkillGreed::Execute() {
    Debug::Log("SkillGreed Execute");
    // The rewards land on whatever handler is set; with none set nothing would count them down
    // and the skill would wait for ever.
    if (UIBlockGenerator* generator = board().GetMoverGenerator();
        generator && !generator->onMoverMoveComplete)
        UseBoardRewards();
    std::shared_ptr<Skill> keep = Self();
    board().KillEveryEnemyPositionedNextToACoin([this, keep] {
        Debug::Log("스킬 그리디 종료");
        Complete();
    });
}

void SkillTeleport::Execute() {
    std::shared_ptr<Skill> keep = Self();
    board().Teleport([this, keep] {
        // If no teleport is running when the callback arrives, the board is ready and the skill
        // can end at once.
        if (!board().IsTeleporting()) {
            Complete();
            return;
        }
        // Refused: another teleport is replacing the board. Ending only once it has keeps the
        // input refused until the new blocks are down.
        if (platform::Component* host = board().RoutineHost())
            host->StartRoutine(CoCompleteAfterTeleport(keep));
        else
            Complete();
    });
}

// The by-value parameter lives in the coroutine's frame and so keeps the skill alive across the
// wait; a reference would not.
platform::Co SkillTeleport::CoCompleteAfterTeleport(std::shared_ptr<Skill> keep) {
    auto done = platform::until([] { return !Board::Instance().IsTeleporting(); });
    co_await done;
    Complete();
    (void)keep;
}

} // namespace morvane
