/*
 * Steals up to two coins per turn, from the board if it holds any, otherwise from the hero's gold.
 * SpecialAction starts a coroutine that waits for movement to end and picks the source; each
 * stolen coin then flies to the thief as a UI object. moverCount holds the coins still to land: it
 * is set before the flyers start, each landing lowers it, and the turn completes only when it is
 * back at 0. StopAction removes the flyers whose handles are kept in uiCoins.
 */
#include "enemies/special/SpecialEnemyThief.h"

#include <algorithm>

#include "board/Block.h"
#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/flyers/TransformWithAnimCurve.h"
#include "enemies/special/DistinctDraw.h"
#include "enemies/special/KindFlyer.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "hero/Character.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace morvane {
namespace {

std::vector<BlockBehaviour*> BoardCoins() {
    std::vector<BlockBehaviour*> coins;
    for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard()) {
        Block* block = view ? view->GetBlock() : nullptr;
        // Reliquary coins are left out, although their record has the coin type too.
        if (block && block->blockInfo && block->blockInfo->blockType == int(eBlockType::coin) &&
            !block->blockInfo->isReliquary)
            coins.push_back(view);
    }
    return coins;
}

} // namespace

void SpecialEnemyThief::SpecialAction() {
    uiCoins.clear();
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoSpecialAction(std::move(self)));
}

platform::Co SpecialEnemyThief::CoSpecialAction(std::shared_ptr<EnemyBlock> self) {
    auto& thief = static_cast<SpecialEnemyThief&>(*self);
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    thief.moverCount = 0;
    const std::vector<BlockBehaviour*> coins = BoardCoins();
    if (coins.empty()) {
        const auto hero = Character::Current();
        if (hero && hero->GoldPoint() > 0.0f) {
            // Whole coins only: 1.5 gold sends one, 0.5 sends none, and 10 sends two.
            thief.moverCount = std::min(static_cast<int>(hero->GoldPoint()), 2);
            co_await thief.CreateUICoinFromInventory();
        }
    } else {
        thief.StealCoins(coins);
    }
    // Removing coins may have set blocks moving again, so movement is awaited a second time before
    // the flyers.
    co_await WaitForAllMoveCompleteBlockAndMovers();
    while (thief.moverCount > 0)
        co_await platform::nextFrame();
    self->SpecialActionComplete();
}

platform::Vector3 SpecialEnemyThief::CanvasTarget() const {
    BlockBehaviour* own = OwnBlock();
    const platform::Vector2 p =
        own ? KindFlyer::CanvasPosition(own->transform().position()) : platform::Vector2{};
    return {p.x, p.y, 0.0f};
}

platform::Co SpecialEnemyThief::CreateUICoinFromInventory() {
    const platform::Vector2 purse = KindFlyer::CanvasPosition({0.5f, -0.944f, 0.0f});
    // A weak pointer, so a coin in flight does not keep the enemy alive, and one that lands after
    // it is gone does nothing.
    std::weak_ptr<EnemyBlock> weak = Self();
    // Copied, because coins landing while later ones are still being launched lower moverCount and
    // would cut the loop short.
    const int count = moverCount;
    for (int i = 0; i < count; ++i) {
        const platform::Vector2 jitter = platform::Random::insideUnitCircle();
        TransformWithAnimCurve& flyer = KindFlyer::Create(
            "UICoin", {purse.x + jitter.x * 50.0f, purse.y + jitter.y * 50.0f}, CanvasTarget());
        flyer.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        flyer.onMoveComplete = [weak] {
            if (auto self = weak.lock())
                static_cast<SpecialEnemyThief&>(*self).OnGoldArrived();
        };
        flyer.MoveToEnemy();
        co_await platform::nextFrame();
    }
}

// The gold is taken on landing, one per coin, not at launch.
void SpecialEnemyThief::OnGoldArrived() {
    moverCount = std::max(0, moverCount - 1);
    if (const auto hero = Character::Current())
        hero->SetGoldPoint(hero->GoldPoint() - 1.0f);
    Events::Send<eEventType::UPDATE_COIN_UI>();
    // Only the last coin counts, so a theft of two raises damage 3 once to 6, not to 12.
    if (moverCount == 0 && EnemyBlockView::IsMortalEnemy(BlockInfo()->id)) {
        // Doubling on every theft would overflow; the damage stops at the largest int.
        IncreaseDamage(BlockInfo()->damage);
        View().UpdateStats();
    }
}

void SpecialEnemyThief::StealCoins(const std::vector<BlockBehaviour*>& coins) {
    Board& board = Board::Instance();
    const std::vector<int> taken = DrawDistinct(int(coins.size()), 2);
    moverCount = int(taken.size());
    std::weak_ptr<EnemyBlock> weak = Self();
    for (int index : taken) {
        BlockBehaviour& coin = *coins[size_t(index)];
        const platform::Vector2 at = KindFlyer::CanvasPosition(coin.transform().position());
        const float dx = float(platform::Random::Range(-10, 10));
        const float dy = float(platform::Random::Range(-10, 10));
        TransformWithAnimCurve& flyer = KindFlyer::Create("UICoin", {at.x + dx, at.y + dy}, CanvasTarget());
        // Landing only lowers the count here; gold and damage are left alone, unlike for coins
        // from the purse.
        flyer.onMoveComplete = [weak] {
            if (auto self = weak.lock()) {
                auto& thief = static_cast<SpecialEnemyThief&>(*self);
                thief.moverCount = std::max(0, thief.moverCount - 1);
            }
        };
        flyer.MoveToEnemy();
        uiCoins.push_back(flyer.handle<TransformWithAnimCurve>());
        board.AddBlockToRemove(coin);
    }
    // Removal waits until the loop is done, so the coin pointers are still good when their
    // positions are read.
    board.RemoveBlocks();
    if (int(board.GetAllBlocksOnBoard().size()) <= 35) {
        board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
        board.MoveAllBlocks();
    }
    board.ClearBlockList();
}

void SpecialEnemyThief::StopAction() {
    SpecialEnemyBlock::StopAction();
    // A flyer that is already gone gives null and is skipped.
    for (const auto& handle : uiCoins)
        if (TransformWithAnimCurve* flyer = handle.get())
            flyer->Remove();
    uiCoins.clear();
}

} // namespace morvane
