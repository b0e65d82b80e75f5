#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace morvane {

// A small picture a special kind sends across the display (a thrown skull, a drunk potion, a
// stolen coin): it flies from its start to its target and calls back on arrival, unless it
// was stopped or removed on the way.
class KindFlyer : public platform::Component {
public:
    static constexpr float kFlightSeconds = 0.5f;
    static inline const platform::Vector3 kHealthCounter{364.0f, -593.0f, 0.0f};

    // Made from the visual template of that name under the enemy display's canvas (at the root
    // without one), placed at `start` in the canvas's coordinates.
    static KindFlyer& Create(const std::string& templateName, const platform::Vector2& start);
    // A board position on the enemy display's canvas; without a canvas the world's x and y.
    static platform::Vector2 CanvasPosition(const platform::Vector3& worldPosition);

    // A thrown skull shows what it was.
    enum class eLook : int { Plain = 0, MimicGroveClone = 1, PumpkinKingMinion = 2 };

    platform::Vector2 start{};
    eLook look = eLook::Plain;
    int value = 0;
    std::function<void()> onArrive;

    void Fly(const platform::Vector3& target);
    void Remove();

private:
    void Arrive();
};

} // namespace morvane
