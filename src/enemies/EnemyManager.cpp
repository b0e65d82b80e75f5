/*
 * Runs the enemies' turn as a chain of coroutines and landing callbacks. StartEnemyTurn launches
 * ProcessAI, which applies debuffs, clears the dead and refills the board; CoAttack then waits for
 * readyToAttack before Attack adds up the hit. The hit is split between armour and health, and a
 * flying number delivers it on landing. EndTurn fades the screen and calls onEndTurn. The numbers
 * of the hit stay in members between calculation and landing, so only one hit may be under way.
 * Init must supply the hero before enemies can strike.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/Board.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyServices.h"
#include "enemies/EnemyTurnServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "enemies/special/SpecialEnemyVengeful.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "hero/Character.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/SingleInstance.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Graphic.h"

namespace morvane {
namespace {

// Built on first use, so it does not depend on the order in which static objects are constructed.
platform::SingleInstance<EnemyManager>& slot() {
    static platform::SingleInstance<EnemyManager> instance;
    return instance;
}

IEnemyTurnHud* hud() {
    return EnemyTurnServices::Hud().Get();
}

void playSound(const char* name) {
    platform::Audio::Instance().PlaySound(name);
}

// A player who has never set the preference counts as having haptics on.
bool hapticsOn() {
    return PlayerPrefsManager::Instance().GetInt("haptic_feedback", 1) > 0;
}

std::string localized(const char* key) {
    return LocalizationManager::Instance().GetLocalizedText(key);
}

// Adds in 64 bits and clamps, so INT_MAX plus 1 stays INT_MAX instead of overflowing.
int saturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

bool isReadyEnemy(const BlockBehaviour& view) {
    return view.BlockType() == eBlockType::enemy && view.EnemyState() == eEnemyState::ready_for_attack;
}

// Gives null when the block is not an EnemyBlock or the view carries none.
EnemyBlock* modelOf(const BlockBehaviour& view) {
    return dynamic_cast<EnemyBlock*>(view.GetBlock());
}

// The grid of the board, all twelve rows, bottom row first and each row left to right.
template <class F> void forEachGridView(F&& fn) {
    Board& board = Board::Instance();
    if (!board.HasGrid())
        return;
    for (int row = 0; row < board.GridRows(); ++row)
        for (int col = 0; col < board.MaxCol(); ++col)
            if (BlockBehaviour* view = board.GetBlockBehaviour(row, col))
                fn(*view);
}

} // namespace

EnemyManager* EnemyManager::Instance() {
    return slot().get();
}

void EnemyManager::Awake() {
    // A second manager leaves here and does not take over as action host.
    if (!slot().claimFirst(this))
        return;
    EnemyServices::Instance().actionHost = handle();
}

void EnemyManager::OnDestroy() {
    // Without Init there is no subscription to take back.
    if (subscribed)
        Events::Unsubscribe<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY>(
            bind<&EnemyManager::OnEnemyBlockDestroyed>(this));
    slot().release(this);
}

// Call this once per manager: every call subscribes, while OnDestroy unsubscribes a single time.
void EnemyManager::Init(std::shared_ptr<Character> hero) {
    character = std::move(hero);
    Events::Subscribe<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY>(
        bind<&EnemyManager::OnEnemyBlockDestroyed>(this));
    subscribed = true;
}

void EnemyManager::StartEnemyTurn() {
    // A turn still running is dropped whole: its delivery, attack and fades.
    _coroutineShowTxtMonsterAttackFor.stop();
    routine.stop();
    fadeRoutine.stop();
    turnRoutine.stop();
    // Held apart from routine, because ProcessAI stops and replaces routine itself before it
    // finishes.
    turnRoutine = StartRoutine(ProcessAI());
}

// Debuffs act before the dead are looked for, so an enemy killed by its debuff is removed and
// rewarded in this same turn and does not attack.
platform::Co EnemyManager::ProcessAI() {
    if (IGameLoopService* loop = GameManager::Instance().services.gameLoop.Get())
        loop->SetIgnoreInput(true);
    ShowDim(true);

    Board& board = Board::Instance();
    // References instead of raw pointers: the loops below remove blocks and wait across frames,
    // and a view that has gone then reads as null.
    std::vector<BlockRef> enemies;
    for (BlockBehaviour* view : board.GetAllEnemyBlockBehaviours())
        enemies.emplace_back(view);

    // Over a copy: an effect may take itself off its block while it acts.
    for (const BlockRef& ref : std::vector<BlockRef>(enemies)) {
        BlockBehaviour* view = ref.get();
        if (!view)
            continue;
        const auto debuffs = view->debuffs;
        // The view is fetched again for each debuff, as an earlier effect may have taken the block
        // away.
        for (const auto& debuff : debuffs)
            if (BlockBehaviour* still = ref.get(); still && debuff)
                debuff->ApplyEffect(*still);
    }

    if (!enemies.empty()) {
        for (const BlockRef& ref : std::vector<BlockRef>(enemies)) {
            BlockBehaviour* view = ref.get();
            // A view already marked for destruction is skipped, so its death is not rewarded here
            // again.
            if (!view || view->markedForDestroy() || !view->IsDead())
                continue;
            // The shared pointer, row and column are taken before the removal, because the reward
            // needs them after the view has left the board.
            auto model = std::dynamic_pointer_cast<EnemyBlock>(view->block);
            const int row = view->Row(), col = view->Col();
            RemoveDead(*view);
            co_await CoRewardDeath(model, row, col);
            // Closes the gate for CoAttack until the refilled board is at rest. Without a death
            // the flag keeps its value.
            readyToAttack = false;
        }
        FindEmptySpaceAndCreateNewBlocks();
        MoveAllBlocks();
    }

    waitForAllBlocksToMoveRoutine.stop();
    // Once the blocks are still, the gate opens and the immunities are worked out for the new
    // layout.
    waitForAllBlocksToMoveRoutine = StartRoutine(WaitForAllBlocksAndMoversToMove([this] {
        readyToAttack = true;
        SpecialEnemyManager::Instance().UpdateImmuneEnemies();
    }));
    routine.stop();
    routine = StartRoutine(CoAttack());
}

void EnemyManager::RemoveDead(BlockBehaviour& view) {
    Board::Instance().RemoveBlock(view);
}

// The enemy is passed by value so that the coroutine's own share keeps the model alive through its
// waits.
platform::Co EnemyManager::CoRewardDeath(std::shared_ptr<EnemyBlock> enemy, int row, int col) {
    if (!enemy)
        co_return;
    switch (enemy->GetEnemyType()) {
    case eEnemyType::Regular:
        co_await GetHugeExp(row, col, 1);
        break;
    case eEnemyType::Lich: {
        // Read before BecomeReliquary, which may change the count. Only a count of 0 pays the 5
        // experience.
        const int generation = enemy->BlockInfo()->countOfReliquary;
        if (auto* lich = dynamic_cast<SpecialEnemyLich*>(enemy.get()))
            lich->BecomeReliquary();
        if (generation == 0)
            co_await GetHugeExp(row, col, 5);
        break;
    }
    case eEnemyType::Golden:
        co_await GetHugeGold(row, col, 15);
        co_await GetHugeExp(row, col, 5);
        break;
    default:
        co_await GetHugeGold(row, col, 5);
        co_await GetHugeExp(row, col, 5);
        break;
    }
}

platform::Co EnemyManager::CoAttack() {
    // Waits on the flag, not on the blocks. Both the refill in ProcessAI and the one in
    // DamageAttackers raise it when they are done.
    auto ready = platform::until([this] { return readyToAttack; });
    co_await ready;
    Attack();
}

// Gathers the attackers, averages their piercing, adds up the hit and the share that passes
// armour, then starts the delivery. A hit of 0 or a missing hero ends the turn directly.
void EnemyManager::Attack() {
    std::vector<BlockBehaviour*> attackers;
    forEachGridView([&](BlockBehaviour& view) {
        // Freeze, Shackles and CounterAttack each hold a ready enemy back. Testing the model here
        // lets the loops below use it without another null check.
        if (isReadyEnemy(view) && !view.HasDebuff(eDebuff::Freeze) && !view.HasDebuff(eDebuff::Shackles) &&
            !view.HasDebuff(eDebuff::CounterAttack) && modelOf(view))
            attackers.push_back(&view);
    });

    int64_t piercing = 0;
    for (BlockBehaviour* view : attackers)
        piercing += modelOf(*view)->BlockInfo()->armorPiercing;
    // The average counts attackers without piercing too, and halves round to the even number: a
    // total of 5 over two attackers is 2.5 and gives 2, while 7 gives 3.5 and then 4.
    avgEnemiesPiercing =
        attackers.empty() ? 0 : int(platform::roundHalfEven(float(piercing) / float(attackers.size())));

    hitDamage = 0;
    armorIgnoreDamage = 0;
    const eRaceType race = character ? character->GetRaceType() : eRaceType::None;
    double armorIgnoring = 0.0;
    for (BlockBehaviour* view : attackers) {
        const EnemyBlockInfo& info = *modelOf(*view)->BlockInfo();
        const int d = info.damage;
        int c = d;
        // Against an Elf, a poisoned enemy deals half, rounded half to even and at least 1: 5
        // becomes 2, 3 becomes 2, and 1 stays 1.
        if (race == eRaceType::Elf && view->HasDebuff(eDebuff::Poison)) {
            c = int(platform::roundHalfEven(float(d) * 0.5f));
            if (c <= 1)
                c = 1;
        }
        // The rate serves as both chance and share. At a rate of 50 and damage 10, a roll of 0.5
        // or less adds 5 to the part that passes armour; a higher roll adds nothing.
        const double r = info.armorIgnoreRate / 100.0;
        const double v = platform::Random::value();
        if (r >= v)
            armorIgnoring += r * d;
        hitDamage = saturatingAdd(hitDamage, c);
    }

    if (IEnemyTurnTutorials* tutorials = EnemyTurnServices::Tutorials().Get())
        tutorials->CheckFirstMonstersAttackFor();
    playSound("skull3");

    // Ending through EndTurn still takes off the spent debuffs and reserved skills, and onEndTurn
    // still follows.
    if (hitDamage <= 0) {
        EndTurn();
        return;
    }
    if (!character) {
        Debug::LogError("EnemyManager: the enemy turn has no hero to strike; Init was not called.");
        EndTurn();
        return;
    }
    // The share is counted from the unhalved damage, so it may pass the hit itself.
    armorIgnoreDamage = std::clamp(platform::toInt32(std::trunc(armorIgnoring)), 0, hitDamage);
    _coroutineShowTxtMonsterAttackFor.stop();
    _coroutineShowTxtMonsterAttackFor =
        StartRoutine(ShowTxtMonsterAttackFor(hitDamage - armorIgnoreDamage, armorIgnoreDamage));
}

// The two arguments add up to hitDamage. Nothing is calculated until the dim has faded in and the
// board is at rest, so the armour is read as it stands at that moment.
platform::Co EnemyManager::ShowTxtMonsterAttackFor(int damage, int armorIgnoreDamage) {
    co_await StartTweenCoroutine([this] { ClearCalcDamage(); });
    co_await Board::Instance().WaitForAllMoveCompleteBlockAndMovers({});
    ShowBanner(true);
    // Any armour other than 0 takes this branch, even a fraction. Armour of 0.5 then absorbs
    // nothing, because CalculateDamage counts whole pieces.
    if (character->GetArmor() != 0.0f) {
        CalculateDamage(avgEnemiesPiercing, damage, armorIgnoreDamage);
        if (remainDamage <= 0)
            CreateFxHitDamageShield(eType::TO_SHIELD, absorbedDamage);
        else
            CreateFxHitDamageShieldHealth(eType::TO_SHIELD_HEALTH);
    } else {
        // With no armour to pass, the split has no meaning and both parts go to health together.
        DamageForHealth(saturatingAdd(damage, armorIgnoreDamage));
    }
}

platform::Co EnemyManager::StartTweenCoroutine(std::function<void()> callback) {
    // If a fade is already marked as running, the coroutine returns at once and the callback is
    // not called.
    if (isTweening)
        co_return;
    isTweening = true;
    SetDimAlpha(0.0f);
    // One frame at zero alpha lets the dim start from clear before it fades to 0.7.
    co_await platform::nextFrame();
    platform::Tween fade = FadeDim(0.7f, 0.3f);
    auto faded = [fade] { return !fade.isActive(); };
    co_await platform::until(faded);
    isTweening = false;
    if (callback)
        callback();
}

void EnemyManager::ClearCalcDamage() {
    remainDamage = 0;
    absorbedDamage = 0;
    brokenArmorPieces = 0;
}

// Spends the hit point by point. With armour 2, damage 5 and a limit of 40, rolls of 10, 70 and 90
// absorb three points and break two pieces; the fourth point finds no armour, so 2 remain. An
// ignoring share of 1 makes that 3 for health.
void EnemyManager::CalculateDamage(int avgPiercing, int damage, int armorIgnoreDamage) {
    // Zeroed here as well: a delivery stopped during its fade never ran the clear.
    ClearCalcDamage();
    const int u = character ? character->GetArmorDurability() : 0;
    const float a = character ? character->GetArmor() : 0.0f;
    remainDamage = damage;
    // Subtracted in 64 bits so it cannot overflow. Piercing at or above the durability gives 0,
    // and then each absorbed point breaks a piece.
    float e = float(int64_t(u) - avgPiercing);
    if (e <= 0.0f)
        e = 0.0f;
    if (damage >= 1) {
        // Only whole pieces absorb: armour of 2.7 counts as 2.
        int n = int(std::floor(a));
        for (int point = 0; point < damage; ++point) {
            if (n < 1) {
                remainDamage = damage - absorbedDamage;
                break;
            }
            remainDamage -= 1;
            absorbedDamage += 1;
            const int k = platform::Random::Range(0, 100);
            // The higher the limit, the fewer rolls reach it and the longer a piece lasts. A piece
            // that holds goes on to absorb the next point.
            if (e <= float(k)) {
                brokenArmorPieces += 1;
                n -= 1;
            }
        }
    }
    // Added after the loop so that armour never absorbs it. Any ignoring share above 0 therefore
    // sends the hit on to health.
    remainDamage = saturatingAdd(remainDamage, armorIgnoreDamage);
}

// Keeps one hit number on screen: the previous one is removed first. The member holds a handle, so
// a number that has removed itself is simply not found.
TransformWithAnimCurve& EnemyManager::MakeHitText(int number) {
    if (TransformWithAnimCurve* old = hitText.get())
        old->Remove();
    TransformWithAnimCurve& flyer = TransformWithAnimCurve::Make(
        "UITextHitDamage", canvas.get(), TransformWithAnimCurve::kHitTextStart,
        platform::format("{0} {1}", localized("ingame_enemies_attack_damage"), number));
    hitText = flyer.handle<TransformWithAnimCurve>();
    return flyer;
}

// Used when the armour takes the whole hit. The game state changes only when the number lands, and
// the turn ends in that same callback.
void EnemyManager::CreateFxHitDamageShield(eType type, int damage) {
    curveType = type;
    TransformWithAnimCurve& text = MakeHitText(damage);
    text.InitToShield(damage);
    // The callback holds handles instead of this, since the manager or the text may be gone when
    // the number lands.
    platform::Handle<EnemyManager> self = handle<EnemyManager>();
    platform::Handle<TransformWithAnimCurve> textHandle = text.handle<TransformWithAnimCurve>();
    text.onFirstComplete = [self, textHandle](int) {
        EnemyManager* m = self.get();
        // The text is removed before the manager is tested, so it does not stay behind if the
        // manager has gone.
        if (TransformWithAnimCurve* t = textHandle.get())
            t->Remove();
        if (!m)
            return;
        IEnemyTurnHud* h = hud();
        IEnemyCombatTexts& texts = EnemyTurnServices::TextsOrSilent();
        if (h)
            h->UpdateArmorAndDefenseUI();
        // Counter-strikes and blunt come before the armour loss is applied below.
        m->DamageAttackers();
        if (m->ReduceEnemiesAttack() > 0)
            playSound("blunt1");
        // The armour can absorb the hit without losing a piece; then only the absorbed amount is
        // shown and the armour is left as it is.
        if (m->brokenArmorPieces <= 0) {
            playSound("armour1");
            texts.ShowDefenceDamageText(
                platform::format("{0} {1}", localized("inagem_damage_absorption"), m->absorbedDamage));
        } else {
            m->character->DecreaseArmor(m->brokenArmorPieces);
            if (h)
                h->UpdateArmorAndDefenseUI();
            texts.PlayShieldBroken(m->absorbedDamage);
        }
        if (hapticsOn())
            platform::Haptics::Instance().LightTap();
        m->EndTurn();
    };
    text.Move(0.2f);
}

// The number shows the whole hit and lands twice, first on the shield and then on health. The
// first landing settles the armour, and only the second may end the turn.
void EnemyManager::CreateFxHitDamageShieldHealth(eType type) {
    curveType = type;
    TransformWithAnimCurve& text = MakeHitText(hitDamage);
    text.InitToShieldHealth(absorbedDamage, remainDamage);
    platform::Handle<EnemyManager> self = handle<EnemyManager>();
    platform::Handle<TransformWithAnimCurve> textHandle = text.handle<TransformWithAnimCurve>();
    // The text is not removed here, because it still has to fly on to health.
    text.onFirstComplete = [self](int) {
        EnemyManager* m = self.get();
        if (!m)
            return;
        IEnemyTurnHud* h = hud();
        IEnemyCombatTexts& texts = EnemyTurnServices::TextsOrSilent();
        m->DamageAttackers();
        m->ReduceEnemiesAttack();
        if (m->brokenArmorPieces <= 0) {
            texts.ShowDefenceDamageText(
                platform::format("{0} {1}", localized("inagem_damage_absorption"), m->absorbedDamage));
        } else {
            if (IEnemyTurnTutorials* tutorials = EnemyTurnServices::Tutorials().Get())
                tutorials->CheckFirstBrokenArmorPieces();
            m->character->DecreaseArmor(m->brokenArmorPieces);
            if (h)
                h->UpdateArmorAndDefenseUI();
            texts.PlayShieldBroken(m->absorbedDamage);
        }
        if (hapticsOn())
            platform::Haptics::Instance().LightTap();
        if (h)
            h->UpdateArmorAndDefenseUI();
    };
    text.onSecondComplete = [self, textHandle] {
        if (TransformWithAnimCurve* t = textHandle.get())
            t->Remove();
        EnemyManager* m = self.get();
        if (!m)
            return;
        playSound("damage1");
        if (hapticsOn())
            platform::Haptics::Instance().MediumTap();
        // A fatal hit still carries its effects: a hero revived by a last stand keeps them.
        const bool survived = m->DeliverHealthHit(m->remainDamage);
        m->ApplyPoisonousAndVampireHit();
        // A fatal hit leaves without the damage text and without EndTurn, so this callback does
        // not lead to onEndTurn.
        if (!survived) {
            m->ApplyDefilerAndUnfortunateHit();
            return;
        }
        EnemyTurnServices::TextsOrSilent().ShowDamageText(platform::format("-{0}", m->remainDamage), 1.0f);
        m->ApplyDefilerAndUnfortunateHit();
        if (IGameHudService* gameHud = GameManager::Instance().services.hud.Get())
            gameHud->UpdateHealthUI();
        m->ShowDim(false);
        m->ShowBanner(false);
        m->EndTurn();
    };
    text.Move(0.2f);
}

// Used when the hero has no armour: a single flight, with no counter-strikes and no blunt.
void EnemyManager::DamageForHealth(int damage) {
    curveType = eType::TO_HEALTH;
    TransformWithAnimCurve& text = MakeHitText(damage);
    text.InitToHealth(damage);
    platform::Handle<EnemyManager> self = handle<EnemyManager>();
    platform::Handle<TransformWithAnimCurve> textHandle = text.handle<TransformWithAnimCurve>();
    text.onFirstComplete = [self, textHandle](int n) {
        EnemyManager* m = self.get();
        if (m) {
            playSound("damage1");
            if (hapticsOn())
                platform::Haptics::Instance().MediumTap();
            const bool survived = m->DeliverHealthHit(n);
            m->ApplyPoisonousAndVampireHit();
            m->ApplyDefilerAndUnfortunateHit();
            // Effects are applied either way, but only a hit that was survived shows its text and
            // ends the turn.
            if (survived) {
                if (IEnemyTurnHud* h = hud())
                    h->UpdateBottomUI();
                EnemyTurnServices::TextsOrSilent().ShowDamageText(platform::format("-{0}", n), 1.5f);
                m->EndTurn();
            }
        }
        // Stands outside the manager test so that the text goes away in every case.
        if (TransformWithAnimCurve* t = textHandle.get())
            t->Remove();
    };
    text.Move(0.2f);
}

bool EnemyManager::IsRunOver() const {
    return GameManager::Instance().isGameOver;
}

// Applies the hit and tells whether the turn may go on. On false the caller must not end the turn.
bool EnemyManager::DeliverHealthHit(int damage) {
    // Known before the hit: a last-stand revive inside the game-over handler may already have
    // given the health back by the time DecreaseHealth returns.
    const bool fatal = int64_t(character->GetHealth()) - damage <= 0;
    character->DecreaseHealth(damage, GameLogType::DAMAGE_FROM_ENEMY_ATTACK);
    // The run can also be over for a reason other than this hit, so both are tested.
    if (!fatal && !IsRunOver())
        return true;
    _coroutineShowTxtMonsterAttackFor.stop();
    routine.stop();
    return false;
}

void EnemyManager::EndTurn() {
    // Once the run is over, nothing is cleaned up and onEndTurn is not called.
    if (IsRunOver())
        return;
    _coroutineShowTxtMonsterAttackFor.stop();
    _coroutineShowTxtMonsterAttackFor = {};
    routine.stop();
    routine = {};
    forEachGridView([](BlockBehaviour& view) {
        if (!isReadyEnemy(view))
            return;
        // One debuff goes per turn, Shackles first. An enemy with both loses Shackles now and
        // CounterAttack at the end of a later turn. Freeze is not taken off here.
        if (view.HasDebuff(eDebuff::Shackles))
            view.RemoveDebuff(eDebuff::Shackles);
        else if (view.HasDebuff(eDebuff::CounterAttack))
            view.RemoveDebuff(eDebuff::CounterAttack);
    });
    Board& board = Board::Instance();
    board.RemoveReservedSkill(eSkill::SKILL_ELIXIR);
    board.RemoveReservedSkill(eSkill::BERSERK);
    board.RemoveReservedSkill(eSkill::COUNTERATTACK);
    fadeRoutine.stop();
    // The turn is not finished when EndTurn returns: onEndTurn follows only after the fade.
    fadeRoutine = StartRoutine(CoFadeOutAndEnd());
}

platform::Co EnemyManager::CoFadeOutAndEnd() {
    platform::Tween fade = FadeDim(0.0f, 0.25f);
    auto faded = [fade] { return !fade.isActive(); };
    co_await platform::until(faded);
    ShowDim(false);
    ShowBanner(false);
    // Cleared here too, as a fade-in that was stopped midway never reached its own reset and would
    // block the next one.
    isTweening = false;
    // Called last, so the handler finds the dim and banner already hidden.
    if (onEndTurn)
        onEndTurn();
}

platform::Co EnemyManager::GetHugeGold(int row, int col, int amount) {
    return CoFlyRewardMovers(row, col, amount, eMoverType::coin, "GetHugeGold");
}

platform::Co EnemyManager::GetHugeExp(int row, int col, int amount) {
    return CoFlyRewardMovers(row, col, amount, eMoverType::exp, "GetHugeExp");
}

// Sends the reward one mover at a time and finishes after the last pause, so a caller that awaits
// it gets its rewards in sequence.
platform::Co EnemyManager::CoFlyRewardMovers(int row, int col, int amount, eMoverType type,
                                             const char* what) {
    IRewardMoverGenerator* movers = EnemyTurnServices::Movers().Get();
    // Without a generator the mover count must stay untouched, or nothing would bring it down
    // again.
    if (!movers) {
        Debug::LogWarning(std::string(what) + ": no mover generator; the reward is not flown.");
        co_return;
    }
    for (int j = 0; j < amount; ++j) {
        // Counted before the mover is made, so a wait on the count cannot slip through in between.
        Board::SetMoverCount(Board::MoverCount() + 1);
        movers->Generate(row, col, type);
        // The uneven rhythm spreads the movers out: an amount of 5 takes three random pauses of up
        // to 0.05 seconds and two single frames.
        if (j % 2 == 0)
            co_await platform::seconds(platform::Random::Range(0.0f, 0.05f));
        else
            co_await platform::nextFrame();
    }
}

void EnemyManager::FindEmptySpaceAndCreateNewBlocks() {
    Board& board = Board::Instance();
    for (int col = 0; col < board.MaxCol(); ++col) {
        int empty = 0;
        // Counts gaps only below MaxRow. The rows above it are where the new blocks are placed.
        for (int row = 0; row < board.MaxRow(); ++row)
            if (!board.GetBlockBehaviour(row, col))
                ++empty;
        CreateNewBlocks(col, empty);
    }
    // Runs over the full grid, so the blocks just created above are undimmed as well.
    forEachGridView([](BlockBehaviour& view) { view.Dim(false); });
}

// Stacks the new blocks above the column, ready to fall. With MaxRow 6 and 3 gaps they stand in
// rows 6, 7 and 8.
void EnemyManager::CreateNewBlocks(int col, int emptyCnt) {
    for (int i = 0; i < emptyCnt; ++i)
        Board::Instance().CreateBlock(Board::Instance().MaxRow() + i, col, eBlockType::none);
}

void EnemyManager::MoveAllBlocks() {
    Board& board = Board::Instance();
    // One routine per column, so all columns fall at the same time.
    for (int col = 0; col < board.MaxCol(); ++col)
        StartRoutine(board.MoveBlock(col));
}

platform::Co EnemyManager::WaitForAllBlocksAndMoversToMove(std::function<void()> callback) {
    // Looks only at blocks moving in the grid; the mover count is not part of this condition.
    auto settled = platform::until([] { return !Board::Instance().IsAnyGridBlockMoving(); });
    co_await settled;
    if (callback)
        callback();
}

// Returns the turn to its idle state but keeps the hero and the event subscription, so Init need
// not be called again.
void EnemyManager::Reset() {
    StopAllRoutines();
    waitForAllBlocksToMoveRoutine = {};
    routine = {};
    _coroutineShowTxtMonsterAttackFor = {};
    fadeRoutine = {};
    turnRoutine = {};
    // Removes a number still in flight, so that an old hit does not stay on screen.
    if (TransformWithAnimCurve* t = hitText.get())
        t->Remove();
    // A refill cut short would leave the gate closed, and the next CoAttack would then depend on a
    // later refill to open it.
    readyToAttack = true;
    isTweening = false;
    ClearCalcDamage();
}

// Destroyed blocks that are not dead enemies are ignored. For each dead one, every Vengeful enemy
// on the board gains 1 damage.
void EnemyManager::OnEnemyBlockDestroyed(short /*type*/, Block* block) {
    // The board announces its own model type; the enemy behind it is ours.
    auto* enemy = dynamic_cast<EnemyBlock*>(block);
    if (!enemy || !enemy->IsDead())
        return;
    for (const auto& e : Board::Instance().GetAllSpecialBlocksOnBoard())
        if (e->GetEnemyType() == eEnemyType::Vengeful)
            if (auto* vengeful = dynamic_cast<SpecialEnemyVengeful*>(e.get()))
                vengeful->BuffDamage(1);
}

// ---- looks ---------------------------------------------------------------------------------

void EnemyManager::SetDimAlpha(float alpha) {
    if (platform::Object* dim = dimGo.get())
        if (auto* image = dim->getComponent<platform::Image>())
            image->setAlpha(alpha);
}

platform::Tween EnemyManager::FadeDim(float alpha, float seconds) {
    platform::Object* dim = dimGo.get();
    auto* image = dim ? dim->getComponent<platform::Image>() : nullptr;
    // Without an image, a tween that changes nothing runs for the same time, so coroutines waiting
    // on the fade keep their timing.
    platform::Tween t = image ? platform::tween::alpha(*image, alpha, seconds)
                              : platform::tween::value(0.0f, alpha, seconds, [](float) {});
    // Unscaled time keeps the fade going when the game's time scale is slowed or stopped.
    t.ease(platform::Ease::InOutQuad).unscaled();
    return t;
}

void EnemyManager::ShowDim(bool on) {
    if (platform::Object* dim = dimGo.get())
        dim->setActive(on);
}

void EnemyManager::ShowBanner(bool on) {
    if (platform::Object* banner = monsterAttackForGo.get())
        banner->setActive(on);
}

} // namespace morvane
