#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Debuff.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/data/DataRows.h"
#include "foundation/game/GameServices.h"
#include "foundation/records/CharacterInfo.h"
#include "hero/Class.h"
#include "hero/items/IItem.h"

namespace morvane {

class Skill;
class Upgrade;

// The hero during one visit of the game screen. It wraps the saved hero record (changed in
// place) and adds what lives only on screen: the equipped items with their upgrades, the
// passive skills, the class's skill pool, the four active slots and the live debuffs. Every
// derived statistic is computed on each call; nothing is cached.
class Character : public IHeroService, public IBoardCharacter {
public:
    explicit Character(std::shared_ptr<CharacterInfo> characterInfo);

    // The current run's hero (GameManager's), when it is one of these.
    static std::shared_ptr<Character> Current();

    // A new run: the skill pool, the five default items, full health and armour, level-1 goals.
    void Init();
    // A continued run: the live parts rebuilt from the record. A damaged record's unknown ids and
    // impossible slots are skipped with a warning.
    void Restore();

    // IHeroService
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override { return characterInfo; }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override;
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override;
    std::optional<HeroStatistics> GetStatistics() const override;
    std::vector<int> GetSkillSlotIds() const override;

    // The record's fields.
    int Health() const { return characterInfo->health; }
    float Armor() const { return characterInfo->armor; }
    void SetArmor(float armor) override { characterInfo->armor = armor; }
    float GoldPoint() const { return characterInfo->goldPoint; }
    void SetGoldPoint(float value) { characterInfo->goldPoint = value <= 0.0f ? 0.0f : value; }
    int GoldGoal() const { return characterInfo->goldGoal; }
    int GoldLevel() const { return characterInfo->goldLevel; }
    float UpgradePoint() const { return characterInfo->upgradePoint; }
    int UpgradeGoal() const { return characterInfo->upgradeGoal; }
    int UpgradeLevel() const { return characterInfo->upgradeLevel; }
    float ExpPoint() const { return characterInfo->expPoint; }
    int ExpGoal() const { return characterInfo->expGoal; }
    void SetExpGoal(int goal);
    int ExpLevel() const { return characterInfo->expLevel; }

    eClassType GetClassType() const { return characterInfo->classInfo->classType; }
    eRaceType GetRaceType() const override { return characterInfo->classInfo->raceType; }
    std::string GetClassName() const;
    std::string GetRaceName() const;
    int GetLevel() const { return characterInfo->expLevel; }
    int GetHealth() const override { return characterInfo->health; }
    float GetArmor() const override { return characterInfo->armor; }
    bool HasFlask(eFlaskType flaskType, eFlask flask) const override;
    std::shared_ptr<Skill> GetSkillFromPool(int id) const;

    // Health and armour.
    void IncreaseHealth(int value) override;
    // Each answers whether the hero is dead after the hit: the caller then stops, since game
    // over has begun and the settlement follows on the next frame.
    bool DecreaseHealth(int value, GameLogType gameLogType);
    bool DecreaseHealthFromPoison(int damagePerTurn);
    void SetHealth(int value) { characterInfo->health = value; }
    void UpdateHealth(int value) { characterInfo->health = value; }
    void PlayHeartBeatSound();
    // Refused while a Corrosive enemy is on the board.
    void IncreaseArmor(float value) override;
    void DecreaseArmor(int value);
    void UpdateArmor(int value) { characterInfo->armor = float(value); }

    // Skills.
    void AddPassiveSkill(const std::shared_ptr<Skill>& skill);
    void AddPassiveSkill(const std::shared_ptr<SkillInfo>& info);
    void AddActiveSkill(const std::shared_ptr<Skill>& skill);
    void AddActiveSkill(const std::shared_ptr<SkillInfo>& info);
    void LevelUpActiveSkill(const std::shared_ptr<Skill>& skill);
    void RemoveActiveSkill(int slotIndex);
    void RemoveActiveSkill(const std::shared_ptr<Skill>& skill);
    std::shared_ptr<Skill> GetPassiveSkill(int id) const;
    std::shared_ptr<Skill> GetActiveSkill(int id) const;
    const std::vector<std::shared_ptr<Skill>>& GetRegisteredPassiveSkills() const { return passiveSkills; }
    std::vector<std::shared_ptr<Skill>> GetRegisteredActiveSkills() const;
    void IncreaseLevel() { characterInfo->classInfo->level += 1; }

