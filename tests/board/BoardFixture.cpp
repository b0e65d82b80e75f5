/*
 * Builds the world the board tests run in and translates between boards and pictures made of
 * letters. SetUp loads the tables, installs the fakes, starts a run and initialises the board; the
 * other helpers rely on that having happened. MakeBoard turns a picture into saved records and
 * lets the board rebuild itself from them, while Picture reads the grid back in the same letters.
 * Both flip the rows, since the first line of a picture is row 5. ExpectInvariant checks that
 * grid, records and block list agree.
 */
#include "BoardFixture.h"

#include <algorithm>

#include "FixtureTables.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockTypeSelector.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace morvane::test {

// The same numbers as RecordOf gives an 'e', so built and restored regular enemies match. The
// counter lets a test see that the stats were applied.
void FakeEnemy::ApplyFormulaStatRegularEnemy() {
    ++regularStats;
    auto info = GetBlockInfo();
    info->damage = 2;
    info->armor = info->maxArmor = 1;
    info->health = info->maxHealth = 3;
}

// Leaves the armour as it was. Damage 5 differs from the 2 of a restored 'E', which tells applied
// stats from saved ones.
void FakeEnemy::ApplyFormulaStatSpecialEnemy() {
    ++specialStats;
    auto info = GetBlockInfo();
    info->damage = 5;
    info->health = info->maxHealth = 10;
}

// Without a run there is nothing to count into, but the enemy is still listed.
void FakeSpecialRegistry::AddList(std::shared_ptr<EnemyBlockBase> enemy) {
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo())
        ++run->specialEnemyAppearence;
    listed.push_back(std::move(enemy));
}

void BoardWorld::SetUp() {
    World::SetUp();
    // The fixture tables before the packaged ones; templates and atlases stay the packaged ones.
    platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
    // The tables must be in place before this, and the balance is set up only once the data is
    // loaded.
    DataManager::Instance().LoadAllData();
    BalanceManager::Instance().InitializeAllDifficulties();
    builderToken = BoardServices::enemyBuilder.Install(*builder);
    registryToken = BoardServices::specialEnemies.Install(*registry);
    // A fixed turn for any argument, so that the next special appearance is predictable. It is set
    // before the run record is created.
    DungeonInfo::nextSpecialEnemyAppearanceTurn = [](int) { return 10.0f; };
    GameManager::Instance().CreateGameInfo();
    GameManager::Instance().CreateDungeonInfo();
    BlockTypeSelector::Instance().Init(eDifficulty::Normal);
    container = &platform::Object::Create("Board");
    // The board shares this hero with the test, so changes to its fields during a test reach the
    // board.
    board().Initialize(6, 6, *container, std::make_shared<DataTemplate>("Cell"), hero);
}

void BoardWorld::TearDown() {
    builderToken.Reset();
    registryToken.Reset();
    World::TearDown();
    // The function is static and would otherwise stay set for tests that do not use this fixture.
    DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
}

namespace {

// Makes the saved record for one letter. An empty cell gets a coin as a placeholder, which
// MakeBoard takes away after the rebuild.
std::shared_ptr<BlockInfo> RecordOf(char letter, int row, int col) {
    std::shared_ptr<BlockInfo> info;
    eBlockType type = eBlockType::coin;
    switch (letter) {
    case '.':
    case 'c':
        info = std::make_shared<CoinBlockInfo>();
        break;
    // A reliquary is still of type coin; only the flag tells it apart, and LetterOf reads that
    // same flag.
    case 'r': {
        auto coin = std::make_shared<CoinBlockInfo>();
        coin->isReliquary = true;
        info = coin;
        break;
    }
    case 'e':
    case 'E': {
        auto enemy = std::make_shared<EnemyBlockInfo>();
        enemy->damage = 2;
        enemy->armor = enemy->maxArmor = 1;
        enemy->health = enemy->maxHealth = 3;
        // A special enemy differs from a regular one in its id, type and health of 10; damage 2
        // and armour 1 stay.
        if (letter == 'E') {
            enemy->id = enemy->enemyType = int(eEnemyType::Boss);
            enemy->health = enemy->maxHealth = 10;
        }
        info = enemy;
        type = eBlockType::enemy;
        break;
    }
    case 'p':
        info = std::make_shared<PotionBlockInfo>(), type = eBlockType::potion;
        break;
    case 's':
        info = std::make_shared<ShieldBlockInfo>(), type = eBlockType::shield;
        break;
    case 'w':
        info = std::make_shared<SwordBlockInfo>(), type = eBlockType::sword;
        break;
    case 'h':
        info = std::make_shared<BlockInfo>(), type = eBlockType::chain;
        break;
    case 't':
        info = std::make_shared<BlockInfo>(), type = eBlockType::trophy;
        break;
    case 'k':
        info = std::make_shared<PumpkinBlockInfo>(), type = eBlockType::pumpkin;
        break;
    case 'd':
        info = std::make_shared<DarkGiftBlockInfo>(), type = eBlockType::dark_gift;
        break;
    default:
        // Fails the test but still returns a usable record, so the rebuild does not meet a null.
        ADD_FAILURE() << "unknown board letter " << letter;
        info = std::make_shared<CoinBlockInfo>();
    }
    info->row = row;
    info->col = col;
    info->blockType = int(type);
    return info;
}

} // namespace

