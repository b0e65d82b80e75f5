#include "ui/edit/UISkillTabController.h"

#include <utility>

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

void UISkillTabController::Init(platform::Handle<platform::Canvas> onCanvas) {
    canvas = std::move(onCanvas);
}

platform::Object& UISkillTabController::Build(platform::Object& parent) {
    platform::Object& tab = kit::Fill(kTemplateName, parent);
    tab.addComponent<UISkillTabController>();
    return tab;
}

} // namespace morvane
