/*
 * Keeps the process-wide slot table behind handles. A new object takes a free or fresh slot, and a
 * handle is that slot's index plus its generation at the time. Death clears the slot and raises
 * the generation, so a lookup with the old pair finds nothing, even after the slot serves another
 * object.
 */
#include "platform/Handle.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace morvane::platform::detail {
namespace {

struct Slot {
    Tracked* target = nullptr;
    uint32_t generation = 1;
};

// Never reset: generations must keep growing across worlds so stale handles stay dead.
struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1); // index 0 is the empty handle
    std::vector<uint32_t> free;
};

// Leaked on purpose: objects destroyed during static destruction at exit still find it.
SlotTable& table() {
    static SlotTable* t = new SlotTable;
    return *t;
}

} // namespace

Tracked::Tracked() {
    SlotTable& t = table();
    if (!t.free.empty()) {
        index_ = t.free.back();
        t.free.pop_back();
    } else {
        index_ = uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index_].target = this;
    generation_ = t.slots[index_].generation;
}

Tracked::~Tracked() {
    killHandles();
}

bool Tracked::alive() const {
    const Slot& s = table().slots[index_];
    return s.target == this && s.generation == generation_;
}

void Tracked::killHandles() {
    if (index_ == 0)
        return;
    SlotTable& t = table();
    Slot& s = t.slots[index_];
    // Takes effect once per object: when the destructor calls this after an earlier kill, the
    // generation no longer matches and the slot is left alone, whoever holds it by then. A second
    // push would hand one index to two objects.
    if (s.target == this && s.generation == generation_) {
        s.target = nullptr;
        ++s.generation;
        t.free.push_back(index_);
    }
}

Tracked* lookupTracked(uint32_t index, uint32_t generation) {
    if (index == 0)
        return nullptr;
    const SlotTable& t = table();
    if (index >= t.slots.size())
        return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.target : nullptr;
}

void reportDeadHandle(const char* what) {
    int status = 0;
    char* readable = abi::__cxa_demangle(what, nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The buffer comes from malloc, hence
    // free, which also accepts null.
    std::string name = status == 0 && readable ? readable : what;
    std::free(readable);
    Log::Write(LogLevel::Error, "Use of a handle whose target was destroyed (" + name + ")");
}

} // namespace morvane::platform::detail
