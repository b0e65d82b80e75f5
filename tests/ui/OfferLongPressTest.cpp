#include "PopupWindowsFixture.h"
#include "hero/skills/SkillRegistry.h"
#include "platform/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/stats/StatsPanels.h"
#include "ui/stats/UIDetailPanels.h"
#include "ui/stats/UIEquipmentDetail.h"

namespace morvane::test {
namespace {

// 27 frames from the press: past the long press's 0.4 s; 20 frames: a tap.
constexpr int kHeld = 27;
constexpr int kTap = 20;

class OfferLongPress : public PopupWindowsTest {
protected:
    void SetUp() override {
        PopupWindowsTest::SetUp();
        OpenWithWindows(true);
        panels = platform::Runtime::Instance().findObjectOfType<UIStatsPanels>();
        ASSERT_NE(panels, nullptr);
    }
    void Press(const platform::Object& widget) {
        at = UiDriver::screenPoint(widget);
        platform::Input::QueuePointerDown(at);
        step();
    }
    void Release() {
        platform::Input::QueuePointerUp(at);
        step();
    }
    static float Height(const platform::Component& panel) {
        return panel.object().getComponent<platform::RectTransform>()->anchoredPosition().y;
    }
    UIEquipmentDetail& Detail() { return R(panels->uiEquipmentDetail); }
    UIScrollDetail& ScrollDetail() { return R(panels->uiScrollDetail); }

    UIStatsPanels* panels = nullptr;
    platform::Vector2 at;
};

// A shop whose first offer carries a scroll. The first cell stands at 470 in the shop's
// layout, its picture and scroll at the cell's height.
TEST_F(OfferLongPress, TheShopsPictureAndScrollOpenTheirPanelsAtThePressUntilReleasedAndATapSelects) {
    GameManager::Instance().IncreaseGold(float(HeroRecord().goldGoal));
    ASSERT_TRUE(Shop().IsShown());
    Slide();
    std::shared_ptr<Skill> scroll = SkillRegistry::CreateSkill(2000);
    ASSERT_NE(scroll, nullptr);
    scroll->info->skillType = eSkillType::scroll;
    Models().uiItemShop.scroll = scroll;
    Models().uiItemShop.scrollCell = 0;
    UIItemShopCellView& first = R(Shop().arrCellViews[0]);
    first.ShowScroll(scroll);

    // Held on the picture: the offer beside the item worn, 10 above the press; the release
    // closes it and selects nothing.
    Press(R(first.itemBtn).object());
    stepFrames(kHeld);
    ASSERT_TRUE(Detail().IsShown());
    EXPECT_EQ(Detail().compareItem, first.item);
    EXPECT_TRUE(Shown(Detail().compareGo));
    EXPECT_NEAR(Height(Detail()), 470.0f + UIEquipmentDetail::kLift, 1.0f);
    EXPECT_FALSE(Shown(ScrollDetail().mainGo));
    Release();
    EXPECT_FALSE(Detail().IsShown());
    EXPECT_EQ(Models().uiItemShop.selectedCell, -1) << "a long press selects nothing";
    EXPECT_FALSE(Shown(Shop().btnOk));

    // Held on the scroll: its description 150 above the press, until released.
    Press(R(first.scrollBtn).object());
    stepFrames(kHeld);
    ASSERT_TRUE(Shown(ScrollDetail().mainGo));
    EXPECT_NEAR(Height(ScrollDetail()), 470.0f + UIScrollDetail::kLift, 1.0f);
    EXPECT_FALSE(Detail().IsShown());
    Release();
    EXPECT_FALSE(Shown(ScrollDetail().mainGo));
    EXPECT_EQ(Models().uiItemShop.selectedCell, -1);

    // A tap on the scroll selects the offer and its scroll, without the comparison.
    Press(R(first.scrollBtn).object());
    stepFrames(kTap);
    Release();
    EXPECT_FALSE(Shown(ScrollDetail().mainGo)) << "a tap describes nothing";
    EXPECT_EQ(Models().uiItemShop.selectedCell, 0);
    EXPECT_TRUE(Shown(first.selectScrollGo));
    EXPECT_FALSE(Shown(Shop().myCellView));
    EXPECT_TRUE(Shown(Shop().btnOk));

    // A tap on the second offer's picture selects it with the comparison.
    UIItemShopCellView& second = R(Shop().arrCellViews[1]);
    Press(R(second.itemBtn).object());
    stepFrames(kTap);
    Release();
    EXPECT_FALSE(Detail().IsShown());
    EXPECT_EQ(Models().uiItemShop.selectedCell, 1);
    EXPECT_TRUE(Shown(Shop().myCellView));
}

// Held on an upgrade offer: its item alone, at the height fixed for its cell, until released;
// the release keeps the selection as it was, and a tap still selects.
TEST_F(OfferLongPress, AnUpgradeOfferHeldDescribesItsItemBesideItsCellUntilReleased) {
    windows->Open(ePopupType::UPGRADE);
    Slide();
    const struct {
        int cell;
        float y;
    } kCells[] = {{0, 73}, {1, -116}, {2, -301}, {3, -490}};
    for (const auto& c : kCells) {
        SCOPED_TRACE(c.cell);
        UIUpgradeCellView& cell = R(Upgrade().arrCellViews[size_t(c.cell)]);
        Press(cell.object());
        stepFrames(kHeld);
        ASSERT_TRUE(Detail().IsShown());
        EXPECT_EQ(Text(Detail().txtName), "Item " + std::to_string(cell.item->ItemInfo()->id));
        EXPECT_FALSE(Shown(Detail().compareGo)) << "the item alone";
        EXPECT_NEAR(Height(Detail()), c.y + UIEquipmentDetail::kLift, 1.0f);
        Release();
        EXPECT_FALSE(Detail().IsShown());
        EXPECT_EQ(Models().uiUpgrade.selectedCellView, -1);
    }
    Press(R(Upgrade().arrCellViews[2]).object());
    stepFrames(kTap);
    Release();
    EXPECT_FALSE(Detail().IsShown());
    EXPECT_EQ(Models().uiUpgrade.selectedCellView, 2);
}

} // namespace
} // namespace morvane::test
