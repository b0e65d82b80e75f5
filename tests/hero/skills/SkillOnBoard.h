#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFixture.h"
#include "board/UIBlockGenerator.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "hero/skills/SkillRegistry.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane::test {

// The game loop as the skills see it: when input was refused or given back, by frame.
class FakeLoop : public IGameLoopService {
public:
    std::function<int()> frame;
    std::vector<std::pair<int, bool>> locks;
    void SetIgnoreInput(bool ignore) override { locks.push_back({frame(), ignore}); }
    void ResetPlayerAction() override {}
    bool AnyPopupOpened() const override { return false; }
    void SetNextSpecialAppearTurnText(const std::string&) override {}
};

class SkillOnBoard : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        SkillRegistry::ResetForTests();
        SkillSlotManager::ResetForTests();
        loop.frame = [this] { return frames; };
        loopToken = GameManager::Instance().services.gameLoop.Install(loop);
        auto& gm = GameManager::Instance();
        if (!gm.GetGameInfo()->characterInfo)
            gm.GetGameInfo()->characterInfo = std::make_shared<CharacterInfo>();
        auto& record = *gm.GetGameInfo()->characterInfo;
        record.goldGoal = record.upgradeGoal = record.expGoal = 1000; // no level-up here
        generator = &platform::Object::CreateWith<UIBlockGenerator>("Generator");
        board().SetMoverGenerator(platform::Handle<UIBlockGenerator>(generator));
        Board::SetMoverCount(0);
        Events::Subscribe<eEventType::COMPLETED_SKILL>(bind<&SkillOnBoard::OnCompleted>(this));
    }
    void TearDown() override {
        Events::Unsubscribe<eEventType::COMPLETED_SKILL>(bind<&SkillOnBoard::OnCompleted>(this));
        loopToken.Reset();
        SkillSlotManager::ResetForTests();
        BoardWorld::TearDown();
    }
    void OnCompleted(short, Skill* skill) { completions.push_back({frames, skill ? skill->Id() : -1}); }
    // Uses the skill and steps until it completes, then a second more to catch a late repeat.
    std::shared_ptr<Skill> Use(int id) {
        std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(id);
        skill->Execute();
        Settle();
        return skill;
    }
    // Steps until a completion came (at most 2000 frames), then 64 more to catch a late repeat.
    void Settle() {
        for (int i = 0; i < 2000 && completions.empty(); ++i)
            Step();
        for (int i = 0; i < 64; ++i)
            Step();
    }
    void Step() {
        step();
        ++frames;
    }
    void ExpectCompletedOnce(int id) {
        ASSERT_EQ(completions.size(), 1u) << "COMPLETED_SKILL must come exactly once";
        EXPECT_EQ(completions[0].second, id);
    }

    FakeLoop loop;
    UIBlockGenerator* generator = nullptr;
    Slot<IGameLoopService>::Token loopToken;
    std::vector<std::pair<int, int>> completions; // frame, skill id
    int frames = 0;
};

} // namespace morvane::test
