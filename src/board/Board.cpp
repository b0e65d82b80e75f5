/*
 * Holds the state of the playing field: cell handles, the grid of block behaviours, the block
 * models, a working list of blocks and the reserved skills. Initialize sets the size, container,
 * template and hero, and CreateCells and AllocateGrid depend on them, so it comes first. Removing
 * a block has to clear its grid place and its model as well as destroy its scene object. Scene
 * objects are held through handles that can turn null, so they are looked up again at each use.
 */
#include "board/Board.h"

#include <memory>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BoardServices.h"
#include "board/Cell.h"
#include "board/EnemyBlockBase.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace morvane {

int Board::moverCount = 0;

namespace {
// Hosts the board's routines on the board's container when nobody else does.
class BoardRoutineHost : public platform::Component {};
} // namespace

Board& Board::Instance() {
    return ProcessInstance<Board>::Get("Board");
}

void Board::ResetForTests() {
    ProcessInstance<Board>::Drop();
    // The count is static and outlives the dropped instance, so it is reset by hand.
    moverCount = 0;
}

// The table is fixed at 6 x 6, whatever the size of the board.
Board::Board() : cells(36) {}

// Makes neither cells nor grid, but a reused board loses its running teleport and its reserved
// skills here.
void Board::Initialize(int rows, int cols, platform::Object& boardContainer,
                       std::shared_ptr<const VisualTemplate> cellTemplate,
                       std::shared_ptr<IBoardCharacter> hero) {
    maxRow = rows;
    maxCol = cols;
    container = boardContainer.handle();
    cellPrefab = std::move(cellTemplate);
    character = std::move(hero);
    teleportRoutine.stop();
    ClearReservedSkills();
    serviceToken = GameServices::Slots().board.Install(*this);
}

// Prefers the host that was set, then a component on the container, which is added once and found
// again later. The fallback is not stored in routineHost, so a host set afterwards takes over.
// Null means the container is gone too.
platform::Component* Board::RoutineHost() {
    if (platform::Component* host = routineHost.get())
        return host;
    platform::Object* c = container.get();
    if (!c)
        return nullptr;
    platform::Component* own = c->getComponent<BoardRoutineHost>();
    if (!own)
        own = &c->addComponent<BoardRoutineHost>();
    return own;
}

void Board::CreateCells() {
    // The cell table holds 6 x 6; a larger board would write past it.
    if (maxRow < 0 || maxRow > 6 || maxCol < 0 || maxCol > 6) {
        Debug::LogError(
            platform::format("CreateCells: a {0} x {1} board does not fit the 6 x 6 cells", maxRow, maxCol));
        return;
    }
    RegisterBoardTemplateComponents();
    for (int row = 0; row < maxRow; ++row)
        for (int col = 0; col < maxCol; ++col) {
            platform::Object* c = container.get();
            platform::Object* o = cellPrefab && c ? cellPrefab->Instantiate(c) : nullptr;
            Cell* cell = o ? o->getComponent<Cell>() : nullptr;
            // Stops at the first failure; the cells made so far stay in the table.
            if (!cell) {
                Debug::LogError("The cell template makes no Cell");
                return;
            }
            cell->Init(row, col);
            // The column is x and the row is y, so cell (2,3) stands at (3,2). Its index is 2 * 6
            // + 3 = 15, with a stride of 6 even on a narrower board.
            o->transform().setLocalPosition({float(col), float(row), 0.0f});
            cells[row * 6 + col] = platform::Handle<Cell>(cell);
        }
}

// Checked against the table and not against maxRow and maxCol, so it can make a cell beyond the
// current board.
void Board::CreateCell(int row, int col) {
    if (row < 0 || row >= 6 || col < 0 || col >= 6) {
        Debug::LogError(platform::format("CreateCell: ({0},{1}) is outside the 6 x 6 cells", row, col));
        return;
    }
    RegisterBoardTemplateComponents();
    platform::Object* c = container.get();
    platform::Object* o = cellPrefab && c ? cellPrefab->Instantiate(c) : nullptr;
    if (Cell* cell = o ? o->getComponent<Cell>() : nullptr) {
        cells[row * 6 + col] = platform::Handle<Cell>(cell);
        cell->Init(row, col);
        o->transform().setLocalPosition({float(col), float(row), 0.0f});
    }
}

// Null outside the table, and also for a place inside it where no cell was made.
Cell* Board::GetCell(int row, int col) const {
    if (row < 0 || row >= 6 || col < 0 || col >= 6)
        return nullptr;
    return cells[row * 6 + col].get();
}

// Makes 2 * maxRow * maxCol empty places, 72 for a 6 x 6 board, and lets go of the models. Scene
// objects are not destroyed here.
void Board::AllocateGrid() {
    blockBehaviours.assign(size_t(2 * maxRow * maxCol), BlockRef());
    blocks.clear();
}

namespace {
// Compares addresses and returns right after the erase, which invalidates the iterator. A model
// that is not in the list changes nothing.
void DropModel(std::vector<std::shared_ptr<Block>>& blocks, const Block* model) {
    for (auto it = blocks.begin(); it != blocks.end(); ++it)
        if (it->get() == model) {
            blocks.erase(it);
            return;
        }
}
} // namespace

