/*
 * Runs a ready turn as a routine with two branches. With potions on the board, DrinkPotions
 * removes up to two and sends a flyer for each; moverCount holds the flyers still out, their
 * callbacks lower it, and the routine waits for 0 before it refills the board and completes. With
 * none, StrikeWithHealth hands a callback to the text service and the routine ends there, so that
 * callback completes the action. The callbacks hold the enemy weakly and do nothing once it is
 * gone.
 */
#include "enemies/special/SpecialEnemyBloodSeeker.h"

#include <algorithm>

#include "board/Board.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemyTurnServices.h"
#include "enemies/flyers/TransformWithAnimCurve.h"
#include "enemies/special/DistinctDraw.h"
#include "enemies/special/KindFlyer.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace morvane {
namespace {

void RefillAndFall(Board& board) {
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
}

} // namespace

void SpecialEnemyBloodSeeker::SpecialAction() {
    // Drops the handles of an earlier action, so the list holds this turn's flyers only.
    uiPotions.clear();
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoSpecialAction(std::move(self)));
}

platform::Co SpecialEnemyBloodSeeker::CoSpecialAction(std::shared_ptr<EnemyBlock> self) {
    auto& seeker = static_cast<SpecialEnemyBloodSeeker&>(*self);
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    seeker.moverCount = 0;
    const std::vector<BlockBehaviour*> potions = Board::Instance().GetAllHealthPotionBlockBehaviours();
    if (potions.empty()) {
        seeker.StrikeWithHealth();
        co_return;
    }
    seeker.DrinkPotions(potions);
    // Checked once a frame: after two potions the count goes 2, 1, 0 as they land, and the loop
    // ends at 0.
    while (seeker.moverCount > 0)
        co_await platform::nextFrame();
    Board& board = Board::Instance();
    RefillAndFall(board);
    co_await board.WaitForAllBlocksToMove();
    board.ClearBlockList();
    self->SpecialActionComplete();
}

platform::Vector3 SpecialEnemyBloodSeeker::CanvasTarget() const {
    BlockBehaviour* own = OwnBlock();
    const platform::Vector2 p =
        own ? KindFlyer::CanvasPosition(own->transform().position()) : platform::Vector2{};
    return {p.x, p.y, 0.0f};
}

void SpecialEnemyBloodSeeker::DrinkPotions(const std::vector<BlockBehaviour*>& potions) {
    Board& board = Board::Instance();
    const std::vector<int> taken = DrawDistinct(int(potions.size()), 2);
    // Set before the first flyer starts, so an arrival finds the full count to lower.
    moverCount = int(taken.size());
    std::weak_ptr<EnemyBlock> weak = Self();
    for (int index : taken) {
        BlockBehaviour& potion = *potions[size_t(index)];
        const platform::Vector2 at = KindFlyer::CanvasPosition(potion.transform().position());
        // Each start is shifted by -10 to 9 on both axes, as the upper bound is excluded, so the
        // potions do not all leave from the exact centre of their blocks.
        const float dx = float(platform::Random::Range(-10, 10));
        const float dy = float(platform::Random::Range(-10, 10));
        TransformWithAnimCurve& flyer = KindFlyer::Create("UIPotion", {at.x + dx, at.y + dy}, CanvasTarget());
        // Attached before MoveToEnemy, so no arrival can come before there is a callback to count
        // it.
        flyer.onMoveComplete = [weak] {
            if (auto self = weak.lock())
                static_cast<SpecialEnemyBloodSeeker&>(*self).OnPotionArrived();
        };
        flyer.MoveToEnemy();
        uiPotions.push_back(flyer.handle<TransformWithAnimCurve>());
        board.AddBlockToRemove(potion);
    }
    board.RemoveBlocks();
    // With 36 or more blocks left there is no refill yet; the routine calls it after the last
    // arrival in either case.
    if (int(board.GetAllBlocksOnBoard().size()) <= 35)
        RefillAndFall(board);
    board.ClearBlockList();
}

void SpecialEnemyBloodSeeker::OnPotionArrived() {
    moverCount = std::max(0, moverCount - 1);
    IncreaseHealth(1);
    BlockInfo()->maxHealth += 1;
    View().UpdateStats();
}

void SpecialEnemyBloodSeeker::StrikeWithHealth() {
    BlockBehaviour* own = OwnBlock();
    // Without its own block the text starts from a default position instead of the block's.
    const platform::Vector2 at =
        own ? KindFlyer::CanvasPosition(own->transform().position()) : platform::Vector2{};
    std::weak_ptr<EnemyBlock> weak = Self();
    auto onMoveComplete = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // What it has when the text lands, not when it left.
        if (const auto hero = Character::Current())
            hero->DecreaseHealth(self->BlockInfo()->health, GameLogType::DAMAGE_FROM_BLOOD_SEECKER);
        if (IGameHudService* hud = GameManager::Instance().services.hud.Get())
            hud->UpdateBottomUI();
        self->SpecialActionComplete();
    };
    EnemyTurnServices::TextsOrSilent().ShowBloodSeekerText({at.x, at.y, 0.0f}, BlockInfo()->health,
                                                           std::move(onMoveComplete));
}

void SpecialEnemyBloodSeeker::SpecialActionComplete() {
    // Goes past SpecialEnemyBlock's version and so leaves out its FinishSpecialAction; the
    // complete state is set by hand below.
    EnemyBlock::SpecialActionComplete();
    SetSpecialEnemyState(eSpecialEnemyState::complete);
    View().SetDefaultMaterial();
}

void SpecialEnemyBloodSeeker::StopAction() {
    SpecialEnemyBlock::StopAction();
    // A flyer removes itself on arrival, so a handle may be empty by now.
    for (const auto& handle : uiPotions)
        if (TransformWithAnimCurve* flyer = handle.get())
            flyer->Remove();
    uiPotions.clear();
}

} // namespace morvane
