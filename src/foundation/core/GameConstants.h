#pragma once

namespace morvane {

// The saved files' paths and the bounds of the two seasonal windows (each runs in UTC from
// midnight at the start of its first day to midnight at the start of its last day, both
// instants included).
struct GameConstants {
    // Relative to the private data folder; the storage layer resolves them there.
    static constexpr const char* GAME_INFO_PATH = "game_info.json";
    static constexpr const char* GAME_LOG_PATH = "game_log.json";
    static constexpr const char* HIGHSCORE_INFO_PATH = "highscore_info.json";
    static constexpr const char* APP_INFO_PATH = "app_info.json";
    // Where files are kept aside instead of being deleted.
    static constexpr const char* BACKUP_FOLDER = "back";

    static constexpr int HALLOWEEN_START_MONTH = 10;
    static constexpr int HALLOWEEN_START_DAY = 15;
    static constexpr int HALLOWEEN_END_MONTH = 11;
    static constexpr int HALLOWEEN_END_DAY = 2;
    static constexpr int CHRISTMAS_START_MONTH = 11;
    static constexpr int CHRISTMAS_START_DAY = 19;
    static constexpr int CHRISTMAS_END_MONTH = 12;
    static constexpr int CHRISTMAS_END_DAY = 31;
};

} // namespace morvane
