#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/Vector.h"
#include "platform/ui/Color.h"

namespace morvane::platform {
class Object;
class InputField;
class Slider;
class ScrollView;
} // namespace morvane::platform

namespace morvane::test {

// Drives widgets the way a player would: every action is queued and applied at the input step
// of the next frame, through the same hit testing as the front end. Each action steps the
// frames it needs with the given stepper (World::step).
class UiDriver {
public:
    explicit UiDriver(std::function<void()> stepOneFrame) : step_(std::move(stepOneFrame)) {}

    // The centre of a widget's rectangle in screen pixels.
    static platform::Vector2 screenPoint(const platform::Object& widget);

    // Press and release at a point in one frame.
    void clickAt(const platform::Vector2& screen);
    void click(const platform::Object& widget) { clickAt(screenPoint(widget)); }
    // Press, hold for `frames` frames, release.
    void longPress(const platform::Object& widget, int frames);
    // Press at `from`, move there in `moves` frames, release over `to`.
    void dragAndDrop(const platform::Vector2& from, const platform::Vector2& to, int moves = 4);
    void dragAndDrop(const platform::Object& from, const platform::Object& to, int moves = 4) {
        dragAndDrop(screenPoint(from), screenPoint(to), moves);
    }
    // Focuses the field by a click, types the text and, if asked, ends the edit.
    void type(platform::InputField& field, std::string_view text, bool submit = true);
    void setSlider(platform::Slider& slider, float value);
    void scrollTo(platform::ScrollView& view, float verticalNormalized);

    // Reads.
    static std::string labelText(const platform::Object& o);
    static bool visible(const platform::Object& o);
    static platform::Color colour(const platform::Object& o);
    static std::string spriteName(const platform::Object& o);

private:
    std::function<void()> step_;
};

} // namespace morvane::test
