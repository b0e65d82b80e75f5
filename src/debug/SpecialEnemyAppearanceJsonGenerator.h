#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace morvane {

// A development tool: the level-to-level differences of a logarithmic experience curve,
// written as "experience_differences.json". It writes into the data folder (or to the path it
// is given), never into the game's resources.
class SpecialEnemyAppearanceJsonGenerator : public platform::Component {
public:
    static constexpr const char* kFileName = "experience_differences.json";

    // Empty: kFileName in the data folder.
    std::filesystem::path outputPath;

    void Start() override;

    // a ln(b level + c) + start; a level of 0 or less throws std::out_of_range.
    static double CalculateExperience(int level, double a, double b, double c, double start);
    // maxLevel - 1 entries (none for a maxLevel of 1 or less).
    static std::vector<double> CalculateExperienceDifferences(int maxLevel, double a1, double a2, double b,
                                                              double c, double start);
    // The written values: each difference in single precision rounded half to even.
    static std::vector<int> RoundedDifferences();
    // The file's text: each difference in single precision rounded half to even, as {"next": n}.
    static std::string DifferencesJson();
    // Writes the file; false (and an error logged) when it could not be written.
    bool Write() const;
};

} // namespace morvane
