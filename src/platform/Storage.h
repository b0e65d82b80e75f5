#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The private data folder and whole-file storage in it.
//
// Every path given here is relative to the data folder; an absolute path, "..", an empty
// component ("a//b"), NUL or a backslash is refused with an error. Failures come back as
// results carrying the system's message; nothing throws. Writes are atomic: the bytes go to a
// temporary file in the same folder, which is flushed, synced and renamed over the old file,
// so a failure or a crash leaves the old file or the new one, never half of one.
//
// With write-behind on (the front end turns it on), the main thread only checks a write's path
// and folder and hands the bytes to one writer thread, which replaces the files in the order they
// were saved; a newer text of a file that is still waiting takes the older one's place (the file
// then lands in the order of its last save). A read, a rename, a copy or a delete of a file first
// waits for its pending write; FinishWrites, called at quit, waits for every one.
namespace morvane::platform {

class [[nodiscard]] IoResult {
public:
    static IoResult Ok() { return IoResult(); }
    static IoResult Fail(std::string message, bool notFound = false) {
        IoResult r;
        r.error_ = message.empty() ? "unknown error" : std::move(message);
        r.notFound_ = notFound;
        return r;
    }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    // Failed because the file (or folder) does not exist.
    bool notFound() const { return notFound_; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool notFound_ = false;
};

template <class T> class [[nodiscard]] IoValue {
public:
    IoValue(T value) : value_(std::move(value)) {}
    IoValue(IoResult failure) : failure_(std::move(failure)) {}
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    bool notFound() const { return failure_.notFound(); }
    const std::string& error() const { return failure_.error(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }

private:
    std::optional<T> value_;
    IoResult failure_;
};

class Storage {
public:
    static Storage& Instance();
    static void ResetForTests();

    // The folder: the one set here (--data-dir, tests), else MORVANE_DATA_DIR, else
    // $XDG_DATA_HOME/morvane, else ~/.local/share/morvane. Empty when none can be found.
    void SetDataFolder(std::filesystem::path folder);
    void ClearDataFolder(); // back to the environment's choice
    std::filesystem::path DataFolder() const;
    static std::filesystem::path DefaultDataFolder();
    // Creates the folder (mode 0700) on first use and fails when it cannot be written; every
    // operation below that writes calls it. The first use of a folder also removes the
    // temporary files of interrupted saves whose process is gone (".<name>.tmp-<pid>-<n>"),
    // logging how many.
    IoResult EnsureDataFolder();

    // The absolute path of a relative one, or the reason it is refused.
    IoValue<std::filesystem::path> Resolve(std::string_view relative) const;
    static IoResult CheckRelative(std::string_view relative);

    bool Exists(std::string_view relative); // file or folder
    bool DirectoryExists(std::string_view relative);
    // UTF-8 text; a byte order mark is dropped.
    IoValue<std::string> ReadAllText(std::string_view relative);
    IoValue<std::string> ReadAllBytes(std::string_view relative);
    // Written whole and atomically; missing parent folders are created. `mode` is the new
    // file's permission bits (0600 for secrets).
    IoResult WriteAllText(std::string_view relative, std::string_view text, unsigned mode = 0644);
    IoResult WriteAllBytes(std::string_view relative, std::string_view bytes, unsigned mode = 0644);
    // Deleting a missing file succeeds (nothing left to delete).
    IoResult Delete(std::string_view relative);
    IoResult Copy(std::string_view from, std::string_view to, bool overwrite = true);
    IoResult Rename(std::string_view from, std::string_view to, bool overwrite = false);
    IoResult CreateDirectory(std::string_view relative); // with its parents
    // Names of the entries of a folder, sorted.
    IoValue<std::vector<std::string>> List(std::string_view relative = "");

    // Off the main thread from now on (true), or written within the call again (false, the
    // default; turning it off first finishes what is queued).
    void SetWriteBehind(bool on);
    bool WriteBehind() const;
    // Blocks until every queued write is on disk or has failed; failures are logged as errors.
    void FinishWrites();
    // Queued or being written.
    size_t PendingWrites() const;
    // Tests: runs on the writer thread before each write, with the file's path.
    void SetWriterGateForTests(std::function<void(const std::filesystem::path&)> gate);

    // Writes any absolute path atomically (the layer's own files use this through the above).
    static IoResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                        unsigned mode);
    static IoValue<std::string> ReadFile(const std::filesystem::path& file);

private:
    template <class> friend class ProcessInstance;
    Storage();
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    bool ensured_ = false;
};

// Path text helpers on '/' separated paths, as the game composes saved-file names.
namespace path {
std::string combine(std::string_view a, std::string_view b);
std::string directoryName(std::string_view p);            // "back/a.json" -> "back", "a" -> ""
std::string fileName(std::string_view p);                 // "back/a.json" -> "a.json"
std::string fileNameWithoutExtension(std::string_view p); // "back/a.json" -> "a"
std::string extension(std::string_view p);                // "back/a.json" -> ".json", "a" -> ""
} // namespace path

} // namespace morvane::platform
