/*
 * Makes the parts that developer popups are built from, and holds the effects those popups have on
 * the running game. The makers create an object under the given parent through the kit, style it
 * and hand back a reference to it or its component. PauseGame and ResumeGameUnlessChoiceOpen work
 * as a pair on the time scale and the player's ignore-input flag. Typed numbers go through
 * ReadInteger first and are narrowed by ClampToInt last.
 */
#include "debug/DebugWidgets.h"

#include <limits>

#include "foundation/game/GameManager.h"
#include "game/PlayerManager.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/screens/ScreenKit.h"

namespace morvane::debugui {

platform::Object& Dim(platform::Object& parent) {
    platform::Image& dim =
        kit::Tint("Dim", parent, {0, 0},
                  {platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight * 2}, kit::kDim);
    // Without being a raycast target the layer would darken the screen but let taps through.
    dim.setRaycastTarget(true);
    return dim.object();
}

platform::Object& Panel(std::string name, platform::Object& parent, platform::Vector2 at,
                        platform::Vector2 size) {
    platform::Image& panel = kit::Picture(std::move(name), parent, at, size, "popup_panel");
    panel.setRaycastTarget(true);
    panel.setColor({0.16f, 0.18f, 0.25f, 1.0f});
    return panel.object();
}

platform::Label& Caption(std::string name, platform::Object& parent, platform::Vector2 at,
                         platform::Vector2 size, std::string_view text, float fontSize) {
    platform::Label& label = kit::Text(std::move(name), parent, at, size, fontSize);
    label.setText(std::string(text));
    return label;
}

platform::Button& Button(std::string name, platform::Object& parent, platform::Vector2 at,
                         platform::Vector2 size, std::string_view caption, float fontSize) {
    platform::Button& button =
        kit::Button(std::move(name), parent, at, size, "btn_screen", "Caption", fontSize);
    // A button without a caption label is still returned, just without text.
    if (platform::Label* label = kit::CaptionOf(button))
        label->setText(std::string(caption));
    return button;
}

platform::InputField& Field(std::string name, platform::Object& parent, platform::Vector2 at,
                            platform::Vector2 size, bool integer) {
    platform::Object& o = kit::Box(std::move(name), parent, at, size);
    o.addComponent<platform::Image>().setColor({0.93f, 0.94f, 0.97f, 1.0f});
    platform::InputField& field = o.addComponent<platform::InputField>();
    // Without the integer flag the field keeps its default content type.
    if (integer)
        field.setContentType(platform::ContentType::IntegerNumber);
    // The window draws labels, not fields: the label follows every edit.
    platform::Label& shown = kit::Text("Text", o, {0, 0}, {size.x - 20, size.y}, size.y * 0.55f,
                                       platform::HorizontalAlign::Left, kit::kDarkInk);
    // Typed markup is shown as typed instead of being read as formatting.
    shown.setRichText(false);
    // The callback holds a handle, not a reference, so an edit after the label is destroyed does
    // nothing.
    field.onValueChanged().add([label = shown.handle<platform::Label>()](const std::string& text) {
        label.with([&](platform::Label& l) { l.setText(text); });
    });
    return field;
}

void OnClick(platform::Button& button, std::function<void()> action) {
    // The action is moved into the listener, which owns it from then on.
    button.onClick().add([action = std::move(action)] {
        kit::PlayClick();
        action();
    });
}

void SetShown(const platform::ObjectHandle& object, bool shown) {
    object.with([shown](platform::Object& o) { o.setActive(shown); });
}

bool IsShown(const platform::ObjectHandle& object) {
    // An object that is already gone counts as not shown.
    const platform::Object* o = object.get();
    return o && o->activeSelf();
}

void PauseGame() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(true);
    // Time stops even when there is no player manager to block.
    platform::Runtime::Instance().setTimeScale(0.0f);
}

void ResumeGameUnlessChoiceOpen() {
    if (GameManager::Instance().AnyPopupOpened())
        return;
    // Time returns to GameManager::timeScale rather than to a fixed 1, so a game speed held there
    // survives the pause.
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(false);
}

void ResetPlayerAction() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->ResetPlayerAction();
}

std::optional<int64_t> ReadInteger(std::string_view text) {
    return platform::parseInt64(text);
}

int ClampToInt(int64_t value) {
    // Both bounds are tested in 64 bits before the cast: with a 32-bit int, 3000000000 gives
    // 2147483647 and -3000000000 gives -2147483648.
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace morvane::debugui
