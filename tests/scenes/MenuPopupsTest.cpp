/*
 * Opens the popups of the menu and title screens and reads back what their labels, pictures and
 * buttons show. The credit list has to be stored before OpenMenu; the update test registers and
 * loads the title scene itself, as the fixture stands in only for screens the menu opens. One
 * popup object is opened or filled several times, so each use has to undo the one before.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "online/Credits.h"
#include "platform/Settings.h"
#include "platform/services/LinkOpener.h"
#include "scenes/TitleMain.h"
#include "scenes/UIPopupCredit.h"

using namespace morvane;

namespace {

class MenuPopupsTest : public test::MenuWorld {
protected:
    static std::string Row(const platform::Object& row, const char* part) {
        const platform::Object* o = row.findChild(part);
        const platform::Label* label = o ? o->getComponent<platform::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    static const platform::Object& RowAt(const UIPopupCredit& popup, size_t i) {
        return *popup.contentsTrans.get()->child(i);
    }
};

TEST_F(MenuPopupsTest, TheCreditButtonShowsTheStoredListInItsOrder) {
    dataFolder().Place(Credits::kLocalPath, R"({"version": "3", "contributors": [
        {"portrait_number": 7, "nickname": "<b>Kim</b>", "contribution_type": "Art"},
        {"portrait_number": 999, "nickname": "Lee", "contribution_type": "Music & sound"}]})");
    MenuMain& menu = OpenMenu();
    UIPopupCredit& popup = *menu.uiPopupCredit.get();
    EXPECT_FALSE(popup.IsOpen());
    Click(menu.btnCredit);
    ASSERT_TRUE(popup.IsOpen());
    ASSERT_EQ(popup.RowCount(), 2);
    EXPECT_EQ(Row(RowAt(popup, 0), "NicknameText"), platform::escapeRichText("<b>Kim</b>"));
    EXPECT_EQ(Row(RowAt(popup, 1), "ContributionTypeText"), "Music & sound");
    const auto* first = RowAt(popup, 0).findChild("PortraitImg")->getComponent<platform::Image>();
    ASSERT_TRUE(first->sprite().has_value());
    // The sprite's name is the portrait number written as text, so 7 becomes "7".
    EXPECT_EQ(first->sprite()->name, "7");
    const auto* second = RowAt(popup, 1).findChild("PortraitImg")->getComponent<platform::Image>();
    EXPECT_FALSE(second->sprite().has_value()) << "a portrait the atlas lacks shows none";
    // A second list replaces the rows; the close button hides the popup.
    Credits other;
    other.contributors.push_back({1, "Park", "Code"});
    popup.Init(other);
    // No step runs after Init, so the two old rows must be out of the count as soon as it returns,
    // not at the end of the frame.
    ASSERT_EQ(popup.RowCount(), 1);
    EXPECT_EQ(Row(RowAt(popup, 0), "NicknameText"), "Park");
    Click(popup.btnClose);
    EXPECT_FALSE(popup.IsOpen());
}

TEST_F(MenuPopupsTest, WithoutAStoredListTheCreditButtonOpensNothing) {
    MenuMain& menu = OpenMenu();
    Click(menu.btnCredit);
    EXPECT_FALSE(menu.uiPopupCredit.get()->IsOpen());
}

TEST_F(MenuPopupsTest, TheUpdateNoticeShowsItsTextsAndTheStoreButtonOnlyWhenAsked) {
    platform::SceneManager::Instance().RegisterScene("TitleScene", BuildTitleScene);
    platform::SceneManager::Instance().LoadScene("TitleScene");
    step();
    TitleMain& title = *runtime().findObjectOfType<TitleMain>();
    UIPopupUpdateMessage& popup = *title.uiPopupUpdateMessage.get();
    EXPECT_FALSE(popup.IsOpen());
    popup.Open("Update 1.2", "<color=red>New</color> classes", true);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(Shown(popup.btnUrl));
    EXPECT_EQ(Text(popup.messageText), platform::escapeRichText("<color=red>New</color> classes"));
    popup.Close();
    popup.Open("Check failed", "Try later", false);
    EXPECT_EQ(Text(popup.titleText), "Check failed");
    // The button was visible in the opening before, so passing false must hide it again.
    EXPECT_FALSE(Shown(popup.btnUrl));
    // The store page is a setting; without it the button only says so.
    popup.Open("Update", "Notes", true);
    Click(popup.btnUrl);
    EXPECT_TRUE(platform::LinkOpener::Instance().Opened().empty());
    ASSERT_EQ(toast.posted.size(), 1u);
    dataFolder().Place("settings.json", R"({"store_page_url": "https://store.example/app?id=morvane"})");
    // Settings already read stay in memory; unloading makes the next press read the file just
    // placed. Without it the button would still find no store page.
    platform::Settings::Instance().Unload();
    Click(popup.btnUrl);
    // One in all, as the earlier press opened no link.
    ASSERT_EQ(platform::LinkOpener::Instance().Opened().size(), 1u);
    EXPECT_EQ(platform::LinkOpener::Instance().Opened()[0].url, "https://store.example/app?id=morvane");
    EXPECT_TRUE(popup.IsOpen()) << "the store button leaves the notice open";
}

} // namespace
