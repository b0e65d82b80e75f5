/*
 * Turns a regular skull of the board into a flying one. The block is hidden and queued for
 * removal, its health, look and position pass to the flyer, and the board refills at once without
 * waiting for the landing. The flyer's callback starts CoWaitForBoard on the board's host, so the
 * action completes after both the landing and the fall of the blocks.
 */
#include "enemies/special/SpecialEnemyBrute.h"

#include <algorithm>

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/flyers/UISkull.h"
#include "enemies/special/KindFlyer.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/records/EventParams.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace morvane {

void SpecialEnemyBrute::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(ThowRegularEnemy(std::move(self)));
}

platform::Co SpecialEnemyBrute::ThowRegularEnemy(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    self->View().SetOutlineMaterial();
    // A throw that has started completes through the flyer's callback; completing here as well
    // would end the action while the skull still flies.
    if (!static_cast<SpecialEnemyBrute&>(*self).Throw())
        self->SpecialActionComplete();
}

bool SpecialEnemyBrute::Throw() {
    Board& board = Board::Instance();
    const std::vector<BlockBehaviour*> skulls = board.GetAllRegularEnemyBlockBehaviours();
    if (skulls.empty())
        return false;
    BlockBehaviour& skull = *skulls[size_t(platform::Random::Range(0, int(skulls.size())))];
    EnemyBlock* enemy = EnemyBlockView::Enemy(skull);
    // Read before RemoveBlocks takes the skull away; a view without an enemy gives a flyer with 0
    // health.
    const int health = enemy ? enemy->BlockInfo()->health : 0;
    const bool clone = enemy && enemy->BlockInfo()->isMimicGroveClone;
    const bool minion = enemy && enemy->BlockInfo()->isPumpkinKingMinion;
    skull.willDie = true;
    skull.object().setActive(false);
    board.AddBlockToRemove(skull);

    // The skull's place on the display is where its block stands in the world, whatever the
    // board's own offset.
    UISkull& flyer = KindFlyer::CreateSkull(KindFlyer::CanvasPosition(skull.transform().position()));
    // The clone look wins when both marks are set.
    if (clone)
        flyer.ChangeSpriteToGroveClone();
    else if (minion)
        flyer.ChangeSpriteToPumpkinMinion();
    skullFlyer = flyer.handle<UISkull>();
    std::weak_ptr<EnemyBlock> weak = Self();
    // The skull takes the health itself when it lands.
    flyer.onMoveComplete = [weak] {
        auto self = weak.lock();
        // Looked up at the landing, not at the throw; without a host the action completes without
        // waiting for the board.
        platform::Component* host = Board::Instance().RoutineHost();
        if (self && host)
            host->StartRoutine(CoWaitForBoard(std::move(self)));
        else if (self)
            self->SpecialActionComplete();
    };
    // Starts the flight, so the callback has to be attached by now.
    flyer.Init(health);

    board.RemoveBlocks();
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
    return true;
}

platform::Co SpecialEnemyBrute::CoWaitForBoard(std::shared_ptr<EnemyBlock> self) {
    co_await Board::Instance().WaitForAllBlocksToMove();
    Board::Instance().ClearBlockList();
    self->SpecialActionComplete();
}

} // namespace morvane
