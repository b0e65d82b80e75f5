/*
 * Computes curve points and draws random picks, and owns the generator behind
 * ListExtensions::Shuffle.
 */
#include "foundation/core/GameUtils.h"

#include "platform/Singletons.h"

namespace morvane {

platform::Vector3 GameUtils::CalculateBezierPoint(const platform::Vector3& p0, const platform::Vector3& p1,
                                                  const platform::Vector3& p2, float t) {
    const float u = 1.0f - t;
    const float tt = t * t;
    const float uu = u * u;
    // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    platform::Vector3 p = p0 * uu;
    p += p1 * (2.0f * u * t);
    p += p2 * tt;
    return p;
}

int GameUtils::GenerateExclusiveRandom(const std::vector<int>& availableNumbers) {
    if (availableNumbers.empty())
        throw InvalidOperationError("No numbers available for selection.");
    auto random = platform::Random::fresh();
    return availableNumbers[size_t(random->Next(0, int(availableNumbers.size())))];
}

platform::RandomSource& ListExtensions::sharedRandom() {
    static std::shared_ptr<platform::RandomSource> source;
    // The static initialiser registers the reset callback once. After that callback clears the
    // source, the next call creates a fresh generator, so callers should not keep the returned
    // reference.
    static const bool registered = platform::Singletons::Register("ListExtensions", [] { source.reset(); });
    (void)registered;
    if (!source)
        source = platform::Random::fresh();
    return *source;
}

} // namespace morvane
