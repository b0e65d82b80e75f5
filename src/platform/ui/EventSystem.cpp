/*
 * Turns mouse state into pointer events for UI components. ProcessInput runs queued actions, then
 * sorts the frame's input into pointerDown, pointerMove and pointerUp. A press picks its press,
 * click and drag objects from the topmost hit and keeps them as handles until release, because a
 * handler may destroy objects between events. refreshData copies those handles into the shared
 * event data before handlers see it, so removed objects show up as null.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ProcessInstance.h"
#include "platform/Runtime.h"
#include "platform/services/PresentationHooks.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace morvane::platform {

EventSystem& EventSystem::Instance() {
    EventSystem& live = ProcessInstance<EventSystem>::Get("EventSystem");
    ensurePresentationHooks();
    return live;
}

// Peek leaves an absent instance absent. An existing one is overwritten in place, so references to
// it stay valid.
void EventSystem::ResetForTests() {
    if (EventSystem* live = ProcessInstance<EventSystem>::Peek())
        *live = EventSystem();
}

namespace {

// A component answers an event when it is enabled on an active object, and, for a widget,
// when it is interactable.
template <class I> bool answers(Component* c) {
    if (!c || !dynamic_cast<I*>(c) || !c->isActiveAndEnabled())
        return false;
    // A widget that is not interactable does not answer, so the search in handlerObject goes on to
    // its parents.
    if (auto* s = dynamic_cast<Selectable*>(c))
        return s->isInteractable();
    return true;
}

// Finds the nearest object, starting with `from` itself, that has a component answering the event;
// this is how a press on a label reaches the button around it.
template <class I> Object* handlerObject(Object* from) {
    for (Object* o = from; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (answers<I>(o->componentAt(i)))
                return o;
    return nullptr;
}

template <class I, class F> void deliver(Object* o, F&& call) {
    if (!o || !o->alive())
        return;
    // The receivers are listed as handles before the first call, since a handler may add, remove
    // or destroy components. One destroyed by an earlier handler is then skipped.
    std::vector<Handle<Component>> targets;
    for (size_t i = 0; i < o->componentCount(); ++i)
        if (answers<I>(o->componentAt(i)))
            targets.push_back(o->componentAt(i)->handle());
    for (const Handle<Component>& h : targets)
        if (Component* c = h.get())
            if (auto* target = dynamic_cast<I*>(c)) {
                // A handler that fails must not leave the press half delivered.
                try {
                    call(*target);
                } catch (const std::exception& e) {
                    Log::Write(LogLevel::Error,
                               std::string("UI event handler on ") + o->name() + " failed: " + e.what());
                }
            }
}

void collectHits(Object& o, const Camera* camera, const Vector2& screen, std::vector<RaycastHit>& out) {
    if (!o.activeSelf() || o.markedForDestroy())
        return;
    // A group that does not block raycasts takes its own object and everything below it out of the
    // search.
    for (CanvasGroup* g : o.getComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts())
            return;
    // The same parent-first order as drawing, which RaycastAll relies on when it reverses the
    // list.
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->enabled() && g->raycastTarget() && g->rectTransform().containsScreenPoint(screen, camera))
            out.push_back({g, &o});
    for (Object* c : o.children())
        collectHits(*c, camera, screen, out);
}

Camera* cameraOf(Object* o) {
    const Canvas* c = o ? Canvas::of(*o) : nullptr;
    return c && c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr;
}

// True also when `from` is the target itself.
bool chainContains(Object* from, Object* target) {
    for (Object* o = from; o; o = o->parent())
        if (o == target)
            return true;
    return false;
}

} // namespace

std::vector<RaycastHit> EventSystem::RaycastAll(const Vector2& screen) {
    std::vector<RaycastHit> drawOrder;
    for (Canvas* c : Canvas::RootsInDrawOrder())
        if (c->object().activeInHierarchy())
            collectHits(c->object(),
                        c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr, screen,
                        drawOrder);
    // Last drawn is on top, so the reversed list has the topmost hit first.
    std::reverse(drawOrder.begin(), drawOrder.end());
    return drawOrder;
}

void EventSystem::QueueAction(std::function<void()> action) {
    actions_.push_back(std::move(action));
}

Object* EventSystem::currentPress() const {
    return press_.get();
}

InputField* EventSystem::focusedField() const {
    return focused_.get();
}
void EventSystem::setFocusedField(InputField* field) {
    focused_ = Handle<InputField>(field);
}

void EventSystem::ProcessInput() {
    std::vector<std::function<void()>> actions;
    // Swapped out first, so an action that queues another leaves it for the next call and the
    // loop's list does not change under it.
    actions.swap(actions_);
    for (auto& a : actions)
        a();

    const bool down = Input::GetMouseButtonDown();
    const bool up = Input::GetMouseButtonUp();
    const bool heldNow = Input::GetMouseButton();
    const Vector3 m = Input::mousePosition();
    const Vector2 pos{m.x, m.y};
    // Both edges in one frame are ambiguous; the button still being held means the press came
    // last. If it is not held, the code below handles a press followed by a release.
    if (down && up && heldNow) {
        // Released, then pressed again within the frame.
        if (held_)
            pointerUp(pos);
        pointerDown(pos);
        return;
    }
    if (down) {
        // A press is still open, so it is finished before a new one starts.
        if (held_)
            pointerUp(pos);
        pointerDown(pos);
    } else if (held_ && !(pos == last_)) {
        pointerMove(pos);
    }
    if (up && held_)
        pointerUp(pos);
}

// Clears what the previous press left, chooses the objects for this one, then ends any editing
// elsewhere before telling the pressed object.
void EventSystem::pointerDown(const Vector2& p) {
    held_ = true;
    last_ = p;
    dragging_ = false;
    data_ = PointerEventData{};
    data_.position = p;
    data_.pressPosition = p;
    press_.reset();
    clickOn_.reset();
    drag_.reset();
    const std::vector<RaycastHit> hits = RaycastAll(p);
    Object* top = hits.empty() ? nullptr : hits.front().object;
    pressCamera_ = Handle<Camera>(cameraOf(top));

    Object* downOn = handlerObject<IPointerDownHandler>(top);
    Object* clickOn = handlerObject<IPointerClickHandler>(top);
    Object* dragOn = handlerObject<IDragHandler>(top);
    // An object that handles only the beginning of a drag can still be the drag object.
    if (!dragOn)
        dragOn = handlerObject<IBeginDragHandler>(top);

    // Without a down handler the click object stands in as the pressed one, so it still gets the
    // up event.
    press_ = ObjectHandle(downOn ? downOn : clickOn);
    clickOn_ = ObjectHandle(clickOn);
    drag_ = ObjectHandle(dragOn);
    const ObjectHandle downHandle(downOn);

    // A press elsewhere ends editing of the focused field (its listeners may change the tree,
    // so only handles are used from here on).
    if (InputField* f = focusedField(); f && !chainContains(clickOn, &f->object()))
        f->endEdit();

    // Comes after endEdit, whose listeners may have destroyed the objects just chosen.
    refreshData();
    if (Object* target = downHandle.get())
        deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::refreshData() {
    data_.pointerPress = press_.get();
    // Null until the drag has really started, even if a drag object has been chosen.
    data_.pointerDrag = dragging_ ? drag_.get() : nullptr;
    data_.pressEventCamera = pressCamera_.get();
}

void EventSystem::pointerMove(const Vector2& p) {
    data_.delta = p - last_;
    data_.position = p;
    last_ = p;
    refreshData();
    Object* dragObj = drag_.get();
    if (!dragObj)
        return;
    // Measured from the press position, not the last one, so many small moves add up to a drag.
    // The move that crosses the threshold sends both the begin event and the first drag event.
    if (!dragging_ && Vector2::Distance(p, data_.pressPosition) >= kDragThreshold) {
        dragging_ = true;
        data_.dragging = true;
        refreshData();
        deliver<IBeginDragHandler>(dragObj, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    // Looked up again because the begin handler may have destroyed the object.
    if (Object* still = drag_.get(); still && dragging_)
        deliver<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(data_); });
}

// Order matters: a last move, the up event, then either drop and end of drag or a click. A drag
// never ends in a click.
void EventSystem::pointerUp(const Vector2& p) {
    // Release at a new place counts as movement first, and may itself start a drag.
    if (!(p == last_))
        pointerMove(p);
    data_.position = p;
    data_.delta = {};
    refreshData();
    if (Object* pressed = press_.get())
        deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Cast after the up handler, so the hits reflect any change it made to the tree.
    const std::vector<RaycastHit> hits = RaycastAll(p);
    Object* top = hits.empty() ? nullptr : hits.front().object;
    if (dragging_) {
        refreshData(); // the up handler may have removed what was dragged
        // Drop comes before the end of the drag, so the receiver acts before the dragged object is
        // told it is over.
        if (Object* dropOn = handlerObject<IDropHandler>(top))
            deliver<IDropHandler>(dropOn, [&](IDropHandler& h) { h.OnDrop(data_); });
        if (Object* dragObj = drag_.get())
            deliver<IEndDragHandler>(dragObj, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    } else if (Object* clickObj = clickOn_.get(); clickObj && chainContains(top, clickObj)) {
        deliver<IPointerClickHandler>(clickObj, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // Moves and releases are ignored from here until the next press.
    held_ = false;
    dragging_ = false;
    press_.reset();
    clickOn_.reset();
    drag_.reset();
    pressCamera_.reset();
}

} // namespace morvane::platform
