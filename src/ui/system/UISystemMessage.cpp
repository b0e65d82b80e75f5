/*
 * Runs two windows that outlive screen changes: a toast that works through a queue of texts in one
 * coroutine, and a dialog that holds a single request with its two actions. BuildSystemMessages
 * makes them, each on its own canvas. On waking, both go through wakeSystemWindow, which lets the
 * first copy claim the instance, and the winner then installs itself in its SystemMessages slot.
 * Destruction undoes those steps. On a scene load the toast drops its texts, while an open dialog
 * stays.
 */
#include "ui/system/UISystemMessage.h"

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/SingleInstance.h"
#include "platform/render/Camera.h"
#include "platform/services/Templates.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

using platform::Ease;

namespace {

// Claimed in wakeSystemWindow and released in OnDestroy. BuildSystemMessages reads them to see
// whether a window already exists.
platform::SingleInstance<UISystemMessage> toastInstance;
platform::SingleInstance<UISystemMessageDialog> dialogInstance;

// Above every screen and its popups; the toast above the dialog.
constexpr int kDialogSortingOrder = 900;
constexpr int kToastSortingOrder = 950;

// The screen's interface camera, when it has one.
platform::Camera* uiCamera() {
    // Looked up again at each scene load, since the camera may belong to the screen that has just
    // come up. The result is null when no tagged object is found or it has no camera.
    platform::Object* tagged = platform::Runtime::Instance().findWithTag("UICamera");
    return tagged ? tagged->getComponent<platform::Camera>() : nullptr;
}

platform::Handle<platform::Canvas> surfaceOf(const platform::Object& o) {
    platform::Canvas* c = platform::Canvas::of(o);
    return c ? c->handle<platform::Canvas>() : platform::Handle<platform::Canvas>();
}

// Leaves alone a missing object and one already in the wanted state.
void setShown(const platform::ObjectHandle& o, bool on) {
    if (platform::Object* obj = o.get(); obj && obj->activeSelf() != on)
        obj->setActive(on);
}

// The toast's and the dialog's waking: the first one wins (a later copy destroys itself), survives
// every screen change, starts hidden and follows each screen load.
template <class Window> bool wakeSystemWindow(Window& self, platform::SingleInstance<Window>& instance) {
    // A copy that loses returns before it subscribes or touches its alpha. The caller keeps the
    // answer in duplicate, and OnDestroy then skips the teardown of things this copy did not set
    // up.
    if (!instance.claimFirst(&self))
        return false;
    self.object().dontDestroyOnLoad();
    // Handles that are already bound are kept. makeSystemWindow puts the canvas on the root above
    // the window, not on the window itself.
    if (!self.canvas)
        self.canvas = surfaceOf(self.object());
    if (!self.canvasGroup)
        self.canvasGroup = self.template component<platform::CanvasGroup>();
    // Starting at zero lets the first Open fade the window in from nothing.
    if (platform::CanvasGroup* group = self.canvasGroup.get())
        group->setAlpha(0.0f);
    // The callback holds a plain reference to the window, so OnDestroy has to unsubscribe before
    // the window is gone.
    platform::SceneManager::Instance().SubscribeSceneLoaded(
        self, [&self](const std::string&, platform::LoadSceneMode) { self.OnSceneLoaded(); });
    return true;
}

} // namespace

// ---- the toast ------------------------------------------------------------------------------

UISystemMessage* UISystemMessage::Instance() {
    return toastInstance.get();
}

void UISystemMessage::Awake() {
    const platform::Object& o = object();
    // The parts are looked up by name only if mainGo is still empty, so a window bound beforehand
    // keeps its parts.
    if (!mainGo) {
        mainGo = platform::ObjectHandle(FindPart(o, "Main"));
        dimGo = platform::ObjectHandle(FindPart(o, "Dim"));
        messageText = FindPartComponent<platform::Label>(o, "MessageText");
        canvasGroup = FindPartComponent<platform::CanvasGroup>(o, "Main");
    }
    duplicate = !wakeSystemWindow(*this, toastInstance);
    // Installed by the winning copy alone, so a duplicate does not take over the slot.
    if (!duplicate)
        token = SystemMessages::Toast().Install(*this);
}

void UISystemMessage::OnDisable() {
    if (!duplicate)
        ClearAll();
}

// Takes back what Awake set up: the scene subscription, the running routine and fade, the slot,
// and last the instance, which a later toast can then claim.
void UISystemMessage::OnDestroy() {
    if (duplicate)
        return;
    platform::SceneManager::Instance().UnsubscribeSceneLoaded(this);
    ClearAll();
    token.Reset();
    toastInstance.release(this);
}

void UISystemMessage::OnSceneLoaded() {
    ClearAll();
    platform::Camera* camera = uiCamera();
    if (platform::Canvas* c = canvas.get(); c && camera) {
        c->setRenderMode(platform::RenderMode::ScreenSpaceCamera);
        c->setWorldCamera(camera);
    }
}

