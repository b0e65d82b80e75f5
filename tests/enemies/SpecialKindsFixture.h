#pragma once
#include <array>
#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EnemyTurnFixture.h"
#include "board/Block.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/records/EventParams.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane::test {

// Integer and [0, 1] draws answered from queues in order; once a queue is empty the lowest
// answer. The kinds' draws are the only ones on the global source in these boards.
struct QueueRandom : platform::RandomSource {
    std::deque<int> ints;
    std::deque<float> units;
    std::vector<std::pair<int, int>> asked; // the integer ranges asked for
    int Range(int a, int b) override {
        if (a == -5 && b == 6)
            return 0; // a new block's tilt, not a kind's draw
        asked.emplace_back(a, b);
        if (ints.empty())
            return a;
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float a, float) override { return a; }
    float value() override {
        if (units.empty())
            return 0.0f;
        const float v = units.front();
        units.pop_front();
        return v;
    }
    platform::Vector2 insideUnitCircle() override { return {}; }
    platform::Vector3 insideUnitSphere() override { return {}; }
    int Next() override { return 0; }
    int Next(int a, int) override { return a; }
    double NextDouble() override { return 0.0; }
    void NextBytes(uint8_t* out, size_t n) override { std::fill(out, out + n, uint8_t(0)); }
};

struct SlottedSkill : Skill {
    using Skill::Skill;
    void Execute() override {}
};

// The hero as the enemies see it, of a chosen race (for the mortal-enemy rules).
struct RaceHero : IEnemyHero {
    eRaceType race = eRaceType::Human;
    bool HasFlask(eFlaskType, eFlask) const override { return false; }
    bool IsItemUpgraded(eUpgradeType) const override { return false; }
    eRaceType GetRaceType() const override { return race; }
    int GetArmorPiercing() const override { return 0; }
    int GetPoisonFor3Turns() const override { return 0; }
    void UnSealSkillSlot() override { ++unseals; }
    int unseals = 0;
};

// The game screen's driver, there so that a block leaving the board is announced.
struct QuietGameLoop : IGameLoopService {
    void SetIgnoreInput(bool) override {}
    void ResetPlayerAction() override {}
    bool AnyPopupOpened() const override { return false; }
    void SetNextSpecialAppearTurnText(const std::string&) override {}
};

// The real board, hero and special-enemy turn. Boards are pictures (top line is row 5):
// 'e' a regular skull (damage 2, health 3 of 3), 'c' a coin, 's' a shield, 'w' a sword,
// 't' a trophy, 'p' a health potion, 'm' a mana potion, 'a' an acidic potion, '.' an empty
// cell (under a special it is only a place holder); specials take their cells (damage 2,
// health 5 of 5). Every enemy is ready to attack.
class SpecialKindsWorld : public EnemyTurnWorld {
public:
    // The scenario tables reach the world through a reference.
    using EnemyTurnWorld::EnemyAt;
    using EnemyTurnWorld::hero;
    using EnemyTurnWorld::hud;
    using EnemyTurnWorld::movers;
    using EnemyTurnWorld::Special;
    using EnemyTurnWorld::ViewAt;

protected:
    void SetUp() override {
        EnemyTurnWorld::SetUp();
        random = std::make_shared<QueueRandom>();
        platform::Random::Script("global", random);
        heroToken = EnemyServices::HeroSlot().Install(raceHero);
        loopToken = GameManager::Instance().services.gameLoop.Install(loop);
        SpecialEnemyManager::Instance().onEndTurn = [this] { ++specialEnds; };
        Events::Subscribe<eEventType::DECREASE_PLAYER_HEALTH>(
            bind<&SpecialKindsWorld::OnDecreaseHealth>(this));
    }
    void TearDown() override {
        Events::Unsubscribe<eEventType::DECREASE_PLAYER_HEALTH>(
            bind<&SpecialKindsWorld::OnDecreaseHealth>(this));
        heroToken.Reset();
        loopToken.Reset();
        EnemyTurnWorld::TearDown();
    }

    // A fresh world for each row of a table after the first.
    void Row(bool first) {
        if (first)
            return;
        TearDown();
        specialEnds = 0;
        healthEvents.clear();
        raceHero.race = eRaceType::Human;
        raceHero.unseals = 0;
        endTurns = 0;
        hud = {};
        movers.made.clear();
        SetUp();
    }

    // The game screen applies these to the hero; here they are recorded and applied.
    void OnDecreaseHealth(short, const DecreasePlayerHealthParam& p) {
        healthEvents.push_back(p.Damage);
        hero->DecreaseHealth(p.Damage, p.GameLogType());
    }

