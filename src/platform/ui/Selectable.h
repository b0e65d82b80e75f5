#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Listeners.h"

namespace morvane::platform {

class Graphic;
class RectTransform;
class ToggleGroup;

// A widget that can be switched off for input.
class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Its own flag, every canvas group above it, and active and enabled.
    bool isInteractable() const;

private:
    bool interactable_ = true;
};

// A press widget: click listeners run when a press is released over it (or on a programmatic
// click). There is no toggle widget in the game's screens: a checkbox is a button plus a
// marker object that the listener shows or hides.
class Button : public Selectable, public IPointerClickHandler {
public:
    Listeners<>& onClick() { return onClick_; }
    // Runs the click listeners as the pointer would (nothing when not interactable).
    bool click();
    void OnPointerClick(PointerEventData& e) override;

private:
    Listeners<> onClick_;
};

// An on/off widget, optionally one of a group where one at a time is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Fires the value-changed listeners when the value changes (also from code).
    void setIsOn(bool on);
    // Without notifying.
    void setIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);
    Listeners<bool>& onValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override;

private:
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Listeners<bool> onValueChanged_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    std::vector<Toggle*> toggles() const;
    Toggle* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    void setAllTogglesOff();

private:
    friend class Toggle;
    void registerToggle(Toggle& t);
    void unregisterToggle(Toggle& t);
    void notifyOn(Toggle& t);

    std::vector<Handle<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

// A value between min and max, dragged along its rectangle (left to right).
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); the listeners run synchronously, inside the
    // call, only when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);
    Listeners<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float constrain(float v) const;
    void setFromPointer(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Listeners<float> onValueChanged_;
};

} // namespace morvane::platform
