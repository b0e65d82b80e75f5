#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace morvane::platform {
namespace {

class StorageTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    Storage& storage = Storage::Instance();
};

TEST_F(StorageTest, RefusesPathsThatLeaveTheDataFolder) {
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"../outside.json", "leaves the data folder"},
        {"back/../../x", "leaves the data folder"},
        {"a//b", "empty component"},
        {"back/", "empty component"},
        {std::string("a\0b", 3), "NUL"},
        {"back\\x.json", "backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        IoResult r = storage.WriteAllText(c.path, "x");
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.why), std::string::npos) << r.error();
        EXPECT_FALSE(storage.ReadAllText(c.path).ok());
        EXPECT_FALSE(storage.Delete(c.path).ok());
        EXPECT_FALSE(storage.Exists(c.path));
    }
    EXPECT_FALSE(folder.Exists("../outside.json"));
    EXPECT_TRUE(storage.WriteAllText("..hidden/a..b", "x").ok()); // dots inside names are fine
}

TEST_F(StorageTest, WholeFileOperations) {
    ASSERT_TRUE(storage.WriteAllText("game_info.json", "{\"a\":1}"));
    EXPECT_EQ(folder.Read("game_info.json"), "{\"a\":1}");
    EXPECT_TRUE(storage.Exists("game_info.json"));
    EXPECT_EQ(*storage.ReadAllText("game_info.json"), "{\"a\":1}");

    folder.Place("bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(*storage.ReadAllText("bom.json"), "{}");
    EXPECT_EQ(*storage.ReadAllBytes("bom.json"), "\xEF\xBB\xBF{}");

    auto missing = storage.ReadAllText("nothing.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.notFound());
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();

    ASSERT_TRUE(storage.WriteAllText("back/game_info_back_20240305_120000.json", "old"));
    EXPECT_EQ(folder.ListNames("back"), "game_info_back_20240305_120000.json");
    ASSERT_TRUE(storage.Copy("game_info.json", "back/copy.json"));
    ASSERT_TRUE(storage.Copy("bom.json", "back/copy.json")); // overwrites
    EXPECT_EQ(folder.Read("back/copy.json"), "\xEF\xBB\xBF{}");
    EXPECT_FALSE(storage.Copy("game_info.json", "back/copy.json", false));

    EXPECT_FALSE(storage.Rename("game_info.json", "bom.json")); // target exists
    ASSERT_TRUE(storage.Rename("game_info.json", "moved.json"));
    EXPECT_FALSE(storage.Exists("game_info.json"));
    EXPECT_TRUE(storage.Rename("nope.json", "x.json").notFound());

    ASSERT_TRUE(storage.CreateDirectory("cloud/a/b"));
    EXPECT_TRUE(storage.DirectoryExists("cloud/a/b"));
    EXPECT_FALSE(storage.Delete("cloud")); // folders are not files
    EXPECT_TRUE(storage.DirectoryExists("cloud/a/b"));
    ASSERT_TRUE(storage.Delete("moved.json"));
    EXPECT_TRUE(storage.Delete("moved.json")); // already gone
    auto names = storage.List();
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(names->size(), 3u);
    // No temporary file is ever left behind.
    EXPECT_EQ(folder.ListNames(), "back bom.json cloud");
    EXPECT_EQ(folder.ListNames("back"), "copy.json game_info_back_20240305_120000.json");
}

// A write that fails midway (the file-size limit makes write() fail with EFBIG) leaves the old
// file whole and no temporary file behind.
TEST_F(StorageTest, WriteFailingMidwayLeavesTheOldFileWhole) {
    ASSERT_TRUE(storage.WriteAllText("game_info.json", "the old saved game"));
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    IoResult r = storage.WriteAllText("game_info.json", std::string(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("game_info.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("too large"), std::string::npos) << r.error();
    EXPECT_EQ(folder.Read("game_info.json"), "the old saved game");
    EXPECT_EQ(folder.ListNames(), "game_info.json");
}

// A writer killed before its rename (a forked child saving a large file) leaves its temporary
// file; the next start removes it, and only the temporaries of writers that are gone.
TEST_F(StorageTest, NextStartRemovesTheTemporaryFileOfAKilledSave) {
    ASSERT_TRUE(storage.WriteAllText("game_info.json", "the saved game"));
    const std::string big(std::size_t(64) << 20, 'x');
    pid_t child = 0;
    std::string left;
    for (int attempt = 0; attempt < 10 && left.empty(); ++attempt) {
        child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            (void)Storage::Instance().WriteAllText("game_info.json", big); // killed mid-write
            ::_exit(0);
        }
        const std::string prefix = ".game_info.json.tmp-" + std::to_string(child) + "-";
        bool seen = false;
        for (int poll = 0; poll < 200000 && !seen; ++poll) {
            for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
                seen = seen || entry.path().filename().string().rfind(prefix, 0) == 0;
            if (!seen)
                ::usleep(50);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                left = entry.path().filename().string();
        if (left.empty()) { // the child got as far as its rename: the saved file is new, try again
            ASSERT_TRUE(storage.WriteAllText("game_info.json", "the saved game"));
        }
    }
    ASSERT_FALSE(left.empty()) << "no save was caught before its rename";
    const std::string gone = std::to_string(child);
    const std::string mine = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {left, true},
        {"back/.game_info_back_20240305_120000.json.tmp-" + gone + "-7", true},
        {".preferences.json.tmp-" + mine + "-0", false}, // a save of this process under way
        {"game_info.json.tmp-" + gone + "-1", false},    // not hidden: not ours
        {".game_info.json.tmp-" + gone + "-", false},
        {".game_info.json.tmp-x" + gone + "-1", false},
        {".tmp-" + gone + "-1", false},
    };
    for (const Case& c : cases)
        if (c.name != left)
            folder.Place(c.name, "part");

    Log::StartCapture();
    storage.SetDataFolder(folder.path()); // the next start
    ASSERT_TRUE(storage.EnsureDataFolder());
    Log::StopCapture();

    for (const Case& c : cases)
        EXPECT_EQ(folder.Exists(c.name), !c.removed) << c.name;
    EXPECT_EQ(folder.Read("game_info.json"), "the saved game");
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "Removed 2 temporary files ("));
    // Only the first use of a folder looks.
    folder.Place(left, "part");
    Log::StartCapture();
    ASSERT_TRUE(storage.WriteAllText("game_info.json", "saved again"));
    Log::StopCapture();
    EXPECT_TRUE(folder.Exists(left));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StorageTest, EveryWriteKindFailsCleanlyWhenWritesFail) {
    folder.Place("a.json", "old a");
    test::FailingWrites failing;
    EXPECT_FALSE(storage.WriteAllText("a.json", "new"));
    EXPECT_FALSE(storage.WriteAllBytes("b.bin", std::string("\0\1", 2)));
    EXPECT_FALSE(storage.Copy("a.json", "c.json"));
    EXPECT_EQ(*storage.ReadAllText("a.json"), "old a"); // reads go on
    EXPECT_EQ(folder.ListNames(), "a.json");
}

TEST_F(StorageTest, ReadOnlyFolderFailsWithTheSystemMessage) {
    ASSERT_TRUE(storage.WriteAllText("game_info.json", "old"));
    if (!folder.MakeReadOnly())
        GTEST_SKIP() << "running with root rights: a read-only folder stays writable";
    IoResult r = storage.WriteAllText("game_info.json", "new");
    folder.MakeWritable();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("Permission denied"), std::string::npos) << r.error();
    EXPECT_EQ(folder.Read("game_info.json"), "old");
}

TEST_F(StorageTest, DataFolderThatIsAFileFailsCleanly) {
    folder.Place("not_a_folder", "x");
    storage.SetDataFolder(folder / "not_a_folder");
    IoResult r = storage.WriteAllText("game_info.json", "x");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("not a folder"), std::string::npos) << r.error();
    EXPECT_FALSE(storage.ReadAllText("game_info.json").ok());
    storage.SetDataFolder(folder / "inner" / "deeper");
    ASSERT_TRUE(storage.WriteAllText("a.json", "x")); // created on first use
    struct stat st {};
    ASSERT_EQ(stat((folder / "inner" / "deeper").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(StorageTest, WritesKeepTheAskedMode) {
    ASSERT_TRUE(storage.WriteAllText("token.json", "{}", 0600));
    ASSERT_TRUE(storage.Copy("token.json", "back/token_back.json"));
    for (const char* name : {"token.json", "back/token_back.json"}) {
        struct stat st {};
        ASSERT_EQ(stat((folder / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const char* v = std::getenv(n);
            saved_.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
        }
    }
    ~EnvironmentGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(StorageFolder, ChosenFromOptionThenEnvironment) {
    EnvironmentGuard guard({"MORVANE_DATA_DIR", "XDG_DATA_HOME", "HOME"});
    setenv("HOME", "/home/p", 1);
    unsetenv("MORVANE_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Storage::DefaultDataFolder(), "/home/p/.local/share/morvane");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Storage::DefaultDataFolder(), "/home/p/.local/share/morvane");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(Storage::DefaultDataFolder(), "/xdg/morvane");
    setenv("MORVANE_DATA_DIR", "/explicit", 1);
    EXPECT_EQ(Storage::DefaultDataFolder(), "/explicit");
    Storage::Instance().SetDataFolder("/from/option");
    EXPECT_EQ(Storage::Instance().DataFolder(), "/from/option");
    Storage::Instance().ClearDataFolder();
    EXPECT_EQ(Storage::Instance().DataFolder(), "/explicit");
    unsetenv("MORVANE_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    IoResult r = Storage::Instance().WriteAllText("a.json", "x");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("--data-dir"), std::string::npos) << r.error();
}

TEST(StoragePath, Helpers) {
    EXPECT_EQ(path::combine("back", "a.json"), "back/a.json");
    EXPECT_EQ(path::combine("back/", "a.json"), "back/a.json");
    EXPECT_EQ(path::combine("", "a.json"), "a.json");
    EXPECT_EQ(path::directoryName("back/game_info_back_1.json"), "back");
    EXPECT_EQ(path::directoryName("a.json"), "");
    EXPECT_EQ(path::fileName("back/a.json"), "a.json");
    EXPECT_EQ(path::fileNameWithoutExtension("back/a.b.json"), "a.b");
    EXPECT_EQ(path::extension("back/a.b.json"), ".json");
    EXPECT_EQ(path::extension("back.d/a"), "");
}

} // namespace
} // namespace morvane::platform
