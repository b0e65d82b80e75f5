#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane::platform {
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Skill;

// The panel a long press on a skill slot opens: icon, name with level, description and
// cooldown. It hides itself after five seconds of real time, so also while the game is paused.
class UISkillDescription : public platform::Component {
public:
    static constexpr double kShownSeconds = 5.0;
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> skillNameText, txtDesc, txtCooldown;
    platform::ObjectHandle mainGo;
    platform::Handle<platform::Image> img;

    // The last two arguments are not used: the panel builds its own texts.
    void Show(const Skill& skill, int id, const std::string& desc = {}, const std::string& cooldown = {});
    void Hide();
    bool IsShown() const;

private:
    platform::Co CoHideLater();
    platform::Routine hideTimer;
};

} // namespace morvane
