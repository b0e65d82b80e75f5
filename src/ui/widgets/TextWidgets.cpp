/*
 * Links labels and a scroll view to the clipboard, the clock and a loading mark. Pointer and
 * scroll events come in through callbacks, and anything that takes time runs as a coroutine. The
 * two flags of the loader decide whether a scroll event may start a load.
 */
#include "ui/widgets/TextWidgets.h"

#include <cstdio>

#include "foundation/core/Debug.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Clock.h"
#include "platform/services/Clipboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollView.h"

namespace morvane {

void TextClickHandler::Awake() {
    textLabel = component<platform::Label>();
    if (!textLabel)
        Debug::LogError("TextClickHandler: no text label on " + name());
}

void TextClickHandler::OnPointerClick(platform::PointerEventData&) {
    Copy();
}

void TextClickHandler::Copy() {
    const platform::Label* label = textLabel.get();
    // Empty text leaves the clipboard as it was and shows no toast.
    if (!label || label->text().empty())
        return;
    const std::string copied = label->text();
    platform::Clipboard::Instance().SetText(copied);
    ShowToast("TextClickHandler" + std::string(kToastMiddle) + platform::escapeRichText(copied),
              kToastSeconds);
}

std::string UITimeDisplay::ClockText(int hour, int minute) {
    char buffer[16];
    // Both parts are padded to two digits, so 9 and 5 give "09:05".
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
    return buffer;
}

void UITimeDisplay::Start() {
    StartRoutine(CoClock());
}

platform::Co UITimeDisplay::CoClock() {
    for (;;) {
        // The time is written before the first wait, so the label is right from the start.
        const platform::DateTime now = platform::DateTime::Now();
        if (platform::Label* label = timeText.get())
            label->setText(ClockText(now.Hour(), now.Minute()));
        co_await platform::realSeconds(1.0);
    }
}

void ScrollViewLoader::Start() {
    platform::ScrollView* view = scrollRect.get();
    if (!view)
        return;
    // The callbacks hold a handle instead of a bare pointer, so an event that arrives after this
    // component is gone does nothing.
    platform::Handle<ScrollViewLoader> self = handle<ScrollViewLoader>();
    view->onValueChanged().add([self](platform::Vector2 n) {
        if (ScrollViewLoader* loader = self.get())
            loader->OnScroll(n);
    });
    view->onBeginDrag().add([self](platform::PointerEventData&) {
        if (ScrollViewLoader* loader = self.get())
            loader->OnBeginDrag();
    });
    view->onEndDrag().add([self](platform::PointerEventData&) {
        if (ScrollViewLoader* loader = self.get())
            loader->OnEndDrag();
    });
}

void ScrollViewLoader::OnScroll(const platform::Vector2& normalized) {
    // Scroll events during a drag are ignored; the release decides then through OnEndDrag.
    if (!isDragging && !isLoading && normalized.y < 0.1f)
        StartLoad();
}

void ScrollViewLoader::OnBeginDrag() {
    isDragging = true;
}

void ScrollViewLoader::OnEndDrag() {
    isDragging = false;
    const platform::ScrollView* view = scrollRect.get();
    if (view && view->verticalNormalizedPosition() > kEndOfDragTop && !isLoading)
        StartLoad();
}

void ScrollViewLoader::StartLoad() {
    // The flag is set before the routine starts, so further scroll events cannot start a second
    // load.
    isLoading = true;
    StartRoutine(CoLoad());
}

platform::Co ScrollViewLoader::CoLoad() {
    if (platform::Object* mark = loadingIndicator.get())
        mark->setActive(true);
    co_await platform::seconds(kLoadSeconds);
    if (platform::Object* mark = loadingIndicator.get())
        mark->setActive(false);
    // Cleared even when there is no loading mark, or no later load could start.
    isLoading = false;
}

} // namespace morvane
