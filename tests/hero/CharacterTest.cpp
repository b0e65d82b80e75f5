/*
 * Drives a hero through whole episodes (new run, save and restore, blows, poison, skills, sound)
 * and checks the results in its getters, its saved record and the recordings of the fixture's log,
 * display and board. Much of the state sits in singletons such as the game manager, the slot
 * manager, the event dispatcher and the audio, so the order of setup matters. A hero made by hand
 * goes through construction, the game manager's Init and then Restore. Where a test counts events,
 * it clears the dispatcher first and registers its listeners afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/records/GameInfo.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "hero/effects/HeroDebuffs.h"
#include "hero/items/Item.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/services/Audio.h"

namespace morvane::test {
namespace {

using platform::LogLevel;

// Adds event counting to the hero fixture. A test calls Listen, plays its scene and then reads the
// count through the returned pointer, which the fixture owns.
class CharacterTest : public HeroTest {
protected:
    // Counts the sends of one event id from now on.
    int* Listen(eEventType type) {
        // Each count has its own heap allocation because the handler and the caller both hold its
        // raw address. Plain ints in the vector would move when it grows.
        counters.push_back(std::make_unique<int>(0));
        int* counter = counters.back().get();
        // The counter's address also identifies the handler, so two calls of Listen, even for the
        // same event, register under different keys.
        EventDispatcher::Instance().AddEventHandler(
            type, EventHandler<>::Keyed(counter, counter, [counter](short) { ++*counter; }));
        return counter;
    }

    // Keeps the counts alive for the handlers, which write through raw pointers. Don't remove an
    // entry while its handler is still registered.
    std::vector<std::unique_ptr<int>> counters;
};

TEST_F(CharacterTest, NewRunEquipsTheFiveDefaultItemsAtFullHealthWithLevelOneGoals) {
    // The full fixture curves, whose level-1 goals are not 0.
    platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
    // The tables go in first and the hero is made last, because the goals checked below depend on
    // these curves.
    BalanceManager::Instance().InitializeAllDifficulties();
    std::shared_ptr<Character> hero = NewRunHero(eClassType::Ranger, 4);

    const eItemType order[] = {eItemType::helmet, eItemType::armor, eItemType::weapon, eItemType::shield,
                               eItemType::accessory};
    // An ASSERT, since the loop below indexes five entries and must not run on a shorter list.
    ASSERT_EQ(hero->GetEquipments().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& item = hero->GetEquipments()[i];
        EXPECT_EQ(item->GetItemType(), order[i]);
        // The type must also follow from the item's id alone, so the id and the type stored in the
        // item have to agree.
        EXPECT_EQ(GameManager::GetItemType(item->ItemInfo()->id), order[i]);
    }
    EXPECT_EQ(hero->Health(), hero->GetMaxHealth());
    EXPECT_EQ(hero->Health(), 50);
    EXPECT_FLOAT_EQ(hero->Armor(), float(hero->GetMaxArmor()));
    EXPECT_FLOAT_EQ(hero->Armor(), 6.0f);

    // The level-1 goals of those curves on Normal.
    EXPECT_EQ(hero->GoldLevel(), 1);
    EXPECT_EQ(hero->GoldGoal(), 23);
    EXPECT_EQ(hero->UpgradeLevel(), 1);
    EXPECT_EQ(hero->UpgradeGoal(), 28);
    EXPECT_EQ(hero->ExpLevel(), 1);
    EXPECT_EQ(hero->ExpGoal(), 37);
    // One sum covers three values. It proves three zeros as long as no point total is negative,
    // and SetGoldPoint for one stops at 0.
    EXPECT_FLOAT_EQ(hero->GoldPoint() + hero->UpgradePoint() + hero->ExpPoint(), 0.0f);

    // The class keeps its unlocked level, not the 1 the class object starts with.
    EXPECT_EQ(hero->characterInfo->classInfo->level, 4);
    // The pool is the unlocked class's, in order.
    const auto& pool = GameManager::Instance().GetUnlockedClassInfo(eClassType::Ranger)->skillPool;
    // Stops here on a length mismatch, so that the loop can't read past the end of the hero's
    // pool.
    ASSERT_EQ(hero->skillPool.size(), pool.size());
    for (size_t i = 0; i < pool.size(); ++i)
        EXPECT_EQ(hero->skillPool[i]->Id(), pool[i]->id);
    EXPECT_TRUE(hero->characterInfo->passiveSkillInfos.empty());
    EXPECT_TRUE(hero->GetDebuffs().empty());
}

// Everything the hero shows, to compare a hero with its restored copy.
std::vector<double> Snapshot(const Character& c) {
    // The casts are needed because braces refuse the narrowing from a non-constant int to double.
    // Both heroes go through this same function, so only equal order matters, not the meaning of a
    // position.
    std::vector<double> v = {double(c.GetMaxHealth()),
                             double(c.GetMaxArmor()),
                             double(c.GetWeaponDamage()),
                             double(c.GetBaseDamage()),
                             double(c.GetStrength()),
                             double(c.GetDexterity()),
                             double(c.GetVitality()),
                             double(c.GetLuck()),
                             double(c.GetBonusXPChance()),
                             double(c.GetBonusShieldChance()),
                             double(c.GetBonusPotionChance()),
                             double(c.GetBonusCoinChance()),
                             double(c.GetHealthPerPotion()),
                             double(c.GetArmorPerShield()),
                             double(c.GetArmorPiercing()),
                             double(c.GetArmorDurability()),
                             double(c.GetReduceEnemiesAttack()),
                             double(c.GetGoldPerCoin()),
                             double(c.GetUpgradePerShield()),
                             double(c.GetExperiencePerSkull()),
                             double(c.GetAttackingGivesHealth()),
                             double(c.GetPoisonFor3Turns()),
                             double(c.GetDamageAttackers()),
                             double(c.GetRecoverHealthEachTurn()),
                             double(c.GetReduceCooldown()),
                             double(c.Health()),
                             double(c.Armor()),
                             double(c.GoldPoint()),
                             double(c.GoldGoal()),
                             double(c.ExpLevel()),
                             double(c.characterInfo->classInfo->level)};
    for (const auto& item : c.GetEquipments()) {
        v.push_back(item->ItemInfo()->id);
        v.push_back(double(item->GetItemType()));
        // The number of entries varies with the upgrades, so a lost upgrade shortens the vector
        // and the comparison fails even if all totals happen to match.
        for (const auto& up : item->GetUpgrades()) {
            v.push_back(up->Id());
            v.push_back(up->Level());
        }
    }
    // Packs two numbers into one: skill 2004 at level 2 gives 200402. This stays unambiguous while
    // levels are below 100.
    for (const auto& skill : c.passiveSkills)
        v.push_back(skill->Id() * 100 + skill->Level());
    // An empty slot still writes -1, so a skill that comes back in another slot is noticed. Skill
    // 2038 in slot 1 gives 203801; the level is not part of this number.
    for (const auto& skill : c.activeSkills)
        v.push_back(skill ? skill->Id() * 100 + skill->info->slotIndex : -1);
    // Type and stack share one number in the same way, so a poison that came back with stack 1
    // instead of 2 would differ.
    for (const auto& d : c.GetDebuffs())
        v.push_back(double(d->DebuffType()) * 100 + d->Stack);
    return v;
}

TEST_F(CharacterTest, SaveToJsonAndRestoreGivesTheSameHero) {
    std::shared_ptr<Character> hero = NewRunHero(eClassType::Ranger, 3);
    SkillSlotManager::Instance().onAssign = [](int, std::shared_ptr<Skill>) {};
    hero->GetEquipment(eItemType::weapon)->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1017));
    hero->GetEquipment(eItemType::weapon)->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1017));
    hero->GetEquipment(eItemType::shield)->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::shield, 1009));
    // The second 2004 adds no second entry but raises the held skill to level 2, so the restore
    // has to bring back a level other than the initial one.
    hero->AddPassiveSkill(SkillRegistry::CreateSkill(2004));
    hero->AddPassiveSkill(SkillRegistry::CreateSkill(2004));
    hero->AddPassiveSkill(SkillRegistry::CreateSkill(2002));
    auto fireball = SkillRegistry::CreateSkill(2015);
    // AddActiveSkill files a skill under the slotIndex in its info, so it runs in the callback,
    // when the slot manager has settled the slot. The second skill, 2038, ends up in slot 1, as
    // checked below.
    SkillSlotManager::Instance().AssignSkill(fireball, [&](int) { hero->AddActiveSkill(fireball); });
    auto volley = SkillRegistry::CreateSkill(2038);
    SkillSlotManager::Instance().AssignSkill(volley, [&](int) { hero->AddActiveSkill(volley); });
    // A remaining cooldown of 1 is set by hand so that the restored skill can be told from a fresh
    // one.
    volley->SetCool(1);
    // Two poisons merge into one debuff with stack 2, while the third debuff is a separate entry.
    hero->AddDebuff(std::make_shared<PoisonDebuff>());
    hero->AddDebuff(std::make_shared<PoisonDebuff>());
    hero->AddDebuff(std::make_shared<UnfortunateDebuff>());
    // Leaves 50 - 7 = 43 health, the starting point of the poison check at the end.
    hero->DecreaseHealth(7, GameLogType::DAMAGE_FROM_ENEMY_ATTACK);
    // 2.5 here and 3.25 below are exact in binary, so the strict comparison of the two snapshots
    // isn't disturbed by rounding.
    hero->SetArmor(2.5f);
    hero->SetGoldPoint(3.25f);
    // Must come before the save: it copies the live stacks into the record, and the record is what
    // gets written.
    hero->SaveDebuffInfos();
    GameManager::Instance().SaveGame();
    const std::vector<double> before = Snapshot(*hero);

    // A later visit of the game screen reads the file back.
    auto read = GameInfo::FromJson(GameManager::Instance().GetGameInfo()->ToJson());
    ASSERT_TRUE(read.hasValue()) << read.error();
    auto loaded = std::make_shared<GameInfo>(read.value());
    GameManager::Instance().UpdateGameInfo(loaded);
    // The slot manager outlives the hero and still holds the first hero's skills. It is emptied so
    // that Restore starts from free slots.
    SkillSlotManager::Instance().Clear();
    auto restored = std::make_shared<Character>(loaded->characterInfo);
    // Init makes the new hero the game's current one before Restore rebuilds its items, skills and
    // debuffs from the record.
    GameManager::Instance().Init(restored);
    restored->Restore();

    EXPECT_EQ(Snapshot(*restored), before);
    EXPECT_EQ(restored->GetActiveSkill(2038)->Cool(), 1);
    // Compares pointers, not contents: the slot manager's skill and the saved record must share
    // one SkillInfo, so that a change made during play reaches the next save.
    EXPECT_EQ(SkillSlotManager::Instance().GetSkill(2038)->info,
              restored->characterInfo->activeSkillInfos[1]);
    // The restored poison keeps its stack and damage: 3 x 2 per tick.
    restored->ExecutePoison();
    EXPECT_EQ(restored->Health(), 43 - 6);
}

TEST_F(CharacterTest, DamagedSavedHeroSkipsWhatItCannotRebuild) {
    std::shared_ptr<CharacterInfo> record = NewHeroRecord();
    // The last argument is the slot. 7 and -1 lie outside the bar, 2999 is an id the registry
    // doesn't know, and the good one has a level above its maximum.
    auto slot7 = std::make_shared<SkillInfo>(2015, 1, eSkillType::active, 5, 7);
    auto negative = std::make_shared<SkillInfo>(2016, 1, eSkillType::active, 5, -1);
    auto unknownActive = std::make_shared<SkillInfo>(2999, 1, eSkillType::active, 5, 2);
    auto good = std::make_shared<SkillInfo>(2038, 9, eSkillType::active, 8, 3);
    record->activeSkillInfos = {slot7, negative, unknownActive, good};
    // An unknown id and a null stand before the valid skill, so the test also shows that a bad
    // entry is skipped without ending the loop.
    record->passiveSkillInfos = {std::make_shared<SkillInfo>(3000, 1, eSkillType::passive, 1, -1), nullptr,
                                 std::make_shared<SkillInfo>(2004, 2, eSkillType::passive, 1, -1)};
    auto weapon = std::make_shared<ItemInfo>(200);
    weapon->damage = 4;
    auto lost = std::make_shared<ItemInfo>(200);
    // The record is built with a known id and spoiled afterwards, so the unknown id first matters
    // in Restore.
    lost->id = 999;
    record->itemInfos = {lost, nullptr, weapon};
    record->upgradeInfos = {std::make_shared<UpgradeInfo>(eItemType::weapon, 1099, 1.0f, 1),
                            std::make_shared<UpgradeInfo>(eItemType::weapon, 1017, 2.7f, 2), nullptr};
    SkillSlotManager::Instance().onAssign = [](int, std::shared_ptr<Skill>) {};

    auto hero = std::make_shared<Character>(record);
    GameManager::Instance().Init(hero);
    hero->Restore();

    // Each damaged entry that names something unusable must leave its own warning, matched by a
    // part of the text. The null entries have no warning listed here.
    for (const char* warning : {"names slot 7", "names slot -1", "2999 is unknown", "3000 is unknown",
                                "item 999 is unknown", "upgrade 1099 is unknown"}) {
        SCOPED_TRACE(warning);
        EXPECT_TRUE(platform::Log::CapturedContains(LogLevel::Warning, warning));
    }
    // A skipped skill leaves its slot null, and the later ones don't move up: the good skill is
    // still in slot 3.
    EXPECT_EQ(hero->activeSkills[0], nullptr);
    EXPECT_EQ(hero->activeSkills[2], nullptr);
    ASSERT_NE(hero->activeSkills[3], nullptr);
    EXPECT_EQ(hero->activeSkills[3]->Level(), 5); // clamped to max_level
    ASSERT_EQ(hero->passiveSkills.size(), 1u);
    EXPECT_EQ(hero->passiveSkills[0]->Id(), 2004);
    ASSERT_EQ(hero->GetEquipments().size(), 1u);
    // The sum is 11. It shows that the valid weapon, upgrade and skill all took effect although
    // broken entries came before them in their lists.
    EXPECT_EQ(hero->GetWeaponDamage(), 1 + 4 + 4 + 2); // class, item, upgrade at level 2, skill at level 2
}

TEST_F(CharacterTest, AHeroWithoutItsClassRecordIsRefused) {
    auto record = std::make_shared<CharacterInfo>();
    // The braces matter: as a statement, Character(record) would declare a new variable called
    // record instead of passing the existing one. Here the record exists but has no class; in the
    // next line the record itself is null.
    EXPECT_THROW(Character{record}, std::invalid_argument);
    EXPECT_THROW(Character{nullptr}, std::invalid_argument);
}

// Only the step from above 0 down to 0 announces the end. In the last case 2 - 2 = 0 sends once,
// the heal brings 5 back, and 5 - 7 stops at 0 and sends again, which makes 2.
TEST_F(CharacterTest, GameOverIsAnnouncedOnceOnTheWayToZero) {
    struct Case {
        const char* name;
        int health;
        bool gameOver;
        std::vector<int> hits; // > 0 a blow, < 0 a poison tick of that size, 0 a heal of 5
        int sends;
        int healthAfter;
    };
    const Case cases[] = {
        {"a blow that kills", 5, false, {3, 4}, 1, 0},
        {"blows after death", 5, false, {5, 2, 9}, 1, 0},
        {"a blow that leaves 1", 5, false, {4}, 0, 1},
        {"the game is already over", 5, true, {9}, 0, 0},
        {"health already 0", 0, false, {1}, 0, 0},
        {"poison that kills, then a blow", 4, false, {-6, 2}, 1, 0},
        {"revived and killed again", 2, false, {2, 0, 7}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Character> hero = NewRunHero();
        // Drops the handlers of the case before. It has to come before Listen, or it would drop
        // the new counter too.
        EventDispatcher::Instance().Clear();
        int* sends = Listen(eEventType::GAME_OVER);
        // Set in every case, since the game manager is shared and would carry the flag from one
        // case to the next. When it is true, the health still falls to 0 but nothing is sent.
        GameManager::Instance().isGameOver = c.gameOver;
        // The listener is already in place, so the case that starts at 0 also shows that
        // SetHealth(0) announces nothing by itself.
        hero->SetHealth(c.health);
        for (int hit : c.hits) {
            if (hit > 0)
                hero->DecreaseHealth(hit, GameLogType::DAMAGE_FROM_ENEMY_ATTACK);
            else if (hit < 0)
                hero->DecreaseHealthFromPoison(-hit);
            else
                hero->IncreaseHealth(5);
        }
        EXPECT_EQ(*sends, c.sends);
        EXPECT_EQ(hero->Health(), c.healthAfter);
    }
}

// The blow that kills tells its caller to stop; the run is settled on the next frame, once.
TEST_F(CharacterTest, AFatalBlowStopsItsCallerAndTheRunSettlesOnTheNextFrame) {
    std::shared_ptr<Character> hero = NewRunHero();
    GameManager& game = GameManager::Instance();
    // The run needs a dungeon record for the test to see when it is settled: the record is there
    // until then and gone afterwards.
    game.GetGameInfo()->dungeonInfo = std::make_shared<DungeonInfo>();
    game.GetGameInfo()->characterInfo = hero->characterInfo;
    EventDispatcher::Instance().Clear();
    int* sends = Listen(eEventType::GAME_OVER);
    // Stands in for the game screen's driver.
    Events::Subscribe<eEventType::GAME_OVER>(
        EventHandler<>::Keyed(&game, &game, [](short) { GameManager::Instance().GameOver(); }));
    hero->SetHealth(5);
    // The return value tells whether the hero is dead: 5 - 3 leaves 2 and gives false, then 2 - 4
    // stops at 0 and gives true. Blows on a dead hero also give true, so every caller stops.
    EXPECT_FALSE(hero->DecreaseHealth(3, GameLogType::DAMAGE_FROM_ENEMY_ATTACK));
    EXPECT_TRUE(hero->DecreaseHealth(4, GameLogType::DAMAGE_FROM_ENEMY_ATTACK));
    EXPECT_TRUE(game.HasDungeonInfo()); // intact for the caller that dealt the blow
    EXPECT_TRUE(hero->DecreaseHealth(2, GameLogType::DAMAGE_FROM_SNIPER)); // a text landing late
    EXPECT_TRUE(hero->DecreaseHealthFromPoison(1));
    // One frame passes here. GameOver was already called from inside the fatal blow, but it puts
    // off the settling until this point, so the code that dealt the blow can finish with its data.
    step();
    EXPECT_EQ(*sends, 1);
    EXPECT_FALSE(game.HasDungeonInfo());
    ASSERT_TRUE(ScoreManager::Instance().GetHighScoreInfo());
    // A single score, although two more hits landed after the death. A second settlement would add
    // another entry.
    EXPECT_EQ(ScoreManager::Instance().GetHighScoreInfo()->scoreInfos.size(), 1u);
}

// The hero's own statistics and the skill bar's slots make the per-turn log line.
TEST_F(CharacterTest, GameLogLineCarriesTheHerosStatisticsAndSlots) {
    std::shared_ptr<Character> hero = NewRunHero(eClassType::Ranger, 4);
    GameManager::Instance().GetGameInfo()->dungeonInfo = std::make_shared<DungeonInfo>();
    // The skills go only to the slot manager and not to the hero, so the last fields of the line
    // must come from the bar. Slots 1 and 3 stay empty.
    SkillSlotManager::Instance().AssignSkill(SkillRegistry::CreateSkill(2013), 0);
    SkillSlotManager::Instance().AssignSkill(SkillRegistry::CreateSkill(2040), 2);
    GameLogAnalytics::Instance().Log();
    const std::vector<std::string>& lines = GameLogAnalytics::Instance().GetGameLogInfo().Logs();
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> fields;
    std::stringstream line(lines[0]);
    // getline drops an empty field at the very end of a line. The count still holds because an
    // empty slot is written as -1 and not as nothing.
    for (std::string field; std::getline(line, field, ',');)
        fields.push_back(field);
    // 32 fields of statistics and 4 slots. The check also guards the fixed indices below.
    ASSERT_EQ(fields.size(), 36u) << lines[0];
    EXPECT_EQ(fields[5], std::to_string(hero->GetLevel()));
    EXPECT_EQ(fields[10], std::to_string(hero->GetBaseDamage()));
    EXPECT_EQ(fields[11], std::to_string(hero->GetWeaponDamage()));
    EXPECT_EQ(fields[12], std::to_string(hero->GetMaxHealth()));
    EXPECT_EQ(fields[13], std::to_string(hero->GetMaxArmor()));
    EXPECT_EQ(fields[14], std::to_string(hero->GetArmorDurability()));
    EXPECT_EQ(fields[23], GameLogAnalytics::TwoDecimals(hero->GetGoldPerCoin()));
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ((std::vector<std::string>(fields.begin() + 32, fields.end())),
              (std::vector<std::string>{"2013", "-1", "2040", "-1"}));
}

TEST_F(CharacterTest, DamageLogGetsTheBlowAndTheDeath) {
    std::shared_ptr<Character> hero = NewRunHero();
    hero->SetHealth(6);
    hero->DecreaseHealth(2, GameLogType::DAMAGE_FROM_SPIKED);
    hero->DecreaseHealth(9, GameLogType::DAMAGE_FROM_BRUTE);
    // Two blows make three entries, because the fatal one adds a DIE entry after its own.
    // SetHealth writes none. The hp in an entry is the health after the blow: 6 - 2 = 4.
    ASSERT_EQ(damageLog.entries.size(), 3u);
    EXPECT_EQ(damageLog.entries[0].hp, 4);
    EXPECT_EQ(damageLog.entries[0].damage, 2);
    EXPECT_EQ(damageLog.entries[0].maxHp, 50);
    EXPECT_EQ(damageLog.entries[1].type, GameLogType::DAMAGE_FROM_BRUTE);
    EXPECT_EQ(damageLog.entries[2].type, GameLogType::DIE);
    EXPECT_EQ(damageLog.entries[2].damage, 0);
}

TEST_F(CharacterTest, PoisonTicksDamageTimesStackAndShowsIt) {
    std::shared_ptr<Character> hero = NewRunHero();
    hero->AddDebuff(std::make_shared<PoisonDebuff>());
    hero->AddDebuff(std::make_shared<PoisonDebuff>());
    ASSERT_EQ(hero->GetDebuffs().size(), 1u);
    hero->ExecutePoison();
    hero->ExecutePoison();
    // Each stack deals 3, so stack 2 takes 6 per tick and 12 in two ticks, leaving 38.
    EXPECT_EQ(hero->Health(), 50 - 12);
    EXPECT_EQ(damageLog.entries.back().type, GameLogType::DAMAGE_FROM_POISON_DEBUFF);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"poison 6", "health", "poison 6", "health"}));
    hero->RemoveDebuff(eDebuff::Poison);
    EXPECT_EQ(hud.calls.back(), "cured");
    // With the debuff gone the call must do nothing, so the health stays at 38.
    hero->ExecutePoison();
    EXPECT_EQ(hero->Health(), 38);
}

TEST_F(CharacterTest, APoisonDeathIsAnnouncedAfterItsDisplay) {
    std::shared_ptr<Character> hero = NewRunHero();
    hero->AddDebuff(std::make_shared<PoisonDebuff>());
    hero->SetHealth(2);
    std::vector<std::string> seen;
    // Copies the display calls at the moment of the event. Had the death been announced before the
    // display was updated, the copy would lack entries.
    EventDispatcher::Instance().AddEventHandler(
        eEventType::GAME_OVER, EventHandler<>::Keyed(this, &seen, [&](short) { seen = hud.calls; }));
    hero->ExecutePoison();
    // The display shows the full tick of 3, not the 2 points of health that were left.
    EXPECT_EQ(seen, (std::vector<std::string>{"poison 3", "health"}));
}

TEST_F(CharacterTest, FractureDoesNotStackBelowTwoArmour) {
    std::shared_ptr<Character> hero = NewRunHero();
    // The value in the record is an offset on top of the class's armour and not the maximum
    // itself.
    hero->characterInfo->maxArmor = -5; // 6 - 5 = 1
    hero->AddDebuff(std::make_shared<FractureDebuff>());
    hero->AddDebuff(std::make_shared<FractureDebuff>());
    // At 1 armour the first fracture is still taken on; only the raise of its stack is refused.
    // With the offset back at 0 the next one raises it to 2.
    EXPECT_EQ(hero->GetDebuff(eDebuff::Fracture)->Stack, 1);
    hero->characterInfo->maxArmor = 0;
    hero->AddDebuff(std::make_shared<FractureDebuff>());
    EXPECT_EQ(hero->GetDebuff(eDebuff::Fracture)->Stack, 2);
    // The snapshot writes the live stack into the record it saves.
    hero->SaveDebuffInfos();
    ASSERT_EQ(hero->characterInfo->debuffInfos.size(), 1u);
    EXPECT_EQ(hero->characterInfo->debuffInfos[0]->stack, 2);
}

TEST_F(CharacterTest, FlasksAreReadFromTheRunsOwnCopy) {
    std::shared_ptr<Character> hero = NewRunHero();
    auto unlocked = GameManager::Instance().GetUnlockedClassInfo(eClassType::Ranger);
    // The Ranger's first slot holds Strong and Reckless.
    EXPECT_TRUE(hero->HasFlask(eFlaskType::Perk, eFlask::Strong));
    EXPECT_TRUE(hero->HasFlask(eFlaskType::Flaw, eFlask::Reckless));
    // Strong is present, but as a perk. The lookup goes by kind as well as by id, so asking for it
    // as a flaw finds nothing.
    EXPECT_FALSE(hero->HasFlask(eFlaskType::Flaw, eFlask::Strong));
    // The edit screen changes the class during the run: the run does not see it.
    unlocked->flaskInfos[0]->perkId = int(eFlask::Tough);
    unlocked->flaskInfos[1]->isLock = false;
    unlocked->flaskInfos[1]->flawId = int(eFlask::Frail);
    EXPECT_FALSE(hero->HasFlask(eFlaskType::Perk, eFlask::Tough));
    EXPECT_FALSE(hero->HasFlask(eFlaskType::Flaw, eFlask::Frail));
    EXPECT_TRUE(hero->HasFlask(eFlaskType::Perk, eFlask::Strong));
    // Frail would lower the maximum to 40, so 50 confirms that the changed class has no effect on
    // the numbers either.
    EXPECT_EQ(hero->GetMaxHealth(), 50);
    // A flask in a locked slot of the run's copy counts.
    hero->characterInfo->classInfo->flaskInfos[3]->flawId = int(eFlask::Slim);
    // Makes sure that the slot really is locked, otherwise the next check would say nothing about
    // locked slots.
    ASSERT_TRUE(hero->characterInfo->classInfo->flaskInfos[3]->isLock);
    EXPECT_TRUE(hero->HasFlask(eFlaskType::Flaw, eFlask::Slim));
}

TEST_F(CharacterTest, APassiveSkillLevelsUpToItsMaximumOnly) {
    std::shared_ptr<Character> hero = NewRunHero();
    auto held = SkillRegistry::CreateSkill(2005);
    hero->AddPassiveSkill(held);
    // Puts the held skill one step below its maximum of 5, so the next copy still counts and the
    // one after it does not.
    held->info->level = 4;
    // The cast is unchecked and relies on the fixture's registry building this id as a
    // FixturePassiveSkill. It gives access to the executed counter.
    auto offered = std::static_pointer_cast<FixturePassiveSkill>(SkillRegistry::CreateSkill(2005));
    hero->AddPassiveSkill(offered);
    EXPECT_EQ(held->Level(), 5);
    hero->AddPassiveSkill(SkillRegistry::CreateSkill(2005));
    EXPECT_EQ(held->Level(), 5); // max_level 5
    EXPECT_EQ(hero->passiveSkills.size(), 1u);
    EXPECT_EQ(hero->characterInfo->passiveSkillInfos.size(), 1u);
    // The level goes to the held skill, but the effect runs on the offered object, and exactly
    // once.
    EXPECT_EQ(offered->executed, 1);
}

TEST_F(CharacterTest, CunningLevelsTheSkillPlacedInTheFourthSlot) {
    std::shared_ptr<Character> hero = NewRunHero();
    hero->characterInfo->classInfo->flaskInfos[0]->perkId = int(eFlask::Cunning);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        // The ids 2010 to 2013 differ on purpose, since an id the hero already holds is ignored.
        auto skill = SkillRegistry::CreateSkill(2010 + slot);
        skill->info->slotIndex = slot;
        // Starts at 0 so that the charge after the level-up shows.
        skill->SetCool(0);
        hero->AddActiveSkill(skill);
        EXPECT_EQ(skill->Level(), slot == 3 ? 2 : 1);
        // The fixture rows: cooldown 10, floor 5; the level-up takes a turn off and charges.
        EXPECT_EQ(skill->Cooldown(), slot == 3 ? 9 : 10);
        EXPECT_EQ(skill->Cool(), slot == 3 ? skill->GetCooldownWithCooldownReduction() : 0);
        // The record holds the very same info object, so the new level is saved without another
        // copy step.
        EXPECT_EQ(hero->characterInfo->activeSkillInfos[slot], skill->info);
    }
    // At its maximum level the fourth slot's skill enters as it is.
    hero->RemoveActiveSkill(3);
    auto top = SkillRegistry::CreateSkill(2020);
    top->info->level = top->data->max_level;
    top->info->slotIndex = 3;
    top->SetCool(0);
    hero->AddActiveSkill(top);
    EXPECT_EQ(top->Level(), top->data->max_level);
    // No level-up means no turn off the cooldown and no charge, so 10 and 0 stay as they were.
    EXPECT_EQ(top->Cooldown(), 10);
    EXPECT_EQ(top->Cool(), 0);
    // Without the perk the fourth slot is like the others.
    hero->characterInfo->classInfo->flaskInfos[0]->perkId = int(eFlask::Strong);
    hero->RemoveActiveSkill(3);
    auto plain = SkillRegistry::CreateSkill(2021);
    plain->info->slotIndex = 3;
    hero->AddActiveSkill(plain);
    EXPECT_EQ(plain->Level(), 1);
    EXPECT_EQ(plain->Cooldown(), 10);
    // The same id again changes nothing.
    auto again = SkillRegistry::CreateSkill(2010);
    again->info->slotIndex = 1;
    hero->AddActiveSkill(again);
    // Skill 2010 is already in slot 0, so the copy aimed at slot 1 is dropped and 2011 keeps its
    // place.
    EXPECT_EQ(hero->activeSkills[1]->Id(), 2011);
}

TEST_F(CharacterTest, SealerOnTheBoardSealsAPlacedSkill) {
    std::shared_ptr<Character> hero = NewRunHero();
    std::vector<bool> seals;
    SkillSlotManager::Instance().onSeal = [&](bool sealed) { seals.push_back(sealed); };
    auto skill = SkillRegistry::CreateSkill(2010);
    skill->info->slotIndex = 0;
    hero->AddActiveSkill(skill);
    board.enemies.insert(132);
    // The first call came before the enemy was on the board and must not seal, so exactly one seal
    // is expected. Adding a held skill changes no slot but still checks the board.
    hero->AddActiveSkill(skill); // already held: still sealed
    EXPECT_EQ(seals, std::vector<bool>{true});
}

TEST_F(CharacterTest, HealthAndArmourBounds) {
    std::shared_ptr<Character> hero = NewRunHero();
    hero->SetHealth(45);
    hero->IncreaseHealth(20);
    // 45 + 20 would be 65, which is cut to the maximum of 50.
    EXPECT_EQ(hero->Health(), 50);
    hero->SetArmor(1.0f);
    board.enemies.insert(111); // Corrosive
    // While this enemy is on the board the gain is lost completely. After the board is cleared, 1
    // + 30 is cut to the maximum of 6.
    hero->IncreaseArmor(3.0f);
    EXPECT_FLOAT_EQ(hero->Armor(), 1.0f);
    board.enemies.clear();
    hero->IncreaseArmor(30.0f);
    EXPECT_FLOAT_EQ(hero->Armor(), 6.0f);
    hero->DecreaseArmor(10);
    // 6 - 10 stops at 0, and gold points have the same lower bound.
    EXPECT_FLOAT_EQ(hero->Armor(), 0.0f);
    hero->SetGoldPoint(-5.0f);
    EXPECT_FLOAT_EQ(hero->GoldPoint(), 0.0f);
}

TEST_F(CharacterTest, HeartbeatBelowAQuarterOfMaximumHealth) {
    struct Case {
        const char* name;
        float savedMusic;
        int health;
        bool beating;
        float music;
    };
    // Maximum health 40 (a Frail Ranger).
    const Case cases[] = {
        {"9 of 40 beats", 0.8f, 9, true, 0.1f},
        {"10 of 40 is calm", 0.8f, 10, false, 0.8f},
        {"muted music stays muted", 0.0f, 9, true, 1.0f},
    };
    const int heartbeat = int(GameSceneLibrarySounds::heartbeat);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Character> hero = NewRunHero();
        hero->characterInfo->classInfo->flaskInfos[0]->flawId = int(eFlask::Frail);
        ASSERT_EQ(hero->GetMaxHealth(), 40);
        // The audio is shared between the cases. Without the stop, the beat of the first case
        // would still be playing in the second.
        platform::Audio::Instance().StopSound(heartbeat);
        // Starts from a volume that differs from 0.1 and 0.8, so a change made by the call can be
        // seen.
        platform::Audio::Instance().SetMusicVolume(1.0f);
        PlayerPrefsManager::Instance().SetFloat("music_vol", c.savedMusic);
        hero->SetHealth(c.health);
        hero->PlayHeartBeatSound();
        EXPECT_EQ(platform::Audio::Instance().IsSoundPlaying(heartbeat), c.beating);
        EXPECT_FLOAT_EQ(platform::Audio::Instance().MusicVolume(), c.music);
    }
}

} // namespace
} // namespace morvane::test
