#include <gtest/gtest.h>

#include "World.h"
#include "debug/simulators/Test.h"
#include "platform/Object.h"
#include "platform/render/LineRenderer.h"

using namespace morvane;

namespace {

class BezierCurveTest : public test::World {};

TEST_F(BezierCurveTest, TheControlPointStandsBesideTheMidpointAndDraggingItBendsTheCurve) {
    auto point = [](const char* name, platform::Vector3 at) {
        platform::Object& o = platform::Object::Create(name);
        o.transform().setPosition(at);
        return o.handle();
    };
    platform::Object& o = platform::Object::Create("Test");
    auto& test = o.addComponent<morvane::Test>();
    test.start = point("start", {0, 0, 0});
    test.end = point("end", {4, 0, 0});
    test.mid = point("mid", {9, 9, 0});
    test.per = point("per", {9, 9, 0});
    test.ratio = 1.5f; // clamped to the end
    test.vectorLength = 2;
    auto& line = platform::Object::Create("Line").addComponent<platform::LineRenderer>();
    test.lineRenderer = line.handle<platform::LineRenderer>();
    step();
    // Clamped ratio: mid sits on the end; turned +90 degrees the direction points up.
    EXPECT_EQ(test.mid.get()->transform().position(), (platform::Vector3{4, 0, 0}));
    EXPECT_EQ(test.per.get()->transform().position(), (platform::Vector3{4, 2, 0}));
    ASSERT_EQ(line.positionCount(), 11);
    EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line.endWidth, 0.2f);
    EXPECT_EQ(line.getPosition(0), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(line.getPosition(10), (platform::Vector3{4, 0, 0}));
    // t = 0.5: a quarter of each end and half the control point.
    EXPECT_EQ(line.getPosition(5), (platform::Vector3{3, 1, 0}));
    test.per.get()->transform().setPosition({2, -4, 0});
    step();
    EXPECT_EQ(line.getPosition(5), (platform::Vector3{2, -2, 0}));

    // Start and end on one point: no direction, so the control point sits on the midpoint.
    test.end.get()->transform().setPosition({0, 0, 0});
    test.Start();
    EXPECT_EQ(test.per.get()->transform().position(), (platform::Vector3{0, 0, 0}));
}

} // namespace
