#pragma once
#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/Vector.h"
#include "platform/render/Camera.h"

namespace morvane::platform {

class Graphic;
class Object;

// What a widget event carries.
struct PointerEventData {
    Vector2 position;                   // screen pixels, now
    Vector2 pressPosition;              // where the press began
    Vector2 delta;                      // since the last event of this press
    Camera* pressEventCamera = nullptr; // the pressed canvas's camera; null for an overlay
    Object* pointerPress = nullptr;     // the object that took the press
    Object* pointerDrag = nullptr;      // the object being dragged
    bool dragging = false;
};

// Widget event interfaces; a component implements the ones it answers. The handler of an
// event is the first object, from the topmost raycast hit upward, with a component for it.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

struct RaycastHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
};

class InputField;

// Turns the pointer into widget events at the input step of each frame: a press goes to the
// topmost raycast target under the pointer when it is active and interactable, then up,
// click (released over the same object, no drag), or begin-drag, drag, drop on the target
// under the pointer, end-drag, in that order. The global pointer state stays readable by
// code that polls it.
class EventSystem {
public:
    static EventSystem& Instance();
    static void ResetForTests();

    // Every raycast target under a screen point, topmost first in draw order, skipping objects
    // under a canvas group that does not block raycasts.
    static std::vector<RaycastHit> RaycastAll(const Vector2& screen);

    // Pixels the pointer must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 5.0f;

    // The input step: reads the pointer that Input applied this frame and delivers events.
    void ProcessInput();
    // Work queued for the next input step (the UI driver's typing, slider and scroll actions).
    void QueueAction(std::function<void()> action);

    InputField* focusedField() const;
    void setFocusedField(InputField* field);

    bool dragging() const { return dragging_; }
    Object* currentPress() const;

private:
    void pointerDown(const Vector2& p);
    void pointerMove(const Vector2& p);
    void pointerUp(const Vector2& p);
    // The event data's object and camera pointers, read again from handles before a delivery:
    // what was pressed or dragged may have gone in an earlier frame.
    void refreshData();

    std::vector<std::function<void()>> actions_;
    bool held_ = false;
    Vector2 last_;
    ObjectHandle press_;   // took the down
    ObjectHandle clickOn_; // would take the click
    ObjectHandle drag_;    // drag handler's object
    bool dragging_ = false;
    PointerEventData data_;
    Handle<Camera> pressCamera_;
    Handle<InputField> focused_;
};

} // namespace morvane::platform
