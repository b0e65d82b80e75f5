#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BlockBehaviour.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/game/GameServices.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace morvane {

class Block;
class CoinBlock;
class ShieldBlock;
class SwordBlock;
class PotionBlock;
class TrophyBlock;
class EnemyBlockBase;
class Cell;
class IBoardCharacter;
class Skill;
class VisualTemplate;
class UIBlockGenerator;
struct MoverParam;
struct BlockInfo;
struct EnemyBlockInfo;
struct CoinBlockInfo;

// The play grid of the current run: the grid of block objects (12 rows x 6 columns, row 0 at
// the bottom; rows 6 to 11 hold new blocks waiting to fall), the block models, the background
// cells, the shared work list, the reserved skills and the count of reward movers in flight.
// One instance for the whole process; each run re-initialises it.
//
// Invariant after every placing or removing operation: a visible or waiting block's object
// sits in exactly the grid cell its record names, and its model is in `blocks`.
class Board : public IBoardService {
public:
    static Board& Instance();
    static void ResetForTests();

    Board();

    // --- grid and lifecycle
    void Initialize(int maxRow, int maxCol, platform::Object& container,
                    std::shared_ptr<const VisualTemplate> cellPrefab, std::shared_ptr<IBoardCharacter> hero);
    // Where the board's routines run (the player controller). Without one they run on a
    // component the board adds to its container, so they end with the game screen.
    void SetRoutineHost(platform::Handle<platform::Component> host) { routineHost = std::move(host); }
    platform::Component* RoutineHost();

    void CreateCells();
    void CreateCell(int row, int col);
    void RemoveBlock(BlockBehaviour& block);
    void RemoveBlock(int row, int col);
    void RemoveBlocks();
    void AddList(BlockBehaviour& block);
    void AddBlockToRemove(BlockBehaviour& block) { AddList(block); }
    const std::vector<BlockRef>& GetList() const { return list; }
    void SetList(std::vector<BlockRef> blocks) { list = std::move(blocks); }
    void ClearBlockList() { list.clear(); }
    static int MoverCount() { return moverCount; }
    static void SetMoverCount(int count) { moverCount = count < 0 ? 0 : count; }
    int GetMoverCount() const { return moverCount; }
    void Reset();
    float GetEnemySpawnChance(eDifficulty difficulty) const;

    // The grid exists once the first board of the process was made.
    bool HasGrid() const { return !blockBehaviours.empty(); }
    int GridRows() const { return 2 * maxRow; }
    int MaxRow() const { return maxRow; }
    int MaxCol() const { return maxCol; }
    const std::vector<std::shared_ptr<Block>>& Blocks() const { return blocks; }
    Cell* GetCell(int row, int col) const;
    platform::Object* Container() const { return container.get(); }
    IBoardCharacter* GetCharacter() const { return character.get(); }

    // --- reserved skills (the board holds them; the skills decide what they do). At most one
    // per id, in the order of reservation; never saved.
    void ReserveSkill(eSkill id, std::shared_ptr<Skill> skill, std::string name = {});
    bool HasReservedSkill(eSkill id) const override;
    bool HasReservedSkill(int id) const { return HasReservedSkill(eSkill(id)); }
    void RemoveReservedSkill(eSkill id);
    void RemoveReservedSkill(int id) { RemoveReservedSkill(eSkill(id)); }
    void RemoveReservedTrasureChamberSkill();
    void RemoveLastStandSkill();
    std::vector<std::shared_ptr<Skill>> GetReservedSkills() const;
    // A new run starts without the reservations of the last one.
    void ClearReservedSkills();

    // --- conversions and rearrangement: done at once, in one frame (no movers, no fall, no
    // wait). New blocks are plain ones of their kind: no seasonal pumpkin, Trap or flask rule.
    // Puts a new block of that kind in the block's cell, in place of the block.
    BlockBehaviour& ChangeBlockByType(BlockBehaviour& block, eBlockType type);
    // A new sword in the target's cell (by its record), whatever the target is.
    BlockBehaviour& ConvertCoinToSword(BlockBehaviour& target);
    // Every coin of the grid (reliquaries too, waiting rows too) becomes a regular skull.
    void ConvertAllCoinToEnemy();
    // Every regular skull of the visible board becomes a sword; special enemies stay.
    void ConvertAllEnemyToSword();
    // The two blocks exchange cells and stand there at once.
    void Swap(BlockBehaviour& a, BlockBehaviour& b);
    // Shuffles the 36 visible blocks; each ends where its record says. The board must be full.
    void RearrangeAllBlocks();
    void DimAllBlocks(bool active);

