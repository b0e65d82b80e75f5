/*
 * Moves saved files out of the way by renaming them, either beside the original or into the backup
 * folder. Both routes build a time-stamped target, look for a free variant of it and rename to
 * that; the outcome is logged, and an empty string tells the caller that the file was not moved.
 */
#include "foundation/storage/SavedFile.h"

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "platform/Clock.h"
#include "platform/Storage.h"

namespace morvane {

using platform::Storage;

namespace {

std::string stampNow() {
    return platform::DateTime::Now().ToString("yyyyMMdd_HHmmss");
}

// A free name: the wanted one, else with "_1", "_2" ... before the extension.
std::string freeName(const std::string& stem, const std::string& ext) {
    Storage& storage = Storage::Instance();
    std::string name = stem + ext;
    // The count ends the search at "_999", so the loop stops even if each name tried is taken.
    for (int i = 1; storage.Exists(name) && i < 1000; ++i)
        name = stem + "_" + std::to_string(i) + ext;
    return name;
}

} // namespace

std::string SavedFile::KeepDamagedFileAside(const std::string& path, const std::string& reason) {
    const std::string aside = freeName(path + "." + stampNow(), ".damaged");
    platform::IoResult r = Storage::Instance().Rename(path, aside);
    if (!r) {
        Debug::LogError(path + " cannot be read (" + reason + ") and could not be kept aside: " + r.error());
        return "";
    }
    Debug::LogError(path + " cannot be read (" + reason + "); it was kept aside as " + aside);
    return aside;
}

std::string SavedFile::MoveToBackup(const std::string& path) {
    Storage& storage = Storage::Instance();
    // The target lies inside this folder, so the folder is created before the rename.
    storage.CreateDirectory(GameConstants::BACKUP_FOLDER);
    // For run.json the target is run_back_ with the stamp and then .json; the extension is passed
    // apart so that a counter lands before it.
    const std::string target = freeName(
        platform::path::combine(GameConstants::BACKUP_FOLDER,
                                platform::path::fileNameWithoutExtension(path) + "_back_" + stampNow()),
        platform::path::extension(path));
    platform::IoResult r = storage.Rename(path, target);
    if (!r) {
        Debug::LogError(path + " could not be moved to " + target + ": " + r.error());
        return "";
    }
    Debug::Log(path + " was moved to " + target);
    return target;
}

} // namespace morvane
