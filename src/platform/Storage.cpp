/*
 * Reads, writes, copies, renames and lists files below one data folder, and reports failures as
 * results that carry a message. Relative paths are checked as text and then joined to the folder.
 * New contents go to a temporary file that is renamed over the target, either at once or, with
 * write-behind on, on a single writer thread fed by a queue. Reads, copies, renames and deletes
 * first wait for a queued write of the same file, so callers see their own writes in order. The
 * writer's results are collected and reported later, by a step hook or by FinishWrites.
 */
#include "platform/Storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/ProcessInstance.h"
#include "platform/Runtime.h"
#include "platform/SavedFile.h"

namespace fs = std::filesystem;

namespace morvane::platform {
namespace {

std::string systemMessage(int err) {
    return std::strerror(err);
}

std::string describeFailure(std::string_view what, const fs::path& p, int err) {
    return std::string(what) + " \"" + p.string() + "\": " + systemMessage(err);
}

// write may take fewer bytes than asked: if 4 of 10 go out, p moves on by 4 and 6 are left for the
// next round. A call interrupted by a signal is repeated. err is set only when false is returned.
bool writeAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// Temporary names are unique within the process and hidden.
fs::path temporaryPathFor(const fs::path& target) {
    // The first temporary file of process 412 for saves/a.json is saves/.a.json.tmp-412-0.
    // temporaryWriter takes this pattern apart, so the two must change together.
    static std::atomic<uint64_t> counter{0};
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    // In the target's own folder, because rename cannot move a file from one file system to
    // another.
    return target.parent_path() / name;
}

// The writer's process id of a name of the temporary pattern above, or 0 for any other name.
pid_t temporaryWriter(std::string_view name) {
    // The last mark counts, since the target's own name may hold the same text. In
    // .a.json.tmp-412-0 the mark is at 7, and the 5 characters of the mark are skipped to leave
    // 412-0. At least one character must stand between the leading dot and the mark.
    size_t mark = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2)
        return 0;
    std::string_view rest = name.substr(mark + 5);
    size_t dash = rest.find('-');
    if (dash == std::string_view::npos)
        return 0;
    auto pid = parseInt64(rest.substr(0, dash));
    auto count = parseInt64(rest.substr(dash + 1));
    // Only plain digits pass, whatever forms the number parser takes: 412-0-1 is refused because
    // its second part is 0-1.
    auto digitsOnly = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!pid || !count || !digitsOnly(rest.substr(0, dash)) || !digitsOnly(rest.substr(dash + 1)))
        return 0;
    // Checked before the narrowing cast. Zero and negative ids must not get through either, as
    // kill takes them for process groups.
    if (*pid <= 0 || *pid > std::numeric_limits<pid_t>::max())
        return 0;
    return pid_t(*pid);
}

// Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of rights
// means that it does, so only ESRCH counts as gone.
bool processGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// A save killed before its rename leaves its temporary file behind; nothing else would ever
// remove it. Files of live writers (this process's own among them) stay.
void removeLeftTemporaries(const fs::path& folder) {
    size_t removed = 0;
    uintmax_t bytes = 0;
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) {
        // The game's folders nest a few levels at most; a data folder pointed at a large tree
        // must not make every start walk all of it.
        if (it.depth() >= 3)
            it.disable_recursion_pending();
        std::error_code entryError;
        // is_regular_file follows links, so links are ruled out separately and only real files can
        // be removed.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError))
            continue;
        pid_t writer = temporaryWriter(it->path().filename().string());
        if (writer == 0 || writer == ::getpid() || !processGone(writer))
            continue;
        // Taken before the unlink, after which there is no size to ask for. If it fails, the file
        // counts as 0 bytes in the message.
        uintmax_t size = it->file_size(entryError);
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            bytes += entryError ? 0 : size;
        }
    }
    if (removed > 0)
        Log::Write(LogLevel::Warning, "Removed " + std::to_string(removed) + " temporary file" +
                                          (removed == 1 ? "" : "s") + " (" + std::to_string(bytes) +
                                          " bytes) left by interrupted saves in \"" + folder.string() + "\"");
}

