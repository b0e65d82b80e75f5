/*
 * Places the coin a Lich leaves behind and turns it back into a Lich after a countdown of player
 * turns. Attach puts the component on the coin, Start subscribes it to the turn event, and the
 * handler counts down until BringBackLich swaps the coin for a new enemy in the same cell.
 */
#include "enemies/Reliquary.h"

#include "board/BlockFactory.h"
#include "board/Board.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/SpecialEnemyBlockBuilder.h"
#include "enemies/SpecialEnemyManager.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace morvane {

BlockBehaviour* Reliquary::CreateReliquary(std::shared_ptr<CoinBlockInfo> record) {
    if (!record) {
        Debug::LogError("CreateReliquary: no record to place.");
        return nullptr;
    }
    BlockBehaviour* view = Board::Instance().CreateReliquary(*record);
    if (view)
        Attach(*view); // also where the board has no rebuilder installed
    return view;
}

// Can be called repeatedly on one coin: a component already there is returned with its cooldown
// untouched, so the coin never gets a second countdown from here.
Reliquary& Reliquary::Attach(BlockBehaviour& coin) {
    if (Reliquary* own = coin.getComponent<Reliquary>())
        return *own;
    return coin.object().addComponent<Reliquary>();
}

void LichReliquaries::BecomeReliquary(BlockBehaviour& lich, int cooldownReduction) {
    auto* model = dynamic_cast<SpecialEnemyLich*>(lich.GetBlock());
    if (!model) {
        Debug::LogError("BecomeReliquary: the block is not a Lich.");
        return;
    }
    // A cooldown still at its initial 1, reduced by 1, becomes 0, and the Lich rises on the first
    // announced turn instead of the second.
    if (Reliquary* reliquary = model->BecomeReliquary())
        reliquary->cooldown -= cooldownReduction;
}

void Reliquary::Start() {
    Events::Subscribe<eEventType::PLAYER_TURN_STATE>(bind<&Reliquary::UpdateTurnEventHandler>(this));
    behaviour = platform::Handle<BlockBehaviour>(getComponent<BlockBehaviour>());
}

void Reliquary::OnDestroy() {
    Events::Unsubscribe<eEventType::PLAYER_TURN_STATE>(bind<&Reliquary::UpdateTurnEventHandler>(this));
}

// The test comes before the decrement. From 1, the first turn only lowers the cooldown to 0 and
// the second brings the Lich back.
void Reliquary::UpdateTurnEventHandler(short /*type*/, const std::string& /*text*/) {
    if (cooldown <= 0) {
        cooldown = 0;
        BringBackLich();
    }
    cooldown -= 1;
}

void Reliquary::BringBackLich() {
    BlockBehaviour* view = behaviour.get();
    const int row = view ? view->Row() : 0;
    const int col = view ? view->Col() : 0;
    std::shared_ptr<EnemyBlockInfo> record =
        EnemyBlockFactory::Instance().CreateEnemyBlockInfo(static_cast<int>(eEnemyType::Lich), row, col);
    std::shared_ptr<EnemyBlock> lich = SpecialEnemyBlockBuilder(record).Build();
    if (view) {
        lich->ApplyFormulaStatSpecialEnemy();
        platform::Transform* parent = view->transform().parent();
        platform::Object* container = parent ? &parent->object() : Board::Instance().Container();
        if (container)
            lich->CreateBlockBehaviour(*container);
        auto coin = std::dynamic_pointer_cast<CoinBlockInfo>(view->GetBlock()->blockInfo);
        // A coin at 2 gives generation 3, and one whose record is not a CoinBlockInfo gives 1.
        const int generation = (coin ? coin->countOfReliquary : 0) + 1;
        if (coin)
            coin->countOfReliquary = generation;
        record->countOfReliquary = generation;
        // The coin leaves the cell before InstallBlock puts the Lich there. Its position, parent
        // and count have all been read by now.
        Board::Instance().RemoveBlock(*view);
    }
    // AddList, unlike AddRestored, also raises the run's appearance counter, so a risen Lich
    // counts as one more special enemy.
    SpecialEnemyManager::Instance().AddList(lich);
    Board::Instance().InstallBlock(lich);
}

} // namespace morvane
