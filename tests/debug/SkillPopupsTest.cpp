#include "DebugPopupsFixture.h"
#include "foundation/core/ContentIds.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/SkillEnums.h"
#include "hero/skills/SkillRegistry.h"

namespace morvane::test {
namespace {

const std::array<std::string, 6> kBoard = {"wwwwww", "wwwwww", "wwwwww", "wwwwww", "pppppp", "pppccc"};
constexpr int kPassive = 2000;

class SkillPopupsTest : public DebugPopupsTest {
protected:
    // Two slotted skills: 2010 in slot 0 and 2012 in slot 2.
    void Open() {
        ContinueWithWindows(kBoard);
        SkillSlotManager& slots = SkillSlotManager::Instance();
        slots.AssignSkill(SkillRegistry::CreateSkill(2010), 0);
        slots.AssignSkill(SkillRegistry::CreateSkill(2012), 2);
        R(Hooks().debugCanvasGo).setActive(true);
    }
    UIDebugPopupChangeSkill& Skills() { return R(Tools().uiDebugPopupChangeSkill); }
    UIDebugPopupChangeScroll& Scrolls() { return R(Tools().uiDebugPopupChangeScroll); }
    void OpenSkills() {
        Click(Hooks().btnDebugChangeSkill);
        ASSERT_TRUE(Skills().IsOpen());
    }
    void TapSlot(int slot) { Click(R(Skills().regSkillCellViews[size_t(slot)]).btn); }
    template <class Popup> void TapListed(Popup& popup, int id) {
        for (const auto& cell : popup.cellViews)
            if (R(cell).SkillId == id)
                return Click(R(cell).btn);
        FAIL() << "no cell for " << id;
    }
    std::vector<int> Slotted() {
        std::vector<int> ids;
        for (const auto& skill : SkillSlotManager::Instance().skills)
            ids.push_back(skill ? skill->Id() : -1);
        return ids;
    }
};

// The change happens only with a slot and a replacement chosen; a replacement that cannot take
// a slot leaves the slot as it was; one the hero holds elsewhere levels up and frees the slot.
TEST_F(SkillPopupsTest, TheChangeNeedsBothChoicesAndNeverLosesASkillToARefusedOne) {
    Open();
    const int heldLevel = SkillSlotManager::Instance().GetSkill(2012)->Level();
    struct Case {
        const char* name;
        int slot, target; // -1: not chosen
        std::vector<int> after;
        int level2012;
    };
    const Case kCases[] = {
        {"only a slot", 0, -1, {2010, -1, 2012, -1}, heldLevel},
        {"only a replacement", -1, 2020, {2010, -1, 2012, -1}, heldLevel},
        {"a passive cannot take the slot", 0, kPassive, {2010, -1, 2012, -1}, heldLevel},
        {"a new active skill", 0, 2020, {2020, -1, 2012, -1}, heldLevel},
        {"one held in another slot", 0, 2012, {-1, -1, 2012, -1}, heldLevel + 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenSkills();
        if (c.slot >= 0)
            TapSlot(c.slot);
        if (c.target >= 0) {
            // A passive is not listed: it is handed to the callback as a refused target would be.
            if (c.target == kPassive)
                Skills().OnSelectListCell(kPassive);
            else
                TapListed(Skills(), c.target);
        }
        Click(Skills().btnOk);
        EXPECT_FALSE(Skills().IsOpen());
        EXPECT_EQ(Slotted(), c.after);
        EXPECT_EQ(SkillSlotManager::Instance().GetSkill(2012)->Level(), c.level2012);
    }
    EXPECT_TRUE(Run().usedDebugHooks);
}

// Remove needs both choices too, and only the slots holding a skill answer a tap.
TEST_F(SkillPopupsTest, RemoveNeedsBothChoicesAndOnlyFilledSlotsAnswer) {
    Open();
    OpenSkills();
    TapSlot(1);
    EXPECT_EQ(Skills().selectedFromSkill, nullptr) << "an empty slot has no handler";
    TapSlot(2);
    Click(Skills().btnRemove);
    EXPECT_TRUE(Skills().IsOpen()) << "no replacement chosen yet";
    EXPECT_EQ(Slotted(), (std::vector<int>{2010, -1, 2012, -1}));
    TapListed(Skills(), 2020);
    Click(Skills().btnRemove);
    EXPECT_FALSE(Skills().IsOpen());
    EXPECT_EQ(Slotted(), (std::vector<int>{2010, -1, -1, -1}));
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
    EXPECT_FALSE(GameManager::Instance().useChangeBlockToggle2);
    // The slot cells keep no handler once it closed.
    Skills().selectedFromSkill.reset();
    TapSlot(0);
    EXPECT_EQ(Skills().selectedFromSkill, nullptr);
}

// The list: the pool's skills first, white, then every other active skill in table order, grey.
TEST_F(SkillPopupsTest, TheListShowsThePoolFirstInWhiteThenTheOtherActiveSkillsInGrey) {
    Open();
    std::vector<int> pool;
    for (const auto& skill : Hero().skillPool)
        pool.push_back(skill->Id());
    ASSERT_FALSE(pool.empty());
    const auto& cells = Skills().cellViews;
    ASSERT_EQ(cells.size(), size_t(content::kLastActiveSkill - content::kFirstActiveSkill + 1) +
                                size_t(std::count_if(pool.begin(), pool.end(), [](int id) {
                                    return id < content::kFirstActiveSkill;
                                })));
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& cell = R(cells[i]);
        const bool inPool = std::find(pool.begin(), pool.end(), cell.SkillId) != pool.end();
        EXPECT_EQ(i < pool.size(), inPool) << cell.SkillId;
        EXPECT_EQ(R(cell.skillIcon).color().r, inPool ? 1.0f : 0x79 / 255.0f) << cell.SkillId;
    }
}

// The scroll popup opens only on the shop's scroll cell, changes it only with a choice, and
// leaves the game paused under the shop.
TEST_F(SkillPopupsTest, TheScrollChangeActsOnTheShopsScrollCellAndKeepsTheShopPaused) {
    Open();
    Click(Hooks().btnDebugChangeScroll);
    EXPECT_FALSE(Scrolls().IsOpen()) << "no shop cell carries a scroll";

    windows->Open(ePopupType::ITEM_SHOP);
    Slide();
    ItemShopChoice& shop = Models().uiItemShop;
    UIItemShopCellView& cell = R(Shop().arrCellViews[1]);
    shop.scrollCell = 1;
    shop.scroll = SkillRegistry::CreateSkill(2010);
    cell.ShowScroll(shop.scroll);
    Tools().OpenChangeScroll();
    ASSERT_TRUE(Scrolls().IsOpen());
    Click(Scrolls().btnOk);
    EXPECT_FALSE(Scrolls().IsOpen());
    EXPECT_EQ(cell.scroll->Id(), 2010) << "no choice, no change";

    Tools().OpenChangeScroll();
    TapListed(Scrolls(), 2030);
    Click(Scrolls().btnOk);
    EXPECT_EQ(cell.scroll->Id(), 2030);
    EXPECT_EQ(cell.scroll->SkillType(), eSkillType::scroll);
    EXPECT_EQ(shop.scroll->Id(), 2030);
    step();
    EXPECT_EQ(TimeScale(), 0.0f) << "the shop is still open";
    EXPECT_TRUE(player->IgnoreInput());
}

} // namespace
} // namespace morvane::test
