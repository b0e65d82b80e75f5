// What each landed mover of the player's move brings, and the health regeneration of the
// player turn.
#include <algorithm>
#include <cmath>
#include <memory>

#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "board/MoverParam.h"
#include "enemies/EnemyBlockView.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "game/GameLoopServices.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/RegenerateHealthCommand.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"

namespace morvane {
namespace {

// The HUD may be absent, in which case the hero's values still change and only the display is
// skipped.
void RefreshHealth() {
    if (IGameScreenHud* hud = GameLoopServices::Hud().Get())
        hud->UpdateHealthUI();
}

// Takes the check as a member pointer, so the test for missing tutorials stands in one place and
// the landing code can name a check without guarding it.
void Tutorial(void (IGameTutorials::*check)()) {
    if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
        (tutorials->*check)();
}

float Doubled(const MoverParam& p, eBuff boost) {
    return p.HasBuff(boost) ? 2.0f : 1.0f;
}

} // namespace

// The saved auto state is passed on as 1 or 0 once the checkbox has been initialised. The
// subscription is what leads a RECOVERY_HEALTH event to the regeneration routine below.
void PlayerManager::Start() {
    InitializeUICheckboxAuto();
    UpdateUICheckboxAUTO(GameManager::Instance().isAuto ? 1 : 0);
    Events::Subscribe<eEventType::RECOVERY_HEALTH>(bind<&PlayerManager::OnHealthRecovery>(this));
}

// Applies one landed mover to the hero and then takes it off the board's mover count. Any branch
// must leave the switch with break and not return, or the count would stay one too high. A null
// parameter is the exception: it is logged and leaves the count alone.
void PlayerManager::OnMoverMoveCompleteHandler(MoverParam* moverParam) {
    if (!moverParam) {
        Debug::LogError("moverParam is null.");
        return;
    }
    // The sound comes before the gain because a shield's sound depends on whether the armour was
    // already full when it landed.
    PlayMoverMoveCompleteSound(moverParam->moverType);
    Character* h = hero.get();
    if (!h)
        Debug::LogError("character is null.");
    GameManager& game = GameManager::Instance();
    // Without a hero the type is replaced by none, so no case dereferences h, yet the mover is
    // still counted off below.
    switch (h ? moverParam->moverType : eMoverType::none) {
    case eMoverType::coin:
        // Asked before the gold is added, since afterwards the gauge would no longer stand at
        // zero.
        if (h->GoldPoint() == 0.0f)
            Tutorial(&IGameTutorials::CheckFirstGetGoldPoint);
        game.IncreaseGold(h->GetGoldPerCoin() * Doubled(*moverParam, eBuff::BoostGold));
        break;
    case eMoverType::shield: {
        const float boost = Doubled(*moverParam, eBuff::BoostShield);
        // A shield goes wholly to one side: with armour 9 of 10 it still repairs, and only the
        // next one, finding 10 of 10, earns upgrade points.
        if (h->GetArmor() >= float(h->GetMaxArmor())) {
            if (h->UpgradePoint() == 0.0f)
                Tutorial(&IGameTutorials::CheckFirstGetUpgradePoint);
            game.IncreaseUpgradePoint(h->GetUpgradePerShield() * boost);
        } else {
            Tutorial(&IGameTutorials::CheckFirstRepairArmor);
            h->IncreaseArmor(h->GetArmorPerShield() * boost);
            UpdateDefenseUI();
        }
        break;
    }
    case eMoverType::potion:
        h->IncreaseHealth(int(float(h->GetHealthPerPotion()) * Doubled(*moverParam, eBuff::BoostPotion)));
        RefreshHealth();
        if (h->HasDebuff(eDebuff::Poison))
            HandlePoisonDebuff();
        break;
    case eMoverType::mana_potion: {
        auto* mana = dynamic_cast<ManaPotionMoverParam*>(moverParam);
        // The slot index exists only in the derived parameter, so a plain MoverParam marked
        // mana_potion is logged and brings nothing.
        if (!mana) {
            Debug::LogError("ManaPotionMoverParam is null.");
            break;
        }
        // A slot index of -1 means there is no skill to serve: the mover is destroyed if it still
        // exists, and no cooldown event is sent.
        if (mana->slotIdx == -1) {
            if (BezierUIObjectMover* m = mana->mover.get())
                m->Destroy();
            break;
        }
        // While a Mage stands on the board the potion is spent without reducing a cooldown.
        if (Board::Instance().AnySpecialBlocksOnBoard(eEnemyType::Mage))
            break;
        const auto& slots = SkillSlotManager::Instance().skills;
        // The index is checked against the current slots and for an empty slot, because the skills
        // may have changed while the mover was in flight.
        if (mana->slotIdx < int(slots.size()) && slots[size_t(mana->slotIdx)])
            Events::Send<eEventType::REDUCE_SKILL_COOLDOWN>(mana->slotIdx);
        break;
    }
    case eMoverType::exp:
        Tutorial(&IGameTutorials::CheckFirstCollectXp);
        game.GetExpPoint(h->GetExperiencePerSkull());
        break;
    case eMoverType::acidic_potion:
        if (!h->DecreaseHealth(h->GetHealthPerPotion(), GameLogType::DAMAGE_FROM_ACID_POTION))
            RefreshHealth();
        break;
    case eMoverType::pumpkin: {
        // Three percent of the maximum health, rounded down but at least 1: a maximum of 120 gives
        // 3.6 and so 3, while 20 gives 0.6 and is lifted to 1.
        const int damage = std::max(1, int(std::floor(double(h->GetMaxHealth()) * 0.03)));
        if (h->DecreaseHealth(damage, GameLogType::DAMAGE_FROM_BRUTE))
            break;
        RefreshHealth();
        if (h->HasDebuff(eDebuff::Poison))
            HandlePoisonDebuff();
        break;
    }
    default:
        break;
    }
    Board::SetMoverCount(Board::MoverCount() - 1);
}

void PlayerManager::PlayMoverMoveCompleteSound(eMoverType moverType) {
    const char* prefix = nullptr;
    switch (moverType) {
    case eMoverType::coin:
        prefix = "coin";
        break;
    case eMoverType::shield:
        // This is the same test the landing handler uses to choose between upgrade points and
        // repair, so the two must be changed together for sound and gain to agree.
        prefix = hero && hero->GetArmor() >= float(hero->GetMaxArmor()) ? "up" : "shield";
        break;
    case eMoverType::potion:
        prefix = "potion";
        break;
    case eMoverType::exp:
        prefix = "xp";
        break;
    // Types without a sound leave here, before the null prefix could reach the formatting.
    default:
        return;
    }
    const std::string name = platform::format("{0}{1}", prefix, platform::Random::Range(1, 4));
    platform::Audio::Instance().PlaySound(int(SoundTypeConverter::ConvertString2eSoundType(name)));
}

void PlayerManager::UpdateDefenseUI() {
    if (IGameScreenHud* hud = GameLoopServices::Hud().Get())
        hud->UpdateArmorAndDefenseUI();
}

// Lifts Poison from the hero unless the first Poisonous enemy found on the board is one for which
// IsMortalEnemy holds. With no Poisonous enemy at all the loop runs out and the debuff is removed.
void PlayerManager::HandlePoisonDebuff() {
    if (!hero)
        return;
    for (const std::shared_ptr<EnemyBlockBase>& enemy : Board::Instance().GetAllSpecialBlocksOnBoard()) {
        if (!enemy || enemy->GetEnemyType() != eEnemyType::Poisonous)
            continue;
        // Only the first Poisonous decides.
        if (EnemyBlockView::IsMortalEnemy(enemy->GetBlockInfo()->id))
            return;
        break;
    }
    hero->RemoveDebuff(eDebuff::Poison);
}

void PlayerManager::OnHealthRecovery(short) {
    regenerationRoutine = StartRoutine(CoRegenerateHealth());
}

platform::Co PlayerManager::CoRegenerateHealth() {
    co_await platform::seconds(0.1f);
    // Tested after the wait, because the hero may have gone or the game ended during that tenth of
    // a second.
    if (!hero || GameManager::Instance().isGameOver)
        co_return;
    // The command lives in the coroutine's frame, so it stays valid for as long as its own routine
    // is awaited.
    RegenerateHealthCommand command(*hero);
    co_await command.ExecuteCoroutine([](int amount) {
        GameLoopServices::TextsOrImmediate().ShowRegenHpText(amount);
        if (IGameScreenHud* hud = GameLoopServices::Hud().Get())
            hud->UpdateHealthUI();
    });
}

} // namespace morvane
