// The resolution of a released trace: one synchronous pass from the trimmed trace to the
// refill, leaving the move's end to settle.
#include <algorithm>
#include <cmath>

#include "board/Block.h"
#include "board/Board.h"
#include "board/UIBlockGenerator.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/Reliquary.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/screen/PositionUtility.h"
#include "game/GameLoopServices.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/services/Audio.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace morvane {
namespace {

bool IsKind(const BlockBehaviour& b, eBlockType type) {
    return b.BlockType() == type;
}

// Gives null for a block without an enemy part as well as for an enemy of another class, so
// callers test the result before using it.
EnemyBlock* EnemyOf(const BlockBehaviour& b) {
    return dynamic_cast<EnemyBlock*>(b.GetEnemyBlock());
}

bool IsSpecialEnemy(const BlockBehaviour& b) {
    EnemyBlock* enemy = EnemyOf(b);
    return enemy && enemy->IsSpecial();
}

// A block without a potion part counts as Health here, so the answer means something only once the
// block is known to be a potion. IsPotionOf tests the kind first for that reason; otherwise a coin
// would pass as a health potion.
ePotionType PotionTypeOf(const BlockBehaviour& b) {
    PotionBlock* potion = b.GetPotionBlock();
    return potion ? potion->GetPotionType() : ePotionType::Health;
}

bool IsPotionOf(const BlockBehaviour& b, ePotionType type) {
    return IsKind(b, eBlockType::potion) && PotionTypeOf(b) == type;
}

// Returns a copy of the trace without the references whose block is gone. Callers can therefore
// change the board's list while they walk the result.
std::vector<BlockBehaviour*> Traced() {
    std::vector<BlockBehaviour*> out;
    for (const BlockRef& ref : Board::Instance().GetList())
        if (BlockBehaviour* b = ref.get())
            out.push_back(b);
    return out;
}

bool TraceHoldsEnemy() {
    for (BlockBehaviour* b : Traced())
        if (IsKind(*b, eBlockType::enemy))
            return true;
    return false;
}

// A board cell as a point of the display's canvas (the cell itself without a canvas).
platform::Vector3 CanvasPointOf(int row, int col) {
    // Columns run along x and rows along y, so row 2, column 5 becomes the point (5, 2).
    const platform::Vector3 world{float(col), float(row), 0.0f};
    GameManager& game = GameManager::Instance();
    platform::Canvas* canvas = game.canvas.get();
    if (!canvas)
        return world;
    const platform::Vector2 p =
        PositionUtility::WorldToCanvasLocalPosition(*canvas, game.uiCamera.get(), world);
    return {p.x, p.y, 0.0f};
}

// Where the finger is, on the display's canvas (Berserk's heal starts there).
platform::Vector3 TouchCanvasPoint() {
    platform::Canvas* canvas = GameManager::Instance().canvas.get();
    const platform::RectTransform* rect = canvas ? canvas->getComponent<platform::RectTransform>() : nullptr;
    platform::Vector2 local{};
    if (rect) {
        // Only a canvas drawn through a camera needs that camera for the conversion; for the other
        // modes null is passed. Without a canvas or its rectangle the point stays at the origin.
        const platform::Camera* camera =
            canvas->renderMode() == platform::RenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
        platform::screenPointToLocalPointInRectangle(*rect, platform::Input::mousePosition().xy(), camera,
                                                     local);
    }
    return {local.x, local.y, 0.0f};
}

void PlaySound(GameSceneLibrarySounds sound) {
    platform::Audio::Instance().PlaySound(int(sound));
}

IGameScreenHud* Display() {
    return GameLoopServices::Hud().Get();
}

// The Pumpkin King's minions leave pumpkins while the season lasts.
void LeavePumpkin(const BlockInfo& record) {
    // The cell must already be empty, so this has to follow the minion's removal. A cell that
    // something else has taken is left as it is.
    if (Board::IsHalloweenWindow() && !Board::Instance().GetBlockBehaviour(record.row, record.col))
        Board::Instance().CreatePumpkin(record);
}

} // namespace

