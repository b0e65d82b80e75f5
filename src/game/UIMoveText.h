#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane {

// A number of the resolved move that flies to the health display and applies on arrival:
// the Spiked enemies' reflection and the flame blocks' burn hurt the hero, the life leech and
// Berserk heal. Made under the display's canvas (or at the root without one); it removes
// itself at arrival, and nothing applies once the run is over.
class UIMoveText : public platform::Component {
public:
    enum class eKind : int { SpecialSpiky = 0, FlamingDamage = 1, LifeLeech = 2, Berserk = 3 };
    static constexpr float kFlightSeconds = 0.5f;

    // The object is named after the display's template of the kind.
    static const char* TemplateName(eKind kind);
    static UIMoveText& Create(eKind kind, int amount, const platform::Vector3& start);
    // How many of the kind are on screen (the end of the move waits for the life leech).
    static int InFlight(eKind kind);

    eKind kind = eKind::SpecialSpiky;
    int amount = 0;

    void OnDestroy() override;

private:
    platform::Co CoFly();
    void Arrive();
    bool counted = false;
};

} // namespace morvane
