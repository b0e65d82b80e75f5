/*
 * Shows the tutorial box over a started game and checks its arrows, its pausing, its chained steps
 * and its named routines. The fixture waits until input is open, then makes the box from its
 * template under the display canvas and initialises it before any Show. Show pauses the game, and
 * OnClickClose runs the step's callback, which may show another step. The game resumes only when
 * no further step follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "platform/services/Templates.h"
#include "ui/UITutorialBox.h"

namespace morvane::test {
namespace {

class TutorialBox : public DisplayWorld {
protected:
    void SetUp() override {
        DisplayWorld::SetUp();
        StartNew();
        ASSERT_TRUE(UntilInputOpen());
        platform::Object* made =
            platform::Templates::Instance().instantiate("UITutorialBox", &Display().canvas.get()->object());
        ASSERT_NE(made, nullptr);
        box = made->getComponent<UITutorialBox>();
        box->Init(Display().canvas, {});
    }
    float BodyY() { return box->bodyTrans.get()->transform().localPosition().y; }
    bool Active(const platform::ObjectHandle& o) { return o.get()->activeSelf(); }
    // Points at a component of the object made in SetUp. The fixture does not own it.
    UITutorialBox* box = nullptr;
};

TEST_F(TutorialBox, TheArrowPointsAtTheSpotAndNoneLeavesBothArrowsAndTheBody) {
    // A recognisable height: with no arrow to align to, Show must leave it as it is.
    box->bodyTrans.get()->transform().setLocalPosition({0.0f, 42.0f, 0.0f});
    box->Show({2.0f, 2.0f, 0.0f}, UITutorialBox::eArrowDir::None, "look", nullptr);
    EXPECT_FALSE(Active(box->upArrow));
    EXPECT_FALSE(Active(box->downArrow));
    EXPECT_FLOAT_EQ(BodyY(), 42.0f);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the box pauses the game";

    box->Show({2.0f, 4.0f, 0.0f}, UITutorialBox::eArrowDir::Up, "up", nullptr);
    EXPECT_TRUE(Active(box->upArrow));
    EXPECT_FALSE(Active(box->downArrow));
    const float arrowY = box->upArrow.get()->transform().localPosition().y;
    // The body hangs 170 below an up arrow and sits 170 above a down arrow. With the arrow at y
    // 100 that gives -70 and 270.
    EXPECT_FLOAT_EQ(BodyY(), arrowY - 170.0f) << "the body at the up arrow's mark";
    box->Show({2.0f, 4.0f, 0.0f}, UITutorialBox::eArrowDir::Down, "down", nullptr);
    EXPECT_FALSE(Active(box->upArrow));
    EXPECT_FLOAT_EQ(BodyY(), box->downArrow.get()->transform().localPosition().y + 170.0f);
}

TEST_F(TutorialBox, ClosingTheFirstOfTwoStepsRunsTheNextAndTheLastResumes) {
    // This callback calls Show from inside OnClickClose, so closing must not hide the box or
    // resume the game after it.
    box->Show({2.0f, 2.0f, 0.0f}, UITutorialBox::eArrowDir::Up, "first", [this] {
        box->Show({2.0f, 3.0f, 0.0f}, UITutorialBox::eArrowDir::Down, "second", nullptr);
    });
    player->SetIgnoreInput(true);
    box->OnClickClose();
    EXPECT_TRUE(box->object().activeSelf());
    EXPECT_EQ(box->messageText.get()->text(), "second");
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    EXPECT_TRUE(player->ignoreInput);
    box->OnClickClose();
    EXPECT_FALSE(box->object().activeSelf());
    // The speed returns to the game's own setting, not to a fixed 1.
    EXPECT_EQ(platform::Time::timeScale(), GameManager::timeScale);
    EXPECT_FALSE(player->ignoreInput);
}

TEST_F(TutorialBox, NamedStepsRunInOrderAndAnUnknownNameIsLoggedAndSkipped) {
    std::vector<std::string> ran;
    auto stepNamed = [&ran](std::string name) {
        // The captures live in the closure, not in the coroutine's frame, so the closure must
        // outlive the running coroutine.
        return [&ran, name](UITutorialBox&) -> platform::Co {
            ran.push_back(name + " starts");
            // Suspending between the two records exposes overlap: routines started side by side
            // would log "second starts" before "first ends".
            co_await platform::nextFrame();
            ran.push_back(name + " ends");
        };
    };
    box->routines["CoFirst"] = stepNamed("first");
    box->routines["CoSecond"] = stepNamed("second");
    expectError("CoMissing is not a routine of the tutorial box");
    // Show is not called here, so the test activates the box itself.
    box->object().setActive(true);
    platform::Routine all =
        box->StartRoutine(box->ExecuteMethodsSequentially({"CoFirst", "CoMissing", "CoSecond"}));
    // The limit of 20 turns a sequence that never ends into a failure instead of a hang.
    ASSERT_TRUE(stepUntil([&] { return !all.running(); }, 20));
    EXPECT_EQ(ran, (std::vector<std::string>{"first starts", "first ends", "second starts", "second ends"}));
}

} // namespace
} // namespace morvane::test
