/*
 * Holds the rules of a single enemy on top of its saved record: stats worked out from turn and
 * difficulty, hits, death, and the routines of the special turn. A traced hit runs in two steps:
 * ExpectedHitDamage fills expectedArmor and expectedHp and leaves the record alone, then
 * TakeDamageUseExpectedDamage writes them back. Damage to health passes through SetHealth, which
 * calls Die on the step to zero. Screen work goes through View(), and the hero and the board are
 * asked through EnemyServices, where either may be absent.
 */
#include "enemies/EnemyBlock.h"

#include <algorithm>
#include <cstdint>

#include "board/BlockBehaviour.h"
#include "enemies/EnemyServices.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/LCGRandomManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Component.h"
#include "platform/Numbers.h"
#include "platform/Random.h"

namespace morvane {
namespace {

// Both functions below fill these by position, so the field order must match the order of the
// formula calls; all are int, so a swap would compile unnoticed.
struct FormulaStats {
    int damage, armor, health, durability, piercing, ignoreChance, ignoreRate;
};

FormulaStats regularFormulas(int t, int d) {
    const FormulaManager& f = FormulaManager::Instance();
    return {f.EnemyDamageFormula(t, d),         f.EnemyArmorFormula(t, d),
            f.EnemyHealthFormula(t, d),         f.EnemyArmorDurabilityFormula(t, d),
            f.EnemyArmorPiercingFormula(t, d),  f.EnemyArmorIgnoreChanceFormula(t, d),
            f.EnemyArmorIgnoreRateFormula(t, d)};
}

FormulaStats specialFormulas(int t, int d) {
    const FormulaManager& f = FormulaManager::Instance();
    return {f.SpecialEnemyDamageFormula(t, d),         f.SpecialEnemyArmorFormula(t, d),
            f.SpecialEnemyHealthFormula(t, d),         f.SpecialEnemyArmorDurabilityFormula(t, d),
            f.SpecialEnemyArmorPiercingFormula(t, d),  f.SpecialEnemyArmorIgnoreChanceFormula(t, d),
            f.SpecialEnemyArmorIgnoreRateFormula(t, d)};
}

int currentTurn() {
    return TurnManager::Instance().GetTurnCount();
}

int currentDifficulty() {
    return static_cast<int>(GameManager::Instance().Difficulty);
}

// Without a hero no flask counts as held, and stats and hits come out free of flask effects.
bool heroHasFlask(eFlaskType type, eFlask flask) {
    IEnemyHero* hero = EnemyServices::Hero();
    return hero && hero->HasFlask(type, flask);
}

bool invisibleOnBoard() {
    IEnemyBoard* board = EnemyServices::Board();
    return board && board->AnySpecialBlocksOnBoard(eEnemyType::Invisible);
}

// Growth stops at the ends of int instead of wrapping round to a dying or a giant enemy.
int saturatingAdd(int a, int b) {
    // The sum is formed in 64 bits because an int overflow is undefined: INT32_MAX plus 1 comes
    // back as INT32_MAX.
    const int64_t sum = int64_t(a) + b;
    return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int(sum);
}

// Only the top is capped; a value under 100, even a negative one, passes through unchanged.
double capIgnore(int value) {
    return value >= 100 ? 100.0 : static_cast<double>(value);
}

// The balance models run below zero early in a run; a negative damage would heal the hero.
void clampSetUpStats(EnemyBlockInfo& info) {
    info.damage = std::max(info.damage, 0);
    info.maxArmor = std::max(info.maxArmor, 0);
    info.armor = std::max(info.armor, 0);
    info.armorDurability = std::max(info.armorDurability, 0);
    info.armorPiercing = std::max(info.armorPiercing, 0);
    // The floor is 1 because the callers copy maxHealth into health and IsDead counts 0 as dead: a
    // formula result of -4 still places a living enemy.
    info.maxHealth = std::max(info.maxHealth, 1);
}

} // namespace

// The board's block object seen through what the model asks of it; looks the object does not
// have yet are left out.
class EnemyBlock::BehaviourView : public IEnemyView {
public:
    explicit BehaviourView(EnemyBlock& owner) : owner(owner) {}

