/*
 * Tests the rules shared by hero skills: how charge and cooldown work together, what a level-up
 * changes, how the registry makes a skill from an id or a saved record, which bonuses passives
 * give, and how active skills take and leave the four slots. A skill works on a record that the
 * hero may hold as well, so many checks look at the record and not only at the skill. The slot
 * manager, the registry and the cooldown offset are global, hence the resets around tests.
 */
#include <gtest/gtest.h>

#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "hero/HeroFixture.h"
#include "hero/StatOffsets.h"
#include "hero/skills/BuffSkills.h"
#include "hero/skills/CollectingSkills.h"
#include "hero/skills/PassiveSkills.h"
#include "hero/skills/ReservedSkills.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Random.h"

namespace morvane::test {
namespace {

// Fixture with a hero whose cooldown reduction can be set to a chosen total.
class SkillBase : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        hero = NewRunHero();
        // Cleared before the next lines read the hero, so that reduction0 holds only what the hero
        // brings along.
        StatOffsets::optionalReduceCooldown = 0;
        reduction0 = hero->GetReduceCooldown();
    }
    void TearDown() override {
        // The offset is static; a value left here would change the cooldowns in later tests.
        StatOffsets::optionalReduceCooldown = 0;
        HeroTest::TearDown();
    }
    // The hero's total cooldown reduction becomes `r`.
    void SetReduction(int r) { StatOffsets::optionalReduceCooldown = r - reduction0; }
    // An active skill with its row's cooldown and floor replaced.
    std::shared_ptr<Skill> Active(int cooldown, int floor) {
        auto skill = std::make_shared<FixtureActiveSkill>(2010);
        // The row is copied before it is changed, so the skill's original row keeps its values for
        // others that use it.
        auto row = std::make_shared<SkillData>(*skill->data);
        row->cooldown = cooldown;
        row->max_cooldown = floor;
        skill->data = row;
        // The record carries a cooldown of its own, which a level-up lowers, so it has to be set
        // along with the row.
        skill->info->cooldown = cooldown;
        return skill;
    }
    std::shared_ptr<Character> hero;
    int reduction0 = 0;
};

// The cooldown in effect is the base less the reduction, but not below the floor and not below 0.
// The charge counts up towards it, and the skill is ready once it is reached.
TEST_F(SkillBase, ChargeFollowsTheCooldownInEffect) {
    struct Case {
        int cooldown, floor, reduction, cool;
        int effective;
        bool ready;
        float fill;
        int shown; // the charge as shown
    };
    // With 5, floor 3 and reduction 1 the effective cooldown is 4, so a charge of 2 fills 2 / 4 =
    // 0.5. A reduction of 9 would give -4, and the floor makes it 3. A charge of 9 is shown as 4
    // and fills no more than 1.
    const Case cases[] = {
        {5, 3, 1, 0, 4, false, 0.0f, 0}, // charging from empty
        {5, 3, 1, 2, 4, false, 0.5f, 2},
        {5, 3, 1, 4, 4, true, 1.0f, 4},  // charged
        {5, 3, 1, 9, 4, true, 1.0f, 4},  // a charge above the cooldown counts as full
        {5, 3, 0, 4, 5, false, 0.8f, 4}, // no reduction: the base cooldown
        {5, 3, 0, 5, 5, true, 1.0f, 5},
        {5, 3, 9, 0, 3, false, 0.0f, 0}, // the floor holds against a large reduction
        {5, 3, 9, 3, 3, true, 1.0f, 3},
        {2, 0, 2, 0, 0, true, 1.0f, 0}, // no cooldown left: always ready, no division by zero
        {1, 0, 3, 0, 0, true, 1.0f, 0},
        {0, -1, 0, 0, 0, true, 1.0f, 0}, // a floor below zero still reads as no cooldown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.cooldown << "/" << c.floor << " r" << c.reduction << " cool " << c.cool);
        SetReduction(c.reduction);
        auto skill = Active(c.cooldown, c.floor);
        // Set after the reduction and the row, so the skill is asked with all three values in
        // place.
        skill->SetCool(c.cool);
        EXPECT_EQ(skill->GetCooldownWithCooldownReduction(), c.effective);
        EXPECT_EQ(skill->IsReady(), c.ready);
        EXPECT_FLOAT_EQ(skill->GetCooldownFill(), c.fill);
        EXPECT_EQ(skill->GetCoolWithCooldownReduction(), c.shown);
    }
}

