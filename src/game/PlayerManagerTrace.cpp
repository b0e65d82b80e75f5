// The finger's side of a move: the press, the block under the pointer, the trace growing under
// the selection rules, back-tracking, the rune loop, the line, the dimming, the long press and
// every way a trace is abandoned.
#include <algorithm>
#include <cmath>
#include <string>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "enemies/EnemyBlockView.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "game/GameLoopServices.h"
#include "game/PlayerManager.h"
#include "game/TurnStates.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"

namespace morvane {
namespace {

// With cells one unit apart, a diagonal step measures about 1.4142 and passes by a thin margin,
// while a block two cells away measures 2 and is refused. A change in block spacing needs a
// matching change here.
constexpr float kNeighbourDistance = 1.42f; // centre to centre: the eight neighbours, no farther

IGameScreenHud* hud() {
    return GameLoopServices::Hud().Get();
}

bool isSwordOrEnemy(eBlockType type) {
    return type == eBlockType::sword || type == eBlockType::enemy;
}

// Gives null for a collider that carries no BlockBehaviour and for one whose block model is gone,
// so a non-null result can be asked for GetBlock() without another check.
BlockBehaviour* blockOf(platform::CircleCollider* hit) {
    if (!hit)
        return nullptr;
    BlockBehaviour* block = hit->object().getComponent<BlockBehaviour>();
    return block && block->GetBlock() ? block : nullptr;
}

// Flattens the point to z = 0. Without a main camera the screen coordinates pass through
// unconverted, so callers still get a point to test.
platform::Vector3 worldPointOf(const platform::Vector2& screen) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera)
        return {screen.x, screen.y, 0.0f};
    const platform::Vector3 w = camera->screenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, 0.0f};
}

bool isArrowSword(const BlockBehaviour& block) {
    const SwordBlock* sword = block.GetSwordBlock();
    return block.BlockType() == eBlockType::sword && sword && sword->GetWeaponType() == eWeaponType::arrow;
}

// An unselected enemy shows its real armour and health again, without the kill mark.
void unselect(BlockBehaviour& block) {
    block.UnSelect();
    if (block.BlockType() == eBlockType::enemy)
        EnemyBlockView::ClearExpectedHitDamage(block);
}

} // namespace

// ---- the frame ----------------------------------------------------------------------------

void PlayerManager::Update() {
    using platform::Input;
    if (!CanProcessInput())
        return;
    // Press and release frames return early, so the hold timer and the tracing below run only on
    // frames in between. A block first reached on the release frame is therefore not added.
    if (Input::GetMouseButtonDown(0)) {
        HandleMousePress(Input::mousePosition().xy());
        // A click shorter than a frame still ends its press.
        if (Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0))
            HandleMouseRelease();
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        HandleMouseRelease();
        return;
    }
    if (isPressed) {
        // Hold time grows only while a block is under the pointer, and in unscaled time, so
        // slowing or pausing the game clock does not change how long a long press takes.
        if (BlockBehaviour* under = GetBlockUnderMouse()) {
            pressDuration += platform::Runtime::Instance().unscaledDeltaTime();
            // longMessageDisplayed lets the action fire once per press; HandleMousePress clears it
            // for the next one.
            if (pressDuration >= maxPressDuration && !longMessageDisplayed) {
                longMessageDisplayed = true;
                HandleLongPressAction();
            }
            // On a block other than the recorded one the timer falls back to zero, so a finger
            // sweeping over many blocks does not add up to a long press.
            if (under != lastPressedBlock.get())
                ResetAutoMode();
            UpdatePressDurationForSemiAuto();
        }
    }
    // isDown is set only when the press landed on a collider. A press on empty space that then
    // slides onto blocks traces nothing.
    if (isDown) {
        UpdateUIDamage();
        HandleBlockSelection();
    }
    // Both resets clear isPressed and isDown, so the fingers still on the screen trace nothing
    // more and their release is ignored until a new press begins.
    if (isDown && Input::touchCount() == 2)
        HandleMultiTouchReset();
    if (Input::GetKeyDown(platform::KeyCode::Escape))
        HandleEscapeKey();
}

// The cast also fails on a null state, so input stays closed when there is no current turn state
// as well as in any state other than the player's turn.
bool PlayerManager::CanProcessInput() const {
    const auto state = TurnManager::Instance().GetState();
    return dynamic_cast<const PlayerTurnState*>(state.get()) != nullptr && IsInputOpen();
}

