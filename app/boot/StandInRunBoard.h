#pragma once
#include <memory>

namespace morvane::platform {
class Object;
}

namespace morvane {

class EnemyGameServices;

// Until the game screen is built, its stand-in lays out the run's board so that the window
// draws it: a camera over the 6 x 6 cells, the cells, and the blocks of a new run or of the
// saved one. The enemies' services stay installed while it lives.
class StandInRunBoard {
public:
    StandInRunBoard(platform::Object& screen, bool isNewGame);
    ~StandInRunBoard();
    bool Shown() const { return shown; }

private:
    std::unique_ptr<EnemyGameServices> enemies;
    bool shown = false;
};

} // namespace morvane
