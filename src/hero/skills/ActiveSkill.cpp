/*
 * Gives active skills their shared ways to work with the board: locking input, finishing once
 * movement has ended, and passing completed moves on for rewards.
 */
#include "hero/skills/ActiveSkill.h"

#include "board/Board.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"

namespace morvane {

Board& ActiveSkill::board() {
    return Board::Instance();
}

void ActiveSkill::LockInput(bool locked) {
    if (IGameLoopService* loop = GameManager::Instance().services.gameLoop.Get())
        loop->SetIgnoreInput(locked);
}

std::shared_ptr<Skill> ActiveSkill::Self() {
    return weak_from_this().lock();
}

void ActiveSkill::WaitForBoardThen(std::function<void()> done) {
    platform::Component* host = board().RoutineHost();
    if (!host) {
        Debug::LogError("The board has no routine host; the skill ends at once");
        // Without a host nothing could run the wait, so done is called directly and the skill
        // still finishes.
        done();
        return;
    }
    // The callback holds this pointer, which keeps the skill alive through the wait even if its
    // owner lets go.
    std::shared_ptr<Skill> keep = Self();
    host->StartRoutine(
        board().WaitForAllMoveCompleteBlockAndMovers([keep, done = std::move(done)] { done(); }));
}

void ActiveSkill::UseBoardRewards() {
    // The handler captures nothing and looks up the board when called, so it does not depend on
    // the skill's lifetime.
    if (UIBlockGenerator* generator = board().GetMoverGenerator())
        generator->onMoverMoveComplete = [](MoverParam& p) {
            Board::Instance().OnMoveMoveCompleteHandler(p);
        };
}

void PendingSkill::Execute() {
    Debug::LogWarning(data->name + " has no effect on the board yet");
    Complete();
}

} // namespace morvane