void UISystemMessage::SetAlpha(float alpha) {
    if (platform::CanvasGroup* group = canvasGroup.get())
        group->setAlpha(alpha);
}

// Queues the text and starts the routine if none is running. A toast posted during another waits
// its turn: with the 0.5 second fades, a 2 second toast takes about 3 seconds before the next
// begins.
void UISystemMessage::Open(const std::string& message, float displayDuration) {
    setShown(mainGo, true);
    setShown(dimGo, true);
    messageQueue.push_back({message, displayDuration});
    if (!isDisplayingMessage)
        displayCoroutine = StartRoutine(ProcessMessageQueue());
}

// One routine serves the whole queue. isDisplayingMessage marks it as running, so Open does not
// start a second one that would share the same label and fade.
platform::Co UISystemMessage::ProcessMessageQueue() {
    isDisplayingMessage = true;
    for (;;) {
        // Checked at the top of each round, so texts added during the waits or by a handler are
        // shown before the panel hides.
        if (messageQueue.empty()) {
            isDisplayingMessage = false;
            setShown(mainGo, false);
            setShown(dimGo, false);
            co_return;
        }
        // Copied, not referenced: pop_front destroys the queue's element, and the text and
        // duration are still needed after it and across the waits.
        const MessageData message = messageQueue.front();
        messageQueue.pop_front();
        SetText(messageText, message.Message);
        Debug::Log("UISystemMessage: " + message.Message);
        // Listeners hear of the text as it is set, before the fade-in, not once it is fully
        // visible.
        onMessageDisplayed.invoke(message.Message);
        // Both fades and the hold run in real time, so a time scale of zero does not stall them.
        // The group is fetched again after the hold, as it may have gone meanwhile.
        if (platform::CanvasGroup* group = canvasGroup.get()) {
            fade = platform::tween::alpha(*group, 1.0f, fadeDuration).ease(Ease::InOutQuad).unscaled();
            co_await platform::finished(fade);
        }
        co_await platform::realSeconds(message.Duration);
        if (platform::CanvasGroup* group = canvasGroup.get()) {
            fade = platform::tween::alpha(*group, 0.0f, fadeDuration).ease(Ease::InOutQuad).unscaled();
            co_await platform::finished(fade);
        }
        // Before the panel hides and while the routine still runs: a toast posted by a
        // handler is taken up by this same routine.
        if (messageQueue.empty())
            onAllMessagesProcessed.invoke();
    }
}

// Drops the shown text and all waiting ones at once, without telling the onAllMessagesProcessed
// listeners. The flag has to be cleared by hand because a stopped routine does not reach its own
// end: left true, later calls to Open would queue texts that no routine shows.
void UISystemMessage::ClearAll() {
    fade.kill();
    if (platform::Object* dim = dimGo.get())
        if (platform::CanvasGroup* group = dim->getComponent<platform::CanvasGroup>())
            platform::tween::killTweensOf(group);
    displayCoroutine.stop();
    displayCoroutine = {};
    messageQueue.clear();
    Close();
    setShown(mainGo, false);
    setShown(dimGo, false);
    isDisplayingMessage = false;
}

// Blanks the label and makes the window transparent. The queue and the routine go on, and stopping
// them is the work of ClearAll.
void UISystemMessage::Close() {
    SetText(messageText, "");
    SetAlpha(0.0f);
}

// Gives up the slot and the instance without destroying the object. ClearAll comes first, so no
// routine or fade is left running.
void UISystemMessage::Release() {
    ClearAll();
    token.Reset();
    toastInstance.reset();
}

// ---- the dialog -----------------------------------------------------------------------------

UISystemMessageDialog* UISystemMessageDialog::Instance() {
    return dialogInstance.get();
}

void UISystemMessageDialog::Awake() {
    const platform::Object& o = object();
    if (!mainGo) {
        mainGo = platform::ObjectHandle(FindPart(o, "Main"));
        dimGo = platform::ObjectHandle(FindPart(o, "Dim"));
        messageText = FindPartComponent<platform::Label>(o, "MessageText");
        btnOkText = FindPartComponent<platform::Label>(o, "BtnOkText");
        btnCancelText = FindPartComponent<platform::Label>(o, "BtnCancelText");
        btnOk = FindPartComponent<platform::Button>(o, "BtnOk");
        btnCancel = FindPartComponent<platform::Button>(o, "BtnCancel");
        canvasGroup = FindPartComponent<platform::CanvasGroup>(o, "Main");
    }
    duplicate = !wakeSystemWindow(*this, dialogInstance);
    if (!duplicate)
        token = SystemMessages::Dialog().Install(*this);
}

// Disabling counts as closing without an answer, so neither action is called.
void UISystemMessageDialog::OnDisable() {
    if (!duplicate)
        Close();
}

