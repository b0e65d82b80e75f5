#pragma once
#include <functional>
#include <memory>
#include <string>

#include "hero/skills/Skill.h"

namespace morvane {

class Board;

// What the active skills share: the board, the input lock and the once-only completion.
class ActiveSkill : public Skill {
public:
    using Skill::Skill;

protected:
    static Board& board();
    // Refuses or gives back the player's input while the board changes.
    static void LockInput(bool locked);
    // Keeps this skill alive in routines that outlive the caller's reference (Wish leaves its
    // slot while it runs).
    std::shared_ptr<Skill> Self();
    // Starts the settle wait on the board's routine host; `done` runs once the blocks have
    // landed and the movers arrived. Without a host it runs at once.
    void WaitForBoardThen(std::function<void()> done);
    // The rewards that follow land on the board's own handler, which applies their gains.
    static void UseBoardRewards();
};

// A skill whose effect waits for the board flows it needs; using it only completes, so a
// turn never stalls on it.
class PendingSkill : public ActiveSkill {
public:
    using ActiveSkill::ActiveSkill;
    void Execute() override;
};

} // namespace morvane
