/*
 * Checks a board on which tapping blocks draws a closed loop and the blocks inside it are hidden.
 * A block counts as inside when selected blocks cut it off from the edges in its row and in its
 * column. Most tests hand taps straight to the component and then look at hidden blocks, icons and
 * the stored selection; the last one goes through the camera and the pointer instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiDriver.h"
#include "World.h"
#include "debug/TestInsidePath.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace morvane;
using quenby::TestBlockBehaviour;
using quenby::TestInsidePath;

namespace {

class InsidePathTest : public test::World {
protected:
    // The camera has the MainCamera tag so that Camera::main finds it when the pointer test
    // converts positions. The path gets its board before the step, in which the blocks are
    // created.
    void SetUp() override {
        World::SetUp();
        platform::Object& camera = platform::Object::Create("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<platform::Camera>().setOrthographicSize(6);
        camera.transform().setPosition({2.5f, 2.5f, -10});
        board = &platform::Object::Create("Board");
        path = &platform::Object::Create("TestInsidePath").addComponent<TestInsidePath>();
        path->boardTrans = board->handle();
        step();
    }
    TestBlockBehaviour& At(int row, int col) {
        return *path->board[size_t(row)][size_t(col)]->BlockBehaviour.get();
    }
    void TapAll(const std::vector<std::pair<int, int>>& taps) {
        for (auto [row, col] : taps)
            path->Tap(At(row, col));
    }
    // Names come in the order of the board's children, so the expected lists must follow that
    // order, row by row.
    std::vector<std::string> Hidden() {
        std::vector<std::string> names;
        for (platform::Object* block : board->children())
            if (!block->activeSelf())
                names.push_back(block->name());
        return names;
    }
    std::string Icon(int row, int col) { return At(row, col).sr.get()->spriteName(); }

    platform::Object* board = nullptr;
    TestInsidePath* path = nullptr;
};

TEST_F(InsidePathTest, ClosedLoopsHideWhatNoStraightScanFromAnEdgeReaches) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps; // the last one is the first again
        std::vector<std::string> hidden;
    };
    // In the plus, (2,1) and (2,3) block row 2 while (1,2) and (3,2) block column 2, so (2,2) is
    // hidden. With four corners alone nothing in row 2 is selected, so a scan along it reaches the
    // centre and nothing is hidden.
    const Case kCases[] = {
        {"a 3 x 3 ring hides its centre",
         {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}},
         {"(2,2)"}},
        {"a 4 x 4 ring hides its four inner blocks",
         {{1, 1},
          {1, 2},
          {1, 3},
          {1, 4},
          {2, 4},
          {3, 4},
          {4, 4},
          {4, 3},
          {4, 2},
          {4, 1},
          {3, 1},
          {2, 1},
          {1, 1}},
         {"(2,2)", "(2,3)", "(3,2)", "(3,3)"}},
        {"four corners leave the centre reachable along its row",
         {{1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}},
         {}},
        {"a plus shields its centre in its row and its column",
         {{2, 1}, {2, 3}, {1, 3}, {1, 2}, {3, 2}, {3, 1}, {2, 1}},
         {"(2,2)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the selection and the hidden blocks of the previous case.
        path->ResetBoard();
        TapAll(c.taps);
        EXPECT_EQ(Hidden(), c.hidden);
    }
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, "inside: (2,2)"));
    EXPECT_TRUE(platform::Log::CapturedContains(platform::LogLevel::Debug, "inside: none"));
    // A reset shows every block again as a coin.
    path->ResetBoard();
    EXPECT_TRUE(Hidden().empty());
    EXPECT_EQ(Icon(2, 1), "coin");
    EXPECT_TRUE(path->selectedTestBlockBehaviours.empty());
}

TEST_F(InsidePathTest, ALoopWithADiagonalStepResetsTheBoard) {
    // The step from (1,1) to (2,2) is the diagonal one and is recorded as 45. Nothing is judged
    // until the loop closes, so the tapped blocks still show their swords.
    TapAll({{1, 1}, {2, 2}, {2, 3}, {1, 3}});
    EXPECT_EQ(Icon(2, 2), "sword");
    EXPECT_EQ(path->angles, (std::vector<int>{45, 0}));
    // Tapping the first block again closes the loop, and the diagonal makes the board reset
    // instead of hiding anything.
    path->Tap(At(1, 1));
    EXPECT_TRUE(Hidden().empty());
    EXPECT_TRUE(path->selectedTestBlockBehaviours.empty());
    EXPECT_TRUE(path->angles.empty());
    EXPECT_EQ(Icon(2, 2), "coin");
    // Three taps and the first again are no loop yet: the first is selected once more.
    TapAll({{1, 1}, {1, 2}, {2, 2}, {1, 1}});
    // The first block is counted twice: three different blocks plus its second tap make 4.
    EXPECT_EQ(path->selectedTestBlockBehaviours.size(), 4u);
}

TEST_F(InsidePathTest, APressOfThePointerTapsTheBlockUnderIt) {
    EXPECT_EQ(At(3, 4).object().name(), "(3,4)");
    // The block's world position is turned into a screen point, so the click has to find its way
    // back to the same block.
    const platform::Vector3 screen =
        platform::Camera::main()->worldToScreenPoint(At(3, 4).transform().position());
    test::UiDriver ui([this] { step(); });
    ui.clickAt(screen.xy());
    EXPECT_EQ(Icon(3, 4), "sword");
    ASSERT_EQ(path->selectedTestBlockBehaviours.size(), 1u);
    // The first block tapped is remembered, because a later tap on it is what closes a loop.
    EXPECT_EQ(path->firstBlockBehaviour.get(), &At(3, 4));
}

} // namespace
