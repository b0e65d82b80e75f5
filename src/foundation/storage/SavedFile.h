#pragma once
#include <string>

namespace morvane {

// What every saved file of the game does with a file it cannot use.
class SavedFile {
public:
    // Renames an unreadable saved file aside; answers the new name ("" when it could not).
    static std::string KeepDamagedFileAside(const std::string& path, const std::string& reason);
    // Moves a saved file into the backup folder; answers the new name ("" when it could not).
    static std::string MoveToBackup(const std::string& path);
};

} // namespace morvane
