#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/core/EventEnums.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/records/EventParams.h"
#include "foundation/records/ItemInfo.h"

namespace morvane {

// Payload classes of the layers above; only their names are needed here.
class Block;
class BlockBehaviour;
class IItem;
class Skill;
class TrophyBlock;
class Upgrade;

// The events of the game, each declaring its payload once: sending or subscribing through
// Events with another payload type fails to compile, where the bare bus would only warn at run
// time (in development builds). An id that is not declared here is neither sent nor handled,
// and using it through Events does not compile either.
template <auto Id> struct EventPayloadOf; // one specialisation per declared id

struct NoPayload {};

namespace event_detail {
template <class T> struct Declared {
    static_assert(!std::is_reference_v<T> && !std::is_pointer_v<T> && !std::is_const_v<T>,
                  "declare the payload's own type; the send chooses reference, pointer or shared_ptr");
    using type = T;
};
} // namespace event_detail

// One specialisation per TYPED row of foundation/core/EventList.h.
#define MORVANE_UNTYPED(name, number)
#define MORVANE_TYPED(name, number, payload)                                                                 \
    template <> struct EventPayloadOf<eEventType::name> : event_detail::Declared<payload> {};
MORVANE_BUS_EVENTS(MORVANE_UNTYPED, MORVANE_TYPED)
#undef MORVANE_TYPED
#define MORVANE_TYPED(name, number, payload)                                                                 \
    template <> struct EventPayloadOf<eUIEventType::name> : event_detail::Declared<payload> {};
MORVANE_UI_EVENTS(MORVANE_UNTYPED, MORVANE_TYPED)
#undef MORVANE_TYPED
#define MORVANE_TYPED(name, number, payload)                                                                 \
    template <> struct EventPayloadOf<eSceneEventType::name> : event_detail::Declared<payload> {};
MORVANE_SCENE_EVENTS(MORVANE_UNTYPED, MORVANE_TYPED)
#undef MORVANE_TYPED
#undef MORVANE_UNTYPED

template <auto Id> using EventPayloadType = typename EventPayloadOf<Id>::type;

namespace event_detail {

template <class T> using PayloadObject = std::remove_cv_t<typename ObjectOf<std::remove_cvref_t<T>>::type>;

// A class payload may be sent as a class derived from the declared one; a handler may take the
// declared class, a base of it, or a class derived from it (the bus hands it only the sends of
// that class). Every other payload is of exactly the declared type; text may be sent as a literal.
template <class Declared, class X> constexpr bool related() {
    if constexpr (std::is_same_v<Declared, X>)
        return true;
    else if constexpr (std::is_class_v<Declared> && std::is_class_v<X>)
        return std::is_base_of_v<Declared, X> || std::is_base_of_v<X, Declared>;
    else
        return false;
}

template <class Declared, class A> constexpr bool sendFits() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Declared, std::string>)
        return std::is_convertible_v<const D&, std::string_view>;
    else if constexpr (std::is_class_v<Declared>)
        return std::is_same_v<Declared, PayloadObject<A>> || std::is_base_of_v<Declared, PayloadObject<A>>;
    else
        return std::is_same_v<Declared, D>;
}

template <class Declared, class P> constexpr bool handlerFits() {
    if constexpr (std::is_class_v<Declared> && !std::is_same_v<Declared, std::string>)
        return related<Declared, PayloadObject<P>>();
    else
        return std::is_same_v<Declared, std::remove_cvref_t<P>>;
}

} // namespace event_detail

// The bus through the catalogue: Events::Send<eEventType::UPDATE_TURN_COUNT>(count).
class Events {
public:
    template <auto Id> static void Send() {
        static_assert(std::is_same_v<EventPayloadType<Id>, NoPayload>, "this event carries a payload");
        EventDispatcher::Instance().SendEvent(Id);
    }
    template <auto Id, class A> static void Send(A&& payload) {
        using Declared = EventPayloadType<Id>;
        static_assert(!std::is_same_v<Declared, NoPayload>, "this event carries no payload");
        static_assert(event_detail::sendFits<Declared, A>(),
                      "the payload is not of the type the event declares");
        EventDispatcher::Instance().SendEvent(Id, std::forward<A>(payload));
    }

    template <auto Id> static void Subscribe(const EventHandler<>& handler) {
        static_assert(std::is_same_v<EventPayloadType<Id>, NoPayload>, "this event carries a payload");
        EventDispatcher::Instance().AddEventHandler(Id, handler);
    }
    template <auto Id, class P> static void Subscribe(const EventHandler<P>& handler) {
        checkHandler<Id, P>();
        EventDispatcher::Instance().AddEventHandler(Id, handler);
    }

    template <auto Id> static void Unsubscribe(const EventHandler<>& handler) {
        static_assert(std::is_same_v<EventPayloadType<Id>, NoPayload>, "this event carries a payload");
        EventDispatcher::Instance().RemoveEventHandler(Id, handler);
    }
    template <auto Id, class P> static void Unsubscribe(const EventHandler<P>& handler) {
        checkHandler<Id, P>();
        EventDispatcher::Instance().RemoveEventHandler(Id, handler);
    }

private:
    template <auto Id, class P> static constexpr void checkHandler() {
        using Declared = EventPayloadType<Id>;
        static_assert(!std::is_same_v<Declared, NoPayload>, "this event carries no payload");
        static_assert(event_detail::handlerFits<Declared, P>(),
                      "the handler does not take the type the event declares");
    }
};

} // namespace morvane