    // Durability 30 against piercing 10 leaves 20. The result may drop below zero; then no roll in
    // ExpectedHitDamage is under it, and the armour wears down with each point that meets it.
    float GetEffectiveArmorDurability() const override {
        IEnemyHero* hero = EnemyServices::Hero();
        const int piercing = hero ? hero->GetArmorPiercing() : 0;
        return static_cast<float>(owner.enemyInfo->armorDurability - piercing);
    }
    void UpdateStats() override {
        if (BlockBehaviour* view = owner.GetBehaviour())
            view->UpdateStats();
    }
    void CreateFxFragments() override {
        if (BlockBehaviour* view = owner.GetBehaviour())
            view->CreateFxFragments();
    }
    // A debuff of the kind already held gains a stack instead.
    void AddDebuff(eDebuff debuff) override {
        if (BlockBehaviour* view = owner.GetBehaviour())
            view->AddDebuff(debuff);
    }
    void SetOutlineMaterial() override {
        if (BlockBehaviour* view = owner.GetBehaviour())
            view->SetOutlineMaterial();
    }
    void SetDefaultMaterial() override {
        if (BlockBehaviour* view = owner.GetBehaviour())
            view->SetDefaultMaterial();
    }
    // Without a block object a regular enemy keeps the flag on the model itself; for other kinds
    // the request is dropped.
    void SetActiveImmune(bool active) override {
        if (BlockBehaviour* view = owner.GetBehaviour())
            view->SetActiveImmune(active);
        else if (owner.GetEnemyType() == eEnemyType::Regular)
            owner.immune = active;
    }

private:
    // A plain reference, since the enemy owns this view through behaviourView; a shared pointer
    // back would keep both alive for good.
    EnemyBlock& owner;
};

namespace {
// Runs inside the base initialiser, so a null record throws before the enemy's own members exist
// and before the constructor body reads enemyInfo.
std::shared_ptr<EnemyBlockInfo> required(std::shared_ptr<EnemyBlockInfo> info) {
    if (!info)
        throw std::invalid_argument("EnemyBlock needs an enemy record.");
    return info;
}
} // namespace

// The base is initialised before the members, and required receives a copy of the pointer, so info
// is still set when it is moved into enemyInfo. BehaviourView may take *this during construction
// because it only stores the reference.
EnemyBlock::EnemyBlock(std::shared_ptr<EnemyBlockInfo> info)
    : EnemyBlockBase(required(info)), enemyInfo(std::move(info)),
      behaviourView(std::make_shared<BehaviourView>(*this)) {
    countdown = enemyInfo->countdown;
    if (enemyInfo->blockType == static_cast<int>(eBlockType::enemy) && IsSpecial())
        specialEnemyData = DataManager::Instance().dicSpecialEnemyDatas[enemyInfo->id];
}

void EnemyBlock::ApplyFormulaStatRegularEnemy() {
    EnemyBlockInfo& info = *enemyInfo;
    const FormulaStats s = regularFormulas(currentTurn(), currentDifficulty());
    info.armorIgnoreChange = capIgnore(s.ignoreChance);
    info.armorIgnoreRate = capIgnore(s.ignoreRate);
    info.damage = s.damage;
    info.maxArmor = invisibleOnBoard() ? s.armor * 2 : s.armor;
    info.armor = info.maxArmor;
    info.maxHealth = s.health + (heroHasFlask(eFlaskType::Flaw, eFlask::Sneaky) ? 1 : 0);
    info.armorDurability = s.durability;
    info.armorPiercing = s.piercing;
    clampSetUpStats(info);
    // Copied after the clamp, so the enemy starts with full health and never below 1.
    info.health = info.maxHealth;
}

// The table row is dereferenced at once, so info.id must name an entry of the special-enemy table.
void EnemyBlock::ApplyFormulaStatSpecialEnemy() {
    EnemyBlockInfo& info = *enemyInfo;
    specialEnemyData = DataManager::Instance().dicSpecialEnemyDatas[info.id];
    const SpecialEnemyData& row = *specialEnemyData;
    const FormulaStats s = specialFormulas(currentTurn(), currentDifficulty());
    info.damage = s.damage + row.damage;
    // Only the formula part is doubled, not the row's defense: formula armour 4 with defense 3
    // gives 11 while an Invisible enemy is on the board, not 14.
    info.maxArmor = (invisibleOnBoard() ? s.armor * 2 : s.armor) + row.defense;
    info.armor = info.maxArmor;
    info.maxHealth = s.health + row.health;
    info.armorIgnoreChange = capIgnore(s.ignoreChance);
    info.armorIgnoreRate = capIgnore(s.ignoreRate);
    if (heroHasFlask(eFlaskType::Flaw, eFlask::Sneaky))
        info.maxHealth += 1;
    // Has to come after the sums above, so that neither the formulas nor the table row give this
    // kind damage or armour.
    if (row.id == static_cast<int>(eEnemyType::BloodSeeker)) {
        info.damage = 0;
        info.maxArmor = 0;
        info.armor = 0;
    }
    info.armorDurability = s.durability;
    info.armorPiercing = s.piercing;
    // The order of the health steps changes the result: 39 becomes 40 with Sneaky, Noisy adds 5
    // percent of that (2) for 42, and an Invisible enemy is then halved to 21.
    if (heroHasFlask(eFlaskType::Flaw, eFlask::Noisy))
        info.maxHealth +=
            static_cast<int>(platform::roundHalfEven(static_cast<float>(info.maxHealth) * 0.05f));
    if (info.id == static_cast<int>(eEnemyType::Invisible))
        info.maxHealth = static_cast<int>(platform::roundHalfEven(info.maxHealth * 0.5));
    clampSetUpStats(info);
    info.health = info.maxHealth;
}

// An override wins for as long as it is set. It is a raw pointer, so whoever installs one must
// keep it alive or put null back through SetView.
IEnemyView& EnemyBlock::View() {
    return viewOverride ? *viewOverride : *behaviourView;
}

void EnemyBlock::UpdateReadyForAttack() {
    // The block object has no ready marker yet; the state lives in the record.
}

void EnemyBlock::UpdateSpecialReadyForAttack() {}

// Only the sprite changes; the record keeps its type and its numbers.
void EnemyBlock::ChangeToPumpkinKingMinion() {
    Debug::Log("<color=cyan>호박왕의 미니언이 되었습니다.</color>");
    if (BlockBehaviour* view = GetBehaviour())
        view->SetSprite("special_enemy", "special_137_minion");
}

float EnemyBlock::GetArmor() {
    if (enemyInfo->armor < 0)
        enemyInfo->armor = 0;
    return static_cast<float>(enemyInfo->armor);
}

void EnemyBlock::SetDamage(int damage) {
    enemyInfo->damage = damage;
}

void EnemyBlock::IncreaseDamage(int addDamage) {
    enemyInfo->damage = saturatingAdd(enemyInfo->damage, addDamage);
}

void EnemyBlock::SetArmor(int armor) {
    enemyInfo->armor = armor;
    expectedArmor = armor;
}

void EnemyBlock::IncreaseArmor(int addArmor) {
    enemyInfo->armor = saturatingAdd(enemyInfo->armor, addArmor);
}

void EnemyBlock::SetHealth(int hp) {
    // Must be read before health is overwritten, as it is what tells a fresh death from a blow on
    // a dead enemy.
    const bool wasAlive = enemyInfo->health > 0;
    enemyInfo->health = hp;
    expectedHp = hp;
    if (hp > 0)
        return;
    enemyInfo->health = 0;
    expectedHp = 0;
    // A second blow on a dead enemy must not count the kill again or replay its death rules.
    if (wasAlive)
        Die();
}

// Not capped at maxHealth, unlike Heal; a negative amount can kill, since it goes through
// SetHealth.
void EnemyBlock::IncreaseHealth(int addHealth) {
    SetHealth(saturatingAdd(enemyInfo->health, addHealth));
}

void EnemyBlock::AddStats(int damage, int armor, int health) {
    IncreaseDamage(damage);
    IncreaseArmor(armor);
    IncreaseHealth(health);
    View().UpdateStats();
}

void EnemyBlock::TakeDamage(int damage) {
    int left = damage;
    if (enemyInfo->armor >= 1) {
        // Armour 3 against damage 5 gives r = -2: armour falls to 0 and 2 points go on to health.
        // With damage 2, r is 1 and health is not touched.
        const int r = enemyInfo->armor - damage;
        enemyInfo->armor = std::max(r, 0);
        expectedArmor = enemyInfo->armor;
        left = r < 0 ? -r : 0;
    }
    if (left >= 1)
        SetHealth(enemyInfo->health - left);
    View().UpdateStats();
}

void EnemyBlock::Heal(int val) {
    // The sum saturates before it is cut to maxHealth, so a huge heal fills the enemy up instead
    // of wrapping negative.
    enemyInfo->health = saturatingAdd(enemyInfo->health, val);
    if (enemyInfo->health >= enemyInfo->maxHealth)
        enemyInfo->health = enemyInfo->maxHealth;
    View().UpdateStats();
}

// The guard against counting a kill twice sits in SetHealth; a direct call counts the kill and
// plays the fragments each time.
void EnemyBlock::Die() {
    OnDie();
    GameManager::Instance().IncreaseKilledEnemyCount();
    View().CreateFxFragments();
}

bool EnemyBlock::IsProtectedFromHits() const {
    IEnemyBoard* board = EnemyServices::Board();
    if (!board)
        return false;
    const eEnemyType type = GetEnemyType();
    if (type == eEnemyType::Regular)
        return board->AnySpecialBlocksOnBoard(eEnemyType::MeatShield);
    if (type == eEnemyType::MimicGrove)
        return board->AnyMimicGroveCloneOnBoard();
    return false;
}

void EnemyBlock::ExpectedHitDamage(int damage) {
    const EnemyBlockInfo& info = *enemyInfo;
    // The preview starts from the record on each call, so it can be repeated with other damage
    // without adding up. The early returns below then show an untouched enemy.
    expectedArmor = info.armor;
    expectedHp = info.health;
    expectedDamage = damage;
    // A protection takes the whole hit, the uppercut's bonus included.
    if (IsProtectedFromHits()) {
        expectedDamage = 0;
        return;
    }
    // There is no return here, so a penetrated skull still adds its 2 points to the zeroed hit.
    if (heroHasFlask(eFlaskType::Flaw, eFlask::Confused) && currentTurn() <= 5)
        expectedDamage = 0;
    if (GetEnemyType() == eEnemyType::Armoured && Row() == 5) {
        expectedDamage = 0;
        return;
    }
    IEnemyHero* hero = EnemyServices::Hero();
    if (isSkullPenetrated)
        expectedDamage += 2;
    else if (hero && hero->GetRaceType() == eRaceType::Drawf && GetEnemyType() == eEnemyType::Chaotic)
        expectedDamage = 0;

    // A new generator from the stored seed on each call: a bigger hit repeats the rolls of a
    // smaller one and then goes on with further ones.
    LCGRandomManager rolls(static_cast<int64_t>(info.durabilitySeed));
    const float durability = View().GetEffectiveArmorDurability();
    int left = expectedDamage;
    // Each pass spends one point of damage, either turned away by durability or taken off the
    // armour, and the loop ends when damage or armour runs out. Armour 2, damage 5 and durability
    // 0: the first point leaves armour 1 and left 4, the second breaks the armour and left becomes
    // 5 - 2 = 3, which health then loses.
    for (int i = 1; i <= expectedDamage && expectedArmor >= 1; ++i) {
        const int r = rolls.GetRandomValue(0, 101);
        if (durability > static_cast<float>(r)) {
            --left;
            continue;
        }
        --expectedArmor;
        if (expectedArmor > 0) {
            --left;
        } else {
            left = expectedDamage - i;
            break;
        }
    }
    expectedHp -= left;
    if (expectedHp <= 0)
        expectedHp = 0;
}

// Needs a preview beforehand, because it takes the expected values as they stand and works nothing
// out again. Debuffs and OnSurviveHit are kept for an enemy that is still alive after SetHealth.
void EnemyBlock::TakeDamageUseExpectedDamage() {
    enemyInfo->armor = expectedArmor;
    SetHealth(expectedHp);
    if (enemyInfo->health > 0) {
        IEnemyHero* hero = EnemyServices::Hero();
        if (hero && hero->IsItemUpgraded(eUpgradeType::Poison3Turns))
            View().AddDebuff(eDebuff::Poison);
        if (hero && hero->GetRaceType() == eRaceType::Orc) {
            // Drawn from the global generator, not from the durability seed, so the preview cannot
            // foretell it; no number is drawn for other races.
            const int roll = platform::Random::global().Range(1, 101);
            if (roll <= 10)
                View().AddDebuff(eDebuff::Shackles);
        }
        OnSurviveHit();
    }
    // The bonus lasts for one committed hit, whether or not the enemy survived it.
    isSkullPenetrated = false;
}

void EnemyBlock::ClearExpectedHitDamage() {
    isSkullPenetrated = false;
    // GetArmor first lifts a negative stored armour to 0, so the record and the expectation agree
    // afterwards.
    expectedArmor = static_cast<int>(platform::roundHalfEven(GetArmor()));
    expectedDamage = 0;
    expectedHp = enemyInfo->health;
}

platform::Co EnemyBlock::CoSpecialAction() {
    co_await platform::nextFrame();
}

void EnemyBlock::SpecialActionComplete() {
    Debug::Log("SpecialActionComplete");
}

void EnemyBlock::StopAction() {
    if (!specialActionCoroutine.empty() && EnemyServices::Instance().actionHost)
        specialActionCoroutine.stop();
}

void EnemyBlock::StandardSpecialAction() {
    platform::Component* host = EnemyServices::ActionHost();
    auto self = std::static_pointer_cast<EnemyBlock>(weak_from_this().lock());
    // Self is null when no shared pointer owns the model. In these three cases no routine is
    // started, so completion is reported here; otherwise nothing would report it.
    if (GetEnemyState() != eEnemyState::ready_for_attack || !host || !self) {
        SpecialActionComplete();
        return;
    }
    specialActionCoroutine = host->StartRoutine(CoStandardSpecialAction(std::move(self)));
}

// Static, with the model as a parameter, because the coroutine frame keeps its own copy of the
// shared pointer; a member coroutine would hold just a bare this across the waits.
platform::Co EnemyBlock::CoStandardSpecialAction(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    co_await platform::seconds(0.1);
    self->ActReady();
    self->SpecialActionComplete();
}

void EnemyBlock::StartKindRoutine(platform::Co routine) {
    platform::Component* host = EnemyServices::ActionHost();
    if (!host) {
        SpecialActionComplete();
        return;
    }
    // Stopped before the handle is replaced, since StopAction and FinishSpecialAction can only
    // reach the routine kept last.
    specialActionCoroutine.stop();
    specialActionCoroutine = host->StartRoutine(std::move(routine));
}

void EnemyBlock::FinishSpecialAction() {
    SetSpecialEnemyState(eSpecialEnemyState::complete);
    View().SetDefaultMaterial();
    if (!specialActionCoroutine.empty())
        specialActionCoroutine.stop();
}

} // namespace morvane