    // --- reward movers of the board's own flows
    // The screen's mover generator; every flow of the board sets its handler before flying.
    void SetMoverGenerator(platform::Handle<UIBlockGenerator> generator) {
        uiBlockGenerator = std::move(generator);
    }
    UIBlockGenerator* GetMoverGenerator() const { return uiBlockGenerator.get(); }
    // One mover per listed block but swords and broken shields; the work list is emptied.
    void GenerateMovers();
    platform::Co CoGenerateMovers();
    // The gain of one landed mover, then one mover fewer in flight.
    void OnMoveMoveCompleteHandler(MoverParam& moverParam);
    // One bulk reward per listed block (area and edge harvests).
    void CreateRewardForCollectSkill();
    // Lists the block when a collecting skill may take it (coins but reliquaries, shields,
    // health and mana potions).
    void AddCollectableBlockToList(BlockBehaviour* block);
    // `amount` bulk movers of the type from the cell, each counted as it starts.
    platform::Co CoHugeReward(int row, int col, eMoverType type, int amount);
    void StartHugeReward(int row, int col, eMoverType type, int amount);
    void ShowFxDisappearCell(int row, int col);
    void ShowFxExplosionCell(int row, int col);

    // --- board-wide effects; each settles the board before its completion runs
    void AddCollectableBlockToList(BlockBehaviour& block);
    void CollectRandom3x3Blocks(std::function<void()> callback, BlockBehaviour* target);
    void RemoveEdgeBlocks(std::function<void()> callback);
    void KillEveryEnemyPositionedNextToACoin(std::function<void()> callback);
    std::vector<BlockBehaviour*> RemoveAdjacentBlock(const BlockBehaviour& potionBlock, bool exclusive) const;
    void RemoveRandomRow(std::function<void()> callback);
    void DestroyAllBlocksAround(eBlockType blockType);

    // --- teleports: the visible board replaced at once; a request while one runs is refused
    void Teleport(std::function<void()> callback);
    void TeleportUnstable(std::function<void()> callback);
    void TeleportMortalUnstable(std::function<void()> callback);
    void TeleportDebugging(std::function<void()> callback);
    // Ends with the teleport's routine, whatever ends it (its end, a stop, its host's death).
    bool IsTeleporting() const { return teleportRoutine.running(); }

    // --- creation
    BlockBehaviour& CreateBlock(int row, int col, eBlockType blockType);
    BlockBehaviour& CreateBlock(int row, int col); // of no type: the selector draws it
    void CreateBlocksInNewRow(int col, int emptyCnt, eBlockType blockType);
    void CreateBoardForNewbie();
    BlockBehaviour& CreateRandomBlock(int row, int col);
    void CreateBoardWith(const std::vector<eBlockType>& types);
    void CreateNewBlocksWith(int col, int emptyCnt, const std::vector<eBlockType>& types);
    BlockBehaviour& CreateBlockWith(int row, int col, const std::vector<eBlockType>& allowed);
    void CreateBoardWithout(const std::vector<eBlockType>& types);
    void CreateNewBlocksWithout(int col, int emptyCnt, const std::vector<eBlockType>& types);
    BlockBehaviour& CreateBlockWithout(int row, int col, const std::vector<eBlockType>& excluded);
    void CreateBoardWithoutEnemy();
    void CreateNewBlocksWithoutEnemy(int col, int emptyCnt, eBlockType blockType);
    BlockBehaviour& CreateBlockWithoutEnemy(int row, int col, eBlockType blockType);
    // --- enemies, pumpkins and reliquaries placed in a given cell (the cell's old block, if
    // any, is the caller's to remove first, except for the ChangeTo forms)
    // Registers a model whose object already exists (a Lich risen from its reliquary): the
    // model joins the block list and its object the cell its record names.
    void InstallBlock(const std::shared_ptr<Block>& model);
    // A new special enemy of that kind with its statistics in the cell, listed with the
    // special-enemy registry; null when the board has no container.
    BlockBehaviour* CreateSpecialEnemy(int row, int col, eEnemyType enemyType);
    // The same for the record's id in the record's cell (a waiting enemy entering the board);
    // the given record itself is not kept.
    BlockBehaviour* CreateSpecialEnemy(const EnemyBlockInfo& blockInfo);
    // A new enemy of that kind with regular statistics.
    BlockBehaviour* CreateRegularEnemy(int row, int col, eEnemyType enemyType);
    BlockBehaviour* CreateRegularEnemy(int row, int col); // a regular skull
    // The block (null: nothing happens) replaced by a new regular skull with this turn's
    // statistics.
    BlockBehaviour* ChangeToRegularEnemyBlock(BlockBehaviour* block);
    // The block replaced by a regular skull with the record's damage, armour, health,
    // durability, piercing and armour-ignore values, not immune.
    BlockBehaviour* ChangeToRegularEnemyBlockKeepStats(BlockBehaviour* block,
                                                       const EnemyBlockInfo& blockInfo);
    // The same with the special enemy's own values.
    BlockBehaviour* ChangeToRegularEnemyBlockKeepStats(BlockBehaviour& special);
    // A fresh pumpkin in the record's cell (where an enemy fell).
    BlockBehaviour* CreatePumpkin(const BlockInfo& blockInfo);
    // A reliquary coin with the record's generation count in the record's cell; the enemies
    // attach what brings the Lich back.
    BlockBehaviour* CreateReliquary(const CoinBlockInfo& coinBlockInfo);
    // Whether the UTC instant lies in the seasonal pumpkin window (both ends included).
    static bool IsHalloweenWindow();

