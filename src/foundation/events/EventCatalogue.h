#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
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

// clang-format off
template <> struct EventPayloadOf<eUIEventType::MOUNT_FLASK> : event_detail::Declared<UIMountFlaskEventParam> {};
template <> struct EventPayloadOf<eUIEventType::UNMOUNT_FLASK> : event_detail::Declared<UIMountFlaskEventParam> {};
template <> struct EventPayloadOf<eUIEventType::SELECT_FLASK> : event_detail::Declared<UISelectFlaskEventParam> {};
template <> struct EventPayloadOf<eUIEventType::SELECT_RACE> : event_detail::Declared<eRaceType> {};

template <> struct EventPayloadOf<eEventType::UPDATE_ITEM> : event_detail::Declared<ItemInfo> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_VITALITY> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_STRENGTH> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_LUCK> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_DEXTERITY> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_DEFENSE> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_WEAPON_DAMAGE> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EXECUTE_SKILL_CHARISMA> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::LEVEL_UP_ACTIVE_SKILL> : event_detail::Declared<Skill> {};
template <> struct EventPayloadOf<eEventType::EQUIP_ITEM> : event_detail::Declared<IItem> {};
template <> struct EventPayloadOf<eEventType::ACTIVATE_UPGRADE_BASE_DAMAGE> : event_detail::Declared<Upgrade> {};
template <> struct EventPayloadOf<eEventType::ACTIVATE_UPGRADE_BOOST_STRENGTH> : event_detail::Declared<Upgrade> {};
template <> struct EventPayloadOf<eEventType::ACTIVATE_UPGRADE_BOOST_VITALITY> : event_detail::Declared<Upgrade> {};
template <> struct EventPayloadOf<eEventType::ACTIVATE_UPGRADE_DEFENSE> : event_detail::Declared<Upgrade> {};
template <> struct EventPayloadOf<eEventType::ACTIVATE_UPGRADE_WEAPON_DAMAGE> : event_detail::Declared<Upgrade> {};
template <> struct EventPayloadOf<eEventType::UPDATE_TURN_COUNT> : event_detail::Declared<int> {};
template <> struct EventPayloadOf<eEventType::PLAYER_TURN_STATE> : event_detail::Declared<std::string> {};
template <> struct EventPayloadOf<eEventType::ENEMY_TURN_STATE> : event_detail::Declared<std::string> {};
template <> struct EventPayloadOf<eEventType::CREATE_UI_TEXT_SPIKE> : event_detail::Declared<CreateUITextSpikeEventParam> {};
template <> struct EventPayloadOf<eEventType::UPDATE_HEALTH> : event_detail::Declared<int> {};
template <> struct EventPayloadOf<eEventType::REDUCE_SKILL_COOLDOWN> : event_detail::Declared<int> {};
template <> struct EventPayloadOf<eEventType::BONUS> : event_detail::Declared<BlockBehaviour> {};
template <> struct EventPayloadOf<eEventType::INCREASE_PLAYER_HEALTH> : event_detail::Declared<int> {};
template <> struct EventPayloadOf<eEventType::DECREASE_PLAYER_HEALTH> : event_detail::Declared<DecreasePlayerHealthParam> {};
template <> struct EventPayloadOf<eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY> : event_detail::Declared<Block> {};
template <> struct EventPayloadOf<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY> : event_detail::Declared<Block> {};
template <> struct EventPayloadOf<eEventType::GET_TROPHY> : event_detail::Declared<TrophyBlock> {};
template <> struct EventPayloadOf<eEventType::COMPLETED_SKILL> : event_detail::Declared<Skill> {};

template <> struct EventPayloadOf<eEventType::RECOVERY_HEALTH> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CONVERT_ALL_SWORD_TO_COIN> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CONVERT_WEAKEN_ALL_ENEMIES> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CONVERT_ALL_COIN_TO_SWORD> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CONVERT_ALL_SHIELD_TO_SWORD> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::ENCHANTMENT_ITEM> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::UPDATE_UPGRADE_POINT_UI> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::UPDATE_COIN_UI> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::UPDATE_EXP_UI> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::UPDATE_ALL_BOTTOM_UI> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::OPEN_ITEM_SHOP_POPUP> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::OPEN_UPGRADE_POPUP> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::OPEN_SKILL_POPUP> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::GAME_OVER> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::GAME_OVER_SHOW_COMPLETED> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::UPDATE_TOTAL_SCORE> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CLOSED_ITEM_SHOP> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CLOSED_UPGRADE> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::CLOSED_LEVELUP> : event_detail::Declared<NoPayload> {};
template <> struct EventPayloadOf<eEventType::ESCAPE_FROM_BEGINNER> : event_detail::Declared<NoPayload> {};
// clang-format on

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
