/*
 * Shows a speech bubble whose pointer stands on a world point and whose background sits above or
 * below it, optionally stopping time and player input meanwhile. Show places everything and
 * switches the bubble on; Fit repeats the layout once the label holds the new text. The queue of
 * next actions decides what a close tap does: run the next step, or call Hide, which gives back
 * the time and input this bubble took. BubblePickerHelper moves the pointer to another world point
 * and then relies on Fit to bring the background along.
 */
#include "ui/UIBubblePicker.h"

#include <algorithm>
#include <utility>

#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/PositionUtility.h"
#include "game/PlayerManager.h"
#include "platform/Runtime.h"
#include "platform/services/Templates.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/GameDisplay.h"
#include "ui/UiBinding.h"

namespace morvane {
namespace {

// Accepts null, so callers can pass a handle's pointer straight in and test only the result.
platform::RectTransform* rectOf(const platform::Component* c) {
    return c ? c->object().getComponent<platform::RectTransform>() : nullptr;
}

// Without a pointer image the height counts as 0, so the background is placed right at the point,
// shifted only by pickerOffsetY.
float heightOf(const platform::Handle<platform::Image>& image) {
    const platform::RectTransform* rect = rectOf(image.get());
    return rect ? rect->height() : 0.0f;
}

} // namespace

void UIBubblePicker::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIBubblePicker& b = target.addComponent<UIBubblePicker>();
    b.text = BindComponent<platform::Label>(f, "text");
    b.bg = BindComponent<platform::Image>(f, "bg");
    b.picker = BindComponent<platform::Image>(f, "picker");
    b.hole = BindComponent<platform::Image>(f, "hole");
    b.btnClose = BindComponent<platform::Button>(f, "btnClose");
    // Each fallback is the new component's own value, so a field absent from the template leaves
    // the default in place.
    b.pickerOffsetY = f.getFloat("pickerOffsetY", b.pickerOffsetY);
    b.bgWidth = f.getFloat("bgWidth", b.bgWidth);
    b.textWidth = f.getFloat("textWidth", b.textWidth);
    b.textFontSize = f.getFloat("textFontSize", b.textFontSize);
    b.horizontalPadding = f.getFloat("horizontalPadding", b.horizontalPadding);
    b.verticalPadding = f.getFloat("verticalPadding", b.verticalPadding);
    b.paragraphSpacing = f.getFloat("paragraphSpacing", b.paragraphSpacing);
    b.lineSpacing = f.getFloat("lineSpacing", b.lineSpacing);
    b.useTimeScale = f.getBool("useTimeScale", b.useTimeScale);
}

UIBubblePicker* UIBubblePicker::CreateClosable(platform::Object& parent) {
    // A bubble can be wanted on a screen where the game display was never built, so the
    // registration cannot be taken for granted here.
    RegisterUiTemplateComponents();
    platform::Object* o = platform::Templates::Instance().instantiate("UIBubblePicker", &parent);
    UIBubblePicker* bubble = o ? o->getComponent<UIBubblePicker>() : nullptr;
    if (!bubble) {
        Debug::LogError("The bubble template \"UIBubblePicker\" is missing.");
        return nullptr;
    }
    // Wired here, not through btnClose: the bubble may have woken already (or wake later, when
    // its screen is still being built), and the button must close it once per tap.
    if (platform::Image* back = bubble->bg.get()) {
        // The background has to accept raycasts for the button on the same object to receive taps.
        // The whole background then acts as the close button.
        back->setRaycastTarget(true);
        platform::Button& close = back->object().addComponent<platform::Button>();
        close.onClick().add([self = bubble->handle<UIBubblePicker>()] {
            self.with([](UIBubblePicker& b) { b.OnClickClose(); });
        });
    }
    // Added by hand and pointed at the same pointer image, so the bubble can be moved later
    // through the helper.
    BubblePickerHelper& helper = o->addComponent<BubblePickerHelper>();
    helper.picker = bubble->picker;
    helper.uiBubblePicker = bubble->handle<UIBubblePicker>();
    // Starts hidden; Show switches it on. The bubble lives under the given parent, and the caller
    // gets a plain pointer that it does not own.
    o->setActive(false);
    return bubble;
}