    void Lay(const std::array<std::string, 6>& lines, const std::vector<Special>& specials = {}) {
        MakeBoard(lines, specials);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col) {
                const char letter = lines[size_t(5 - row)][size_t(col)];
                BlockBehaviour* here = morvane::Board::Instance().GetBlockBehaviour(row, col);
                if (letter == '.' && here && !here->IsSpecialBlock()) {
                    morvane::Board::Instance().RemoveBlock(row, col);
                    continue;
                }
                if (letter == 'w' || letter == 't') {
                    morvane::Board::Instance().RemoveBlock(row, col);
                    morvane::Board::Instance().CreateBlock(
                        row, col, letter == 'w' ? eBlockType::sword : eBlockType::trophy);
                    continue;
                }
                if (letter != 'p' && letter != 'm' && letter != 'a')
                    continue;
                morvane::Board::Instance().RemoveBlock(row, col);
                morvane::Board::Instance().CreateBlock(row, col, eBlockType::potion);
                auto* potion = dynamic_cast<PotionBlock*>(ViewAt(row, col).GetBlock());
                ASSERT_TRUE(potion);
                potion->SetPotionType(letter == 'p'   ? ePotionType::Health
                                      : letter == 'm' ? ePotionType::Mana
                                                      : ePotionType::Acidic);
            }
    }

public:
    // Every row of a kinds table: a board, what the row changes before the turns, the kinds'
    // draws, and what the board, the hero and the kinds look like once the turns have ended.
    struct Scenario {
        const char* name;
        std::array<std::string, 6> board;
        std::vector<Special> specials;
        std::function<void(SpecialKindsWorld&)> before;
        std::vector<int> draws;
        std::function<void(SpecialKindsWorld&)> check;
        int turns = 1;
    };

    // Plays each row in a fresh world; a table says what else a row starts from and which
    // kinds must have finished their turn.
    void Run(const std::vector<Scenario>& rows) {
        bool first = true;
        for (const Scenario& s : rows) {
            SCOPED_TRACE(s.name);
            Row(first);
            first = false;
            Lay(s.board, s.specials);
            hero->SetHealth(20);
            PrepareRow();
            if (s.before)
                s.before(*this);
            random->ints.assign(s.draws.begin(), s.draws.end());
            for (int t = 0; t < s.turns; ++t)
                RunSpecialTurn();
            EXPECT_EQ(specialEnds, s.turns) << "each turn ends once";
            EXPECT_TRUE(random->ints.empty()) << "every scripted draw is used";
            ExpectKindsComplete(s);
            s.check(*this);
        }
    }
    virtual void PrepareRow() {}
    // By default every special enemy on the board.
    virtual void ExpectKindsComplete(const Scenario&) {
        for (const auto& enemy : SpecialEnemyManager::Instance().specialEnemies)
            EXPECT_EQ(enemy->specialEnemyState, eSpecialEnemyState::complete);
    }

    // One special turn, stepped until it ends and then a while past it.
    void RunSpecialTurn(int frames = 600) {
        const int before = specialEnds;
        SpecialEnemyManager::Instance().StartSpecialEnemyTurn();
        EXPECT_TRUE(stepUntil([&] { return specialEnds > before; }, frames))
            << "the special turn never ended";
        stepFrames(30);
    }

    // A letter picture of the visible board: what the lines of Board take, plus 'S' for a
    // special enemy, 'P' a potion of another type, '.' an empty cell, '?' anything else.
    std::array<std::string, 6> Picture() {
        std::array<std::string, 6> lines;
        for (int row = 5; row >= 0; --row)
            for (int col = 0; col < 6; ++col) {
                BlockBehaviour* view = morvane::Board::Instance().GetBlockBehaviour(row, col);
                lines[size_t(5 - row)] += view ? Letter(*view) : '.';
            }
        return lines;
    }
    static char Letter(BlockBehaviour& view) {
        Block* block = view.GetBlock();
        switch (view.BlockType()) {
        case eBlockType::enemy:
            return view.IsSpecialBlock() ? 'S' : 'e';
        case eBlockType::coin:
            return 'c';
        case eBlockType::shield:
            return 's';
        case eBlockType::sword:
            return 'w';
        case eBlockType::trophy:
            return 't';
        case eBlockType::potion:
            switch (dynamic_cast<PotionBlock*>(block)->GetPotionType()) {
            case ePotionType::Health:
                return 'p';
            case ePotionType::Mana:
                return 'm';
            case ePotionType::Acidic:
                return 'a';
            default:
                return 'P';
            }
        default:
            return '?';
        }
    }
    EnemyBlockInfo& Info(int row, int col) { return *EnemyAt(row, col).BlockInfo(); }
    int BlocksOnBoard() { return int(morvane::Board::Instance().GetAllBlocksOnBoard().size()); }

    // Fills the skill slots named (0 to 3).
    void Skills(const std::vector<int>& slots) {
        for (int slot : slots) {
            auto info = std::make_shared<SkillInfo>();
            info->id = 2007 + slot;
            info->slotIndex = slot;
            SkillSlotManager::Instance().skills[size_t(slot)] = std::make_shared<SlottedSkill>(info);
        }
    }
    std::vector<int> FilledSlots() {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (SkillSlotManager::Instance().skills[size_t(i)])
                out.push_back(i);
        return out;
    }

    std::shared_ptr<QueueRandom> random;
    RaceHero raceHero;
    Slot<IEnemyHero>::Token heroToken;
    QuietGameLoop loop;
    Slot<IGameLoopService>::Token loopToken;
    int specialEnds = 0;
    std::vector<int> healthEvents;
};

} // namespace morvane::test
