#include "enemies/special/SpecialEnemyBrute.h"

#include <algorithm>

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/special/KindFlyer.h"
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
    const int health = enemy ? enemy->BlockInfo()->health : 0;
    const bool clone = enemy && enemy->BlockInfo()->isMimicGroveClone;
    const bool minion = enemy && enemy->BlockInfo()->isPumpkinKingMinion;
    skull.willDie = true;
    skull.object().setActive(false);
    board.AddBlockToRemove(skull);

    // The skull's place on the display is where its block stands in the world, whatever the
    // board's own offset.
    KindFlyer& flyer = KindFlyer::Create("UISkull", KindFlyer::CanvasPosition(skull.transform().position()));
    flyer.value = health;
    flyer.look = clone    ? KindFlyer::eLook::MimicGroveClone
                 : minion ? KindFlyer::eLook::PumpkinKingMinion
                          : KindFlyer::eLook::Plain;
    skullFlyer = flyer.handle<KindFlyer>();
    std::weak_ptr<EnemyBlock> weak = Self();
    flyer.onArrive = [weak, health] {
        DecreasePlayerHealthParam param(static_cast<short>(eEventType::DECREASE_PLAYER_HEALTH),
                                        std::max(1, health), GameLogType::DAMAGE_FROM_BRUTE);
        Events::Send<eEventType::DECREASE_PLAYER_HEALTH>(param);
        auto self = weak.lock();
        platform::Component* host = Board::Instance().RoutineHost();
        if (self && host)
            host->StartRoutine(CoWaitForBoard(std::move(self)));
        else if (self)
            self->SpecialActionComplete();
    };
    flyer.Fly(KindFlyer::kHealthCounter);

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
