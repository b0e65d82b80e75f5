/*
 * Sizes and places rectangles from what they show: text, sprites, fill amounts, child heights or
 * the screen's safe area. Awake caches component handles, the Update and LateUpdate methods redo
 * their work as the content changes, and Fit and Draw act only when called. The methods that
 * change a rectangle leave it untouched when a component they require is absent. Where a content
 * fitter takes part, sizes are set first and the fitter runs after them.
 */
#include "ui/widgets/LayoutWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/Numbers.h"
#include "platform/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane {

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

void AutoResizeHeight::Awake() {
    rectTransform = component<RectTransform>();
    textLabel = component<platform::Label>();
}

void AutoResizeHeight::Update() {
    RectTransform* rect = rectTransform.get();
    const platform::Label* label = textLabel.get();
    if (!rect || !label)
        return;
    // The preferred height is asked for at the current width, because wrapped text grows taller as
    // the rectangle narrows. The width is written back unchanged.
    rect->setSize({rect->width(), label->preferredHeight(rect->width())});
}

void SafeAreaUI::Update() {
    RectTransform* rect = getComponent<RectTransform>();
    const float w = float(platform::Screen::width());
    const float h = float(platform::Screen::height());
    if (!rect || w <= 0 || h <= 0)
        return;
    const platform::Rect safe = platform::Screen::safeArea();
    // Anchors are fractions of the screen, so the pixel edges are divided by its size. On a screen
    // 1000 wide, a safe area from x 50 to 950 gives anchors 0.05 and 0.95. The size check above
    // keeps a zero out of the division.
    rect->setAnchors({safe.x / w, safe.y / h}, {safe.xMax() / w, safe.yMax() / h});
}

// The wider aspect decides which side limits the sprite. In a box of 200 by 100, an aspect of 4
// exceeds 2, so the width limits and the result is 200 by 50; an aspect of 1 gives 100 by 100. A
// box of height 0 skips the division and yields 0 by 0.
Vector2 FitImageToSize::FittedSize(float spriteAspect, const Vector2& box) {
    if (box.y > 0 && spriteAspect > box.x / box.y)
        return {box.x, box.x / spriteAspect};
    return {spriteAspect * box.y, box.y};
}

void FitImageToSize::Start() {
    imageComponent = component<platform::Image>();
    platform::Image* image = imageComponent.get();
    if (!image || !image->sprite())
        return;
    const Vector2 native = image->sprite()->nativeSize;
    if (native.y <= 0)
        return;
    RectTransform& rect = image->rectTransform();
    // The current size serves as the box and is then replaced by the result.
    rect.setSize(FittedSize(native.x / native.y, rect.size()));
}

void UIImageFillPosition::OnEnable() {
    // Taking the present fill as already seen means the marker moves only once the fill differs
    // from it.
    if (const platform::Image* i = image.get())
        lastFillAmount = i->fillAmount();
}

void UIImageFillPosition::Update() {
    const platform::Image* i = image.get();
    RectTransform* marker = point.get();
    if (!i || !marker || i->fillAmount() == lastFillAmount)
        return;
    lastFillAmount = i->fillAmount();
    const float h = i->rectTransform().height();
    // The offset counts from the image's middle: at height 200, a fill of 0.75 gives 150 - 100 =
    // 50 and a fill of 0 gives -100.
    marker->setAnchoredPosition({marker->anchoredPosition().x, lastFillAmount * h - h / 2.0f});
}

float UIMakeCenterDependOnChild::TopPadding(float parentHeight, float childHeight) {
    // For a parent of 300, a child of 105 gives 97.5 and so -98, and a child of 103 gives 98.5 and
    // also -98.
    return -platform::roundHalfEven((parentHeight - childHeight) * 0.5f);
}

namespace {

float TallestIn(const platform::Object& o) {
    const RectTransform* rect = o.getComponent<RectTransform>();
    float tallest = rect ? rect->height() : 0.0f;
    // Descendants count at any depth, so a low container with a tall grandchild still ranks as
    // tall. An object without a rectangle adds 0 itself.
    for (const platform::Object* c : o.children())
        tallest = std::max(tallest, TallestIn(*c));
    return tallest;
}

} // namespace

