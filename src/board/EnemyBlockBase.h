#pragma once
#include <memory>

#include "board/Block.h"
#include "foundation/core/EnumTypes.h"
#include "platform/Routine.h"

namespace morvane {

// What the board knows of an enemy block's model. The enemies layer derives its EnemyBlock
// (and every kind) from this and installs a builder (BoardServices::enemyBuilder); the board
// never makes an enemy model itself. The record accessors are plain reads of the record; the
// behaviour (death, damage, preview, looks, statistics) belongs to the enemies layer.
class EnemyBlockBase : public Block {
public:
    explicit EnemyBlockBase(std::shared_ptr<EnemyBlockInfo> info) : Block(std::move(info)) {}

    int expectedArmor = 0;
    int expectedHp = 0;
    int expectedDamage = 0;
    bool isSkullPenetrated = false; // the previewed hit is an uppercut
    bool immune = false;            // ignores the player's hits
    platform::Routine specialActionCoroutine;

    // The record as an enemy record (null when it is of another kind).
    std::shared_ptr<EnemyBlockInfo> GetBlockInfo() const {
        return std::dynamic_pointer_cast<EnemyBlockInfo>(blockInfo);
    }
    BlockBehaviour* GetBlockBehaviour() const { return GetBehaviour(); }

    virtual eEnemyType GetEnemyType() const;
    virtual eEnemyState GetEnemyState() const;
    virtual int GetHealth() const;
    virtual bool IsDead() const { return GetHealth() <= 0; }
    // A negative armour is first stored as 0.
    virtual float GetArmor();
    virtual void SetArmor(int armor);
    virtual void SetDamage(int damage);
    virtual void IncreaseDamage(int add);
    virtual void IncreaseArmor(int add);
    virtual void IncreaseHealth(int add) { SetHealth(GetHealth() + add); }

    // Health and expected health; at 0 or less the enemy dies.
    virtual void SetHealth(int hp) = 0;
    virtual void Die() = 0;
    virtual void TakeDamage(int damage) = 0;
    virtual void ExpectedHitDamage(int damage) = 0;
    virtual void ClearExpectedHitDamage() = 0;
    virtual void ApplyFormulaStatRegularEnemy() = 0;
    virtual void ApplyFormulaStatSpecialEnemy() = 0;
    virtual void UpdateReadyForAttack() = 0;
    virtual void UpdateSpecialReadyForAttack() = 0;
    virtual void ChangeToPumpkinKingMinion() = 0;
    // Stops the running special action, if any.
    virtual void StopAction() { specialActionCoroutine.stop(); }

protected:
    EnemyBlockInfo& Info() const { return static_cast<EnemyBlockInfo&>(*blockInfo); }
};

} // namespace morvane
