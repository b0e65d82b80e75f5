#pragma once
#include <functional>

namespace morvane::platform {

// Every process-wide instance registers how to reset itself, so the test fixture can
// give each test a fresh world.
class Singletons {
public:
    // Register once per class (a static bool initialised from this call is enough).
    static bool Register(const char* name, std::function<void()> reset);
    // Resets in reverse registration order: later services may hold earlier ones.
    static void ResetAll();
};

} // namespace morvane::platform
