/*
 * Shows the prologue and passes the run's record on to the game screen. BuildStoryScene
 * instantiates the layout and adds the controller, whose Awake finds the parts by name. Init
 * stores the record and picks the text for the season, and a click on the start button hands that
 * record to the scene change.
 */
#include "scenes/StorySceneMain.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/BackgroundManager.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/services/Templates.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {

void StorySceneMain::Awake() {
    const platform::Object& o = object();
    // The button stands for all four handles: if it is already set, none of them is looked up.
    if (!btnStart) {
        messageText = FindPartComponent<platform::Label>(o, "MessageText");
        versionText = FindPartComponent<platform::Label>(o, "VersionText");
        startText = FindPartComponent<platform::Label>(o, "StartText");
        btnStart = FindPartComponent<platform::Button>(o, "BtnStart");
    }
}

void StorySceneMain::OnEnable() {
    if (platform::Button* b = btnStart.get())
        startListener = b->onClick().add([self = handle<StorySceneMain>()] {
            self.with([](StorySceneMain& story) { story.OnClickButtonStart(); });
        });
}

void StorySceneMain::OnDisable() {
    if (platform::Button* b = btnStart.get())
        b->onClick().remove(startListener);
}

const char* StorySceneMain::PrologueKeyAt(const platform::DateTime& nowUtc) {
    // Seasons without a prologue of their own share the plain one through the default.
    switch (BackgroundManager::GetSeasonAt(nowUtc)) {
    case BackgroundManager::Season::Halloween:
        return "story_scene_prologue_halloween";
    case BackgroundManager::Season::Christmas:
        return "story_scene_prologue_christmas";
    default:
        return "story_scene_prologue";
    }
}

void StorySceneMain::Init(std::shared_ptr<GameSceneParam> param) {
    // The game screen needs a record: without one the story leads to a new run.
    if (!param) {
        Debug::LogWarning("StorySceneMain.Init without a record: the start begins a new game");
        param = std::make_shared<GameSceneParam>(true);
    }
    // From here on the record is not null, which is why Init has to come before the start is
    // clicked.
    sceneParam = std::move(param);
    // Arabic reads from right to left, so its text is aligned right; every other language is
    // aligned left.
    const bool rightToLeft = LocalizationManager::Instance().GetLanguage() == "ar";
    if (platform::Label* label = messageText.get())
        label->setAlignment(rightToLeft ? platform::HorizontalAlign::Right : platform::HorizontalAlign::Left,
                            platform::VerticalAlign::Middle);
    SetText(messageText, Localized(PrologueKeyAt(platform::DateTime::UtcNow())));
}

void StorySceneMain::Start() {
    SetText(versionText, platform::version());
    SetText(startText, Localized("story_scene_start"));
    // Sets time back to normal speed, whatever scale the previous screen left behind.
    platform::Runtime::Instance().setTimeScale(1.0f);
    Debug::Log("StorySceneMain.Start");
}

void StorySceneMain::OnClickButtonStart() {
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::click1));
    // The record travels as the scene's parameter, shared with this component, not copied.
    SceneTransitionManager::Instance().LoadScene("GameScene", true, sceneParam, true);
}

void BuildStoryScene() {
    platform::Object* root = platform::Templates::Instance().instantiate("StoryScene");
    // Without the layout there is nothing to attach the controller to, so the scene stays unbuilt
    // and the error is logged.
    if (!root) {
        Debug::LogError("the layout StoryScene is missing");
        return;
    }
    root->addComponent<StorySceneMain>();
}

} // namespace morvane
