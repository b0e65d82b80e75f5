/*
 * Checks SavedFile by looking at what it leaves in a temporary folder and in the captured log:
 * reading records, setting unusable files aside, writing whole files and moving backups. The
 * fixture starts the log capture and freezes the clock before each test, so names that carry a
 * time stamp can be compared as exact strings. Counter is the small record that the reading tests
 * fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/SavedFile.h"

namespace morvane::platform {
namespace {

// A saved record: {"count": n}; "null" reads as nothing.
struct Counter {
    // The default 0 is also the count expected when no record could be read, so a failed read that
    // still stored a value would show.
    int count = 0;
    template <class Io> void Members(Io& io) { io("count", count); }
    static json::ReadResult<Counter> FromJson(std::string_view text, const json::Options& options = {}) {
        return json::readText<Counter>(text, options);
    }
};

class SavedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartCapture();
        Clock::InstallFake(); // stamps read 20240305_120000
    }
    // The clock and the log capture are process-wide, so both go back before another test runs.
    void TearDown() override {
        Clock::InstallSystem();
        Log::StopCapture();
    }
    bool loggedError(const std::string& text) { return Log::CapturedContains(LogLevel::Error, text); }
    test::TempFolder folder;
};

TEST_F(SavedFileTest, ReadingKeepsWhatCannotBeUsedAsideWithItsReason) {
    struct Case {
        const char* name;
        const char* text; // null: no file
        SavedFile::Read outcome;
        int count;
        const char* reason;   // logged with the kept-aside name; null when nothing is kept aside
        const char* leftOver; // the folder afterwards
    };
    const Case kCases[] = {
        {"absent", nullptr, SavedFile::Read::Absent, 0, nullptr, ""},
        {"good", "{\"count\": 4}", SavedFile::Read::Parsed, 4, nullptr, "c.json"},
        {"damaged", "{\"count\": ", SavedFile::Read::Damaged, 0, "c.json cannot be read (JSON syntax error",
         "c.json.20240305_120000.damaged"},
        {"empty record", "null", SavedFile::Read::Damaged, 0,
         "c.json cannot be read (the file holds no counter)", "c.json.20240305_120000.damaged"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The damaged and the null case expect the same kept-aside name, which needs an empty
        // folder for each: with the clock frozen, a second file in one folder would have to become
        // c.json.20240305_120000_1.damaged.
        test::TempFolder fresh;
        // Otherwise the errors of an earlier case would still be there for the checks of the next
        // one.
        Log::ClearCaptured();
        if (c.text)
            fresh.Place("c.json", c.text);
        Counter read;
        EXPECT_EQ(SavedFile::ReadRecord("c.json", read, "the file holds no counter"), c.outcome);
        EXPECT_EQ(read.count, c.count);
        EXPECT_EQ(fresh.ListNames(), c.leftOver);
        if (c.reason) {
            EXPECT_TRUE(loggedError(c.reason));
            // leftOver doubles as the new name, because in both cases with a reason the kept-aside
            // file is the only one left in the folder.
            EXPECT_TRUE(loggedError(std::string("; it was kept aside as ") + c.leftOver));
        } else {
            // A missing file is an ordinary outcome, so it must not leave even a warning.
            EXPECT_TRUE(Log::Captured().empty());
        }
    }
}

// A full disk or a size limit fails every save of every turn: each file's reason is said once
// while it lasts, and the first write that goes through again says so.
TEST_F(SavedFileTest, AWriteFailureIsSaidOnceWhileItLasts) {
    // Counts the captured errors about one path. The path is matched with the text around it, so
    // errors about the other file are not counted in.
    const auto errorsAbout = [](const std::string& path) {
        int n = 0;
        for (const LogEntry& e : Log::Captured())
            n += e.level == LogLevel::Error &&
                 e.text.find("Could not write " + path + ": ") != std::string::npos;
        return n;
    };
    {
        // Writes fail while this object lives; the block ends it before the writes that must
        // succeed. Three turns with two files make six failures, yet only one error per file is
        // expected.
        test::FailingWrites failing;
        for (int turn = 0; turn < 3; ++turn) {
            EXPECT_FALSE(SavedFile::Write("lasting.json", "{}"));
            EXPECT_FALSE(SavedFile::Write("beside.json", "{}"));
        }
    }
    EXPECT_EQ(errorsAbout("lasting.json"), 1);
    EXPECT_EQ(errorsAbout("beside.json"), 1);
    EXPECT_TRUE(SavedFile::Write("lasting.json", "{}"));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "lasting.json is written again"));
    {
        test::FailingWrites failing;
        EXPECT_FALSE(SavedFile::Write("lasting.json", "{}"));
    }
    EXPECT_EQ(errorsAbout("lasting.json"), 2) << "a failure after a success is news again";
    // Both files end on a write that goes through, beside.json for the first time since it failed.
    EXPECT_TRUE(SavedFile::Write("lasting.json", "{}"));
    EXPECT_TRUE(SavedFile::Write("beside.json", "{}"));
}

// An unknown member does not spoil the record: the outcome is still Parsed and the known count of
// 3 is filled in.
TEST_F(SavedFileTest, MembersNoFieldTakesAreReportedWithTheFile) {
    folder.Place("c.json", "{\"count\": 3, \"colour\": \"red\"}");
    Counter read;
    EXPECT_EQ(SavedFile::ReadRecord("c.json", read), SavedFile::Read::Parsed);
    EXPECT_EQ(read.count, 3);
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "c.json: unknown member colour"));
    EXPECT_EQ(folder.ListNames(), "c.json"); // read, not kept aside
}

// The frozen clock forces the clash: the stamped name is already taken, so a counter has to tell
// the two files apart. By default it goes before the ending, as in _1.damaged, while the Numbered
// form puts it last, as in .damaged.1.
TEST_F(SavedFileTest, AnOlderKeptAsideFileIsNeverReplaced) {
    folder.Place("c.json", "one");
    folder.Place("c.json.20240305_120000.damaged", "older");
    folder.Place("p.json", "two");
    folder.Place("p.json.damaged", "older");
    EXPECT_EQ(SavedFile::KeepAside("c.json").value(), "c.json.20240305_120000_1.damaged");
    EXPECT_EQ(SavedFile::KeepAside("p.json", SavedFile::AsideName::Numbered).value(), "p.json.damaged.1");
    EXPECT_EQ(folder.Read("c.json.20240305_120000.damaged"), "older");
    EXPECT_EQ(folder.Read("c.json.20240305_120000_1.damaged"), "one");
    EXPECT_EQ(folder.Read("p.json.damaged"), "older");
    EXPECT_EQ(folder.Read("p.json.damaged.1"), "two");
    EXPECT_FALSE(SavedFile::KeepAside("gone.json")); // nothing to keep
}

TEST_F(SavedFileTest, WritesReplaceTheWholeFileAndBackupsMoveIntoTheirFolder) {
    ASSERT_TRUE(SavedFile::Write("c.json", "{\"count\": 1}"));
    ASSERT_TRUE(SavedFile::Write("c.json", "{\"count\": 2}"));
    EXPECT_EQ(folder.ListNames(), "c.json"); // no temporary file left
    EXPECT_EQ(folder.Read("c.json"), "{\"count\": 2}");
    // The stamp goes between the stem and the extension, so c.json becomes
    // c_back_20240305_120000.json. The test does not make the folder "back" first; the move has
    // to.
    EXPECT_EQ(SavedFile::MoveToBackup("c.json", "back"), "back/c_back_20240305_120000.json");
    EXPECT_EQ(folder.Read("back/c_back_20240305_120000.json"), "{\"count\": 2}");
    EXPECT_FALSE(folder.Exists("c.json"));
}

} // namespace
} // namespace morvane::platform
