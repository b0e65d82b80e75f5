#pragma once
#include <memory>

#include "foundation/core/Slot.h"
#include "foundation/game/GameServices.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

// The overlay that ends a run: the last lines of the damage log and, once the run has been
// settled, Next to the result screen (or the menu without a summary). Next works once.
class UIGameOver : public platform::Component, public IGameOverScreen {
public:
    platform::Handle<platform::Label> staticNextText, logText;
    platform::Handle<platform::Image> img0, img1;
    platform::Handle<platform::Button> btnNext, btnLog;
    platform::ObjectHandle mainGo;
    std::shared_ptr<GameResultParam> param;

    void Awake() override;
    void OnDestroy() override;

    void Show() override;
    void Hide() override;
    void ShowNextButton() override;
    void SetParam(std::shared_ptr<GameResultParam> gameResultParam) override;
    void HideImmediately();
    void OnNext();

private:
    bool nextPressed = false;
    Slot<IGameOverScreen>::Token token;
};

} // namespace morvane
