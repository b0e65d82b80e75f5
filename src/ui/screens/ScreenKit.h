#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace morvane::platform {
class Button;
class Image;
class InputField;
class Object;
class RectTransform;
class ScrollView;
class Slider;
} // namespace morvane::platform

namespace morvane {

// The out-of-game screens and their rows are laid out in code through these few makers: each
// makes one named child with its rectangle (centre `at` from the parent's centre, `size`) and
// the one widget it is. Sprites come from the screens' own atlas unless another is named.
namespace kit {

inline constexpr const char* kAtlas = "screens";
inline const platform::Color kInk{0.91f, 0.93f, 0.96f, 1.0f};
inline const platform::Color kDarkInk{0.17f, 0.10f, 0.02f, 1.0f};
inline const platform::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

platform::Object& Box(std::string name, platform::Object& parent, platform::Vector2 at,
                      platform::Vector2 size);
// A full-parent rectangle.
platform::Object& Fill(std::string name, platform::Object& parent);
platform::Image& Picture(std::string name, platform::Object& parent, platform::Vector2 at,
                         platform::Vector2 size, std::string_view sprite = {},
                         std::string_view atlas = kAtlas);
platform::Image& Tint(std::string name, platform::Object& parent, platform::Vector2 at,
                      platform::Vector2 size, const platform::Color& colour);
platform::Label& Text(std::string name, platform::Object& parent, platform::Vector2 at,
                      platform::Vector2 size, float fontSize,
                      platform::HorizontalAlign align = platform::HorizontalAlign::Center,
                      const platform::Color& colour = kInk);
// A button drawn with `sprite` and a caption label named `captionName` (none when empty).
platform::Button& Button(std::string name, platform::Object& parent, platform::Vector2 at,
                         platform::Vector2 size, std::string_view sprite = "btn_screen",
                         std::string captionName = {}, float fontSize = 44);
platform::Label* CaptionOf(platform::Button& button);
// A vertical list: the scroll view with its viewport and a content rectangle that a vertical
// layout group fills from the top and a size fitter grows with its rows; with `columns`, a grid
// of cells of `cell` size, that many to a row.
platform::ScrollView& List(std::string name, platform::Object& parent, platform::Vector2 at,
                           platform::Vector2 size, float spacing = 8.0f, int columns = 0,
                           platform::Vector2 cell = {});
platform::Object& ContentOf(platform::ScrollView& list);
// A one-line text field: a panel whose label shows what was typed, with a caret while focused.
platform::InputField& Field(std::string name, platform::Object& parent, platform::Vector2 at,
                            platform::Vector2 size, float fontSize);
// A horizontal slider with its drawn bar and knob (SliderLook).
platform::Slider& Bar(std::string name, platform::Object& parent, platform::Vector2 at,
                      platform::Vector2 size, bool withKnob);
// The root canvas of a screen, its background and the atlas manager of its icons.
platform::Object& ScreenRoot(std::string name);
// The screen's main camera (half-height 5 world units, centred), through which its tutorial
// bubbles place their pointers at world positions.
void WorldCamera(platform::Object& root);
// The parts every record screen has in the same place: Return at the bottom (its caption
// label named `captionName`, answered), the version in the corner, an arrow with its sign.
platform::Label& ReturnButton(platform::Object& root, std::string name, std::string captionName,
                              platform::Handle<platform::Button>& button);
platform::Handle<platform::Label> VersionLabel(platform::Object& root);
platform::Handle<platform::Button> Arrow(std::string name, platform::Object& parent, platform::Vector2 at,
                                         bool left);

// Underlines the chosen label at size 40 and sets the others plain at size 32.
void HighlightChoice(std::span<const platform::Handle<platform::Label>> labels, int selected);
// Hides every row of a list at once and destroys it at the frame's end, so that a layout made
// right after is already without them.
void RemoveRows(platform::Object& content);
// The click every button and tappable row plays first.
void PlayClick();

} // namespace kit

// Draws a slider: the fill image takes the slider's normalised value, the knob sits at it.
class SliderLook : public platform::Component {
public:
    platform::Handle<platform::Slider> slider;
    platform::Handle<platform::Image> fill;
    platform::Handle<platform::RectTransform> knob;
    void LateUpdate() override;
};

// Draws a text field: its label shows the field's text, and a caret while it is focused.
class FieldLook : public platform::Component {
public:
    platform::Handle<platform::InputField> field;
    platform::Handle<platform::Label> shown;
    void LateUpdate() override;
};

// Whether the escape key (the back key; the back quote too in development builds) was pressed
// this frame.
bool BackKeyPressed();

} // namespace morvane

namespace morvane {

// Icon names of the rows: "job_" and the class's name in lower case ("job_rouge"), "race_" and
// the race's number, a skill's table sprite (empty for an id without a row).
std::string ClassSpriteName(int classType);
std::string RaceSpriteName(int raceType);
std::string SkillSpriteName(int skillId);
// Shows the named sprite of the atlas on the image; a name the atlas lacks (an id without a
// row) hides the image instead of drawing nothing in its place.
void ShowIcon(const platform::Handle<platform::Image>& image, std::string_view atlas,
              const std::string& sprite);

} // namespace morvane
