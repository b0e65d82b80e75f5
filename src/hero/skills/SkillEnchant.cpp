#include "hero/skills/SkillEnchant.h"

#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "platform/Text.h"

namespace morvane {

SkillEnchant::SkillEnchant(int id) : ActiveSkill(id) {
    Debug::Log(platform::format("skill ({0}) has been created.", id));
}

SkillEnchant::SkillEnchant(std::shared_ptr<SkillInfo> info) : ActiveSkill(std::move(info)) {
    Debug::Log(platform::format("skill ({0}) has been created by info", Id()));
}

void SkillEnchant::Execute() {
    LockInput(true);
    std::shared_ptr<Skill> keep = Self();
    auto completion = [this, keep] {
        LockInput(false);
        Debug::Log("아이템 업그레이드 스킬 종료");
        Complete();
    };
    IGameLoopService* loop = GameManager::Instance().services.gameLoop.Get();
    // No choice can open: the use still ends, or a scroll would stall its turn.
    if (!loop || !loop->OpenUpgradeForSkill(completion))
        completion();
}

} // namespace morvane
