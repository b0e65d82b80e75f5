#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Vector.h"
#include "platform/ui/Selectable.h"

namespace morvane::platform {
class Button;
class Image;
class InputField;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

// The developers' popups are laid out in code with these few makers, over the screens' kit:
// their labels are fixed developer texts, and they exist only where the debug hooks do.
namespace debugui {

// The full-screen dimming layer; it takes the taps meant for what lies under it.
platform::Object& Dim(platform::Object& parent);
// A panel of `size` centred at `at`, drawn as a popup panel.
platform::Object& Panel(std::string name, platform::Object& parent, platform::Vector2 at,
                        platform::Vector2 size);
platform::Label& Caption(std::string name, platform::Object& parent, platform::Vector2 at,
                         platform::Vector2 size, std::string_view text, float fontSize = 36);
platform::Button& Button(std::string name, platform::Object& parent, platform::Vector2 at,
                         platform::Vector2 size, std::string_view caption, float fontSize = 38);
// A one-line text entry with its background and a label that shows what it holds.
platform::InputField& Field(std::string name, platform::Object& parent, platform::Vector2 at,
                            platform::Vector2 size, bool integer);
// Binds a click (with the click sound first) to `action`.
void OnClick(platform::Button& button, std::function<void()> action);
// Binds a click to an action on the popup (a member or a callable taking it) while it lives.
template <class Popup, class Action>
void BindTo(const platform::Handle<platform::Button>& button, Popup& popup, Action action) {
    auto self = popup.template handle<Popup>();
    if (platform::Button* b = button.get())
        OnClick(*b, [self, action] { self.with([&](Popup& p) { std::invoke(action, p); }); });
}

void SetShown(const platform::ObjectHandle& object, bool shown);
bool IsShown(const platform::ObjectHandle& object);

// What every pausing developer popup does to the game screen: time stops and the board takes
// no touch while it is open.
void PauseGame();
// Gives time and input back, but never under an open item shop, upgrade or level-up popup,
// which keeps the game paused until it closes itself.
void ResumeGameUnlessChoiceOpen();
// The half-made selection on the board is dropped (on the game screen only).
void ResetPlayerAction();

// A field's text as a whole number: read as 64 bits, so that negating or subtracting the
// smallest int cannot overflow; none for text that is not an integer.
std::optional<int64_t> ReadInteger(std::string_view text);
int ClampToInt(int64_t value);

} // namespace debugui
} // namespace morvane