void UISystemMessageDialog::OnDestroy() {
    if (duplicate)
        return;
    platform::SceneManager::Instance().UnsubscribeSceneLoaded(this);
    // The fade's end and the automatic close both hold a plain pointer to this dialog, so they are
    // stopped before it goes.
    fade.kill();
    autoClose.stop();
    token.Reset();
    dialogInstance.release(this);
}

void UISystemMessageDialog::OnSceneLoaded() {
    // An open dialog stays open: only its drawing surface follows the new screen.
    platform::Canvas* c = canvas.get();
    if (!c)
        return;
    if (platform::Camera* camera = uiCamera()) {
        c->setRenderMode(platform::RenderMode::ScreenSpaceCamera);
        c->setWorldCamera(camera);
    } else {
        // Without an interface camera the dialog is drawn straight onto the screen, so it does not
        // depend on a camera from the former one.
        c->setRenderMode(platform::RenderMode::ScreenSpaceOverlay);
    }
}

// A request made while another is open is dropped whole, and neither of its actions will run. A
// displayDuration of 5 closes the dialog after that delay without calling an action; zero or less,
// such as the default -1, leaves it open until a button or Close ends it.
void UISystemMessageDialog::Open(const std::string& message, const std::string& okButtonText,
                                 const std::string& cancelButtonText, std::function<void()> onOk,
                                 std::function<void()> onCancel, float displayDuration) {
    if (isOpen)
        return;
    isOpen = true;
    // A closing fade still running would hide and empty this new dialog when it ends.
    fade.kill();
    autoClose.stop();
    setShown(mainGo, true);
    setShown(dimGo, true);
    SetText(messageText, message);
    SetText(btnOkText, okButtonText);
    SetText(btnCancelText, cancelButtonText);
    if (platform::CanvasGroup* group = canvasGroup.get())
        fade = platform::tween::alpha(*group, 1.0f, fadeDuration).ease(Ease::OutQuad);
    auto bind = [this](const platform::Handle<platform::Button>& button, std::function<void()> action) {
        platform::Button* b = button.get();
        if (!b)
            return;
        // Removes the former request's action first, or one tap would run both.
        b->onClick().removeAll();
        b->onClick().add([this, action = std::move(action)] {
            // The dialog counts as open until the action has returned: a dialog opened from
            // inside it is dropped.
            if (action)
                action();
            Close();
        });
    };
    bind(btnOk, std::move(onOk));
    bind(btnCancel, std::move(onCancel));
    if (displayDuration > 0)
        autoClose = Invoke([this] { Close(); }, displayDuration);
}

// Safe to repeat, as a second call returns at the guard. isOpen falls at once, so a new dialog may
// open while this one still fades, and Open then kills that fade. The actions are not called here.
void UISystemMessageDialog::Close() {
    if (!isOpen)
        return;
    isOpen = false;
    // An earlier close makes the automatic one void, or it would close a later dialog.
    autoClose.stop();
    fade.kill();
    // The texts and the panel stay until the fade ends, so the dialog does not go blank while
    // still visible.
    if (platform::CanvasGroup* group = canvasGroup.get())
        fade = platform::tween::alpha(*group, 0.0f, fadeDuration).ease(Ease::InQuad).onComplete([this] {
            setShown(mainGo, false);
            setShown(dimGo, false);
            SetText(messageText, "");
            SetText(btnOkText, "");
            SetText(btnCancelText, "");
        });
    // Cleared at once, not after the fade, so a tap on the fading dialog does not run its action.
    if (platform::Button* b = btnOk.get())
        b->onClick().removeAll();
    if (platform::Button* b = btnCancel.get())
        b->onClick().removeAll();
}

// ---- building -------------------------------------------------------------------------------

namespace {

// Makes a root named after the window, such as "UISystemMessageCanvas", with the window as its
// child. If the template is missing the empty root is destroyed, so nothing stays behind, and the
// result is null.
template <class Window> Window* makeSystemWindow(const char* name, int sortingOrder) {
    platform::Object& root = platform::Object::Create(std::string(name) + "Canvas");
    root.addComponent<platform::RectTransform>();
    root.addComponent<platform::Canvas>().setSortingOrder(sortingOrder);
    root.dontDestroyOnLoad();
    platform::Object* window = platform::Templates::Instance().instantiate(name, &root);
    if (!window) {
        Debug::LogError(std::string("the template ") + name + " is missing");
        root.destroy();
        return nullptr;
    }
    return &window->addComponent<Window>();
}

} // namespace

// A window that already has an instance is not made again. If a template was missing, its Instance
// is still null and a later call tries once more.
void BuildSystemMessages() {
    if (!UISystemMessage::Instance())
        makeSystemWindow<UISystemMessage>("UISystemMessage", kToastSortingOrder);
    if (!UISystemMessageDialog::Instance())
        makeSystemWindow<UISystemMessageDialog>("UISystemMessageDialog", kDialogSortingOrder);
}

} // namespace morvane
