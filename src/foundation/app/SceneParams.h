#pragma once
#include <memory>
#include <string>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/EventPayload.h"

namespace morvane {

struct UserRankResponse;

// A screen's parameter record is any polymorphic record; the dispatcher hands each screen the
// record only when it is of that screen's type.
using SceneParameters = std::shared_ptr<EventPayload>;

// The game screen: true when the run starts new (from the story screen).
struct GameSceneParam : EventPayload {
    bool isNewGame = false;
    GameSceneParam() = default;
    explicit GameSceneParam(bool isNewGame) : isNewGame(isNewGame) {}
};

struct HomeSceneParam : EventPayload {
    std::string prevSceneName; // "MenuScene" or "EditScene"
    std::string nickname;
    eDifficulty difficulty = eDifficulty(0);
    eClassType classType = eClassType(0);
};

struct EditSceneParam : EventPayload {
    std::string nickname;
    eDifficulty difficulty = eDifficulty(0);
    eClassType classType = eClassType(0);
};

// The game-log screen: the rank server's answer for one player's ranked run.
struct GlobalRankMainParam : EventPayload {
    std::shared_ptr<UserRankResponse> res;
};

} // namespace morvane
