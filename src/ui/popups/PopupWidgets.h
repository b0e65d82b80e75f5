#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class RectTransform;
} // namespace morvane::platform

namespace morvane {

class ChoicePopups;

// The text of a localisation key in the current language.
std::string Localized(const std::string& key);
// The game screen's choice popup models, or null off the game screen.
ChoicePopups* ChoiceModels();
// A prompt's close: input comes back after `seconds` of game time, through the player manager.
void GiveInputBackAfter(double seconds);

// A window's parts are the children of its packaged template, found by name under the window.
// A missing part is a fault of the template: it is logged once and the part reads as absent.
platform::Object* FindPart(const platform::Object& under, std::string_view name);
template <class T>
platform::Handle<T> FindPartComponent(const platform::Object& under, std::string_view name) {
    platform::Object* part = FindPart(under, name);
    return part ? part->component<T>() : platform::Handle<T>();
}

// A tap on the button plays the click and then runs `action`.
void OnTap(const platform::Handle<platform::Button>& button, std::function<void()> action);

// Small writes that do nothing on an absent part.
void SetText(const platform::Handle<platform::Label>& label, const std::string& text);
void SetActive(const platform::ObjectHandle& part, bool on);
// Shows or hides the object a part's component sits on.
template <class T> void SetShown(const platform::Handle<T>& part, bool on) {
    if (T* component = part.get())
        component->object().setActive(on);
}
// The sprite of the named atlas at its native size; an unknown name leaves the image empty.
void SetSprite(const platform::Handle<platform::Image>& image, std::string_view atlas, std::string_view name,
               bool nativeSize = false);

} // namespace morvane
