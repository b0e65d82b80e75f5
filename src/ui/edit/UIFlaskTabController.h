#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Canvas;
class Object;
} // namespace morvane::platform

namespace morvane {

// The edit screen's flask tab (template "UIFlaskTab"), made each time the tab is chosen and
// destroyed when another is. It edits the working class itself and tells the screen through the
// edit events of the bus.
class UIFlaskTabController : public platform::Component {
public:
    static constexpr const char* kTemplateName = "UIFlaskTab";

    platform::Handle<platform::Canvas> canvas;

    void Init(platform::Handle<platform::Canvas> onCanvas);

    // The tab's tree under the screen's canvas; answers its root.
    static platform::Object& Build(platform::Object& parent);
};

} // namespace morvane
