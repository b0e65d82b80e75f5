#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/EnumTypes.h"
#include "foundation/core/EventPayload.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/ItemInfo.h"
#include "foundation/records/SkillInfo.h"

namespace morvane {

class BlockBehaviour;

// The kind of a flask cell of the class edit screen (the cell class takes it as its own).
enum class eFlaskCellType : int { None = 0, Perk = 1, Flaw = 2 };

// An enemy hit by the hero's spikes. The block object lives at least as long as the send.
class CreateUITextSpikeEventParam : public EventParam {
public:
    CreateUITextSpikeEventParam(short type, BlockBehaviour* blockBehaviour, int spikeDamage)
        : EventParam(type), blockBehaviour(blockBehaviour), spikeDamage(spikeDamage) {}
    BlockBehaviour* blockBehaviour;
    int spikeDamage;
};

class DecreasePlayerHealthParam : public EventParam {
public:
    DecreasePlayerHealthParam(short type, int damage, GameLogType gameLogType)
        : EventParam(type), Damage(damage), GameLogType_(gameLogType) {}
    int Damage;
    ::morvane::GameLogType GameLogType() const { return GameLogType_; }
    void SetGameLogType(::morvane::GameLogType t) { GameLogType_ = t; }

private:
    ::morvane::GameLogType GameLogType_;
};

class UIMountFlaskEventParam : public EventParam {
public:
    UIMountFlaskEventParam(short type, int slotIndex, eFlaskCellType flaskCellType, int id)
        : EventParam(type), SlotIndex(slotIndex), Id(id), FlaskCellType(flaskCellType) {}
    int SlotIndex;
    int Id;
    eFlaskCellType FlaskCellType;
};

class UISelectFlaskEventParam : public EventParam {
public:
    UISelectFlaskEventParam(short type, int id) : EventParam(type), Id(id) {}
    int Id;
};

// The finished run's summary: made at game over and handed to the result screen as its
// screen parameter (never sent over the bus).
class GameResultParam : public EventParam {
public:
    explicit GameResultParam(short type) : EventParam(type) {}
    std::string nickname;
    int classLevel = 0;
    eRaceType raceType = eRaceType(0);
    eClassType classType = eClassType(0);
    eDifficulty difficulty = eDifficulty(0);
    int turnCount = 0;
    int level = 0;
    int xp = 0;
    int gp = 0;
    int up = 0;
    int64_t playTime = 0;
    std::vector<std::shared_ptr<ItemInfo>> itemInfos;
    std::vector<std::shared_ptr<SkillInfo>> skillInfos;
    std::vector<std::shared_ptr<FlaskInfo>> flaskInfos;
    std::vector<int> enemyIdList;
    int score = 0;
};

} // namespace morvane