const std::vector<BlockRef>& PlayerManager::List() const {
    return Board::Instance().GetList();
}

// The trace in the order it was made: front is the first block, back the latest. Entries whose
// block or model has gone are skipped, so callers may dereference every result.
std::vector<BlockBehaviour*> PlayerManager::TracedBlocks() const {
    std::vector<BlockBehaviour*> out;
    for (const BlockRef& ref : List())
        if (BlockBehaviour* b = ref.get(); b && b->GetBlock())
            out.push_back(b);
    return out;
}

// ---- picking ------------------------------------------------------------------------------

BlockBehaviour* PlayerManager::GetBlockUnderMouse() const {
    const platform::Vector3 world = worldPointOf(platform::Input::mousePosition().xy());
    return blockOf(platform::Physics2D::OverlapPoint(world.xy()));
}

// True means that some collider was hit, not that it is a usable block: hit can still be null.
// HandleBlockSelection therefore tests both.
bool PlayerManager::TryRaycast(BlockBehaviour*& hit) const {
    hit = nullptr;
    platform::Camera* camera = platform::Camera::main();
    if (!camera)
        return false;
    platform::CircleCollider* collider =
        platform::Physics2D::RaycastFromScreen(*camera, platform::Input::mousePosition().xy());
    if (!collider)
        return false;
    hit = blockOf(collider);
    return true;
}

// ---- press and release --------------------------------------------------------------------

void PlayerManager::HandleMousePress(const platform::Vector2& screenPosition) {
    isPressed = true;
    pressDuration = 0.0f;
    pressPosition = screenPosition;
    longMessageDisplayed = false;
    isAutoModeActive = false;
    const platform::Vector3 world = worldPointOf(pressPosition);
    if (platform::CircleCollider* hit = platform::Physics2D::OverlapPoint(world.xy())) {
        // Any collider opens the trace, even one without a usable block; in that case
        // lastPressedBlock is left empty.
        isDown = true;
        BlockBehaviour* block = blockOf(hit);
        lastPressedBlock = block ? block->handle<BlockBehaviour>() : BlockRef();
    } else {
        lastPressedBlock = {};
        isDown = false;
    }
}

// With ignoreInput set, the release changes nothing, not even the press fields. After a pumpkin or
// dark gift, the routine that clears ignoreInput also calls ResetPlayerAction, which tidies up a
// press that ended meanwhile.
void PlayerManager::HandleMouseRelease() {
    if (!isPressed || ignoreInput)
        return;
    ResetAutoMode();
    if (TracedBlocks().empty()) {
        // Nothing was traced: the press ends, so that a pointer moving without its button
        // traces nothing.
        ResetPressState();
        return;
    }
    // Clears only the fields of the press. The list is untouched, so the count below still sees
    // the whole trace.
    ResetPressState();
    // Three blocks make a move: a trace of two goes to HandleInsufficientConnections, a trace of
    // three tries BeginMove.
    if (TracedBlocks().size() >= 3) {
        // A move only while input is open for one; otherwise the trace is let go.
        if (!BeginMove()) {
            ResetPlayerAction();
            return;
        }
        // While this is set, ChangedTrace does not recompute the enemies' hit previews, so list
        // changes made during the resolution leave the shown hits as they were.
        resolving = true;
        ProcessSuccessfulSelection();
        resolving = false;
    } else {
        HandleInsufficientConnections();
    }
    // HandleBlockSelection ignores a hit equal to this block, so without the reset a new press on
    // the same block would not start a trace.
    currentBlockBehaviour = {};
}

void PlayerManager::ResetPressState() {
    if (IGameScreenHud* display = hud())
        display->HideSpecialDescription();
    isPressed = false;
    pressDuration = 0.0f;
    pressPosition = {};
    isDown = false;
}

// Runs at release, and also from Update on each frame the pointer is over a block other than the
// recorded one, so it has to be harmless when repeated.
void PlayerManager::ResetAutoMode() {
    isAutoModeActive = false;
    pressDuration = 0.0f;
    semiAutoCoroutine.stop();
}

// ---- the selection rules ------------------------------------------------------------------

