#include "DebugPopupsFixture.h"
#include "ui/UILongPressButton.h"

namespace morvane::test {
namespace {

const std::array<std::string, 6> kBoard = {"wwwwww", "wwwwww", "wwwwww", "wwwwww", "pppppp", "pppccc"};

class AdminGateTest : public DebugPopupsTest {
protected:
    void Open() { ContinueWithWindows(kBoard); }
    void OpenGate() {
        Click(Hooks().btnDebugAdmin);
        ASSERT_TRUE(Gate().IsOpen());
    }
    bool ToolsShown() {
        return Shown(Gate().btnDebug) && Shown(Gate().btnDebugGo) && Shown(Gate().btnDebugStatsGo);
    }
    UILongPressButton& Gauge() { return R(Gate().uiLongPressButton); }
};

// Only the whole code, as typed, shows the box; the case, a space or no configured code at all
// never do.
TEST_F(AdminGateTest, OnlyTheExactConfiguredCodeShowsTheCheckbox) {
    Open();
    OpenGate();
    struct Case {
        const char* name;
        const char* configured;
        std::string typed;
        bool shown;
    };
    const Case kCases[] = {
        {"the code", kCode, kCode, true},
        {"another case", kCode, "abc123def456ghi", false},
        {"a leading space", kCode, std::string(" ") + kCode, false},
        {"a trailing space", kCode, std::string(kCode) + " ", false},
        {"a part of it", kCode, "Abc123", false},
        {"nothing configured, nothing typed", "", "", false},
        {"nothing configured, the old code", "", kCode, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetAccessCode(c.configured);
        Enter(Gate().inputField, c.typed);
        EXPECT_EQ(Gate().IsCheckboxShown(), c.shown);
    }
}

// The mark starts unchecked; once checked it opens the tools at the close even after the code
// was erased, and unchecking (with the code typed again) hides them and the long press.
TEST_F(AdminGateTest, TheCheckMarkDecidesTheToolsAtTheCloseEvenAfterTheCodeIsErased) {
    Open();
    EXPECT_FALSE(ToolsShown());
    EXPECT_FALSE(Gauge().enabled());
    OpenGate();
    EXPECT_FALSE(Gate().IsChecked()) << "no layout starts it checked";
    EXPECT_FALSE(Gate().IsCheckboxShown());
    Enter(Gate().inputField, kCode);
    Click(R(Gate().uiCheckbox).btn);
    EXPECT_TRUE(Gate().IsChecked());
    Enter(Gate().inputField, "");
    EXPECT_FALSE(Gate().IsCheckboxShown());
    Click(Gate().btnClose);
    EXPECT_FALSE(Gate().IsOpen());
    EXPECT_TRUE(ToolsShown());
    EXPECT_TRUE(Gauge().enabled());

    OpenGate();
    Enter(Gate().inputField, kCode);
    Click(R(Gate().uiCheckbox).btn);
    Click(Gate().btnClose);
    EXPECT_FALSE(ToolsShown());
    EXPECT_FALSE(Gauge().enabled());
}

// Open pauses the run; the close gives time and input back, but not under an open item shop.
TEST_F(AdminGateTest, ClosingGivesTheGameBackOnlyWhenNoChoicePopupIsOpen) {
    Open();
    OpenGate();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(player->IgnoreInput());
    Click(Gate().btnClose);
    step();
    EXPECT_EQ(TimeScale(), GameManager::timeScale);
    EXPECT_FALSE(player->IgnoreInput());

    Models().uiItemShop.state = ChoicePopup::eState::open;
    OpenGate();
    Click(Gate().btnClose);
    step();
    EXPECT_EQ(TimeScale(), 0.0f) << "the shop keeps the game paused";
    EXPECT_TRUE(player->IgnoreInput());
}

TEST_F(AdminGateTest, TheAdminButtonDoesNothingWhileTheGateIsInactiveAndOpeningItMarksTheRun) {
    Open();
    Gate().setEnabled(false);
    Click(Hooks().btnDebugAdmin);
    EXPECT_FALSE(Gate().IsOpen());
    EXPECT_FALSE(Run().usedDebugHooks);
    Gate().setEnabled(true);
    OpenGate();
    EXPECT_TRUE(Run().usedDebugHooks);
}

// The health gauge's long press opens the health editor only after the gate enabled it.
TEST_F(AdminGateTest, TheHealthGaugeLongPressOpensTheEditorOnlyBehindTheGate) {
    Open();
    auto& health = R(Tools().uiDebugPopupChangeHealthAndArmor);
    const int frames = int(UILongPressButton::kLongPressDuration * 64) + 4;
    Ui().longPress(Gauge().object(), frames);
    EXPECT_FALSE(health.IsOpen());
    OpenGate();
    Enter(Gate().inputField, kCode);
    Click(R(Gate().uiCheckbox).btn);
    Click(Gate().btnClose);
    Ui().longPress(Gauge().object(), frames);
    EXPECT_TRUE(health.IsOpen());
}

// A release build without --dev has none of it.
TEST_F(AdminGateTest, NothingExistsWithoutDevelopmentMode) {
    platform::setDevBuild(false);
    Open();
    EXPECT_EQ(platform::Runtime::Instance().findObjectOfType<GameDebugPopups>(true), nullptr);
    EXPECT_EQ(platform::Runtime::Instance().findObjectOfType<UIDebugPopupAdmin>(true), nullptr);
    EXPECT_EQ(GameDebugHooks::Popups().Get(), nullptr);
}

} // namespace
} // namespace morvane::test
