#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/Buff.h"
#include "board/Debuff.h"
#include "platform/Component.h"
#include "platform/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace morvane {

// Flies one collected resource along a sampled quadratic curve to its display target and
// reports its arrival once.
class BezierUIObjectMover : public platform::Component {
public:
    static constexpr int SEGMENTS = 20;

    platform::Ease ease = platform::Ease::OutQuad;
    std::function<void()> onMoveComplete;
    platform::Tween tweener;
    float speed = 1.5f;
    float duration = 0.5f;
    float modifiedSpeed = 1.5f;
    float baseSpeed = 1.5f;
    float distanceRemaining = 200.0f;
    std::vector<std::shared_ptr<Buff>> buffs;
    std::vector<std::shared_ptr<Debuff>> debuffs;
    bool isMoveComplete = false;

    void Move(const platform::Vector2& startPoint, const platform::Vector2& controlPoint,
              const platform::Vector2& endPoint);
    static platform::Vector3 CalculateBezierPoint(const platform::Vector2& p0, const platform::Vector2& p1,
                                                  const platform::Vector2& p2, float t);
    // Seconds a flight of `distance` canvas units lasts at `speed`.
    static float FlightDuration(float distance, float speed = 1.5f);
    // The path ended: reports and destroys the mover, only the first time.
    void OnPathComplete();
    void Destroy();

private:
    platform::Tween pathTween;
    platform::Vector2 end;
    float distance = 0.0f;
};

} // namespace morvane
