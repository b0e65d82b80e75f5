#pragma once
#include <memory>

#include "enemies/special/SpecialEnemyBlock.h"

namespace morvane {

// The DarkSanta rare enemy (138), made over its own record kind: a hit it survives turns a
// block outside the traced path into a dark gift.
class SpecialEnemyDarkSanta : public SpecialEnemyBlock {
public:
    explicit SpecialEnemyDarkSanta(std::shared_ptr<DarkSantaBlockInfo> info)
        : SpecialEnemyBlock(info), darkSantaInfo(std::move(info)) {}

protected:
    void OnSurviveHit() override;

private:
    std::shared_ptr<DarkSantaBlockInfo> darkSantaInfo;
};

} // namespace morvane
