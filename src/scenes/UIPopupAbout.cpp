/*
 * Runs the about popup, where a tap on a member's button types out one of that member's messages.
 * BuildAboutPopup creates the parts and fills the handles that Start then connects. A tap leads
 * through ShowMessage to a routine that draws a message, types it character by character with a
 * short pop on each, and finally puts the default text back. The routine switches the buttons off
 * while it runs, so messages do not overlap.
 */
#include "scenes/UIPopupAbout.h"

#include <algorithm>
#include <vector>

#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/services/LinkOpener.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

// The handles must be filled before this runs, since a button missing now gets no listener later.
void UIPopupAbout::Start() {
    auto member = [this](const platform::Handle<platform::Button>& button, const char* name) {
        // The button's handle and the name are copied into the listener, because the helper's
        // arguments are gone by the time of a click. Popup and button are both looked up again
        // then, and either one missing cancels the tap.
        if (platform::Button* b = button.get())
            b->onClick().add([self = handle<UIPopupAbout>(), button, name = std::string(name)] {
                UIPopupAbout* popup = self.get();
                platform::Button* pressed = button.get();
                if (!popup || !pressed)
                    return;
                popup->OnButtonClicked(*pressed);
                popup->ShowMessage(name);
            });
    };
    member(btnBRAM, "BRAM");
    member(btnQD, "QD");
    member(btnHL, "HL");
    if (platform::Button* b = btnDiscord.get())
        b->onClick().add([this] {
            // With no address configured the button does nothing.
            if (!discordUrl.empty())
                platform::LinkOpener::Instance().Open(discordUrl);
        });
    if (platform::Button* b = btnClose.get())
        b->onClick().add([this] { Close(); });
}

void UIPopupAbout::Open() {
    SetActive(mainGo, true);
    SetActive(dimGo, true);
    ShowDefaultMessage();
    Debug::Log("UIPopupAbout.Open");
}

void UIPopupAbout::Close() {
    HideMessage();
    SetActive(mainGo, false);
    SetActive(dimGo, false);
}

void UIPopupAbout::ShowDefaultMessage() {
    SetText(aboutMessageText, Localized("menu_about_default_message"));
    SetShown(aboutMessageText, true);
}

void UIPopupAbout::HideMessage() {
    SetText(aboutMessageText, "");
    SetShown(aboutMessageText, false);
}

void UIPopupAbout::OnButtonClicked(platform::Button& button) {
    // The strength lies on x alone, so the button shakes sideways, by 20 for 0.3 with the default
    // fields.
    platform::tween::shakePosition(button.object(), shakeDuration, {shakeStrength, 0, 0}, 10, 90.0f, true);
}

void UIPopupAbout::ShowMessage(const std::string& name) {
    ShowDefaultMessage();
    // Stops a routine still running before starting the next, or two of them would write to the
    // same label in turn.
    messageRoutine.stop();
    messageRoutine = StartRoutine(ShowMessageCoroutine(name));
}

// The community button is left out on purpose of the list, so it keeps working while a message is
// typed.
void UIPopupAbout::SetButtonsInteractable(bool interactable) {
    for (const auto* button : {&btnBRAM, &btnQD, &btnHL, &btnClose})
        if (platform::Button* b = button->get())
            b->setInteractable(interactable);
}

// Gathers the keys of all rows with the member's name and picks one at random; a key listed twice
// is twice as likely. A member without rows gets the fixed text, which is not localized.
std::string UIPopupAbout::DrawMessage(const std::string& name) {
    std::vector<std::string> keys;
    for (const AboutMessageData& row : DataManager::Instance().aboutMessageDatas)
        if (row.name == name)
            keys.push_back(row.message_key);
    if (keys.empty())
        return std::string("\"") + kNoMessages + "\"";
    const auto random = platform::Random::fresh();
    return "\"" + Localized(keys[size_t(random->Next(0, int(keys.size())))]) + "\"";
}

// The name is taken by value so that the coroutine owns it; a reference could outlive the caller's
// string across a suspension.
platform::Co UIPopupAbout::ShowMessageCoroutine(std::string name) {
    const std::string message = DrawMessage(name);
    SetText(aboutMessageText, "");
    SetShown(aboutMessageText, true);
    // Off for the whole typing and the pause after it; the last line of the routine switches the
    // buttons on again.
    SetButtonsInteractable(false);
    Debug::Log("UIPopupAbout: typing a message of " + name);
    co_await TypeText(message);
    co_await platform::seconds(kAfterMessage);
    ShowDefaultMessage();
    SetButtonsInteractable(true);
}

