#pragma once

namespace morvane::platform {

// Puts the presentation layers into the frame loop once per process: widget events at the
// input step, audio fades on real time, tweens and particles at the tweens step, layout
// before the scene step, dead tweens dropped after the destroy flush.
void ensurePresentationHooks();

} // namespace morvane::platform
