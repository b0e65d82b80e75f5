/*
 * Gives a test its own data folder and a way to make file writes fail. TempFolder creates a unique
 * folder and points Storage at it, and its destructor undoes this and deletes the folder unless
 * the test failed. Files are placed, read and listed by paths relative to it. FailingWrites
 * changes a limit of the whole process, so it affects every file written while the object lives.
 */
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "platform/Preferences.h"
#include "platform/Storage.h"

namespace fs = std::filesystem;

namespace morvane::test {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "morvane-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) {
        ADD_FAILURE() << "cannot make a temporary folder under " << fs::temp_directory_path();
        // path_ stays empty here, which tells the destructor that there is nothing to undo.
        return;
    }
    path_ = buffer.data();
    platform::Storage::Instance().SetDataFolder(path_);
    platform::Preferences::Instance().Unload();
}

TempFolder::~TempFolder() {
    if (path_.empty())
        return;
    platform::Preferences::Instance().Unload();
    platform::Storage::Instance().ClearDataFolder();
    // The test info is null when no test is running; the folder is then removed like that of a
    // passing test.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    bool failed = test && ::testing::Test::HasFailure();
    if (failed) {
        std::fprintf(stderr, "[kept] data folder of the failed test: %s\n", path_.c_str());
        return;
    }
    std::error_code ec;
    // Read-only folders left by a test must not stop the clean-up.
    for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The walk covers only what lies below path_, so the folder itself needs this step: entries
    // cannot be deleted from a folder without write permission.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::Place(std::string_view relative, std::string_view bytes) const {
    fs::path file = path_ / std::string(relative);
    std::error_code ec;
    // An error here is not checked by itself: without the parent folder the file cannot open, and
    // the check on out reports it.
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        ADD_FAILURE() << "cannot place " << file;
}

std::optional<std::string> TempFolder::Read(std::string_view relative) const {
    std::ifstream in(path_ / std::string(relative), std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempFolder::Exists(std::string_view relative) const {
    std::error_code ec;
    return fs::exists(path_ / std::string(relative), ec);
}

std::string TempFolder::ListNames(std::string_view relative) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path_ / std::string(relative), ec), end; !ec && it != end;
         it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so sorting makes the result comparable: files b and a give
    // "a b".
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out;
}

bool TempFolder::MakeReadOnly(std::string_view relative) const {
    fs::path dir = relative.empty() ? path_ : path_ / std::string(relative);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace, ec);
    // Asks the system instead of relying on the mode bits, since a privileged user may still
    // write; the result is then false.
    return ::access(dir.c_str(), W_OK) != 0;
}

void TempFolder::MakeWritable(std::string_view relative) const {
    fs::path dir = relative.empty() ? path_ : path_ / std::string(relative);
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
}

FailingWrites::FailingWrites() {
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    savedLimit_ = limit.rlim_cur;
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN); // else the limit kills the process
    // Only the soft limit drops. The hard limit stays, so an unprivileged process can raise the
    // soft one again later.
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "cannot lower the file-size limit";
}

FailingWrites::~FailingWrites() {
    struct rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(savedLimit_);
    setrlimit(RLIMIT_FSIZE, &limit);
    // The handler comes back after the limit; in the other order, a write in between could raise
    // the signal with its old handling.
    std::signal(SIGXFSZ, savedHandler_);
}

} // namespace morvane::test