TEST_F(SkillBase, ClampingWritesTheShownChargeBack) {
    // The effective cooldown is 5 - 2 = 3, so a stored charge of 5 is cut to 3, while a charge of
    // 1 lies below it and must not be raised.
    SetReduction(2);
    auto skill = Active(5, 3);
    skill->SetCool(5);
    skill->ClampCool();
    EXPECT_EQ(skill->Cool(), 3);
    skill->SetCool(1);
    skill->ClampCool();
    EXPECT_EQ(skill->Cool(), 1);
}

TEST_F(SkillBase, LevelUpLowersTheCooldownAndCharges) {
    // The fixture's Fireball row: cooldown 5, floor 3.
    struct Case {
        int cooldown, reduction;
        int newCooldown, newCool;
    };
    // A level-up takes 1 off the base cooldown down to the floor and fills the charge to the
    // cooldown in effect. Base 5 with reduction 1 becomes 4 and a charge of 3; base 3 is already
    // at the floor and stays; base 5 with reduction 4 becomes 4, where the floor sets the charge
    // to 3.
    const Case cases[] = {{5, 1, 4, 3}, {3, 1, 3, 3}, {5, 0, 4, 4}, {4, 0, 3, 3}, {5, 4, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cooldown);
        SetReduction(c.reduction);
        auto skill = std::make_shared<FixtureActiveSkill>(kFixtureFireballSkill);
        skill->info->cooldown = c.cooldown;
        // Starts empty, so a full charge afterwards can only come from the level-up.
        skill->SetCool(0);
        EXPECT_TRUE(skill->LevelUp());
        EXPECT_EQ(skill->Level(), 2);
        EXPECT_EQ(skill->Cooldown(), c.newCooldown);
        EXPECT_EQ(skill->Cool(), c.newCool);
        EXPECT_TRUE(skill->IsReady());
    }
}

TEST_F(SkillBase, LevelUpOfAPassiveOrAtTheMaximumChangesNoCooldown) {
    auto passive = SkillRegistry::CreateSkill(2001);
    // False does not mean that nothing happened: a passive does gain its level. An active skill at
    // its maximum level also returns false, but there level, cooldown and charge all stay as they
    // were.
    EXPECT_FALSE(passive->LevelUp());
    EXPECT_EQ(passive->Level(), 2);
    auto active = Active(5, 3);
    active->info->level = active->data->max_level;
    active->SetCool(1);
    EXPECT_FALSE(active->LevelUp());
    EXPECT_EQ(active->Level(), active->data->max_level);
    EXPECT_EQ(active->Cooldown(), 5);
    EXPECT_EQ(active->Cool(), 1);
}

// Repeats the fixture above with the registry in its own state, for tests that care about the
// concrete classes.
class GameSkillRegistry : public SkillBase {
protected:
    void SetUp() override {
        SkillBase::SetUp();
        SkillRegistry::ResetForTests(); // the game's own classes, not the fixture's
    }
};

