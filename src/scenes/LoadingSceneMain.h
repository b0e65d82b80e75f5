#pragma once
#include <string>

#include "platform/Component.h"

namespace morvane {

// The loading screen: game time runs while it is up, whatever the screen before had set.
class LoadingSceneMain : public platform::Component {
public:
    int messageIndex = -1; // which of the twenty loading messages it shows
    std::string messageText;
    void OnEnable() override;
};

// Builds "LoadingScene".
void BuildLoadingScene();

} // namespace morvane