// Turns the trace into its result in a fixed order: rules that trim the list, then hits and
// removals, then rewards, then the refill and the end of the turn. Each stage reads what the one
// before left in the board's list, so a new trimming rule belongs before RemoveBlocks and the list
// may be cleared only at the end.
void PlayerManager::ProcessSuccessfulSelection() {
    Board& board = Board::Instance();
    // From here the trimming keeps the hits the preview showed: nothing is previewed again.
    didPlayerAction = true;
    // The chain rule: a trace of fighters without a chain keeps only its fighters.
    std::vector<BlockBehaviour*> traced = Traced();
    bool hasChain = false;
    for (BlockBehaviour* b : traced)
        hasChain = hasChain || IsKind(*b, eBlockType::chain);
    // The first block decides what kind of trace this is: sword, skull, coin loses the coin, while
    // a trace that starts with a coin is not touched by this rule.
    if (!hasChain && !traced.empty() &&
        (IsKind(*traced.front(), eBlockType::enemy) || IsKind(*traced.front(), eBlockType::sword)))
        RemoveAllList([](BlockBehaviour& b) {
            return !IsKind(b, eBlockType::enemy) && !IsKind(b, eBlockType::sword) &&
                   !IsKind(b, eBlockType::chain);
        });

    if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
        tutorials->CheckFirstCollectBlocks();
    ignoreInput = true;
    if (IGameScreenHud* hud = GameLoopServices::Hud().Get())
        hud->HideDamagePreview();
    ResetLineRenderer();

    // Immunity: while a MeatShield stands, the enemies it protects are not hit at all.
    if (board.AnySpecialBlocksOnBoard(eEnemyType::MeatShield))
        RemoveAllList([](BlockBehaviour& b) {
            const EnemyBlockBase* enemy = b.GetEnemyBlock();
            return IsKind(b, eBlockType::enemy) && enemy && enemy->immune;
        });

    // Spiked enemies reflect the trace's damage; their reaction comes before any other rule.
    for (BlockBehaviour* b : Traced()) {
        const EnemyBlock* enemy = EnemyOf(*b);
        if (enemy && enemy->GetEnemyType() == eEnemyType::Spiked)
            GameLoopServices::TextsOrImmediate().ShowSpecialSpikyText(CanvasPointOf(b->Row(), b->Col()),
                                                                      Damage());
    }

    // Blocks trimmed so far no longer belong to the move, so everything outside the remaining
    // trace loses its selection. The isOuter marks are cleared on the whole board before the loop
    // is examined below.
    const std::vector<BlockBehaviour*> kept = Traced();
    for (BlockBehaviour* b : board.GetAllBlockBehavioursOnBoard()) {
        if (std::find(kept.begin(), kept.end(), b) == kept.end())
            b->UnSelect();
        if (b->GetBlock())
            b->GetBlock()->isOuter = false;
    }

    // The rune collects what this trace's loop enclosed instead of the trace.
    if (board.HasReservedSkill(eSkill::RUNE) && IsLoopClosed()) {
        const std::vector<BlockBehaviour*> enclosed = EnclosedBlocks();
        ClearList();
        for (BlockBehaviour* b : enclosed)
            if (b)
                AddList(*b);
        PreviewEnclosedEnemies();
    }

    // While the turn count is 5 or less, this flaw takes the enemies out of the list before
    // RemoveBlocks, so they are neither hit nor rewarded, and the other blocks are still
    // collected.
    if (hero && hero->HasFlask(eFlaskType::Flaw, eFlask::Confused) &&
        TurnManager::Instance().GetTurnCount() <= 5)
        RemoveAllList([](BlockBehaviour& b) { return IsKind(b, eBlockType::enemy); });

    RemoveBlocks();

    if (TraceHoldsEnemy())
        PlaySound(killedEnemies.empty() ? GameSceneLibrarySounds::attackmiss1
                                        : GameSceneLibrarySounds::attackhit1);

    // The size is read after RemoveBlocks, when surviving enemies have left the list: four traced
    // blocks with one survivor count as three. The blocks are gone all the same; only their movers
    // and bonuses are withheld.
    const bool cocky = hero && hero->HasFlask(eFlaskType::Flaw, eFlask::Cocky) && board.GetList().size() == 3;
    if (!cocky)
        GenerateMovers(true);

    // The refill waits until the rewards have been read from the removed blocks. The list and the
    // kills are emptied last, after the end of the turn has been handled, so nothing is carried
    // into the next move.
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
    HandleEndTurn();
    ClearList();
    killedEnemies.clear();
}

