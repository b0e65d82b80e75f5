/*
 * Checks what the log leaves in its file by opening it in a temporary folder, writing entries,
 * closing it and reading the text back. What gets there depends on the entry's level, the
 * development build flag and the verbose switch, while the in-memory capture keeps entries apart
 * from the file. Every opening adds a dated line, so the tests strip and count those lines before
 * comparing the rest.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/Version.h"

namespace morvane::platform {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { wasDev_ = isDevBuild(); }
    // Runs even when an ASSERT leaves a test early, and before the folder member is destroyed, so
    // no open file, verbose switch or changed build flag reaches the next test.
    void TearDown() override {
        Log::CloseFile();
        Log::SetVerbose(false);
        setDevBuild(wasDev_);
    }
    test::TempFolder folder;

private:
    bool wasDev_ = false;
};

// Each opening of the file starts with "[start] <date> UTC, Morvane <version>".
std::string WithoutStartLines(const std::string& text, int& starts) {
    // The version's dots are escaped because a bare dot in a regex matches any character.
    const std::regex start("\\[start\\] \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} UTC, Morvane " +
                           std::regex_replace(version(), std::regex("\\."), "\\.") + "\n");
    starts =
        int(std::distance(std::sregex_iterator(text.begin(), text.end(), start), std::sregex_iterator()));
    return std::regex_replace(text, start, "");
}

TEST_F(LogFileTest, ReleaseBuildsKeepErrorsAndVerboseAddsTheRestWithoutMarkup) {
    Log::StartCapture();
    ASSERT_TRUE(Log::OpenFile((folder / Log::kFileName).string()));
    setDevBuild(false);
    Log::Write(LogLevel::Debug, "quiet debug");
    Log::Write(LogLevel::Warning, "quiet warning");
    // With the development flag off this is the first of the three entries to reach the file. The
    // markup is removed there and the third argument follows in brackets; a tag that is not known,
    // like the one below, stays as text.
    Log::Write(LogLevel::Error, "<color=red>an error</color>", "GameManager");
    Log::SetVerbose(true);
    Log::Write(LogLevel::Warning, "<b>loud</b> <size=40>warning</size> <unknown>");
    Log::CloseFile();
    int starts = 0;
    EXPECT_EQ(WithoutStartLines(folder.Read(Log::kFileName).value_or(""), starts),
              "[error] an error (GameManager)\n[warning] loud warning <unknown>\n");
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "<color=red>an error</color>")) << "captured verbatim";
    Log::StopCapture();
}

TEST_F(LogFileTest, ALastingProblemIsWrittenOnce) {
    ASSERT_TRUE(Log::OpenFile((folder / Log::kFileName).string()));
    // The first text is what later entries are searched for, the second is what gets written. The
    // app_info.json entry contains the first text and is dropped, "another fault" does not and is
    // kept, and ClearLasting ends the filter.
    Log::ReportLasting(LogLevel::Error, "the folder is gone", "the folder is gone; nothing will be saved");
    Log::Write(LogLevel::Error, "app_info.json could not be written: the folder is gone");
    Log::Write(LogLevel::Error, "another fault");
    Log::ClearLasting();
    Log::Write(LogLevel::Error, "again: the folder is gone");
    Log::CloseFile();
    int starts = 0;
    EXPECT_EQ(WithoutStartLines(folder.Read(Log::kFileName).value_or(""), starts),
              "[error] the folder is gone; nothing will be saved\n[error] another fault\n"
              "[error] again: the folder is gone\n");
}

TEST_F(LogFileTest, AppendsAfterADatedLinePerStartAndMovesABigFileAside) {
    // At 1 MiB plus 10 bytes the file is moved to the same name with ".1" on opening, so none of
    // the x's show up below. The second opening finds a small file and appends to it.
    folder.Place(Log::kFileName, std::string((1u << 20) + 10, 'x'));
    ASSERT_TRUE(Log::OpenFile((folder / Log::kFileName).string()));
    Log::Write(LogLevel::Error, "fresh");
    Log::CloseFile();
    ASSERT_TRUE(Log::OpenFile((folder / Log::kFileName).string()));
    Log::Write(LogLevel::Error, "second start");
    Log::CloseFile();
    int starts = 0;
    EXPECT_EQ(WithoutStartLines(folder.Read(Log::kFileName).value_or(""), starts),
              "[error] fresh\n[error] second start\n");
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(folder.Exists(std::string(Log::kFileName) + ".1"));
    EXPECT_FALSE(Log::OpenFile((folder / "missing" / "x.log").string()));
    Log::Write(LogLevel::Error, "still reaches stderr");
}

} // namespace
} // namespace morvane::platform
