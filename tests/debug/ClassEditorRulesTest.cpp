/*
 * Checks the rules behind the class editor without a screen: setting a level, locking, unlocking
 * and the text summary. The tests call ClassEditorRules directly and compare the returned outcome
 * with three things it should agree with: the entries in the game manager, the working class and
 * hero held there, and the saved file. SetUp loads the fixture tables first and then creates a
 * save with three unlocked classes. Since the entries are shared pointers, a test can prepare one
 * by hand and see the rules change that same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "World.h"
#include "debug/classeditor/ClassEditorRules.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Resources.h"
#include "platform/Storage.h"

using namespace morvane;

namespace {

// A hero object of the session: the game screen made it from the saved record.
class SessionHero : public IHeroService {
public:
    // Shares the saved record instead of copying it, so the session's hero and the save refer to
    // the same class info.
    explicit SessionHero(std::shared_ptr<CharacterInfo> r) : record(std::move(r)) {}
    std::shared_ptr<CharacterInfo> record;
    std::shared_ptr<CharacterInfo> GetCharacterInfo() override { return record; }
    std::vector<std::shared_ptr<ItemInfo>> GetItemInfos() override { return {}; }
    std::vector<std::shared_ptr<UpgradeInfo>> GetEquippedUpgradeInfos() override { return {}; }
};

class ClassEditorRulesTest : public test::World {
protected:
    // The tables are put in place before LoadAllData reads them, and the class entries are created
    // after that. The save is handed to the game manager before the entries are added, which works
    // because both hold the same GameInfo. A failed ASSERT here makes the test body be skipped.
    // Nothing is written to storage yet, which the refusal test relies on.
    void SetUp() override {
        World::SetUp();
        platform::Resources::Instance().DisableRoot();
        platform::Resources::Instance().PutAll(test::FixtureTables());
        DataManager::Instance().LoadAllData();
        auto saved = std::make_shared<GameInfo>();
        saved->CreateNew();
        GameManager::Instance().SetGameInfo(saved);
        for (eClassType type : {eClassType::Adventurer, eClassType::Ranger, eClassType::Mage}) {
            auto entry = std::make_shared<UnlockedClassInfo>();
            ASSERT_TRUE(entry->CreateNew(type));
            saved->unlockedClassInfos.push_back(entry);
        }
    }
    GameManager& game() { return GameManager::Instance(); }
    // Gives null for a locked class, because being unlocked means having an entry in the list.
    std::shared_ptr<UnlockedClassInfo> Entry(eClassType type) { return game().GetUnlockedClassInfo(type); }
    // A missing file reads as an empty string, so "" shows that nothing has been saved.
    std::string SavedFile() {
        auto text = platform::Storage::Instance().ReadAllText(GameManager::GAME_INFO_FILE);
        return text.ok() ? *text : std::string();
    }
    // A saved hero of the class with a run in progress.
    std::shared_ptr<CharacterInfo> SaveHeroOf(eClassType type) {
        // Hero and run are created anew on each call, so a case in a loop starts with both set
        // even if the case before it dropped them.
        auto hero = std::make_shared<CharacterInfo>();
        hero->classInfo = std::make_shared<ClassInfo>();
        hero->classInfo->classType = type;
        game().GetGameInfo()->characterInfo = hero;
        game().GetGameInfo()->dungeonInfo = std::make_shared<DungeonInfo>();
        return hero;
    }
    // An empty slot pointer counts as closed.
    static int OpenSlots(const UnlockedClassInfo& info) {
        int open = 0;
        for (const auto& slot : info.flaskInfos)
            open += slot && !slot->isLock ? 1 : 0;
        return open;
    }
};

// Each row starts from an entry with deliberately altered settings, so a reset that skips one of
// them shows up.
TEST_F(ClassEditorRulesTest, SettingALevelResetsTheClassAndGrantsTheUnlocksUpToIt) {
    struct Case {
        const char* name;
        int levelBefore;
        bool raceChangeBefore;
        const char* text;
        int level, changes, openSlots;
        bool raceChangeAfter;
    };
    // Skill changes are the level minus one, as in 5 giving 4, except at level 10, which gives 10.
    // Open slots grow from 1 at level 1 to 2 at level 5 and 4 at level 9. The race change flag
    // becomes true in the rows that reach level 5 or more, and going from 6 down to 1 does not
    // clear it.
    const Case kCases[] = {
        {"3 to 10", 3, false, "10", 10, 10, 4, true},
        {"6 to 1 keeps the race change", 6, true, "1", 1, 0, 1, true},
        {"1 to 1", 1, false, "1", 1, 0, 1, false},
        {"2 to 5", 2, false, "5", 5, 4, 2, true},
        {"1 to 9", 1, false, "9", 9, 8, 4, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The same entry serves all the rows and SetLevel changes it in place, so this pointer
        // sees the new values.
        std::shared_ptr<UnlockedClassInfo> ranger = Entry(eClassType::Ranger);
        ranger->level = c.levelBefore;
        ranger->isRaceChangeLocked = c.raceChangeBefore;
        // Another race, 3 changes, an empty skill pool and an opened slot with a perk are the
        // leftovers that the reset has to remove.
        ranger->overrideRaceType = eRaceType::Orc;
        ranger->availableSkillChanges = 3;
        ranger->skillPool.clear();
        ranger->flaskInfos[2]->isLock = false;
        ranger->flaskInfos[2]->perkId = 1005;

        const ClassEditorRules::Outcome outcome = ClassEditorRules::SetLevel(eClassType::Ranger, c.text);
        EXPECT_TRUE(outcome.changed);
        // The alert also reports a successful change, so a text in it does not mean refusal; the
        // changed flag tells the two apart. It names the level held before the call, although the
        // entry already has the new one.
        EXPECT_EQ(outcome.alert, "Changing the level of Ranger from Lv." + std::to_string(c.levelBefore) +
                                     " to Lv." + std::to_string(c.level) +
                                     ".<br>If you change the level using this tool, race, flask, and skill "
                                     "settings will be reset.");
        EXPECT_EQ(ranger->level, c.level);
        EXPECT_EQ(ranger->availableSkillChanges, c.changes);
        EXPECT_EQ(OpenSlots(*ranger), c.openSlots);
        EXPECT_EQ(ranger->isRaceChangeLocked, c.raceChangeAfter);
        EXPECT_EQ(ranger->overrideRaceType, eRaceType::None);
        // Slot 0 holds the class's own perk and flaw, the others nothing.
        EXPECT_EQ(ranger->flaskInfos[0]->perkId, 1001);
        EXPECT_EQ(ranger->flaskInfos[0]->flawId, 1011);
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(ranger->flaskInfos[size_t(i)]->perkId, -1);
            EXPECT_EQ(ranger->flaskInfos[size_t(i)]->flawId, -1);
        }
        // A newly created entry is the yardstick for the refilled skill pool: the pool was emptied
        // above and must be back to the 4 skills that the fixture tables give.
        UnlockedClassInfo fresh;
        ASSERT_TRUE(fresh.CreateNew(eClassType::Ranger));
        ASSERT_EQ(ranger->skillPool.size(), fresh.skillPool.size());
        EXPECT_EQ(ranger->skillPool.size(), 4u);
        // Written at once.
        EXPECT_NE(SavedFile().find("\"level\":" + std::to_string(c.level)), std::string::npos) << SavedFile();
    }
}

TEST_F(ClassEditorRulesTest, ALevelOutsideOneToTenOrAClassWithoutLevelsIsRefusedWithItsAlert) {
    const std::string invalid = "입력된 레벨이 유효하지 않습니다.<br>레벨은 1에서 10 사이여야 합니다.";
    struct Case {
        eClassType classType;
        const char* text;
        std::string alert;
    };
    // 0 and 11 lie just outside the range. The empty text, 5.5 and the word are not whole numbers,
    // -2147483648 is the lowest 32-bit integer and 99999999999 does not fit in 32 bits. The last
    // two rows use a valid 5, so their alerts come from the class: the first class has no levels
    // to gain and the Priest is locked.
    const Case kCases[] = {
        {eClassType::Ranger, "0", invalid},
        {eClassType::Ranger, "11", invalid},
        {eClassType::Ranger, "", invalid},
        {eClassType::Ranger, "-2147483648", invalid},
        {eClassType::Ranger, "99999999999", invalid},
        {eClassType::Ranger, "5.5", invalid},
        {eClassType::Ranger, "ten", invalid},
        {eClassType::Adventurer, "5", "해당 직업(Adventurer)은 기본 직업입니다.<br>레벨업 할 수 없습니다."},
        {eClassType::Priest, "5", "해당 직업(Priest)은 잠겨 있습니다.<br>먼저 잠금해제를 해야 합니다."},
    };
    // Level 3 and the Orc race are markers: a refusal that had already begun the reset would lose
    // them.
    Entry(eClassType::Ranger)->level = 3;
    Entry(eClassType::Ranger)->overrideRaceType = eRaceType::Orc;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const ClassEditorRules::Outcome outcome = ClassEditorRules::SetLevel(c.classType, c.text);
        EXPECT_EQ(outcome.alert, c.alert);
        EXPECT_FALSE(outcome.changed);
    }
    EXPECT_EQ(Entry(eClassType::Ranger)->level, 3);
    EXPECT_EQ(Entry(eClassType::Ranger)->overrideRaceType, eRaceType::Orc);
    EXPECT_EQ(Entry(eClassType::Priest), nullptr);
    // Still no file, so a refused level does not save either.
    EXPECT_EQ(SavedFile(), "");
}

TEST_F(ClassEditorRulesTest, LockingTheWorkingClassFallsBackToTheFirstClass) {
    game().tempUnlockedClassInfo = Entry(eClassType::Ranger);
    // This second pointer keeps the entry alive after Lock takes it out of the list.
    std::shared_ptr<UnlockedClassInfo> before = game().tempUnlockedClassInfo;
    const ClassEditorRules::Outcome outcome = ClassEditorRules::Lock(eClassType::Ranger);
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.workingClassMoved);
    EXPECT_FALSE(outcome.heroDropped);
    EXPECT_EQ(Entry(eClassType::Ranger), nullptr);
    ASSERT_NE(game().tempUnlockedClassInfo, nullptr);
    // Compares pointers: the working class must be the list's own entry, so that later changes to
    // that entry are seen through both.
    EXPECT_EQ(game().tempUnlockedClassInfo, Entry(eClassType::Adventurer));
    // What pointed at the locked entry still reads it (an erased list element would be freed).
    EXPECT_EQ(before->classType, eClassType::Ranger);
    // The Ranger is saved as 101 and the Mage as 105, so the file must have lost the one and kept
    // the other.
    EXPECT_EQ(SavedFile().find("\"classType\":101"), std::string::npos) << SavedFile();
    EXPECT_NE(SavedFile().find("\"classType\":105"), std::string::npos);

    // Locking another class leaves the working class alone; a locked one only answers the alert.
    EXPECT_FALSE(ClassEditorRules::Lock(eClassType::Mage).workingClassMoved);
    EXPECT_EQ(game().tempUnlockedClassInfo, Entry(eClassType::Adventurer));
    const ClassEditorRules::Outcome again = ClassEditorRules::Lock(eClassType::Mage);
    EXPECT_EQ(again.alert, "해당 직업(Mage)은 잠금 해제된 직업이 아닙니다.");
    EXPECT_FALSE(again.changed);
}

TEST_F(ClassEditorRulesTest, LockingTheSavedHerosClassDropsTheHeroAndItsRunWithOrWithoutAHeroObject) {
    struct Case {
        const char* name;
        eClassType hero;
        bool heroObject;
        bool dropped;
    };
    // The second row has no hero object, so the match must come from the saved record. In the
    // third the hero is a Mage, so locking the Ranger must leave hero, run and object alone.
    const Case kCases[] = {
        {"a hero object of the class", eClassType::Ranger, true, true},
        {"only the saved hero of the class", eClassType::Ranger, false, true},
        {"a hero of another class", eClassType::Mage, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // An earlier row has locked the Ranger, and locking works only on an unlocked class, so it
        // is unlocked again first.
        if (!Entry(eClassType::Ranger))
            game().UnlockClass(eClassType::Ranger);
        std::shared_ptr<CharacterInfo> hero = SaveHeroOf(c.hero);
        game().character = c.heroObject ? std::make_shared<SessionHero>(hero) : nullptr;
        const ClassEditorRules::Outcome outcome = ClassEditorRules::Lock(eClassType::Ranger);
        EXPECT_EQ(outcome.heroDropped, c.dropped);
        EXPECT_EQ(game().GetGameInfo()->characterInfo == nullptr, c.dropped);
        EXPECT_EQ(game().GetGameInfo()->dungeonInfo == nullptr, c.dropped);
        // The object is null either because it was dropped or because the row never set one, as in
        // the second row.
        EXPECT_EQ(game().character == nullptr, c.dropped || !c.heroObject);
        // A dropped hero is written to the file as null, so the loss survives a reload.
        EXPECT_EQ(SavedFile().find("\"characterInfo\":null") != std::string::npos, c.dropped) << SavedFile();
    }
}

TEST_F(ClassEditorRulesTest, UnlockingAddsALevelOneEntryOnce) {
    ASSERT_EQ(Entry(eClassType::Priest), nullptr);
    EXPECT_TRUE(ClassEditorRules::Unlock(eClassType::Priest).changed);
    ASSERT_NE(Entry(eClassType::Priest), nullptr);
    EXPECT_EQ(Entry(eClassType::Priest)->level, 1);
    EXPECT_NE(SavedFile().find("\"classType\":103"), std::string::npos);
    // Level 4 marks the entry: if the second Unlock created a new one, the level would be back to
    // 1.
    Entry(eClassType::Priest)->level = 4;
    EXPECT_FALSE(ClassEditorRules::Unlock(eClassType::Priest).changed);
    EXPECT_EQ(Entry(eClassType::Priest)->level, 4);
    // Three classes from SetUp plus the Priest; a duplicate entry would make it 5.
    EXPECT_EQ(game().GetGameInfo()->unlockedClassInfos.size(), 4u);
}

TEST_F(ClassEditorRulesTest, TheSummaryHasTenLines) {
    std::shared_ptr<UnlockedClassInfo> mage = Entry(eClassType::Mage);
    // The level goes through SetLevel rather than straight into the field, so the skill changes
    // and slots match it.
    ASSERT_EQ(ClassEditorRules::SetLevel(eClassType::Mage, "7").alert.empty(), false);
    mage->overrideRaceType = eRaceType::Orc; // the summary names the class's own race
    mage->flaskInfos[1]->perkId = 1004;
    mage->playCount = 12;
    mage->killedEnemyCount = 345;
    const LocalizationManager& texts = LocalizationManager::Instance();
    // After the names come level 7 and its 6 skill changes. The perk placed in slot 1 joins the
    // class's own in slot 0, which makes 2 perks against 1 flaw. True is the race change that
    // level 7 brings, and 12 and 345 are the counts set above.
    const std::string expected = texts.GetLocalizedText("class_type_105") + "\n" +
                                 texts.GetLocalizedText("race_type_105") + "\n" +
                                 "7\n6\n3\n2\n1\nTrue\n12\n345\n";
    EXPECT_EQ(ClassEditorRules::Summary(*mage), expected);
}

} // namespace
