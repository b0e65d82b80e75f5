/*
 * Opens the help and about popups in a bare scene and drives them by clicks and frames. The help
 * test walks through the pages and checks which arrows are shown. The about tests first fill the
 * message table and the localisation, then open the popup, start a member's message and watch the
 * label frame by frame until the default text "Hi" returns. That return is their sign that typing
 * has ended, so Localise always loads it along with the message under test.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/Text.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UIPopupAbout.h"
#include "scenes/UIPopupHelps.h"

using namespace morvane;

namespace {

// The menu's two information popups on a canvas of their own.
class InfoPopupsTest : public test::ScreensWorld {
protected:
    // Popup is deduced from the builder function, so callers pass just &BuildHelpPopup or
    // &BuildAboutPopup. The root gets its RectTransform and Canvas before the builder hangs the
    // popup under it.
    template <class Popup> Popup& OpenOnCanvas(Popup& (*build)(platform::Object&)) {
        Open("PopupScene", [build] {
            platform::Object& root = platform::Object::Create("PopupScene");
            root.addComponent<platform::RectTransform>();
            root.addComponent<platform::Canvas>();
            build(root);
        });
        step();
        Popup* popup = runtime().findObjectOfType<Popup>(true);
        // Throws because a function returning a reference cannot use ASSERT_*.
        if (!popup)
            throw std::runtime_error("no popup");
        popup->Open();
        step();
        return *popup;
    }
    // Replaces the whole table, so a member not listed in rows has no message at all. Ids are
    // given out from 1 in the order of the rows.
    void Messages(std::vector<std::pair<std::string, std::string>> rows) {
        DataManager::Instance().aboutMessageDatas = DataTable<int, AboutMessageData>("about_message_data");
        int id = 1;
        for (auto& [name, key] : rows)
            DataManager::Instance().aboutMessageDatas.Add(AboutMessageData{id++, name, key});
    }
    // The text is pasted into the JSON as it is, so a quote or backslash in it would have to
    // arrive already escaped.
    void Localise(const std::string& key, const std::string& text) {
        LocalizationManager::Instance().LoadLocalizationDataFromText(
            "[{\"id\":\"menu_about_default_message\",\"en\":\"Hi\"},"
            "{\"id\":\"" +
            key + "\",\"en\":\"" + text + "\"}]");
    }
};

TEST_F(InfoPopupsTest, HelpPagesFromOneToThirteenAndOpensOnTheFirst) {
    UIPopupHelps& help = OpenOnCanvas(&BuildHelpPopup);
    EXPECT_TRUE(Shown(help.mainGo));
    EXPECT_TRUE(Shown(help.dimGo));
    EXPECT_EQ(Text(help.currentText), "1/13");
    EXPECT_EQ(Text(help.tmpText), Key("help_1"));
    EXPECT_FALSE(Shown(help.btnLeft));
    EXPECT_TRUE(Shown(help.btnRight));
    test::UiDriver ui = Ui();
    for (int page = 2; page <= 13; ++page) {
        ui.click(R(help.btnRight).object());
        SCOPED_TRACE(page);
        EXPECT_EQ(Text(help.currentText), std::to_string(page) + "/13");
        EXPECT_EQ(Text(help.tmpText), Key("help_" + std::to_string(page)));
        EXPECT_TRUE(Shown(help.btnLeft));
        // The right arrow goes away on page 13 only, the left one is there from page 2 on.
        EXPECT_EQ(Shown(help.btnRight), page < 13);
    }
    // The arrow is hidden on the last page and cannot be clicked, so the handler is called
    // directly to test its upper bound.
    help.OnRight(); // past the last page: nothing
    EXPECT_EQ(help.current, 13);
    // Six steps back from 13 lead to page 7.
    for (int i = 0; i < 6; ++i)
        ui.click(R(help.btnLeft).object());
    EXPECT_EQ(Text(help.currentText), "7/13");
    ui.click(R(help.btnClose).object());
    EXPECT_FALSE(Shown(help.mainGo));
    EXPECT_FALSE(Shown(help.dimGo));
    // Closed on page 7, the popup must start again on page 1 and not where it was left.
    help.Open();
    EXPECT_EQ(Text(help.currentText), "1/13");
    EXPECT_FALSE(Shown(help.btnLeft));
}

// A member's message is typed in double quotes, character by character; the member buttons and
// Close stay off until the default text is back, the community link works throughout.
TEST_F(InfoPopupsTest, AboutTypesAMembersMessageAndLocksTheButtonsUntilTheDefaultIsBack) {
    Messages({{"QD", "about_dq_message_0"}});
    Localise("about_dq_message_0", "a b");
    UIPopupAbout& about = OpenOnCanvas(&BuildAboutPopup);
    about.discordUrl = "https://example.org/community";
    EXPECT_EQ(Text(about.aboutMessageText), "Hi");
    test::UiDriver ui = Ui();
    // Taken before the click, because the button shakes afterwards; the shake moves x only and
    // must end exactly here.
    const platform::Vector3 rest = R(about.btnQD).object().transform().localPosition();
    ui.click(R(about.btnQD).object());
    stepFrames(3);
    EXPECT_NE(R(about.btnQD).object().transform().localPosition().x, rest.x); // shaking
    EXPECT_EQ(R(about.btnQD).object().transform().localPosition().y, rest.y);
    EXPECT_FALSE(R(about.btnBRAM).interactable());
    EXPECT_FALSE(R(about.btnClose).interactable());
    ui.click(R(about.btnDiscord).object());
    ASSERT_EQ(platform::LinkOpener::Instance().Opened().size(), 1u);

    // "\"a b\"": four characters that pop (0.1 s and 0.01 s each), one space (0.01 s).
    std::vector<std::string> seen;
    // Notes the text only when it changes, so each typing step appears once however many frames it
    // lasts. Typing takes about 4 x 0.11 + 0.01 = 0.45 s; the limit of 200 frames ends the loop if
    // the default never returns.
    for (int frame = 0; frame < 200 && R(about.aboutMessageText).text() != "Hi"; ++frame) {
        const std::string text = R(about.aboutMessageText).text();
        if (seen.empty() || seen.back() != text)
            seen.push_back(text);
        step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"\"", "\"a", "\"a ", "\"a b", "\"a b\""}));
    EXPECT_TRUE(R(about.btnBRAM).interactable());
    EXPECT_TRUE(R(about.btnClose).interactable());
    stepSeconds(0.4);
    EXPECT_EQ(R(about.btnQD).object().transform().localPosition().x, rest.x);
}

TEST_F(InfoPopupsTest, AMemberWithoutMessagesTypesTheFallbackInQuotes) {
    Messages({{"QD", "about_dq_message_0"}});
    Localise("about_dq_message_0", "x");
    UIPopupAbout& about = OpenOnCanvas(&BuildAboutPopup);
    EXPECT_EQ(UIPopupAbout::DrawMessage("HL"), "\"No messages available.\"");
    // With a single row for this member the drawn message is certain.
    EXPECT_EQ(UIPopupAbout::DrawMessage("QD"), "\"x\"");
    about.ShowMessage("HL");
    // The fallback has 22 characters that pop and 2 spaces, about 22 x 0.11 + 2 x 0.01 = 2.44 s at
    // the pace given in the test above, hence the larger frame limit.
    ASSERT_TRUE(
        stepUntil([&] { return R(about.aboutMessageText).text() == "\"No messages available.\""; }, 400));
    ASSERT_TRUE(stepUntil([&] { return R(about.aboutMessageText).text() == "Hi"; }, 100));
}

// Typing goes by code point: a character outside the basic plane is never shown half, and the
// glyph that pops is the one of the character just typed, also after a tag.
TEST_F(InfoPopupsTest, AboutTypesByCodePointAndPopsTheGlyphOfTheTypedCharacter) {
    Messages({{"HL", "about_hl_message_0"}});
    // The literal is split before "c" because a hex escape takes in every hex digit that follows:
    // written together, \x80c would be read as one escape.
    Localise("about_hl_message_0", "<b>ab</b>\xF0\x9F\x98\x80"
                                   "c");
    UIPopupAbout& about = OpenOnCanvas(&BuildAboutPopup);
    about.ShowMessage("HL");
    bool sawEmoji = false;
    int popped = 0;
    for (int frame = 0; frame < 400 && R(about.aboutMessageText).text() != "Hi"; ++frame) {
        platform::Label& label = R(about.aboutMessageText);
        const std::u16string units = label.textUtf16();
        // A text ending in a unit from D800 to DBFF has the first half of a surrogate pair without
        // its second.
        ASSERT_FALSE(!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) << "a split pair";
        // Only the glyph of the last typed character is ever scaled.
        for (int g = 0; g < label.glyphCount(); ++g)
            if (label.glyph(g).scale != 1.0f) {
                // The popping glyph must start where the last character starts: one unit before
                // the end, or two for a surrogate pair. With the emoji just typed the text is 12
                // units long (quote 1, tags 7, letters 2, pair 2), so its index is 10.
                EXPECT_EQ(label.glyph(g).sourceIndex, int(units.size()) - (units.back() >= 0xDC00 ? 2 : 1));
                sawEmoji |= label.glyph(g).codepoint == U'\U0001F600';
                ++popped;
            }
        step();
    }
    // Without this the loop could pass without ever having checked the emoji's glyph.
    EXPECT_TRUE(sawEmoji);
    EXPECT_GT(popped, 20); // about six frames for each of the four visible characters
    EXPECT_EQ(R(about.aboutMessageText).text(), "Hi");
}

} // namespace