std::vector<std::vector<std::shared_ptr<BlockInfo>>>
BoardWorld::Records(const std::array<std::string, 6>& lines) {
    std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows;
    for (int row = 0; row < 6; ++row) {
        // Row 0 comes from lines[5], the bottom of the picture, and row 5 from lines[0].
        const std::string& line = lines[size_t(5 - row)];
        EXPECT_EQ(line.size(), 6u) << "board line " << line;
        std::vector<std::shared_ptr<BlockInfo>> cells;
        for (int col = 0; col < 6; ++col)
            cells.push_back(RecordOf(line[size_t(col)], row, col));
        rows.push_back(std::move(cells));
    }
    return rows;
}

void BoardWorld::MakeBoard(const std::array<std::string, 6>& lines) {
    // The last picture's blocks go first, at once: the rebuild alone would leave them alive off
    // the grid, and every later frame would step them too.
    for (int row = 0; row < board().GridRows(); ++row)
        for (int col = 0; col < board().MaxCol(); ++col)
            if (BlockBehaviour* b = board().GetBlockBehaviour(row, col)) {
                // The object is fetched first, because it is still needed after the block has left
                // the grid.
                platform::Object& gone = b->object();
                board().RemoveBlock(*b);
                gone.destroyImmediate();
            }
    // The rebuild reads the board from the run record, so the new records must be stored before it
    // is called.
    SavedRun().boardInfos = Records(lines);
    const int turn = TurnManager::Instance().GetTurnCount();
    board().CreateBoardFromGameInfo();
    (void)turn;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            if (lines[size_t(5 - row)][size_t(col)] == '.')
                board().RemoveBlock(row, col);
    // Drops what the rebuild itself reported as restored, so a test finds only the entries from
    // its own actions.
    registry->restored.clear();
}

// The reverse of RecordOf, with one difference: any enemy that is not Regular reads as 'E', not
// just the Boss. An enemy without a model reads as 'e', and a type without a letter as '?'.
char LetterOf(const BlockBehaviour& b) {
    switch (b.BlockType()) {
    case eBlockType::coin:
        return b.GetBlock()->blockInfo->isReliquary ? 'r' : 'c';
    case eBlockType::enemy: {
        const EnemyBlockBase* e = b.GetEnemyBlock();
        return e && e->GetEnemyType() != eEnemyType::Regular ? 'E' : 'e';
    }
    case eBlockType::potion:
        return 'p';
    case eBlockType::shield:
        return 's';
    case eBlockType::sword:
        return 'w';
    case eBlockType::chain:
        return 'h';
    case eBlockType::trophy:
        return 't';
    case eBlockType::pumpkin:
        return 'k';
    case eBlockType::dark_gift:
        return 'd';
    default:
        return '?';
    }
}

// Uses the same line order as MakeBoard, so the result can be compared directly with the picture a
// board was built from.
std::array<std::string, 6> BoardWorld::Picture() {
    std::array<std::string, 6> out;
    for (int row = 0; row < 6; ++row) {
        std::string line;
        for (int col = 0; col < 6; ++col) {
            BlockBehaviour* b = board().GetBlockBehaviour(row, col);
            line += b ? LetterOf(*b) : '.';
        }
        out[size_t(5 - row)] = line;
    }
    return out;
}

// Looks from both sides. Each block on the grid must have its model in the list, and the equal
// counts then rule out extra ones: 36 placed and 37 listed means a model was left behind. The
// checks go on after a failure, so one run shows all the cells that disagree.
void BoardWorld::ExpectInvariant() {
    Board& b = board();
    size_t placed = 0;
    for (int row = 0; row < b.GridRows(); ++row)
        for (int col = 0; col < b.MaxCol(); ++col) {
            BlockBehaviour* view = b.GetBlockBehaviour(row, col);
            if (!view)
                continue;
            ++placed;
            EXPECT_EQ(view->Row(), row) << "record row of the block in (" << row << "," << col << ")";
            EXPECT_EQ(view->Col(), col) << "record col of the block in (" << row << "," << col << ")";
            const auto& blocks = b.Blocks();
            EXPECT_NE(std::find(blocks.begin(), blocks.end(), view->block), blocks.end())
                << "model of (" << row << "," << col << ") is not listed";
            // The link must hold both ways: the view knows its model, and the model points back to
            // this same view.
            EXPECT_EQ(view->block->GetBehaviour(), view);
        }
    EXPECT_EQ(placed, b.Blocks().size()) << "listed models that are not on the grid";
}

// The cell must hold a block, because the result is a reference to it.
BlockBehaviour& BoardWorld::At(int row, int col) {
    BlockBehaviour* b = board().GetBlockBehaviour(row, col);
    EXPECT_NE(b, nullptr) << "no block in (" << row << "," << col << ")";
    return *b;
}

// Needs the run created in SetUp. It returns the live record, so changes made through it are what
// the next rebuild reads.
DungeonInfo& BoardWorld::SavedRun() {
    return *GameManager::Instance().GetDungeonInfo();
}

} // namespace morvane::test