void UIBubblePicker::Awake() {
    // A canvas already given through Init is kept; otherwise the one above this object is used.
    if (!canvas)
        if (platform::Canvas* above = platform::Canvas::of(object()))
            canvas = above->handle<platform::Canvas>();
    platform::Handle<UIBubblePicker> self = handle<UIBubblePicker>();
    btnClose.with([self](platform::Button& button) {
        button.onClick().add([self] { self.with([](UIBubblePicker& b) { b.OnClickClose(); }); });
    });
}

void UIBubblePicker::Start() {
    if (!canvas)
        Debug::LogError("Canvas or Camera is not set properly.");
}

void UIBubblePicker::Init(platform::Handle<platform::Canvas> onCanvas,
                          platform::Handle<platform::Camera> camera) {
    // The two arguments are treated differently: an empty canvas leaves the current one in place,
    // while the camera is replaced even by an empty handle.
    if (onCanvas)
        canvas = std::move(onCanvas);
    uiCamera = std::move(camera);
}

// Without a canvas the result is the point (0, 0), so the pointer goes to its anchor.
platform::Vector2 UIBubblePicker::CanvasPointOf(const platform::Vector3& worldPosition) const {
    const platform::Canvas* on = canvas.get();
    if (!on)
        return {};
    return PositionUtility::WorldToCanvasLocalPosition(*on, uiCamera.get(), worldPosition);
}

// The background's height follows the text the label holds now.
void UIBubblePicker::SizeBackground() {
    const platform::Label* label = text.get();
    platform::RectTransform* rect = rectOf(bg.get());
    if (!label || !rect)
        return;
    // The width is fixed and only the height follows the text. A text 60 high with a vertical
    // padding of 20 gives a background 100 high.
    rect->setSizeDelta({bgWidth, label->preferredHeight(textWidth) + 2 * verticalPadding});
}

void UIBubblePicker::PlaceBackground(float y) {
    platform::RectTransform* rect = rectOf(bg.get());
    if (!rect)
        return;
    const float pointerHeight = heightOf(picker);
    // The pivot is the edge facing the pointer, so the background grows away from it as the text
    // gets longer. With y = 300, a pointer 40 high and an offset of 5, Down puts the top edge at
    // 265 and Up puts the bottom edge at 335. Other move types leave the background where it is.
    // The x stays 0, whatever the pointer's x.
    if (moveType == eMoveType::Down) {
        rect->setPivot({0.5f, 1.0f});
        rect->setAnchoredPosition({0.0f, y - pointerHeight + pickerOffsetY});
    } else if (moveType == eMoveType::Up) {
        rect->setPivot({0.5f, 0.0f});
        rect->setAnchoredPosition({0.0f, y + pointerHeight - pickerOffsetY});
    }
}

void UIBubblePicker::StyleMessage() {
    platform::Label* label = text.get();
    platform::RectTransform* rect = rectOf(label);
    if (!label || !rect)
        return;
    // Spacing and font size are set before preferredHeight is asked below, because they change the
    // height of the text.
    label->setParagraphSpacing(paragraphSpacing);
    label->setLineSpacing(lineSpacing);
    label->setFontSize(textFontSize);
    // A negative value means that no known sort matched; anchors, pivot and alignment then stay as
    // the label has them.
    float a = -1.0f;
    platform::HorizontalAlign align = label->horizontalAlign();
    if (textSort == eTextSort::Left)
        a = 0.0f, align = platform::HorizontalAlign::Left;
    else if (textSort == eTextSort::Center)
        a = 0.5f, align = platform::HorizontalAlign::Center;
    else if (textSort == eTextSort::Right)
        a = 1.0f, align = platform::HorizontalAlign::Right;
    if (a >= 0.0f) {
        // Anchor and pivot share the same a, so the label's left edge, centre or right edge meets
        // that of its parent.
        rect->setAnchors({a, 0.5f}, {a, 0.5f});
        rect->setPivot({a, 0.5f});
    }
    rect->setAnchoredPosition({0.0f, 0.0f});
    rect->setSizeDelta({textWidth, label->preferredHeight(textWidth)});
    label->setAlignment(align, platform::VerticalAlign::Middle);
    label->setMargins({horizontalPadding, verticalPadding, horizontalPadding, verticalPadding});
}

