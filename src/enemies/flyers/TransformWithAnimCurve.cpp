/*
 * Flies an object along one or two curved legs and reports each landing through a callback. Make
 * creates the flyer, one of the Init methods sets its ends and amounts, and Move or MoveToEnemy
 * then starts the routine held in `flight`. The routines share `t`, `startPos`, `endPos` and
 * `controlPos`, and the second leg overwrites the first leg's values, speed and length included.
 * Flights to the counters leave removal after a landing to their callbacks, except when the run is
 * over or the second callback is missing; the flight to an enemy removes itself.
 */
#include "enemies/flyers/TransformWithAnimCurve.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "enemies/flyers/FlyerTemplates.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/services/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

using platform::Vector3;

// From (0, 0) to (100, 0) with fraction 0.5 and push 10, N is (0, 1) and the control point is (50,
// 10). Only x and y are pushed; z is just interpolated.
Vector3 TransformWithAnimCurve::ControlPoint(const Vector3& s, const Vector3& e, float fraction, float push) {
    const float dx = e.x - s.x, dy = e.y - s.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    float nx = 0.0f, ny = 0.0f;
    // Ends that coincide have no direction, so N stays zero instead of dividing by zero.
    if (distance >= 0.00001f)
        nx = -dy / distance, ny = dx / distance;
    return {s.x + fraction * dx + push * nx, s.y + fraction * dy + push * ny, s.z + fraction * (e.z - s.z)};
}

Vector3 TransformWithAnimCurve::PointOnCurve(const Vector3& s, const Vector3& c, const Vector3& e, float u) {
    // The weights add up to 1. At u = 0.5 they are 0.25, 0.5 and 0.25, so the curve passes half as
    // far out as the control point: a push of 10 from the midpoint bends the path by 5.
    const float a = (1.0f - u) * (1.0f - u), b = 2.0f * (1.0f - u) * u, d = u * u;
    return {a * s.x + b * c.x + d * e.x, a * s.y + b * c.y + d * e.y, a * s.z + b * c.z + d * e.z};
}

void TransformWithAnimCurve::Build(platform::Object& target, const platform::TemplateFields& f) {
    TransformWithAnimCurve& flyer = target.addComponent<TransformWithAnimCurve>();
    if (f.has("curve0"))
        flyer.curve0 = f.getCurve("curve0");
    if (f.has("curve1"))
        flyer.curve1 = f.getCurve("curve1");
    // A field the template lacks keeps the member's default. The end point is not read here
    // because the Init methods supply it.
    flyer.speed = f.getFloat("speed", flyer.speed);
    flyer.length = f.getFloat("length", flyer.length);
    flyer.startPos = f.getVector3("startPos", flyer.startPos);
}

void TransformWithAnimCurve::RegisterTemplateComponents() {
    static std::once_flag once;
    std::call_once(once, [] { platform::Templates::RegisterComponent("TransformWithAnimCurve", &Build); });
}

TransformWithAnimCurve& TransformWithAnimCurve::Make(const std::string& templateName,
                                                     platform::Object* parent, const Vector3& local,
                                                     const std::string& text) {
    // The component name has to be known before the template is instantiated, or Build could not
    // attach the flyer.
    RegisterTemplateComponents();
    platform::Object* o = &MakeFromTemplate(templateName, parent, local);
    TransformWithAnimCurve* flyer = o->getComponent<TransformWithAnimCurve>();
    if (!flyer) {
        // The label goes on ahead of the flyer, so that Awake has one to find.
        if (!o->getComponentInChildren<platform::Label>(true))
            o->addComponent<platform::Label>();
        flyer = &o->addComponent<TransformWithAnimCurve>();
        // Only a flyer added here starts from `local`; one that came with the template keeps the
        // start point from its data until an Init method replaces it.
        flyer->startPos = local;
    }
    if (platform::Label* l = flyer->label.get())
        l->setText(text);
    return *flyer;
}

void TransformWithAnimCurve::Awake() {
    if (!label)
        label = componentInChildren<platform::Label>(true);
}

// Leaves startPos alone, so the flight begins where Make or the caller set it.
void TransformWithAnimCurve::InitToShield(int first) {
    type = eType::TO_SHIELD;
    firstDamage = first;
    endPos = kShieldCounter;
}

void TransformWithAnimCurve::InitToShieldHealth(int first, int second) {
    type = eType::TO_SHIELD_HEALTH;
    firstDamage = first;
    secondDamage = second;
    endPos = kShieldCounter;
}

void TransformWithAnimCurve::InitToHealth(int first) {
    type = eType::TO_HEALTH;
    firstDamage = first;
    startPos = kHealthStart;
    endPos = kHealthCounter;
}

void TransformWithAnimCurve::InitToHealth(int first, const Vector3& start, float offsetY) {
    type = eType::TO_HEALTH;
    firstDamage = first;
    startPos = start;
    // The offset shifts only the landing height: 50 ends the flight at y = -543.
    endPos = {kHealthCounter.x, offsetY + kHealthCounter.y, 0.0f};
}

void TransformWithAnimCurve::Move(float delay) {
    // One flyer has one flight, as two routines would both advance `t` and fight over the
    // position.
    flight.stop();
    flight = StartRoutine(CoMove(delay));
}

void TransformWithAnimCurve::Place(const Vector3& local, float scale) {
    transform().setLocalPosition(local);
    transform().setLocalScale({scale, scale, scale});
}