void syncDirectory(const fs::path& dir) {
    // The rename is an entry in the folder, so the folder itself must be synced for the new name
    // to outlast a power cut.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // best effort: the rename is already in place
    ::close(fd);
}

// The one writer thread of write-behind saves. Leaked on purpose: quitting finishes its work
// explicitly, and no static destructor may wait for a thread.
class Writer {
public:
    static Writer& Instance() {
        static Writer* w = new Writer;
        return *w;
    }

    void enqueue(fs::path target, std::string bytes, unsigned mode) {
        // Only waiting jobs are replaced. With a first text being written and a second one
        // waiting, a third drops the second, and the file gets the first and then the third.
        std::lock_guard lock(mutex_);
        // The older text of a file still waiting is never written: the newer one goes last.
        queue_.erase(
            std::remove_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.target == target; }),
            queue_.end());
        queue_.push_back({std::move(target), std::move(bytes), mode});
        // Started by the first job. The check runs under the lock, so two callers cannot start two
        // threads, and the new thread cannot pass its own lock until this call lets go.
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
        work_.notify_one();
    }

    bool pendingFor(const fs::path& target) const {
        std::lock_guard lock(mutex_);
        return holds(target);
    }

    void waitFor(const fs::path& target) {
        std::unique_lock lock(mutex_);
        progress_.wait(lock, [&] { return !holds(target); });
    }

    void waitAll() {
        std::unique_lock lock(mutex_);
        // Both tests are needed: while the last job is being written the queue is already empty.
        progress_.wait(lock, [&] { return queue_.empty() && !inFlight_; });
    }

    size_t pending() const {
        std::lock_guard lock(mutex_);
        return queue_.size() + (inFlight_ ? 1 : 0);
    }

    struct Outcome {
        fs::path target;
        IoResult result;
    };
    // Every write done since the last call, failed or not: a failure is said once while it
    // lasts, and the write that goes through again says so.
    std::vector<Outcome> takeOutcomes() {
        std::lock_guard lock(mutex_);
        std::vector<Outcome> out;
        out.swap(outcomes_);
        return out;
    }

    void setGate(std::function<void(const fs::path&)> gate) {
        std::lock_guard lock(mutex_);
        gate_ = std::move(gate);
    }

private:
    struct Job {
        fs::path target;
        std::string bytes;
        unsigned mode;
    };

    bool holds(const fs::path& target) const {
        if (inFlight_ && *inFlight_ == target)
            return true;
        return std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.target == target; });
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return !queue_.empty(); });
            // The job leaves the queue and becomes inFlight_ under one hold of the lock, so holds
            // never misses a target between the two.
            Job job = std::move(queue_.front());
            queue_.pop_front();
            inFlight_ = job.target;
            // Copied under the lock, so setGate can replace the gate while the old one is still
            // running.
            std::function<void(const fs::path&)> gate = gate_;
            // Unlocked during the gate and the write, so callers can queue more work and ask what
            // is pending while the disk is busy.
            lock.unlock();
            if (gate)
                gate(job.target);
            IoResult r = Storage::WriteFileAtomically(job.target, job.bytes, job.mode);
            lock.lock();
            inFlight_.reset();
            // Stored before the waiters are woken, so takeOutcomes called after waitAll includes
            // this write.
            outcomes_.push_back({job.target, std::move(r)});
            progress_.notify_all();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable progress_;
    std::deque<Job> queue_;
    std::optional<fs::path> inFlight_;
    std::vector<Outcome> outcomes_;
    std::function<void(const fs::path&)> gate_;
    std::thread thread_;
};

std::atomic<bool> writeBehind{false};

// The outcomes of writes made off the main thread are reported on it, by the saved files' rule,
// each under its name in the data folder.
void reportWriterFailures() {
    const fs::path folder = Storage::Instance().DataFolder();
    for (Writer::Outcome& outcome : Writer::Instance().takeOutcomes()) {
        // With the folder /d, /d/saves/a.json is reported as saves/a.json. If the folder was
        // changed after queuing, the relative path starts with .. and the full path is used.
        const fs::path inside = outcome.target.lexically_relative(folder);
        const bool named = !inside.empty() && *inside.begin() != "..";
        SavedFile::ReportWrite(named ? inside.generic_string() : outcome.target.string(), outcome.result);
    }
}

