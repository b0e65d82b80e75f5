/*
 * Decides when widgets accept input and keeps the values of buttons, toggles and sliders. Pointer
 * handlers check interactability and then go through the same setters as code does, so listeners
 * hear of both kinds of change. A toggle that goes on tells its group, which switches the others
 * off through their own setters. A slider passes each new value through one constraint step before
 * comparing and storing it.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace morvane::platform {

bool Selectable::isInteractable() const {
    if (!interactable_ || !isActiveAndEnabled())
        return false;
    // Starts at the widget's own object, so a canvas group on it counts too. A disabled group
    // blocks nothing.
    for (const Object* o = &object(); o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable())
                return false;
    return true;
}

bool Button::click() {
    if (!isInteractable())
        return false;
    onClick_.invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    click();
}

// ---- Toggle ----

void Toggle::setIsOn(bool on) {
    if (on == isOn_)
        return;
    ToggleGroup* g = group();
    if (!on && g && !g->allowSwitchOff() && g->activeToggle() == this)
        return; // a group without switch-off keeps one on
    // Stored before the group is told. The others then go off and fire their listeners first, and
    // this toggle's listeners run last.
    isOn_ = on;
    if (on && g)
        g->notifyOn(*this);
    onValueChanged_.invoke(on);
}

// The group is not told either, so other toggles that are on stay on.
void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
}

ToggleGroup* Toggle::group() const {
    return group_.get();
}

void Toggle::setGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group())
        old->unregisterToggle(*this);
    group_ = Handle<ToggleGroup>(g);
    if (g) {
        g->registerToggle(*this);
        // A toggle that joins while on wins: the members that were on go off.
        if (isOn_)
            g->notifyOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isInteractable())
        setIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group())
        g->unregisterToggle(*this);
}

// Builds a new list without dead handles, so listeners that change the membership don't disturb a
// loop over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.get())
            out.push_back(t);
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn())
            return t;
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    const bool keep = allowSwitchOff_;
    // Lifted for the loop, since setIsOn(false) refuses to switch off the active toggle of a group
    // that doesn't allow it.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles())
        t->setIsOn(false);
    allowSwitchOff_ = keep;
}

void ToggleGroup::registerToggle(Toggle& t) {
    for (const Handle<Toggle>& h : toggles_)
        if (h.get() == &t)
            return;
    toggles_.push_back(Handle<Toggle>(&t));
}

void ToggleGroup::unregisterToggle(Toggle& t) {
    // Also drops handles whose toggle is gone.
    std::erase_if(toggles_, [&](const Handle<Toggle>& h) { return h.get() == &t || !h.get(); });
}

void ToggleGroup::notifyOn(Toggle& on) {
    const bool keep = allowSwitchOff_;
    // Needed because the new toggle is already on: if A was registered before B and B goes on,
    // activeToggle still returns A, and A would refuse to go off.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles())
        if (t != &on)
            t->setIsOn(false);
    allowSwitchOff_ = keep;
}

// ---- Slider ----

float Slider::constrain(float v) const {
    if (std::isnan(v))
        v = min_;
    // Clamp needs ordered bounds, while min may be above max, for instance between two setter
    // calls.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_)
        v = std::nearbyint(v);
    return v;
}

void Slider::setMinValue(float v) {
    min_ = v;
    // Brings the value into the new range and notifies if that moves it.
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    setValue(value_);
}

void Slider::setValue(float v) {
    const float next = constrain(v);
    if (next == value_)
        return;
    value_ = next;
    onValueChanged_.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_)
        return 0.0f;
    return (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float n) {
    setValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::setFromPointer(const PointerEventData& e) {
    if (!isInteractable())
        return;
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt)
        return;
    Vector2 local;
    if (!screenPointToLocalPointInRectangle(*rt, e.position, e.pressEventCamera, local))
        return;
    const Rect r = rt->rect();
    if (r.width <= 0)
        return;
    // Distance from the left edge over the width: 200 wide with a centred pivot, local x 50 gives
    // (50 + 100) / 200 = 0.75. A drag past either end is clamped.
    setNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    setFromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) {
    setFromPointer(e);
}

} // namespace morvane::platform