void Board::RemoveBlock(BlockBehaviour& block) {
    const int row = block.Row(), col = block.Col();
    // The place is cleared only if it still holds this block; another may have moved in, and
    // clearing it would lose that one.
    if (IsValidBlockIndex(row, col) && At(row, col).get() == &block)
        At(row, col).reset();
    // The model is dropped before the object is destroyed, since its address is read through the
    // behaviour.
    DropModel(blocks, block.GetBlock());
    block.object().destroy();
}

void Board::RemoveBlock(int row, int col) {
    BlockBehaviour* block = GetBlockBehaviour(row, col);
    if (!block) {
        Debug::LogError("RemoveBlock: no block in the cell");
        return;
    }
    At(row, col).reset();
    DropModel(blocks, block->GetBlock());
    block->object().destroy();
}

void Board::RemoveBlocks() {
    Debug::Log("<color=yellow>RemoveBlocks</color>");
    std::vector<BlockRef> kept;
    for (const BlockRef& ref : list) {
        BlockBehaviour* b = ref.get();
        if (!b) {
            kept.push_back(ref);
            continue;
        }
        // An enemy stays if its health is at least 1 and it is not marked to die; it is just
        // unselected. Blocks of other kinds are removed whatever their health.
        if (b->BlockType() != eBlockType::enemy || b->GetHealth() < 1 || b->willDie) {
            const int row = b->Row(), col = b->Col();
            if (IsValidBlockIndex(row, col) && At(row, col).get() == b)
                At(row, col).reset();
            DropModel(blocks, b->GetBlock());
            b->object().destroy();
            kept.push_back(ref);
        } else {
            b->UnSelect();
        }
    }
    list = std::move(kept);
}

void Board::AddList(BlockBehaviour& block) {
    list.emplace_back(&block);
}

// Clears what belongs to a move in progress. The grid, the models and the reserved skills are
// kept.
void Board::Reset() {
    teleportRoutine.stop();
    SetMoverCount(0);
    list.clear();
}

// A difficulty whose value lies outside 0 to 3 gets a chance of 0 instead of reading past the
// table.
float Board::GetEnemySpawnChance(eDifficulty difficulty) const {
    const int i = static_cast<int>(difficulty);
    return i >= 0 && i < 4 ? enemySpawnChances[i] : 0.0f;
}

// An id is held once: a second reservation is logged and dropped, and the first skill object
// stays. Reservations keep the order in which they were made.
void Board::ReserveSkill(eSkill id, std::shared_ptr<Skill> skill, std::string name) {
    if (HasReservedSkill(id)) {
        Debug::Log(platform::format("이미 예약된 스킬 {0}({1}) 입니다.", name, int(id)));
    } else {
        Debug::Log(platform::format("{0}이 예약 되었습니다.", name));
        reserveSkills.push_back({id, std::move(skill), std::move(name)});
    }
    for (const ReservedSkill& r : reserveSkills)
        Debug::Log(platform::format("예약된 스킬들 : {0}({1})", r.name, int(r.id)));
}

bool Board::HasReservedSkill(eSkill id) const {
    for (const ReservedSkill& r : reserveSkills)
        if (r.id == id)
            return true;
    return false;
}

void Board::RemoveReservedSkill(eSkill id) {
    for (auto it = reserveSkills.begin(); it != reserveSkills.end(); ++it)
        if (it->id == id) {
            reserveSkills.erase(it);
            Debug::Log(platform::format("<color=#65ff4a>{0}이 예약 스킬에서 제거 되었습니다.</color>", id));
            return;
        }
    Debug::Log(platform::format("{0}을 찾을수 없습니다.", int(id)));
}

void Board::RemoveReservedTrasureChamberSkill() {
    // Tested first so that a missing reservation ends quietly, without the not-found log of
    // RemoveReservedSkill.
    if (!HasReservedSkill(eSkill::TRASURE_CHAMBER))
        return;
    Debug::Log("<color=#fff9ab>보드에 예약된 황금시대 스킬을 제거 합니다.</color>");
    RemoveReservedSkill(eSkill::TRASURE_CHAMBER);
}

void Board::RemoveLastStandSkill() {
    for (auto it = reserveSkills.begin(); it != reserveSkills.end(); ++it)
        if (it->id == eSkill::LAST_STAND) {
            Debug::Log("Last Stand 스킬을 제거 합니다.");
            reserveSkills.erase(it);
            return;
        }
}

// Returns a new list in the order of reservation, so a caller can remove reservations while
// walking through it.
std::vector<std::shared_ptr<Skill>> Board::GetReservedSkills() const {
    std::vector<std::shared_ptr<Skill>> skills;
    for (const ReservedSkill& r : reserveSkills)
        skills.push_back(r.skill);
    return skills;
}

void Board::ClearReservedSkills() {
    reserveSkills.clear();
}

int Board::CountTrophyBlocks() const {
    return int(GetAllTrophyBlocks().size());
}

} // namespace morvane
