#pragma once
#include <vector>

namespace morvane::platform {

struct PathPoint {
    float x = 0, y = 0, z = 0;
};

// A uniform Catmull-Rom curve through its points, sampled for arc length so that a tween
// can spread its ease over the whole length rather than per segment.
class CatmullRomPath {
public:
    static constexpr int kSamplesPerSegment = 10;

    explicit CatmullRomPath(std::vector<PathPoint> points);

    // The point at `fraction` (0..1) of the path's arc length; clamped outside.
    PathPoint atLength(float fraction) const;
    // The point at parameter u (0..1) of segment i (from point i to point i + 1).
    PathPoint onSegment(int segment, float u) const;
    float length() const { return total_; }
    const std::vector<PathPoint>& points() const { return points_; }

private:
    std::vector<PathPoint> points_;
    // Cumulative length at each sample, kSamplesPerSegment per segment plus the start.
    std::vector<float> cumulative_;
    float total_ = 0;
};

} // namespace morvane::platform