void PlayerManager::HandleBlockSelection() {
    // Runs every frame while the finger is down but acts only when the block under it changes, so
    // resting on one block does not add or back-track again.
    BlockBehaviour* hit = nullptr;
    if (!TryRaycast(hit) || !hit || hit == currentBlockBehaviour.get())
        return;
    BlockBehaviour* prev = currentBlockBehaviour.get();
    // Updated before any rule is checked, so a refused block becomes current too. The previous
    // block handed on is thus where the finger was, which need not be the end of the trace.
    currentBlockBehaviour = hit->handle<BlockBehaviour>();
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    if (std::find(traced.begin(), traced.end(), hit) != traced.end())
        HandleRevisitedBlock(prev, *hit);
    else
        HandleNewBlockSelection(prev);
}

void PlayerManager::HandleNewBlockSelection(BlockBehaviour* prevBlockBehaviour) {
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    if (traced.empty()) {
        HandleFirstBlockSelection();
        return;
    }
    BlockBehaviour* current = currentBlockBehaviour.get();
    // Measured from the last traced block, not from the finger's previous block. After crossing a
    // refused block, the finger can still go on with any neighbour of the trace's end.
    const float distance =
        platform::Vector3::Distance(traced.back()->transform().position(), current->transform().position());
    if (distance <= kNeighbourDistance)
        HandleAdjacentBlockSelection(prevBlockBehaviour);
}

void PlayerManager::HandleFirstBlockSelection() {
    BlockBehaviour* current = currentBlockBehaviour.get();
    if (!current)
        return;
    Board& board = Board::Instance();
    switch (current->BlockType()) {
    case eBlockType::trophy: {
        // This copy keeps the model alive after RemoveBlock takes the block off the board; the
        // GET_TROPHY event below still needs it.
        std::shared_ptr<Block> trophy = current->block;
        board.RemoveBlock(*current);
        board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
        board.MoveAllBlocks();
        struct Settle {
            static platform::Co Run(platform::Handle<PlayerManager> self) {
                co_await Board::Instance().WaitForAllMoveCompleteBlockAndMovers(nullptr);
                with(self, [](PlayerManager& p) { p.OnTrophySettled(); });
            }
        };
        StartRoutine(Settle::Run(handle<PlayerManager>()));
        if (auto* model = dynamic_cast<TrophyBlock*>(trophy.get()))
            Events::Send<eEventType::GET_TROPHY>(*model);
        return;
    }
    case eBlockType::pumpkin:
    case eBlockType::dark_gift: {
        if (current->BlockType() == eBlockType::pumpkin)
            PlayerActionCompleteSelectPumpkinBlock(*current);
        else
            PlayerActionCompleteSelectDarkGiftBlock(*current);
        // Set before the routine starts, because the routine is what clears it. Set afterwards, it
        // could stay on if the wait finished at once.
        ignoreInput = true;
        struct Settle {
            static platform::Co Run(platform::Handle<PlayerManager> self) {
                co_await Board::Instance().WaitForAllMoveCompleteBlockAndMovers(nullptr);
                with(self, [](PlayerManager& p) {
                    p.SetIgnoreInput(false);
                    p.ResetPlayerAction();
                });
            }
        };
        StartRoutine(Settle::Run(handle<PlayerManager>()));
        return;
    }
    default:
        // An ordinary first block opens the kind stack. Its kind is pushed before UpdateDimBlock,
        // which reads the top of the stack to decide what stays lit.
        PlaySelectedBlockTypeSound(current->BlockType());
        AddList(*current);
        current->GetBlock()->isOuter = true;
        blockTypeStack.push_back(current->BlockType());
        current->Select();
        CheckEnemyBlock(*current);
        UpdateDimBlock();
        return;
    }
}

void PlayerManager::OnTrophySettled() {
    Board& board = Board::Instance();
    // The trace and isDown are dropped before saving, so a failed save still leaves them clear.
    // The finger must press again to start a trace.
    board.ClearBlockList();
    currentBlockBehaviour = {};
    ClearList();
    isDown = false;
    try {
        board.SaveBoard();
        GameManager::Instance().SaveGameInfo();
    } catch (const SaveFileError&) {
        // Logged by the save; the next turn saves again.
    }
}

