#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameScreenFixture.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"

namespace morvane::test {
namespace {

// A Ranger on turn 12: a Fireball saved at level 9 (the table's maximum is 5) with 2 turns of
// charge in slot 1 and a Volley in slot 3; two Poison records (stacks 2 and 7), a Fracture and
// a Weak; two weapon upgrades and one accessory upgrade; saved at class level 1 while the
// unlocked class has reached level 5.
std::string savedRun() {
    std::ifstream in(std::string(MORVANE_TEST_FIXTURES) + "/SavedRun/game_info.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RestoredRunTest : public GameScreenWorld {
protected:
    void ContinueFixture(int turnCounterAtStart = -1) {
        fixture = savedRun();
        ASSERT_FALSE(fixture.empty());
        dataFolder().Place(GameConstants::GAME_INFO_PATH, fixture);
        auto loaded = std::make_shared<GameInfo>();
        ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *loaded),
                  platform::SavedFile::Read::Parsed);
        GameManager::Instance().UpdateGameInfo(loaded);
        if (turnCounterAtStart >= 0)
            TurnManager::Instance().SetTurnCount(turnCounterAtStart);
        OpenScreen(false);
    }
    std::string fixture;
};

TEST_F(RestoredRunTest, TheSavedHeroComesBackAsItWasSaved) {
    ContinueFixture();
    std::shared_ptr<Character> hero = main->GetCharacter();
    ASSERT_TRUE(hero);

    std::shared_ptr<Skill> fireball = SkillSlotManager::Instance().GetSkill(kFixtureFireballSkill);
    ASSERT_TRUE(fireball);
    EXPECT_EQ(fireball->Level(), 5) << "clamped to the table's max_level";
    EXPECT_EQ(HeroRecord().activeSkillInfos[1]->level, 5) << "and written back into the record";
    EXPECT_EQ(fireball->Cool(), 2) << "its charge kept";
    EXPECT_EQ(hero->activeSkills[1], hero->GetActiveSkill(kFixtureFireballSkill));
    ASSERT_TRUE(SkillSlotManager::Instance().GetSkill(kFixtureVolleySkill));
    EXPECT_EQ(SkillSlotManager::Instance().GetSkill(kFixtureVolleySkill)->Level(), 3);

    struct Held {
        eDebuff type;
        int stack, duration;
    };
    const Held held[] = {{eDebuff::Poison, 2, 4}, {eDebuff::Fracture, 1, 2}, {eDebuff::Weak, 3, 5}};
    ASSERT_EQ(hero->GetDebuffs().size(), 3u) << "every kind once, the first record of each";
    for (const Held& h : held) {
        SCOPED_TRACE(int(h.type));
        std::shared_ptr<Debuff> debuff = hero->GetDebuff(h.type);
        ASSERT_TRUE(debuff);
        EXPECT_EQ(debuff->Stack, h.stack);
        EXPECT_EQ(debuff->Duration, h.duration);
    }

    auto upgradeIds = [&](eItemType type) {
        std::vector<int> ids;
        if (std::shared_ptr<IItem> item = hero->GetEquipment(type))
            for (const auto& upgrade : item->GetUpgrades())
                ids.push_back(upgrade->info->id);
        return ids;
    };
    EXPECT_EQ(upgradeIds(eItemType::weapon), (std::vector<int>{kFixtureWeaponUpgrade, kFixtureGoldUpgrade}));
    EXPECT_EQ(upgradeIds(eItemType::accessory), (std::vector<int>{kFixtureGoldUpgrade}));
    EXPECT_TRUE(upgradeIds(eItemType::helmet).empty());

    EXPECT_EQ(hero->characterInfo->classInfo->level, 5) << "the class level earned since wins";
    EXPECT_EQ(hero->GetHealth(), 17) << "the first turn of a visit does not tick the poison";
    EXPECT_TRUE(turns.empty());
}

// The first frame saves only when the turn counter has moved past the saved run's count.
TEST_F(RestoredRunTest, TheFirstFrameSavesOnlyWhenTheCountersDiffer) {
    struct Case {
        const char* name;
        int counter; // -1: as the saved run says
        bool saved;
    };
    const Case cases[] = {{"counters agree: the file is left as it was", -1, false},
                          {"the counter moved on: the run is saved", 13, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            turns.clear();
            SetUp();
        }
        ContinueFixture(c.counter);
        const std::string now = dataFolder().Read(GameConstants::GAME_INFO_PATH).value_or("");
        EXPECT_EQ(now != fixture, c.saved);
        if (c.saved) {
            auto saved = std::make_shared<GameInfo>();
            ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved),
                      platform::SavedFile::Read::Parsed);
            EXPECT_EQ(saved->dungeonInfo->turnCount, 13);
        }
    }
}

// Played on, the hero's effects go into the turn's save with what is left of them.
TEST_F(RestoredRunTest, TheTurnSaveKeepsEveryDebuffWithItsStackAndDuration) {
    ContinueFixture();
    std::shared_ptr<Character> hero = main->GetCharacter();
    hero->GetDebuff(eDebuff::Weak)->Duration = 1;
    hero->GetDebuff(eDebuff::Poison)->Stack = 3;
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(UntilInputOpen());
    auto saved = std::make_shared<GameInfo>();
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved),
              platform::SavedFile::Read::Parsed);
    std::vector<std::tuple<int, int, int>> records;
    for (const auto& d : saved->characterInfo->debuffInfos)
        records.emplace_back(int(d->debuffType), d->stack, d->duration);
    EXPECT_EQ(records,
              (std::vector<std::tuple<int, int, int>>{
                  {int(eDebuff::Poison), 3, 4}, {int(eDebuff::Fracture), 1, 2}, {int(eDebuff::Weak), 3, 1}}));
}

} // namespace
} // namespace morvane::test
