#pragma once
#include <functional>
#include <map>
#include <memory>

#include "board/EnemyBlockBase.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/data/DataRows.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/records/BlockInfo.h"
#include "platform/Routine.h"

namespace morvane {

class IEnemyView;

// The enemy an enemy block carries. The saved record holds every number that must survive a
// save; the model keeps only the hit preview, the action state of the special turn and the
// countdown. RegularEnemyBlock is the plain skull; each special kind is a class of its own.
class EnemyBlock : public EnemyBlockBase, public EventPayload {
public:
    class EnemyBlockBuilder;

    explicit EnemyBlock(std::shared_ptr<EnemyBlockInfo> blockInfo);
    ~EnemyBlock() override = default;

    eSpecialEnemyState specialEnemyState = eSpecialEnemyState::none;
    std::shared_ptr<const SpecialEnemyData> specialEnemyData;
    int countdown = 5;

    // The record as an enemy record (never none for a built enemy).
    const std::shared_ptr<EnemyBlockInfo>& BlockInfo() const { return enemyInfo; }
    // The on-screen block as the model drives it: the board's block object, or a stand-in.
    IEnemyView& View();
    void SetView(IEnemyView* view) { viewOverride = view; }

    // Stats of a newly placed enemy from the balance values of the current turn.
    void ApplyFormulaStatRegularEnemy() override;
    void ApplyFormulaStatSpecialEnemy() override;

    eEnemyType GetEnemyType() const override { return static_cast<eEnemyType>(enemyInfo->enemyType); }
    eEnemyState GetEnemyState() const override { return static_cast<eEnemyState>(enemyInfo->state); }
    bool IsSpecial() const { return GetEnemyType() != eEnemyType::Regular; }
    bool IsDead() const override { return enemyInfo->health <= 0; }
    int GetHealth() const override { return enemyInfo->health; }
    // A negative stored armour is set to 0 first.
    float GetArmor() override;
    int ExpectedDamage() const { return expectedDamage; }
    bool IsExpectedDie() const { return expectedHp <= 0; }

    void SetDamage(int damage) override;
    void IncreaseDamage(int addDamage) override;
    void SetArmor(int armor) override;
    void IncreaseArmor(int addArmor) override;
    // Health 0 or below is stored as 0; the enemy dies on the step from alive to dead only.
    void SetHealth(int hp) override;
    void IncreaseHealth(int addHealth) override;
    void AddStats(int damage, int armor, int health);
    // A strike outside the traced hit: armour absorbs point for point, without rolls.
    void TakeDamage(int damage) override;
    virtual void Heal(int val);
    void Die() override;

    // The traced hit: the same seed gives the same rolls, so the commit equals the preview.
    void ExpectedHitDamage(int damage) override;
    void TakeDamageUseExpectedDamage();
    void ClearExpectedHitDamage() override;

    void UpdateReadyForAttack() override;
    void UpdateSpecialReadyForAttack() override;
    void ChangeToPumpkinKingMinion() override;
    // A regular skull behind a MeatShield, or a MimicGrove while one of its clones stands.
    bool IsProtectedFromHits() const;

    void UpdateTurn() {}

    // The special turn: the manager sets doing, calls SpecialAction and waits for complete.
    virtual void SetSpecialEnemyState(eSpecialEnemyState state) { specialEnemyState = state; }
    virtual void SpecialAction() {}
    virtual platform::Co CoSpecialAction();
    virtual void SpecialActionComplete();
    void StopAction() override;

protected:
    // The kind's own death rule, run before the kill is counted.
    virtual void OnDie() {}
    // Run when a committed hit leaves the enemy alive, after the hero's hit effects.
    virtual void OnSurviveHit() {}
    // Ends a kind's action: complete, the default look, the kept routine stopped.
    void FinishSpecialAction();
    // The pattern most kinds act by: only when ready for attack, and then on the action host
    // once the board has settled, outlined for 0.1 s before ActReady runs.
    void StandardSpecialAction();
    // Holds the model for as long as it runs, so a model dropped meanwhile is still there.
    static platform::Co CoStandardSpecialAction(std::shared_ptr<EnemyBlock> self);
    virtual void ActReady() {}
    // Starts a routine of the kind's own on the action host and keeps it, so that the
    // completion and StopAction end it; without a host the action completes at once.
    void StartKindRoutine(platform::Co routine);
    std::shared_ptr<EnemyBlock> Self() {
        return std::static_pointer_cast<EnemyBlock>(weak_from_this().lock());
    }

private:
    class BehaviourView;

    std::shared_ptr<EnemyBlockInfo> enemyInfo;
    std::shared_ptr<IEnemyView> behaviourView;
    IEnemyView* viewOverride = nullptr;
};

// Makes the model class of a record's enemy type. Every builder carries its own table of the
// forty kinds, copied from the registry when it is made.
class EnemyBlock::EnemyBlockBuilder {
public:
    using Constructor = std::function<std::shared_ptr<EnemyBlock>(const std::shared_ptr<EnemyBlockInfo>&)>;

    explicit EnemyBlockBuilder(std::shared_ptr<EnemyBlockInfo> enemyBlockInfo);
    virtual ~EnemyBlockBuilder() = default;

    // Throws std::invalid_argument for a type without a class, or a rare kind whose record is
    // not of its own record class.
    std::shared_ptr<EnemyBlock> Build() const;
    // For records read from a saved game: what Build refuses is reported and the cell gets a
    // regular skull that keeps the record's statistics.
    std::shared_ptr<EnemyBlock> BuildFromSave() const;

    std::shared_ptr<EnemyBlockInfo> BlockInfo;
    std::map<eEnemyType, Constructor> enemyConstructors;
};

} // namespace morvane
