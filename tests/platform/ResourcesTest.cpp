/*
 * Checks how resource text is found: which extension wins, what overrides the disk, which paths
 * are refused and what gets logged. The fixture places files in a temporary folder and points the
 * shared Resources instance at it; the static calls then read through that same instance. Log
 * capture runs around each fixture test, so both silence and messages can be asserted. The last
 * test goes without the fixture and looks at the real tables.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace morvane::platform {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capture starts before the root is set, so a test that expects an empty log also covers
        // messages from SetRoot.
        Log::StartCapture();
        resources.SetRoot(folder.path());
    }
    void TearDown() override {
        // Resources outlives the test, so its state is cleared here, while the temporary folder
        // still exists; the folder goes later, with the fixture.
        resources.Reset();
        Log::StopCapture();
    }
    test::TempFolder folder; // used here as a resource root
    Resources& resources = Resources::Instance();
};

TEST_F(ResourcesTest, TriesJsonThenTxtThenCsv) {
    folder.Place("Data/class_data.csv", "csv");
    folder.Place("Data/class_data.txt", "txt");
    EXPECT_EQ(Resources::LoadText("Data/class_data"), "txt");
    // The new file is picked up although the same name was already answered from .txt, so earlier
    // answers do not stick. The three leading bytes are the UTF-8 byte order mark, which LoadText
    // strips.
    folder.Place("Data/class_data.json", "\xEF\xBB\xBF[]");
    EXPECT_EQ(Resources::LoadText("Data/class_data"), "[]");
    folder.Place("Balances/easy/0/easy_exp_goal_0.csv", "1\n2\n");
    EXPECT_EQ(Resources::LoadText("Balances/easy/0/easy_exp_goal_0"), "1\n2\n");
    EXPECT_TRUE(Resources::Exists("Balances/easy/0/easy_exp_goal_0"));
}

TEST_F(ResourcesTest, MissAnswersNoneAndLogsNothing) {
    EXPECT_EQ(Resources::LoadText("Data/nothing"), std::nullopt);
    EXPECT_FALSE(Resources::Exists("Data/nothing"));
    EXPECT_TRUE(Log::Captured().empty());
    // Running without a root is an ordinary state too: a lookup answers nullopt and stays silent.
    resources.DisableRoot();
    EXPECT_EQ(Resources::LoadText("Data/nothing"), std::nullopt);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(ResourcesTest, RefusesPathsOutsideTheRoot) {
    // Echo is off only around calls that are expected to log errors; capture still records them
    // for the check below.
    Log::SetEcho(false);
    EXPECT_EQ(Resources::LoadText("../etc/passwd"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("/etc/passwd"), std::nullopt);
    Log::SetEcho(true);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "refused the path"));
}

TEST_F(ResourcesTest, InMemoryTextsComeFirst) {
    folder.Place("Data/items.json", "disk");
    // A stored key may carry an extension or not: "Data/items" finds the .json key ahead of the
    // file on disk, and "Data/races" matches its key directly.
    resources.PutAll({{"Data/items.json", "memory"}, {"Data/races", "no extension"}});
    EXPECT_EQ(Resources::LoadText("Data/items"), "memory");
    EXPECT_EQ(Resources::LoadText("Data/races"), "no extension");
    resources.DisableRoot();
    folder.Place("Data/skills.json", "disk only");
    EXPECT_EQ(Resources::LoadText("Data/skills"), std::nullopt);
    resources.Reset();
    EXPECT_EQ(Resources::LoadText("Data/races"), std::nullopt);
}

TEST_F(ResourcesTest, ReadFolderSkipsWhatCannotBeReadAndSaysWhy) {
    folder.Place("Templates/b.json", "{}");
    folder.Place("Templates/a.json/inner.json", "{}"); // a folder that looks like a file
    folder.Place("Templates/c.txt", "other kind");
    Log::SetEcho(false);
    // Only b.json survives: c.txt has another extension, and a.json matches by name but is a
    // folder, so it is logged and skipped. Its inner.json is not read either.
    const auto files = Resources::ReadFolder(folder.path() / "Templates", ".json");
    // Restored before the ASSERT, which would leave the test early on failure.
    Log::SetEcho(true);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].first, "b.json");
    EXPECT_EQ(files[0].second, "{}");
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "a.json\": it is a folder"));
}

TEST(ResourcesRoot, PackagedTablesAreFound) {
    // The test runner points MORVANE_RESOURCES at the source tree's resources.
    if (Resources::DefaultRoot().empty())
        GTEST_SKIP() << "no resource root in this environment";
    EXPECT_TRUE(Resources::Exists("Data/class_data") || Resources::Exists("Data/item_data"))
        << Resources::DefaultRoot();
}

} // namespace
} // namespace morvane::platform