TEST_F(GameSkillRegistry, EveryIdMakesItsKindFromIdAndRecord) {
    // Ids 2000 to 2006 are passives and the rest up to 2045 are not. A fresh skill starts at level
    // 1, in no slot and fully charged.
    for (int id = 2000; id <= 2045; ++id) {
        SCOPED_TRACE(id);
        auto fresh = SkillRegistry::CreateSkill(id);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->Id(), id);
        EXPECT_EQ(fresh->Level(), 1);
        EXPECT_EQ(fresh->info->slotIndex, -1);
        EXPECT_EQ(fresh->Cool(), fresh->data->cooldown);
        EXPECT_EQ(dynamic_cast<PassiveSkill*>(fresh.get()) != nullptr, id <= 2006);
        auto saved = std::make_shared<SkillInfo>(id, 3, eSkillType(fresh->data->type), 7, 2);
        saved->cool = 2;
        auto restored = SkillRegistry::CreateSkill(saved);
        ASSERT_TRUE(restored);
        // Compares pointers: the restored skill must work on the very record that was saved, not
        // on a copy, or its later changes would be lost to the hero.
        EXPECT_EQ(restored->info, saved);
        EXPECT_EQ(restored->Cool(), 2);
        // References are taken because typeid on them gives the class of the object itself; on the
        // pointers it would only compare the pointer types.
        const Skill &restoredSkill = *restored, &freshSkill = *fresh;
        EXPECT_EQ(typeid(restoredSkill), typeid(freshSkill));
    }
    EXPECT_TRUE(dynamic_cast<SkillVolley*>(SkillRegistry::CreateSkill(2038).get()));
    EXPECT_TRUE(dynamic_cast<SkillWish*>(SkillRegistry::CreateSkill(2039).get()));
    EXPECT_TRUE(dynamic_cast<SkillTrap*>(SkillRegistry::CreateSkill(2026).get()));
}

TEST_F(GameSkillRegistry, UnknownIdsAreRefusedWithTheirNumber) {
    expectError("Unknown skill id: 1999");
    expectError("Unknown skill id: 2046");
    // 1999 and 2046 lie just outside the two ends of the range, and each goes through a different
    // way of creating a skill. Both must answer with null, so a caller has to check the result.
    EXPECT_EQ(SkillRegistry::CreateSkill(1999), nullptr);
    EXPECT_EQ(SkillRegistry::CreateSkill(std::make_shared<SkillInfo>(2046, 1, eSkillType::active, 1, -1)),
              nullptr);
}

TEST_F(GameSkillRegistry, TwoSkillsOfOneRecordAgree) {
    // Both skills hold this one record, so a level gained through the first is seen by the second
    // without any notice between them.
    auto saved = std::make_shared<SkillInfo>(2038, 1, eSkillType::active, 8, 0);
    auto a = SkillRegistry::CreateSkill(saved);
    auto b = SkillRegistry::CreateSkill(saved);
    a->LevelUp();
    EXPECT_EQ(b->Level(), 2);
    EXPECT_EQ(b->Cooldown(), a->Cooldown());
    EXPECT_EQ(b->Cool(), a->Cool());
}

