/*
 * Puts game time back to normal speed each time the component is enabled, then picks a random
 * localized message and keeps its text and index in public fields.
 */
#include "scenes/LoadingSceneMain.h"

#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

namespace morvane {

void LoadingSceneMain::OnEnable() {
    platform::Runtime::Instance().setTimeScale(1.0f);
    messageIndex = platform::Random::Range(0, 20);
    messageText =
        LocalizationManager::Instance().GetLocalizedText("loading_message_" + std::to_string(messageIndex));
}

void BuildLoadingScene() {
    platform::Object::CreateWith<LoadingSceneMain>("LoadingSceneMain");
}

} // namespace morvane
