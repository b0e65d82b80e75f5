/*
 * Keeps a list of named reset functions and runs them from last to first on request.
 */
#include "platform/Singletons.h"

#include <string>
#include <utility>
#include <vector>

namespace morvane::platform {
namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& registry() {
    // Built at the first call, so static initialisers elsewhere can register in whatever order
    // they run.
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

bool Singletons::Register(const char* name, std::function<void()> reset) {
    for (Entry& e : registry())
        if (e.name == name) {
            // The entry keeps its first place in the order.
            e.reset = std::move(reset);
            return true;
        }
    registry().push_back({name, std::move(reset)});
    return true;
}

void Singletons::ResetAll() {
    auto& entries = registry();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->reset)
            it->reset();
}

} // namespace morvane::platform
