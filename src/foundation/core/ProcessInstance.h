#pragma once
#include <memory>

#include "platform/Singletons.h"

namespace morvane {

// The one shape of the game's plain single instances (the managers reached through a static
// `Instance()`): made on first use, and reset between tests through the one registry
// (platform::Singletons). A class forwards to it:
//
//   GameManager& GameManager::Instance() { return ProcessInstance<GameManager>::Get("GameManager"); }
//   void GameManager::ResetForTests() { ProcessInstance<GameManager>::Drop(); }
//
// The registry calls T::ResetForTests, so a class that keeps more process state (statics, a
// subscriber list) resets it there too. A class with a private constructor befriends
// ProcessInstance<T>. Scene objects are no plain instances: they are found or made in the
// running scene and read through handles.
template <class T> class ProcessInstance {
public:
    static T& Get(const char* name) {
        static const bool registered = platform::Singletons::Register(name, &T::ResetForTests);
        (void)registered;
        std::unique_ptr<T>& held = holder();
        if (!held)
            held.reset(new T());
        return *held;
    }

    // The instance when it was made, else null; makes nothing.
    static T* Peek() { return holder().get(); }

    static void Drop() { holder().reset(); }

private:
    static std::unique_ptr<T>& holder() {
        static std::unique_ptr<T> held;
        return held;
    }
};

} // namespace morvane
