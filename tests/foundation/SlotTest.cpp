/*
 * Checks that a Slot holds what was installed just as long as the token from Install lives,
 * through scope exit, replacement and a move.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "foundation/core/Slot.h"

namespace morvane {
namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Id() const = 0;
};
struct Fixed : Greeter {
    explicit Fixed(int id) : id(id) {}
    int Id() const override { return id; }
    int id;
};

TEST(Slot, TokenUninstallsWhenItGoes) {
    Slot<Greeter> slot;
    Fixed a(1);
    {
        auto token = slot.Install(a);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->Id(), 1);
    }
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.Get(), nullptr);
}

TEST(Slot, AReplacedTokenLeavesTheNewerInstalled) {
    Slot<Greeter> slot;
    Fixed a(1), b(2);
    std::optional<Slot<Greeter>::Token> first(slot.Install(a));
    auto second = slot.Install(b);
    // The slot holds b by now, so ending the token of a must not empty it.
    first.reset();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Id(), 2);
}

TEST(Slot, AMovedTokenUninstallsOnceFromItsNewHome) {
    Slot<Greeter> slot;
    Fixed a(1);
    Slot<Greeter>::Token kept;
    {
        auto token = slot.Install(a);
        // The move hands the installation to kept, so the end of token at the brace leaves the
        // slot filled.
        kept = std::move(token);
    }
    EXPECT_TRUE(slot);
    kept.Reset();
    EXPECT_FALSE(slot);
}

} // namespace
} // namespace morvane