// Stores each enclosed enemy's expected hit for RemoveBlocks to commit. Immune ordinary enemies
// are passed over, while special ones are always computed. The damage is taken once, so every
// enemy is measured against the same number.
void PlayerManager::PreviewEnclosedEnemies() {
    const int damage = Damage();
    for (BlockBehaviour* b : Traced()) {
        const EnemyBlock* enemy = EnemyOf(*b);
        if (!enemy || (!enemy->IsSpecial() && enemy->immune))
            continue;
        EnemyBlockView::ExpectedHitDamage(*b, damage);
    }
    // The heal follows the enclosed enemies' hits.
    UpdateUIDamage();
}

// Applies the previewed hits and takes the fallen and collected blocks off the board. Blocks that
// are destroyed stay in the list on purpose, since GenerateMovers pays out from it; only vanished
// references and surviving enemies are taken out.
void PlayerManager::RemoveBlocks() {
    if (TraceHoldsEnemy())
        AttackingGivesHealth();
    std::vector<BlockRef> list = Board::Instance().GetList();
    if (list.empty())
        return;
    const BlockRef flameSource = list.back();
    int flameDamage = 0;
    // Walking backwards keeps the copy and the board's list in step: removing index 2 of four
    // shifts only index 3, which has already been handled, so indices 0 and 1 still match.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        BlockBehaviour* b = list[size_t(i)].get();
        if (!b) {
            RemoveAtList(i);
            continue;
        }
        // Every traced block that burns adds its share, whether or not it dies: 2 stacks with
        // damage 3 add 6. It is read before the block is destroyed, and the sum is dealt once
        // after the loop.
        if (const std::shared_ptr<Debuff> flame = b->GetDebuff(eDebuff::Flame))
            flameDamage += flame->Stack * flame->info->damage;
        if (!IsKind(*b, eBlockType::enemy)) {
            DestroyBlock(*b);
            continue;
        }
        EnemyBlock* enemy = EnemyOf(*b);
        // Takes the hit stored by the preview and not a new calculation, so the player gets
        // exactly what was shown.
        EnemyBlockView::TakeDamageUseExpectedDamage(*b);
        if (b->GetHealth() <= 0 || b->willDie) {
            killedEnemies.emplace_back(b);
            DestroyBlock(*b);
            if (enemy && enemy->BlockInfo()->isPumpkinKingMinion)
                LeavePumpkin(*enemy->BlockInfo());
        } else {
            // An enemy that lives through a hit of zero shows no blood, but it is still unselected
            // and leaves the list, so it brings no reward.
            if (enemy && enemy->ExpectedDamage() > 0)
                b->ShowBlood();
            b->UnSelect();
            RemoveAtList(i);
        }
    }

    // The bonus is given once per move, whatever the number above fifteen: 14 kills give nothing,
    // 15 and 30 both raise the maximum armour by 1. The current armour is not changed here.
    if (hero && hero->GetRaceType() == eRaceType::Beastman && killedEnemies.size() >= 15) {
        hero->characterInfo->maxArmor += 1;
        if (IGameScreenHud* hud = Display())
            hud->UpdateArmorAndDefenseUI();
    }
    if (flameDamage > 0) {
        // The text starts at the last traced block, remembered before the loop changed the list.
        // If that block no longer exists, the point stays at the origin.
        platform::Vector3 at{};
        if (BlockBehaviour* source = flameSource.get())
            at = CanvasPointOf(source->Row(), source->Col());
        GameLoopServices::TextsOrImmediate().ShowFlamingDamageText(at, flameDamage);
    }
    if (Board::Instance().HasReservedSkill(eSkill::BERSERK) && !killedEnemies.empty()) {
        // The heal is the sum of the killed enemies' own damage: kills with 2, 3 and 3 give 8. The
        // amount is handed over with the text and not added to the hero here.
        int heal = 0;
        for (const BlockRef& ref : killedEnemies)
            if (BlockBehaviour* b = ref.get())
                if (const EnemyBlock* enemy = EnemyOf(*b))
                    heal += enemy->BlockInfo()->damage;
        GameLoopServices::TextsOrImmediate().ShowBerserkText(TouchCanvasPoint(), heal);
        killedEnemies.clear();
    }
}

