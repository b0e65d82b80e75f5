#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "platform/render/AnimationCurve.h"

namespace morvane::platform {
class Label;
class Object;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// The flyer of the display: an object on the game canvas that travels a curved path in game
// time and reports its arrival. It carries the enemies' hit to the shield counter and on to
// the health counter, the flying combat texts to the health counter, and the seeker's and
// thief's icons from a block to their special enemy.
//
// Every path is a quadratic Bezier curve S, C, E whose control point C lies on S-E at a fixed
// fraction, pushed sideways along the unit perpendicular N = (-dy, dx) / |E - S| (to the left
// of the travel on a canvas whose y points up); `curve0` maps the flight's t to the curve's
// parameter and `curve1` to the shrink.
class TransformWithAnimCurve : public platform::Component {
public:
    enum class eType : int { NONE = -1, TO_SHIELD = 0, TO_SHIELD_HEALTH = 1, TO_HEALTH = 2 };

    static inline const platform::Vector3 kShieldCounter{94.0f, -743.0f, 0.0f};
    static inline const platform::Vector3 kHealthCounter{364.0f, -593.0f, 0.0f};
    static inline const platform::Vector3 kHealthStart{0.0f, 126.0f, 0.0f};
    static inline const platform::Vector3 kSecondLegEnd{386.0f, -575.0f, 0.0f};
    // Where the enemies' attack places its hit text (also where its first leg starts).
    static inline const platform::Vector3 kHitTextStart{0.0f, 114.0f, 0.0f};
    static constexpr float kSecondLegLength = 250.0f;
    static constexpr float kSecondLegSpeed = 1.2f;

    platform::AnimationCurve curve0 = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::AnimationCurve curve1 = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::Vector3 startPos{};
    platform::Vector3 endPos{};
    float speed = 0.5f; // the first leg lasts 2 s of game time
    float t = 0.0f;
    float length = 10.0f;
    platform::Vector3 prevPos{};
    platform::Vector3 controlPos{}; // of the leg in flight
    // The text the second leg rewrites (the object's own label).
    platform::Handle<platform::Label> label;
    int firstDamage = 0;
    int secondDamage = 0;
    eType type = eType::NONE;
    std::function<void()> onSecondComplete;
    std::function<void(int)> onFirstComplete;
    // The seeker's and thief's flight.
    std::function<void()> onMoveComplete;

    // The template component "TransformWithAnimCurve" (curves, speed and length from the data).
    static void Build(platform::Object& target, const platform::TemplateFields& fields);
    static void RegisterTemplateComponents();
    // An instance of the template under `parent` at `local` with its label reading `text`; a
    // plain labelled flyer when the template is missing or carries no flyer.
    static TransformWithAnimCurve& Make(const std::string& templateName, platform::Object* parent,
                                        const platform::Vector3& local, const std::string& text);

    void Awake() override;

    void InitToShield(int first);
    void InitToShieldHealth(int first, int second);
    void InitToHealth(int first);
    void InitToHealth(int first, const platform::Vector3& start, float offsetY);
    // Starts the flight after `delay` seconds of game time (at once for 0). The callbacks
    // must be set before; an arrival after the run is over is dropped and the flyer removed.
    void Move(float delay);

    // Seeker and thief: from a block's point to the special enemy's in 1 s of game time, on a
    // side drawn per flight; removes itself on arrival after `onMoveComplete`.
    void InitToEnemy(const platform::Vector3& start, const platform::Vector3& end);
    void MoveToEnemy();

    void Remove();
    bool Flying() const { return flight.running(); }

    // The control point at `fraction` of S-E pushed by `push` along N (negative: to the right).
    static platform::Vector3 ControlPoint(const platform::Vector3& s, const platform::Vector3& e,
                                          float fraction, float push);
    static platform::Vector3 PointOnCurve(const platform::Vector3& s, const platform::Vector3& c,
                                          const platform::Vector3& e, float u);

private:
    platform::Co CoMove(float delay);
    platform::Co CoSecondLeg();
    platform::Co CoMoveToEnemy();
    void Place(const platform::Vector3& local, float scale);
    platform::Routine flight;
};

} // namespace morvane