void waitForPendingWrite(const fs::path& target) {
    // With the mode off there is nothing to wait for, as SetWriteBehind empties the queue before
    // it clears the flag.
    if (writeBehind.load())
        Writer::Instance().waitFor(target);
}

} // namespace

void Storage::SetWriteBehind(bool on) {
    if (!on) {
        // Finished before the flag is cleared: readers look at the queue only while the flag is
        // set, and would miss text still waiting there.
        FinishWrites();
        writeBehind = false;
        return;
    }
    // A static initialiser runs once per process, so switching the mode off and on again adds no
    // second probe or hook.
    static const bool hooked = [] {
        Runtime::AddBackgroundWorkProbe([] { return Writer::Instance().pending() > 0; });
        Runtime::Instance().addStepHook(FrameStep::Tasks, [] { reportWriterFailures(); });
        return true;
    }();
    (void)hooked;
    writeBehind = true;
}

bool Storage::WriteBehind() const {
    return writeBehind.load();
}

void Storage::FinishWrites() {
    // Waits first, so that the report covers the last write too. The report is made on the calling
    // thread.
    Writer::Instance().waitAll();
    reportWriterFailures();
}

size_t Storage::PendingWrites() const {
    return Writer::Instance().pending();
}

void Storage::SetWriterGateForTests(std::function<void(const fs::path&)> gate) {
    Writer::Instance().setGate(std::move(gate));
}

Storage::Storage() = default;

Storage& Storage::Instance() {
    return ProcessInstance<Storage>::Get("Storage");
}

void Storage::ResetForTests() {
    // In place: the writer thread holds the instance.
    if (Storage* live = ProcessInstance<Storage>::Peek()) {
        live->SetWriteBehind(false);
        live->SetWriterGateForTests(nullptr);
        live->ClearDataFolder();
    }
}

void Storage::SetDataFolder(fs::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    // Makes the next EnsureDataFolder check the new folder and clear its leftover temporary files.
    ensured_ = false;
}

void Storage::ClearDataFolder() {
    std::lock_guard lock(mutex_);
    folder_.clear();
    ensured_ = false;
}

// The first usable variable wins: MORVANE_DATA_DIR as it stands, then XDG_DATA_HOME with morvane
// added, then HOME. An empty path means none was usable, and callers that need a folder turn that
// into a failure.
fs::path Storage::DefaultDataFolder() {
    if (const char* dir = std::getenv("MORVANE_DATA_DIR"); dir && *dir)
        return fs::path(dir);
    // The XDG rules ignore a relative value.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "morvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/morvane";
    return {};
}

fs::path Storage::DataFolder() const {
    std::lock_guard lock(mutex_);
    return folder_.empty() ? DefaultDataFolder() : folder_;
}

IoResult Storage::EnsureDataFolder() {
    fs::path folder = DataFolder();
    if (folder.empty())
        return IoResult::Fail("no data folder: HOME is not set; pass --data-dir or set MORVANE_DATA_DIR");
    {
        std::lock_guard lock(mutex_);
        if (ensured_)
            return IoResult::Ok();
    }
    std::error_code ec;
    // Only a folder created here is given mode 0700; one that exists keeps its rights.
    if (!fs::is_directory(folder, ec)) {
        if (fs::exists(folder, ec))
            return IoResult::Fail("the data folder \"" + folder.string() + "\" is not a folder");
        fs::create_directories(folder, ec);
        if (ec)
            return IoResult::Fail("cannot create the data folder \"" + folder.string() +
                                  "\": " + ec.message());
        ::chmod(folder.c_str(), 0700);
    }
    // Found out here, once, rather than by each save that would fail on its own.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return IoResult::Fail("the data folder \"" + folder.string() +
                              "\" cannot be written: " + std::strerror(errno));
    // The lock is not held during the disk checks, so two callers may both get here. Only the one
    // that turns the flag on clears the leftovers. A failure above leaves the flag off, so the
    // next call checks again.
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = !ensured_;
        ensured_ = true;
    }
    if (first)
        removeLeftTemporaries(folder);
    return IoResult::Ok();
}

