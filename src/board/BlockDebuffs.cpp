/*
 * Carries out one turn of each block debuff: damage, freezing, the broken picture or a mark to
 * die. The damaging effects find the enemy model, hit it, refresh its stat texts and then count
 * down, and those that end themselves leave the block's list as their last step. Poison counts in
 * the object, the other counting effects in the record they share with the saved data. The combat
 * texts are an optional service and change nothing in the outcome.
 */
#include "board/BlockDebuffs.h"

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/DiceManager.h"

namespace morvane {

namespace {

// The kind is tested first; null makes the damaging effects skip blocks that are not enemies.
EnemyBlockBase* EnemyOf(BlockBehaviour& target) {
    return target.BlockType() == eBlockType::enemy ? target.GetEnemyBlock() : nullptr;
}

IBlockCombatTexts* Texts() {
    return BoardServices::combatTexts.Get();
}

// Restarts a count kept in the record (and the object's copy of it).
void RestartRecordCount(Debuff& debuff, int duration) {
    debuff.info->duration = duration;
    debuff.Duration = duration;
}

} // namespace

// Each effect that ends takes itself off last: the list may hold its only reference.

void DebuffCounterAttack::ApplyEffect(BlockBehaviour& target) {
    enemyBlock = EnemyOf(target);
    if (!enemyBlock || info->duration < 1)
        return;
    // Read once before the hit, so the text shows the same number that was dealt.
    const int damage = enemyBlock->GetBlockInfo()->damage;
    enemyBlock->TakeDamage(damage);
    target.UpdateStats();
    if (IBlockCombatTexts* texts = Texts())
        texts->ShowCounterAttackDamage(target, damage);
    // The debuff stays in the list at 0 and the guard above turns it idle; ResetDuration puts it
    // back to 1.
    info->duration -= 1;
}

void DebuffCounterAttack::ResetDuration() {
    RestartRecordCount(*this, kDuration);
}

void DebuffFlame::ApplyEffect(BlockBehaviour& target) {
    EnemyBlockBase* enemy = EnemyOf(target);
    if (!enemy || info->duration < 1)
        return;
    enemy->TakeDamage(info->damage);
    target.UpdateStats();
    // Decided before the count drops: a duration of 3 hits on three calls (3, 2, 1) and leaves
    // during the third.
    const bool last = info->duration == 1;
    info->duration -= 1;
    if (last)
        target.RemoveDebuff(*this);
}

void DebuffFreeze::ApplyEffect(BlockBehaviour& target) {
    // Tested before counting, so a duration of 1 keeps the block frozen for this call and drops to
    // 0; the next call thaws it and takes the debuff off.
    const bool thaw = info->duration <= 0;
    if (thaw) {
        info->duration = 0;
        target.Freeze(false);
    } else {
        target.Freeze(true);
    }
    if (EnemyBlockBase* enemy = EnemyOf(target); enemy && enemy->IsDead()) {
        target.ClearDebuffs();
        // This still touches the record after the list was emptied, so the caller must hold its
        // own reference to the debuff during the call.
        info->duration -= 1;
        return; // the list no longer holds it
    }
    info->duration -= 1;
    if (thaw)
        target.RemoveDebuff(*this);
}

void DebuffFreeze::ResetDuration() {
    RestartRecordCount(*this, kDuration);
}

void DebuffPoison::ApplyEffect(BlockBehaviour& target) {
    EnemyBlockBase* enemy = EnemyOf(target);
    if (!enemy || Duration < 1)
        return;
    // Record damage 2 at stack 3 takes 6 health.
    const int damage = info->damage * Stack;
    if (IBlockCombatTexts* texts = Texts())
        texts->ShowPoisonDamage(target, damage);
    enemy->SetHealth(enemy->GetHealth() - damage);
    target.UpdateStats();
    const bool last = Duration == 1;
    Duration -= 1;
    // Death drops the whole list, this debuff included, so the removal below is skipped.
    if (enemy->IsDead()) {
        target.ClearDebuffs();
        return;
    }
    if (last)
        target.RemoveDebuff(*this);
}

void DebuffBroken::ApplyEffect(BlockBehaviour& target) {
    const eBlockType type = target.BlockType();
    if (type == eBlockType::sword || type == eBlockType::shield)
        target.Broken(true);
}

void DebuffFireBreath::ApplyEffect(BlockBehaviour& target) {
    EnemyBlockBase* enemy = EnemyOf(target);
    if (!enemy)
        return;
    IBoardCharacter* hero = Board::Instance().GetCharacter();
    // The strength comes from the hero at this moment, not from the record; without a hero the hit
    // is 0 but still counts as a turn.
    const int damage = hero ? hero->GetBaseDamage() : 0;
    enemy->TakeDamage(damage);
    target.UpdateStats();
    if (IBlockCombatTexts* texts = Texts())
        texts->ShowFireBreathDamage(target, damage);
    const bool last = info->duration == 1;
    info->duration -= 1;
    if (last)
        target.RemoveDebuff(*this);
}

void DebuffCripple::ApplyEffect(BlockBehaviour& target) {
    EnemyBlockBase* enemy = EnemyOf(target);
    if (!enemy) {
        Debug::LogError("Target is not of type EnemyBlock.");
        return;
    }
    auto record = enemy->GetBlockInfo();
    // Health 3 with armour 5 goes on to the roll; equal values do not.
    if (record->health >= record->armor)
        return;
    // The roll stands first, so a die is used up even when the enemy is not ready.
    if (DiceManager::Instance().RollDice(50) && target.EnemyState() == eEnemyState::ready_for_attack)
        target.willDie = true;
}

void DebuffLockdown::ApplyEffect(BlockBehaviour& target) {
    (void)target;
    info->duration -= 1;
}

} // namespace morvane
