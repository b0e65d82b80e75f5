#pragma once
#include <functional>
#include <memory>

#include "board/BlockBehaviour.h"
#include "enemies/flyers/TransformWithAnimCurve.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/tween/Tween.h"

namespace morvane {

class Character;
class EnemyBlock;

// The regular enemies' turn: enemy debuffs act, the dead pay out and the board refills, then
// every ready skull strikes at once. The combined hit is rolled against the hero's armour and
// delivered by a flying number whose arrivals apply it; the hero strikes back (thorns, blunt)
// and a hit on health lets Poisonous, Vampire, Defiler and Unfortunate act. Every turn that
// the run survives ends in exactly one onEndTurn. Also the host of the special kinds' action
// routines. One per game screen: a later copy removes its own object.
class EnemyManager : public platform::Component {
public:
    using eType = TransformWithAnimCurve::eType;

    // The live instance, or null.
    static EnemyManager* Instance();

    // Design-time parts of the game screen; any may be missing.
    platform::ObjectHandle dimGo; // carries an Image whose alpha fades
    platform::ObjectHandle monsterAttackForGo;
    platform::ObjectHandle canvas;

    int hitDamage = 0;
    std::shared_ptr<Character> character;
    eType curveType = eType::NONE;
    std::function<void()> onEndTurn;
    platform::Routine waitForAllBlocksToMoveRoutine;
    bool readyToAttack = true;
    platform::Routine routine;
    int avgEnemiesPiercing = 0;
    // The share of the current hit that passes the armour, 0 ... hitDamage.
    int armorIgnoreDamage = 0;
    platform::Routine _coroutineShowTxtMonsterAttackFor;
    bool isTweening = false;
    int brokenArmorPieces = 0;
    int remainDamage = 0;
    int absorbedDamage = 0;
    int gravity = 8;

    void Awake() override;
    void OnDestroy() override;

    // Once per run, after the board is built.
    void Init(std::shared_ptr<Character> hero);

    // Starts the enemy turn on this component, stopping a turn still running.
    void StartEnemyTurn();
    platform::Co ProcessAI();
    platform::Co CoAttack();
    void Attack();
    platform::Co ShowTxtMonsterAttackFor(int hitDamage, int armorIgnoreDamage);
    platform::Co StartTweenCoroutine(std::function<void()> callback);
    void ClearCalcDamage();
    void CalculateDamage(int avgEnemiesPiercing, int damage, int armorIgnoreDamage);
    void CreateFxHitDamageShield(eType type, int hitDamage);
    void CreateFxHitDamageShieldHealth(eType type);
    void DamageForHealth(int hitDamage);
    void EndTurn();

    // Counter-strikes of the hero when the hit reaches the armour.
    void DamageAttackers();
    int ReduceEnemiesAttack();
    // The effects of special enemies on a hit that took health.
    void ApplyPoisonousAndVampireHit();
    void ApplyDefilerAndUnfortunateHit();

    // Reward movers from a cell (taken by value: the block may be gone by the next frame).
    platform::Co GetHugeGold(int row, int col, int amount);
    platform::Co GetHugeExp(int row, int col, int amount);
    platform::Co CoGenerateMoversForDamageAttackers(bool special, int row, int col);
    platform::Co CoGenerateMoversForLichDamageAttackers(int row, int col);

    void FindEmptySpaceAndCreateNewBlocks();
    void CreateNewBlocks(int col, int emptyCnt);
    void MoveAllBlocks();
    platform::Co WaitForAllBlocksAndMoversToMove(std::function<void()> callback);

    // Stops every routine of the turn and forgets its half-done state, so the next turn
    // starts from a fresh settle. A reset or revived run calls it.
    void Reset();

    // Handler of ENEMY_BLOCK_BEHAVIOUR_DESTROY: a regular skull's block went.
    void OnEnemyBlockDestroyed(short type, Block* block);

private:
    // Flies amount movers of one kind from a cell, two per frame at most.
    platform::Co CoFlyRewardMovers(int row, int col, int amount, eMoverType type, const char* what);
    // The hit that will take the hero's health to 0 ends the enemy turn where it stands.
    bool DeliverHealthHit(int damage);
    bool IsRunOver() const;
    platform::Co CoFadeOutAndEnd();
    platform::Co CoRewardDeath(std::shared_ptr<EnemyBlock> enemy, int row, int col);
    void RemoveDead(BlockBehaviour& view);
    TransformWithAnimCurve& MakeHitText(int number);
    void SetDimAlpha(float alpha);
    platform::Tween FadeDim(float alpha, float seconds);
    void ShowDim(bool on);
    void ShowBanner(bool on);

    platform::Handle<TransformWithAnimCurve> hitText;
    platform::Routine fadeRoutine;
    platform::Routine turnRoutine;
    bool subscribed = false;
};

} // namespace morvane