// Sets the level in the record directly and asks for each bonus, including those that must be 0,
// so a passive that leaks into a foreign statistic fails as well.
TEST_F(GameSkillRegistry, PassiveBonusesGrowWithTheLevel) {
    // Fixture rows: val 4 for Charisma, 2 for the others.
    struct Case {
        int id, level;
        int weapon, luck, str, dex, vit, base, def, maxHp, perPotion, perShield, coin, shield, xp, potion;
    };
    // Charisma at level 2 gives 4 * 2 = 8 to all four chances, and the weapon bonus at level 3 is
    // 2 * 3 = 6. The last four rows give their attribute 1 and their chance 5 for each level: 2006
    // at level 3 has vitality 3, potion chance 15 and 15 more health.
    const Case cases[] = {
        {2000, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8},
        {2001, 3, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2002, 2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0},
        {2003, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 10, 0, 0},
        {2004, 2, 0, 2, 0, 0, 0, 0, 0, 0, 4, 0, 10, 0, 0, 0},
        {2005, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 0},
        {2006, 3, 0, 0, 0, 0, 3, 0, 0, 15, 0, 0, 0, 0, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto s = SkillRegistry::CreateSkill(c.id);
        s->info->level = c.level;
        EXPECT_EQ(s->GetWeaponDamage(), c.weapon);
        EXPECT_EQ(s->GetLuck(), c.luck);
        EXPECT_EQ(s->GetStrength(), c.str);
        EXPECT_EQ(s->GetDexterity(), c.dex);
        EXPECT_EQ(s->GetVitality(), c.vit);
        EXPECT_EQ(s->GetBaseDamage(), c.base);
        EXPECT_EQ(s->GetDefense(), c.def);
        EXPECT_EQ(s->GetMaxHealth(), c.maxHp);
        EXPECT_EQ(s->GetHealthPerPotion(), c.perPotion);
        EXPECT_EQ(s->GetArmorPerShield(), c.perShield);
        EXPECT_EQ(s->GetBonusCoinChance(), c.coin);
        EXPECT_EQ(s->GetBonusShieldChance(), c.shield);
        EXPECT_EQ(s->GetBonusXpChance(), c.xp);
        EXPECT_EQ(s->GetBonusPotionChance(), c.potion);
    }
}

TEST_F(GameSkillRegistry, APassiveAnnouncesItsGainOnly) {
    struct Listener {
        std::vector<int> heard;
        // Packs event and skill into one number; ids have four digits, so the factor 10000 keeps
        // the two apart.
        void On(short type, Skill* s) { heard.push_back(type * 10000 + s->Id()); }
    } listener;
    Events::Subscribe<eEventType::EXECUTE_SKILL_VITALITY>(bind<&Listener::On>(&listener));
    Events::Subscribe<eEventType::EXECUTE_SKILL_LUCK>(bind<&Listener::On>(&listener));
    SkillRegistry::CreateSkill(2006)->Execute();
    SkillRegistry::CreateSkill(2004)->Execute();
    EXPECT_EQ(listener.heard, (std::vector<int>{int(eEventType::EXECUTE_SKILL_VITALITY) * 10000 + 2006,
                                                int(eEventType::EXECUTE_SKILL_LUCK) * 10000 + 2004}));
    // The listener is a local object, so it has to be taken out of the global events before the
    // test returns.
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_VITALITY>(bind<&Listener::On>(&listener));
    Events::Unsubscribe<eEventType::EXECUTE_SKILL_LUCK>(bind<&Listener::On>(&listener));
}

// Fixture for the slot manager, a singleton that is reset on both sides of a test so that no skill
// carries over.
class Slots : public SkillBase {
protected:
    void SetUp() override {
        SkillBase::SetUp();
        SkillSlotManager::ResetForTests();
        SkillSlotManager::Instance().onAssign = [](int, std::shared_ptr<Skill>) {};
    }
    void TearDown() override {
        SkillSlotManager::ResetForTests();
        SkillBase::TearDown();
    }
    // Gives the listed slots the ids 2020, 2021 and so on in list order, not by slot number: with
    // {0, 2} slot 2 holds 2021.
    void Fill(std::initializer_list<int> slots) {
        int id = 2020;
        for (int slot : slots) {
            auto skill = SkillRegistry::CreateSkill(id++);
            SkillSlotManager::Instance().AssignSkill(skill, slot);
        }
    }
};

TEST_F(Slots, ANewSkillTakesTheLowestFreeSlot) {
    Fill({0, 2});
    SkillSlotManager& slots = SkillSlotManager::Instance();
    // Slots 0 and 2 are taken, so the gap at 1 is found before the free slot 3. The same index
    // must reach the callback, the manager's list and the skill's record.
    EXPECT_EQ(slots.GetSlotIndex(), 1);
    int given = -1;
    slots.AssignSkill(SkillRegistry::CreateSkill(2030), [&](int i) { given = i; });
    EXPECT_EQ(given, 1);
    EXPECT_EQ(slots.skills[1]->Id(), 2030);
    EXPECT_EQ(slots.skills[1]->info->slotIndex, 1);
}

TEST_F(Slots, AFullBarOffersNoNewActiveSkill) {
    Fill({0, 1, 2, 3});
    SkillSlotManager& slots = SkillSlotManager::Instance();
    // -1 stands for a full bar.
    EXPECT_EQ(slots.GetSlotIndex(), -1);
    // A new skill chosen anyway is dropped: no slot, no callback, the hero keeps its four.
    bool called = false;
    auto dropped = SkillRegistry::CreateSkill(2030);
    slots.AssignSkill(dropped, [&](int) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(dropped->info->slotIndex, -1);
    EXPECT_EQ(slots.GetSkill(2030), nullptr);
    EXPECT_EQ(hero->GetActiveSkill(2030), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(hero->characterInfo->activeSkillInfos[size_t(i)]->id, 2020 + i) << i;
    EXPECT_FALSE(slots.CanOfferSkill(2030)); // new active: it would be dropped
    EXPECT_TRUE(slots.CanOfferSkill(2020));  // held: a level-up
    EXPECT_TRUE(slots.CanOfferSkill(2003));  // passive
    // The argument is a slot, not an id. With one slot free, the same new skill may be offered
    // again.
    slots.UnAssignSkill(2);
    EXPECT_TRUE(slots.CanOfferSkill(2030));
}

TEST_F(Slots, RemovingASkillEmptiesTheSlotAndTheHerosRecord) {
    Fill({0, 1, 2});
    SkillSlotManager& slots = SkillSlotManager::Instance();
    std::vector<int> emptied;
    slots.onUnAssign = [&](int i) { emptied.push_back(i); };
    // A real removal has three effects that must stay in step: the manager forgets the skill, the
    // hero's record loses it and the hook hears the slot.
    slots.UnAssignSkill(2);
    EXPECT_EQ(slots.GetSkills().size(), 2u);
    EXPECT_EQ(slots.GetSkill(2022), nullptr);
    EXPECT_EQ(hero->characterInfo->activeSkillInfos[2], nullptr);
    EXPECT_EQ(emptied, std::vector<int>{2});
    // Closing the game screen forgets the entries only.
    slots.Clear();
    // Clear leaves the hook silent and the hero's record whole, so the list of emptied slots still
    // has its one entry and the skills can be restored from the record.
    EXPECT_TRUE(slots.GetSkills().empty());
    EXPECT_EQ(emptied, std::vector<int>{2});
    EXPECT_EQ(hero->characterInfo->activeSkillInfos[0]->id, 2020);
}

TEST_F(Slots, ARandomRemovalDrawsAmongTheTakenSlots) {
    // The draw picks a position in the list of taken slots, not a slot number, so its bound is the
    // count of taken slots.
    struct Case {
        std::initializer_list<int> taken;
        int drawn;      // the index among the taken slots
        int emptied;    // the slot that empties, -1 for none
        int drawsAsked; // the upper bound of the draw, 0 for no draw
    };
    // With slots 0, 2 and 3 taken the bound is 3, and drawing 1 empties slot 2. With no slot taken
    // there must be no draw and no removal.
    const Case cases[] = {{{3}, 0, 3, 1}, {{0, 2, 3}, 1, 2, 3}, {{0, 2, 3}, 2, 3, 3}, {{}, 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emptied);
        // The manager and the hero's record both keep skills from the previous case and are
        // separate, so each is emptied before the new slots are filled.
        SkillSlotManager::ResetForTests();
        SkillSlotManager& slots = SkillSlotManager::Instance();
        for (int i = 0; i < 4; ++i)
            hero->RemoveActiveSkill(i);
        Fill(c.taken);
        std::vector<int> emptied;
        slots.onUnAssign = [&](int i) { emptied.push_back(i); };
        auto script = std::make_shared<platform::ScriptedRandom>();
        // States the exact range that must be asked for as well as the answer; for the empty bar
        // the script stays without an entry.
        if (c.drawsAsked > 0)
            script->expectRange(0, c.drawsAsked, c.drawn);
        platform::Random::Script("global", script);
        slots.UnAssignRandomSkill();
        EXPECT_EQ(emptied, c.emptied < 0 ? std::vector<int>{} : std::vector<int>{c.emptied});
        if (c.emptied >= 0) {
            EXPECT_EQ(slots.skills[size_t(c.emptied)], nullptr);
            EXPECT_EQ(hero->characterInfo->activeSkillInfos[size_t(c.emptied)], nullptr);
        }
        EXPECT_EQ(slots.GetSkills().size(), c.taken.size() - (c.emptied < 0 ? 0 : 1));
    }
}

} // namespace
} // namespace morvane::test
