#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/CharacterInfo.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/DungeonInfo.h"
#include "platform/JsonRecord.h"
#include "platform/Nullable.h"

namespace morvane {

// The saved game, written whole to game_info.json (compact, with "$type" on board cells and the
// waiting special enemy).
struct GameInfo {
    std::optional<std::string> version; // the application version that wrote the file
    platform::Nullable<std::vector<std::shared_ptr<UnlockedClassInfo>>> unlockedClassInfos;
    std::shared_ptr<CharacterInfo> characterInfo;
    std::shared_ptr<CharacterInfo> lastPlayedCharacterInfo;
    std::shared_ptr<DungeonInfo> dungeonInfo;
    bool isTutorial = false;
    platform::Nullable<std::map<std::string, bool>> dicTutorial;

    // The running version, no classes, no hero, no run, no tutorial shown.
    GameInfo& CreateNew();

    template <class Io> void Members(Io& io) {
        io("version", version);
        io("unlockedClassInfos", unlockedClassInfos);
        io("characterInfo", characterInfo);
        io("lastPlayedCharacterInfo", lastPlayedCharacterInfo);
        io("dungeonInfo", dungeonInfo);
        io("isTutorial", isTutorial);
        io("dicTutorial", dicTutorial);
    }

    std::string ToJson() const; // compact
    static platform::json::ReadResult<GameInfo> FromJson(std::string_view text,
                                                         const platform::json::Options& options = {});
};

} // namespace morvane
