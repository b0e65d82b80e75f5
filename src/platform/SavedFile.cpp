/*
 * Wraps Storage with the bookkeeping for files that must not be lost silently: writes that report
 * their failures, and renames that move a damaged or old file out of the way. Write passes its
 * outcome to ReportWrite, which compares it with a mutex-guarded map of failing paths to pick the
 * log level. KeepAside and BackupName both build their names from the stamp clock and probe
 * Storage for a free one before the rename.
 */
#include "platform/SavedFile.h"

#include <map>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace morvane::platform {

namespace {

std::string stampNow() {
    return DateTime::StampNow().ToString("yyyyMMdd_HHmmss");
}

// A free name: the wanted one, else with "_1", "_2" ... before the extension.
std::string freeName(const std::string& stem, const std::string& ext) {
    Storage& storage = Storage::Instance();
    std::string name = stem + ext;
    for (int i = 1; storage.Exists(name) && i < 1000; ++i)
        name = stem + "_" + std::to_string(i) + ext;
    return name;
}

// The files whose last write failed, with the reason already said.
std::mutex failingMutex;
// Held in a function-local static, so it is built on first use, whatever the order of static
// initialisation. Callers hold failingMutex.
std::map<std::string, std::string>& failing() {
    static std::map<std::string, std::string> paths;
    return paths;
}
// Once this callback has emptied the map, a path that still fails is logged as an error again.
const bool failingRegistered = Singletons::Register("SavedFileFailures", [] {
    std::lock_guard lock(failingMutex);
    failing().clear();
});

} // namespace

IoResult SavedFile::Write(const std::string& path, std::string_view text, unsigned mode) {
    Storage& storage = Storage::Instance();
    IoResult written = storage.WriteAllText(path, text, mode);
    // A write handed to the writer thread is reported by it once done; only a refusal is known now.
    if (!written || !storage.WriteBehind())
        ReportWrite(path, written);
    return written;
}

// Failing twice with "disk full" logs an error, then a debug line; a different reason is an error
// again and replaces the stored one. The next success logs a warning and forgets the path.
void SavedFile::ReportWrite(const std::string& path, const IoResult& result) {
    (void)failingRegistered;
    std::unique_lock lock(failingMutex);
    auto it = failing().find(path);
    if (result) {
        if (it == failing().end())
            return;
        failing().erase(it);
        // Unlocked before logging in each branch: the mutex is not recursive, so a log call that
        // led back here would deadlock.
        lock.unlock();
        Log::Write(LogLevel::Warning, path + " is written again");
        return;
    }
    if (it != failing().end() && it->second == result.error()) {
        lock.unlock();
        Log::Write(LogLevel::Debug, "Could not write " + path + " again (said above)");
        return;
    }
    failing()[path] = result.error();
    lock.unlock();
    Log::Write(LogLevel::Error, "Could not write " + path + ": " + result.error());
}

IoValue<std::string> SavedFile::KeepAside(const std::string& path, AsideName naming) {
    Storage& storage = Storage::Instance();
    std::string name;
    if (naming == AsideName::Stamped) {
        name = freeName(path + "." + stampNow(), ".damaged");
    } else {
        // The number goes after ".damaged" here, while freeName would put it before the extension.
        name = path + ".damaged";
        for (int i = 1; storage.Exists(name) && i < 1000; ++i)
            name = path + ".damaged." + std::to_string(i);
    }
    IoResult moved = storage.Rename(path, name);
    if (!moved)
        return moved;
    return name;
}

std::string SavedFile::KeepDamagedFileAside(const std::string& path, const std::string& reason) {
    IoValue<std::string> aside = KeepAside(path);
    if (!aside) {
        Log::Write(LogLevel::Error,
                   path + " cannot be read (" + reason + ") and could not be kept aside: " + aside.error());
        return "";
    }
    Log::Write(LogLevel::Error, path + " cannot be read (" + reason + "); it was kept aside as " + *aside);
    return *aside;
}

void SavedFile::ReportUnknownMembers(const std::string& path, const std::vector<std::string>& members) {
    for (const std::string& member : members)
        Log::Write(LogLevel::Warning, path + ": unknown member " + member);
}

std::string SavedFile::MoveToBackup(const std::string& path, const std::string& folder) {
    Storage& storage = Storage::Instance();
    (void)storage.CreateDirectory(folder); // a failure shows in the rename below
    const std::string target = BackupName(path, folder);
    platform::IoResult r = storage.Rename(path, target);
    if (!r) {
        Log::Write(LogLevel::Error, path + " could not be moved to " + target + ": " + r.error());
        return "";
    }
    Log::Write(LogLevel::Debug, path + " was moved to " + target);
    return target;
}

std::string SavedFile::BackupName(const std::string& path, const std::string& folder) {
    return freeName(platform::path::combine(folder, platform::path::fileNameWithoutExtension(path) +
                                                        "_back_" + stampNow()),
                    platform::path::extension(path));
}

} // namespace morvane::platform
