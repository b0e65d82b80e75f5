/*
 * Drives the toast queue and the message dialog frame by frame and checks what they show, when,
 * and which callbacks run. The fixture builds both, then hooks two listeners to the toast that log
 * each displayed message, the end-of-queue event and their times. Tests post through ShowToast or
 * Open, advance the clock with step or stepSeconds, and compare the logs and the panels with the
 * expected timeline. The last test checks, on a real game screen, that the end of the toasts
 * reopens player input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "game/GameScreenFixture.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/system/UISystemMessage.h"

using namespace morvane;

namespace {

// A handle that yields no object counts as hidden. The hierarchy check also reports false when
// only a parent is inactive.
bool shown(const platform::ObjectHandle& o) {
    const platform::Object* obj = o.get();
    return obj && obj->activeInHierarchy();
}

std::string text(const platform::Handle<platform::Label>& label) {
    return label ? label.get()->text() : "<none>";
}

// The toast and the dialog as the game boots them, and one plain screen to change to.
class SystemMessagesTest : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        platform::SceneManager::Instance().RegisterScene("AScene",
                                                         [] { platform::Object::Create("ScreenRoot"); });
        BuildSystemMessages();
        step();
        // toast() and dialog() dereference these without a check. A fatal failure in SetUp keeps
        // the test body from running, so no test gets that far with a null.
        ASSERT_NE(UISystemMessage::Instance(), nullptr);
        ASSERT_NE(UISystemMessageDialog::Instance(), nullptr);
        toast().OnMessageDisplayed().add([this](const std::string& message) {
            displayed.push_back(message);
            // Unscaled time keeps advancing at time scale 0, where scaled time would give every
            // message the same stamp.
            displayedAt.push_back(runtime().unscaledTime());
        });
        toast().OnAllMessagesProcessed().add([this] {
            ++processed;
            processedAt = runtime().unscaledTime();
        });
    }
    UISystemMessage& toast() { return *UISystemMessage::Instance(); }
    UISystemMessageDialog& dialog() { return *UISystemMessageDialog::Instance(); }
    void changeScreen() {
        platform::SceneManager::Instance().LoadScene("AScene");
        step();
    }
    // The assertion leaves only this helper when it fails. The calling test carries on with its
    // next line.
    void click(const platform::Handle<platform::Button>& button) { ASSERT_TRUE(button.get()->click()); }

    std::vector<std::string> displayed;
    std::vector<double> displayedAt;
    int processed = 0;
    double processedAt = 0;
};

// Each toast fades in 0.5 s, stays its time and fades out 0.5 s, on the real clock: a game held
// at speed 0 shows them as fast as one running.
TEST_F(SystemMessagesTest, ToastsPostedInOneFrameShowInTurnAndEndWithOneEventAtAnySpeed) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        // Both passes share one fixture, so the first pass's records must go before the second
        // pass counts its own.
        displayed.clear();
        displayedAt.clear();
        processed = 0;
        runtime().setTimeScale(timeScale);
        step();
        const double t0 = runtime().unscaledTime();
        ShowToast("one");
        ShowToast("two");
        // The second argument replaces the default stay. The default works out at 1.5 s, since a
        // whole default toast takes 2.5 s including its two fades.
        ShowToast("three", 0.5f);
        EXPECT_TRUE(shown(toast().mainGo));
        EXPECT_TRUE(shown(toast().dimGo));
        // The three toasts take 2.5 + 2.5 + 1.5 = 6.5 s. At 6.3 s the third is still fading out,
        // and the further 0.4 s passes the end.
        stepSeconds(6.3);
        EXPECT_EQ(processed, 0) << "not before the last has faded out";
        EXPECT_EQ(text(toast().messageText), "three");
        stepSeconds(0.4);
        ASSERT_EQ(displayed, (std::vector<std::string>{"one", "two", "three"}));
        // Each wait ends at the frame after its time is up: a few frames a toast.
        const double slack = 3 * kStep;
        EXPECT_NEAR(displayedAt[1] - displayedAt[0], 2.5, slack);
        EXPECT_NEAR(displayedAt[2] - displayedAt[1], 2.5, slack);
        EXPECT_EQ(processed, 1);
        EXPECT_NEAR(processedAt - t0, 6.5, 3 * slack);
        step();
        EXPECT_FALSE(shown(toast().mainGo));
        EXPECT_FALSE(shown(toast().dimGo));
        EXPECT_FALSE(toast().isDisplayingMessage);
    }
}

TEST_F(SystemMessagesTest, AToastPostedWhenTheQueueRunsDryIsShownWithoutThePanelHiding) {
    bool again = true;
    bool hiddenBetween = false;
    toast().OnAllMessagesProcessed().add([&] {
        // std::exchange returns the old value and stores false, so only the first event posts.
        // Without it each event would queue another toast and the queue would never end.
        if (std::exchange(again, false))
            ShowToast("after");
    });
    ShowToast("first");
    while (processed < 1) {
        step();
        hiddenBetween = hiddenBetween || !shown(toast().mainGo);
    }
    // Ten more frames are watched because a hide could also come shortly after the event, not just
    // before it.
    for (int i = 0; i < 10; ++i) {
        step();
        hiddenBetween = hiddenBetween || !shown(toast().mainGo);
    }
    EXPECT_FALSE(hiddenBetween);
    EXPECT_EQ(displayed, (std::vector<std::string>{"first", "after"}));
    stepSeconds(2.6);
    EXPECT_EQ(processed, 2);
}

TEST_F(SystemMessagesTest, AScreenChangeDropsEveryToastWithoutTheEvent) {
    ShowToast("one");
    ShowToast("two");
    // One second in, the first toast is showing and the second, due at about 2.5 s, is still
    // queued.
    stepSeconds(1.0);
    changeScreen();
    EXPECT_FALSE(shown(toast().mainGo));
    EXPECT_TRUE(toast().messageQueue.empty());
    EXPECT_EQ(text(toast().messageText), "");
    // Six seconds outlast the 5 s both toasts would have needed, so a surviving one would have
    // shown up in the logs.
    stepSeconds(6.0);
    EXPECT_EQ(processed, 0);
    EXPECT_EQ(displayed, (std::vector<std::string>{"one"}));
    // The toast survives the change and takes new messages.
    ShowToast("three");
    stepSeconds(2.7);
    EXPECT_EQ(displayed.back(), "three");
    EXPECT_EQ(processed, 1);
}

TEST_F(SystemMessagesTest, OneDialogAtATimeAndNoneFromInsideAnAction) {
    std::vector<std::string> ran;
    dialog().Open(
        "Leave?", "OK", "Cancel",
        [&] {
            // The action runs inside the click on OK. The Open it makes is refused, so "inner" is
            // never logged and the dialog counts as closed after the click.
            ran.push_back("ok");
            dialog().Open(
                "Inner", "OK", "", [&] { ran.push_back("inner"); }, nullptr);
        },
        [&] { ran.push_back("cancel"); });
    // Refused because "Leave?" is still open. It is neither queued nor allowed to replace the
    // texts and actions of the first.
    dialog().Open(
        "Second", "Yes", "No", [&] { ran.push_back("second"); }, nullptr);
    EXPECT_EQ(text(dialog().messageText), "Leave?");
    EXPECT_EQ(text(dialog().btnOkText), "OK");
    EXPECT_EQ(text(dialog().btnCancelText), "Cancel");
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(dialog().canvasGroup.get()->alpha(), 1.0f);
    click(dialog().btnOk);
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
    // The open flag drops at the click, while the panel stays up for its fade. Hiding and emptying
    // the text are checked only after 0.6 s.
    EXPECT_FALSE(dialog().isOpen);
    stepSeconds(0.6);
    EXPECT_FALSE(shown(dialog().mainGo));
    EXPECT_EQ(text(dialog().messageText), "");
    // A null action only closes.
    dialog().Open("Plain", "OK", "Cancel", nullptr, nullptr);
    click(dialog().btnOk);
    EXPECT_FALSE(dialog().isOpen);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SystemMessagesTest, AnOpenDialogSurvivesAScreenChangeWithItsActions) {
    int oks = 0;
    dialog().Open(
        "Keep?", "OK", "Cancel", [&] { ++oks; }, nullptr);
    // The dialog keeps its OK action across the change, unlike the toasts, which are dropped.
    changeScreen();
    stepSeconds(0.6);
    EXPECT_TRUE(dialog().isOpen);
    EXPECT_TRUE(shown(dialog().mainGo));
    click(dialog().btnOk);
    EXPECT_EQ(oks, 1);
}

// Opened again while the last close still fades: the fade's end must not hide and empty the
// new dialog, nor leave it counted as open but unseen.
TEST_F(SystemMessagesTest, ADialogReopenedDuringTheClosingFadeStaysShownAndUsable) {
    dialog().Open("First", "OK", "Cancel", nullptr, nullptr);
    stepSeconds(0.6);
    dialog().Close();
    stepSeconds(0.2);
    int oks = 0;
    dialog().Open(
        "Second", "OK", "Cancel", [&] { ++oks; }, nullptr);
    // The close began 0.2 s before the reopening, so this second runs well past the point where
    // the old fade would have ended.
    stepSeconds(1.0);
    EXPECT_TRUE(shown(dialog().mainGo));
    EXPECT_EQ(text(dialog().messageText), "Second");
    EXPECT_FLOAT_EQ(dialog().canvasGroup.get()->alpha(), 1.0f);
    click(dialog().btnOk);
    EXPECT_EQ(oks, 1);
    stepSeconds(0.6);
    dialog().Open("Third", "OK", "Cancel", nullptr, nullptr);
    EXPECT_TRUE(dialog().isOpen) << "later dialogs are taken";
}

TEST_F(SystemMessagesTest, AClosedDialogsAutomaticCloseSparesTheNextOne) {
    dialog().Open("Timed", "OK", "Cancel", nullptr, nullptr, 2.0f);
    // The timed close is due at 2.0 s. The cancel comes at 0.5 s and "Next" opens at 1.1 s, so a
    // leftover timer would strike 0.9 s into "Next", within the 2 s stepped below.
    stepSeconds(0.5);
    click(dialog().btnCancel);
    stepSeconds(0.6);
    dialog().Open("Next", "OK", "Cancel", nullptr, nullptr);
    stepSeconds(2.0);
    EXPECT_TRUE(dialog().isOpen);
    EXPECT_EQ(text(dialog().messageText), "Next");
    // Its own automatic close still works.
    dialog().Close();
    stepSeconds(0.6);
    dialog().Open("Timed again", "OK", "Cancel", nullptr, nullptr, 1.0f);
    stepSeconds(1.1);
    EXPECT_FALSE(dialog().isOpen);
}

// The game screen gives input back once every toast has faded out.
class ToastOnTheGameScreenTest : public test::GameScreenWorld {};

TEST_F(ToastOnTheGameScreenTest, InputComesBackWhenTheLastToastHasFadedOut) {
    BuildSystemMessages();
    StartNew();
    ASSERT_TRUE(UntilInputOpen());
    player->SetIgnoreInput(true);
    ShowToast("one");
    ShowToast("two");
    // Two default toasts last 5 s. At 4.0 s the second is still up, and at 5.2 s both are gone.
    stepSeconds(4.0);
    EXPECT_TRUE(player->IgnoreInput()) << "not while a toast still shows";
    stepSeconds(1.2);
    EXPECT_FALSE(player->IgnoreInput());
}

} // namespace
