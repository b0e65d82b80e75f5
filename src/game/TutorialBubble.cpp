/*
 * Keeps the state of the tutorial bubble and passes each change on to the view in a shared slot.
 * Show opens it, Update waits for a complete tap, and Close either leads on to the chained action
 * or hides the bubble and gives back time and input. The state changes in the same way when no
 * view is installed, so the flow of a tutorial does not depend on the drawing.
 */
#include "game/TutorialBubble.h"

#include <utility>

#include "foundation/game/GameManager.h"
#include "game/PlayerManager.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Runtime.h"

namespace morvane {
namespace {

ITutorialBubbleView* view() {
    return TutorialBubble::View().Get();
}

bool anyPopupOpen() {
    return GameManager::Instance().AnyPopupOpened();
}

} // namespace

// The slot is created on the first call and shared by all bubbles, so it can be used whatever the
// order of static initialization.
Slot<ITutorialBubbleView>& TutorialBubble::View() {
    static Slot<ITutorialBubbleView> slot;
    return slot;
}

void TutorialBubble::Init(platform::Handle<platform::Canvas> uiCanvas,
                          platform::Handle<platform::Camera> uiCamera) {
    canvas = std::move(uiCanvas);
    camera = std::move(uiCamera);
    if (ITutorialBubbleView* drawing = view())
        drawing->Init(canvas, camera);
}

void TutorialBubble::Show(const platform::Vector3& worldPosition, eMoveType direction, eTextSort sort,
                          const std::string& shownMessage, std::function<void()> next) {
    message = shownMessage;
    moveType = direction;
    textSort = sort;
    nextAction = std::move(next);
    fitted = false;
    // A press already down belongs to what came before: only a fresh press closes this one.
    pressed = false;
    shown = true;
    // Close compares this count to tell whether the chained action showed another message.
    ++shows;
    position = worldPosition;
    if (ITutorialBubbleView* drawing = view())
        drawing->ShowTutorial(worldPosition, int(moveType), int(textSort), message);
}

void TutorialBubble::Fit() {
    if (!shown)
        return;
    if (ITutorialBubbleView* drawing = view())
        drawing->FitTutorial();
    // Show clears this flag again, so each new message needs its own Fit.
    fitted = true;
}

void TutorialBubble::UpdateHole(float width, float height) {
    hole = {width, height};
    if (ITutorialBubbleView* drawing = view())
        drawing->UpdateTutorialHole(width, height);
}

void TutorialBubble::Reposition(const platform::Vector3& worldPosition) {
    position = worldPosition;
    if (ITutorialBubbleView* drawing = view())
        drawing->RepositionTutorial(worldPosition);
}

void TutorialBubble::Hide() {
    shown = false;
    pressed = false;
    nextAction = nullptr;
    if (ITutorialBubbleView* drawing = view())
        drawing->HideTutorial();
    // A choice popup keeps the time it stopped until it closes itself.
    platform::Runtime& runtime = platform::Runtime::Instance();
    // Only a stopped clock is restarted here; any other time scale is left as it is.
    if (runtime.timeScale() == 0.0f && !anyPopupOpen())
        runtime.setTimeScale(GameManager::timeScale);
}

void TutorialBubble::Close() {
    if (!shown)
        return;
    pressed = false;
    // The action is moved out before it runs because it may call Show, which stores the next one.
    // Clearing the member afterwards would wipe that new action.
    if (std::function<void()> next = std::exchange(nextAction, nullptr)) {
        // If `shows` is 3 and the action calls Show, it becomes 4 and the bubble stays up. If it
        // is still 3, or the new message was hidden again at once, the code falls through to Hide.
        const int before = shows;
        next();
        // The next tutorial took the bubble over; one already seen leaves it to close here.
        if (shows != before && shown)
            return;
    }
    Hide();
    // While a popup is open, time and input are left as they are.
    if (anyPopupOpen())
        return;
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(false);
}

void TutorialBubble::Update() {
    if (!shown)
        return;
    // Nobody taps in full-auto play: the bubble goes as a tap would close it.
    if (GameManager::Instance().isAuto) {
        Close();
        return;
    }
    if (platform::Input::GetMouseButtonDown(0))
        pressed = true;
    // A release counts only after a press seen while shown; both in one frame close the bubble in
    // that frame.
    if (pressed && platform::Input::GetMouseButtonUp(0))
        Close();
}

} // namespace morvane
