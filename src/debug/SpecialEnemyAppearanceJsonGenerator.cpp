/*
 * Turns a logarithmic experience curve into a list of level-to-level gains and saves it as
 * indented JSON. Start calls Write, which takes its text from DifferencesJson; that wraps the
 * numbers of RoundedDifferences, which feeds fixed curve constants to
 * CalculateExperienceDifferences. The calculations are static and keep no state, so Start can
 * compute the list again for the log and get the same values that were written.
 */
#include "debug/SpecialEnemyAppearanceJsonGenerator.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "foundation/core/Debug.h"
#include "platform/Json.h"
#include "platform/Numbers.h"
#include "platform/Storage.h"

namespace morvane {

// The check covers the level alone: b and c must also keep b * level + c above zero for the
// logarithm. With b 2 and c 10, level 1 takes ln 12.
double SpecialEnemyAppearanceJsonGenerator::CalculateExperience(int level, double a, double b, double c,
                                                                double start) {
    if (level <= 0)
        throw std::out_of_range("level: Level must be greater than 0.");
    return a * std::log(b * double(level) + c) + start;
}

std::vector<double> SpecialEnemyAppearanceJsonGenerator::CalculateExperienceDifferences(int maxLevel,
                                                                                        double a1, double a2,
                                                                                        double b, double c,
                                                                                        double start) {
    std::vector<double> differences;
    if (maxLevel <= 1)
        return differences;
    auto experience = [&](int level) {
        if (level <= 100)
            return CalculateExperience(level, a1, b, c, start);
        if (level <= 200)
            return CalculateExperience(level, a2, b, c, start);
        return CalculateExperience(200, a2, b, c, start) + 19.0 * double(level - 200);
    };
    // Entry i is the gain from level i + 1 to level i + 2, as the loop starts at level 2. With a1
    // 150, b 2 and c 10 the first entry is 150 * ln(14 / 12) + 19 = 42.12; start cancels out in
    // the subtraction.
    for (int level = 2; level <= maxLevel; ++level) {
        if (level > 200)
            differences.push_back(19.0);
        else if (level <= 100)
            differences.push_back(experience(level) - experience(level - 1) + 19.0);
        else
            differences.push_back(experience(level) - experience(level - 1));
    }
    return differences;
}

std::vector<int> SpecialEnemyAppearanceJsonGenerator::RoundedDifferences() {
    std::vector<int> rounded;
    // A maxLevel of 100 keeps each step in the a1 part of the curve, so the 30 passed as a2 has no
    // effect. The result is 99 entries, from 42 for level 2 down to 20 for level 100 (150 * ln(210
    // / 208) + 19 = 20.44).
    for (double difference : CalculateExperienceDifferences(100, 150, 30, 2, 10, 49))
        rounded.push_back(int(platform::roundHalfEven(float(difference))));
    return rounded;
}

std::string SpecialEnemyAppearanceJsonGenerator::DifferencesJson() {
    platform::json::Array entries;
    for (int next : RoundedDifferences())
        entries.push_back(platform::json::Object{{"next", next}});
    return platform::json::write(platform::json::Value(std::move(entries)), platform::json::Indented);
}

bool SpecialEnemyAppearanceJsonGenerator::Write() const {
    const std::string text = DifferencesJson();
    if (outputPath.empty()) {
        platform::IoResult written = platform::Storage::Instance().WriteAllText(kFileName, text);
        if (!written)
            Debug::LogError(std::string("Could not write ") + kFileName + ": " + written.error());
        else
            Debug::Log(std::string("Wrote ") + kFileName + " to the data folder");
        return bool(written);
    }
    // A whole file or none: the text goes to a neighbour first, then takes the name.
    std::error_code ec;
    // An error here is not reported by itself: without the folder the stream below fails to open,
    // and its check ends the write.
    if (outputPath.has_parent_path())
        std::filesystem::create_directories(outputPath.parent_path(), ec);
    const std::filesystem::path temporary = outputPath.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing pushes buffered text out now, so a failed write shows in the stream's state
        // before it is tested.
        out.flush();
        if (!out) {
            Debug::LogError("Could not write " + outputPath.string() + ": " + std::strerror(errno));
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is renamed, which some
    // platforms require. An existing target is replaced.
    std::filesystem::rename(temporary, outputPath, ec);
    if (ec) {
        // The message is logged before the clean-up, because remove reuses ec and would overwrite
        // the rename's error.
        Debug::LogError("Could not write " + outputPath.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    Debug::Log("Wrote " + outputPath.string());
    return true;
}

void SpecialEnemyAppearanceJsonGenerator::Start() {
    if (!Write())
        return;
    const std::vector<int> rounded = RoundedDifferences();
    std::string values;
    for (int next : rounded)
        values += (values.empty() ? "" : ", ") + std::to_string(next);
    Debug::Log("experience differences: " + std::to_string(rounded.size()) + " entries: " + values);
}

} // namespace morvane
