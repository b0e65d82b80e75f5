/*
 * Turns the blocks gathered in list into flying movers and pays the hero as they land.
 * CoGenerateMovers installs the landing handler, adds the expected landings to moverCount, then
 * asks the generator for the flights. OnMoveMoveCompleteHandler picks the reward by mover type and
 * takes one off the count. StartHugeReward feeds the same count one mover at a time. Each raise
 * needs one landing or one manual decrement to match it, because the board's waits poll moverCount
 * for zero.
 */
#include <algorithm>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/Cell.h"
#include "board/EnemyBlockBase.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "platform/Random.h"
#include "platform/Text.h"

namespace morvane {

MoverParam::MoverParam() : moverType(eMoverType::none) {}

namespace {

// May return null, so callers test the result at each use.
IGameLoopService* GameLoop() {
    return GameManager::Instance().services.gameLoop.Get();
}

} // namespace

namespace {
// CoGenerateMovers uses this one test both to count and to launch, which keeps the expected
// landings equal to the blocks sent.
bool FliesAsMover(eBlockType type) {
    return type == eBlockType::coin || type == eBlockType::enemy || type == eBlockType::potion ||
           type == eBlockType::shield;
}
} // namespace

void Board::GenerateMovers() {
    if (platform::Component* host = RoutineHost())
        host->StartRoutine(CoGenerateMovers());
}

platform::Co Board::CoGenerateMovers() {
    UIBlockGenerator* generator = uiBlockGenerator.get();
    // Installed before the first Generate call, so no landing of this batch can come before its
    // handler.
    if (generator)
        generator->onMoverMoveComplete = [this](MoverParam& p) { OnMoveMoveCompleteHandler(p); };
    std::vector<BlockRef> taken;
    int flying = 0;
    for (const BlockRef& ref : list)
        if (BlockBehaviour* b = ref.get(); b && b->BlockType() != eBlockType::sword) {
            // Swords and dead references are dropped here and neither fly nor count.
            taken.push_back(ref);
            flying += FliesAsMover(b->BlockType());
        }
    // Added to the movers still flying from an earlier batch, so a settle wait cannot end
    // before those land. A chain, trophy, pumpkin or dark gift (a removed row) makes no mover
    // and is not counted, or no wait for the movers would ever end.
    SetMoverCount(moverCount + flying);
    Debug::Log(platform::format("<color=lime>will make {0} movers</color>", flying));
    // The batch now lives in taken, so list is free to gather the next blocks while these movers
    // fly.
    list.clear();
    for (const BlockRef& ref : taken) {
        BlockBehaviour* b = ref.get();
        if (!b)
            continue;
        if (!FliesAsMover(b->BlockType())) {
            if (generator)
                generator->Generate(*b, eBlockType::none); // only its log line
            continue;
        }
        if (EnemyBlockBase* enemy = b->GetEnemyBlock(); enemy && enemy->GetEnemyType() != eEnemyType::Regular)
            Debug::Log(
                platform::format("<color=lime>================>>> {0}</color>", enemy->GetEnemyType()));
        // A broken shield was counted above but launches nothing, so its share is taken back.
        // Three coins and one broken shield raise the count by 4, then lower it to 3.
        if (b->BlockType() == eBlockType::shield && b->HasDebuff(eDebuff::Broken)) {
            SetMoverCount(moverCount - 1);
            continue;
        }
        if (generator)
            generator->Generate(*b, eBlockType::none);
        else
            SetMoverCount(moverCount - 1); // nothing will land for it
    }
    co_await platform::nextFrame();
}

namespace {

// The first Poisonous among the existing enemies, or null.
const EnemyBlockBase* FindPoisonous(const std::vector<std::shared_ptr<Block>>& blocks) {
    // The cast gives null for empty pointers and for blocks that are not enemies, so both are
    // passed over.
    for (const auto& b : blocks)
        if (auto* enemy = dynamic_cast<const EnemyBlockBase*>(b.get());
            enemy && enemy->GetEnemyType() == eEnemyType::Poisonous)
            return enemy;
    return nullptr;
}

} // namespace

// Runs once per landed mover. The cases leave by break, never by return, so the decrement at the
// end happens even when there is no hero or the parameter has the wrong type. A return added to a
// case would leave the count too high and hold up the waits.
void Board::OnMoveMoveCompleteHandler(MoverParam& moverParam) {
    if (IGameLoopService* loop = GameLoop())
        loop->PlayMoverMoveCompleteSound(moverParam.moverType);
    IBoardCharacter* hero = character.get();
    GameManager& gm = GameManager::Instance();
    IGameHudService* hud = gm.services.hud.Get();
    switch (moverParam.moverType) {
    case eMoverType::coin:
        if (hero)
            gm.IncreaseGold(hero->GetGoldPerCoin());
        break;
    case eMoverType::shield: {
        if (!hero)
            break;
        // The same boost a move honours: a boosted shield gives twice, armour or points.
        const float boost = moverParam.HasBuff(eBuff::BoostShield) ? 2.0f : 1.0f;
        // The whole shield goes one way: at full armour it becomes upgrade points, and below that
        // it all goes to armour with no split. With 3 armour per shield, a boosted one asks for 6.
        if (hero->GetArmor() >= float(hero->GetMaxArmor())) {
            gm.IncreaseUpgradePoint(hero->GetUpgradePerShield() * boost);
        } else {
            hero->IncreaseArmor(hero->GetArmorPerShield() * boost);
            if (IGameLoopService* loop = GameLoop())
                loop->UpdateDefenseUI();
        }
        break;
    }
    case eMoverType::potion: {
        if (!hero)
            break;
        const int h = hero->GetHealthPerPotion();
        Debug::Log(platform::format("healthPerPotion: {0}", h));
        if (hero->HasDebuff(eDebuff::Poison)) {
            Debug::Log("중독 상태 입니다.");
            // Poison stays only if a Poisonous is on the board and its id is the mortal enemy of
            // the hero's race. If either record is missing, the match cannot be shown and the
            // poison is removed. The healing below happens in all cases.
            const EnemyBlockBase* poisonous = FindPoisonous(blocks);
            if (!poisonous) {
                Debug::Log("Poisonous가 보드에 없습니다.");
                Debug::Log("중독을 제거 합니다.");
                hero->RemoveDebuff(eDebuff::Poison);
            } else {
                Debug::Log("Poisonous가 보드에 있습니다.");
                auto race = DataManager::Instance().raceDatas.TryGet(int(hero->GetRaceType()));
                const auto info = poisonous->GetBlockInfo();
                if (race && info && race->mortal_enemy_id == info->id) {
                    Debug::Log("Poisonous는 필멸자 입니다.");
                    Debug::Log("Poisonous를 제거 하기 전까지 중독이 제거 되지 않습니다.");
                } else {
                    Debug::Log("중독을 제거 합니다.");
                    hero->RemoveDebuff(eDebuff::Poison);
                }
            }
        }
        hero->IncreaseHealth(h);
        if (hud)
            hud->UpdateHealthUI();
        break;
    }
    case eMoverType::mana_potion: {
        // Only this derived type carries the slot and the mover object. Any other type is logged,
        // pays nothing and still counts as landed.
        auto* mana = dynamic_cast<ManaPotionMoverParam*>(&moverParam);
        if (!mana) {
            Debug::LogError("ManaPotionMoverParam is null.");
            break;
        }
        // Slot -1 means the potion has no skill to serve, so the mover is destroyed here; any
        // other slot is sent with the cooldown event.
        if (mana->slotIdx == -1) {
            Debug::Log("갈곳이 없는 마나포션");
            if (BezierUIObjectMover* m = mana->mover.get())
                m->Destroy();
        } else {
            Events::Send<eEventType::REDUCE_SKILL_COOLDOWN>(mana->slotIdx);
        }
        break;
    }
    case eMoverType::exp: {
        if (!hero)
            break;
        float x = hero->GetExperiencePerSkull();
        Debug::Log(platform::format("====> moveType is exp : moverParam.buffs.Count: {0}",
                                    int(moverParam.buffs.size())));
        // Experience is doubled by the potion boost: 1.5 per skull becomes 3.
        if (moverParam.HasBuff(eBuff::BoostPotion))
            x *= 2.0f;
        gm.GetExpPoint(x);
        break;
    }
    default:
        break;
    }
    // Lowered after the reward is paid, so a wait that sees zero also sees the last reward
    // applied.
    SetMoverCount(moverCount - 1);
    Debug::Log(platform::format("moverType: <color=yellow>{0}</color>, moverCount: <color=yellow>{1}</color>",
                                moverParam.moverType, moverCount));
    // Reaching zero only writes logs here; the follow-up work belongs to the coroutines that poll
    // the count.
    if (moverCount == 0) {
        Debug::Log("<color=cyan>[Board] all movers move complete!!!!</color>");
        Debug::Log(
            platform::format("현재 턴 : <color=lime>{0}</color>", TurnManager::Instance().GetTurnCount()));
        IGameLoopService* loop = GameLoop();
        Debug::Log(
            platform::format("입력 제한 : <color=lime>{0}</color>", loop ? loop->IgnoreInput() : false));
    }
}

void Board::StartHugeReward(int row, int col, eMoverType type, int amount) {
    if (platform::Component* host = RoutineHost())
        host->StartRoutine(CoHugeReward(row, col, type, amount));
}

platform::Co Board::CoHugeReward(int row, int col, eMoverType type, int amount) {
    for (int j = 0; j < amount; ++j) {
        // Fetched anew each round because the generator may go away while this coroutine is
        // suspended. The early exit comes before the raise, so no landing is expected for a mover
        // that was not made.
        UIBlockGenerator* generator = uiBlockGenerator.get();
        if (!generator) {
            Debug::LogWarning("No mover generator; the reward is not flown.");
            co_return;
        }
        SetMoverCount(moverCount + 1);
        generator->Generate(row, col, type);
        // Even rounds pause for up to 0.05 seconds and odd ones for a frame, which spreads the
        // launches unevenly. An amount of 3 waits random, frame, random; an amount of 0 ends at
        // once.
        if (j % 2 == 0)
            co_await platform::seconds(platform::Random::Range(0.0f, 0.05f));
        else
            co_await platform::nextFrame();
    }
}

void Board::AddCollectableBlockToList(BlockBehaviour* block) {
    if (block && IsCollectableBlockToList(*block))
        AddList(*block);
}

// Starts one single-mover reward per paying block, and leaves list as it is. Only the row, column
// and type are handed on, so the reward does not need the block to live on.
void Board::CreateRewardForCollectSkill() {
    for (const BlockRef& ref : list) {
        BlockBehaviour* b = ref.get();
        if (!b)
            continue;
        switch (b->BlockType()) {
        case eBlockType::coin:
            StartHugeReward(b->Row(), b->Col(), eMoverType::coin, 1);
            break;
        case eBlockType::shield:
            // As in CoGenerateMovers, a broken shield pays nothing.
            if (!b->HasDebuff(eDebuff::Broken))
                StartHugeReward(b->Row(), b->Col(), eMoverType::shield, 1);
            break;
        case eBlockType::potion: {
            PotionBlock* p = b->GetPotionBlock();
            // A potion without a PotionBlock counts as health; every type other than Health flies
            // as a mana potion.
            const bool health = !p || p->GetPotionType() == ePotionType::Health;
            StartHugeReward(b->Row(), b->Col(), health ? eMoverType::potion : eMoverType::mana_potion, 1);
            break;
        }
        default:
            break;
        }
    }
}

void Board::ShowFxDisappearCell(int row, int col) {
    if (Cell* cell = GetCell(row, col))
        cell->ShowFx();
}

void Board::ShowFxExplosionCell(int row, int col) {
    if (Cell* cell = GetCell(row, col))
        cell->ShowFxExplosion();
}

} // namespace morvane
