/*
 * Tests a path of grid points for crossings by sliding a window of four neighbouring points along
 * it and checking whether its first and last segments meet. The segment test compares turning
 * directions and falls back to a bounding box test for points on one line.
 */
#include "game/CrossPathCounter.h"

#include <algorithm>

#include "board/Block.h"

namespace morvane {

namespace {

// 0 collinear, 1 and 2 the two turning senses.
int orientation(CrossPathCounter::Point p, CrossPathCounter::Point q, CrossPathCounter::Point r) {
    // The products are formed in 64 bits. For (0,0), (1,1), (0,1) the value is 1 * -1 - 1 * 0 =
    // -1, so the answer is 2.
    const long long v = (long long)(q.second - p.second) * (r.first - q.first) -
                        (long long)(q.first - p.first) * (r.second - q.second);
    if (v == 0)
        return 0;
    return v > 0 ? 1 : 2;
}

std::array<CrossPathCounter::Point, 4> fourFrom(const std::vector<CrossPathCounter::Point>& path, size_t i) {
    return {path[i], path[i + 1], path[i + 2], path[i + 3]};
}

} // namespace

std::vector<CrossPathCounter::Point>
CrossPathCounter::ConvertArrayToList(const std::vector<std::shared_ptr<Block>>& blocks) {
    std::vector<Point> points;
    points.reserve(blocks.size());
    for (const auto& block : blocks)
        if (block)
            points.emplace_back(block->Row(), block->Col());
    return points;
}

int CrossPathCounter::CountCrossPaths(const std::vector<Point>& path) {
    if (path.size() < 4)
        return 0;
    int count = 0;
    // Adding to i avoids subtracting from an unsigned size; six points give the windows 0, 1 and
    // 2.
    for (size_t i = 0; i + 3 < path.size(); ++i)
        if (IsCrossPath(fourFrom(path, i)))
            ++count;
    return count;
}

bool CrossPathCounter::IsNewElementCrossPath(const std::vector<Point>& path) {
    // One appended point creates just one new window, the last four points, so the earlier ones
    // need no second look.
    return path.size() >= 4 && IsCrossPath(fourFrom(path, path.size() - 4));
}

bool CrossPathCounter::IsCrossPath(const std::array<Point, 4>& points) {
    return DoLinesIntersect(points[0], points[1], points[2], points[3]);
}

bool CrossPathCounter::DoLinesIntersect(Point p1, Point q1, Point p2, Point q2) {
    const int o1 = orientation(p1, q1, p2);
    const int o2 = orientation(p1, q1, q2);
    const int o3 = orientation(p2, q2, p1);
    const int o4 = orientation(p2, q2, q1);
    // Each segment has the ends of the other on different sides, as with (0,0)-(1,1) and
    // (1,0)-(0,1).
    if (o1 != o2 && o3 != o4)
        return true;
    // A zero means the point lies on the line of the segment, and only then does the box test
    // prove that it touches it.
    return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, q2, q1)) ||
           (o3 == 0 && OnSegment(p2, p1, q2)) || (o4 == 0 && OnSegment(p2, q1, q2));
}

bool CrossPathCounter::OnSegment(Point p, Point q, Point r) {
    return q.first <= std::max(p.first, r.first) && q.first >= std::min(p.first, r.first) &&
           q.second <= std::max(p.second, r.second) && q.second >= std::min(p.second, r.second);
}

} // namespace morvane