platform::Co TransformWithAnimCurve::CoMove(float delay) {
    if (delay > 0.0f)
        co_await platform::seconds(delay);
    Debug::Log("TransformWithAnimCurve: flying");
    transform().setLocalPosition(startPos);
    // The plain shield hit bends to the right from the middle of its path; the other kinds bend to
    // the left, close to their start. This is worked out after the delay, so changes to the ends
    // made during the wait still count.
    controlPos = type == eType::TO_SHIELD ? ControlPoint(startPos, endPos, 0.5f, -length)
                                          : ControlPoint(startPos, endPos, 0.2f, length);
    for (;;) {
        // At speed 0.5 a frame of 0.02 s adds 0.01, so the leg takes about 100 frames.
        t += speed * platform::Time::deltaTime();
        if (t >= 1.0f)
            break;
        // The clamp keeps the scale between 1 and 0.5 even where curve1 overshoots.
        Place(PointOnCurve(startPos, controlPos, endPos, curve0.evaluate(t)),
              1.0f - 0.5f * std::clamp(curve1.evaluate(t), 0.0f, 1.0f));
        co_await platform::nextFrame();
    }
    t = 1.0f;
    // Dropping the flyer here means neither callback runs, so a finished run gets no further
    // damage from it.
    if (GameManager::Instance().isGameOver) {
        Remove();
        co_return;
    }
    // Read before the call: the callback may remove this flyer.
    const bool flyOn = type == eType::TO_SHIELD_HEALTH;
    Debug::Log("TransformWithAnimCurve: the first leg landed");
    if (onFirstComplete)
        onFirstComplete(firstDamage);
    // A callback that removed the flyer also cancels the second leg. For the single-leg kinds the
    // routine ends here without removing the object.
    if (!flyOn || object().markedForDestroy())
        co_return;
    // Awaited rather than started apart, so `flight` covers both legs.
    co_await CoSecondLeg();
}

platform::Co TransformWithAnimCurve::CoSecondLeg() {
    if (platform::Label* text = label.get())
        text->setText(platform::format(
            "{0} {1}", LocalizationManager::Instance().GetLocalizedText("ingame_enemies_attack_damage"),
            secondDamage));
    // The leg starts where the first one ended and lasts 1 / 1.2, about 0.83 s. Its control point
    // is the midpoint (240, -659) pushed 250 to the left, about (115, -442).
    length = kSecondLegLength;
    startPos = kShieldCounter;
    endPos = kSecondLegEnd;
    speed = kSecondLegSpeed;
    // The first leg left `t` at 1, which would end this one on its first frame.
    t = 0.0f;
    controlPos = ControlPoint(startPos, endPos, 0.5f, length);
    for (;;) {
        t += speed * platform::Time::deltaTime();
        if (t >= 1.0f)
            break;
        // The curves change roles here: curve1 drives the position and the shrink follows `t`
        // directly.
        prevPos = PointOnCurve(startPos, controlPos, endPos, curve1.evaluate(t));
        Place(prevPos, 1.0f - 0.5f * std::clamp(t, 0.0f, 1.0f));
        co_await platform::nextFrame();
    }
    t = 1.0f;
    // The fatal hit may have landed while this leg flew: a settled run takes no more.
    if (GameManager::Instance().isGameOver) {
        Remove();
        co_return;
    }
    if (!onSecondComplete) {
        Debug::LogWarning("TransformWithAnimCurve: the second leg landed with no callback; removed");
        Remove();
        co_return;
    }
    Debug::Log("TransformWithAnimCurve: the second leg landed");
    onSecondComplete();
}

void TransformWithAnimCurve::InitToEnemy(const Vector3& start, const Vector3& end) {
    startPos = start;
    endPos = end;
    // Replaces the template's speed so that the flight takes 1 s.
    speed = 1.0f;
    transform().setLocalPosition(start);
}

void TransformWithAnimCurve::MoveToEnemy() {
    flight.stop();
    flight = StartRoutine(CoMoveToEnemy());
}

platform::Co TransformWithAnimCurve::CoMoveToEnemy() {
    // The upper bound is excluded, so the draw is 1 to 10: four in ten flights bend left and six
    // bend right.
    const int side = platform::Random::Range(1, 11);
    controlPos = ControlPoint(startPos, endPos, 0.5f, side <= 4 ? length : -length);
    for (;;) {
        t += speed * platform::Time::deltaTime();
        if (t >= 1.0f)
            break;
        // Shrinks from 1.3 to 0.3, passing 0.8 halfway along a linear curve1.
        Place(PointOnCurve(startPos, controlPos, endPos, curve0.evaluate(t)),
              1.3f - std::clamp(curve1.evaluate(t), 0.0f, 1.0f));
        co_await platform::nextFrame();
    }
    t = 1.0f;
    // Taken out of the member first, so the callback no longer depends on the flyer once Remove
    // has marked it.
    auto arrive = std::move(onMoveComplete);
    Remove();
    if (arrive)
        arrive();
}

// Calling this again on a marked flyer does nothing, so a callback and the routine may both ask
// for it.
void TransformWithAnimCurve::Remove() {
    // The flight never resumes: its routine ends at this frame's destroy flush.
    if (!object().markedForDestroy())
        object().destroy();
}

} // namespace morvane
