/*
 * Runs the board-wide effects: area and edge harvests, kills around given blocks, the removal of a
 * row, and teleports. The harvests and kills put their victims into the shared work list, remove
 * them, refill the gaps, start the fall and run their completion from a coroutine once the board
 * has settled. Because that list is shared, effects must not overlap, and a leftover entry would
 * be treated as a victim. Teleports run as one coroutine held in teleportRoutine, which replaces
 * the visible blocks and turns away a second request meanwhile.
 */
#include <algorithm>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/Cell.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

namespace {

// Does nothing while no game loop service is registered.
void SetIgnoreInput(bool ignore) {
    if (IGameLoopService* loop = GameManager::Instance().services.gameLoop.Get())
        loop->SetIgnoreInput(ignore);
}

// Steps of row, then column; row 0 is the bottom, so -1, 0 is the cell below. Both tables hold the
// same eight neighbours in a different order, which sets the order of the list or result they
// fill.
constexpr int kAreaOffsets[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int kNeighbourOffsets[8][2] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                         {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// Compares the objects behind the references, so an entry whose block is gone does not match a
// block in hand.
bool Listed(const std::vector<BlockRef>& list, const BlockBehaviour* b) {
    return std::any_of(list.begin(), list.end(), [b](const BlockRef& r) { return r.get() == b; });
}

} // namespace

// With no host the result is an empty Routine, the same state CoTeleport leaves in teleportRoutine
// when it is over.
platform::Routine Board::StartOnHost(platform::Co co) {
    if (platform::Component* host = RoutineHost())
        return host->StartRoutine(std::move(co));
    return {};
}

// The order is fixed: new blocks must stand in the waiting rows before the fall starts, and the
// wait comes last so that it finds them moving. The completion can run after the caller has
// returned, so callers capture their callback by value.
void Board::SettleAndCallBack(std::function<void()> completion) {
    FindEmptySpaceAndCreateNewBlocks();
    MoveAllBlocks();
    StartOnHost(WaitForAllMoveCompleteBlockAndMovers(std::move(completion)));
}

// Refused coins and potions are passed over silently; other refused types are logged.
void Board::AddCollectableBlockToList(BlockBehaviour& block) {
    if (IsCollectableBlockToList(block)) {
        AddList(block);
        return;
    }
    const eBlockType type = block.BlockType();
    if (type != eBlockType::coin && type != eBlockType::potion)
        Debug::Log(platform::format("{0} 은 수집 대상이 아닙니다.", type));
}

// A null target means a random visible cell. If that cell is empty nothing is listed, but the
// board still settles and the callback still runs.
void Board::CollectRandom3x3Blocks(std::function<void()> callback, BlockBehaviour* target) {
    Debug::Log("영역 수확기 스킬 시작");
    // Everything in the list is paid and removed below, so leftovers must go first.
    list.clear();
    if (!target) {
        const int row = platform::Random::Range(0, 6);
        const int col = platform::Random::Range(0, 6);
        target = GetBlockBehaviour(row, col);
    }
    if (target) {
        AddCollectableBlockToList(*target);
        const int row = target->Row(), col = target->Col();
        // The centre may sit on the rim, where cells off the grid are skipped: a centre at 0, 0
        // leaves the neighbours 0, 1, then 1, 0, then 1, 1.
        for (const auto& o : kAreaOffsets)
            if (IsValidBlockIndex(row + o[0], col + o[1]))
                if (BlockBehaviour* b = GetBlockBehaviour(row + o[0], col + o[1]))
                    AddCollectableBlockToList(*b);
    }
    Debug::Log(platform::format("수집 대상 블록 수 : {0}", int(list.size())));
    // Rewards are made from the listed blocks, so this comes before their removal.
    CreateRewardForCollectSkill();
    RemoveBlocks();
    SettleAndCallBack([callback] {
        Debug::Log("<color=cyan>all blocks move complete!!!!</color>");
        if (callback)
            callback();
    });
}

// Walks the rim of the 6 by 6 visible board. The list is not cleared at the start, so callers must
// come with it empty.
void Board::RemoveEdgeBlocks(std::function<void()> callback) {
    auto add = [this](int row, int col) {
        if (BlockBehaviour* b = GetBlockBehaviour(row, col))
            AddCollectableBlockToList(*b);
    };
    for (int col = 0; col < 6; ++col) {
        add(0, col);
        add(5, col);
    }
    // The corners were taken with the bottom and top rows, so the sides run from 1 to 4: 12 plus 8
    // makes 20 cells, each offered once.
    for (int row = 1; row <= 4; ++row) {
        add(row, 0);
        add(row, 5);
    }
    CreateRewardForCollectSkill();
    RemoveBlocks();
    SettleAndCallBack([this, callback] {
        list.clear();
        if (callback)
            callback();
    });
}

// The coins only mark the spots and are not listed themselves; the enemies around them are
// rewarded, faded and removed, waiting rows included. Input is ignored from here until the
// completion runs.
void Board::KillEveryEnemyPositionedNextToACoin(std::function<void()> callback) {
    SetIgnoreInput(true);
    std::vector<BlockBehaviour*> coins;
    for (int row = 0; row < GridRows(); ++row)
        for (int col = 0; col < maxCol; ++col)
            if (BlockBehaviour* b = GetBlockBehaviour(row, col); b && b->BlockType() == eBlockType::coin)
                coins.push_back(b);
    std::vector<BlockRef> liches;
    for (BlockBehaviour* coin : coins) {
        const int cr = coin->Row(), cc = coin->Col();
        for (int row = cr - 1; row <= cr + 1; ++row)
            for (int col = cc - 1; col <= cc + 1; ++col) {
                if (row < 0 || row >= GridRows() || col < 0 || col >= maxCol)
                    continue;
                BlockBehaviour* b = GetBlockBehaviour(row, col);
                if (!b || b == coin || b->BlockType() != eBlockType::enemy)
                    continue;
                b->willDie = true;
                // One enemy, one reward, however many coins it touches.
                if (Listed(list, b))
                    continue;
                // A block without an enemy model counts as Regular, so enemy is non-null wherever
                // the type is a special one.
                EnemyBlockBase* enemy = b->GetEnemyBlock();
                const eEnemyType type = enemy ? enemy->GetEnemyType() : eEnemyType::Regular;
                if (type == eEnemyType::Regular) {
                    StartHugeReward(row, col, eMoverType::exp, 1);
                } else {
                    Debug::Log(platform::format("block.EnemyBlock.GetEnemyType(): {0}", type));
                    if (type == eEnemyType::Lich) {
                        const int count = enemy->GetBlockInfo()->countOfReliquary;
                        Debug::Log(
                            platform::format("block.EnemyBlock.BlockInfo.countOfReliquary: {0}", count));
                        // A Lich pays its 5 exp only while its reliquary count is 0, but it is
                        // remembered for the reliquary step below whatever the count.
                        if (count == 0)
                            StartHugeReward(row, col, eMoverType::exp, 5);
                        liches.emplace_back(b);
                    } else if (type == eEnemyType::Golden) {
                        StartHugeReward(row, col, eMoverType::exp, 15);
                        StartHugeReward(row, col, eMoverType::coin, 5);
                    } else {
                        StartHugeReward(row, col, eMoverType::exp, 5);
                        StartHugeReward(row, col, eMoverType::coin, 5);
                    }
                }
                // This entry is what the Listed test above finds: an enemy between two coins is
                // met twice, pays on the first visit and is skipped on the second.
                AddList(*b);
            }
    }
    Debug::Log("동전의 두변 타일들을 검색 했습니다.");
    for (const BlockRef& ref : list)
        if (BlockBehaviour* b = ref.get())
            b->SetAlpha(0.2f);
    RemoveBlocks();
    // Stands between removal and refill, so the refill sees the board as this step leaves it. Each
    // reference is checked again because the removal came in between.
    if (ILichReliquaries* reliquaries = BoardServices::lichReliquaries.Get()) {
        for (const BlockRef& ref : liches)
            if (BlockBehaviour* lich = ref.get())
                reliquaries->BecomeReliquary(*lich, 1);
    } else if (!liches.empty()) {
        Debug::LogWarning("No reliquary maker; the Lich leaves no reliquary.");
    }
    SettleAndCallBack([this, callback] {
        SetIgnoreInput(false);
        list.clear();
        if (callback)
            callback();
    });
}

// Removes nothing: it returns the neighbours in table order and leaves the rest to the caller.
// Waiting rows count too, so a block in row 5 also gets its neighbours in row 6.
std::vector<BlockBehaviour*> Board::RemoveAdjacentBlock(const BlockBehaviour& potionBlock,
                                                        bool exclusive) const {
    std::vector<BlockBehaviour*> around;
    const int pr = potionBlock.Row(), pc = potionBlock.Col();
    for (const auto& o : kNeighbourOffsets) {
        const int row = pr + o[0], col = pc + o[1];
        if (row < 0 || row >= 2 * maxRow || col < 0 || col >= maxCol)
            continue;
        BlockBehaviour* b = GetBlockBehaviour(row, col);
        // The search keeps an object from being returned twice should it be found in two cells.
        if (!b || b == &potionBlock || std::find(around.begin(), around.end(), b) != around.end())
            continue;
        // With exclusive set, special enemies are left out; regular enemies and other blocks stay
        // in.
        if (exclusive && b->GetEnemyBlock() && b->GetEnemyBlock()->GetEnemyType() != eEnemyType::Regular)
            continue;
        around.push_back(b);
    }
    return around;
}

// One random visible row goes whole, special enemies included. Empty cells are skipped.
void Board::RemoveRandomRow(std::function<void()> callback) {
    const int row = platform::Random::Range(0, 6);
    for (int col = 0; col < 6; ++col)
        if (BlockBehaviour* b = GetBlockBehaviour(row, col)) {
            if (EnemyBlockBase* enemy = b->GetEnemyBlock())
                enemy->SetHealth(0);
            AddList(*b);
        }
    RemoveBlocks();
    // Must follow RemoveBlocks: GenerateMovers empties the work list, and in the other order
    // nothing would be left to remove.
    GenerateMovers();
    FindEmptySpaceAndCreateNewBlocks();
    MoveAllBlocks();
    StartOnHost(WaitForAllBlocksToMove([this, callback] {
        Debug::Log("<color=cyan>all blocks move complete!!!!</color>");
        SetIgnoreInput(false);
        list.clear();
        if (callback)
            callback();
    }));
}

// Kills only regular enemies around the blocks of the given type; special enemies and other kinds
// stay. It starts no rewards of its own and takes no callback.
void Board::DestroyAllBlocksAround(eBlockType blockType) {
    SetIgnoreInput(true);
    std::vector<BlockBehaviour*> sources;
    for (int row = 0; row < GridRows(); ++row)
        for (int col = 0; col < maxCol; ++col)
            if (BlockBehaviour* b = GetBlockBehaviour(row, col); b && b->BlockType() == blockType)
                sources.push_back(b);
    for (BlockBehaviour* s : sources)
        for (int row = s->Row() - 1; row <= s->Row() + 1; ++row)
            for (int col = s->Col() - 1; col <= s->Col() + 1; ++col) {
                if (row < 0 || row >= GridRows() || col < 0 || col >= maxCol)
                    continue;
                BlockBehaviour* b = GetBlockBehaviour(row, col);
                // A source is not hit through its own square, but when blockType is enemy one
                // source can still be hit by another beside it.
                EnemyBlockBase* enemy = b && b != s ? b->GetEnemyBlock() : nullptr;
                if (enemy && enemy->GetEnemyType() == eEnemyType::Regular) {
                    enemy->GetBlockInfo()->health = 0;
                    AddList(*b);
                }
            }
    for (const BlockRef& ref : list)
        if (BlockBehaviour* b = ref.get())
            b->SetAlpha(0.2f);
    Debug::Log(platform::format("this.list.Count: {0}", int(list.size())));
    RemoveBlocks();
    SettleAndCallBack([this] {
        SetIgnoreInput(false);
        list.clear();
        Debug::Log("폭발성 해방 (2018) 종료");
    });
}

// --- teleports

namespace {

// The index is a TeleportKind cast to int and is not checked: Skill 0, Unstable 1, MortalUnstable
// 2, Debugging 3. A change to the enum must be matched here and in EndLine.
const char* StartLine(int kind) {
    static const char* lines[] = {"순간이동 (2029) 시작", "Unstable 텔레포트 시작",
                                  "필멸자 (Unstable) 텔레포트 시작", "Unstable 텔레포트 시작"};
    return lines[kind];
}

const char* EndLine(int kind) {
    static const char* lines[] = {"순간이동 (2029) 종료", "Unstable 텔레포트 종료",
                                  "필멸자 (Unstable) 텔레포트 종료", "Unstable 텔레포트 종료"};
    return lines[kind];
}

} // namespace

void Board::Teleport(std::function<void()> callback) {
    BeginTeleport(TeleportKind::Skill, std::move(callback));
}
void Board::TeleportUnstable(std::function<void()> callback) {
    BeginTeleport(TeleportKind::Unstable, std::move(callback));
}
void Board::TeleportMortalUnstable(std::function<void()> callback) {
    BeginTeleport(TeleportKind::MortalUnstable, std::move(callback));
}
void Board::TeleportDebugging(std::function<void()> callback) {
    BeginTeleport(TeleportKind::Debugging, std::move(callback));
}

void Board::BeginTeleport(TeleportKind kind, std::function<void()> callback) {
    if (IsTeleporting()) {
        Debug::Log("<color=cyan>텔레포트 중입니다.</color>");
        // Refused, but its caller still hears the end (a skill must announce its completion).
        if (callback)
            callback();
        return;
    }
    Debug::Log(StartLine(int(kind)));
    // CoTeleport waits a frame before its work, so this assignment is done before the coroutine
    // clears teleportRoutine at its end.
    teleportRoutine = StartOnHost(CoTeleport(kind, std::move(callback)));
}

// The callback is taken by value so that the coroutine's frame owns it; a reference would dangle
// once BeginTeleport has returned.
platform::Co Board::CoTeleport(TeleportKind kind, std::function<void()> callback) {
    SetIgnoreInput(true);
    co_await platform::nextFrame();
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col) {
            // Only the skill uses the work list: it marks enemies with willDie and removes
            // everything in one call after the loop. The other kinds clear each cell on the spot.
            if (kind == TeleportKind::Skill) {
                if (Cell* cell = GetCell(row, col))
                    cell->ShowFx();
                if (BlockBehaviour* b = GetBlockBehaviour(row, col)) {
                    if (b->BlockType() == eBlockType::enemy)
                        b->willDie = true;
                    AddList(*b);
                }
            } else {
                ShowFxDisappearCell(row, col);
                RemoveBlock(row, col);
            }
        }
    if (kind == TeleportKind::Skill)
        RemoveBlocks();
    const bool halloween = IsHalloweenWindow();
    switch (kind) {
    case TeleportKind::Skill:
        CreateBoardWithoutEnemy();
        break;
    // No enemies can appear here, and pumpkins only in their season.
    case TeleportKind::Unstable: {
        std::vector<eBlockType> excluded{eBlockType::chain, eBlockType::trophy, eBlockType::none,
                                         eBlockType::enemy, eBlockType::dark_gift};
        if (!halloween)
            excluded.push_back(eBlockType::pumpkin);
        CreateBoardWithout(excluded);
        break;
    }
    // Differs from Unstable in one exchange: enemies may appear and swords may not.
    case TeleportKind::MortalUnstable: {
        std::vector<eBlockType> excluded{eBlockType::sword, eBlockType::chain, eBlockType::trophy,
                                         eBlockType::none, eBlockType::dark_gift};
        if (!halloween)
            excluded.push_back(eBlockType::pumpkin);
        CreateBoardWithout(excluded);
        break;
    }
    // Five types with equal chances, one in five each, whatever the season.
    case TeleportKind::Debugging:
        CreateBoardWith(
            {eBlockType::coin, eBlockType::sword, eBlockType::shield, eBlockType::potion, eBlockType::enemy});
        break;
    }
    // With all 36 visible cells cleared, each column has six new blocks in rows 6 to 11, and this
    // fall brings them down to rows 0 to 5.
    MoveAllBlocks();
    auto settled = platform::until([this] { return !IsAnyGridBlockMoving(); });
    co_await settled;
    SetIgnoreInput(false);
    // Emptied before the callback, which may start another effect that fills the same list.
    list.clear();
    Debug::Log(EndLine(int(kind)));
    // Over before the callback, which may teleport again.
    teleportRoutine = {};
    if (callback)
        callback();
}

} // namespace morvane
