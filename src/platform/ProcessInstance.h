#pragma once
#include <atomic>
#include <mutex>

#include "platform/Singletons.h"

namespace morvane::platform {

// The one shape of a process-wide single instance (a service reached through a static
// `Instance()`): made on first use, registered with the one test reset (Singletons::ResetAll),
// which calls T::ResetForTests. A class forwards to it:
//
//   GameManager& GameManager::Instance() { return ProcessInstance<GameManager>::Get("GameManager"); }
//   void GameManager::ResetForTests() { ProcessInstance<GameManager>::Drop(); }
//
// ResetForTests either drops the instance (the next Get makes a fresh one) or, for a service
// that other threads or long-lived references hold (storage, preferences, the runtime's
// callbacks), clears it in place through Peek(). A class with a private constructor befriends
// ProcessInstance<T>. The instance is never destroyed at exit, so no destructor at exit meets a
// service that is already gone. Screen objects are not process instances: they are found or
// made in the running scene (FindOrMake).
template <class T> class ProcessInstance {
public:
    static T& Get(const char* name) {
        if (T* live = held().load(std::memory_order_acquire))
            return *live;
        return make(name);
    }

    // The instance when it was made, else null; makes nothing.
    static T* Peek() { return held().load(std::memory_order_acquire); }

    // Destroys the instance; the next Get makes a fresh one.
    static void Drop() { delete held().exchange(nullptr, std::memory_order_acq_rel); }

    // Replaces the instance with a fresh one at once (a destructor that reaches for the
    // instance meets the new one, never none).
    static void Renew() {
        T* old = held().exchange(new T(), std::memory_order_acq_rel);
        delete old;
    }

private:
    static T& make(const char* name) {
        static std::mutex creation;
        std::lock_guard<std::mutex> guard(creation);
        static const bool registered = Singletons::Register(name, [] { T::ResetForTests(); });
        (void)registered;
        if (T* live = held().load(std::memory_order_acquire))
            return *live; // another thread made it while this one waited
        T* made = new T();
        held().store(made, std::memory_order_release);
        return *made;
    }

    static std::atomic<T*>& held() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
};

} // namespace morvane::platform
