#include "enemies/Reliquary.h"

#include "board/BlockFactory.h"
#include "board/Board.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/SpecialEnemyBlockBuilder.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/core/Debug.h"
#include "foundation/events/EventCatalogue.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace morvane {

BlockBehaviour* Reliquary::CreateReliquary(std::shared_ptr<CoinBlockInfo> record) {
    Board& board = Board::Instance();
    platform::Object* container = board.Container();
    if (!record || !container) {
        Debug::LogError("CreateReliquary: no record or no board to place it on.");
        return nullptr;
    }
    record->isReliquary = true;
    std::shared_ptr<Block> model = BlockFactory::Instance().CreateBlock(record, true);
    BlockBehaviour& view = model->CreateBlockBehaviour(*container);
    board.InstallBlock(model);
    view.SetSprite("special_enemy", "reliquary");
    view.object().addComponent<Reliquary>();
    return &view;
}

void Reliquary::Start() {
    Events::Subscribe<eEventType::PLAYER_TURN_STATE>(bind<&Reliquary::UpdateTurnEventHandler>(this));
    behaviour = platform::Handle<BlockBehaviour>(getComponent<BlockBehaviour>());
}

void Reliquary::OnDestroy() {
    Events::Unsubscribe<eEventType::PLAYER_TURN_STATE>(bind<&Reliquary::UpdateTurnEventHandler>(this));
}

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
        const int generation = (coin ? coin->countOfReliquary : 0) + 1;
        if (coin)
            coin->countOfReliquary = generation;
        record->countOfReliquary = generation;
        Board::Instance().RemoveBlock(*view);
    }
    SpecialEnemyManager::Instance().AddList(lich);
    Board::Instance().InstallBlock(lich);
}

} // namespace morvane
