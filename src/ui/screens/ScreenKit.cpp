/*
 * Makes the widgets from which the screens are laid out, keeps drawn fields and sliders in step
 * with their state, and finds icons by name. Nearly all the makers go through Box, which creates
 * the child and its rectangle, and then add the widget and its look; larger ones such as Button,
 * Field and Bar combine the smaller ones. Field and Bar also attach a look component that copies
 * the widget's state to its label or images in LateUpdate, so callers change the widget and not
 * the drawing. The sprite name helpers return names for ShowIcon, where an empty name means that
 * the image is to be hidden.
 */
#include "ui/screens/ScreenKit.h"

#include <vector>

#include "foundation/assets/AtlasManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/DataManager.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/services/Audio.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

namespace morvane {
namespace kit {

using platform::Object;
using platform::Vector2;

Object& Box(std::string name, Object& parent, Vector2 at, Vector2 size) {
    Object& o = Object::Create(std::move(name), &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

// Anchors on opposite corners with a zero size delta tie the rectangle to its parent's edges, so
// it follows the parent's size instead of having one of its own.
Object& Fill(std::string name, Object& parent) {
    Object& o = Object::Create(std::move(name), &parent);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setAnchors({0, 0}, {1, 1});
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});
    return o;
}

platform::Image& Picture(std::string name, Object& parent, Vector2 at, Vector2 size, std::string_view sprite,
                         std::string_view atlas) {
    auto& image = Box(std::move(name), parent, at, size).addComponent<platform::Image>();
    // Pictures are laid over buttons and rows, so they must not take the taps meant for what lies
    // beneath them.
    image.setRaycastTarget(false);
    // Without a sprite name the image is left bare for the caller to fill later, as the class and
    // rank cells do with their icons.
    if (!sprite.empty())
        image.setSprite(atlas, sprite);
    return image;
}

platform::Image& Tint(std::string name, Object& parent, Vector2 at, Vector2 size,
                      const platform::Color& colour) {
    platform::Image& image = Picture(std::move(name), parent, at, size, "dim");
    image.setColor(colour);
    return image;
}

platform::Label& Text(std::string name, Object& parent, Vector2 at, Vector2 size, float fontSize,
                      platform::HorizontalAlign align, const platform::Color& colour) {
    auto& label = Box(std::move(name), parent, at, size).addComponent<platform::Label>();
    label.setFontSize(fontSize);
    label.setColor(colour);
    label.setAlignment(align, platform::VerticalAlign::Middle);
    // Captions cover their whole button, so a label that caught taps would stand between the
    // finger and the button.
    label.setRaycastTarget(false);
    return label;
}

platform::Button& Button(std::string name, Object& parent, Vector2 at, Vector2 size, std::string_view sprite,
                         std::string captionName, float fontSize) {
    Object& o = Box(std::move(name), parent, at, size);
    // The image is made here and not through Picture, which would turn off its raycast target and
    // leave the button without a surface to tap.
    auto& image = o.addComponent<platform::Image>();
    image.setSprite(kAtlas, sprite);
    auto& button = o.addComponent<platform::Button>();
    if (!captionName.empty()) {
        // The caption gets its name and style here but no text; callers fill it in, for example
        // through CaptionOf.
        platform::Label& caption = Text(std::move(captionName), o, {0, 0}, size, fontSize,
                                        platform::HorizontalAlign::Center, kDarkInk);
        caption.setFontStyle(platform::FontStyle::Bold);
    }
    return button;
}

// Looks at direct children only and returns the first label found, or null for a button made
// without a caption name.
platform::Label* CaptionOf(platform::Button& button) {
    for (Object* child : button.object().children())
        if (auto* label = child->getComponent<platform::Label>())
            return label;
    return nullptr;
}

platform::ScrollView& List(std::string name, Object& parent, Vector2 at, Vector2 size, float spacing,
                           int columns, Vector2 cell) {
    Object& o = Box(std::move(name), parent, at, size);
    // A clear image takes the drags that fall between the rows.
    o.addComponent<platform::Image>().setColor(platform::Color::clear());
    auto& view = o.addComponent<platform::ScrollView>();
    Object& content = Object::Create("Content", &o);
    auto& rect = content.addComponent<platform::RectTransform>();
    // A positive column count chooses the grid; zero, the default, chooses the vertical group, and
    // `cell` is then ignored.
    if (columns > 0) {
        auto& grid = content.addComponent<platform::GridLayoutGroup>();
        grid.cellSize = cell;
        grid.spacing = {spacing, spacing};
        grid.fixedColumnCount = columns;
        grid.childAlignment = platform::ChildAlignment::UpperCenter;
    } else {
        auto& group = content.addComponent<platform::VerticalLayoutGroup>();
        group.spacing = spacing;
        group.childAlignment = platform::ChildAlignment::UpperCenter;
    }
    content.addComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
    // The content hangs from the viewport's top-left corner, as wide as the list.
    view.setContent(&rect);
    // Only the width is fixed here. The height starts at 0 and is left to the size fitter, which
    // follows the rows as they are added.
    rect.setSizeDelta({size.x, 0});
    return view;
}

// The list must already have its content set, as List does; there is no check for a missing one.
Object& ContentOf(platform::ScrollView& list) {
    return list.content()->object();
}

platform::InputField& Field(std::string name, Object& parent, Vector2 at, Vector2 size, float fontSize) {
    Object& o = Box(std::move(name), parent, at, size);
    o.addComponent<platform::Image>().setSprite(kAtlas, "row_panel");
    auto& field = o.addComponent<platform::InputField>();
    // The label is 40 narrower than the panel and centred on it, which leaves 20 pixels free on
    // each side.
    platform::Label& shown = Text("Text", o, {0, 0}, {size.x - 40, size.y}, fontSize);
    // What was typed is shown as it stands, never read as markup.
    shown.setRichText(false);
    // The field holds the typed text and the label only draws it; FieldLook carries it from one to
    // the other.
    auto& look = o.addComponent<FieldLook>();
    look.field = field.handle<platform::InputField>();
    look.shown = shown.handle<platform::Label>();
    return field;
}

platform::Slider& Bar(std::string name, Object& parent, Vector2 at, Vector2 size, bool withKnob) {
    Object& o = Box(std::move(name), parent, at, size);
    auto& back = o.addComponent<platform::Image>();
    back.setSprite(kAtlas, "bar_back");
    back.setColor({0.16f, 0.18f, 0.25f, 1.0f});
    auto& slider = o.addComponent<platform::Slider>();
    platform::Image& fill = Picture("Fill", o, {0, 0}, size, "bar_fill");
    fill.setColor({0.30f, 0.69f, 0.48f, 1.0f});
    // A filled image is cut off at its fill amount instead of being resized, so SliderLook can
    // pass the slider's value from 0 to 1 straight to it.
    fill.setType(platform::ImageType::Filled);
    fill.setFillMethod(platform::FillMethod::Horizontal);
    auto& look = o.addComponent<SliderLook>();
    look.slider = slider.handle<platform::Slider>();
    look.fill = fill.handle<platform::Image>();
    // The knob is 1.6 times the bar's height, so a bar 20 high gets a knob of 32. Without a knob
    // the handle stays empty and SliderLook skips that part.
    if (withKnob) {
        platform::Image& knob = Picture("Knob", o, {0, 0}, {size.y * 1.6f, size.y * 1.6f}, "btn_knob");
        look.knob = knob.object().component<platform::RectTransform>();
    }
    return slider;
}

Object& ScreenRoot(std::string name) {
    Object& root = Object::Create(std::move(name));
    root.addComponent<platform::RectTransform>();
    root.addComponent<platform::Canvas>();
    Picture("Background", root, {0, 0},
            {platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight}, "screen_bg")
        .setColor({0.09f, 0.10f, 0.15f, 1.0f});
    Object& atlases = Object::Create("AtlasManager", &root);
    atlases.addComponent<AtlasManager>().arrAtlas = AtlasManager::RegisteredAtlases();
    return root;
}

void WorldCamera(Object& root) {
    Object& camera = Object::Create("Main Camera", &root);
    camera.setTag("MainCamera");
    camera.addComponent<platform::Camera>().setOrthographicSize(5.0f);
    // The camera stands back from the plane z = 0, so that what lies on that plane is in front of
    // it.
    camera.transform().setPosition({0, 0, -10});
}

platform::Label& ReturnButton(Object& root, std::string name, std::string captionName,
                              platform::Handle<platform::Button>& button) {
    platform::Button& b =
        Button(std::move(name), root, {0, -860}, {380, 120}, "btn_screen", std::move(captionName));
    button = b.handle<platform::Button>();
    // The caption is dereferenced without a check, so `captionName` must not be empty: Button
    // makes no label for an empty name.
    return *CaptionOf(b);
}

platform::Handle<platform::Label> VersionLabel(Object& root) {
    return Text("VersionText", root, {380, -930}, {300, 40}, 28, platform::HorizontalAlign::Right)
        .handle<platform::Label>();
}

platform::Handle<platform::Button> Arrow(std::string name, Object& parent, Vector2 at, bool left) {
    platform::Button& b = Button(std::move(name), parent, at, {120, 120},
                                 left ? "btn_arrow_left" : "btn_arrow_right", "Sign", 64);
    CaptionOf(b)->setText(left ? "<" : ">");
    return b.handle<platform::Button>();
}

// Empty handles are skipped but still count as positions, so `selected` refers to the place in the
// span. A value outside the span, such as -1, leaves all labels plain.
void HighlightChoice(std::span<const platform::Handle<platform::Label>> labels, int selected) {
    for (size_t i = 0; i < labels.size(); ++i)
        if (platform::Label* label = labels[i].get()) {
            const bool on = int(i) == selected;
            label->setFontStyle(on ? platform::FontStyle::Underline : platform::FontStyle::Normal);
            label->setFontSize(on ? 40.0f : 32.0f);
        }
}

void RemoveRows(Object& content) {
    // Walks a copy of the child list, so that taking rows away cannot disturb the loop.
    for (Object* row : std::vector<Object*>(content.children())) {
        row->setActive(false);
        row->destroy();
    }
    // The rebuild must follow the loop: by then the rows are inactive, and the content shrinks at
    // once instead of keeping its old height until a later layout pass.
    platform::rebuildLayoutImmediate(content);
}

void PlayClick() {
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::click1));
}

} // namespace kit

