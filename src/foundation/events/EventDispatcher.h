#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/core/EventPayload.h"
#include "foundation/core/InvalidOperationError.h"
#include "platform/Handle.h"

namespace morvane {

// The game's synchronous event bus.
//
// A send runs every handler of its id at once, on the sender's stack, in subscription order.
//
// Handler identity. A handler is the pair (target object, method). Make one with
//     bind<&PlayerManager::OnCompletedSkill>(this)
// which keys it by the object and a tag unique to that method, so binding the same method of the
// same object again gives an equal handler: a second subscription is ignored and removal finds
// the first. A scene object or component is keyed by its handle identity, not its address: its
// subscriptions end when it is destroyed (never called again, no longer counted), and a new
// object that reuses the address is a new target. Free functions bind as bind<&OnSomething>() (no target). A
// lambda has no identity of its own: give it one explicitly, EventHandler<int>::Keyed(owner, &someTag, fn).
// std::function objects are never compared.
//
// Payloads. A handler method takes (short type) or (short type, P):
//  - class payloads derive from EventPayload; P is X&, const X&, X* or std::shared_ptr<X>, and
//    the handler also receives payloads of classes derived from X (checked with dynamic_cast). A
//    std::shared_ptr<X> handler receives only sends that were made with a shared_ptr;
//  - every other payload (int, enumerations, std::string ...) must match the handler's type
//    exactly (an int send does not reach an eRaceType handler). Text literals are sent as
//    std::string.
//
// Changing handlers during a send: adding a new handler to, or removing a present one from, the
// id being sent ends that send with InvalidOperationError thrown to the sender (the handlers after
// it do not run). Duplicate adds, absent removes, removing a whole id and Clear only detach the
// list and do not disturb the running walk. A handler may send (also the same id) from inside a
// send. A handler that throws is logged (warning for payload-less sends, error for typed ones) and
// the next handler runs.
namespace event_detail {
// A scene object or component target is also keyed by its life (handle slot and generation):
// a new object at a freed address is another target, and a dead one's handlers no longer run.
struct HandlerKey {
    const void* target = nullptr;
    const void* method = nullptr;
    uint64_t life = 0;
    bool operator==(const HandlerKey&) const = default;
    bool targetGone() const {
        return life != 0 && !platform::detail::lookupTracked(uint32_t(life >> 32), uint32_t(life));
    }
};

template <class T> HandlerKey keyOf(const T* target, const void* method) {
    HandlerKey key{static_cast<const void*>(target), method, 0};
    if constexpr (std::is_base_of_v<platform::detail::Tracked, T>)
        if (target)
            key.life = (uint64_t(target->handleIndex()) << 32) | target->handleGeneration();
    return key;
}

template <auto Method> struct MethodTag { static constexpr char id = 0; };

// The short name of a payload type as logs show it ("Int32", "String", "Skill").
std::string shortTypeName(const std::type_info& type);
template <class T> std::string payloadTypeName() {
    return shortTypeName(typeid(T));
}

// What one send carries, seen by the handlers' acceptance checks.
struct Carried {
    bool isObject = false;
    const std::type_info* type = nullptr; // value payloads: the decayed type; objects: the static class
    const void* value = nullptr;          // value payloads
    EventPayload* object = nullptr;       // class payloads (may be null)
    std::shared_ptr<EventPayload> shared; // class payloads sent through a shared_ptr
    std::string typeName;                 // the send's payload type, for warnings
};

template <class T> struct IsSharedPtr : std::false_type {};
template <class X> struct IsSharedPtr<std::shared_ptr<X>> : std::true_type { using element = X; };

template <class X> constexpr bool isPayloadClass = std::is_base_of_v<EventPayload, std::remove_cv_t<X>>;

template <class D> struct ObjectOf { using type = D; };
template <class X> struct ObjectOf<X*> { using type = X; };
template <class X> struct ObjectOf<std::shared_ptr<X>> { using type = X; };

// How a handler's parameter type P takes a carried payload.
template <class P> struct ParamAdapter {
    using D = std::remove_cvref_t<P>;
    static constexpr bool byShared = IsSharedPtr<D>::value;
    static constexpr bool byPointer = std::is_pointer_v<D>;
    using ObjectT = std::remove_cv_t<typename ObjectOf<D>::type>;
    static constexpr bool isObject = isPayloadClass<ObjectT>;
    static_assert(!isObject || byShared || byPointer || std::is_reference_v<P>,
                  "class payloads are taken by reference, pointer or shared_ptr");

    static std::string name() { return payloadTypeName<std::conditional_t<isObject, ObjectT, D>>(); }

    static bool accepts(const Carried& c) {
        if constexpr (isObject) {
            if (!c.isObject)
                return false;
            if (c.object == nullptr)
                return !std::is_reference_v<P> && *c.type == typeid(ObjectT);
            if (byShared && !c.shared)
                return false;
            return dynamic_cast<ObjectT*>(c.object) != nullptr;
        } else {
            return !c.isObject && *c.type == typeid(D);
        }
    }
    static void call(const std::function<void(short, P)>& fn, short type, const Carried& c) {
        if constexpr (isObject) {
            ObjectT* obj = c.object ? dynamic_cast<ObjectT*>(c.object) : nullptr;
            if constexpr (byShared) {
                fn(type, std::shared_ptr<ObjectT>(c.shared, obj));
            } else if constexpr (byPointer) {
                fn(type, obj);
            } else {
                fn(type, *obj);
            }
        } else {
            fn(type, *static_cast<const D*>(c.value));
        }
    }
};

template <class M> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)(short)> {
    using Class = C;
    using Param = void;
};
template <class C, class P> struct MethodTraits<void (C::*)(short, P)> {
    using Class = C;
    using Param = P;
};
template <class C> struct MethodTraits<void (C::*)(short) const> {
    using Class = const C;
    using Param = void;
};
template <class C, class P> struct MethodTraits<void (C::*)(short, P) const> {
    using Class = const C;
    using Param = P;
};
template <> struct MethodTraits<void (*)(short)> {
    using Class = void;
    using Param = void;
};
template <class P> struct MethodTraits<void (*)(short, P)> {
    using Class = void;
    using Param = P;
};
} // namespace event_detail

