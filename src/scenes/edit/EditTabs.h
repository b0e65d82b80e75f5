#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/PrefabManager.h"

namespace morvane {

// A tab of the edit screen as a visual template made in code: its builder makes the tab's tree
// under the parent it is given (the screen's canvas) and answers its root.
class EditTabTemplate : public VisualTemplate {
public:
    using Builder = platform::Object& (*)(platform::Object& parent);
    EditTabTemplate(std::string name, Builder build) : name_(std::move(name)), build_(build) {}
    const std::string& name() const override { return name_; }
    platform::Object* Instantiate(platform::Object* parent,
                                  const platform::Placement& placement) const override;
    using VisualTemplate::Instantiate;

private:
    std::string name_;
    Builder build_;
};

// The four tab templates the edit screen's template registry holds: "UIClassTab", "UIRaceTab",
// "UIFlaskTab" and "UISkillTab".
std::vector<std::shared_ptr<const VisualTemplate>> EditTabTemplates();

} // namespace morvane
