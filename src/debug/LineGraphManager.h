#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "platform/ui/Color.h"

namespace morvane::platform {
class Object;
class RandomSource;
} // namespace morvane::platform

namespace morvane {

struct GraphData {
    float marbles = 0.0f;
};

// A development screen's animated line graph in world space: a marker travels from each plotted
// value to the next and leaves a segment, a fixed marker and (series 1) the value's index.
class LineGraphManager : public platform::Component {
public:
    // A visual template made under a parent.
    using Template = std::function<platform::Object&(platform::Object& parent)>;
    static constexpr float kGraphHeight = 7.0f; // world units of highestValue
    static constexpr float kMarkerSpeed = 5.0f; // world units per second of game time
    static constexpr float kArrivedWithin = 0.2f;
    static constexpr float kLabelDrop = 0.18f;

    LineGraphManager();

    Template linerenderer, pointer, pointerRed, pointerBlue, xLineNumber;
    // The container of everything drawn, made at the world origin.
    std::function<platform::Object&()> HolderPrefb;
    platform::ObjectHandle holder;
    platform::Color bluemat{0.25f, 0.55f, 1.0f, 1.0f};
    platform::Color greenmat{0.3f, 0.85f, 0.4f, 1.0f};
    std::vector<GraphData> graphDataPlayer1, graphDataPlayer2;
    float highestValue = 56.0f;
    platform::Vector3 origin{};
    float lrWidth = 0.1f;
    int dataGap = 1;
    // The draws of the values the object starts with.
    std::shared_ptr<platform::RandomSource> random;

    void Start() override;

    void AddPlayer1Data(int numOfStones);
    void AddPlayer2Data(int numOfStones);
    void ShowGraph();
    // Series 1 or 2; any other number draws nothing.
    void ShowData(const std::vector<GraphData>& gdlist, int playerNum, float gap);
    void ClearGraph();

    // 1 below 40 values, else (count - 40) / 20 + 2.
    static int GetDataGap(int dataCount);
    // Every gap-th index from 0; with a gap above 1 the last index closes the series.
    static std::vector<int> PlottedIndices(int count, int gap);
    // The distance between plotted points.
    static float Spacing(int count, int points);

private:
    platform::Co CoDrawSeries(std::vector<float> heights, std::vector<int> indices, float spacing,
                              int playerNum);
};

} // namespace morvane
