/*
 * Waits for the board to rest, then does the whole turn in one step, Act. Above the bottom row a
 * mortal enemy trades places with the block below and any other stays put; in row 0 the hero is
 * struck. Each path ends in SpecialActionComplete, so the special turn can go on.
 */
#include "enemies/special/SpecialEnemyAssessin.h"

#include <string>

#include "board/Board.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemyTurnServices.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"

namespace morvane {

void SpecialEnemyAssessin::SpecialAction() {
    auto self = Self();
    if (GetEnemyState() != eEnemyState::ready_for_attack || !self) {
        SpecialActionComplete();
        return;
    }
    StartKindRoutine(CoSpecialAction(std::move(self)));
}

// Owning the enemy keeps it alive while the routine waits.
platform::Co SpecialEnemyAssessin::CoSpecialAction(std::shared_ptr<EnemyBlock> self) {
    co_await WaitForAllMoveCompleteBlockAndMovers();
    static_cast<SpecialEnemyAssessin&>(*self).Act();
}

void SpecialEnemyAssessin::Act() {
    Board& board = Board::Instance();
    const int r = Row(), c = Col();
    BlockBehaviour* view = OwnBlock();
    if (!view) {
        SpecialActionComplete();
        return;
    }
    IncreaseDamageIfBottomRow(*view);
    const bool mortal = EnemyBlockView::IsMortalEnemy(BlockInfo()->id);
    if (r > 0) {
        // A step down uses up the turn: from row 1 it reaches row 0, but the doubling and the
        // strike come with its next ready action.
        if (mortal)
            if (BlockBehaviour* below = board.GetBlockBehaviour(r - 1, c))
                board.Swap(*view, *below);
        SpecialActionComplete();
        return;
    }
    Attack2XDamage(2 * BlockInfo()->damage);
    SpecialActionComplete();
}

bool SpecialEnemyAssessin::IsBottomRow() const {
    return Row() == 0 && Col() >= 0 && Col() <= 5;
}

void SpecialEnemyAssessin::IncreaseDamageIfBottomRow(BlockBehaviour& view) {
    if (!IsBottomRow() || isAlreadyBuffed)
        return;
    // Set so that later turns in the bottom row do not double the damage again.
    isAlreadyBuffed = true;
    EnemyBlockView::SetDamage(view, BlockInfo()->damage * 2);
}

void SpecialEnemyAssessin::Attack2XDamage(int dmg) {
    IEnemyCombatTexts& texts = EnemyTurnServices::TextsOrSilent();
    texts.PlayFxDamageFromAssassin();
    // Without a current hero no health is taken, but the effect, the text and the HUD update still
    // run.
    if (const auto hero = Character::Current())
        hero->DecreaseHealth(dmg, GameLogType::DAMAGE_FROM_ASSASSIN);
    // Appended rather than "-" + the number: GCC 12's optimiser warns on that falsely.
    std::string text = "-";
    text += std::to_string(dmg);
    texts.ShowDamageText(text, 5.0f);
    if (IGameHudService* hud = GameManager::Instance().services.hud.Get())
        hud->UpdateHealthUI();
}

} // namespace morvane
