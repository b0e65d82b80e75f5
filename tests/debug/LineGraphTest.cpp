/*
 * Checks the line graph in two ways: its static functions, which thin out a long series, are
 * called directly, and a live component is drawn over stepped time. Make has to come before the
 * first step(), since that step fills the series and starts the drawing. ChildrenNamed then reads
 * the outcome back from the objects under the graph's container, so markers, labels and segments
 * are judged by what really stands in the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "debug/LineGraphManager.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace morvane;

namespace {

class LineGraphTest : public test::World {
protected:
    // The names and texts of what the graph left under its container.
    std::vector<platform::Object*> ChildrenNamed(const char* name) {
        std::vector<platform::Object*> found;
        // Looked up anew on each call, because ShowGraph gives up the old container and may leave
        // none; the result is then empty.
        platform::Object* holder = graph->holder.get();
        if (!holder)
            return found;
        for (platform::Object* child : holder->children())
            if (child->name() == name && !child->markedForDestroy())
                found.push_back(child);
        return found;
    }
    LineGraphManager& Make() {
        graph = &platform::Object::Create("LineGraphManager").addComponent<LineGraphManager>();
        // A fixed seed, set before the first step, keeps the drawn values the same from run to
        // run.
        graph->random = std::make_shared<platform::Pcg32Random>(11);
        return *graph;
    }
    LineGraphManager* graph = nullptr;
};

TEST_F(LineGraphTest, StepAndSpacingFollowTheCount) {
    struct Case {
        int count;
        int gap;
        int points;
        int last;
        float spacing;
    };
    const Case kCases[] = {
        {10, 1, 10, 9, 1.0f},          // fewer than 14: one unit apart
        {30, 1, 30, 29, 13.0f / 30},   // all plotted, 13 / n apart
        {41, 2, 21, 40, 13.0f / 22},   // the step lands on the last index
        {42, 2, 22, 41, 13.0f / 23},   // the step passes the end: the last index closes it
        {120, 6, 21, 119, 13.0f / 22}, // 0, 6, ..., 114 and 119
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.count);
        // The expected gaps equal count / 20 in whole numbers, but at least 1: 10 gives 1, 42
        // gives 2, 120 gives 6.
        EXPECT_EQ(LineGraphManager::GetDataGap(c.count), c.gap);
        const std::vector<int> indices = LineGraphManager::PlottedIndices(c.count, c.gap);
        ASSERT_EQ(int(indices.size()), c.points);
        EXPECT_EQ(indices.front(), 0);
        EXPECT_EQ(indices.back(), c.last);
        // Once points are skipped, 13 is divided by points + 1 and no longer by the count: 42
        // values leave 22 points, so 13 / 23.
        EXPECT_FLOAT_EQ(LineGraphManager::Spacing(c.count, c.points), c.spacing);
    }
    // The edges of the steps: 39 / 20 is still 1, 59 / 20 still 2, and 60 / 20 is the first 3.
    EXPECT_EQ(LineGraphManager::GetDataGap(39), 1);
    EXPECT_EQ(LineGraphManager::GetDataGap(59), 2);
    EXPECT_EQ(LineGraphManager::GetDataGap(60), 3);
}

TEST_F(LineGraphTest, OneHundredTwentyRandomValuesDrawTwentyOnePointsOfTheFirstSeries) {
    LineGraphManager& g = Make();
    step();
    EXPECT_TRUE(
        platform::Log::CapturedContains(platform::LogLevel::Debug, "LineGraph: 120 values, 21 points"));
    ASSERT_EQ(g.graphDataPlayer1.size(), 120u);
    for (const GraphData& d : g.graphDataPlayer1) {
        EXPECT_GE(d.marbles, 10.0f);
        EXPECT_LE(d.marbles, 46.0f);
    }
    ASSERT_NE(g.holder.get(), nullptr);
    EXPECT_EQ(g.holder.get()->name(), "h2");
    // Half-way the marker is still on its way.
    stepSeconds(0.5);
    EXPECT_LT(ChildrenNamed("PointerRed").size(), 21u);
    stepSeconds(10.0);
    const auto fixed = ChildrenNamed("PointerRed");
    ASSERT_EQ(fixed.size(), 21u);
    EXPECT_TRUE(ChildrenNamed("PointerBlue").empty()); // series 2 is not drawn
    const auto labels = ChildrenNamed("XLineNumber");
    ASSERT_EQ(labels.size(), 21u);
    // Labels count from 1 while indices count from 0: indices 0, 6 and 119 read 1, 7 and 120.
    EXPECT_EQ(labels.front()->getComponent<platform::TextMesh>()->text(), "1");
    EXPECT_EQ(labels[1]->getComponent<platform::TextMesh>()->text(), "7");
    EXPECT_EQ(labels.back()->getComponent<platform::TextMesh>()->text(), "120");
    // The last point: the 21st at 21 spacings, its value scaled to 7 units at 56.
    const float spacing = 13.0f / 22;
    const platform::Vector3 last = fixed.back()->transform().position();
    EXPECT_FLOAT_EQ(last.x, 21 * spacing);
    EXPECT_FLOAT_EQ(last.y, g.graphDataPlayer1[119].marbles / 56.0f * 7.0f);
    EXPECT_NEAR(labels.back()->transform().position().y, -0.18f, 1e-6);
    // Each segment ends where its fixed marker stands, in series 1's colour.
    const auto segments = ChildrenNamed("Line");
    // As many segments as points, so the first point has one too; the last runs from the 20th
    // marker to the 21st.
    ASSERT_EQ(segments.size(), 21u);
    const auto* line = segments.back()->getComponent<platform::LineRenderer>();
    EXPECT_EQ(line->getPosition(1), last);
    EXPECT_EQ(line->getPosition(0), fixed[19]->transform().position());
    EXPECT_FLOAT_EQ(line->startWidth, 0.1f);
    EXPECT_EQ(line->color, g.bluemat);
}

TEST_F(LineGraphTest, AnEmptySeriesDrawsNothingAndLeavesNoContainer) {
    LineGraphManager& g = Make();
    step();
    ASSERT_NE(g.holder.get(), nullptr);
    // Kept before ShowGraph, which clears the holder, and read before the next step, while the
    // marked object still exists.
    platform::Object* old = g.holder.get();
    // Series 1 keeps its values: one empty series is enough to stop the drawing, even the one that
    // is not drawn.
    g.graphDataPlayer2.clear();
    g.ShowGraph();
    EXPECT_TRUE(old->markedForDestroy());
    EXPECT_EQ(g.holder.get(), nullptr);
    stepSeconds(1.0);
    EXPECT_EQ(runtime().find("h2"), nullptr);
}

} // namespace
