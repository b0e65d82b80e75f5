#pragma once
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/game/GameServices.h"
#include "platform/Component.h"

namespace morvane {

// One entry of the damage log.
struct GameLog {
    GameLog(int turn, std::string log, int hp, int maxHp, int damage, GameLogType gameLogType)
        : turn(turn), log(std::move(log)), gameLogType(gameLogType), hp(hp), maxHp(maxHp), damage(damage) {}
    int turn;
    std::string log; // a format: {0} health after the change, {1} maximum health, {2} damage
    GameLogType gameLogType;
    int hp;
    int maxHp;
    int damage;
};

// The in-memory damage log of the run, kept across screen changes and shown by the game-over
// screen. Made on first use on the object "GameLogger"; while it lives it is the hero's damage
// log (GameServices::damageLog).
class GameLogger : public platform::Component, public IDamageLogService {
public:
    static GameLogger& Instance();
    // The live logger, or null; makes nothing.
    static GameLogger* Find();

    void Log(int turn, const std::string& message, int hp, int maxHp, int damage,
             GameLogType gameLogType) override;
    // The last ten entries' damage lines, ending at a death.
    std::string PrintLogs() const;
    void ClearLogs() { logList.clear(); }
    const std::vector<GameLog>& Logs() const { return logList; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<GameLog> logList;
    Slot<IDamageLogService>::Token serviceToken;
};

} // namespace morvane
