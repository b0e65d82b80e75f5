#pragma once
#include <vector>

namespace morvane::platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// Cubic Hermite between keys, clamped to the first and last values outside them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void addKey(const Keyframe& k);
    bool empty() const { return keys_.empty(); }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys_; // by time
};

} // namespace morvane::platform