void UIBubblePicker::Show(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort,
                          const std::string& message, std::function<void()> nextTutorialAction) {
    moveType = move;
    textSort = sort;
    // Measured on the text shown before: Fit measures the new one.
    SizeBackground();
    const platform::Vector2 at = CanvasPointOf(worldPosition);
    if (platform::RectTransform* pointer = rectOf(picker.get())) {
        if (move == eMoveType::Down || move == eMoveType::Up) {
            pointer->transform().setLocalEulerAngles({0.0f, 0.0f, move == eMoveType::Down ? 180.0f : 0.0f});
            // The pivot is the middle of the pointer's bottom edge, so it stays on the target when
            // turned: at 0 degrees the pointer reaches up from the point, at 180 degrees down.
            // That is the side on which PlaceBackground puts the background.
            pointer->setPivot({0.5f, 0.0f});
            pointer->setAnchoredPosition(at);
        }
    }
    PlaceBackground(at.y);
    StyleMessage();
    text.with([&](platform::Label& l) { l.setText(message); });
    platform::Canvas::ForceUpdateCanvases();
    // An empty action is not queued, so a close tap on such a bubble hides it if nothing else is
    // waiting.
    if (nextTutorialAction)
        nextTutorialActionQueue.push_back(std::move(nextTutorialAction));
    object().setActive(true);
    Debug::Log(object().name() + ".Show");
    if (useTimeScale) {
        platform::Runtime& runtime = platform::Runtime::Instance();
        // The flag is set only if this bubble stopped the clock. If time already stood still,
        // whoever stopped it must start it again, and Hide leaves it alone.
        if (!pausedTime && runtime.timeScale() != 0.0f) {
            runtime.setTimeScale(0.0f);
            pausedTime = true;
        }
        PlayerManager* player = PlayerManager::Instance();
        // Same rule for input: a lock that was already in place is not claimed, so Hide will not
        // lift it.
        if (!lockedInput && player && !player->ignoreInput) {
            player->SetIgnoreInput(true);
            lockedInput = true;
        }
    }
}

void UIBubblePicker::Fit() {
    SizeBackground();
    // The pointer's present height is the reference, so this works after Show as well as after the
    // pointer has been moved. Without a pointer only size and text style are renewed.
    if (const platform::RectTransform* pointer = rectOf(picker.get()))
        PlaceBackground(pointer->anchoredPosition().y);
    StyleMessage();
    platform::Canvas::ForceUpdateCanvases();
}

bool UIBubblePicker::IsShown() const {
    // Looks at the bubble's own switch, so it is true even while a parent is inactive.
    return object().activeSelf();
}

void UIBubblePicker::KeepOnCanvas(float margin) {
    platform::RectTransform* pointer = rectOf(picker.get());
    const platform::RectTransform* area = object().getComponent<platform::RectTransform>();
    if (!pointer || !area)
        return;
    const platform::Vector2 at = pointer->anchoredPosition();
    // Positions count from the centre. With a width of 1000 and a margin of 50, halfW is 450, so a
    // pointer at x = 480 moves to 450.
    const float halfW = area->width() / 2 - margin, halfH = area->height() / 2 - margin;
    // A margin of half the area or more leaves no room, and std::clamp must not be given a lower
    // bound above the upper one.
    if (halfW <= 0 || halfH <= 0)
        return;
    const platform::Vector2 inside{std::clamp(at.x, -halfW, halfW), std::clamp(at.y, -halfH, halfH)};
    if (inside.x == at.x && inside.y == at.y)
        return;
    pointer->setAnchoredPosition(inside);
    Fit();
}

