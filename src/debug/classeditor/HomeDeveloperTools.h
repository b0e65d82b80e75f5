#pragma once

namespace morvane {

// The home screen's developer tools: the administrator gate behind its button, and the class
// editor it opens (also behind the test button). Made with the screen, only where the debug
// hooks exist; nothing without them.
void BuildHomeDeveloperTools();

} // namespace morvane
