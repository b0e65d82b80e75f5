/*
 * Skills aimed at the enemies on the board. The status skills share one loop, in which Execute
 * offers each enemy block to Takes and passes the accepted ones to Apply. Exorcise, BigGameHunter
 * and Banish instead draw one random target from a list supplied by the board. Each use completes
 * even without a target, and only Banish locks input and delays completion until the board has
 * settled.
 */
#include "hero/skills/EnemySkills.h"

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

void EnemyStatusSkill::Execute() {
    for (BlockBehaviour* b : board().GetAllBlockBehavioursOnBoard())
        if (b && b->BlockType() == eBlockType::enemy && Takes(*b))
            Apply(*b);
    Complete();
}

// The default choice, used by CounterAttack and Freeze: enemies in any state other than
// ready_for_attack stay untouched.
bool EnemyStatusSkill::Takes(const BlockBehaviour& enemy) const {
    return enemy.EnemyState() == eEnemyState::ready_for_attack;
}

void SkillCounterAttack::Apply(BlockBehaviour& enemy) {
    enemy.AddDebuff(eDebuff::CounterAttack);
}

void SkillFreeze::Apply(BlockBehaviour& enemy) {
    enemy.AddDebuff(eDebuff::Freeze);
}

// Armor is stripped whatever state the enemy is in, so the readiness test is dropped.
bool SkillShatter::Takes(const BlockBehaviour&) const {
    return true;
}

void SkillShatter::Apply(BlockBehaviour& enemy) {
    if (EnemyBlockBase* model = enemy.GetEnemyBlock()) {
        model->SetArmor(0);
        // The armor is changed on the model, so the block has to update its stats afterwards.
        enemy.UpdateStats();
    }
}

void SkillExorcise::Execute() {
    std::vector<BlockBehaviour*> specials = board().GetAllSpecialBlocksBehavioursOnBoard();
    if (specials.empty()) {
        Debug::Log("스페셜 블록이 없습니다.");
    } else {
        BlockBehaviour* chosen = specials[size_t(platform::Random::Range(0, int(specials.size())))];
        board().ChangeToRegularEnemyBlockKeepStats(*chosen);
        // Immunity is worked out again only after the change, when the chosen enemy no longer
        // counts as special. The registry is optional.
        if (ISpecialEnemyRegistry* registry = BoardServices::specialEnemies.Get())
            registry->UpdateImmuneEnemies();
    }
    Complete();
}

void SkillBigGameHunter::Execute() {
    std::vector<BlockBehaviour*> regulars = board().GetAllRegularEnemyBlockBehaviours();
    if (regulars.empty()) {
        Debug::Log("일반 몹이 보드에 없습니다.");
    } else {
        BlockBehaviour* chosen = regulars[size_t(platform::Random::Range(0, int(regulars.size())))];
        // The cell is noted before the block is removed, because the new special enemy is created
        // in the same place.
        const int row = chosen->Row(), col = chosen->Col();
        board().RemoveBlock(*chosen);
        // Boss to Lich; the Sealer and the kinds after it are never made this way.
        const auto type =
            eEnemyType(platform::Random::Range(int(eEnemyType::Boss), int(eEnemyType::Lich) + 1));
        board().CreateSpecialEnemy(row, col, type);
    }
    Complete();
}

void SkillBanish::Execute() {
    std::vector<BlockBehaviour*> specials = board().GetAllSpecialBlocksBehavioursOnBoard();
    // Leaving before LockInput means a use without a target never refuses input.
    if (specials.empty()) {
        Debug::Log("스페셜 블록이 없습니다.");
        Complete();
        return;
    }
    BlockBehaviour* chosen = specials[size_t(platform::Random::Range(0, int(specials.size())))];
    LockInput(true);
    EnemyBlockBase* enemy = chosen->GetEnemyBlock();
    // The kind is read before the health is zeroed and the block removed; the result is needed
    // only after both.
    const bool lich = enemy && enemy->GetEnemyType() == eEnemyType::Lich;
    if (enemy)
        enemy->SetHealth(0); // its death: the kill count, a Sealer's seal lifted, ...
    chosen->UpdateStats();
    Board& b = board();
    // Removal comes before the refill, which looks for empty cells.
    b.RemoveBlock(*chosen);
    if (lich) {
        // The reliquary takes the cell before the refill.
        if (ILichReliquaries* reliquaries = BoardServices::lichReliquaries.Get())
            reliquaries->BecomeReliquary(*chosen, 0);
        else
            Debug::LogWarning("No reliquary maker; the banished Lich leaves no reliquary.");
    }
    b.FindEmptySpaceAndCreateNewBlocks();
    b.MoveAllBlocks();
    WaitForBoardThen([this] {
        Debug::Log(platform::format("{0}스킬({1}) 종료", data->name, Id()));
        Complete();
    });
}

} // namespace morvane
