/*
 * Drags skills between the list and the pool of the skill tab and checks the replacements written
 * to the class, the counter of changes left and the look of the pieces. SetUp picks the skill ids
 * from the tables, OpenSkills writes the starting replacements into the Warrior's record and then
 * opens the tab, and the helpers find cells through the stored tab. A pool entry keeps its own id
 * throughout; dragableId holds its replacement, or -1 for none.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EditTabsFixture.h"
#include "foundation/data/DataManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/edit/UISkillTabController.h"

using namespace morvane;

namespace {

// Two common skills of the Warrior's list and one the player has not unlocked, read from the
// tables: the first offered of each kind.
int firstCommon = 0, secondCommon = 0, uncommonSkill = 0;

// {List, id} is the cell offering that skill, {Pool, 1} the second place of the class's pool.
// Background ignores n.
struct Spot {
    enum Kind { List, Pool, Background } kind;
    int n = 0; // the skill of a list cell, the index of a pool place
};

class SkillTabTest : public test::EditTabsWorld {
protected:
    void SetUp() override {
        // The base class comes first, since the tables and the Warrior used by the tests are
        // expected to be ready after it.
        test::EditTabsWorld::SetUp();
        std::vector<int> common, uncommon;
        for (const auto& row : UISkillTabController::OfferedSkills())
            (row->common ? common : uncommon).push_back(row->id);
        // Two common skills are needed, one to drag and another to fill a place or serve as a
        // wrong target. The assertions also guard the indexing below.
        ASSERT_GE(common.size(), 2u);
        ASSERT_FALSE(uncommon.empty());
        firstCommon = common[0];
        secondCommon = common[1];
        uncommonSkill = uncommon[0];
    }
    UISkillTabController& OpenSkills(int changes, const std::vector<int>& replacements = {}) {
        warrior->availableSkillChanges = changes;
        // Places beyond the given list are set to -1, so OpenSkills(2) clears the whole pool and a
        // table row never inherits replacements from the row before.
        for (size_t i = 0; i < warrior->skillPool.size(); ++i)
            warrior->skillPool[i]->dragableId = i < replacements.size() ? replacements[i] : -1;
        UISkillTabController& tab = OpenTab(&BuildSkillTab);
        skills = &tab;
        return tab;
    }
    // Matches the id of the cell's drop target and passes over inactive cells, which are not part
    // of the list on show.
    Edit_UISkillCell& ListCell(int skillId) {
        for (const auto& h : skills->filteredSkillCells)
            if (R(h).object().activeSelf() && R(R(h).dropable).id == skillId)
                return R(h);
        throw std::runtime_error("no list cell of skill " + std::to_string(skillId));
    }
    Edit_UISkillCell& CellAt(const Spot& s) {
        // Anything but List is taken as a pool index, and a Background spot with its default n
        // would mean place 0. Drag therefore handles the background itself.
        return s.kind == Spot::List ? ListCell(s.n) : R(skills->mySkillCells[size_t(s.n)]);
    }
    // Needs a cell with a drop target; null means that nothing lies in it.
    UISkillDraggable* PieceIn(Edit_UISkillCell& cell) { return R(cell.dropable).Held(); }
    void Drag(const Spot& from, const Spot& to) {
        UISkillDraggable* piece = PieceIn(CellAt(from));
        // Ends this helper only, and the calling test goes on.
        ASSERT_NE(piece, nullptr);
        const platform::Vector2 target = to.kind == Spot::Background
                                             ? Background(*skills)
                                             : test::UiDriver::screenPoint(CellAt(to).object());
        Ui().dragAndDrop(test::UiDriver::screenPoint(piece->object()), target);
        stepSeconds(0.5);
    }
    std::vector<int> Replacements() {
        std::vector<int> out;
        for (const auto& entry : warrior->skillPool)
            out.push_back(entry->dragableId);
        return out;
    }

    // Null until OpenSkills has run, and followed by the helpers without a check.
    UISkillTabController* skills = nullptr;
};

TEST_F(SkillTabTest, DragScriptsReplacePoolSkillsAsFarAsTheCounterAllows) {
    struct Case {
        const char* name;
        // The count the class allows, as against counter below, which is what the tab has left
        // after the drag.
        int changes;
        // Replacement ids of the four pool places before the drag, with -1 where the place keeps
        // its own skill.
        std::vector<int> before;
        Spot from, to;
        std::vector<int> after;
        int counter;
        Spot rest;
        // A piece is 150 wide with the "wave" material in the pool, and 120 wide with "default" in
        // the list, also after a refused drop.
        float side;
        const char* material;
    };
    const std::vector<int> none{-1, -1, -1, -1};
    const std::vector<int> firstIn1{-1, firstCommon, -1, -1};
    // The counter expected in a row is the allowance minus the replacements standing at the end:
    // with 4 allowed and one in place it is 3. Lifting a piece out of the pool gives its change
    // back, which is why a move within the pool works at a counter of 0: with 1 allowed and 1
    // used, the lift frees it and the drop uses it again. Place 0 and places already replaced
    // refuse a drop.
    const Case cases[] = {
        {"one change left",
         1,
         none,
         {Spot::List, firstCommon},
         {Spot::Pool, 1},
         firstIn1,
         0,
         {Spot::Pool, 1},
         150,
         "wave"},
        {"no change left",
         0,
         none,
         {Spot::List, firstCommon},
         {Spot::Pool, 1},
         none,
         0,
         {Spot::List, firstCommon},
         120,
         "default"},
        {"the fixed skill's place",
         2,
         none,
         {Spot::List, firstCommon},
         {Spot::Pool, 0},
         none,
         2,
         {Spot::List, firstCommon},
         120,
         "default"},
        {"a replaced place",
         4,
         {-1, secondCommon, -1, -1},
         {Spot::List, firstCommon},
         {Spot::Pool, 1},
         {-1, secondCommon, -1, -1},
         3,
         {Spot::List, firstCommon},
         120,
         "default"},
        {"another list skill's cell",
         2,
         none,
         {Spot::List, firstCommon},
         {Spot::List, secondCommon},
         none,
         2,
         {Spot::List, firstCommon},
         120,
         "default"},
        {"pool to pool",
         2,
         firstIn1,
         {Spot::Pool, 1},
         {Spot::Pool, 3},
         {-1, -1, -1, firstCommon},
         1,
         {Spot::Pool, 3},
         150,
         "wave"},
        {"pool to pool with no change left",
         1,
         firstIn1,
         {Spot::Pool, 1},
         {Spot::Pool, 2},
         {-1, -1, firstCommon, -1},
         0,
         {Spot::Pool, 2},
         150,
         "wave"},
        {"pool back to its list cell",
         2,
         firstIn1,
         {Spot::Pool, 1},
         {Spot::List, firstCommon},
         none,
         2,
         {Spot::List, firstCommon},
         120,
         "default"},
        {"pool to background",
         2,
         firstIn1,
         {Spot::Pool, 1},
         {Spot::Background},
         firstIn1,
         1,
         {Spot::Pool, 1},
         150,
         "wave"},
        {"list to background",
         2,
         none,
         {Spot::List, firstCommon},
         {Spot::Background},
         none,
         2,
         {Spot::List, firstCommon},
         120,
         "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewrites the record and opens a new tab for each row, so cells must be looked up after
        // this call.
        OpenSkills(c.changes, c.before);
        Drag(c.from, c.to);
        EXPECT_EQ(Replacements(), c.after);
        EXPECT_EQ(skills->availableSkillChanges, c.counter);
        // For a pool place, from.n is an index and not a skill; the rows that lift from the pool
        // have firstCommon there.
        const int skillId = c.from.kind == Spot::List ? c.from.n : firstCommon;
        UISkillDraggable* piece = PieceIn(CellAt(c.rest));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->id, skillId);
        EXPECT_EQ(R(piece->rect).sizeDelta().x, c.side);
        EXPECT_EQ(R(piece->image).material(), c.material);
        EXPECT_TRUE(R(piece->canvasGroup).blocksRaycasts());
        // The cell keeps its own handle to the piece beside the one in its drop target, and both
        // must name the same skill after the move.
        EXPECT_EQ(R(CellAt(c.rest).dragable).id, skillId);
        // A stored change never touches the count the class level allows.
        EXPECT_EQ(warrior->availableSkillChanges, c.changes);
    }
}

// A skill the player has not unlocked shows in the list under its lock and cannot be lifted.
TEST_F(SkillTabTest, ALockedSkillStaysInItsCell) {
    UISkillTabController& tab = OpenSkills(2);
    Edit_UISkillCell& locked = ListCell(uncommonSkill);
    EXPECT_TRUE(locked.isLock);
    EXPECT_TRUE(Shown(locked.lockGo));
    // The locked cell does hold a piece, so this tests a refused lift and not an empty cell.
    Drag({Spot::List, uncommonSkill}, {Spot::Pool, 1});
    EXPECT_EQ(Replacements(), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(tab.availableSkillChanges, 2);
    EXPECT_NE(PieceIn(locked), nullptr);
    // Still the list size, so the attempt did not resize the piece.
    EXPECT_EQ(R(PieceIn(locked)->rect).sizeDelta().x, 120.0f);
}

TEST_F(SkillTabTest, OpeningPlacesTheReplacementsAndCountsThemOff) {
    warrior->level = 4;
    UISkillTabController& tab = OpenSkills(4, {-1, -1, firstCommon, -1});
    // Four changes are allowed and one replacement is already in place, which leaves three.
    EXPECT_EQ(tab.availableSkillChanges, 3);
    Edit_UISkillCell& place = R(tab.mySkillCells[2]);
    ASSERT_NE(PieceIn(place), nullptr);
    EXPECT_EQ(PieceIn(place)->id, firstCommon);
    EXPECT_EQ(R(PieceIn(place)->image).material(), "wave");
    // The place keeps the icon of its own skill underneath the replacement.
    EXPECT_EQ(Sprite(place.skillIcon), "skill_" + std::to_string(warrior->skillPool[2]->id));
    // A skill used in the pool leaves its list cell empty, while one not in use keeps its piece.
    EXPECT_EQ(PieceIn(ListCell(firstCommon)), nullptr);
    EXPECT_NE(PieceIn(ListCell(secondCommon)), nullptr);
    EXPECT_FALSE(Shown(tab.mySkillCells[4])); // the Warrior's pool has four skills
    EXPECT_EQ(Text(tab.txtDefault), "[edit_available_skill_change]");
    // The list: every active skill but the Warrior's own pool, in table order.
    std::vector<int> expected;
    for (const SkillData& row : DataManager::Instance().dicSkillDatas) {
        bool own = false;
        for (const auto& entry : warrior->skillPool)
            own = own || entry->id == row.id;
        if (row.type == 1 && !own)
            expected.push_back(row.id);
    }
    std::vector<int> listed;
    // Hidden cells are left out, and the order is kept, as the comparison below is also about
    // table order.
    for (const auto& h : tab.filteredSkillCells)
        if (R(h).object().activeSelf())
            listed.push_back(R(h).id);
    EXPECT_EQ(listed, expected);

    // A tap on a place shows its replacement; on a place without one, the place's own skill.
    Ui().click(place.object());
    EXPECT_TRUE(Shown(tab.selectSkillGo));
    EXPECT_FALSE(Shown(tab.txtDefault));
    const std::string first = std::to_string(firstCommon);
    EXPECT_EQ(Text(tab.txtSelectedSkillName), Key("skill_id_" + first));
    EXPECT_EQ(Text(tab.txtSelectedSkillDesc), Key("skill_desc_" + first));
    EXPECT_EQ(Sprite(tab.imgSelectedSkillIcon), "skill_" + first);
    // Place 1 has no replacement, so its own id is expected and not a dragableId.
    Ui().click(R(tab.mySkillCells[1]).object());
    EXPECT_EQ(Text(tab.txtSelectedSkillName), Key("skill_id_" + std::to_string(warrior->skillPool[1]->id)));
    Ui().click(ListCell(secondCommon).object());
    EXPECT_EQ(Text(tab.txtSelectedSkillName), Key("skill_id_" + std::to_string(secondCommon)));
}

TEST_F(SkillTabTest, TheAdventurerIsGuidedToTheList) {
    GameManager::Instance().tempUnlockedClassInfo =
        GameManager::Instance().GetGameInfo()->unlockedClassInfos[0];
    // Opened without OpenSkills, so skills stays null and the cell helpers cannot be used in this
    // test.
    UISkillTabController& tab = OpenTab(&BuildSkillTab);
    EXPECT_EQ(Text(tab.txtDefault), Key("edit_skill_select_desc_init"));
}

TEST_F(SkillTabTest, TheChangesALevelAllowsAreItsEvenFloor) {
    // Odd levels round down, 9 giving 8, and 10 is the highest level here with changes. Level 11
    // and the even but negative -2 give 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0},   {2, 2},  {3, 2}, {4, 4},
                                         {9, 8}, {10, 10}, {11, 0}, {-2, 0}};
    for (const auto& [level, changes] : cases)
        EXPECT_EQ(UISkillTabController::GetSkillChangeCount(level), changes) << level;
}

} // namespace