void UIMakeCenterDependOnChild::Start() {
    const RectTransform* own = parentRectTransform.get();
    platform::VerticalLayoutGroup* group = vertical.get();
    if (!own || !group)
        return;
    float best = 0.0f;
    RectTransform* tallest = nullptr;
    for (platform::Object* c : object().children()) {
        RectTransform* rect = c->getComponent<RectTransform>();
        const float h = TallestIn(*c);
        // The strict comparison keeps the first of equally tall children and never picks one of
        // height 0.
        if (rect && h > best)
            best = h, tallest = rect;
    }
    if (!tallest)
        return;
    tallestChildRectTransform = tallest->handle<RectTransform>();
    group->padding.top = TopPadding(own->height(), tallest->height());
}

void UIMatchTextSize::Awake() {
    fitter = component<platform::ContentSizeFitter>();
}

void UIMatchTextSize::LateUpdate() {
    const platform::Label* label = text.get();
    platform::Image* background = image.get();
    if (!label || !background)
        return;
    RectTransform& rect = background->rectTransform();
    if (label->text().empty()) {
        rect.setSize(useIfEmptyTextDefaultSize);
        return;
    }
    rect.setSize({fixedWidth, label->preferredHeight() + offsetHight});
    if (platform::ContentSizeFitter* f = fitter.get())
        f->fit();
    // The corners are read after the fit, since fitting may change the rectangle. Index 1 is the
    // upper left corner and index 0 the lower left.
    const auto corners = rect.worldCorners();
    if (platform::Object* top = topTrans.get())
        top->transform().setPosition(corners[1]);
    if (platform::Object* bottom = bottomTrans.get())
        bottom->transform().setPosition(corners[0]);
}

void UIMatchTextSize2::Awake() {
    fitter = component<platform::ContentSizeFitter>();
}

void UIMatchTextSize2::Fit() {
    platform::Label* label = text.get();
    platform::Image* bubble = image.get();
    if (!label || !bubble)
        return;
    RectTransform& rect = bubble->rectTransform();
    if (label->text().empty()) {
        rect.setSize(useIfEmptyTextDefaultSize);
        return;
    }
    rect.setSize({imageWidth + 2.0f * horizontalPadding, label->preferredHeight() + 2.0f * verticalPadding});
    if (RectTransform* pointer = picker.get()) {
        pointer->setPivot({0.5f, 1.0f});
        const Vector3 at = pointer->transform().position();
        const Vector3 was = rect.transform().position();
        if (moveType == MoveType::Down) {
            pointer->transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
            // With its pivot on the top edge the bubble hangs from the pointer: a pointer at y 400
            // and an offset of 10 put that edge at 410. The other branch uses the bottom edge and
            // subtracts, giving 390.
            rect.setPivot({0.5f, 1.0f});
            rect.transform().setPosition({was.x, at.y + pickerOffsetY, at.z});
        } else {
            pointer->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
            rect.setPivot({0.5f, 0.0f});
            rect.transform().setPosition({was.x, at.y - pickerOffsetY, at.z});
        }
    }
    RectTransform& textRect = label->rectTransform();
    label->setParagraphSpacing(paragraphSpacing);
    // One fraction serves as anchor and pivot alike, so the text's left edge, middle or right edge
    // meets the same place on the bubble.
    const float a = textSort == TextSort::Left ? 0.0f : textSort == TextSort::Center ? 0.5f : 1.0f;
    textRect.setAnchors({a, 0.5f}, {a, 0.5f});
    textRect.setPivot({a, 0.5f});
    textRect.setAnchoredPosition({0.0f, 0.0f});
    textRect.setSize({textRect.width(), label->preferredHeight()});
    label->setMargins({horizontalPadding, verticalPadding, horizontalPadding, verticalPadding});
    if (platform::ContentSizeFitter* f = fitter.get())
        f->fit();
}

void DrawLine::Draw(const Vector2& from, const Vector2& to) {
    platform::Image* image = line.get();
    if (!image)
        return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    RectTransform& rect = image->rectTransform();
    rect.setSizeDelta({std::sqrt(dx * dx + dy * dy), kThickness});
    rect.setAnchoredPosition(from);
    rect.transform().setLocalEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * 57.29578f});
    // The pivot at the middle of the left end makes the line turn about its starting point. From
    // (0, 0) to (30, 40) it is 50 long and turned by about 53.13 degrees.
    rect.setPivot({0.0f, 0.5f});
}

} // namespace morvane
