#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace morvane::platform {

// A named scene object: tag, layer, ordered children, an active flag, a transform and its
// components. Objects are owned by the runtime (the loaded screen, or the persistent set
// when their root is marked persistent); game code holds ObjectHandle / Handle<T>.
//
//   Object& o = Object::Create("Board");             // at the root of the loaded screen
//   auto& view = o.addComponent<BlockView>();        // wakes at once when o is active
//   Handle<BlockView> h = view.handle<BlockView>();
//   o.destroy();                                     // deferred to the end of the frame
class Object : public detail::Tracked {
public:
    ~Object() override;

    static Object& Create(std::string name, Object* parent = nullptr);
    // An empty named object carrying one component (managers made on first use).
    template <class T, class... Args> static T& CreateWith(std::string name, Args&&... args) {
        return Create(std::move(name)).addComponent<T>(std::forward<Args>(args)...);
    }

    ObjectHandle handle() { return ObjectHandle(this); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& layer() const { return layer_; }
    void setLayer(std::string layer) { layer_ = std::move(layer); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Active flags: its own, and in the hierarchy (itself and every ancestor).
    bool activeSelf() const { return activeSelf_; }
    // Cached: every activation, re-parenting and death moves the epoch, which drops every cache.
    bool activeInHierarchy() const {
        return activeEpoch_ == hierarchyEpoch_ ? activeCached_ : computeActiveInHierarchy();
    }
    void setActive(bool on);

    // Hierarchy.
    Object* parent() const { return parent_; }
    Object& root();
    const std::vector<Object*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // Keeps the world position, rotation and scale (keepWorld) or the local values.
    void setParent(Object* parent, bool keepWorld = true);
    void setAsLastSibling();
    void setAsFirstSibling();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // First descendant with this name, depth first, inactive ones included.
    Object* findChild(std::string_view name) const;
    bool isChildOf(const Object& ancestor) const;

    // Components.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        return out;
    }
    // On this object or a descendant (depth first); inactive objects only on request.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (Object* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>())
                return t;
        return nullptr;
    }
    // The handle forms, for a component kept across frames or waits (null handle when none).
    template <class T> Handle<T> component() const { return Handle<T>(getComponent<T>()); }
    template <class T> Handle<T> componentInChildren(bool includeInactive = false) const {
        return Handle<T>(getComponentInChildren<T>(includeInactive));
    }
    template <class T> Handle<T> componentInParent() const { return Handle<T>(getComponentInParent<T>()); }
    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // Destruction, deferred to the end of the frame (the object and its subtree stay usable
    // and findable until then).
    void destroy();
    // Marks the object at the first destroy flush after `delay` seconds of game time.
    void destroy(double delay);
    void destroyChildren();
    // At once, callbacks included and memory freed: only for list rows rebuilt and laid out in
    // one frame. Never on the object whose callback or routine is running.
    void destroyImmediate();
    bool markedForDestroy() const { return destroyMarked_; }

    // The root of this object survives every screen change.
    void dontDestroyOnLoad();
    bool persistent() const;

private:
    friend class Runtime;
    friend class Component;

    // Made through Object::Create / Runtime::createObject only.
    Object(std::string name, Object* parent);

    void attach(std::unique_ptr<Component> component);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (Object* c : children_)
            c->collectInChildren<T>(out, includeInactive);
    }
    void detachFromParent();
    bool computeActiveInHierarchy() const;
    static void hierarchyChanged() {
        ++hierarchyEpoch_;
        detail::layoutChanged();
    }

    static inline uint64_t hierarchyEpoch_ = 1;

    std::string name_;
    std::string tag_ = "Untagged";
    std::string layer_ = "Default";
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyMarked_ = false;
    bool persistent_ = false;
    bool dying_ = false;
    size_t order_ = 0;
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
};

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T> Handle<T> Component::component() const {
    return object_->component<T>();
}
template <class T> Handle<T> Component::componentInChildren(bool includeInactive) const {
    return object_->componentInChildren<T>(includeInactive);
}

} // namespace morvane::platform
