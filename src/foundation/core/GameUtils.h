#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "foundation/core/InvalidOperationError.h"
#include "platform/Random.h"
#include "platform/Vector.h"

namespace morvane {

class GameUtils {
public:
    // u² p0 + 2ut p1 + t² p2 with u = 1 - t, in single precision; t is not limited to 0..1.
    static platform::Vector3 CalculateBezierPoint(const platform::Vector3& p0, const platform::Vector3& p1,
                                                  const platform::Vector3& p2, float t);
    // One element drawn uniformly with a new generator of its own; an empty list is an
    // InvalidOperationError "No numbers available for selection.".
    static int GenerateExclusiveRandom(const std::vector<int>& availableNumbers);
};

class ExtensionMethods {
public:
    // An element at a uniform index of the global source; an empty sequence answers T{}
    // without drawing.
    template <class Seq> static auto RandomOrDefault(const Seq& sequence) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        std::vector<T> list(std::begin(sequence), std::end(sequence));
        if (list.empty())
            return T{};
        return list[size_t(platform::Random::Range(0, int(list.size())))];
    }
};

class ListExtensions {
public:
    // Fisher-Yates from the end with one generator shared by every call.
    template <class T> static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n) {
            const size_t k = size_t(sharedRandom().Next(0, int(n)));
            std::swap(list[k], list[n - 1]);
        }
    }

private:
    static platform::RandomSource& sharedRandom();
};

} // namespace morvane
