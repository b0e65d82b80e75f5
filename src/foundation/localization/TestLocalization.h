#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Label;
} // namespace morvane::platform

namespace morvane {

// Developer component: three buttons switch to Korean, English and Japanese; the value button
// shows the class-unlock title in the current language.
class TestLocalization : public platform::Component {
public:
    static constexpr const char* kSampleKey = "trophy_popup_title_for_unlock";

    std::array<platform::Handle<platform::Button>, 3> changeLanBtns;
    platform::Handle<platform::Label> debugText;
    platform::Handle<platform::Button> getValue;

    void Start() override;
};

} // namespace morvane