// Removes the block and adds what a special enemy leaves behind: a Lich turns into a reliquary,
// any other gets its chance at a trophy. The enemy is read after the removal, so the block object
// must outlive RemoveBlock.
void PlayerManager::DestroyBlock(BlockBehaviour& block) {
    Board::Instance().RemoveBlock(block);
    EnemyBlock* enemy = EnemyOf(block);
    if (!enemy || !enemy->IsSpecial())
        return;
    if (auto* lich = dynamic_cast<SpecialEnemyLich*>(enemy))
        lich->BecomeReliquary();
    else
        GameManager::Instance().CreateTrophyWithChance(10, &block);
}

// Uses the addHealth that UpdateUIDamage worked out last, so the heal matches the figure on the
// panel. It has to run before the hits, while the list still holds the enemies.
void PlayerManager::AttackingGivesHealth() {
    // A share below one point heals nothing.
    if (!hero || hero->GetAttackingGivesHealth() <= 0 || addHealth <= 0)
        return;
    GameLoopServices::TextsOrImmediate().ShowLifeLeechText(addHealth);
}

// Turns a chance in percent into a number of extra rewards: each full 100 is one for certain, and
// the remainder is the chance of one more. A chance of 250 gives x = 1.5, so two are sure and a
// third comes when 0.5 beats the random value. A chance of 30 gives x = -0.7, so none is sure and
// 0.3 decides. Zero gives none, and negative results are cut to 0.
int PlayerManager::BonusRollCount(float chance) {
    const float x = (chance - 100.0f) / 100.0f;
    const float whole = std::floor(x);
    int count = int(whole) + 1;
    if (x - whole > platform::Random::value())
        ++count;
    return count < 0 ? 0 : count;
}

void PlayerManager::GenerateMovers(bool isConnected) {
    Board& board = Board::Instance();
    UIBlockGenerator* generator = uiBlockGenerator.get();
    if (generator)
        generator->onMoverMoveComplete = [this](MoverParam& p) { OnMoverMoveCompleteHandler(&p); };
    // Counted before swords, chains and clones drop out, so they help to reach the limits of three
    // and ten blocks although they bring no reward themselves.
    const int n = int(board.GetList().size());
    RemoveAllList([](BlockBehaviour& b) {
        const EnemyBlock* enemy = EnemyOf(b);
        return IsKind(b, eBlockType::chain) || IsKind(b, eBlockType::sword) ||
               (enemy && enemy->BlockInfo()->isMimicGroveClone);
    });
    const bool daring = hero && hero->HasFlask(eFlaskType::Perk, eFlask::Daring) && n > 9;
    const std::vector<BlockBehaviour*> rewarded = Traced();
    for (BlockBehaviour* b : rewarded)
        GiveBonus(*b, n, daring, isConnected);

    // The whole batch is counted before the first mover starts, and blocks that send none are
    // taken off one by one. Five blocks with one Explosive potion among them raise the count by 5
    // and then lower it to 4. Counting each mover as it starts could let the count reach zero
    // while others are still due.
    Board::SetMoverCount(Board::MoverCount() + int(rewarded.size()));
    for (BlockBehaviour* b : rewarded) {
        const bool broken = IsKind(*b, eBlockType::shield) && b->HasDebuff(eDebuff::Broken);
        const bool reliquaryCoin = IsKind(*b, eBlockType::coin) && b->GetBlock()->blockInfo->isReliquary;
        if (IsKind(*b, eBlockType::chain) || IsPotionOf(*b, ePotionType::Explosive) || broken ||
            reliquaryCoin) {
            Board::SetMoverCount(Board::MoverCount() - 1);
            continue;
        }
        // Without a generator the block lands at once through the same handler, which takes it off
        // the count just as a flown mover would.
        if (generator)
            generator->Generate(*b, eBlockType::none);
        else
            LandWithoutFlight(*b);
    }
}

