#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "platform/ui/EventSystem.h"

namespace morvane::platform {
class Label;
class ScrollView;
} // namespace morvane::platform

namespace morvane {

// A tap on the label copies its text to the clipboard and says so in a toast. The toast is a
// rich label: the copied text goes in escaped, so it shows exactly as copied.
class TextClickHandler : public platform::Component, public platform::IPointerClickHandler {
public:
    static constexpr float kToastSeconds = 1.5f;
    static constexpr const char* kToastMiddle = " clicked and copied to clipboard: ";

    platform::Handle<platform::Label> textLabel;

    void Awake() override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void Copy();
};

// The device's local clock as "HH:mm". It ticks in real time, so a popup that holds the game
// does not leave it showing a stale time.
class UITimeDisplay : public platform::Component {
public:
    platform::Handle<platform::Label> timeText;

    void Start() override;
    static std::string ClockText(int hour, int minute);

private:
    platform::Co CoClock();
};

// A list that asks for more when scrolled to its end: shows its loading mark for 2 s of game
// time; one load at a time.
class ScrollViewLoader : public platform::Component {
public:
    static constexpr float kLoadSeconds = 2.0f;
    static constexpr float kEndOfDragTop = 1.002916f;

    platform::Handle<platform::ScrollView> scrollRect;
    platform::ObjectHandle loadingIndicator;
    bool isLoading = false;
    bool isDragging = false;

    void Start() override;
    void OnScroll(const platform::Vector2& normalized);
    void OnBeginDrag();
    void OnEndDrag();

private:
    void StartLoad();
    platform::Co CoLoad();
};

} // namespace morvane
