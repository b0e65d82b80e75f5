#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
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
void warnDeadHandle(const char* what);

} // namespace detail

class Object;
namespace detail {
// Stands in for a destroyed object behind a dead ObjectHandle: every operation on it is a
// no-op (it is inactive, has no parent, children or components, and refuses changes).
Object& inertObject();
} // namespace detail

// Thrown by operator-> / operator* on a dead component handle after its one warning (a dead
// ObjectHandle answers the inert object instead, so those operations are plain no-ops). The
// runtime catches it around every callback, routine step and hook, so the rest of that
// callback is skipped and the frame goes on. Prefer `if (h)` or `h.with(...)` where death is
// expected.
class DeadHandleError : public std::logic_error {
public:
    DeadHandleError() : std::logic_error("access through a destroyed object") {}
};

// Generation-checked reference to an object or component. Reads as absent (null) once the
// target has been destroyed at a destroy flush; never dangles. Cheap to copy.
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

    // The target, or null once it is dead. Never warns.
    T* get() const {
        detail::Tracked* t = detail::lookupTracked(index_, generation_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    // True when the handle was made from an object (alive or not).
    bool empty() const { return index_ == 0; }

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    // Runs fn(T&) when alive; otherwise a no-op with one warning per handle. Answers
    // whether it ran.
    template <class F> bool with(F&& fn) const {
        if (T* t = get()) {
            std::forward<F>(fn)(*t);
            return true;
        }
        warnOnce();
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
    T& deref() const {
        if (T* t = get())
            return *t;
        if (!warned_) {
            warned_ = true;
            detail::warnDeadHandle(typeid(T).name());
        }
        if constexpr (std::is_same_v<T, Object>)
            return detail::inertObject();
        else
            throw DeadHandleError();
    }
    void warnOnce() const {
        if (warned_ || index_ == 0)
            return;
        warned_ = true;
        detail::warnDeadHandle(typeid(T).name());
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    mutable bool warned_ = false;
};

using ObjectHandle = Handle<Object>;

} // namespace morvane::platform

// Handles key unordered containers by target identity (index and generation).
template <class T> struct std::hash<morvane::platform::Handle<T>> {
    size_t operator()(const morvane::platform::Handle<T>& h) const noexcept {
        return std::hash<uint64_t>()((uint64_t(h.rawIndex()) << 32) | h.rawGeneration());
    }
};
