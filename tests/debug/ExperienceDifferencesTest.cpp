/*
 * Checks the generator that turns a logarithmic experience curve into a JSON list of level
 * differences. The first test works out the curve and its differences by hand at the points where
 * the formula changes. The others let the component run in a stepped world and read back what it
 * wrote, to the default file or to a given path, including a write that fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "World.h"
#include "debug/SpecialEnemyAppearanceJsonGenerator.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/Storage.h"

using namespace morvane;
using Generator = SpecialEnemyAppearanceJsonGenerator;

namespace {

class ExperienceDifferencesTest : public test::World {};

TEST_F(ExperienceDifferencesTest, DifferencesFollowTheirThreeStretches) {
    // The curve is 150 * ln(2 * level + 10) + 49, so level 1 takes the logarithm of 12.
    EXPECT_DOUBLE_EQ(Generator::CalculateExperience(1, 150, 2, 10, 49), 150 * std::log(12.0) + 49);
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked as well.
    try {
        (void)Generator::CalculateExperience(0, 150, 2, 10, 49);
        ADD_FAILURE() << "level 0 was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Level must be greater than 0."), std::string::npos);
    }
    // A difference needs two levels, so 0 and 1 give an empty list and 203 levels give 202
    // entries. Entry i belongs to level i + 2.
    EXPECT_TRUE(Generator::CalculateExperienceDifferences(0, 150, 30, 2, 10, 49).empty());
    EXPECT_TRUE(Generator::CalculateExperienceDifferences(1, 150, 30, 2, 10, 49).empty());
    const std::vector<double> d = Generator::CalculateExperienceDifferences(203, 150, 30, 2, 10, 49);
    ASSERT_EQ(d.size(), 202u);
    // 14 is 2 * 2 + 10 and 12 is 2 * 1 + 10. The 49 of both levels cancels out in the subtraction.
    EXPECT_DOUBLE_EQ(d[0], 150 * std::log(14.0 / 12.0) + 19);     // level 2, with its 19
    EXPECT_NEAR(d[98], 150 * std::log(210.0 / 208.0) + 19, 1e-9); // level 100
    // Level 101 is the first of the second curve, against level 100 of the first: no 19.
    EXPECT_DOUBLE_EQ(d[99], (30 * std::log(212.0) + 49) - (150 * std::log(210.0) + 49));
    EXPECT_NEAR(d[198], 30 * std::log(410.0 / 408.0), 1e-9); // level 200
    EXPECT_DOUBLE_EQ(d[199], 19.0);                          // beyond 200
    EXPECT_DOUBLE_EQ(d[201], 19.0);
}

TEST_F(ExperienceDifferencesTest, TheToolWritesNinetyNineRoundedEntriesToTheDataFolderTheSameEachTime) {
    const std::vector<int> rounded = Generator::RoundedDifferences();
    ASSERT_EQ(rounded.size(), 99u);
    // The first entry is 150 * ln(14 / 12) + 19, about 42.1, which rounds to 42. The last, for
    // level 100, is about 20.4 and becomes 20.
    EXPECT_EQ(std::vector<int>(rounded.begin(), rounded.begin() + 5), (std::vector<int>{42, 39, 37, 35, 33}));
    EXPECT_EQ(std::vector<int>(rounded.end() - 5, rounded.end()), (std::vector<int>(5, 20)));

    // No call to Write is needed: the component writes its file during the step after it is added.
    platform::Object::Create("Generator").addComponent<Generator>();
    step();
    auto first = platform::Storage::Instance().ReadAllText(Generator::kFileName);
    ASSERT_TRUE(first.ok()) << first.error();
    platform::json::Result parsed = platform::json::parse(*first);
    ASSERT_FALSE(parsed.isError());
    const platform::json::Value& array = parsed.value();
    ASSERT_TRUE(array.isArray());
    ASSERT_EQ(array.size(), 99u);
    EXPECT_EQ(array[0].size(), 1u);
    EXPECT_EQ(array[0]["next"].asInt(-1), 42);
    EXPECT_EQ(array[98]["next"].asInt(-1), 20);
    EXPECT_NE(first->find("\n  {\n    \"next\": 42\n  }"), std::string::npos) << *first; // indented

    // A second generator writes over the same file, and equal text shows that the output does not
    // depend on earlier runs.
    platform::Object::Create("Again").addComponent<Generator>();
    step();
    auto second = platform::Storage::Instance().ReadAllText(Generator::kFileName);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*second, *first);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "Resources"));
}

TEST_F(ExperienceDifferencesTest, AGivenPathIsWrittenWholeAndAFailureIsSaid) {
    const std::filesystem::path target = dataFolder().path() / "tools" / "out.json";
    auto& generator = platform::Object::Create("Generator").addComponent<Generator>();
    // The path must be set before the step, because that is when the file is written. The test
    // does not create the tools folder, so the generator has to.
    generator.outputPath = target;
    step();
    ASSERT_TRUE(std::filesystem::exists(target));
    // No temporary file may stay beside the target, and the default file must not be written as
    // well.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
    EXPECT_FALSE(platform::Storage::Instance().Exists(Generator::kFileName));

    // A folder in the file's place: the write fails, is said, and the folder stays.
    const std::filesystem::path blocked = dataFolder().path() / "blocked.json";
    // The inner folder makes the blocked path a directory with content, so its survival shows that
    // the failed write removed nothing.
    std::filesystem::create_directories(blocked / "inside");
    generator.outputPath = blocked;
    expectError("Could not write");
    EXPECT_FALSE(generator.Write());
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

} // namespace