void UIBubblePicker::Hide() {
    // Only the log depends on the bubble being shown. The rest runs anyway, so time and input are
    // also given back when the object was already switched off.
    if (object().activeSelf())
        Debug::Log(object().name() + ".Hide");
    object().setActive(false);
    GameManager& game = GameManager::Instance();
    const bool underPopup = game.AnyPopupOpened();
    PlayerManager* player = PlayerManager::Instance();
    const bool midMove = player && player->didPlayerAction;
    // The claim is dropped in either case, but under an open popup time is left as it is. The
    // value restored is the game's own timeScale, which need not be 1.
    if (pausedTime) {
        pausedTime = false;
        if (!underPopup)
            platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    }
    if (lockedInput) {
        lockedInput = false;
        // Input also stays locked while a player action is under way, so closing the bubble cannot
        // let a second one in.
        if (player && !underPopup && !midMove)
            player->SetIgnoreInput(false);
    }
    if (hole)
        UpdateHole(kHoleRestSize, kHoleRestSize);
}

void UIBubblePicker::UpdateHole(float width, float height) {
    platform::RectTransform* rect = rectOf(hole.get());
    if (!rect)
        return;
    // Runs on unscaled time, since the bubble may have set the time scale to 0 and a scaled tween
    // would then not move.
    platform::tween::sizeDelta(*rect, {width, height}, kHoleSeconds).unscaled();
}

// Takes a point that is already in the pointer's own coordinates, so nothing is converted. The
// background uses the Up formula for any moveType and keeps its pivot, size and text style.
void UIBubblePicker::Reposition(const platform::Vector3& localPosition) {
    if (platform::RectTransform* pointer = rectOf(picker.get()))
        pointer->setAnchoredPosition({localPosition.x, localPosition.y});
    if (platform::RectTransform* rect = rectOf(bg.get()))
        rect->setAnchoredPosition({0.0f, localPosition.y + heightOf(picker) - pickerOffsetY});
}

void UIBubblePicker::OnClickClose() {
    if (nextTutorialActionQueue.empty()) {
        Hide();
        return;
    }
    // The next step shows the bubble again: time and input stay as they are.
    object().setActive(false);
    // Taken out of the queue before it runs, because the step may call Show and append to the same
    // queue. Steps run in the order they were added, and no member is touched after the call.
    std::function<void()> next = std::move(nextTutorialActionQueue.front());
    nextTutorialActionQueue.pop_front();
    if (next)
        next();
}

void BubblePickerHelper::Build(platform::Object& target, const platform::TemplateFields& f) {
    BubblePickerHelper& h = target.addComponent<BubblePickerHelper>();
    h.picker = BindComponent<platform::Image>(f, "picker");
    h.uiBubblePicker = BindComponent<UIBubblePicker>(f, "uiBubblePicker");
}

void BubblePickerHelper::Reposition(const platform::Vector3& worldPosition) {
    UIBubblePicker* bubble = uiBubblePicker.get();
    platform::RectTransform* pointer = rectOf(picker.get());
    if (!bubble || !pointer)
        return;
    // Uses the bubble's canvas and camera, so the point matches the one Show would compute.
    // Without a canvas the pointer stays put, but the layout is still renewed.
    if (const platform::Canvas* on = bubble->canvas.get())
        pointer->setAnchoredPosition(
            PositionUtility::WorldToCanvasLocalPosition(*on, bubble->uiCamera.get(), worldPosition));
    bubble->Fit();
}

} // namespace morvane