IoResult Storage::CheckRelative(std::string_view relative) {
    auto refuse = [&](const char* why) {
        // A NUL is shown as a question mark, so the message is not cut short where it is used as a
        // C string.
        std::string shown;
        for (char c : relative)
            shown.push_back(c == '\0' ? '?' : c);
        return IoResult::Fail("refused the path \"" + shown + "\": " + why);
    };
    if (relative.empty())
        return refuse("it is empty");
    if (relative.find('\0') != std::string_view::npos)
        return refuse("it holds a NUL character");
    if (relative.find('\\') != std::string_view::npos)
        return refuse("it holds a backslash");
    if (relative.front() == '/')
        return refuse("it is absolute");
    // Goes through the parts between slashes. "saves//a" and "saves/" are refused for an empty
    // part, while "a..b" passes because only a part that is exactly two dots is refused.
    size_t start = 0;
    while (true) {
        size_t slash = relative.find('/', start);
        std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty())
            return refuse("it has an empty component");
        if (part == "..")
            return refuse("it leaves the data folder");
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return IoResult::Ok();
}

IoValue<fs::path> Storage::Resolve(std::string_view relative) const {
    // Must come before the join: joining an absolute path with the / operator would replace the
    // data folder altogether.
    if (IoResult check = CheckRelative(relative); !check)
        return check;
    fs::path folder = DataFolder();
    if (folder.empty())
        return IoResult::Fail("no data folder: HOME is not set; pass --data-dir or set MORVANE_DATA_DIR");
    return folder / fs::path(std::string(relative));
}

bool Storage::Exists(std::string_view relative) {
    auto p = Resolve(relative);
    // A refused path counts as absent here; the reason is not passed on.
    if (!p)
        return false;
    // A file on its way to the disk exists for the game already.
    if (writeBehind.load() && Writer::Instance().pendingFor(*p))
        return true;
    std::error_code ec;
    return fs::exists(*p, ec);
}

bool Storage::DirectoryExists(std::string_view relative) {
    auto p = Resolve(relative);
    if (!p)
        return false;
    if (writeBehind.load())
        Writer::Instance().waitAll(); // a pending save may be the one making the folder's file
    std::error_code ec;
    return fs::is_directory(*p, ec);
}

IoValue<std::string> Storage::ReadFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        int err = errno;
        // A path through a file (a data folder that is a file) holds nothing, as a missing one.
        return IoResult::Fail(describeFailure("cannot open", file, err), err == ENOENT || err == ENOTDIR);
    }
    struct stat st {};
    // Opening a folder for reading can succeed and only the read would fail, so it is caught here
    // with a clearer message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return IoResult::Fail("cannot read \"" + file.string() + "\": it is a folder");
    }
    constexpr size_t kLimit = size_t(512) << 20; // a saved file is never near this
    std::string data;
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            return IoResult::Fail(describeFailure("cannot read", file, err));
        }
        if (n == 0)
            break;
        data.append(buffer, size_t(n));
        // Tested after each block of up to 65536 bytes, so memory passes the limit by less than
        // one block. A file of exactly 512 MB is still accepted.
        if (data.size() > kLimit) {
            ::close(fd);
            return IoResult::Fail("cannot read \"" + file.string() + "\": larger than 512 MB");
        }
    }
    ::close(fd);
    return data;
}

// The temporary file is written, synced, closed and then renamed, so a reader finds either the
// whole old file or the whole new one. Syncing must come before the rename, or a crash could leave
// the new name on missing contents.
IoResult Storage::WriteFileAtomically(const fs::path& target, std::string_view bytes, unsigned mode) {
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return IoResult::Fail("cannot write \"" + target.string() + "\": it is a folder");
    fs::path temp = temporaryPathFor(target);
    // O_EXCL makes the open fail if the name is taken, so no other file is overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (fd < 0)
        return IoResult::Fail(describeFailure("cannot write", target, errno));
    int err = 0;
    ::fchmod(fd, mode & 07777); // the exact bits asked for, whatever the umask
    bool ok = writeAll(fd, bytes, err);
    if (ok && ::fsync(fd) != 0)
        ok = false, err = errno;
    // Closed even after a failure, to give the descriptor back, but its error counts only if
    // nothing failed earlier: err keeps the first cause.
    if (::close(fd) != 0 && ok)
        ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0)
        ok = false, err = errno;
    // The target has not been touched at this point; only the temporary file has to go. The
    // message names the target, which is the file the caller knows.
    if (!ok) {
        ::unlink(temp.c_str());
        return IoResult::Fail(describeFailure("cannot write", target, err));
    }
    syncDirectory(target.parent_path());
    return IoResult::Ok();
}

