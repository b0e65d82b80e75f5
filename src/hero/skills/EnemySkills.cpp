#include "hero/skills/EnemySkills.h"

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"

namespace morvane {

void EnemyStatusSkill::Execute() {
    for (BlockBehaviour* b : board().GetAllBlockBehavioursOnBoard())
        if (b && b->BlockType() == eBlockType::enemy && Takes(*b))
            Apply(*b);
    Complete();
}

bool EnemyStatusSkill::Takes(const BlockBehaviour& enemy) const {
    return enemy.EnemyState() == eEnemyState::ready_for_attack;
}

void SkillCounterAttack::Apply(BlockBehaviour& enemy) {
    enemy.AddDebuff(eDebuff::CounterAttack);
}

void SkillFreeze::Apply(BlockBehaviour& enemy) {
    enemy.AddDebuff(eDebuff::Freeze);
}

bool SkillShatter::Takes(const BlockBehaviour&) const {
    return true;
}

void SkillShatter::Apply(BlockBehaviour& enemy) {
    if (EnemyBlockBase* model = enemy.GetEnemyBlock()) {
        model->SetArmor(0);
        enemy.UpdateStats();
    }
}

} // namespace morvane
