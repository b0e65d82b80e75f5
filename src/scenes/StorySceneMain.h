#pragma once
#include <memory>

#include "foundation/app/ScreenControllers.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Label;
struct DateTime;
} // namespace morvane::platform

namespace morvane {

// The prologue between the home screen and a new run (seasonal at Halloween and Christmas),
// and the start that opens the game screen with the record it was given.
class StorySceneMain : public platform::Component, public IStorySceneMain {
public:
    platform::Handle<platform::Label> messageText, versionText, startText;
    platform::Handle<platform::Button> btnStart;
    std::shared_ptr<GameSceneParam> sceneParam;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(std::shared_ptr<GameSceneParam> param) override;
    void Start() override;
    void OnClickButtonStart();

    // The prologue's key at a UTC instant.
    static const char* PrologueKeyAt(const platform::DateTime& nowUtc);

private:
    int startListener = 0;
};

// Builds "StoryScene" from its packaged layout.
void BuildStoryScene();

} // namespace morvane