// Runs in the late pass, after the frame's Update calls, so the label shows what they left in the
// field.
void FieldLook::LateUpdate() {
    const platform::InputField* f = field.get();
    platform::Label* label = shown.get();
    if (!f || !label)
        return;
    // The caret exists only in the drawn text: a focused field holding "abc" shows "abc|", while
    // its own text stays "abc".
    const std::string text = f->text() + (f->focused() ? "|" : "");
    // Setting the text only on a change spares the label needless work on the frames when nothing
    // was typed.
    if (label->text() != text)
        label->setText(text);
}

void SliderLook::LateUpdate() {
    const platform::Slider* s = slider.get();
    if (!s)
        return;
    const float n = s->normalizedValue();
    if (platform::Image* f = fill.get())
        f->setFillAmount(n);
    if (platform::RectTransform* k = knob.get())
        if (const platform::RectTransform* bar = s->object().getComponent<platform::RectTransform>())
            k->setAnchoredPosition({(n - 0.5f) * bar->width(), 0});
}

bool BackKeyPressed() {
    return platform::Input::GetKeyDown(platform::KeyCode::Escape) ||
           (Debug::isDebugBuild() && platform::Input::GetKeyDown(platform::KeyCode::BackQuote));
}

} // namespace morvane

namespace morvane {

std::string ClassSpriteName(int classType) {
    return "job_" + platform::toLower(platform::enumName(eClassType(classType)));
}

std::string RaceSpriteName(int raceType) {
    return "race_" + std::to_string(raceType);
}

// The name comes from the skill's table row and is not built from the id. The empty string for an
// unknown id makes ShowIcon hide the image.
std::string SkillSpriteName(int skillId) {
    auto row = DataManager::Instance().TryGetSkillData(skillId);
    return row ? row->sprite_name : std::string();
}

void ShowIcon(const platform::Handle<platform::Image>& image, std::string_view atlas,
              const std::string& sprite) {
    platform::Image* img = image.get();
    if (!img)
        return;
    if (!sprite.empty())
        img->setSprite(atlas, sprite);
    // The object is switched on as well as off here, so a reused row whose icon was hidden shows
    // it again once it gets a valid name. An empty name leaves the old sprite in place but hidden.
    img->object().setActive(!sprite.empty() && img->sprite().has_value());
}

} // namespace morvane