IoValue<std::string> Storage::ReadAllText(std::string_view relative) {
    auto data = ReadAllBytes(relative);
    // Drops a leading UTF-8 byte order mark, which a parser could take for content. A text shorter
    // than three bytes cannot match and is left as it is.
    if (data && data->compare(0, 3, "\xEF\xBB\xBF") == 0)
        data.value().erase(0, 3);
    return data;
}

IoValue<std::string> Storage::ReadAllBytes(std::string_view relative) {
    auto p = Resolve(relative);
    if (!p)
        return IoResult::Fail(p.error());
    // Without the wait, a read just after a queued write would return the older contents.
    waitForPendingWrite(*p);
    return ReadFile(*p);
}

IoResult Storage::WriteAllText(std::string_view relative, std::string_view text, unsigned mode) {
    return WriteAllBytes(relative, text, mode);
}

IoResult Storage::WriteAllBytes(std::string_view relative, std::string_view bytes, unsigned mode) {
    auto p = Resolve(relative);
    if (!p)
        return IoResult::Fail(p.error());
    // Comes before the subfolders are created, so that a missing data folder is made by
    // EnsureDataFolder with its private mode and not as a mere parent.
    if (IoResult r = EnsureDataFolder(); !r)
        return r;
    std::error_code ec;
    fs::create_directories(p->parent_path(), ec);
    if (ec)
        return IoResult::Fail("cannot create the folder of \"" + p->string() + "\": " + ec.message());
    if (!writeBehind.load())
        return WriteFileAtomically(*p, bytes, mode);
    // What can be told at once is told at once; the rest is the writer's.
    if (fs::is_directory(*p, ec))
        return IoResult::Fail("cannot write \"" + p->string() + "\": it is a folder");
    // The bytes are copied, since the caller's view may end before the thread writes them. Success
    // now means only that the write was queued; a later failure arrives through
    // reportWriterFailures.
    Writer::Instance().enqueue(*p, std::string(bytes), mode);
    return IoResult::Ok();
}

IoResult Storage::Delete(std::string_view relative) {
    auto p = Resolve(relative);
    if (!p)
        return IoResult::Fail(p.error());
    // A write still queued would otherwise bring the file back after it was deleted.
    waitForPendingWrite(*p);
    std::error_code ec;
    // A folder is never removed by a file delete (it may hold the backups).
    if (fs::is_directory(*p, ec))
        return IoResult::Fail("cannot delete \"" + p->string() + "\": it is a folder");
    // A file that is already missing counts as deleted.
    if (::unlink(p->c_str()) != 0 && errno != ENOENT)
        return IoResult::Fail(describeFailure("cannot delete", *p, errno));
    return IoResult::Ok();
}

