#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/SingleInstance.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

struct First : Component {
    static SingleInstance<First> slot;
    bool kept = false;
    void Awake() override { kept = slot.claimFirst(this); }
};
SingleInstance<First> First::slot;

struct Newest : Component {
    static SingleInstance<Newest> slot;
    void Awake() override { slot.claimNewest(this); }
};
SingleInstance<Newest> Newest::slot;

class SingleInstanceTest : public test::World {};

TEST_F(SingleInstanceTest, FirstWinsAndNewestWins) {
    First& a = Object::CreateWith<First>("A");
    First& b = Object::CreateWith<First>("B");
    EXPECT_TRUE(a.kept);
    EXPECT_FALSE(b.kept);
    EXPECT_TRUE(b.object().markedForDestroy());
    EXPECT_EQ(First::slot.get(), &a);

    Newest& x = Object::CreateWith<Newest>("X");
    ObjectHandle xh = x.object().handle();
    Newest& y = Object::CreateWith<Newest>("Y");
    EXPECT_EQ(Newest::slot.get(), &y);
    step();
    EXPECT_FALSE(xh.alive());

    a.object().destroy();
    step();
    EXPECT_FALSE(First::slot); // reads absent after the flush, no dangling pointer
    First::slot.reset();
    Newest::slot.reset();
}

} // namespace
} // namespace morvane::platform
