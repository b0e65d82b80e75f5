/*
 * Opens the result screen on a hand-built record and checks what it shows: score parts, header,
 * icons of equipment, skills, flasks and enemies, and the two buttons. A test takes the baseline
 * from Record, changes the fields it cares about and passes it to OpenWith, which loads the scene,
 * hands the record to Init and runs a frame. The record must be complete by then, since Init fills
 * the screen from it.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/EventParams.h"
#include "foundation/records/ItemInfo.h"
#include "foundation/records/SkillInfo.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ResultMain.h"

using namespace morvane;

namespace {

class ResultScreenTest : public test::ScreensWorld {
protected:
    ResultMain& OpenWith(std::shared_ptr<GameResultParam> param) {
        Open("ResultScene", BuildResultScene);
        ResultMain* main = runtime().findObjectOfType<ResultMain>();
        // Thrown, not asserted, because the ASSERT macros need a function returning void and this
        // one returns a reference.
        if (!main)
            throw std::runtime_error("no ResultMain");
        main->Init(std::move(param));
        step();
        return *main;
    }
    // A baseline the tests alter before opening the screen. The nickname looks like markup, so a
    // label that interpreted the tags would show it differently.
    static std::shared_ptr<GameResultParam> Record() {
        auto p = std::make_shared<GameResultParam>(short(0));
        p->nickname = "<b>Ana</b>";
        p->raceType = eRaceType(105);
        p->classType = eClassType(106);
        p->difficulty = eDifficulty::Hard;
        p->level = 7;
        p->turnCount = 52;
        p->xp = 2;
        p->gp = 7;
        p->up = 18;
        p->score = 773;
        return p;
    }
    static std::shared_ptr<ItemInfo> Item(int id) {
        return std::make_shared<ItemInfo>(id, eItemType::weapon);
    }
    static std::shared_ptr<SkillInfo> Skill(int id) {
        auto skill = std::make_shared<SkillInfo>();
        skill->id = id;
        return skill;
    }
    // An id of -1 stands for no perk or no flaw, and its icon is expected to be hidden.
    static std::shared_ptr<FlaskInfo> Flask(int perk, int flaw) {
        auto flask = std::make_shared<FlaskInfo>();
        flask->perkId = perk;
        flask->flawId = flaw;
        return flask;
    }
};

// The three score parts are divided in single precision and rounded down, so some multiples of
// 1.2 show one lower.
TEST_F(ResultScreenTest, ScorePartsAreShownInSinglePrecisionRoundedDown) {
    struct Case {
        int value, experience, gold, upgrade;
    };
    // 18, 36 and 120 are 15, 30 and 100 times 1.2, yet the upgrade column expects 14, 29 and 99,
    // because the single-precision quotient falls just under the whole number. 6 still gives 5.
    // Dividing in double or rounding to the nearest would show 15 for 18 and fail.
    const Case cases[] = {{2, 0, 1, 1}, {3, 1, 1, 2},   {5, 1, 2, 4},     {6, 2, 3, 5},
                          {7, 2, 3, 5}, {18, 6, 9, 14}, {36, 12, 18, 29}, {120, 40, 60, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ResultMain::ShownExperience(c.value), c.experience);
        EXPECT_EQ(ResultMain::ShownGold(c.value), c.gold);
        EXPECT_EQ(ResultMain::ShownUpgradePoints(c.value), c.upgrade);
    }
    ResultMain& main = OpenWith(Record());
    // These come from the record's xp 2, gp 7 and up 18; the total of 773 is shown undivided.
    EXPECT_EQ(Text(main.experienceText), "0");
    EXPECT_EQ(Text(main.goldText), "3");
    EXPECT_EQ(Text(main.upgradeText), "14");
    EXPECT_EQ(Text(main.scoreText), "773");
    EXPECT_EQ(Text(main.turnCountText), "52");
}

TEST_F(ResultScreenTest, TheHeaderNamesTheRunAndTheNicknameShowsAsTyped) {
    ResultMain& main = OpenWith(Record());
    EXPECT_EQ(R(main.nicknameText).plainText(), "<b>Ana</b>");
    EXPECT_EQ(Text(main.staticTopLevelText), Key("result_scene_level") + " 7");
    EXPECT_EQ(Text(main.staticTopRaceText), Key("race_type_105"));
    EXPECT_EQ(Text(main.staticTopClassText), Key("class_type_106"));
    EXPECT_EQ(Text(main.staticTopDifficultyText), Key("score_scene_hard_difficulty"));
    EXPECT_EQ(Text(main.staticScoresText), Key("result_scene_score"));
    EXPECT_EQ(Text(main.staticShareText), Key("result_scene_share"));
    EXPECT_EQ(Text(main.staticUpgradePointText), Key("result_scene_upgrade_point"));
    EXPECT_FALSE(Text(main.versionText).empty());
    EXPECT_EQ(runtime().timeScale(), 1.0f);

    // A difficulty outside the four leaves the label as designed; the rest is still filled.
    auto odd = Record();
    odd->difficulty = eDifficulty(7);
    Open("ResultScene", BuildResultScene);
    ResultMain* again = runtime().findObjectOfType<ResultMain>();
    ASSERT_NE(again, nullptr);
    // No step follows this call, so the labels checked below have to be filled by Init itself.
    again->Init(odd);
    EXPECT_EQ(Text(again->staticTopDifficultyText), "");
    EXPECT_EQ(Text(again->scoreText), "773");
}

// Ids without a table row (a result read from an older or foreign record) hide their icon
// instead of stopping the screen; empty slots hide theirs; flask slots beyond the icons stop
// at the last icon.
TEST_F(ResultScreenTest, EquipmentSkillsAndFlasksShowTheirRowsAndHideWhatHasNone) {
    auto p = Record();
    // The unknown id sits between two known ones: its slot must stay empty in place, without the
    // third item moving up.
    p->itemInfos = {Item(100), Item(99999), Item(196)};
    p->skillInfos = {Skill(2000), nullptr, Skill(2044), Skill(98765)};
    p->flaskInfos = {Flask(-1, 1012), Flask(1003, -1), Flask(4242, 1010), Flask(1001, 1011),
                     Flask(1002, 1013)};
    ResultMain& main = OpenWith(p);
    auto itemRow = DataManager::Instance().TryGetItemData(100);
    ASSERT_NE(itemRow, nullptr);
    EXPECT_TRUE(Shown(main.itemImages[0]));
    EXPECT_EQ(Sprite(main.itemImages[0]), itemRow->sprite_name);
    EXPECT_FALSE(Shown(main.itemImages[1]));
    EXPECT_TRUE(Shown(main.itemImages[2]));
    EXPECT_FALSE(Shown(main.itemImages[3])); // no fourth item
    EXPECT_EQ(Sprite(main.skillImages[0]), DataManager::Instance().TryGetSkillData(2000)->sprite_name);
    EXPECT_TRUE(Shown(main.skillImages[0]));
    EXPECT_FALSE(Shown(main.skillImages[1]));
    EXPECT_TRUE(Shown(main.skillImages[2]));
    EXPECT_FALSE(Shown(main.skillImages[3]));
    EXPECT_FALSE(Shown(main.perksImages[0]));
    EXPECT_TRUE(Shown(main.flawsImages[0]));
    // The sprite name carries the id, so flaw 1012 gives flask_1012.
    EXPECT_EQ(Sprite(main.flawsImages[0]), "flask_1012");
    EXPECT_TRUE(Shown(main.perksImages[1]));
    EXPECT_FALSE(Shown(main.flawsImages[1]));
    EXPECT_FALSE(Shown(main.perksImages[2])); // 4242 has no row
    // An unknown perk hides only its own icon; the flaw of the same flask still shows.
    EXPECT_TRUE(Shown(main.flawsImages[2]));
    EXPECT_EQ(main.perksImages.size(), 4u); // the fifth slot had no icon and touched none
}

TEST_F(ResultScreenTest, EnemyKindsShowOnceEachInOrderAndAtMostSix) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        std::vector<std::string> sprites;
    };
    // Expected are distinct ids in ascending order, with 0 drawn as the regular enemy, so it comes
    // first: 105, 0, 105, 101 becomes 0, 101, 105. The limit of six applies after sorting: of the
    // eight kinds 130 and 138 drop out, although both stand among the first six in the list.
    const Case cases[] = {
        {"regular and two specials", {105, 0, 105, 101}, {"enemy", "special_101", "special_105"}},
        {"eight kinds",
         {130, 110, 0, 138, 101, 120, 100, 115},
         {"enemy", "special_100", "special_101", "special_110", "special_115", "special_120"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = Record();
        p->enemyIdList = c.ids;
        ResultMain& main = OpenWith(p);
        ASSERT_EQ(main.specialEnemyImages.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            const bool used = k < c.sprites.size();
            EXPECT_EQ(Shown(main.specialEnemyImages[k]), used);
            // Unused slots must skip the rest, since sprites has no entry k for them.
            if (!used)
                continue;
            EXPECT_EQ(Sprite(main.specialEnemyImages[k]), c.sprites[k]);
            const float side = c.sprites[k] == "enemy" ? 170.0f : 130.0f;
            EXPECT_EQ(R(main.specialEnemyImages[k]).rectTransform().sizeDelta().x, side);
        }
    }
}

// Two presses of Scores start one screen change: the button goes on the first. Share stays and
// shares on every press.
TEST_F(ResultScreenTest, ScoresLeadsOnOnceWhileShareStays) {
    ResultMain& main = OpenWith(Record());
    test::UiDriver ui = Ui();
    ui.click(R(main.btnShare).object());
    ui.click(R(main.btnShare).object());
    EXPECT_TRUE(Shown(main.btnShare));
    // Worked out while the button is still showing, and used for both presses.
    const platform::Vector2 scores = test::UiDriver::screenPoint(R(main.btnScore).object());
    // Both presses land in one frame, before the screen can change.
    platform::Input::QueuePointerDown(scores);
    platform::Input::QueuePointerUp(scores);
    platform::Input::QueuePointerDown(scores);
    platform::Input::QueuePointerUp(scores);
    main.OnBtnScoreEventHandler();
    // No step has run since the presses were queued, so it is the handler called directly that
    // hides the button, before any screen change.
    EXPECT_FALSE(Shown(main.btnScore));
    ASSERT_TRUE(Reached("ScoresScene"));
    // Leaves time for a second change to finish, which would raise the count to 2.
    stepFrames(30);
    EXPECT_EQ(loads["ScoresScene"], 1);
}

} // namespace
