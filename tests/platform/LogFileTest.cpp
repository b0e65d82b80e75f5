#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/Version.h"

namespace morvane::platform {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { wasDev_ = isDevBuild(); }
    void TearDown() override {
        Log::CloseFile();
        Log::SetVerbose(false);
        setDevBuild(wasDev_);
    }
    test::TempFolder folder;

private:
    bool wasDev_ = false;
};

TEST_F(LogFileTest, ReleaseBuildsKeepErrorsAndVerboseAddsTheRest) {
    ASSERT_TRUE(Log::OpenFile((folder / Log::kFileName).string()));
    setDevBuild(false);
    Log::Write(LogLevel::Debug, "quiet debug");
    Log::Write(LogLevel::Warning, "quiet warning");
    Log::Write(LogLevel::Error, "<color=red>an error</color>", "GameManager");
    Log::SetVerbose(true);
    Log::Write(LogLevel::Warning, "loud warning");
    Log::CloseFile();
    EXPECT_EQ(folder.Read(Log::kFileName),
              "[error] <color=red>an error</color> (GameManager)\n[warning] loud warning\n");
}

TEST_F(LogFileTest, AppendsAndMovesABigFileAside) {
    folder.Place(Log::kFileName, std::string((1u << 20) + 10, 'x'));
    ASSERT_TRUE(Log::OpenFile((folder / Log::kFileName).string()));
    Log::Write(LogLevel::Error, "fresh");
    Log::CloseFile();
    EXPECT_EQ(folder.Read(Log::kFileName), "[error] fresh\n");
    EXPECT_TRUE(folder.Exists(std::string(Log::kFileName) + ".1"));
    EXPECT_FALSE(Log::OpenFile((folder / "missing" / "x.log").string()));
    Log::Write(LogLevel::Error, "still reaches stderr");
}

} // namespace
} // namespace morvane::platform
