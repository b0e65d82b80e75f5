#pragma once
#include "platform/Handle.h"
#include "platform/Object.h"

namespace morvane::platform {

// The process-wide instance of a screen component, read as absent once it is destroyed.
// Call one of the claims from Awake:
//   void PlayerManager::Awake() { if (!slot.claimFirst(this)) return; ... }   // first wins
//   void App::Awake() { slot.claimNewest(this); ... }                          // newest wins
// claimFirst destroys a later copy's object and answers false; claimNewest destroys the
// older one's object.
template <class T> class SingleInstance {
public:
    T* get() const { return handle_.get(); }
    explicit operator bool() const { return handle_.alive(); }

    bool claimFirst(T* self) {
        T* current = handle_.get();
        if (current && current != self) {
            self->object().destroy();
            return false;
        }
        handle_ = Handle<T>(self);
        return true;
    }

    void claimNewest(T* self) {
        T* current = handle_.get();
        if (current && current != self)
            current->object().destroy();
        handle_ = Handle<T>(self);
    }

    // From OnDestroy: forget self (a newer claim is kept).
    void release(T* self) {
        if (handle_.get() == self || !handle_.alive())
            handle_.reset();
    }

    void reset() { handle_.reset(); }

private:
    Handle<T> handle_;
};

} // namespace morvane::platform
