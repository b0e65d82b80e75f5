/*
 * Creates a text for a number, waits half a second, then removes the text and sends the health
 * event that belongs to its kind. A count per kind, shared by all texts, goes up in Create and
 * comes down once per text, either at arrival or on destruction, whichever is first; the `counted`
 * flag sees to that.
 */
#include "game/UIMoveText.h"

#include <algorithm>

#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Object.h"

namespace morvane {
namespace {

// Indexed by the integer value of eKind, 0 to 3, so a new kind needs another entry here.
int inFlight[4] = {0, 0, 0, 0};

} // namespace

const char* UIMoveText::TemplateName(eKind kind) {
    switch (kind) {
    case eKind::SpecialSpiky:
        return "UITextSpecialSpiky";
    case eKind::FlamingDamage:
        return "UITexFlamingDamage";
    case eKind::LifeLeech:
        return "UITextLifeLeech";
    default:
        return "UITextBerserk";
    }
}

UIMoveText& UIMoveText::Create(eKind kind, int amount, const platform::Vector3& start) {
    platform::Canvas* canvas = GameManager::Instance().canvas.get();
    platform::Object* parent = canvas ? &canvas->object() : nullptr;
    platform::Object& o = platform::Object::Create(TemplateName(kind), parent);
    o.transform().setLocalPosition(start);
    UIMoveText& text = o.addComponent<UIMoveText>();
    // The fields are filled in before the routine starts, since Arrive and OnDestroy work from
    // them.
    text.kind = kind;
    text.amount = amount;
    text.counted = true;
    ++inFlight[int(kind)];
    text.StartRoutine(text.CoFly());
    return text;
}

int UIMoveText::InFlight(eKind kind) {
    return inFlight[int(kind)];
}

// Covers a text that is destroyed in flight, before Arrive has run; otherwise InFlight would never
// get back to zero.
void UIMoveText::OnDestroy() {
    if (counted) {
        counted = false;
        --inFlight[int(kind)];
    }
}

platform::Co UIMoveText::CoFly() {
    co_await platform::seconds(kFlightSeconds);
    Arrive();
}

void UIMoveText::Arrive() {
    // Gone from the count at arrival, so a wait for the heal ends with it applied.
    if (counted) {
        counted = false;
        --inFlight[int(kind)];
    }
    // `kind` and `amount` are still read after this call, so the code counts on destroy() not
    // freeing the component at once.
    object().destroy();
    if (GameManager::Instance().isGameOver)
        return;
    switch (kind) {
    case eKind::SpecialSpiky:
        // Damage is at least 1, so an amount of 0 still costs the hero one point; the heals below
        // pass their amount on unchanged.
        Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(
            DecreasePlayerHealthParam(EventId(eEventType::DECREASE_PLAYER_HEALTH), std::max(1, amount),
                                      GameLogType::DAMAGE_FROM_SPIKED));
        break;
    case eKind::FlamingDamage:
        Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(
            DecreasePlayerHealthParam(EventId(eEventType::DECREASE_PLAYER_HEALTH), std::max(1, amount),
                                      GameLogType::DAMAGE_FROM_FIRE_BLOCK));
        break;
    case eKind::LifeLeech:
        Events::Send<eEventType::INCREASE_PLAYER_HEALTH>(amount);
        break;
    case eKind::Berserk:
        Events::Send<eEventType::UPDATE_HEALTH>(amount);
        break;
    }
}

} // namespace morvane
