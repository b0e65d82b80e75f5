/*
 * Keeps a tree of scene objects consistent: the parent and child links, the active state derived
 * from them, and the components each object carries. Links are raw pointers held on both sides, so
 * both ends are edited together; components are owned through unique_ptr. Later changes to links
 * or activity move a shared epoch that makes activeInHierarchy() recompute, and setActive and
 * setParent compare its answer before and after to have the runtime wake or deactivate the
 * subtree. Once an object is dying, activation, re-parenting and destroy requests on it are
 * ignored.
 */
#include "platform/Object.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Runtime.h"

namespace morvane::platform {

// The epoch need not move for a new object: its own cache starts at epoch 0 and the shared counter
// at 1, so the first activeInHierarchy() computes.
Object::Object(std::string name, Object* parent) : name_(std::move(name)), transform_(*this) {
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
}

Object::~Object() {
    hierarchyChanged();
    // Children still linked here are not deleted but become roots, so none keeps a dangling parent
    // pointer.
    for (Object* c : children_)
        if (c->parent_ == this)
            c->parent_ = nullptr;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Components go before the object's own fields.
    components_.clear();
}

Object& Object::Create(std::string name, Object* parent) {
    return Runtime::Instance().createObject(std::move(name), parent);
}

bool Object::computeActiveInHierarchy() const {
    // Asks the parent through its cache, so one call refreshes the chain upwards. The stored
    // answer holds only as long as whatever changes activeSelf_, dying_ or parent_ also moves the
    // epoch.
    const bool active = activeSelf_ && !dying_ && (!parent_ || parent_->activeInHierarchy());
    activeCached_ = active;
    activeEpoch_ = hierarchyEpoch_;
    return active;
}

void Object::setActive(bool on) {
    if (dying_)
        return;
    if (activeSelf_ == on)
        return;
    // Read before the flag changes. Under an inactive parent both answers are false, and the
    // runtime is not called.
    const bool was = activeInHierarchy();
    activeSelf_ = on;
    hierarchyChanged();
    const bool now = activeInHierarchy();
    if (was == now)
        return;
    if (now)
        Runtime::Instance().wakeTree(*this);
    else
        Runtime::Instance().deactivateTree(*this);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

void Object::detachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    hierarchyChanged();
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (dying_)
        return;
    if (parent == parent_)
        return;
    if (parent && parent->dying_) {
        Log::Write(LogLevel::Warning, "Cannot parent '" + name_ + "' under a destroyed object");
        return;
    }
    // A cycle would leave root() and isChildOf() following parent links for ever.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::Write(LogLevel::Error, "Cannot parent '" + name_ + "' under its own descendant");
        return;
    }
    const bool was = activeInHierarchy();
    // World values depend on the old parent, so they are taken before detaching.
    const Vector3 worldPos = transform_.position();
    const Vector3 worldEuler = transform_.eulerAngles();
    const Vector3 worldScale = transform_.lossyScale();
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    hierarchyChanged();
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setEulerAngles(worldEuler);
        // Local scale is world scale divided by the new parent's: 2 under a parent of 4 becomes
        // 0.5. A zero parent axis gives 0 instead of dividing by zero.
        Vector3 ps = parent ? parent->transform_.lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        transform_.setLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // The runtime is told last, when links and transform are final.
    const bool now = activeInHierarchy();
    if (was != now) {
        if (now)
            Runtime::Instance().wakeTree(*this);
        else
            Runtime::Instance().deactivateTree(*this);
    }
}

void Object::setAsLastSibling() {
    if (!parent_)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    detail::layoutChanged();
}

void Object::setAsFirstSibling() {
    setSiblingIndex(0);
}

int Object::siblingIndex() const {
    if (!parent_)
        return 0;
    const auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Object::setSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the final place: moving A to 2 in A B C D gives B
    // C A D.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    detail::layoutChanged();
}

Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name)
            return c;
        if (Object* d = c->findChild(name))
            return d;
    }
    return nullptr;
}

void Object::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    if (c.readByLayout())
        transform_.markReadByLayout();
    detail::layoutChanged();
    // The object takes ownership even when dying, so the reference addComponent returns stays
    // valid; c still refers to the component after the move.
    components_.push_back(std::move(component));
    if (dying_) {
        // Never registered, so it never runs; it goes with the object.
        c.dying_ = true;
        Log::Write(LogLevel::Warning, "A component was added to the destroyed object '" + name_ + "'");
        return;
    }
    Runtime& rt = Runtime::Instance();
    rt.registerComponent(c);
    if (rt.buildDepth_ == 0 && activeInHierarchy())
        rt.wakeComponent(c);
}

void Object::destroy() {
    if (dying_)
        return;
    Runtime::Instance().markForDestroy(*this);
}

void Object::destroy(double delay) {
    if (dying_)
        return;
    Runtime::Instance().scheduleDelayedDestroy(*this, delay);
}

void Object::destroyChildren() {
    // Walks a copy, so a change to children_ meanwhile cannot upset the loop.
    for (Object* c : std::vector<Object*>(children_))
        c->destroy();
}

void Object::destroyImmediate() {
    if (dying_)
        return;
    Runtime::Instance().kill({this}, {});
}

void Object::dontDestroyOnLoad() {
    // The flag goes on the root of this moment, while persistent() asks the current root, so
    // re-parenting later can change the answer.
    root().persistent_ = true;
}

bool Object::persistent() const {
    const Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->persistent_;
}

} // namespace morvane::platform
