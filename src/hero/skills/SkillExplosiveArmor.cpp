/*
 * Strikes the board's enemies with the hero's armour and pays out for the slain. Execute goes
 * through damage, rewards, removal, reliquaries and refill in one pass, then leaves the ending to
 * WaitForBoardThen. Reward pays for one slain enemy and tells Execute by its result whether a
 * reliquary is due after the removal.
 */
#include "hero/skills/SkillExplosiveArmor.h"

#include <cmath>
#include <vector>

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "board/MoverParam.h"
#include "board/UIBlockGenerator.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Text.h"

namespace morvane {

void SkillExplosiveArmor::Execute() {
    LockInput(true);
    Board& b = board();
    // The handler captures nothing and looks the board up on each call, so it does not depend on
    // this skill staying alive.
    if (UIBlockGenerator* generator = b.GetMoverGenerator())
        generator->onMoverMoveComplete = [](MoverParam& p) {
            Board::Instance().OnMoveMoveCompleteHandler(p);
        };
    const IBoardCharacter* hero = b.GetCharacter();
    // Armour of 7.9 strikes for 7; with no hero on the board the strike does 0.
    const int damage = hero ? int(std::floor(hero->GetArmor())) : 0;
    IBlockCombatTexts* texts = BoardServices::combatTexts.Get();
    std::vector<BlockRef> liches;
    for (BlockBehaviour* enemy : b.GetAllEnemyBlockBehaviours()) {
        EnemyBlockBase* model = enemy ? enemy->GetEnemyBlock() : nullptr;
        if (!model)
            continue;
        model->TakeDamage(damage);
        enemy->UpdateStats();
        if (texts)
            texts->ShowExplosiveArmorDamage(*enemy, damage);
        if (!enemy->IsDead())
            continue;
        // The slain are only listed inside the loop; RemoveBlocks runs once, after every enemy has
        // been struck.
        b.AddList(*enemy);
        if (Reward(*enemy))
            liches.emplace_back(enemy);
    }
    b.RemoveBlocks();
    if (ILichReliquaries* reliquaries = BoardServices::lichReliquaries.Get()) {
        // This runs after the removal and before the search for empty spaces. A reference that no
        // longer leads to a block is skipped.
        for (const BlockRef& ref : liches)
            if (BlockBehaviour* lich = ref.get())
                reliquaries->BecomeReliquary(*lich, 0);
    } else if (!liches.empty()) {
        Debug::LogWarning("No reliquary maker; the Lich leaves no reliquary.");
    }
    b.FindEmptySpaceAndCreateNewBlocks();
    b.MoveAllBlocks();
    // The wait starts after the strike, so it sees the rewards and the fall that it set going.
    WaitForBoardThen([this] {
        Debug::Log(platform::format("{0}스킬({1}) 종료", data->name, Id()));
        Complete();
    });
}

bool SkillExplosiveArmor::Reward(BlockBehaviour& enemy) {
    EnemyBlockBase* model = enemy.GetEnemyBlock();
    const int row = enemy.Row(), col = enemy.Col();
    Board& b = board();
    switch (model->GetEnemyType()) {
    case eEnemyType::Regular:
        b.StartHugeReward(row, col, eMoverType::exp, 1);
        return false;
    case eEnemyType::Lich:
        // The 5 exp are paid only while countOfReliquary is 0. With another count, or without a
        // record, nothing is paid, yet the enemy still counts as a Lich.
        if (auto info = model->GetBlockInfo(); info && info->countOfReliquary == 0)
            b.StartHugeReward(row, col, eMoverType::exp, 5);
        return true;
    default:
        // A Golden enemy pays 15 coin and 5 exp, the remaining special kinds 5 of each.
        b.StartHugeReward(row, col, eMoverType::coin, model->GetEnemyType() == eEnemyType::Golden ? 15 : 5);
        b.StartHugeReward(row, col, eMoverType::exp, 5);
        return false;
    }
}

} // namespace morvane
