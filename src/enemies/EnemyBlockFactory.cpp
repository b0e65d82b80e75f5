/*
 * Chooses the next special enemy by weighted draw, makes its record and model, and hands the model
 * to SpecialEnemyManager as the waiting enemy. InitializeWeights has to run before the first draw,
 * because a kind without an entry weighs 0. Each successful draw lowers the weight of the chosen
 * kind, and the weights stay lowered until InitializeWeights runs again. Rare kinds are left out
 * of the draw and enter through CreateRareSpecialEnemyBlock or an explicit id.
 */
#include "enemies/EnemyBlockFactory.h"

#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyBlockBuilder.h"
#include "enemies/SpecialEnemyManager.h"
#include "enemies/special/EnemyKindRegistry.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/data/DataManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {
namespace {

bool isRareKind(int id) {
    return id == static_cast<int>(eEnemyType::PumpkinKing) || id == static_cast<int>(eEnemyType::DarkSanta);
}

// A kind the builder can make and the special-enemy table describes.
bool isBuildableSpecialKind(int id) {
    return id != static_cast<int>(eEnemyType::Regular) &&
           DataManager::Instance().dicSpecialEnemyDatas.ContainsKey(id) &&
           EnemyKindRegistry().count(static_cast<eEnemyType>(id)) != 0;
}
} // namespace

EnemyBlockFactory& EnemyBlockFactory::Instance() {
    return ProcessInstance<EnemyBlockFactory>::Get("EnemyBlockFactory");
}

void EnemyBlockFactory::ResetForTests() {
    ProcessInstance<EnemyBlockFactory>::Drop();
}

void EnemyBlockFactory::InitializeWeights() {
    enemyTypeWeights.clear();
    for (const SpecialEnemyData& row : DataManager::Instance().dicSpecialEnemyDatas)
        enemyTypeWeights[static_cast<eEnemyType>(row.id)] = kUnseenWeight;
}

// The draw lands on the first kind whose running sum exceeds it. With weights 10, 1 and 10 the
// total is 21: a draw of 9 takes the first kind, 10 the second, and 11 to 20 the third.
eEnemyType EnemyBlockFactory::GetNextEnemyType() {
    // Candidates in table order; the rare kinds come only on their own schedule.
    std::vector<std::pair<eEnemyType, int>> candidates;
    int total = 0;
    for (const SpecialEnemyData& row : DataManager::Instance().dicSpecialEnemyDatas) {
        if (isRareKind(row.id))
            continue;
        auto it = enemyTypeWeights.find(static_cast<eEnemyType>(row.id));
        const int weight = it == enemyTypeWeights.end() ? 0 : it->second;
        candidates.emplace_back(static_cast<eEnemyType>(row.id), weight);
        total += weight;
    }
    const int a = platform::Random::global().Range(0, total);
    int sum = 0;
    for (const auto& [type, weight] : candidates) {
        sum += weight;
        if (a < sum) {
            UpdateWeights(type);
            return type;
        }
    }
    // Reached when there are no candidates or all of them weigh 0, as no running sum then rises
    // above the draw.
    return eEnemyType::None;
}

void EnemyBlockFactory::UpdateWeights(eEnemyType encounteredType) {
    auto it = enemyTypeWeights.find(encounteredType);
    // Set rather than reduced, so meeting a kind again changes nothing; a kind without an entry is
    // not added.
    if (it != enemyTypeWeights.end())
        it->second = kSeenWeight;
}

std::shared_ptr<EnemyBlockInfo> EnemyBlockFactory::CreateEnemyBlockInfo(int id) {
    std::shared_ptr<EnemyBlockInfo> info;
    // The rare kinds need their own record classes, as the builder refuses them with a plain
    // record.
    if (id == static_cast<int>(eEnemyType::DarkSanta))
        info = std::make_shared<DarkSantaBlockInfo>();
    else if (id == static_cast<int>(eEnemyType::PumpkinKing))
        info = std::make_shared<PumpkinKingEnemyBlockInfo>();
    else
        info = std::make_shared<EnemyBlockInfo>();
    info->isRare = isRareKind(id);
    info->blockType = static_cast<int>(eBlockType::enemy);
    // Both fields get the same number but serve different lookups: id finds the row in the
    // special-enemy table, enemyType the class in the builder's registry.
    info->id = id;
    info->enemyType = id;
    info->countdown = 5;
    return info;
}

std::shared_ptr<EnemyBlockInfo> EnemyBlockFactory::CreateEnemyBlockInfo(int id, int row, int col) {
    std::shared_ptr<EnemyBlockInfo> info = CreateEnemyBlockInfo(id);
    info->row = row;
    info->col = col;
    return info;
}

std::shared_ptr<EnemyBlock> EnemyBlockFactory::buildSpecial(int id) {
    return SpecialEnemyBlockBuilder(CreateEnemyBlockInfo(id)).Build();
}

void EnemyBlockFactory::CreateSpecialEnemyBlock(int id) {
    const eEnemyType drawn = GetNextEnemyType();
    if (id == -1) {
        id = static_cast<int>(drawn);
    } else if (!isBuildableSpecialKind(id)) {
        // A waiting enemy from a damaged save: the run goes on with the drawn kind.
        Debug::LogError(platform::format(
            "CreateSpecialEnemyBlock: unknown special enemy id {0}; drawing one instead.", id));
        id = static_cast<int>(drawn);
    }
    // Checked again because the draw itself may have returned None. On this path the waiting enemy
    // is left as it was.
    if (!isBuildableSpecialKind(id)) {
        Debug::LogError("CreateSpecialEnemyBlock: no special enemy could be chosen.");
        return;
    }
    std::shared_ptr<EnemyBlock> model = buildSpecial(id);
    IEnemyHero* hero = EnemyServices::Hero();
    if (hero && hero->HasFlask(eFlaskType::Perk, eFlask::Intimidating) && EnemyBlockView::IsMortalEnemy(id)) {
        const int roll = platform::Random::global().Range(1, 101);
        // A roll of 50 or more replaces the hero's mortal enemy with a second draw. That draw is
        // not tested again, so it may give the mortal enemy once more, and both drawn kinds have
        // had their weights lowered. If the second kind cannot be built, the first model stays.
        if (roll >= 50) {
            const eEnemyType redrawn = GetNextEnemyType();
            if (isBuildableSpecialKind(static_cast<int>(redrawn)))
                model = buildSpecial(static_cast<int>(redrawn));
        }
    }
    SpecialEnemyManager::Instance().SetWaitingSpecialEnemy(model);
}

// Makes no draw, so the weights are untouched; an unknown id leaves the current waiting enemy in
// place.
void EnemyBlockFactory::CreateRareSpecialEnemyBlock(eEnemyType nextEnemyType) {
    const int id = static_cast<int>(nextEnemyType);
    if (!isBuildableSpecialKind(id)) {
        Debug::LogError(platform::format("CreateRareSpecialEnemyBlock: unknown special enemy id {0}.", id));
        return;
    }
    SpecialEnemyManager::Instance().SetWaitingSpecialEnemy(buildSpecial(id));
}

} // namespace morvane
