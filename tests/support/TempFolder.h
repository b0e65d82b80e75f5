#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::test {

// A fresh data folder for one test: made under the system's temporary folder, installed as
// the storage's data folder, removed when the test passed and kept (its path printed) when
// it failed. The preference store forgets what it loaded from the previous folder.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / std::string(relative); }

    // Places a file (folders made as needed), as a saved file from an earlier run.
    void Place(std::string_view relative, std::string_view bytes) const;
    std::optional<std::string> Read(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    // Names of the entries directly under a folder, sorted.
    std::string ListNames(std::string_view relative = "") const;

    // Makes a folder (the data folder itself by default) read-only. Answers whether writes
    // there now really fail: a process with root rights writes regardless, and tests skip.
    bool MakeReadOnly(std::string_view relative = "") const;
    void MakeWritable(std::string_view relative = "") const;

private:
    std::filesystem::path path_;
};

// While alive, every write of file data in this process fails (the file-size limit is 0, so
// write() answers EFBIG), with root rights too; reads go on. Drives the write-failure paths:
//   { test::FailingWrites failing; EXPECT_FALSE(storage.WriteAllText("a.json", "x")); }
class FailingWrites {
public:
    FailingWrites();
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    unsigned long long savedLimit_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

} // namespace morvane::test