platform::Co UIPopupAbout::TypeText(std::string message) {
    SetText(aboutMessageText, "");
    // One code point at a time, so a character outside the basic plane is never split.
    const std::u16string units = platform::toUtf16(message);
    size_t i = 0;
    while (i < units.size()) {
        // A high surrogate followed by a low one forms a single character: U+1F600 is D83D DE00,
        // so length is 2 and both units appear together. A lone surrogate counts as one unit.
        const bool pair = units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        const size_t length = pair ? 2 : 1;
        // The label gets the whole prefix each time, not just the new character: "Hey" is set as
        // H, He, Hey.
        if (platform::Label* label = aboutMessageText.get())
            label->setText(platform::toUtf8(units.substr(0, i + length)));
        // Waits for the pop to finish before the next character, so a visible one takes at least
        // 0.1 plus the 0.01 pause. The index is that of the character's first UTF-16 unit.
        co_await AnimateCharacter(int(i));
        co_await platform::seconds(kCharacterPause);
        i += length;
    }
}

platform::Co UIPopupAbout::AnimateCharacter(int sourceIndex) {
    platform::Label* label = aboutMessageText.get();
    if (!label)
        co_return;
    // The text has only just changed, so the layout is rebuilt before its glyphs are searched.
    label->forceMeshUpdate();
    // The laid-out glyph of that character: tags before it lay out nothing, so the glyph's
    // position in the layout is not the character's position in the text.
    int glyph = -1;
    for (int g = 0; g < label->glyphCount(); ++g)
        if (label->glyph(g).sourceIndex == sourceIndex) {
            glyph = g;
            break;
        }
    // A character with no glyph, or an invisible one, gets no pop and costs no frame here.
    if (glyph < 0 || !label->glyph(glyph).visible)
        co_return;
    float t = 0.0f;
    while (t < kPopSeconds) {
        // The scale grows from 1 towards 1.5, being 1.25 halfway at 0.05. The label is looked up
        // again on each pass because it may have gone while the coroutine was suspended.
        if (platform::Label* l = aboutMessageText.get())
            l->setGlyphScale(glyph, 1.0f + 0.5f * std::min(t / kPopSeconds, 1.0f));
        co_await platform::nextFrame();
        t += float(platform::Runtime::Instance().deltaTime());
    }
    // The loop ends with the glyph still enlarged, so its size is put back here.
    if (platform::Label* l = aboutMessageText.get())
        l->setGlyphScale(glyph, 1.0f);
}

UIPopupAbout& BuildAboutPopup(platform::Object& parent) {
    platform::Object& popup = kit::Fill("UIPopupAbout", parent);
    auto& about = popup.addComponent<UIPopupAbout>();
    about.discordUrl = platform::Settings::Instance().GetOr("community_url");
    platform::Image& dim = kit::Tint("Dim", popup, {0, 0}, {1080, 1920}, kit::kDim);
    // Lets the dim layer take the touches that would otherwise reach the menu behind it.
    dim.setRaycastTarget(true);
    about.dimGo = dim.object().handle();
    platform::Object& main = kit::Picture("Main", popup, {0, 0}, {960, 1200}, "popup_panel").object();
    about.mainGo = main.handle();
    platform::Label& text = kit::Text("AboutMessageText", main, {0, 200}, {860, 600}, 40);
    text.setWordWrap(true);
    about.aboutMessageText = text.handle<platform::Label>();
    const char* names[] = {"BRAM", "QD", "HL"};
    // Runs parallel to names: entry i of both belongs to the same button, so a new member needs a
    // place in each, and the loop's count raised.
    platform::Handle<platform::Button>* fields[] = {&about.btnBRAM, &about.btnQD, &about.btnHL};
    for (int i = 0; i < 3; ++i) {
        // The x positions come to -300, 0 and 300.
        platform::Button& b =
            kit::Button(std::string("Btn") + names[i], main, {-300.0f + 300.0f * float(i), -250}, {260, 120},
                        "btn_member", "Name", 44);
        kit::CaptionOf(b)->setText(names[i]);
        *fields[i] = b.handle<platform::Button>();
    }
    platform::Button& community =
        kit::Button("BtnDiscord", main, {0, -450}, {420, 120}, "btn_screen", "CommunityText", 40);
    kit::CaptionOf(community)->setText(Localized("menu_discord"));
    about.btnDiscord = community.handle<platform::Button>();
    platform::Button& close =
        kit::Button("BtnClose", main, {420, 540}, {100, 100}, "btn_close_x", "CloseText", 50);
    kit::CaptionOf(close)->setText("X"); // the button's picture is plain
    about.btnClose = close.handle<platform::Button>();
    // Just these two parts are hidden; the popup object itself stays active, and Open and Close
    // switch the same two.
    dim.object().setActive(false);
    main.setActive(false);
    return about;
}

} // namespace morvane
