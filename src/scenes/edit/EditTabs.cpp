/*
 * Wraps the four tab builders as named templates, so the edit screen can look a tab up and build
 * it under its canvas.
 */
#include "scenes/edit/EditTabs.h"

#include "platform/Object.h"
#include "scenes/edit/UIClassTabController.h"
#include "scenes/edit/UIRaceTabController.h"
#include "ui/edit/UIFlaskTabController.h"
#include "ui/edit/UISkillTabController.h"

namespace morvane {

platform::Object* EditTabTemplate::Instantiate(platform::Object* parent, const platform::Placement&) const {
    if (!parent || !build_)
        return nullptr;
    return &build_(*parent);
}

// Each name must equal what EditMain::TemplateName answers for that tab, or the lookup fails and
// no tab is shown.
std::vector<std::shared_ptr<const VisualTemplate>> EditTabTemplates() {
    return {
        std::make_shared<EditTabTemplate>("UIClassTab", &UIClassTabController::Build),
        std::make_shared<EditTabTemplate>("UIRaceTab", &UIRaceTabController::Build),
        std::make_shared<EditTabTemplate>("UIFlaskTab", &UIFlaskTabController::Build),
        std::make_shared<EditTabTemplate>("UISkillTab", &UISkillTabController::Build),
    };
}

} // namespace morvane
