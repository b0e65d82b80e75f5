#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/BlockBehaviour.h"
#include "board/BoardFixture.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "hero/skills/SkillRegistry.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Random.h"
#include "platform/render/SpriteRenderer.h"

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

// The global source with its first integer draws pinned (the skill's own choices); every other
// draw (refill, mover paths) comes from a seeded generator. Remembers the ranges it was asked.
class PinnedRandom : public platform::Pcg32Random {
public:
    explicit PinnedRandom(std::deque<int> answers) : Pcg32Random(7), answers(std::move(answers)) {}
    int Range(int minInclusive, int maxExclusive) override {
        asked.push_back({minInclusive, maxExclusive});
        if (answers.empty())
            return Pcg32Random::Range(minInclusive, maxExclusive);
        const int a = answers.front();
        answers.pop_front();
        EXPECT_GE(a, minInclusive);
        EXPECT_LT(a, maxExclusive);
        return a;
    }
    using Pcg32Random::Range;
    std::deque<int> answers;
    std::vector<std::pair<int, int>> asked;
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
    // Uses the skill on the board as it stands, with the completion and lock logs emptied.
    std::shared_ptr<Skill> UseFresh(int id) {
        completions.clear();
        loop.locks.clear();
        frames = 0;
        return Use(id);
    }
    // One completion in the very call, and input never refused.
    void ExpectInstant(int id) {
        ExpectCompletedOnce(id);
        if (!completions.empty()) {
            EXPECT_EQ(completions[0].first, 0) << "completes in the same call";
        }
        EXPECT_TRUE(loop.locks.empty()) << "no input lock";
    }
    // The skill's own draws answer these; returns the source to read the asked ranges from.
    std::shared_ptr<PinnedRandom> Pin(std::deque<int> answers) {
        auto source = std::make_shared<PinnedRandom>(std::move(answers));
        platform::Random::Script("global", source);
        return source;
    }
    // The picture the block shows (some effects show one without recording its name).
    static std::string Shown(BlockBehaviour& b) {
        return b.sr.get() ? b.sr.get()->spriteName() : std::string();
    }
    CharacterInfo& Record() { return *GameManager::Instance().GetGameInfo()->characterInfo; }

    FakeLoop loop;
    UIBlockGenerator* generator = nullptr;
    Slot<IGameLoopService>::Token loopToken;
    std::vector<std::pair<int, int>> completions; // frame, skill id
    int frames = 0;
};

} // namespace morvane::test
