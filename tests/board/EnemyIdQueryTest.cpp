#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace morvane::test {
namespace {

using EnemyIdQuery = BoardWorld;

// The hero asks the board by record id for the Corrosive, Defiler and Sealer.
TEST_F(EnemyIdQuery, FindsAnEnemyByItsRecordId) {
    MakeBoard({"cccccc", "cccccc", "ccEccc", "cccccc", "cccccc", "cccecc"});
    const IBoardService& service = board();
    EXPECT_TRUE(service.HasEnemyWithId(100));
    EXPECT_FALSE(service.HasEnemyWithId(132));
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"});
    EXPECT_FALSE(service.HasEnemyWithId(100));
}

} // namespace
} // namespace morvane::test
