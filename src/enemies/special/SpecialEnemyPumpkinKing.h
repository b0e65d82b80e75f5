#pragma once
#include <memory>

#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The PumpkinKing rare enemy (137), made over its own record kind.
class SpecialEnemyPumpkinKing : public SpecialEnemyBlock {
public:
    explicit SpecialEnemyPumpkinKing(std::shared_ptr<PumpkinKingEnemyBlockInfo> info)
        : SpecialEnemyBlock(info), pumpkinKingInfo(std::move(info)) {}

    const std::shared_ptr<PumpkinKingEnemyBlockInfo>& PumpkinKingInfo() const { return pumpkinKingInfo; }

    // Hands the stored stats on to the enemies the killing move leaves alive.
    void Distribute();

protected:
    void OnDie() override { Distribute(); }

private:
    std::shared_ptr<PumpkinKingEnemyBlockInfo> pumpkinKingInfo;
};

} // namespace morvane
