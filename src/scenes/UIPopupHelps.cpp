/*
 * Builds the help popup and pages through its localized texts. BuildHelpPopup creates the widgets
 * and leaves the dim and the panel hidden, Start attaches the button handlers, and Open shows the
 * first page. The text, the counter and the arrows all follow from `current`, so code that changes
 * it must then call UpdateContent and UpdateNavigationButtons, as ShowPrev and ShowNext do.
 */
#include "scenes/UIPopupHelps.h"

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

void UIPopupHelps::Start() {
    if (platform::Button* b = btnClose.get())
        b->onClick().add([this] { Close(); });
    OnTap(btnLeft, [self = handle<UIPopupHelps>()] { self.with([](UIPopupHelps& p) { p.OnLeft(); }); });
    OnTap(btnRight, [self = handle<UIPopupHelps>()] { self.with([](UIPopupHelps& p) { p.OnRight(); }); });
    UpdateNavigationButtons();
}

void UIPopupHelps::Open() {
    // Each opening starts again at the first page; the texts are set before the panel shows, so
    // the page left last time is not seen.
    current = 1;
    UpdateContent();
    SetActive(mainGo, true);
    SetActive(dimGo, true);
    UpdateNavigationButtons();
    Debug::Log("UIPopupHelps.Open");
}

void UIPopupHelps::Close() {
    SetActive(mainGo, false);
    SetActive(dimGo, false);
}

void UIPopupHelps::UpdateContent() {
    SetText(tmpText, Localized(platform::format("help_{0}", current)));
    SetText(currentText, platform::format("{0}/{1}", current, total));
    Debug::Log(platform::format("UIPopupHelps: page {0}/{1}", current, total));
}

void UIPopupHelps::UpdateNavigationButtons() {
    // With 13 pages, page 1 hides the left arrow, page 13 hides the right one, and pages 2 to 12
    // show both.
    SetShown(btnLeft, current > 1);
    SetShown(btnRight, current < total);
}

// Has no lower bound of its own: the caller makes sure that `current` is above 1, as OnLeft does.
void UIPopupHelps::ShowPrev() {
    --current;
    UpdateContent();
    UpdateNavigationButtons();
}

// The caller keeps `current` below `total`; from 12 this gives "help_13" and "13/13", and the
// right arrow goes.
void UIPopupHelps::ShowNext() {
    ++current;
    UpdateContent();
    UpdateNavigationButtons();
}

void UIPopupHelps::OnLeft() {
    if (current > 1)
        ShowPrev();
}

void UIPopupHelps::OnRight() {
    if (current < total)
        ShowNext();
}

UIPopupHelps& BuildHelpPopup(platform::Object& parent) {
    platform::Object& popup = kit::Fill("UIPopupHelps", parent);
    auto& helps = popup.addComponent<UIPopupHelps>();
    platform::Image& dim = kit::Tint("Dim", popup, {0, 0}, {1080, 1920}, kit::kDim);
    dim.setRaycastTarget(true);
    helps.dimGo = dim.object().handle();
    platform::Object& main = kit::Picture("Main", popup, {0, 0}, {960, 1400}, "popup_panel").object();
    helps.mainGo = main.handle();
    platform::Label& text =
        kit::Text("TmpText", main, {0, 80}, {860, 1060}, 38, platform::HorizontalAlign::Left);
    text.setWordWrap(true);
    text.setAlignment(platform::HorizontalAlign::Left, platform::VerticalAlign::Top);
    helps.tmpText = text.handle<platform::Label>();
    helps.currentText = kit::Text("CurrentText", main, {0, -580}, {300, 80}, 44).handle<platform::Label>();
    helps.btnLeft = kit::Arrow("BtnLeft", main, {-330, -580}, true);
    helps.btnRight = kit::Arrow("BtnRight", main, {330, -580}, false);
    platform::Button& close =
        kit::Button("BtnClose", main, {420, 640}, {100, 100}, "btn_close_x", "CloseText", 50);
    kit::CaptionOf(close)->setText("X"); // the button's picture is plain
    helps.btnClose = close.handle<platform::Button>();
    // Only the dim and the panel are switched off; the popup's root stays active.
    dim.object().setActive(false);
    main.setActive(false);
    return helps;
}

} // namespace morvane
