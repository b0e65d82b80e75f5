#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Listeners.h"

namespace morvane {

// Tells a long press from a tap on unscaled time, so it works under the pausing popups. A
// press held for `longPressDuration` raises the long press once, while the finger is down;
// the kinds below then raise their release with whether the press was a long one.
class UILongPressButton : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler {
public:
    static constexpr float kLongPressDuration = 0.4f;

    float longPressDuration = kLongPressDuration;
    bool isPointerDown = false;
    double pointerDownTime = 0.0;
    bool wasLongPress = false;
    bool hasShownSkillInfo = false;
    platform::Listeners<> onLongPress;

    float LongPressDuration() const { return longPressDuration; }

    void OnPointerDown(platform::PointerEventData& e) final;
    void OnPointerUp(platform::PointerEventData& e) override;
    void Update() override;

protected:
    // The base raises its own event; the kinds raise theirs.
    virtual void RaiseLongPress() { onLongPress.invoke(); }
};

// A value of the bottom bar: the long press and the release with its flag.
class UILongPressButtonValue : public UILongPressButton {
public:
    platform::Listeners<> onLongPressCustom;
    platform::Listeners<bool> onReleaseCustom;

    void OnPointerUp(platform::PointerEventData& e) override;

protected:
    void RaiseLongPress() override { onLongPressCustom.invoke(); }
};

// A press area of a popup's offer, holding its cell: the long press and the release with its
// flag, each with the cell.
template <class Cell> class UILongPressButtonOfCell : public UILongPressButton {
public:
    platform::Handle<Cell> cellview;
    platform::Listeners<Cell&> onLongPressCustom;
    platform::Listeners<bool, Cell&> onReleaseCustom;

    void OnPointerUp(platform::PointerEventData& e) override {
        UILongPressButton::OnPointerUp(e);
        const bool longPress = wasLongPress;
        wasLongPress = false;
        hasShownSkillInfo = false;
        if (Cell* cell = cellview.get())
            onReleaseCustom.invoke(longPress, *cell);
    }

protected:
    void RaiseLongPress() override {
        if (Cell* cell = cellview.get())
            onLongPressCustom.invoke(*cell);
    }
};

class UILongPressButtonArmor : public UILongPressButtonValue {};
class UILongPressButtonBaseDamage : public UILongPressButtonValue {};
class UILongPressButtonWeaponDamage : public UILongPressButtonValue {};
class UILongPressButtonUpgradePoint : public UILongPressButtonValue {};
class UILongPressButtonGoldPoint : public UILongPressButtonValue {};
class UILongPressButtonHealth : public UILongPressButtonValue {};

} // namespace morvane
