#include "platform/SavedFile.h"

#include "platform/Clock.h"
#include "platform/Log.h"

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

} // namespace

IoValue<std::string> SavedFile::KeepAside(const std::string& path, AsideName naming) {
    Storage& storage = Storage::Instance();
    std::string name;
    if (naming == AsideName::Stamped) {
        name = freeName(path + "." + stampNow(), ".damaged");
    } else {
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
    const std::string target =
        freeName(platform::path::combine(folder, platform::path::fileNameWithoutExtension(path) + "_back_" +
                                                     stampNow()),
                 platform::path::extension(path));
    platform::IoResult r = storage.Rename(path, target);
    if (!r) {
        Log::Write(LogLevel::Error, path + " could not be moved to " + target + ": " + r.error());
        return "";
    }
    Log::Write(LogLevel::Debug, path + " was moved to " + target);
    return target;
}

} // namespace morvane::platform
