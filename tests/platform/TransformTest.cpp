/*
 * Checks the transform hierarchy and the object queries around it. World position, scale and
 * rotation are composed through the parents and converted back, rotations are compared with known
 * turns, and reparenting is tried in both modes. The remaining tests cover child order, the
 * refusal of cycles, and searches by name, tag and type.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

class TransformTest : public test::World {};

// Rotations go through sines and cosines, so results are compared with a small tolerance on each
// axis.
void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldValuesComposeThroughTheParents) {
    Object& parent = Object::Create("P");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    Object& child = Object::Create("C", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by
    // 90 degrees to (0, 2, 0) and moves to (10, 2, 0).
    expectNear(child.transform().position(), {10, 2, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 1});
    EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 90.0f);

    child.transform().setPosition({0, 0, 0});
    // The way back undoes those steps in reverse: (-10, 0, 0) relative to the parent turns by -90
    // degrees to (0, 10, 0), and halving gives (0, 5, 0).
    expectNear(child.transform().localPosition(), {0, 5, 0});
    expectNear(parent.transform().inverseTransformPoint(parent.transform().transformPoint({3, -4, 0})),
               {3, -4, 0});
}

TEST_F(TransformTest, EulerAnglesTurnZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    // The first three rows fix the direction of turn about a single axis. The last combines two: z
    // turns (1, 0, 0) to (-1, 0, 0) before y swings it by -145 degrees.
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -145, 180}, {1, 0, 0}, {0.819152f, 0, -0.573576f}}, // the bubble pointer's turn
    };
    for (const Case& c : cases) {
        expectNear(Transform::Rotate(c.euler, c.in), c.out);
        expectNear(Transform::InverseRotate(c.euler, c.out), c.in);
    }
    Object& o = Object::Create("Bubble");
    o.transform().setLocalEulerAngles({0, -145, 180});
    o.transform().setLocalScale({2, 3, 1});
    o.transform().setLocalPosition({4, 5, 6});
    expectNear(o.transform().inverseTransformPoint(o.transform().transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalValues) {
    Object& a = Object::Create("A");
    a.transform().setLocalPosition({5, 5, 0});
    Object& b = Object::Create("B");
    b.transform().setLocalPosition({1, 2, 0});
    // With true the object stays put in the world, so its local position becomes (1, 2) - (5, 5) =
    // (-4, -3). With false, below, the local values stay and the object jumps to (6, 7).
    b.setParent(&a, true);
    expectNear(b.transform().position(), {1, 2, 0});
    expectNear(b.transform().localPosition(), {-4, -3, 0});
    Object& c = Object::Create("C");
    c.transform().setLocalPosition({1, 2, 0});
    c.setParent(&a, false);
    expectNear(c.transform().position(), {6, 7, 0});
}

TEST_F(TransformTest, ChildrenKeepOrderAndFindByName) {
    Object& root = Object::Create("Root");
    Object& x = Object::Create("X", &root);
    Object& y = Object::Create("Y", &root);
    Object& deep = Object::Create("fxFrame", &y);
    deep.setActive(false);
    // The search goes below direct children and also finds inactive objects.
    EXPECT_EQ(root.findChild("fxFrame"), &deep);
    EXPECT_EQ(x.siblingIndex(), 0);
    x.setAsLastSibling();
    EXPECT_EQ(root.child(0), &y);
    EXPECT_EQ(root.child(1), &x);
    EXPECT_EQ(root.childCount(), 2u);

    // Accepting this parent would close a loop, and walks up the tree would never end. The call
    // logs an error and leaves the root without a parent.
    expectError("own descendant");
    root.setParent(&deep);
    EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(TransformTest, QueriesByTypeTagAndActivity) {
    struct Marker : Component {};
    Object& a = Object::Create("A");
    a.setTag("UICamera");
    Marker& ma = a.addComponent<Marker>();
    Object& b = Object::Create("B");
    Marker& mb = b.addComponent<Marker>();
    b.setActive(false);
    EXPECT_EQ(runtime().findWithTag("UICamera"), &a);
    // Inactive objects are left out unless true is passed; the search from b, which starts at the
    // object itself, follows the same rule.
    EXPECT_EQ(runtime().findObjectsOfType<Marker>(), (std::vector<Marker*>{&ma}));
    EXPECT_EQ(runtime().findObjectsOfType<Marker>(true), (std::vector<Marker*>{&ma, &mb}));
    EXPECT_EQ(runtime().countObjectsOfType<Marker>(true), 2u);
    EXPECT_EQ(b.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.getComponentInChildren<Marker>(true), &mb);
}

} // namespace
} // namespace morvane::platform
