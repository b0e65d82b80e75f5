#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace morvane {

class Block;

// Counts where a traced path crosses itself. Points are (row, column); the first number is
// read as x, the second as y.
class CrossPathCounter {
public:
    using Point = std::pair<int, int>;

    // The eight neighbour offsets; kept for the path tools, nothing reads them.
    static constexpr std::array<Point, 8> directions{
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

    static std::vector<Point> ConvertArrayToList(const std::vector<std::shared_ptr<Block>>& blocks);
    // The start indexes i for which points i to i + 3 cross.
    static int CountCrossPaths(const std::vector<Point>& path);
    static bool IsNewElementCrossPath(const std::vector<Point>& path);
    // Whether segment 0-1 and segment 2-3 meet.
    static bool IsCrossPath(const std::array<Point, 4>& points);
    static bool DoLinesIntersect(Point p1, Point q1, Point p2, Point q2);
    // Whether q lies within the bounding box of p and r, bounds included.
    static bool OnSegment(Point p, Point q, Point r);
};

} // namespace morvane