    // --- refill and fall
    int FindEmptySpace(eBlockType ignored) const;
    int FindEmptySpace() const;
    void FindEmptySpaceAndCreateNewBlocks(eBlockType kind);
    void FindEmptySpaceAndCreateNewBlocks();
    void MoveAllBlocks();
    platform::Co MoveBlock(int col);
    bool IsBlocksMoving() const;
    bool IsAnyGridBlockMoving() const;
    platform::Co WaitForAllBlocksToMove(std::function<void()> callback);
    platform::Co WaitForAllBlocksToMove();
    platform::Co WaitForAllMoveCompleteBlockAndMovers(std::function<void()> callback);
    // Seconds a block takes to fall `distance` rows.
    float FallDuration(float distance) const;

    // --- saving and rebuilding
    void SaveBoard() override;
    void CreateBoardFromGameInfo();
    static std::vector<std::vector<std::shared_ptr<BlockInfo>>>
    ConvertListTo2DArray(const std::vector<std::vector<std::shared_ptr<BlockInfo>>>& rows);
    bool IsExistsSavedFile() const;

    // --- grid queries (visible board, bottom row first, each row left to right)
    std::vector<BlockBehaviour*> GetAllBlockBehavioursOnBoard() const;
    std::vector<std::shared_ptr<Block>> GetAllBlocksOnBoard() const;
    std::vector<std::shared_ptr<Block>> GetAllBlocksOnBoardWithoutEnemy() const;
    std::vector<std::shared_ptr<Block>> GetAllBlocks(const std::vector<eBlockType>& types) const;
    std::vector<std::shared_ptr<Block>> GetBlocksOnBoard(eBlockType type) const;
    std::vector<std::pair<int, int>> GetAllBlocksArrayOnBoard() const;
    std::vector<std::shared_ptr<CoinBlock>> GetAllCoinBlocks() const;
    std::vector<std::shared_ptr<ShieldBlock>> GetAllShieldBlocks() const;
    std::vector<std::shared_ptr<SwordBlock>> GetAllSwordBlocks() const;
    std::vector<std::shared_ptr<TrophyBlock>> GetAllTrophyBlocks() const;
    std::vector<std::shared_ptr<PotionBlock>> GetAllPotionBlocks() const;
    std::vector<BlockBehaviour*> GetAllHealthPotionBlockBehaviours() const;
    // Null (no list) while no grid exists.
    std::unique_ptr<std::vector<std::shared_ptr<EnemyBlockBase>>> GetAllEnemyBlocks() const;
    std::vector<std::shared_ptr<EnemyBlockBase>> GetAllRegularEnemyBlocks() const;
    std::vector<BlockBehaviour*> GetAllEnemyBlockBehaviours() const;
    std::vector<BlockBehaviour*> GetAllRegularEnemyBlockBehaviours() const;
    std::vector<std::shared_ptr<EnemyBlockBase>> GetAllSpecialBlocksOnBoard() const;
    std::vector<BlockBehaviour*> GetAllSpecialBlocksBehavioursOnBoard() const;
    bool AnySpecialBlocksOnBoard(int id) const;
    bool AnySpecialBlocksOnBoard(eEnemyType type) const;
    // An enemy whose record id is `id` stands on the board (the hero's Corrosive, Defiler and
    // Sealer tests).
    bool HasEnemyWithId(int id) const override;
    bool CheckDefilerOnBoard() const;
    std::vector<BlockBehaviour*> GetFreezedBlocks() const;
    std::vector<BlockBehaviour*> GetPoisonedBlocks() const;
    std::vector<BlockBehaviour*> GetFlamingBlocks() const;
    // A random visible block that is not an enemy; null when there is none.
    BlockBehaviour* GetRandomBlock() const;
    BlockBehaviour* GetBlockBehaviour(int row, int col) const;
    bool IsValidPosition(int row, int col) const;
    static bool IsEnemyBlock(const Block& block);
    static bool IsSpecialEnemyBlock(const Block& block);
    bool ValidateBoard() const;
    void CalculateBlockDistribution() const;
    static std::vector<std::vector<std::shared_ptr<Block>>>
    ConvertListTo2DArray(const std::vector<std::shared_ptr<Block>>& list, int rows, int cols);
    std::string PrintTable() const;
    void PrintRemainReservedSkills() const;

