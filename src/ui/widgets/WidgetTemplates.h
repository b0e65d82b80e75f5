#pragma once

namespace morvane {

// Registers the shared widgets as template components once, so that layouts and templates
// can carry them ("UICheckbox", "BlinkTextSmooth", "UIShaker", ...).
void RegisterUiWidgetComponents();

} // namespace morvane