// For a block that fits the current kind, which is why the kind stack is left alone. AddList comes
// before UpdateLine because the line is drawn from the list.
void PlayerManager::TakeIntoTrace(BlockBehaviour& block, bool withSound) {
    if (withSound)
        PlaySelectedBlockTypeSound(block.BlockType());
    AddList(block);
    block.Select();
    block.Dim(false);
    UpdateLine();
}

void PlayerManager::HandleAdjacentBlockSelection(BlockBehaviour* prevBlockBehaviour) {
    BlockBehaviour* current = currentBlockBehaviour.get();
    if (!current)
        return;
    const eBlockType kind = current->BlockType();
    // After a chain anything follows but a trophy or a pumpkin, and sets the kind to follow.
    if (prevBlockBehaviour && prevBlockBehaviour->BlockType() == eBlockType::chain) {
        if (kind == eBlockType::trophy || kind == eBlockType::pumpkin)
            return;
        // The stack holds the kind of the first block plus one entry for each block taken after a
        // chain. Sword, sword, chain, coin gives sword, coin, and from then on coins match.
        // HandleAlreadySelectedBlock relies on this count.
        blockTypeStack.push_back(kind);
        AddList(*current);
        current->Select();
        CheckEnemyBlocks();
        UpdateLine();
        UpdateDimBlock();
        return;
    }
    // A chain joins any kind and pushes nothing here: the old kind stays on top until the next
    // block decides what follows.
    if (kind == eBlockType::chain) {
        AddList(*current);
        current->Select();
        current->Dim(false);
        UpdateLine();
        return;
    }
    const eBlockType top = blockTypeStack.empty() ? eBlockType::none : blockTypeStack.back();
    // Swords and enemies count as one kind, so a trace can mix them freely while the top stays
    // whichever came first.
    if (isSwordOrEnemy(top)) {
        if (isSwordOrEnemy(kind)) {
            TakeIntoTrace(*current, true);
            // Reached only when a sword or enemy has just joined a trace of that pair.
            if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
                tutorials->CheckFirstMatchSwordAndSkull();
        } else if (prevBlockBehaviour && isArrowSword(*prevBlockBehaviour)) {
            // One block of any kind may follow an arrow; it stays dimmed.
            const std::vector<BlockBehaviour*> traced = TracedBlocks();
            // The arrow must itself be in the trace, since the finger may have come from one that
            // was refused. The kind stack is unchanged: after arrow and coin, a second coin is
            // refused, while a sword or a chain can follow.
            if (std::find(traced.begin(), traced.end(), prevBlockBehaviour) != traced.end()) {
                AddList(*current);
                current->Select();
                UpdateLine();
            }
        }
    } else if (kind == top) {
        TakeIntoTrace(*current, true);
    }
    CheckEnemyBlocks();
    // Only a straight step sets the mark here; a diagonal one does not. HandleClosedPath rewrites
    // the marks of the whole board before it looks for enclosed blocks.
    if (prevBlockBehaviour &&
        (prevBlockBehaviour->Row() == current->Row() || prevBlockBehaviour->Col() == current->Col()))
        current->GetBlock()->isOuter = true;
}

void PlayerManager::HandleRevisitedBlock(BlockBehaviour* prevBlockBehaviour, BlockBehaviour& block) {
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    // The loop closes only on the first block, with the RUNE skill reserved, at least four blocks
    // traced, and the last one directly beside the first by row or column. From (1,0) back to
    // (0,0) the sum is 1 and passes; from (1,1) it is 2, and the touch counts as back-tracking,
    // which cuts the trace to its first block.
    const bool closesLoop =
        Board::Instance().HasReservedSkill(eSkill::RUNE) && !traced.empty() &&
        traced.front()->Row() == block.Row() && traced.front()->Col() == block.Col() && traced.size() > 3 &&
        Board::IsClosedPath(traced) &&
        std::abs(traced.back()->Row() - block.Row()) + std::abs(traced.back()->Col() - block.Col()) == 1;
    if (closesLoop)
        HandleClosedPath();
    else
        HandleAlreadySelectedBlock(prevBlockBehaviour);
}

