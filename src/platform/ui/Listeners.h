#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace morvane::platform {

// A list of callbacks with ids for removal. Calls a snapshot, so a listener may add or remove
// listeners (its own included) while being called.
template <class... Args> class Listeners {
public:
    using Fn = std::function<void(Args...)>;
    using Id = int;

    Id add(Fn fn) {
        const Id id = ++nextId_;
        entries_.push_back({id, std::move(fn)});
        return id;
    }
    bool remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void removeAll() { entries_.clear(); }
    size_t count() const { return entries_.size(); }
    void invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& [id, fn] : snapshot)
            if (fn)
                fn(args...);
    }

private:
    std::vector<std::pair<Id, Fn>> entries_;
    Id nextId_ = 0;
};

} // namespace morvane::platform
