/*
 * Draws a series of numbers as a line that grows from point to point over many frames. Start fills
 * both series and calls ShowGraph, which clears the old drawing, makes a new holder, sets dataGap
 * and passes series 1 to ShowData. ShowData turns values into heights, picks the indices to plot
 * and starts CoDrawSeries, which makes its objects under the holder. The routine ends as soon as
 * it finds the holder or the travelling marker gone.
 */
#include "debug/LineGraphManager.h"

#include <utility>

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane {
namespace {

platform::Object& marker(platform::Object& parent, const char* name, const char* sprite, float scale) {
    platform::Object& o = platform::Object::Create(name, &parent);
    o.addComponent<platform::SpriteRenderer>().setSprite("game", sprite);
    o.transform().setLocalScale({scale, scale, 1.0f});
    return o;
}

platform::Vector3 moveTowards(const platform::Vector3& from, const platform::Vector3& to, float step) {
    // One step towards the target without passing it. The zero-length test also keeps the division
    // below from dividing by zero.
    const platform::Vector3 d = to - from;
    const float length = d.magnitude();
    if (length <= step || length == 0.0f)
        return to;
    return from + d / length * step;
}

} // namespace

LineGraphManager::LineGraphManager() {
    // The templates are plain function members, so they can be replaced after construction and
    // before the graph is drawn.
    linerenderer = [](platform::Object& parent) -> platform::Object& {
        platform::Object& o = platform::Object::Create("Line", &parent);
        o.addComponent<platform::LineRenderer>().setPositionCount(2);
        return o;
    };
    pointer = [](platform::Object& parent) -> platform::Object& {
        return marker(parent, "Pointer", "coin", 0.22f);
    };
    pointerRed = [](platform::Object& parent) -> platform::Object& {
        return marker(parent, "PointerRed", "enemy", 0.28f);
    };
    pointerBlue = [](platform::Object& parent) -> platform::Object& {
        return marker(parent, "PointerBlue", "shield", 0.28f);
    };
    xLineNumber = [](platform::Object& parent) -> platform::Object& {
        platform::Object& o = platform::Object::Create("XLineNumber", &parent);
        o.addComponent<platform::TextMesh>().setFontSize(0.2f);
        return o;
    };
    HolderPrefb = []() -> platform::Object& { return platform::Object::Create("h2"); };
}

void LineGraphManager::Start() {
    // A source set before Start is kept, which makes the values repeatable. Draws alternate
    // between the two series, so changing their order changes both.
    if (!random)
        random = platform::Random::fresh();
    for (int i = 0; i < 120; ++i) {
        AddPlayer1Data(random->Range(10, 47));
        AddPlayer2Data(random->Range(10, 47));
    }
    ShowGraph();
}

void LineGraphManager::AddPlayer1Data(int numOfStones) {
    graphDataPlayer1.push_back(GraphData{float(numOfStones)});
}

void LineGraphManager::AddPlayer2Data(int numOfStones) {
    graphDataPlayer2.push_back(GraphData{float(numOfStones)});
}

int LineGraphManager::GetDataGap(int dataCount) {
    // Integer division moves the gap up by one for each 20 values: 39 gives 1, 40 and 59 give 2,
    // 60 gives 3, 120 gives 6.
    return dataCount < 40 ? 1 : (dataCount - 40) / 20 + 2;
}

std::vector<int> LineGraphManager::PlottedIndices(int count, int gap) {
    std::vector<int> indices;
    if (count <= 0)
        return indices;
    // A gap of zero or less would never advance the loop.
    gap = std::max(1, gap);
    for (int i = 0; i < count;) {
        indices.push_back(i);
        if (i == count - 1)
            break;
        const int next = i + gap;
        // The last step is shortened to end on the last index. For 120 values and gap 6 the
        // indices are 0, 6, up to 114 and then 119, 21 in all; when a step lands on the last
        // index, the test above ends the loop without adding it twice.
        if (next > count - 1 && gap > 1) {
            indices.push_back(count - 1);
            break;
        }
        i = next;
    }
    return indices;
}

float LineGraphManager::Spacing(int count, int points) {
    // Short series use a fixed step of 1; longer ones are squeezed into a width of 13. With 26
    // values the step is 0.5, and with 120 values and 21 points it is 13 / 22, about 0.59.
    if (count < 14)
        return 1.0f;
    if (count < 40)
        return 13.0f / float(count);
    return 13.0f / float(points + 1);
}

void LineGraphManager::ShowGraph() {
    ClearGraph();
    if (graphDataPlayer1.empty() || graphDataPlayer2.empty())
        return;
    // The holder must exist before ShowData starts the routine, which stops at once without it.
    holder = HolderPrefb().handle();
    const std::vector<GraphData> series1 = graphDataPlayer1;
    const int n = int(graphDataPlayer2.size());
    // ShowData reads this member when it picks indices, so it is set first.
    dataGap = GetDataGap(n);
    const int points = int(PlottedIndices(n, dataGap).size());
    const float spacing = Spacing(n, points);
    Debug::Log(platform::format("LineGraph: {0} values, {1} points, {2} apart", n, points, spacing));
    ShowData(series1, 1, spacing);
}

void LineGraphManager::ShowData(const std::vector<GraphData>& gdlist, int playerNum, float gap) {
    if (playerNum != 1 && playerNum != 2)
        return;
    std::vector<float> heights;
    for (const GraphData& d : gdlist)
        heights.push_back(d.marbles / highestValue * kGraphHeight);
    // A value equal to highestValue reaches the full height of 7; with 56 as the highest, 28
    // becomes 3.5.
    std::vector<int> indices = PlottedIndices(int(heights.size()), dataGap);
    // The routine reads the first index straight away, so an empty list must not reach it.
    if (indices.empty())
        return;
    // The lists are handed over by value because the routine goes on after this call returns.
    StartRoutine(CoDrawSeries(std::move(heights), std::move(indices), gap, playerNum));
}

void LineGraphManager::ClearGraph() {
    // Routines stop before the holder is destroyed, so none goes on drawing into the old graph.
    StopAllRoutines();
    with(holder, [](platform::Object& o) { o.destroy(); });
    holder = {};
}

platform::Co LineGraphManager::CoDrawSeries(std::vector<float> heights, std::vector<int> indices,
                                            float spacing, int playerNum) {
    // The start equals the first point, so the first marker arrives at once and its segment has no
    // length.
    platform::Vector3 previous{origin.x + spacing, origin.y + heights[size_t(indices[0])], 0.0f};
    int m = 0;
    for (int k : indices) {
        ++m;
        // Fetched again for each point, since the graph may have been cleared during the frames in
        // between.
        platform::Object* container = holder.get();
        if (!container)
            co_return;
        // The horizontal place counts plotted points, not indices: index 119 as the 21st point
        // stands at 21 steps.
        const platform::Vector3 point{origin.x + float(m) * spacing, origin.y + heights[size_t(k)], 0.0f};
        platform::ObjectHandle travelling = pointer(*container).handle();
        with(travelling, [&](platform::Object& o) { o.transform().setPosition(previous); });
        if (playerNum == 1) {
            platform::Object& label = xLineNumber(*container);
            label.transform().setPosition({point.x, origin.y - kLabelDrop, 0.0f});
            // Labels count from 1, so index 0 reads 1.
            if (auto* text = label.getComponent<platform::TextMesh>())
                text->setText(std::to_string(k + 1));
        }
        platform::Object& segmentObject = linerenderer(*container);
        platform::Handle<platform::LineRenderer> segment = segmentObject.component<platform::LineRenderer>();
        with(segment, [&](platform::LineRenderer& line) {
            line.color = playerNum == 1 ? bluemat : greenmat;
            line.startWidth = line.endWidth = lrWidth;
            line.setPositionCount(2);
            // Both ends start at the previous point; the second follows the marker while it
            // travels.
            line.setPosition(0, previous);
            line.setPosition(1, previous);
        });
        while (true) {
            platform::Object* moving = travelling.get();
            if (!moving)
                co_return;
            if (platform::Vector3::Distance(moving->transform().position(), point) <= kArrivedWithin)
                break;
            // The step is scaled by frame time, so the speed does not depend on the frame rate,
            // and a time scale of zero holds the marker still.
            const platform::Vector3 next =
                moveTowards(moving->transform().position(), point,
                            kMarkerSpeed * platform::Runtime::Instance().deltaTime());
            moving->transform().setPosition(next);
            with(segment, [&](platform::LineRenderer& line) { line.setPosition(1, next); });
            co_await platform::nextFrame();
        }
        // The loop stops within 0.2 of the point, so marker and line end are set exactly onto it.
        with(travelling, [&](platform::Object& o) { o.transform().setPosition(point); });
        with(segment, [&](platform::LineRenderer& line) { line.setPosition(1, point); });
        if (platform::Object* still = holder.get()) {
            platform::Object& fixed = playerNum == 1 ? pointerRed(*still) : pointerBlue(*still);
            fixed.transform().setPosition(point);
        }
        // The next segment starts where this one ended, which keeps the line unbroken.
        previous = point;
        co_await platform::nextFrame();
    }
}

} // namespace morvane