void PlayerManager::GiveBonus(BlockBehaviour& b, int traced, bool daring, bool isConnected) {
    const float base = isConnected ? float(Board::Instance().GetList().size()) * 0.1f : 0.0f;
    auto roll = [&](int heroChance, bool broken) {
        float chance = base + (isConnected ? float(heroChance) : 0.0f);
        // The order counts: Broken wipes the chance first and daring adds its 100 afterwards, so a
        // broken shield in a long trace still yields one sure bonus.
        if (broken)
            chance = 0.0f;
        if (daring)
            chance += 100.0f;
        return traced < 3 ? 0 : BonusRollCount(chance);
    };
    auto announce = [&](int count) {
        if (count > 0)
            Events::Send<eEventType::BONUS>(b);
    };
    switch (b.BlockType()) {
    case eBlockType::coin: {
        // A reliquary pays a fixed ten coins with no roll and no bonus event. Its own mover is
        // skipped later in GenerateMovers.
        if (b.object().getComponent<Reliquary>()) {
            GetHugeGold(b, 10);
            break;
        }
        const int count = roll(hero ? hero->GetBonusCoinChance() : 0, false);
        GetHugeGold(b, count);
        announce(count);
        break;
    }
    case eBlockType::enemy: {
        if (IsSpecialEnemy(b)) {
            RewardSpecialKill(b);
            break;
        }
        const int count = roll(hero ? hero->GetBonusXPChance() : 0, false);
        GetHugeExp(b, count);
        announce(count);
        if (Board::Instance().HasReservedSkill(eSkill::STEAL))
            GetHugeGold(b, platform::Random::Range(1, 6));
        break;
    }
    case eBlockType::potion:
        if (PotionTypeOf(b) == ePotionType::Explosive) {
            Explode(b);
        } else if (PotionTypeOf(b) == ePotionType::Health) {
            const int count = roll(hero ? hero->GetBonusPotionChance() : 0, false);
            GetHugePotion(b, count);
            announce(count);
            // Changed only after the bonus is rolled, so extra potions still heal, while the
            // block's own mover, made in the second loop of GenerateMovers, goes out as
            // experience.
            if (Board::Instance().HasReservedSkill(eSkill::SKILL_ELIXIR))
                b.GetPotionBlock()->SetPotionType(ePotionType::Exp);
        }
        break;
    case eBlockType::shield: {
        const int count = roll(hero ? hero->GetBonusShieldChance() : 0, b.HasDebuff(eDebuff::Broken));
        GetHugeShield(b, count);
        announce(count);
        break;
    }
    default:
        break;
    }
}

// Fixed rewards for a special enemy, without a bonus roll. The enemy pointer is used unchecked, so
// callers must first make sure the block is special, as GiveBonus does.
void PlayerManager::RewardSpecialKill(BlockBehaviour& b) {
    EnemyBlock* enemy = EnemyOf(b);
    const eEnemyType kind = enemy->GetEnemyType();
    if (kind == eEnemyType::Freeze && EnemyBlockView::IsMortalEnemy(enemy->BlockInfo()->id) && hero) {
        hero->RemoveDebuff(eDebuff::Weak);
        if (IGameScreenHud* hud = Display())
            hud->UpdateBaseDamageUI();
    }
    if (kind != eEnemyType::Lich && hero && hero->GetRaceType() == eRaceType::Lizardman) {
        SkillSlotManager& slots = SkillSlotManager::Instance();
        const std::vector<std::shared_ptr<Skill>> skills = slots.GetSkills();
        // The random index is drawn for exactly four skills, so with fewer in hand the Lizardman's
        // effect does not apply. A change in the number of slots must change both figures.
        if (skills.size() == 4) {
            const std::shared_ptr<Skill>& skill = skills[size_t(platform::Random::Range(0, 4))];
            skill->SetCool(skill->GetCooldownWithCooldownReduction());
            slots.UpdateUISlot(skill->Id());
        }
    }
    // The default is five of each. A Lich never gives gold, and gives its 5 exp only once its
    // countOfReliquary has reached 0; a zero amount is dropped by StartHugeReward.
    int gold = 5, exp = 5;
    if (kind == eEnemyType::PumpkinKing)
        gold = 15, exp = 15;
    else if (kind == eEnemyType::Golden)
        gold = 15;
    else if (kind == eEnemyType::Lich)
        gold = 0, exp = b.GetBlock()->blockInfo->countOfReliquary == 0 ? 5 : 0;
    GetHugeGold(b, gold);
    GetHugeExp(b, exp);
}

