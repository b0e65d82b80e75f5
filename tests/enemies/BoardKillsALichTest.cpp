/*
 * Kills a Lich through the board's coin-neighbour skill and follows it from the reliquary it
 * leaves to its return as a Lich. The kill runs until its callback fires and the reliquary is
 * read; then one player-turn event and one step must bring the Lich back with its count raised by
 * one. That count also decides the pay: at 0 the kill brings 5 experience, at 1 none.
 */
#include <gtest/gtest.h>

#include "EnemyTurnFixture.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"

namespace morvane::test {
namespace {

class BoardKillsALich : public EnemyTurnWorld {
protected:
    // The board's reward movers land at once and are only counted.
    void CountLandings() {
        // Each landing also takes one off the board's mover count, so the callback has to be in
        // place before the kill sends any.
        generator = &platform::Object::CreateWith<UIBlockGenerator>("Generator");
        Board::Instance().SetMoverGenerator(platform::Handle<UIBlockGenerator>(generator));
        generator->onMoverMoveComplete = [this](MoverParam& p) {
            landed.push_back(p.moverType);
            Board::SetMoverCount(Board::MoverCount() - 1);
        };
    }
    int Landed(eMoverType type) const { return int(std::count(landed.begin(), landed.end(), type)); }

    UIBlockGenerator* generator = nullptr;
    std::vector<eMoverType> landed;
};

// The coin-neighbour kill (the Greed skill) turns a Lich into its reliquary at once, one turn
// closer to rising than one left by the enemies' turn.
TEST_F(BoardKillsALich, ALichNextToACoinLeavesAReliquaryThatRisesOnTheNextTurn) {
    struct Case {
        const char* name;
        int generation;
        int experience;
    } cases[] = {{"a Lich that never came back", 0, 5}, {"a Lich that came back once", 1, 0}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(first);
        first = false;
        // The same fixture object serves both cases, so landings of the first would otherwise be
        // added to the second's.
        landed.clear();
        CountLandings();
        // The single coin at (0, 0) has the Lich at (0, 1) beside it; the rest are shields, so
        // there is no other enemy to kill.
        MakeBoard({"ssssss", "ssssss", "ssssss", "ssssss", "ssssss", "csssss"}, {{0, 1, eEnemyType::Lich}});
        EnemyAt(0, 1).BlockInfo()->countOfReliquary = c.generation;
        bool done = false;
        Board::Instance().KillEveryEnemyPositionedNextToACoin([&] { done = true; });
        ASSERT_TRUE(stepUntil([&] { return done; }, 3000));

        const CoinBlockInfo* coin = ReliquaryAt(0, 1);
        ASSERT_NE(coin, nullptr) << "a reliquary in the Lich's cell";
        EXPECT_EQ(coin->countOfReliquary, c.generation);
        const Reliquary* reliquary = ViewAt(0, 1).getComponent<Reliquary>();
        EXPECT_EQ(reliquary->cooldown, 0) << "one lower than a fresh reliquary's";
        EXPECT_EQ(Landed(eMoverType::exp), c.experience);
        EXPECT_EQ(Landed(eMoverType::coin), 0);

        Events::Send<eEventType::PLAYER_TURN_STATE>("PlayerTurnState");
        step();
        auto* lich = dynamic_cast<SpecialEnemyLich*>(ViewAt(0, 1).GetBlock());
        ASSERT_NE(lich, nullptr) << "risen on the first announced turn";
        EXPECT_EQ(lich->BlockInfo()->countOfReliquary, c.generation + 1);
    }
}

} // namespace
} // namespace morvane::test
