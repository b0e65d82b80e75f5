#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace morvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Write-behind on, with a gate on the writer thread that records each file it is about to
// write and can hold it there.
class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage.SetWriteBehind(true);
        storage.SetWriterGateForTests([this](const fs::path& target) {
            {
                std::lock_guard lock(mutex);
                written.push_back(target.filename().string());
            }
            if (hold.load())
                release.wait();
            if (delay.count() > 0)
                std::this_thread::sleep_for(delay);
        });
    }
    void TearDown() override {
        letGo();
        storage.SetWriteBehind(false);
        storage.SetWriterGateForTests(nullptr);
    }
    void letGo() {
        if (hold.exchange(false))
            opened.set_value();
    }
    std::vector<std::string> writtenSoFar() {
        std::lock_guard lock(mutex);
        return written;
    }
    // Waits (real time, bounded) until the writer has taken `n` files.
    bool writerTook(size_t n) {
        for (int i = 0; i < 500; ++i) {
            if (writtenSoFar().size() >= n)
                return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    test::TempFolder folder;
    Storage& storage = Storage::Instance();
    std::mutex mutex;
    std::vector<std::string> written;
    std::atomic<bool> hold{false};
    std::promise<void> opened;
    std::shared_future<void> release = opened.get_future().share();
    std::chrono::milliseconds delay{0};
};

// The first save is held on the writer while the others queue: a file saved again while it
// waits is written once, with its last text, in the place of its last save.
TEST_F(SaveWriterTest, FilesLandInTheOrderOfTheirLastSaveAndEachWaitingFileOnce) {
    hold = true;
    ASSERT_TRUE(storage.WriteAllText("a.json", "a1"));
    ASSERT_TRUE(writerTook(1));
    ASSERT_TRUE(storage.WriteAllText("b.json", "b1"));
    ASSERT_TRUE(storage.WriteAllText("a.json", "a2"));
    ASSERT_TRUE(storage.WriteAllText("c.json", "c1"));
    ASSERT_TRUE(storage.WriteAllText("b.json", "b2"));
    EXPECT_EQ(storage.PendingWrites(), 4u) << "a1 on its way, then a2, c1 and b2";
    EXPECT_FALSE(folder.Exists("b.json")) << "nothing is written on the main thread";
    letGo();
    storage.FinishWrites();
    EXPECT_EQ(writtenSoFar(), (std::vector<std::string>{"a.json", "a.json", "c.json", "b.json"}));
    EXPECT_EQ(folder.Read("a.json"), "a2");
    EXPECT_EQ(folder.Read("b.json"), "b2");
    EXPECT_EQ(folder.Read("c.json"), "c1");
    EXPECT_EQ(storage.PendingWrites(), 0u);
}

// Whatever touches a file while its save is still on the writer sees the saved text, never
// the old file: reads, copies and renames wait for it, and a delete is not undone by it.
TEST_F(SaveWriterTest, AFileTouchedWhileItsSaveIsPendingSeesTheSave) {
    struct Case {
        const char* name;
        // Touches "save.json" just after its new text was handed to the writer.
        std::function<void(Storage&)> touch;
        const char* saveAfter; // its content once all is done (null: no file)
        const char* otherName; // another file the case saves or makes, and its content
        const char* otherAfter;
        bool saveOther = false; // "other" is saved along with "save.json"
    };
    const Case cases[] = {
        {"read", [](Storage& s) { EXPECT_EQ(s.ReadAllText("save.json").value(), "new"); }, "new", nullptr,
         nullptr},
        {"exists", [](Storage& s) { EXPECT_TRUE(s.Exists("fresh.json")); }, "new", "fresh.json", "fresh",
         true},
        {"copy", [](Storage& s) { EXPECT_TRUE(s.Copy("save.json", "copy.json")); }, "new", "copy.json",
         "new"},
        {"rename", [](Storage& s) { EXPECT_TRUE(s.Rename("save.json", "back/save.json")); }, nullptr,
         "back/save.json", "new"},
        {"delete", [](Storage& s) { EXPECT_TRUE(s.Delete("save.json")); }, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage.SetWriteBehind(false);
        std::error_code ec;
        for (const char* name : {"save.json", "copy.json", "fresh.json", "back"})
            fs::remove_all(folder / name, ec);
        folder.Place("save.json", "old");
        storage.SetWriteBehind(true);
        delay = 60ms; // the writer is slow: without the wait the old file would show
        ASSERT_TRUE(storage.WriteAllText("save.json", "new"));
        if (c.saveOther) {
            ASSERT_TRUE(storage.WriteAllText(c.otherName, c.otherAfter));
        }
        c.touch(storage);
        delay = 0ms;
        storage.FinishWrites();
        if (c.saveAfter) {
            EXPECT_EQ(folder.Read("save.json"), c.saveAfter);
        } else {
            EXPECT_FALSE(folder.Exists("save.json"));
        }
        if (c.otherName) {
            EXPECT_EQ(folder.Read(c.otherName), c.otherAfter);
        }
    }
}

// Quitting finishes every pending save: all files whole on the disk, no temporary file left.
TEST_F(SaveWriterTest, FinishingWaitsForEveryPendingSave) {
    delay = 20ms;
    const std::vector<std::string> names = {"game_info.json", "game_log.json", "highscore_info.json"};
    for (const std::string& name : names)
        ASSERT_TRUE(storage.WriteAllText(name, "{\"file\":\"" + name + "\"}"));
    EXPECT_GT(storage.PendingWrites(), 0u);
    storage.FinishWrites();
    EXPECT_EQ(storage.PendingWrites(), 0u);
    for (const std::string& name : names)
        EXPECT_EQ(folder.Read(name), "{\"file\":\"" + name + "\"}");
    EXPECT_EQ(folder.ListNames(), "game_info.json game_log.json highscore_info.json");
}

// What can be told at once still fails at once; what fails on the writer is logged as an
// error naming the file, on the main thread, and leaves the old file whole.
TEST_F(SaveWriterTest, FailuresAreReportedAtOnceOrByTheWriter) {
    fs::create_directories(folder / "blocked.json" / "inside");
    IoResult refused = storage.WriteAllText("blocked.json", "x");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("it is a folder"), std::string::npos) << refused.error();
    EXPECT_FALSE(storage.WriteAllText("../out.json", "x").ok());

    folder.Place("late.json", "old");
    storage.SetWriterGateForTests([this](const fs::path& target) {
        if (target.filename() == "late.json") {
            fs::remove(target);
            fs::create_directories(target / "inside"); // the file became a folder meanwhile
        }
    });
    Log::StartCapture();
    ASSERT_TRUE(storage.WriteAllText("late.json", "new"));
    storage.FinishWrites();
    const bool reported = Log::CapturedContains(LogLevel::Error, "late.json");
    Log::StopCapture();
    EXPECT_TRUE(reported);
    EXPECT_TRUE(fs::is_directory(folder / "late.json"));
}

} // namespace
} // namespace morvane::platform
