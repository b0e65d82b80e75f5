#pragma once
#include <memory>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/Slot.h"

namespace morvane {

struct EnemyBlockInfo;
class Block;
class EnemyBlockBase;

// Makes enemy models; installed by the enemies layer.
class IEnemyBlockBuilder {
public:
    virtual ~IEnemyBlockBuilder() = default;
    // The kind of the record's enemyType, made over that very record, no statistics applied.
    // A record the enemies cannot build is theirs to report and survive.
    virtual std::shared_ptr<EnemyBlockBase> Build(std::shared_ptr<EnemyBlockInfo> info) = 0;
};

// What the board asks of the special-enemy manager; installed by the enemies layer.
class ISpecialEnemyRegistry {
public:
    virtual ~ISpecialEnemyRegistry() = default;
    // The special enemy chosen by the schedule and waiting to enter the board, or null.
    virtual std::shared_ptr<EnemyBlockBase> GetWaitingSpecialBlock() = 0;
    // The waiting enemy entered the board: forget it and hide its thumbnail.
    virtual void ClearWaitingSpecialBlock() = 0;
    // A new special enemy entered the board: lists it and counts one appearance.
    virtual void AddList(std::shared_ptr<EnemyBlockBase> enemy) = 0;
    // A special enemy rebuilt from the saved board: lists it without counting an appearance.
    virtual void AddRestored(std::shared_ptr<EnemyBlockBase> enemy) = 0;
    // Refreshes, once the board has settled, which enemies are immune.
    virtual void UpdateImmuneEnemies() = 0;
};

// The hero as the board reads it; the hero's Character implements it and is handed to
// Board::Initialize.
class IBoardCharacter {
public:
    virtual ~IBoardCharacter() = default;
    virtual bool HasFlask(eFlaskType type, eFlask flask) const = 0;
    virtual int GetArmorPiercing() const = 0;
    virtual int GetArmorDurability() const = 0;
    virtual eRaceType GetRaceType() const = 0;
    // What the block effects and the special enemies' set-up ask of the hero.
    virtual int GetPoisonFor3Turns() const { return 0; }
    virtual int GetBaseDamage() const { return 0; }
    virtual void SetArmor(float armor) { (void)armor; }
    // The mortal Freezing's weakness (base damage halved while it stands).
    virtual void AddWeakDebuff() {}
    virtual void SealSkillSlot() {}

    // What a landed reward mover gives (defaults: a hero that gains nothing).
    virtual float GetGoldPerCoin() const { return 0.0f; }
    virtual float GetArmorPerShield() const { return 0.0f; }
    virtual float GetUpgradePerShield() const { return 0.0f; }
    virtual float GetArmor() const { return 0.0f; }
    virtual int GetMaxArmor() const { return 0; }
    virtual void IncreaseArmor(float value) { (void)value; }
    virtual int GetHealthPerPotion() const { return 0; }
    virtual int GetHealth() const { return 0; }
    virtual int GetMaxHealth() const { return 0; }
    virtual void IncreaseHealth(int value) { (void)value; }
    virtual float GetExperiencePerSkull() const { return 0.0f; }
    virtual bool HasDebuff(eDebuff type) const {
        (void)type;
        return false;
    }
    virtual void RemoveDebuff(eDebuff type) { (void)type; }
};

struct CoinBlockInfo;
class BlockBehaviour;

// The floating numbers of the block debuffs' ticks, shown over the block on the in-game
// display; installed by the display. Without it the ticks act and show nothing.
class IBlockCombatTexts {
public:
    virtual ~IBlockCombatTexts() = default;
    // "UITextPoison" with the text of "ingame_poison_damage".
    virtual void ShowPoisonDamage(BlockBehaviour& block, int damage) = 0;
    // "UITextConfusion": the counter-attack's self-hit.
    virtual void ShowCounterAttackDamage(BlockBehaviour& block, int damage) = 0;
    // "UITextDebuffFireBreath".
    virtual void ShowFireBreathDamage(BlockBehaviour& block, int damage) = 0;
    // "UITextSkillExplosiveArmor" in white: the hero's armour striking the block.
    virtual void ShowExplosiveArmorDamage(BlockBehaviour& block, int damage) {
        (void)block;
        (void)damage;
    }
    // "UITextPoison" over the health counter: one poison tick on the hero.
    virtual void ShowHeroPoisonDamage(int damage) { (void)damage; }
};

// Gives a reliquary coin (the coin a dead Lich left) what brings the Lich back; installed by
// the enemies layer.
class IReliquaryRebuilder {
public:
    virtual ~IReliquaryRebuilder() = default;
    // The board has just placed the reliquary coin in its cell.
    virtual void AttachReliquary(BlockBehaviour& coin) = 0;
};

// Turns a Lich the board killed into its reliquary coin in the same cell; installed by the
// enemies layer.
class ILichReliquaries {
public:
    virtual ~ILichReliquaries() = default;
    // The new reliquary's cooldown is `cooldownReduction` lower than a fresh one's.
    virtual void BecomeReliquary(BlockBehaviour& lich, int cooldownReduction) = 0;
};

// The slots the higher layers fill for the board (each keeps the token of its installation).
// Without an enemy builder no enemy can be made (a clear error); without a registry the
// special-enemy steps are skipped.
struct BoardServices {
    static Slot<IEnemyBlockBuilder> enemyBuilder;
    static Slot<ISpecialEnemyRegistry> specialEnemies;
    // Without it a reliquary coin never brings its Lich back.
    static Slot<IReliquaryRebuilder> reliquaries;
    // Without it a Lich killed next to a coin leaves no reliquary.
    static Slot<ILichReliquaries> lichReliquaries;
    static Slot<IBlockCombatTexts> combatTexts;
};

} // namespace morvane
