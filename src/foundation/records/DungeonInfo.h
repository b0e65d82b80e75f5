#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/records/BlockInfo.h"
#include "platform/JsonRecord.h"
#include "platform/Nullable.h"

namespace morvane {

// The run in progress.
struct DungeonInfo {
    int turnCount = 0;
    int specialEnemyAppearence = 0;
    int specialEnemyAppearenceCountDown = 0;
    std::shared_ptr<EnemyBlockInfo> waitingSpecialEnemyInfo;
    platform::Nullable<std::vector<std::vector<std::shared_ptr<BlockInfo>>>>
        boardInfos; // one inner list per row
    int killedEnemyCount = 0;
    float scoreGp = 0.0f;
    float scoreXp = 0.0f;
    float scoreUp = 0.0f;
    float scoreTurn = 0.0f;
    int64_t playTime = 0; // milliseconds
    // A developer tool touched this run: it is never submitted to the rank server or the
    // leaderboards. Saved, so that continuing the run keeps it.
    bool usedDebugHooks = false;

    // Turn 1, an empty board, and the countdown to the first special enemy (truncated).
    DungeonInfo& CreateNew();

    // Where CreateNew takes the first countdown from (the progression rules install it).
    static std::function<float(int turn)> nextSpecialEnemyAppearanceTurn;

    template <class Io> void Members(Io& io) {
        io("turnCount", turnCount);
        io("specialEnemyAppearence", specialEnemyAppearence);
        io("specialEnemyAppearenceCountDown", specialEnemyAppearenceCountDown);
        io("waitingSpecialEnemyInfo", waitingSpecialEnemyInfo, WaitingSpecialEnemyTypes());
        io("boardInfos", boardInfos, BoardCellTypes());
        io("killedEnemyCount", killedEnemyCount);
        io("scoreGp", scoreGp);
        io("scoreXp", scoreXp);
        io("scoreUp", scoreUp);
        io("scoreTurn", scoreTurn);
        io("playTime", playTime);
        io("usedDebugHooks", usedDebugHooks);
    }
};

} // namespace morvane