void PlayerManager::HandleClosedPath() {
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    // The loop's own blocks are never enclosed, whichever way the finger came onto them; a mark
    // left on an untraced block (a refused block the finger crossed, an earlier capture) would
    // hide an enclosed one.
    for (BlockBehaviour* b : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (b && b->GetBlock())
            b->GetBlock()->isOuter = std::find(traced.begin(), traced.end(), b) != traced.end();
    enclosedBlocks.clear();
    for (BlockBehaviour* b : Board::Instance().GetInnerBlocks(traced))
        enclosedBlocks.push_back(b->handle<BlockBehaviour>());
    // Set only once the enclosed blocks are stored, and before the previews are refreshed, because
    // EnclosedBlocks returns nothing until it is true.
    loopClosed = true;
    CheckEnemyBlocks();
    DebugList();
    // A closed loop has no leading end for the arrow to mark. UpdateLine brings the arrow back and
    // opens the line when the trace is next redrawn.
    if (platform::Object* arrow = arrowGo.get())
        arrow->setActive(false);
    if (platform::LineRenderer* drawn = line.get()) {
        std::vector<platform::Vector3> points;
        for (BlockBehaviour* b : traced)
            points.push_back(b->transform().position());
        drawn->setPositions(points);
        drawn->loop = true;
    }
}

std::vector<BlockBehaviour*> PlayerManager::EnclosedBlocks() const {
    std::vector<BlockBehaviour*> out;
    // ChangedTrace reopens the loop by clearing this flag alone. The stored handles from the old
    // loop may remain, so the flag decides whether they count.
    if (!loopClosed)
        return out;
    for (const BlockRef& ref : enclosedBlocks)
        if (BlockBehaviour* b = ref.get(); b && b->GetBlock())
            out.push_back(b);
    return out;
}

// Back-tracking: the revisited block becomes the end of the trace and everything after it is let
// go.
void PlayerManager::HandleAlreadySelectedBlock(BlockBehaviour*) {
    BlockBehaviour* current = currentBlockBehaviour.get();
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    const auto at = std::find(traced.begin(), traced.end(), current);
    if (at == traced.end())
        return;
    const int index = int(at - traced.begin());
    // The dropped blocks are unselected while the local copy still names them. In a trace of five,
    // returning to index 1 drops 5 - 1 - 1 = 3 blocks starting at index 2; returning to the last
    // block drops none.
    for (auto it = at + 1; it != traced.end(); ++it)
        unselect(**it);
    RemoveRangeList(index + 1, int(traced.size()) - index - 1);
    size_t chains = 0;
    for (BlockBehaviour* b : TracedBlocks())
        chains += b->BlockType() == eBlockType::chain ? 1 : 0;
    // Pops the kinds brought in by chains that were just cut. For sword, sword, chain, coin, going
    // back to the second sword leaves no chain, so the stack shrinks to sword and coins are
    // refused again.
    while (blockTypeStack.size() > chains + 1)
        blockTypeStack.pop_back();
    UpdateDimBlock();
    CheckEnemyBlocks();
    UpdateLine();
}

// ---- changing the trace -------------------------------------------------------------------

void PlayerManager::AddList(BlockBehaviour& block) {
    // The board holds the list. The add and remove helpers here all end in ChangedTrace, so a
    // change made around them would leave the loop flag and the previews stale.
    Board::Instance().AddList(block);
    Debug::Log(platform::format("PlayerManager: traced {0}", Board::Instance().GetList().size()));
    // Haptic feedback counts as on when the player has no stored setting.
    if (PlayerPrefsManager::Instance().GetInt("haptic_feedback", 1) > 0)
        platform::Haptics::Instance().LightTap();
    ChangedTrace();
    // A block listed by the resolution itself (the rune's enclosed blocks) gets its hit
    // preview too, as the resolution commits it.
    if (block.BlockType() == eBlockType::enemy)
        CheckEnemyBlock(block);
}

void PlayerManager::RemoveAtList(int index) {
    // The removal helpers edit a copy and hand the whole list back through SetList. When nothing
    // is to be removed they return early, without ChangedTrace, so a closed loop stays closed.
    std::vector<BlockRef> blocks = List();
    if (index < 0 || index >= int(blocks.size()))
        return;
    blocks.erase(blocks.begin() + index);
    Board::Instance().SetList(std::move(blocks));
    ChangedTrace();
}

void PlayerManager::RemoveList(BlockBehaviour& block) {
    std::vector<BlockRef> blocks = List();
    const auto at =
        std::find_if(blocks.begin(), blocks.end(), [&](const BlockRef& r) { return r.get() == &block; });
    if (at == blocks.end())
        return;
    blocks.erase(at);
    Board::Instance().SetList(std::move(blocks));
    ChangedTrace();
}

void PlayerManager::RemoveAllList(const std::function<bool(BlockBehaviour&)>& predicate) {
    std::vector<BlockRef> blocks = List();
    const auto from = std::remove_if(blocks.begin(), blocks.end(), [&](const BlockRef& r) {
        BlockBehaviour* b = r.get();
        // An entry whose block no longer exists is kept, since the predicate has nothing to test.
        return b && predicate(*b);
    });
    if (from == blocks.end())
        return;
    blocks.erase(from, blocks.end());
    Board::Instance().SetList(std::move(blocks));
    ChangedTrace();
}

void PlayerManager::RemoveRangeList(int index, int count) {
    std::vector<BlockRef> blocks = List();
    // The range is clamped to the list: with five entries, index 3 and count 10 remove two. An
    // index at or past the end leaves a count of zero or less, and nothing happens.
    index = std::max(0, index);
    count = std::min(count, int(blocks.size()) - index);
    if (count <= 0)
        return;
    blocks.erase(blocks.begin() + index, blocks.begin() + index + count);
    Board::Instance().SetList(std::move(blocks));
    ChangedTrace();
}

void PlayerManager::ChangedTrace() {
    // Any change to the list reopens the loop, so the enclosed blocks of an earlier shape cannot
    // be counted for the new one.
    loopClosed = false;
    CheckUppercut();
    // While the finger traces, every traced enemy shows the hit of the trace as it now
    // stands; the resolution's own trimming keeps the hits the player saw.
    if (!didPlayerAction && !resolving)
        CheckEnemyBlocks();
    DebugList();
}

// ---- drawing ------------------------------------------------------------------------------

void PlayerManager::UpdateLine() {
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    std::vector<platform::Vector3> points;
    for (BlockBehaviour* b : traced) {
        const platform::Vector3 p = b->transform().position();
        points.push_back({p.x, p.y, 0.0f});
    }
    if (platform::LineRenderer* drawn = line.get()) {
        // HandleClosedPath may have left the line closed, so each redraw opens it again.
        drawn->loop = false;
        drawn->setPositions(points);
    }
    platform::Object* arrow = arrowGo.get();
    if (!arrow)
        return;
    // The arrow needs a direction, taken from the last two points, so it shows only from the
    // second block on.
    arrow->setActive(points.size() >= 2);
    if (points.size() < 2)
        return;
    arrow->transform().setPosition(points.back());
    arrow->transform().setEulerAngles({0.0f, 0.0f, CalculateAngle(points[points.size() - 2], points.back())});
}

float PlayerManager::CalculateAngle(const platform::Vector3& from, const platform::Vector3& to) {
    const platform::Vector3 d = to - from;
    // Zero points up and angles grow anticlockwise: left gives 90, down 180, right -90 and so 270.
    float degrees = std::atan2(-d.x, d.y) * 57.29578f;
    if (degrees < 0.0f)
        degrees += 360.0f;
    // A tiny negative angle can round to exactly 360 once 360 is added; it becomes 0, which keeps
    // the result below 360.
    return degrees >= 360.0f ? 0.0f : degrees;
}

void PlayerManager::UpdateDimBlock() {
    const std::vector<BlockBehaviour*> all = Board::Instance().GetAllBlockBehavioursOnBoard();
    // Everything is dimmed first and the usable blocks are lit afterwards, so no earlier state
    // carries over. A block without a model stays dimmed.
    for (BlockBehaviour* b : all)
        if (b)
            b->Dim(true);
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    const eBlockType top = blockTypeStack.empty() ? eBlockType::none : blockTypeStack.back();
    for (BlockBehaviour* b : all) {
        if (!b || !b->GetBlock())
            continue;
        const eBlockType kind = b->BlockType();
        // An empty trace lights the whole board. Traced blocks stay lit whatever their kind, which
        // matters after a chain, when the earlier part of the trace no longer matches the top.
        const bool usable = traced.empty() || kind == top || kind == eBlockType::chain ||
                            (isSwordOrEnemy(top) && isSwordOrEnemy(kind)) ||
                            std::find(traced.begin(), traced.end(), b) != traced.end();
        if (usable)
            b->Dim(false);
    }
}

// ---- abandoning ---------------------------------------------------------------------------

void PlayerManager::ResetPlayerAction() {
    if (IGameScreenHud* display = hud())
        display->HideSpecialDescription();
    isPressed = false;
    pressDuration = 0.0f;
    currentBlockBehaviour = {};
    longMessageDisplayed = false;
    pressPosition = {};
    isDown = false;
    isAutoModeActive = false;
    // The work list of a move being resolved, or of a board effect, is not the finger's.
    if (didPlayerAction)
        return;
    // The order matters: deselecting walks the list, so it comes before ClearList, and dimming
    // comes last so that it finds an empty trace and lights the board.
    blockTypeStack.clear();
    ResetLineRenderer();
    DeselectAllBlocksInList();
    ClearList();
    UpdateDimBlock();
}

void PlayerManager::HandleInsufficientConnections() {
    // Covers the whole board, so enemies outside the trace get their real armour and health shown
    // again too.
    UnSelectAllBlocks();
    ClearExpectedGauges();
    ClearUppercutText();
    ResetEnemyImmunity();
    ResetLineRenderer();
    DeselectAllBlocksInList();
    ClearInternalState();
}

void PlayerManager::ResetLineRenderer() {
    if (platform::LineRenderer* drawn = line.get()) {
        drawn->setPositionCount(0);
        drawn->loop = false;
    }
    if (platform::Object* arrow = arrowGo.get())
        arrow->setActive(false);
}

void PlayerManager::UnSelectAllBlocks() {
    for (BlockBehaviour* b : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (b && b->GetBlock())
            unselect(*b);
}

void PlayerManager::DeselectAllBlocksInList() {
    for (BlockBehaviour* b : TracedBlocks())
        unselect(*b);
}

void PlayerManager::ClearInternalState() {
    currentBlockBehaviour = {};
    ClearList();
    blockTypeStack.clear();
    // Must follow the clearing of the list and the stack, or the board would be dimmed for the
    // trace just dropped.
    UpdateDimBlock();
}

void PlayerManager::HandleMultiTouchReset() {
    ResetPlayerAction();
}

void PlayerManager::HandleEscapeKey() {
    ResetPlayerAction();
}

// ---- the long press -----------------------------------------------------------------------

void PlayerManager::HandleLongPressAction() {
    BlockBehaviour* current = currentBlockBehaviour.get();
    if (!current || !current->GetBlock())
        return;
    IGameScreenHud* display = hud();
    // The long press applies only while exactly one block is traced, so once the finger has drawn
    // on to a second block none of the popups opens.
    const size_t traced = TracedBlocks().size();
    // With this toggle on, the ordinary enemy description is skipped altogether, even when no
    // popup is shown.
    if (GameManager::Instance().useChangeBlockToggle2) {
        if (traced == 1 && display)
            display->ShowDebugChangeToOtherPopup(*current);
        return;
    }
    if (current->BlockType() != eBlockType::enemy || traced != 1 || !display)
        return;
    EnemyBlockBase* enemy = current->GetEnemyBlock();
    if (enemy && enemy->GetEnemyType() != eEnemyType::Regular) {
        // Without block info, the numeric value of the enemy type stands in as the id, for both
        // the description and the mortal-enemy check.
        const int id = enemy->GetBlockInfo() ? enemy->GetBlockInfo()->id : int(enemy->GetEnemyType());
        display->ShowSpecialDescription(id, current->IsMortalEnemy(id), current->transform().position());
    } else {
        display->ShowDebugChangeToSpecialPopup(*current);
    }
}

void PlayerManager::PlaySelectedBlockTypeSound(eBlockType type) {
    const char* prefix = nullptr;
    switch (type) {
    case eBlockType::coin:
        prefix = "coinstart";
        break;
    case eBlockType::enemy:
        prefix = "skull";
        break;
    case eBlockType::potion:
        prefix = "potionstart";
        break;
    case eBlockType::shield:
        prefix = "shieldstart";
        break;
    case eBlockType::sword:
        prefix = "swordstart";
        break;
    default:
        // Kinds without a prefix, such as a chain, stay silent.
        return;
    }
    // The digit picks one of the numbered variants of the sound: skull with 2 plays "skull2".
    const int digit = platform::Random::global().Range(1, 4);
    platform::Audio::Instance().PlaySound(std::string(prefix) + std::to_string(digit));
}

} // namespace morvane
