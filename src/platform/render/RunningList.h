#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace morvane::platform::detail {

// The components of one kind that have time-driven work going on (a playing animator, an
// emitting particle system), in creation order, so a frame steps those and no others.
template <class T> class RunningList {
public:
    // Idempotent; keeps creation order.
    void add(T& c) {
        const size_t order = c.creationOrder();
        auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                                   [](const Entry& e, size_t o) { return e.first < o; });
        if (at != entries_.end() && at->first == order) {
            // Orders restart with each world: a dead entry of an earlier one gives way.
            at->second = Handle<T>(&c);
            return;
        }
        entries_.insert(at, {order, Handle<T>(&c)});
    }

    // Those alive on an active object now, the ones a frame's step visits.
    std::vector<Handle<T>> activeNow() {
        std::vector<Handle<T>> out;
        for (const Entry& e : entries_)
            if (T* c = e.second.get(); c && c->object().activeInHierarchy())
                out.push_back(e.second);
        return out;
    }

    // Drops the dead and those `running` no longer holds for.
    template <class P> void keepOnly(P&& running) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) {
                                          T* c = e.second.get();
                                          return !c || !running(*c);
                                      }),
                       entries_.end());
    }

    size_t size() const { return entries_.size(); }

private:
    using Entry = std::pair<size_t, Handle<T>>;
    std::vector<Entry> entries_;
};

} // namespace morvane::platform::detail
