#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Screen.h"

namespace morvane {

// Approximate equality of two aspect ratios: a relative tolerance of one millionth, with a
// floor of eight times the smallest positive float.
inline bool AspectApproximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

// Width over height of the screen as it is now.
inline float CurrentScreenAspect() {
    return float(platform::Screen::width()) / float(platform::Screen::height());
}

} // namespace morvane
