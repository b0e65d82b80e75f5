/*
 * Checks how items carry upgrades, how upgrades scale with level, how regeneration heals and how
 * classes are made. Items and upgrades come from their factories by type and id, or are rebuilt
 * from a saved record. Random draws are scripted where an id depends on them, and the regeneration
 * command runs as a coroutine on a small host component. The test suites are aliases of one
 * fixture, so they share its setup.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "hero/Class.h"
#include "hero/items/Item.h"
#include "hero/upgrades/RegenerateHealthCommand.h"
#include "hero/upgrades/UpgradeKinds.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Object.h"
#include "platform/Random.h"

namespace morvane::test {
namespace {

using ItemsTest = HeroTest;

// The second 1017 doesn't add an entry: it raises the first to level 2, and its value goes from
// 2.7 to 5.4. The list keeps first-come order, with 1017 at index 0 and 1000 at index 1. Two of
// the three Upgrade calls raise the event listened for here.
TEST_F(ItemsTest, ARepeatedUpgradeLevelsTheCarriedOneAndActivatesEachTime) {
    int activations = 0;
    EventDispatcher::Instance().AddEventHandler(
        eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE,
        EventHandler<Upgrade&>::Keyed(this, &activations, [&](short, Upgrade&) { ++activations; }));
    Item item(eItemType::weapon, std::make_shared<ItemInfo>(200));
    item.Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1017));
    item.Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1000));
    item.Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1017));
    ASSERT_EQ(item.GetUpgrades().size(), 2u);
    EXPECT_EQ(item.GetUpgrades()[0]->Id(), 1017);
    EXPECT_EQ(item.GetUpgrades()[0]->Level(), 2);
    EXPECT_FLOAT_EQ(item.GetUpgrades()[0]->info->val, 5.4f);
    EXPECT_EQ(item.GetUpgrades()[1]->Id(), 1000);
    EXPECT_EQ(activations, 2);
    item.RemoveUpgrade(1017);
    EXPECT_EQ(item.FindUpgradeByID(1017), nullptr);
    // The item takes over a given list itself.
    auto list = std::make_shared<IItem::UpgradeList>();
    // The item still carries 1000 at this point. A size of 1 after the push shows that the given
    // list replaces the old one instead of merging, and that it is shared: an upgrade pushed later
    // through the test's own pointer is seen by the item.
    item.AddUpgrades(list);
    list->push_back(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1003));
    EXPECT_EQ(item.GetUpgrades().size(), 1u);
}

TEST_F(ItemsTest, BaseStatByType) {
    auto info = std::make_shared<ItemInfo>(100);
    // Three different values, so that reading the wrong field for a type shows up. A type without
    // a base stat gives -1.
    info->damage = 7;
    info->defense = 3;
    info->health = 11;
    struct Case {
        eItemType type;
        int stat;
    };
    const Case cases[] = {{eItemType::weapon, 7}, {eItemType::accessory, 11}, {eItemType::helmet, 3},
                          {eItemType::armor, 3},  {eItemType::shield, 3},     {eItemType::none, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(Item(c.type, info).GetBaseStat(), c.stat);
    }
}

// Each type owns 48 consecutive ids, and the columns damage, defense and health show that one stat
// is set per type.
TEST_F(ItemsTest, DefaultItemsDrawTheirIdFromTheirRangeAndCarryOneStat) {
    struct Case {
        eItemType type;
        int first, last, damage, defense, health;
    };
    const Case cases[] = {{eItemType::helmet, 100, 147, 0, 1, 0},
                          {eItemType::armor, 148, 195, 0, 2, 0},
                          {eItemType::weapon, 196, 243, 2, 0, 0},
                          {eItemType::shield, 244, 291, 0, 1, 0},
                          {eItemType::accessory, 292, 339, 0, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        auto script = std::make_shared<platform::ScriptedRandom>();
        // The upper bound is exclusive: for a helmet the draw is asked for 100 to 148 and answers
        // 147, the last id it may give. Scripting the last id checks the end of the range.
        script->expectRange(c.first, c.first + 48, c.last);
        platform::Random::Script("global", script);
        std::shared_ptr<Item> item = ItemFactory::CreateItem(c.type);
        EXPECT_EQ(item->ItemInfo()->id, c.last);
        EXPECT_EQ(item->ItemInfo()->itemType, c.type);
        EXPECT_EQ(item->GetWeaponDamage(), c.damage);
        EXPECT_EQ(item->GetDefense(), c.defense);
        EXPECT_EQ(item->GetMaxHealth(), c.health);
        // A saved record comes back as the table's kind of its id.
        EXPECT_EQ(ItemFactory::CreateItem(item->ItemInfo())->GetItemType(), c.type);
    }
}

using UpgradesTest = HeroTest;

TEST_F(UpgradesTest, LevelAndValue) {
    auto upgrade = UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1017);
    EXPECT_EQ(upgrade->Level(), 1);
    EXPECT_FLOAT_EQ(upgrade->info->val, 2.7f);
    upgrade->LevelUp();
    upgrade->LevelUp();
    EXPECT_EQ(upgrade->Level(), 3);
    // The value is 2.7 x 3 = 8.1, yet the weapon damage is 6: that is 3 x 2, the base cut to a
    // whole number before the level multiplies it. Cutting 8.1 afterwards would give 8.
    EXPECT_FLOAT_EQ(upgrade->info->val, 2.7f * 3);
    EXPECT_EQ(upgrade->GetWeaponDamage(), 6);
    // Four steps down from level 3 would reach -1; the level stops at 1.
    for (int i = 0; i < 4; ++i)
        upgrade->LevelDown();
    EXPECT_EQ(upgrade->Level(), 1);
}

TEST_F(UpgradesTest, RegistryMakesEachKindNewOrOnItsRecord) {
    auto vitality = UpgradeRegistry::CreateUpgrade(eItemType::shield, 1009);
    ASSERT_NE(dynamic_cast<UpgradeBoostVitality*>(vitality.get()), nullptr);
    EXPECT_EQ(vitality->info->itemType, eItemType::shield);
    EXPECT_EQ(vitality->Level(), 1);

    auto saved = std::make_shared<UpgradeInfo>(eItemType::armor, 1013, 4.0f, 4);
    auto poison = UpgradeRegistry::CreateUpgrade(saved);
    ASSERT_NE(dynamic_cast<UpgradePoison3Turns*>(poison.get()), nullptr);
    // Pointer equality: the upgrade works on the saved record itself, so level changes reach it
    // without copying back.
    EXPECT_EQ(poison->info, saved);
    EXPECT_EQ(poison->GetPoisonFor3Turns(), 4);

    for (int id = 1000; id <= 1018; ++id)
        EXPECT_TRUE(UpgradeRegistry::IsRegistered(id)) << id;
    // The errors are announced before the calls that cause them. 1019 lies just past the last
    // registered id, and an unknown id yields null instead of throwing.
    expectError("Unknown upgrade id: 1019");
    expectError("Unknown upgrade id: 0");
    EXPECT_EQ(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1019), nullptr);
    EXPECT_EQ(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 0), nullptr);
}

// An empty component whose only job is to run the command's coroutine.
struct Host : platform::Component {};

TEST_F(UpgradesTest, RegenerationHealsOnlyWhenThereIsSomethingToRegain) {
    struct Case {
        const char* name;
        int level; // of the life-recovery upgrade, 0 for none
        int health;
        int healthAfter;
        std::vector<int> reported;
    };
    // The maximum is 50 here. In the last case 49 + 3 is clamped to 50, but the callback still
    // reports the full 3, not the 1 point gained. When there is nothing to heal, the callback
    // isn't called.
    const Case cases[] = {
        {"no regeneration", 0, 20, 20, {}},
        {"full health", 2, 50, 50, {}},
        {"heals by the stat", 2, 20, 22, {2}},
        {"clamped at the maximum", 3, 49, 50, {3}},
    };
    Host& host = platform::Object::CreateWith<Host>("Host");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh hero per case, so the upgrade put on the helmet doesn't carry over to the next
        // one.
        std::shared_ptr<Character> hero = NewRunHero();
        if (c.level > 0) {
            auto up = UpgradeRegistry::CreateUpgrade(eItemType::helmet, 1014);
            up->info->level = c.level;
            hero->GetEquipment(eItemType::helmet)->Upgrade(up);
        }
        hero->SetHealth(c.health);
        std::vector<int> reported;
        RegenerateHealthCommand command(*hero);
        platform::Routine r =
            host.StartRoutine(command.ExecuteCoroutine([&](int a) { reported.push_back(a); }));
        // The coroutine is still running after it starts and finishes within a single step, even
        // when nothing is healed.
        EXPECT_TRUE(r.running());
        step();
        EXPECT_FALSE(r.running());
        EXPECT_EQ(hero->Health(), c.healthAfter);
        EXPECT_EQ(reported, c.reported);
    }
}

using ClassTest = HeroTest;

TEST_F(ClassTest, ClassRaceAndFactory) {
    auto info = std::make_shared<ClassInfo>();
    info->id = 105;
    info->classType = eClassType::Mage;
    info->level = 7;
    Class mage(info);
    // The constructor sets the level in the passed record itself, so the caller's 7 becomes 1.
    EXPECT_EQ(info->level, 1);
    EXPECT_EQ(mage.GetName(), "Mage");
    EXPECT_EQ(Race(eRaceType::Drawf).GetName(), "Drawf");
    // The factory has two ways to refuse: Adventurer gives null, while Ranger throws.
    EXPECT_EQ(ClassFactory::CreateJob(eClassType::Adventurer), nullptr);
    try {
        ClassFactory::CreateJob(eClassType::Ranger);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid job type");
    }
}

} // namespace
} // namespace morvane::test