// A bus handler; EventHandler<> takes no payload, EventHandler<P> takes one of type P.
template <class P = void> class EventHandler {
public:
    EventHandler(event_detail::HandlerKey key, std::function<void(short, P)> fn)
        : key(key), fn(std::move(fn)) {}
    // A lambda keyed by an owner and a tag of the caller's choosing (e.g. the address of a static).
    template <class Owner>
    static EventHandler Keyed(const Owner* owner, const void* tag, std::function<void(short, P)> fn) {
        return EventHandler(event_detail::keyOf(owner, tag), std::move(fn));
    }
    event_detail::HandlerKey key;
    std::function<void(short, P)> fn;
};

template <> class EventHandler<void> {
public:
    EventHandler(event_detail::HandlerKey key, std::function<void(short)> fn) : key(key), fn(std::move(fn)) {}
    template <class Owner>
    static EventHandler Keyed(const Owner* owner, const void* tag, std::function<void(short)> fn) {
        return EventHandler(event_detail::keyOf(owner, tag), std::move(fn));
    }
    event_detail::HandlerKey key;
    std::function<void(short)> fn;
};

// bind<&T::OnX>(this): a handler for a member function void OnX(short) or void OnX(short, P).
template <auto Method, class Target> auto bind(Target* target) {
    using Traits = event_detail::MethodTraits<decltype(Method)>;
    using C = typename Traits::Class;
    using P = typename Traits::Param;
    static_assert(std::is_base_of_v<std::remove_const_t<C>, std::remove_const_t<Target>>,
                  "bind<&T::OnX>(obj): obj must be a T");
    C* self = target;
    event_detail::HandlerKey key = event_detail::keyOf(target, &event_detail::MethodTag<Method>::id);
    if constexpr (std::is_void_v<P>) {
        return EventHandler<>(key, [self](short type) { (self->*Method)(type); });
    } else {
        return EventHandler<P>(key,
                               [self](short type, P data) { (self->*Method)(type, std::forward<P>(data)); });
    }
}

// bind<&OnX>(): a handler for a free or static function.
template <auto Function> auto bind() {
    using Traits = event_detail::MethodTraits<decltype(Function)>;
    using P = typename Traits::Param;
    event_detail::HandlerKey key{nullptr, &event_detail::MethodTag<Function>::id};
    if constexpr (std::is_void_v<P>) {
        return EventHandler<>(key, [](short type) { Function(type); });
    } else {
        return EventHandler<P>(key, [](short type, P data) { Function(type, std::forward<P>(data)); });
    }
}