    // --- path queries
    bool IsValidBlockIndex(int row, int col) const;
    static bool CanConnect(const BlockBehaviour& a, const BlockBehaviour& b);
    // May a finger trace this block at all (trophies, pumpkins and dark gifts are used on
    // touch, never traced).
    static bool IsTraceable(const BlockBehaviour& block);
    std::vector<BlockBehaviour*> FindLongestPath();
    std::vector<BlockBehaviour*> FindLongestPath(BlockBehaviour* startBlock);
    static bool IsClosedPath(const std::vector<BlockBehaviour*>& blocks);
    const std::vector<BlockBehaviour*>& GetInnerBlocks(const std::vector<BlockBehaviour*>& selected);
    static bool IsCollectableBlockToList(const BlockBehaviour& block);

    // --- the global game state's needs
    int CountTrophyBlocks() const override;
    void ChangeToTrophy(BlockBehaviour& block) override;
    void ResetBoard() override { Reset(); }

    static constexpr int kStopLength = 17; // a path of more blocks ends every search

private:
    BlockRef& At(int row, int col) { return blockBehaviours[row * maxCol + col]; }
    const BlockRef& At(int row, int col) const { return blockBehaviours[row * maxCol + col]; }
    void AllocateGrid();
    BlockBehaviour& Place(const std::shared_ptr<Block>& model, int row, int col);
    BlockBehaviour& PlaceKind(int row, int col, eBlockType kind);
    template <class F> void ForEachVisible(F&& fn) const;
    void SettleAndCallBack(std::function<void()> completion);
    platform::Routine StartOnHost(platform::Co co);
    enum class TeleportKind { Skill, Unstable, MortalUnstable, Debugging };
    void BeginTeleport(TeleportKind kind, std::function<void()> callback);
    platform::Co CoTeleport(TeleportKind kind, std::function<void()> callback);
    void UnDimAll();
    void DFS(int row, int col, std::vector<char>& visited, int visitedRows,
             std::vector<BlockBehaviour*>& current, std::vector<BlockBehaviour*>& longest);
    size_t ReachableFrom(int row, int col, const std::vector<char>& visited, int visitedRows) const;
    void PlaceFresh(const std::shared_ptr<BlockInfo>& record, int row, int col);
    void RebuildCell(const std::shared_ptr<BlockInfo>& record, int row, int col);
    std::shared_ptr<BlockInfo> RepairedRecord(const std::shared_ptr<BlockInfo>& record, int row, int col);

    struct ReservedSkill {
        eSkill id;
        std::shared_ptr<Skill> skill;
        std::string name;
    };

    std::vector<BlockRef> blockBehaviours; // empty until the first board of the process
    std::vector<std::shared_ptr<Block>> blocks;
    platform::ObjectHandle container;
    int maxRow = 0;
    int maxCol = 0;
    std::shared_ptr<const VisualTemplate> cellPrefab;
    std::vector<platform::Handle<Cell>> cells; // 6 x 6
    float enemySpawnChances[4] = {0.05f, 0.09f, 0.10f, 0.20f};
    int Rows = 5;
    int Cols = 5;
    std::shared_ptr<IBoardCharacter> character;
    static int moverCount;
    int gravity = 8;
    std::vector<BlockRef> list;
    platform::Routine teleportRoutine;
    std::vector<ReservedSkill> reserveSkills;
    std::vector<int> angles;
    std::vector<BlockBehaviour*> innerBlockBehaviours;
    platform::Handle<platform::Component> routineHost;
    platform::Handle<UIBlockGenerator> uiBlockGenerator;
    Slot<IBoardService>::Token serviceToken; // installed by Initialize
};

} // namespace morvane