    // Debuffs. A kind already held stacks; the records are written by SaveDebuffInfos.
    void AddDebuff(const std::shared_ptr<Debuff>& debuff);
    void RemoveDebuff(eDebuff debuffType) override;
    void RemoveDebuff(const std::shared_ptr<Debuff>& debuff);
    std::shared_ptr<Debuff> GetDebuff(eDebuff debuffType) const;
    bool HasDebuff(eDebuff debuffType) const override { return GetDebuff(debuffType) != nullptr; }
    const std::vector<std::shared_ptr<Debuff>>& GetDebuffs() const { return debuffs; }
    void RemoveAllDebuffs();
    // The start-of-turn snapshot: the records become the live debuffs, each with its stack.
    void SaveDebuffInfos();
    // The poison tick of the start of an announced player turn, when poisoned.
    void ExecutePoison();

    // Items.
    void Equip(const std::shared_ptr<IItem>& item, bool sendEvent);
    void UnEquip(eItemType itemType);
    void Upgrade(int equipmentID, const std::shared_ptr<morvane::Upgrade>& upgrade);
    std::shared_ptr<IItem> GetEquipment(eItemType itemType) const;
    const std::vector<std::shared_ptr<IItem>>& GetEquipments() const { return equipments; }
    int GetItemIndexByType(eItemType itemType) const;
    void UpdateItem(const std::shared_ptr<ItemInfo>& info);
    void ApplyNewItem(const std::shared_ptr<ItemInfo>& info);
    bool IsItemUpgraded(eUpgradeType upgradeType) const;
    std::shared_ptr<morvane::Upgrade> GetItemUpgraded(eUpgradeType upgradeType) const;

    // Derived statistics.
    int GetMaxHealth() const override;
    int GetMaxArmor() const override;
    int GetWeaponDamage() const;
    int GetBaseDamage() const override;
    int GetStrength() const;
    int GetDexterity() const;
    int GetVitality() const;
    int GetLuck() const;
    int GetBonusXPChance() const;
    int GetBonusShieldChance() const;
    int GetBonusPotionChance() const;
    int GetBonusCoinChance() const;
    int GetHealthPerPotion() const override;
    float GetArmorPerShield() const override;
    int GetArmorPiercing() const override;
    int GetArmorDurability() const override;
    int GetReduceEnemiesAttack() const;
    float GetGoldPerCoin() const override;
    float GetUpgradePerShield() const override;
    float GetExperiencePerSkull() const override;
    int GetAttackingGivesHealth() const;
    int GetPoisonFor3Turns() const override;
    void AddWeakDebuff() override;
    void SealSkillSlot() override;
    int GetDamageAttackers() const;
    int GetRecoverHealthEachTurn() const;
    int GetReduceCooldown() const;

    std::vector<std::shared_ptr<IItem>> equipments;
    std::vector<std::shared_ptr<Skill>> passiveSkills;
    std::vector<std::shared_ptr<Skill>> skillPool;
    std::array<std::shared_ptr<Skill>, 4> activeSkills{};
    std::shared_ptr<CharacterInfo> characterInfo;
    std::shared_ptr<const ClassData> classData;
    std::shared_ptr<const RaceData> raceData;
    std::unique_ptr<Class> _class;
    std::unique_ptr<Race> race;
    std::vector<std::shared_ptr<Debuff>> debuffs;
    int MaxHealthForTest = 0;
    int MaxArmorForTest = 0;

private:
    void BuildSkillPool(const std::vector<std::shared_ptr<SkillPoolInfo>>& pool);
    void RestorePassiveSkills();
    void RestoreActiveSkills();
    void RestoreDebuffs();
    void RestoreItems();
    void SetClassLevelFromUnlockedClass();
    // Health reached 0 on this hit: the game over is announced once, while the game is not over.
    bool AnnounceGameOverIfDied(int healthBefore);
    void LogDamage(int value, GameLogType gameLogType);
    bool EnemyOnBoard(int id) const;
};

} // namespace morvane