// Clears the eight cells around the potion. The blocks caught here are not added to the list, so
// they send no movers and roll no bonus.
void PlayerManager::Explode(BlockBehaviour& potion) {
    Board& board = Board::Instance();
    const int row = potion.Row(), col = potion.Col();
    board.ShowFxExplosionCell(row, col);
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            // The centre is skipped and the board's edges cut the square, so a potion in a corner
            // reaches three cells and one in the middle eight.
            const int r = row + dr, c = col + dc;
            if ((dr == 0 && dc == 0) || r < 0 || c < 0 || r >= board.MaxRow() || c >= board.MaxCol())
                continue;
            // Cells this move already emptied are skipped.
            BlockBehaviour* b = board.GetBlockBehaviour(r, c);
            if (!b)
                continue;
            if (EnemyBlock* enemy = EnemyOf(*b); enemy && enemy->IsSpecial()) {
                // A special enemy dies by its own rules, without the kill's reward.
                enemy->SetHealth(0);
                DestroyBlock(*b);
            } else {
                // Ordinary blocks are just removed: an Explosive potion caught here does not start
                // a second blast from this loop.
                board.RemoveBlock(r, c);
            }
            board.ShowFxExplosionCell(r, c);
        }
}

// Builds the parameter a flown mover would have carried and passes it to the landing handler. A
// kind that matches no case still goes through, so that the handler lowers the mover count for it.
void PlayerManager::LandWithoutFlight(BlockBehaviour& b) {
    // No mover generator on this screen: the gain lands at once.
    MoverParam param;
    switch (b.BlockType()) {
    case eBlockType::coin:
        param.moverType = eMoverType::coin;
        break;
    case eBlockType::enemy:
        param.moverType = eMoverType::exp;
        break;
    case eBlockType::shield:
        param.moverType = eMoverType::shield;
        break;
    case eBlockType::potion:
        switch (PotionTypeOf(b)) {
        case ePotionType::Acidic:
            param.moverType = eMoverType::acidic_potion;
            break;
        case ePotionType::Exp:
            param.moverType = eMoverType::exp;
            break;
        case ePotionType::Pumpkin:
            param.moverType = eMoverType::pumpkin;
            break;
        case ePotionType::Mana:
            param.moverType = eMoverType::none; // no slot to fly to
            break;
        default:
            param.moverType = eMoverType::potion;
        }
        break;
    default:
        break;
    }
    // The handler reads boosts from the parameter, so without this copy a boosted block would
    // bring only the plain amount.
    param.buffs = b.buffs;
    param.debuffs = b.debuffs;
    OnMoverMoveCompleteHandler(&param);
}

void PlayerManager::GetHugeGold(const BlockBehaviour& block, int amount) {
    StartHugeReward(block, eMoverType::coin, amount);
}
void PlayerManager::GetHugeShield(const BlockBehaviour& block, int amount) {
    StartHugeReward(block, eMoverType::shield, amount);
}
void PlayerManager::GetHugePotion(const BlockBehaviour& block, int amount) {
    StartHugeReward(block, eMoverType::potion, amount);
}
void PlayerManager::GetHugeExp(const BlockBehaviour& block, int amount) {
    StartHugeReward(block, eMoverType::exp, amount);
}
void PlayerManager::GetHugeManaPotion(const BlockBehaviour& block, int amount) {
    StartHugeReward(block, eMoverType::mana_potion, amount);
}

// Starts the extra movers for a reward. Zero or less is a normal input, since a failed bonus roll
// and the empty half of a special reward both arrive here as 0.
void PlayerManager::StartHugeReward(const BlockBehaviour& block, eMoverType type, int amount) {
    if (amount <= 0)
        return;
    // The cell is read now: the block may be gone by the next mover.
    StartRoutine(CoHugeReward(block.Row(), block.Col(), type, amount));
}

// Sends the movers one after another. The cell and type are passed by value and so live in the
// coroutine's frame, independent of the block. Each mover is counted before it starts, which
// balances the one its landing takes off.
platform::Co PlayerManager::CoHugeReward(int row, int col, eMoverType type, int amount) {
    for (int i = 0; i < amount; ++i) {
        Board::SetMoverCount(Board::MoverCount() + 1);
        if (UIBlockGenerator* generator = uiBlockGenerator.get()) {
            generator->Generate(row, col, type);
        } else {
            MoverParam param;
            // A mana potion needs the derived parameter with a slot, which does not exist here.
            // Passing none keeps the handler from logging an error while the count is still
            // lowered.
            param.moverType = type == eMoverType::mana_potion ? eMoverType::none : type;
            OnMoverMoveCompleteHandler(&param);
        }
        // The short random pause keeps the movers from leaving the cell all at once.
        co_await platform::seconds(platform::Random::Range(0.0f, 0.05f));
    }
}

} // namespace morvane
