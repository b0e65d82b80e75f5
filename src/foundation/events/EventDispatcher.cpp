/*
 * Keeps one handler list per event id and runs it synchronously for each send. Both kinds of send
 * go through walk, which finds the list, steps over it by index and hands each live entry to a
 * callback that checks the entry's kind, invokes it and logs what it throws. Lists are held by
 * shared_ptr, so one detached from the map outlives the send using it. Each list's version tells a
 * running walk that its entries changed, and its walk count delays the clearing of dead targets.
 */
#include "foundation/events/EventDispatcher.h"

#include <cxxabi.h>

#include <cstdlib>

#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"

namespace morvane {

namespace event_detail {
// Built-in types get fixed names; the others are demangled, or keep the raw name if that fails,
// and are then trimmed.
std::string shortTypeName(const std::type_info& type) {
    if (type == typeid(int))
        return "Int32";
    if (type == typeid(short))
        return "Int16";
    if (type == typeid(long long) || type == typeid(long))
        return "Int64";
    if (type == typeid(float))
        return "Single";
    if (type == typeid(double))
        return "Double";
    if (type == typeid(bool))
        return "Boolean";
    if (type == typeid(std::string))
        return "String";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so the caller frees it; free accepts null.
    std::free(demangled);
    // Drop template arguments, then namespaces and enclosing classes.
    if (size_t lt = name.find('<'); lt != std::string::npos)
        name.erase(lt);
    // Template arguments must be gone by now, since a "::" inside them would be found first:
    // "a::Box<b::C>" became "a::Box" and now gives "Box".
    if (size_t colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}
} // namespace event_detail

EventDispatcher& EventDispatcher::Instance() {
    return ProcessInstance<EventDispatcher>::Get("EventDispatcher");
}

void EventDispatcher::ResetForTests() {
    if (EventDispatcher* live = ProcessInstance<EventDispatcher>::Peek())
        live->Clear();
}

void EventDispatcher::AddEventHandler(EventKey type, const EventHandler<>& handler) {
    auto e = std::make_shared<Entry>();
    e->key = handler.key;
    e->typeName = "EventHandler";
    e->plain = handler.fn;
    add(type.id, std::move(e));
}

void EventDispatcher::RemoveEventHandler(EventKey type, const EventHandler<>& handler) {
    remove(type.id, handler.key);
}

void EventDispatcher::add(short type, std::shared_ptr<const Entry> entry) {
    std::lock_guard lock(_lock);
    auto it = _eventHandlerDic.find(type);
    if (it == _eventHandlerDic.end()) {
        auto list = std::make_shared<HandlerList>();
        list->entries.push_back(std::move(entry));
        _eventHandlerDic.emplace(type, std::move(list));
        // A fresh list needs no version change, because no walk can be holding it yet.
        return;
    }
    HandlerList& list = *it->second;
    dropGone(list);
    for (const auto& existing : list.entries)
        if (existing->key == entry->key)
            return; // already subscribed: ignored
    list.entries.push_back(std::move(entry));
    // Makes a walk in progress stop: one that began at version 3 finds 4 at its next step and
    // throws.
    ++list.version;
}

void EventDispatcher::dropGone(HandlerList& list) {
    // Erasing now would shift the indexes under the walk without a version change to reveal it.
    if (list.walks > 0)
        return; // a running send skips them; they go once it is done
    std::erase_if(list.entries, [](const auto& e) { return e->key.targetGone(); });
}

void EventDispatcher::remove(short type, const event_detail::HandlerKey& key) {
    std::lock_guard lock(_lock);
    auto it = _eventHandlerDic.find(type);
    if (it == _eventHandlerDic.end())
        return;
    HandlerList& list = *it->second;
    for (auto e = list.entries.begin(); e != list.entries.end(); ++e) {
        if ((*e)->key == key) {
            if (!key.targetGone()) {
                list.entries.erase(e);
                ++list.version;
            } else if (list.walks == 0) {
                list.entries.erase(e); // it already ended with its object: no send notices
            }
            break;
        }
    }
    // A walk may still hold the emptied list, but the raised version ends it.
    if (list.entries.empty())
        _eventHandlerDic.erase(it);
}

void EventDispatcher::RemoveEventHandler(EventKey type) {
    std::lock_guard lock(_lock);
    // Only the map's reference goes; a running walk keeps its own list, with entries and version
    // untouched, and finishes normally.
    _eventHandlerDic.erase(type.id);
}

void EventDispatcher::RemoveAllEventHandlers() {
    std::lock_guard lock(_lock);
    _eventHandlerDic.clear();
}

void EventDispatcher::Clear() {
    std::lock_guard lock(_lock);
    _eventHandlerDic.clear();
}

int EventDispatcher::GetEventHandlerCount(EventKey type) {
    std::lock_guard lock(_lock);
    auto it = _eventHandlerDic.find(type.id);
    if (it == _eventHandlerDic.end())
        return 0;
    int live = 0;
    // Dead entries can linger until the next add, so the list's size would count too many.
    for (const auto& e : it->second->entries)
        if (!e->key.targetGone())
            ++live;
    return live;
}

std::shared_ptr<EventDispatcher::HandlerList> EventDispatcher::find(short type) {
    std::lock_guard lock(_lock);
    auto it = _eventHandlerDic.find(type);
    return it == _eventHandlerDic.end() ? nullptr : it->second;
}

namespace {
// The walk reads the live list; a change to it since the walk began ends the send.
void checkUnchanged(uint64_t seen, uint64_t now) {
    if (seen != now)
        throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
}
} // namespace

void EventDispatcher::walk(short type, const std::function<void(const Entry&)>& each) {
    std::shared_ptr<HandlerList> list = find(type);
    if (!list) {
        Debug::LogWarning("No event handlers found for type: " + std::to_string(type));
        return;
    }
    const uint64_t version = list->version;
    // Being a destructor, the decrement also runs when an exception leaves the walk. It is a
    // count, not a flag, because a handler may send the same id again.
    struct WalkMark {
        HandlerList& list;
        explicit WalkMark(HandlerList& l) : list(l) { ++list.walks; }
        ~WalkMark() { --list.walks; }
    } mark(*list);
    for (size_t i = 0;; ++i) {
        // Checked before the end test, so a change made by the last handler also throws.
        checkUnchanged(version, list->version);
        if (i >= list->entries.size())
            break;
        // Held by the walk: a handler may remove its own entry (the walk then stops at the next step).
        std::shared_ptr<const Entry> entry = list->entries[i];
        if (entry->key.targetGone())
            continue; // its object was destroyed: the subscription ended with it
        each(*entry);
    }
}

void EventDispatcher::SendEvent(EventKey type) {
    // The try covers only the handler call, so the walk's own InvalidOperationError reaches the
    // sender. One thrown by a nested send inside a handler is caught and logged here instead.
    walk(type.id, [&](const Entry& entry) {
        if (entry.typed) {
            Debug::LogWarning("Handler is not of type EventHandler: " + entry.typeName);
            return;
        }
        try {
            entry.plain(type.id);
        } catch (const std::exception& e) {
            Debug::LogWarning(std::string("Error invoking event handler: ") + e.what());
        } catch (...) {
            Debug::LogWarning("Error invoking event handler: unknown error");
        }
    });
}

void EventDispatcher::sendTyped(short type, const event_detail::Carried& carried) {
    walk(type, [&](const Entry& entry) {
        // The order matters: a plain entry has an empty accepts, and calling that would throw.
        if (!entry.typed || !entry.accepts(carried)) {
            Debug::LogWarning("Handler is not of type EventHandler<" + carried.typeName +
                              ">: " + entry.typeName);
            return;
        }
        try {
            entry.invoke(type, carried);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Error invoking event handler: ") + e.what());
        } catch (...) {
            Debug::LogError("Error invoking event handler: unknown error");
        }
    });
}

} // namespace morvane
