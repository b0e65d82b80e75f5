/*
 * Counts empty cells, requests new blocks column by column, and drops every column until its
 * blocks are packed from row 0 upward. MoveBlock rewrites the grid at once while the tweens run
 * on, so a block's coordinates name its landing cell before it gets there. The waits follow the
 * fall through blockState, which turns to moving when a tween is made and to ready when it
 * completes.
 */
#include <cmath>

#include "board/Block.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/tween/TweenTargets.h"

namespace morvane {

int Board::FindEmptySpace() const {
    return FindEmptySpace(eBlockType::none);
}

int Board::FindEmptySpace(eBlockType) const {
    Debug::Log("<color=#abffd5>FindEmptySpace</color>");
    int empty = 0;
    for (int row = 0; row < maxRow; ++row)
        for (int col = 0; col < maxCol; ++col)
            if (!GetBlockBehaviour(row, col))
                ++empty;
    return empty;
}

void Board::FindEmptySpaceAndCreateNewBlocks(eBlockType kind) {
    Debug::Log("<color=#abffd5>FindEmptySpaceAndCreateNewBlocks</color>");
    const bool treasureChamber = HasReservedSkill(eSkill::TRASURE_CHAMBER);
    for (int col = 0; col < maxCol; ++col) {
        int empty = 0;
        for (int row = 0; row < maxRow; ++row)
            if (!GetBlockBehaviour(row, col))
                ++empty;
        // A reserved TRASURE_CHAMBER overrides the caller's kind, so every column asks for coins.
        // A full column still makes the call, with a count of 0.
        CreateBlocksInNewRow(col, empty, treasureChamber ? eBlockType::coin : kind);
    }
    UnDimAll();
}

void Board::FindEmptySpaceAndCreateNewBlocks() {
    Debug::Log(HasReservedSkill(eSkill::TRASURE_CHAMBER) ? "황금시대 스킬이 있습니다."
                                                         : "황금시대 스킬이 없습니다.");
    FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
}

// Equals sqrt(2d / g), the time to fall d from rest: distance -2 with gravity 4 gives sqrt(16) / 4
// = 1. The sign is dropped because MoveBlock passes target minus height, which is negative for a
// drop. gravity must be above zero, or the division or the root has no usable result.
float Board::FallDuration(float distance) const {
    const float g = float(gravity);
    return std::sqrt(std::fabs(distance) * 2.0f * g) / g;
}

void Board::MoveAllBlocks() {
    platform::Component* host = RoutineHost();
    if (!host) {
        Debug::LogError("MoveAllBlocks: the board has no routine host");
        return;
    }
    for (int col = 0; col < 6; ++col)
        host->StartRoutine(MoveBlock(col));
}

namespace {

void OnFallStart(const BlockRef& ref) {
    BlockBehaviour* b = ref.get();
    // Texts are hidden only if the fall begins in the fully transparent zone; an enemy starting
    // lower keeps them during the drop.
    if (b && b->BlockType() == eBlockType::enemy &&
        b->transform().localPosition().y >= BlockBehaviour::kFadeStart)
        b->ShowStatTexts(false, false);
}

void OnFallUpdate(const BlockRef& ref) {
    BlockBehaviour* b = ref.get();
    if (!b)
        return;
    const float h = b->transform().localPosition().y;
    float alpha = 0.0f;
    if (h <= BlockBehaviour::kFadeStart) {
        // Linear fade: 0 at kFadeStart, 0.5 halfway, 1 at kFadeEnd and held there below it.
        alpha = (BlockBehaviour::kFadeStart - h) / (BlockBehaviour::kFadeStart - BlockBehaviour::kFadeEnd);
        if (alpha > 1.0f)
            alpha = 1.0f;
    }
    b->SetAlpha(alpha);
}

void OnFallComplete(const BlockRef& ref) {
    BlockBehaviour* b = ref.get();
    if (!b)
        return;
    // This releases the waits that poll for moving blocks.
    b->blockState = eBlockState::ready;
    if (b->BlockType() == eBlockType::enemy) {
        const EnemyBlockBase* e = b->GetEnemyBlock();
        b->ShowStatTexts(true, e && IsCountingEnemyKind(int(e->GetEnemyType())));
    }
}

} // namespace

// Packs one column: blocks in rows 0, 2 and 5 get targets 0, 1 and 2. Scanning upward keeps target
// at or below row, so a write never lands on a block not yet read.
platform::Co Board::MoveBlock(int col) {
    int target = 0;
    for (int row = 0; row < 12; ++row) {
        BlockBehaviour* b = GetBlockBehaviour(row, col);
        if (!b)
            continue;
        const float y = b->transform().localPosition().y;
        // Set before the tween exists, so a wait begun in the same frame already sees the block as
        // moving.
        b->blockState = eBlockState::moving;
        BlockRef ref(b);
        platform::tween::moveY(b->object(), float(target), FallDuration(float(target) - y))
            .ease(platform::Ease::InOutQuad)
            .onStart([ref] { OnFallStart(ref); })
            .onUpdate([ref] { OnFallUpdate(ref); })
            .onComplete([ref] { OnFallComplete(ref); });
        b->SetCoord(target, col);
        At(target, col) = ref;
        ++target;
    }
    // The loop copied the references, so old cells above the pile still hold them. In the 0, 2, 5
    // example this clears rows 3 to 11, including the stale entry in row 5.
    for (int row = target; row < 12; ++row)
        At(row, col).reset();
    co_await platform::nextFrame();
}

bool Board::IsBlocksMoving() const {
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            if (const BlockBehaviour* b = GetBlockBehaviour(row, col))
                if (b->blockState == eBlockState::moving)
                    return true;
    return false;
}

// Looks at the whole grid, while IsBlocksMoving stops at row 5 and ignores blocks above it.
bool Board::IsAnyGridBlockMoving() const {
    for (const BlockRef& ref : blockBehaviours)
        if (const BlockBehaviour* b = ref.get())
            if (b->blockState == eBlockState::moving)
                return true;
    return false;
}

platform::Co Board::WaitForAllBlocksToMove(std::function<void()> callback) {
    auto settled = platform::until([this] { return !IsAnyGridBlockMoving(); });
    co_await settled;
    // Emptied before the callback, so whatever the callback adds to list survives.
    list.clear();
    if (callback)
        callback();
}

platform::Co Board::WaitForAllBlocksToMove() {
    auto settled = platform::until([this] { return !IsAnyGridBlockMoving(); });
    co_await settled;
    Debug::Log("<color=yellow>all movers move complete!</color>");
    if (GameManager::Instance().services.gameLoop)
        GameManager::Instance().services.gameLoop->SetIgnoreInput(false);
}

platform::Co Board::WaitForAllMoveCompleteBlockAndMovers(std::function<void()> callback) {
    auto settled = platform::until([this] { return !IsBlocksMoving(); });
    co_await settled;
    // Polled only after the blocks have settled; movers must be counted by then, or this wait ends
    // at once.
    auto landed = platform::until([] { return moverCount <= 0; });
    co_await landed;
    list.clear();
    if (callback)
        callback();
}

} // namespace morvane
