#pragma once
#include <functional>
#include <string>

#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane::platform {

class Object;
class Transform;

// Base of every behaviour attached to an object. Override the lifecycle callbacks you need:
//   Awake        once, when the object is first active (at once for a component added to an
//                active object; after the whole screen is built for a scene's objects)
//   OnEnable     after Awake and whenever the component becomes active and enabled again
//   Start        once, at the start step of the first frame after it woke, before its first Update
//   Update       every frame while active and enabled (creation order)
//   LateUpdate   every frame after routines and tweens
//   OnDisable    when it stops being active and enabled (also at destruction)
//   OnDestroy    at the destroy flush (only if it woke)
//   OnApplicationPause / OnApplicationQuit
// Components are owned by their object; keep Handle<T> (handle(), component<T>()) rather than
// pointers across frames. The object is attached after the constructor: do set-up that needs it in
// Awake.
class Component : public detail::Tracked {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Handle of this component as its own type (or a base).
    template <class T = Component> Handle<T> handle() { return Handle<T>(dynamic_cast<T*>(this)); }

    // Routines hosted on this component. Refused (error log, empty handle) when the object is
    // inactive or dead.
    Routine StartRoutine(Co co);
    void StopRoutine(Routine& routine) { routine.stop(); }
    void StopAllRoutines();
    // Calls fn after `delay` seconds of game time; cancel through the handle.
    Routine Invoke(std::function<void()> fn, double delay);
    // Calls fn after `delay` seconds, then every `period` seconds of game time.
    Routine InvokeRepeating(std::function<void()> fn, double delay, double period);

    // Deferred to this frame's destroy flush; the component stays usable until then.
    void destroy();
    bool markedForDestroy() const { return destroyMarked_; }
    // Creation order (unique, growing), the order per-frame work runs in.
    size_t creationOrder() const { return order_; }

    // Shorthands for the object's component lookups (defined in Object.h).
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    // Their handle forms, for what is kept across frames or waits.
    template <class T> Handle<T> component() const;
    template <class T> Handle<T> componentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base ones only mark the component as having no per-frame work: the runtime then
    // stops calling them. An override never calls them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A component the UI layout reads through its object's transform (rectangles, canvases).
    virtual bool readByLayout() const { return false; }

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Runtime;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyMarked_ = false;
    bool dying_ = false;
    bool farewellDone_ = false; // its disable and destroy callbacks have run
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    long wakeFrame_ = 0;
    size_t order_ = 0; // creation order, for updates and queries
};

} // namespace morvane::platform