// Declared only, so that a new event rebuilds what sends or handles it, not every user of the bus.
namespace GameEnums {
enum class eEventType : int;
enum class eUIEventType : int;
} // namespace GameEnums

// An event id: a short, an eEventType or an eUIEventType.
struct EventKey {
    EventKey(short id) : id(id) {}
    EventKey(GameEnums::eEventType type) : id(static_cast<short>(type)) {}
    EventKey(GameEnums::eUIEventType type) : id(static_cast<short>(type)) {}
    short id;
};

class EventDispatcher {
public:
    static EventDispatcher& Instance();
    static void ResetForTests();

    void AddEventHandler(EventKey type, const EventHandler<>& handler);
    template <class P> void AddEventHandler(EventKey type, const EventHandler<P>& handler) {
        add(type.id, makeTypedEntry(handler));
    }
    void RemoveEventHandler(EventKey type, const EventHandler<>& handler);
    template <class P> void RemoveEventHandler(EventKey type, const EventHandler<P>& handler) {
        remove(type.id, handler.key);
    }
    // Drops every handler of the id, of both kinds.
    void RemoveEventHandler(EventKey type);
    void RemoveAllEventHandlers();
    void Clear();

    void SendEvent(EventKey type);
    template <class A> void SendEvent(EventKey type, A&& msg) {
        using D = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<std::decay_t<A>, const char*> ||
                      std::is_same_v<std::decay_t<A>, char*> || std::is_same_v<D, std::string_view>) {
            std::string text(msg);
            SendEvent(type, text);
        } else {
            event_detail::Carried c;
            using X = std::remove_cv_t<typename event_detail::ObjectOf<D>::type>;
            constexpr bool viaShared = event_detail::IsSharedPtr<D>::value && event_detail::isPayloadClass<X>;
            constexpr bool viaPointer = std::is_pointer_v<D> && event_detail::isPayloadClass<X>;
            if constexpr (viaShared || viaPointer || event_detail::isPayloadClass<D>) {
                c.isObject = true;
                c.type = &typeid(X);
                c.typeName = event_detail::payloadTypeName<X>();
                if constexpr (viaShared) {
                    c.object = const_cast<X*>(msg.get());
                    c.shared = std::const_pointer_cast<X>(msg);
                } else if constexpr (viaPointer) {
                    c.object = const_cast<X*>(msg);
                } else {
                    c.object = const_cast<X*>(&msg);
                }
            } else {
                c.type = &typeid(D);
                c.value = &msg;
                c.typeName = event_detail::payloadTypeName<D>();
            }
            sendTyped(type.id, c);
        }
    }

    int GetEventHandlerCount(EventKey type);

private:
    struct Entry {
        event_detail::HandlerKey key;
        bool typed = false;
        std::string typeName; // "EventHandler" or "EventHandler<Int32>"
        std::function<void(short)> plain;
        std::function<bool(const event_detail::Carried&)> accepts;
        std::function<void(short, const event_detail::Carried&)> invoke;
    };
    struct HandlerList {
        std::vector<std::shared_ptr<const Entry>> entries;
        uint64_t version = 0;
        int walks = 0; // sends walking it now: dead targets are dropped only when none is
    };

    template <class P> static std::shared_ptr<const Entry> makeTypedEntry(const EventHandler<P>& handler) {
        using Adapter = event_detail::ParamAdapter<P>;
        auto e = std::make_shared<Entry>();
        e->key = handler.key;
        e->typed = true;
        e->typeName = "EventHandler<" + Adapter::name() + ">";
        e->accepts = [](const event_detail::Carried& c) { return Adapter::accepts(c); };
        e->invoke = [fn = handler.fn](short type, const event_detail::Carried& c) {
            Adapter::call(fn, type, c);
        };
        return e;
    }

    void add(short type, std::shared_ptr<const Entry> entry);
    void remove(short type, const event_detail::HandlerKey& key);
    // Drops the handlers whose target object was destroyed.
    static void dropGone(HandlerList& list);
    std::shared_ptr<HandlerList> find(short type);
    // Runs `each` over the id's list as it stands, checking before every step that it is unchanged.
    void walk(short type, const std::function<void(const Entry&)>& each);
    void sendTyped(short type, const event_detail::Carried& carried);

    std::recursive_mutex _lock;
    std::map<short, std::shared_ptr<HandlerList>> _eventHandlerDic;
};

} // namespace morvane
