#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace morvane {

// The number of the enemies' combined hit, flying to the armour counter and, for a hit that
// also takes health, on to the health counter. Each arrival calls back; when the run is over
// at the first arrival the text removes itself and calls nothing.
class HitDamageFlyer : public platform::Component {
public:
    enum class eType : int { NONE = -1, TO_SHIELD = 0, TO_SHIELD_HEALTH = 1, TO_HEALTH = 2 };

    static constexpr float kLegSeconds = 0.5f;
    static inline const platform::Vector3 kArmorCounter{94.0f, -743.0f, 0.0f};
    static inline const platform::Vector3 kHealthCounter{364.0f, -593.0f, 0.0f};
    static inline const platform::Vector3 kHealthStart{0.0f, 126.0f, 0.0f};
    static inline const platform::Vector3 kTextStart{0.0f, 114.0f, 0.0f};

    // Made under the canvas (or at the root without one) with its text.
    static HitDamageFlyer& Create(platform::Object* canvas, std::string text);

    eType type = eType::NONE;
    int firstDamage = 0;
    int secondDamage = 0;
    std::string text;
    std::function<void(int)> onFirstComplete;
    std::function<void()> onSecondComplete;

    void InitToShield(int first);
    void InitToShieldHealth(int first, int second);
    void InitToHealth(int first);
    // Starts the flight after `delay` seconds of game time.
    void Move(float delay);
    void Remove();

private:
    void FirstArrival();
    void SecondArrival();
};

} // namespace morvane
