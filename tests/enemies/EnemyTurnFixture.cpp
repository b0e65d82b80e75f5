/*
 * Keeps a reward mover in flight for 0.1 s, then takes it off the board's mover count.
 */
#include "EnemyTurnFixture.h"

namespace morvane::test {

platform::Co LandingMovers::Fly() {
    co_await platform::seconds(0.1);
    Board::SetMoverCount(Board::MoverCount() - 1);
}

} // namespace morvane::test
