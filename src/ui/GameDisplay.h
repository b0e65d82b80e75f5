#pragma once
#include <string>
#include <vector>

namespace morvane::platform {
class Object;
}

namespace morvane {

// The display's template parts, by their type names in the packaged layout and templates.
void RegisterUiTemplateComponents();

// The game screen's display from its packaged layout ("UIGame") and templates (the skill
// description and the two speech bubbles); null (logged) when the layout is missing.
platform::Object* BuildGameDisplay();

// Builds the display once and answers what it lacks: the children its parts name and do not
// find, and the layout or templates that are missing.
std::vector<std::string> CheckDisplayContent();

// The game screen ("GameScene"): its driver, board and controllers, then its display.
void BuildGameSceneWithDisplay();

} // namespace morvane
