/*
 * Shows tutorial messages that point at a place in the world, in two forms. UITutorialBox puts an
 * arrow on the converted canvas point, moves its body to the marker for that arrow, stops game
 * time and queues a follow-up action for the close button; Hide starts time again.
 * NewUITutorialBox computes its layout from text height, padding and pointer, and its Show does so
 * in two passes because the text is measured before the new message is set. Both convert positions
 * through the canvas and camera handed to Init, so these should be in place before Show.
 */
#include "ui/UITutorialBox.h"

#include <utility>

#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/PositionUtility.h"
#include "game/PlayerManager.h"
#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/UiBinding.h"

namespace morvane {
namespace {

platform::RectTransform* rectOf(const platform::Object* o) {
    return o ? o->getComponent<platform::RectTransform>() : nullptr;
}

// Without a canvas the result is the zero vector, so the arrow or bubble is still placed, but not
// over its target.
platform::Vector2 canvasPoint(const platform::Handle<platform::Canvas>& canvas,
                              const platform::Handle<platform::Camera>& camera,
                              const platform::Vector3& world) {
    const platform::Canvas* on = canvas.get();
    return on ? PositionUtility::WorldToCanvasLocalPosition(*on, camera.get(), world) : platform::Vector2{};
}

platform::Handle<platform::Canvas> canvasAbove(platform::Object& o) {
    platform::Canvas* above = platform::Canvas::of(o);
    return above ? above->handle<platform::Canvas>() : platform::Handle<platform::Canvas>();
}

platform::Handle<platform::Camera> firstUiCamera() {
    for (platform::Camera* camera : platform::Runtime::Instance().findObjectsOfType<platform::Camera>())
        if (camera->object().layer() == "UI")
            return camera->handle<platform::Camera>();
    return {};
}

} // namespace

// ---- the box with two arrows --------------------------------------------------------------

void UITutorialBox::Build(platform::Object& target, const platform::TemplateFields& f) {
    UITutorialBox& box = target.addComponent<UITutorialBox>();
    box.parent = BindObject(f, "parent");
    box.bodyTrans = BindObject(f, "bodyTrans");
    box.upArrow = BindObject(f, "upArrow");
    box.downArrow = BindObject(f, "downArrow");
    box.upBodyPoint = BindObject(f, "upBodyPoint");
    box.downBodyPoint = BindObject(f, "downBodyPoint");
    box.messageText = BindComponent<platform::Label>(f, "messageText");
    box.btnClose = BindComponent<platform::Button>(f, "btnClose");
}

void UITutorialBox::Awake() {
    platform::Handle<UITutorialBox> self = handle<UITutorialBox>();
    btnClose.with([self](platform::Button& button) {
        button.onClick().add([self] { self.with([](UITutorialBox& box) { box.OnClickClose(); }); });
    });
}

void UITutorialBox::Init(platform::Handle<platform::Canvas> onCanvas,
                         platform::Handle<platform::Camera> camera) {
    canvas = std::move(onCanvas);
    uiCamera = std::move(camera);
}

// Places the arrow, sets the text, opens the box and stops game time. With eArrowDir::None neither
// arrow is touched and the body keeps its height. Follow-up actions are appended, so if two are
// waiting, the one from the earlier Show runs first.
void UITutorialBox::Show(const platform::Vector3& worldPosition, eArrowDir dir, const std::string& message,
                         std::function<void()> nextTutorialAction) {
    arrowDir = dir;
    if (dir == eArrowDir::Down) {
        SetActive(downArrow, true);
        SetActive(upArrow, false);
        MoveDownArrow(worldPosition);
    } else if (dir == eArrowDir::Up) {
        SetActive(upArrow, true);
        SetActive(downArrow, false);
        MoveUpArrow(worldPosition);
    }
    messageText.with([&](platform::Label& l) { l.setText(message); });
    object().setActive(true);
    MoveBody();
    platform::Runtime::Instance().setTimeScale(0.0f);
    // An empty action stays out of the queue, because OnClickClose takes an empty queue as the end
    // of the tutorial and hides the box.
    if (nextTutorialAction)
        nextTutorialActionQueue.push_back(std::move(nextTutorialAction));
}

void UITutorialBox::PlaceArrow(const platform::ObjectHandle& arrow, const platform::Vector3& worldPos) {
    if (platform::RectTransform* rect = rectOf(arrow.get()))
        rect->setAnchoredPosition(canvasPoint(canvas, uiCamera, worldPos));
}

void UITutorialBox::MoveUpArrow(const platform::Vector3& worldPos) {
    PlaceArrow(upArrow, worldPos);
    arrowDir = eArrowDir::Up;
    MoveBody();
}

void UITutorialBox::MoveDownArrow(const platform::Vector3& worldPos) {
    PlaceArrow(downArrow, worldPos);
    arrowDir = eArrowDir::Down;
    MoveBody();
}

// Takes just the height from the marker of the current arrow, converted into the parent's space
// when there is one. Local x and z are set to 0, so the body does not follow the arrow sideways.
// Without a marker the present height is kept.
void UITutorialBox::MoveBody() {
    platform::Object* body = bodyTrans.get();
    if (!body)
        return;
    float y = body->transform().localPosition().y;
    const platform::Object* mark = arrowDir == eArrowDir::Down ? downBodyPoint.get()
                                   : arrowDir == eArrowDir::Up ? upBodyPoint.get()
                                                               : nullptr;
    if (mark) {
        const platform::Object* space = parent.get();
        y = space ? space->transform().inverseTransformPoint(mark->transform().position()).y
                  : mark->transform().position().y;
    }
    body->transform().setLocalPosition({0.0f, y, 0.0f});
    body->setActive(true);
}

// Ends the pause with the speed kept in GameManager instead of a fixed 1, so a game running at
// another speed returns to it. Actions still in the queue are left there.
void UITutorialBox::Hide() {
    object().setActive(false);
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(false);
}

// The names are taken by value because the coroutine is suspended at co_await and may go on after
// the caller's own vector is gone.
platform::Co UITutorialBox::ExecuteMethodsSequentially(std::vector<std::string> methodNames) {
    for (const std::string& name : methodNames) {
        auto found = routines.find(name);
        if (found == routines.end() || !found->second) {
            Debug::LogError("UITutorialBox.ExecuteMethodsSequentially: " + name +
                            " is not a routine of the tutorial box.");
            continue;
        }
        platform::Routine step = StartRoutine(found->second(*this));
        co_await platform::finished(step);
    }
}

void UITutorialBox::OnClickClose() {
    if (nextTutorialActionQueue.empty()) {
        Hide();
        return;
    }
    // The box is closed before the action runs, because the action may call Show, which opens it
    // again; the other order would hide the new message. Time stays stopped on this path, so the
    // chain has to end in Hide.
    object().setActive(false);
    // Moved out and popped before the call, so an action that queues the next one does not find
    // itself still at the front.
    std::function<void()> next = std::move(nextTutorialActionQueue.front());
    nextTutorialActionQueue.pop_front();
    if (next)
        next();
}

// ---- the self-fitting bubble ---------------------------------------------------------------

void NewUITutorialBox::Build(platform::Object& target, const platform::TemplateFields& f) {
    NewUITutorialBox& box = target.addComponent<NewUITutorialBox>();
    box.text = BindComponent<platform::Label>(f, "text");
    box.bg = BindComponent<platform::Image>(f, "bg");
    box.picker = BindComponent<platform::Image>(f, "picker");
    box.pickerOffsetY = f.getFloat("pickerOffsetY", box.pickerOffsetY);
    box.bgWidth = f.getFloat("bgWidth", box.bgWidth);
    box.horizontalPadding = f.getFloat("horizontalPadding", box.horizontalPadding);
    box.verticalPadding = f.getFloat("verticalPadding", box.verticalPadding);
    box.paragraphSpacing = f.getFloat("paragraphSpacing", box.paragraphSpacing);
    box.lineSpacing = f.getFloat("lineSpacing", box.lineSpacing);
}

void NewUITutorialBox::Awake() {
    // A canvas or camera that Init set before the object woke is kept; the search is a fallback.
    if (!canvas)
        canvas = canvasAbove(object());
    if (!uiCamera)
        uiCamera = firstUiCamera();
}

void NewUITutorialBox::Start() {
    if (!canvas || !uiCamera)
        Debug::LogError("Canvas or Camera is not set properly.");
}

void NewUITutorialBox::Init(platform::Handle<platform::Canvas> onCanvas,
                            platform::Handle<platform::Camera> camera) {
    canvas = std::move(onCanvas);
    uiCamera = std::move(camera);
}

platform::Vector2 NewUITutorialBox::CanvasPointOf(const platform::Vector3& worldPosition) const {
    return canvasPoint(canvas, uiCamera, worldPosition);
}

void NewUITutorialBox::StyleMessage(const std::string& message) {
    platform::Label* label = text.get();
    platform::RectTransform* rect = label ? rectOf(&label->object()) : nullptr;
    if (!label || !rect)
        return;
    label->setParagraphSpacing(paragraphSpacing);
    label->setLineSpacing(lineSpacing);
    // Left gives 0, Center 0.5 and Right 1. The same number goes into the anchors and the pivot,
    // so the label's left edge, middle or right edge sits on that of its parent.
    const float a = textSort == eTextSort::Left ? 0.0f : textSort == eTextSort::Center ? 0.5f : 1.0f;
    rect->setAnchoredPosition({0.0f, 0.0f});
    rect->setAnchors({a, 0.5f}, {a, 0.5f});
    rect->setPivot({a, 0.5f});
    // The height is read before setText, so it belongs to the text held until now; in the second
    // pass of Show that is already the new message.
    rect->setSizeDelta({rect->sizeDelta().x, label->preferredHeight()});
    label->setMargins({horizontalPadding, verticalPadding, horizontalPadding, verticalPadding});
    label->setText(message);
    platform::Canvas::ForceUpdateCanvases();
}

// What Show and Fit both do first: the background sized on the text held now, the pointer's
// pivot, and the canvas point under the world position.
NewUITutorialBox::Layout NewUITutorialBox::Begin(const platform::Vector3& worldPosition, eMoveType move,
                                                 eTextSort sort, float pointerPivotY) {
    moveType = move;
    textSort = sort;
    Layout parts{bg ? rectOf(&bg.get()->object()) : nullptr,
                 picker ? rectOf(&picker.get()->object()) : nullptr, CanvasPointOf(worldPosition)};
    // With a preferred height of 60 and the default width and padding, the background becomes 800
    // by 60 + 2 * 20 = 100.
    if (const platform::Label* label = text.get(); parts.bg && label)
        parts.bg->setSizeDelta({bgWidth, label->preferredHeight() + 2 * verticalPadding});
    if (parts.pointer)
        parts.pointer->setPivot({0.5f, pointerPivotY});
    return parts;
}

// The first pass measures the old text, places pointer and background, and sets the message. Fit
// then repeats the layout with the new text in the label, starting from the pointer's own centre.
// Without a pointer or a main camera the first pass stands.
void NewUITutorialBox::Show(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort,
                            const std::string& message) {
    const Layout parts = Begin(worldPosition, move, sort, 0.0f);
    platform::RectTransform* bgRect = parts.bg;
    platform::RectTransform* pointer = parts.pointer;
    const platform::Vector2 at = parts.at;
    const float pointerHeight = pointer ? pointer->height() : 0.0f;
    if (pointer && bgRect) {
        if (move == eMoveType::Down) {
            pointer->transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});
            bgRect->setPivot({0.5f, 1.0f});
            // With a canvas y of 200, the default offset of 10 and a pointer 40 high, the pointer
            // goes to 200 + 10 - 145 = 65 and the background's top edge to 200 - 40 + 10 = 170. In
            // the other branch they are 190 and 230, with the bottom edge as reference.
            pointer->setAnchoredPosition({at.x, at.y + pickerOffsetY - kDownPointerDrop});
            bgRect->setAnchoredPosition({0.0f, at.y - pointerHeight + pickerOffsetY});
        } else {
            pointer->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
            bgRect->setPivot({0.5f, 0.0f});
            pointer->setAnchoredPosition({at.x, at.y - pickerOffsetY});
            bgRect->setAnchoredPosition({0.0f, at.y + pointerHeight - pickerOffsetY});
        }
    }
    StyleMessage(message);
    const platform::Camera* main = platform::Camera::main();
    if (pointer && main)
        Fit(main->screenToWorldPoint(ScreenCentreOf(*pointer)), move, sort, message);
}

// Sizes the background again and moves it relative to the given point, but leaves the pointer's
// anchored position as it was. For a point at y 200 and an offset of 10, Down puts the top edge at
// 210 and Up the bottom edge at 190.
void NewUITutorialBox::Fit(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort,
                           const std::string& message) {
    const Layout parts = Begin(worldPosition, move, sort, 1.0f);
    platform::RectTransform* bgRect = parts.bg;
    platform::RectTransform* pointer = parts.pointer;
    const platform::Vector2 at = parts.at;
    StyleMessage(message);
    if (!pointer || !bgRect)
        return;
    if (move == eMoveType::Down) {
        pointer->transform().setLocalEulerAngles({0.0f, -kDownPointerDrop, 180.0f});
        bgRect->setPivot({0.5f, 1.0f});
        bgRect->setAnchoredPosition({0.0f, at.y + pickerOffsetY});
    } else {
        pointer->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
        bgRect->setPivot({0.5f, 0.0f});
        bgRect->setAnchoredPosition({0.0f, at.y - pickerOffsetY});
    }
}

} // namespace morvane