IoResult Storage::Copy(std::string_view from, std::string_view to, bool overwrite) {
    auto source = Resolve(from);
    if (!source)
        return IoResult::Fail(source.error());
    auto target = Resolve(to);
    if (!target)
        return IoResult::Fail(target.error());
    // The source is waited for to copy its newest text, and the target so that an older queued
    // write cannot land on top of the copy.
    waitForPendingWrite(*source);
    waitForPendingWrite(*target);
    std::error_code ec;
    if (!overwrite && fs::exists(*target, ec))
        return IoResult::Fail("cannot copy to \"" + target->string() + "\": it exists");
    auto data = ReadFile(*source);
    if (!data)
        return IoResult::Fail(data.error(), data.notFound());
    // A copy of a private file (the token) stays private.
    struct stat st {};
    // A source with mode 0640 gives a copy with 0640; if the mode cannot be read, the copy is
    // owner-only.
    unsigned mode = ::stat(source->c_str(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0600u;
    fs::create_directories(target->parent_path(), ec);
    // Copied through the atomic writer so a failed copy never leaves half a target.
    return WriteFileAtomically(*target, *data, mode);
}

IoResult Storage::Rename(std::string_view from, std::string_view to, bool overwrite) {
    auto source = Resolve(from);
    if (!source)
        return IoResult::Fail(source.error());
    auto target = Resolve(to);
    if (!target)
        return IoResult::Fail(target.error());
    waitForPendingWrite(*source);
    waitForPendingWrite(*target);
    std::error_code ec;
    // Checked first so that a missing source is marked as not found, which the plain failure of
    // rename below does not do.
    if (!fs::exists(*source, ec))
        return IoResult::Fail(describeFailure("cannot rename", *source, ENOENT), true);
    if (!overwrite && fs::exists(*target, ec))
        return IoResult::Fail("cannot rename to \"" + target->string() + "\": it exists");
    fs::create_directories(target->parent_path(), ec);
    // Replaces an existing target file in one step, so the overwrite rule has to be settled before
    // this call.
    if (::rename(source->c_str(), target->c_str()) != 0)
        return IoResult::Fail(describeFailure("cannot rename", *source, errno));
    return IoResult::Ok();
}

IoResult Storage::CreateDirectory(std::string_view relative) {
    auto p = Resolve(relative);
    if (!p)
        return IoResult::Fail(p.error());
    if (IoResult r = EnsureDataFolder(); !r)
        return r;
    std::error_code ec;
    fs::create_directories(*p, ec);
    if (ec)
        return IoResult::Fail("cannot create the folder \"" + p->string() + "\": " + ec.message());
    if (!fs::is_directory(*p, ec))
        return IoResult::Fail("cannot create the folder \"" + p->string() + "\": a file has its name");
    return IoResult::Ok();
}

IoValue<std::vector<std::string>> Storage::List(std::string_view relative) {
    fs::path dir;
    // An empty name stands for the data folder itself; Resolve would refuse it.
    if (relative.empty()) {
        dir = DataFolder();
    } else {
        auto p = Resolve(relative);
        if (!p)
            return IoResult::Fail(p.error());
        dir = *p;
    }
    // Waits for all writes, not for one file, since any of them may be adding a name to this
    // folder.
    if (writeBehind.load())
        Writer::Instance().waitAll();
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // An error part of the way through discards the names gathered so far, so callers never get a
    // partial list as a success.
    if (ec)
        return IoResult::Fail("cannot list \"" + dir.string() + "\": " + ec.message(),
                              ec == std::errc::no_such_file_or_directory);
    // The file system gives names in no fixed order; sorting makes the result repeatable. Folders
    // and hidden files are in it too.
    std::sort(names.begin(), names.end());
    return names;
}

namespace path {

// "a" or "a/" with "b" gives "a/b". An absolute second part wins: "a" with "/b" gives "/b".
std::string combine(std::string_view a, std::string_view b) {
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    if (b.front() == '/')
        return std::string(b);
    std::string out(a);
    if (out.back() != '/')
        out.push_back('/');
    out += b;
    return out;
}

// "a/b.txt" gives "a", "b.txt" gives an empty text and "/b.txt" gives "/". A closing slash is the
// last one found, so "a/b/" gives "a/b".
std::string directoryName(std::string_view p) {
    size_t slash = p.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    if (slash == 0)
        return "/";
    return std::string(p.substr(0, slash));
}

std::string fileName(std::string_view p) {
    // With a closing slash nothing is left after it: "a/b/" gives an empty name.
    size_t slash = p.rfind('/');
    return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

std::string fileNameWithoutExtension(std::string_view p) {
    std::string name = fileName(p);
    // Only the last dot counts: "a.tar.gz" gives "a.tar". A name whose only dot comes first, as in
    // ".cfg", gives an empty text.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    return name.substr(0, dot);
}

std::string extension(std::string_view p) {
    std::string name = fileName(p);
    size_t dot = name.rfind('.');
    // The dot belongs to the result: "a.tar.gz" gives ".gz". A closing dot, as in "a.", counts as
    // no extension.
    if (dot == std::string::npos || dot + 1 == name.size())
        return {};
    return name.substr(dot);
}

} // namespace path

} // namespace morvane::platform
