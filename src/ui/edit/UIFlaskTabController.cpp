#include "ui/edit/UIFlaskTabController.h"

#include <utility>

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

void UIFlaskTabController::Init(platform::Handle<platform::Canvas> onCanvas) {
    canvas = std::move(onCanvas);
}

platform::Object& UIFlaskTabController::Build(platform::Object& parent) {
    platform::Object& tab = kit::Fill(kTemplateName, parent);
    tab.addComponent<UIFlaskTabController>();
    return tab;
}

} // namespace morvane
