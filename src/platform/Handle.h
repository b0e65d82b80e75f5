#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace morvane::platform {

namespace detail {

// Base of everything a handle can point at (objects and components). Each one owns a slot
// of a process-wide table; the slot's generation changes when the thing dies, so old
// handles read as absent instead of dangling. The table outlives runtime resets, so a
// handle kept from an earlier world never matches a newer object.
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }
    // False from the destroy flush on (the memory may still exist during the callbacks).
    bool alive() const;

protected:
    Tracked();
    virtual ~Tracked();
    // Makes every handle to this read as absent.
    void killHandles();

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

Tracked* lookupTracked(uint32_t index, uint32_t generation);
void reportDeadHandle(const char* what);

} // namespace detail

class Object;

// Generation-checked reference to an object or component. Reads as absent (null) once the
// target has been destroyed at a destroy flush; never dangles. Cheap to copy.
//
// One rule for every handle, object or component:
//   if (h) / h.alive() / h.get()   quiet: the target, or null once it is gone
//   with(h, fn) / h.with(fn)       quiet: runs fn(T&) only while the target lives
//   h.use(fn)                      the target must be there: runs fn(T&), or logs one error
//                                  (once per handle) and does nothing
// There is no unchecked access (no -> or *): a dead target has no stand-in and nothing throws.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // From a live pointer (null gives an empty handle).
    Handle(T* target) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        }
    }
    // Upcast from a handle of a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {
        if (!other.get()) {
            index_ = other.rawIndex();
            generation_ = other.rawGeneration();
        }
    }

    // The target, or null once it is dead. Never logs.
    T* get() const {
        detail::Tracked* t = detail::lookupTracked(index_, generation_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // True when the handle was made from no target at all.
    bool empty() const { return index_ == 0; }

    // Runs fn(T&) when alive, quietly nothing otherwise. Answers whether it ran.
    template <class F> bool with(F&& fn) const {
        if (T* t = get()) {
            std::forward<F>(fn)(*t);
            return true;
        }
        return false;
    }
    // Like with, for a target that must still be there: a dead (or empty) handle logs one error.
    template <class F> bool use(F&& fn) const {
        if (with(std::forward<F>(fn)))
            return true;
        if (!reported_) {
            reported_ = true;
            detail::reportDeadHandle(typeid(T).name());
        }
        return false;
    }

    // A handle of another type to the same target when it is one (checked cast).
    template <class U> Handle<U> as() const { return Handle<U>(dynamic_cast<U*>(get())); }

    void reset() { *this = Handle(); }

    bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return !alive(); }

    uint32_t rawIndex() const { return index_; }
    uint32_t rawGeneration() const { return generation_; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    mutable bool reported_ = false;
};

// with(h, fn): the free form of Handle::with.
template <class T, class F> bool with(const Handle<T>& h, F&& fn) {
    return h.with(std::forward<F>(fn));
}

using ObjectHandle = Handle<Object>;

} // namespace morvane::platform

// Handles key unordered containers by target identity (index and generation).
template <class T> struct std::hash<morvane::platform::Handle<T>> {
    size_t operator()(const morvane::platform::Handle<T>& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.rawIndex()) << 32) | h.rawGeneration());
    }
};
