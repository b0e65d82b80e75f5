// Built by CTest as it stands, where it compiles, and with each CATALOGUE_MISMATCH_* choice, where
// it must not: each sends or subscribes an event with a payload other than the one it declares.
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"

namespace morvane {
namespace {

struct Listener {
    void OnTurn(short, int) {}
    void OnRace(short, eRaceType) {}
    void OnItem(short, const ItemInfo&) {}
    void OnText(short, const std::string&) {}
};

} // namespace

void UseTheCatalogue(Listener& listener, const std::shared_ptr<ItemInfo>& item) {
    Events::Subscribe<eEventType::UPDATE_TURN_COUNT>(bind<&Listener::OnTurn>(&listener));
    Events::Subscribe<eUIEventType::SELECT_RACE>(bind<&Listener::OnRace>(&listener));
    Events::Subscribe<eEventType::UPDATE_ITEM>(bind<&Listener::OnItem>(&listener));
    Events::Subscribe<eEventType::PLAYER_TURN_STATE>(bind<&Listener::OnText>(&listener));
    Events::Send<eEventType::UPDATE_TURN_COUNT>(12);
    Events::Send<eUIEventType::SELECT_RACE>(eRaceType::Human);
    Events::Send<eEventType::UPDATE_ITEM>(item);
    Events::Send<eEventType::PLAYER_TURN_STATE>("Your turn");
    Events::Send<eEventType::GAME_OVER>();
#if defined(CATALOGUE_MISMATCH_SEND_VALUE)
    Events::Send<eEventType::UPDATE_TURN_COUNT>(eRaceType::Human);
#elif defined(CATALOGUE_MISMATCH_SEND_CLASS)
    Events::Send<eEventType::UPDATE_ITEM>(UISelectFlaskEventParam(2, 7));
#elif defined(CATALOGUE_MISMATCH_SUBSCRIBE)
    Events::Subscribe<eEventType::UPDATE_TURN_COUNT>(bind<&Listener::OnRace>(&listener));
#elif defined(CATALOGUE_MISMATCH_PAYLOAD_TO_PLAIN)
    Events::Send<eEventType::GAME_OVER>(3);
#elif defined(CATALOGUE_MISMATCH_UNDECLARED)
    Events::Send<eEventType::BROKEN>();
#endif
}

} // namespace morvane
