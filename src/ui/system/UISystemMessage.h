#pragma once
#include <deque>
#include <string>

#include "foundation/core/Slot.h"
#include "foundation/screen/SystemMessages.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Button;
class Canvas;
class CanvasGroup;
class Label;
} // namespace morvane::platform

namespace morvane {

// The process-wide toast: texts queued and shown one at a time over whatever screen is up,
// each faded in, held and faded out in real time, so a paused game shows them as fast as a
// running one. A screen change drops them all.
class UISystemMessage : public platform::Component, public ISystemMessage {
public:
    struct MessageData {
        std::string Message;
        float Duration = 0;
    };

    // The live toast, or null before the first one woke.
    static UISystemMessage* Instance();

    platform::Handle<platform::Label> messageText;
    platform::Handle<platform::CanvasGroup> canvasGroup;
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::Canvas> canvas;
    std::deque<MessageData> messageQueue;
    platform::Routine displayCoroutine;
    bool isDisplayingMessage = false;
    float fadeDuration = 0.5f;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(const std::string& message, float displayDuration) override;
    platform::Listeners<>& OnAllMessagesProcessed() override { return onAllMessagesProcessed; }
    platform::Listeners<const std::string&>& OnMessageDisplayed() override { return onMessageDisplayed; }
    void ClearAll();
    void Close();
    void Release();
    // Each screen load drops every toast.
    void OnSceneLoaded();

private:
    platform::Co ProcessMessageQueue();
    void SetAlpha(float alpha);

    platform::Listeners<> onAllMessagesProcessed;
    platform::Listeners<const std::string&> onMessageDisplayed;
    platform::Tween fade;
    bool duplicate = false;
    Slot<ISystemMessage>::Token token;
};

// The process-wide OK/Cancel dialog: one at a time; a request while one is open is dropped.
// It stays open across screen changes, with its actions.
class UISystemMessageDialog : public platform::Component, public ISystemMessageDialog {
public:
    static UISystemMessageDialog* Instance();

    platform::Handle<platform::Label> messageText, btnOkText, btnCancelText;
    platform::Handle<platform::CanvasGroup> canvasGroup;
    platform::ObjectHandle mainGo, dimGo;
    platform::Handle<platform::Button> btnOk, btnCancel;
    platform::Handle<platform::Canvas> canvas;
    float fadeDuration = 0.5f;
    bool isOpen = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(const std::string& message, const std::string& okButtonText,
              const std::string& cancelButtonText, std::function<void()> onOk, std::function<void()> onCancel,
              float displayDuration = -1.0f) override;
    void Close() override;
    bool IsOpen() const override { return isOpen; }
    // An open dialog stays open; its drawing surface follows the new screen.
    void OnSceneLoaded();

private:
    platform::Tween fade;
    platform::Routine autoClose;
    bool duplicate = false;
    Slot<ISystemMessageDialog>::Token token;
};

// Makes the toast and the dialog from their packaged templates, each on a canvas of its own
// above every screen, surviving every screen change (once per process).
void BuildSystemMessages();

} // namespace morvane
