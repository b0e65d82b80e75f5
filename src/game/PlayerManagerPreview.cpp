// What the trace will do, shown while it is drawn: its damage, each traced enemy's hit, the
// uppercut marks, the panel at the finger and the four expected gauges. The enemy numbers are
// what the resolution commits; the gauges and counts are estimates.
#include <algorithm>
#include <memory>
#include <string>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/Debuff.h"
#include "board/EnemyBlockBase.h"
#include "enemies/EnemyBlockView.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameLoopServices.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "platform/Input.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"

namespace morvane {
namespace {

IGameScreenHud* hud() {
    return GameLoopServices::Hud().Get();
}

// Both the kind and the enemy part are required, so code that passes this test can use
// GetEnemyBlock() without checking for null.
bool isEnemy(const BlockBehaviour& b) {
    return b.BlockType() == eBlockType::enemy && b.GetEnemyBlock() != nullptr;
}

bool isHealthPotion(const BlockBehaviour& b) {
    const PotionBlock* potion = b.GetPotionBlock();
    return b.BlockType() == eBlockType::potion && potion && potion->GetPotionType() == ePotionType::Health;
}

// "{0} Coin" for one, "{0} Coins" for more, hidden for none.
DamagePanel::Text countText(int count, const char* one, const char* many) {
    if (count <= 0)
        return {};
    return {platform::format(count == 1 ? one : many, count), true};
}

std::string localized(const char* key) {
    return LocalizationManager::Instance().GetLocalizedText(key);
}

} // namespace

// Adds up the trace's swords and, once, the hero's base damage if any enemy is traced. With weapon
// damage 3 and base damage 4, a plain sword, a boosted sword and two skulls make 3 + 6 + 4 = 13.
// Swords alone give 9, as the base needs an enemy. Returns 0 without a character.
int PlayerManager::Damage() const {
    const std::shared_ptr<Character> character = hero ? hero : Character::Current();
    if (!character)
        return 0;
    const int weapon = character->GetWeaponDamage();
    int damage = 0;
    bool anyEnemy = false;
    for (BlockBehaviour* b : TracedBlocks()) {
        anyEnemy = anyEnemy || isEnemy(*b);
        // A broken sword adds nothing here, although it stays in the trace.
        if (b->BlockType() != eBlockType::sword || b->HasDebuff(eDebuff::Broken))
            continue;
        const SwordBlock* sword = b->GetSwordBlock();
        const bool magic = sword && sword->GetWeaponType() == eWeaponType::magic_sword;
        const bool boosted = b->HasBuff(eBuff::BoostWeapon);
        // The factors multiply, so a boosted magic sword counts as ten plain ones.
        damage += (magic ? 5 : 1) * (boosted ? 2 : 1) * weapon;
    }
    if (anyEnemy)
        damage += character->GetBaseDamage();
    return damage;
}

// Refreshes one enemy's expected hit from the present trace; other blocks are ignored. Only
// Regular enemies are spared for being immune, so another type marked immune still gets its hit
// computed.
void PlayerManager::CheckEnemyBlock(BlockBehaviour& block) {
    if (!isEnemy(block))
        return;
    EnemyBlockBase* enemy = block.GetEnemyBlock();
    if (enemy->GetEnemyType() == eEnemyType::Regular && enemy->immune) {
        // An immune skull takes nothing: its preview is its real armour and health.
        EnemyBlockView::ClearExpectedHitDamage(block);
        return;
    }
    EnemyBlockView::ExpectedHitDamage(block, Damage());
}

// The whole trace is gone through, not just the newest block, because a sword added later raises
// the hit on enemies traced earlier. Enemies inside a closed loop are shown as well.
void PlayerManager::CheckEnemyBlocks() {
    for (BlockBehaviour* b : TracedBlocks())
        CheckEnemyBlock(*b);
    for (BlockBehaviour* b : EnclosedBlocks())
        CheckEnemyBlock(*b);
}

// An enemy counts as penetrated when the blocks just before and after it in the trace are swords
// and the rows rise strictly through all three: rows 2, 3, 4 qualify, while 4, 3, 2 and 2, 2, 3 do
// not. Columns play no part, so a slanted line counts too.
bool PlayerManager::IsSkullPenetrated(BlockBehaviour& block) {
    EnemyBlockBase* enemy = block.GetEnemyBlock();
    if (!enemy)
        return false;
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    const auto at = std::find(traced.begin(), traced.end(), &block);
    bool penetrated = false;
    // An enemy that is first or last in the trace lacks a neighbour on one side. This test must
    // come before the iterators are moved, as they would otherwise leave the vector.
    if (at != traced.end() && at != traced.begin() && at + 1 != traced.end()) {
        const BlockBehaviour& before = **(at - 1);
        const BlockBehaviour& after = **(at + 1);
        penetrated = before.BlockType() == eBlockType::sword && after.BlockType() == eBlockType::sword &&
                     before.Row() < block.Row() && block.Row() < after.Row();
    }
    // Written on a negative result too, so a mark from an earlier shape of the trace does not
    // linger.
    enemy->isSkullPenetrated = penetrated;
    return penetrated;
}

void PlayerManager::CheckUppercut() {
    for (BlockBehaviour* b : TracedBlocks()) {
        if (!isEnemy(*b))
            continue;
        b->ShowUppercutText(IsSkullPenetrated(*b));
    }
}

// Refreshes the whole preview after a change of the trace. An empty trace only unselects the
// blocks and returns before the panel and gauges are touched, so hiding those is left to other
// calls.
void PlayerManager::DebugList() {
    if (TracedBlocks().empty()) {
        UnSelectAllBlocks();
        return;
    }
    UpdateUIDamage();
    UpdateExpectedCoinPoints();
    UpdateExpectedHealth();
    UpdateExpectedUpgradePoints();
    UpdateExpectedExpPoints();
}

// Builds the panel at the finger from scratch and, along with it, the addHealth that the
// resolution later heals with, so this is more than display. The life leech reads each enemy's
// expected armour and health, so those must be brought up to date before this runs.
void PlayerManager::UpdateUIDamage() {
    const std::shared_ptr<Character> character = hero ? hero : Character::Current();
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    DamagePanel panel;
    panel.visible = true;
    if (platform::Camera* camera = platform::Camera::main()) {
        const platform::Vector3 p = platform::Input::mousePosition();
        const platform::Vector3 w = camera->screenToWorldPoint({p.x, p.y, 0.0f});
        panel.pointerWorld = {w.x, w.y, 0.0f};
    }
    const int damage = Damage();
    bool anySwordOrEnemy = false, anySpiked = false;
    int swords = 0, coins = 0, shields = 0, potions = 0, flame = 0;
    for (BlockBehaviour* b : traced) {
        const eBlockType kind = b->BlockType();
        anySwordOrEnemy = anySwordOrEnemy || kind == eBlockType::sword || kind == eBlockType::enemy;
        swords += kind == eBlockType::sword ? 1 : 0;
        if (isEnemy(*b) && b->GetEnemyBlock()->GetEnemyType() == eEnemyType::Spiked)
            anySpiked = true;
        // Flame is added before the test for dimmed blocks, so a dimmed burning block still counts
        // towards the damage, while it is left out of the coin, shield and potion counts.
        if (std::shared_ptr<Debuff> fire = b->GetDebuff(eDebuff::Flame))
            flame += fire->info->damage * fire->Stack;
        if (b->IsDimmed())
            continue;
        if (kind == eBlockType::coin && !b->GetBlock()->blockInfo->isReliquary)
            ++coins;
        if (kind == eBlockType::shield && !b->HasDebuff(eDebuff::Broken))
            ++shields;
        if (isHealthPotion(*b))
            ++potions;
    }
    bool uppercutShown = false;
    // One marked enemy anywhere on the board is enough. The number shown then grows by one for
    // each traced sword: 12 damage with 3 swords reads as 15 DMG. The reflected damage below keeps
    // the plain 12.
    for (BlockBehaviour* b : Board::Instance().GetAllBlockBehavioursOnBoard())
        uppercutShown = uppercutShown || (b && b->BlockType() == eBlockType::enemy && b->isUppercut);
    panel.damage = {platform::format("{0} DMG", damage + (uppercutShown ? swords : 0)), anySwordOrEnemy};
    if (anySpiked)
        panel.reflection = {platform::format("{0} {1}", localized("ingame_damage_reflection"), damage), true};

    // Life leech: a share of the armour and health the trace takes off, at least 1 when it
    // takes anything, nothing when it takes nothing.
    const int percent = character ? character->GetAttackingGivesHealth() : 0;
    // Reset on each pass, so a trace that no longer hurts anything does not keep the heal of an
    // earlier one.
    addHealth = 0;
    if (percent >= 1) {
        int taken = 0;
        for (BlockBehaviour* b : traced) {
            if (!isEnemy(*b))
                continue;
            EnemyBlockBase* enemy = b->GetEnemyBlock();
            const std::shared_ptr<EnemyBlockInfo> info = enemy->GetBlockInfo();
            // The loss is what the enemy has now minus what the preview leaves it: armour 4 and
            // health 10, expected to drop to 0 and 6, count as 8.
            if (info)
                taken += info->armor + info->health - enemy->expectedArmor - enemy->expectedHp;
        }
        if (taken >= 1) {
            // With 30 percent and 9 points taken the share is 2.7 and rounds to 3. With 5 percent
            // and 8 points it is 0.4, rounds to 0 and is lifted to 1. Exact halves go to the even
            // number.
            const float share = float(percent) * 0.01f * float(taken);
            addHealth = std::max(1, int(platform::roundHalfEven(double(share))));
            panel.lifeLeech = {platform::format("{0} {1}", localized("ingame_lifeleech"), addHealth), true};
        }
    }
    panel.flame = {platform::format("{0} {1}", localized("ingame_flame"), flame), flame > 0};
    panel.coin = countText(coins, "{0} Coin", "{0} Coins");
    panel.shield = countText(shields, "{0} Shield", "{0} Shields");
    panel.potion = countText(potions, "{0} Potion", "{0} Potions");
    damagePanel = panel;
    if (IGameScreenHud* display = hud())
        display->ShowDamagePanel(damagePanel);
}

// Adds each traced coin to the hero's gold and shows the sum as a share of the goal: 30 gold and
// two coins of 5 against a goal of 100 give 0.4. Boosts are left out. Without a coin nothing is
// written or sent, so the gauge keeps its last value until it is cleared.
void PlayerManager::UpdateExpectedCoinPoints() {
    const std::shared_ptr<Character> character = hero ? hero : Character::Current();
    if (!character)
        return;
    const CharacterInfo& info = *character->characterInfo;
    float gold = info.goldPoint;
    bool written = false;
    for (BlockBehaviour* b : TracedBlocks())
        if (b->BlockType() == eBlockType::coin) {
            gold += character->GetGoldPerCoin();
            expectedGauges.gold = gold / float(info.goldGoal);
            written = true;
        }
    if (written)
        if (IGameScreenHud* display = hud())
            display->ShowExpectedGauges(expectedGauges);
}

// Every traced enemy counts as one skull here, whether or not the damage is enough to kill it, so
// the gauge can promise more than the move brings.
void PlayerManager::UpdateExpectedExpPoints() {
    const std::shared_ptr<Character> character = hero ? hero : Character::Current();
    if (!character)
        return;
    const CharacterInfo& info = *character->characterInfo;
    float exp = info.expPoint;
    bool written = false;
    for (BlockBehaviour* b : TracedBlocks())
        if (isEnemy(*b)) {
            exp += character->GetExperiencePerSkull();
            expectedGauges.exp = exp / float(info.expGoal);
            written = true;
        }
    if (written)
        if (IGameScreenHud* display = hud())
            display->ShowExpectedGauges(expectedGauges);
}

// Potions are applied in trace order to one running total, with Health writing the main gauge and
// Acidic the front one. From 50 of 100 with potions of 10, Health then Acidic gives 0.6 and 0.5;
// the other order gives front 0.4 and main 0.5. The total is not capped, so a gauge may exceed 1.
void PlayerManager::UpdateExpectedHealth() {
    const std::shared_ptr<Character> character = hero ? hero : Character::Current();
    if (!character)
        return;
    const float maxHealth = float(character->GetMaxHealth());
    int health = character->GetHealth();
    bool written = false;
    for (BlockBehaviour* b : TracedBlocks()) {
        const PotionBlock* potion = b->GetPotionBlock();
        if (b->BlockType() != eBlockType::potion || !potion)
            continue;
        const ePotionType type = potion->GetPotionType();
        if (type == ePotionType::Health) {
            health += character->GetHealthPerPotion() * (b->HasBuff(eBuff::BoostPotion) ? 2 : 1);
            expectedGauges.health = float(health) / maxHealth;
            written = true;
        } else if (type == ePotionType::Acidic) {
            health -= character->GetHealthPerPotion();
            expectedGauges.healthFront = float(health) / maxHealth;
            written = true;
        }
    }
    if (written)
        if (IGameScreenHud* display = hud())
            display->ShowExpectedGauges(expectedGauges);
}

// Shields first fill the running armour, and only those that find it full count towards the
// upgrade, the same split the landing makes. With armour 8 of 10 and 1 per shield, five shields
// repair twice and leave three overflowing.
void PlayerManager::UpdateExpectedUpgradePoints() {
    const std::shared_ptr<Character> character = hero ? hero : Character::Current();
    if (!character)
        return;
    const CharacterInfo& info = *character->characterInfo;
    float armor = character->GetArmor();
    const float maxArmor = float(character->GetMaxArmor());
    int overflowing = 0;
    for (BlockBehaviour* b : TracedBlocks()) {
        if (b->BlockType() != eBlockType::shield)
            continue;
        if (armor < maxArmor)
            armor += character->GetArmorPerShield();
        else
            ++overflowing;
    }
    // One shield past full armour shows nothing; two or more show all of them.
    if (overflowing < 2)
        return;
    // Starts from the points already earned, so the gauge shows where the total will stand and not
    // just the gain.
    float points = info.upgradePoint;
    for (int i = 0; i < overflowing; ++i) {
        points += character->GetUpgradePerShield();
        expectedGauges.upgrade = points / float(info.upgradeGoal);
    }
    if (IGameScreenHud* display = hud())
        display->ShowExpectedGauges(expectedGauges);
}

void PlayerManager::ClearExpectedGauges() {
    // The front health gauge is the display's health refresh's.
    expectedGauges.exp = expectedGauges.gold = expectedGauges.upgrade = expectedGauges.health = 0.0f;
    // The front gauge is emptied and not set to 0, because 0 would be a real value, namely no
    // health left.
    expectedGauges.healthFront.reset();
    if (IGameScreenHud* display = hud())
        display->ClearExpectedGauges();
}

// Goes over the whole board and not just the trace, since an enemy may still show the text after
// it has left the trace. Only the text is switched off here; isSkullPenetrated keeps its value.
void PlayerManager::ClearUppercutText() {
    for (BlockBehaviour* b : Board::Instance().GetAllBlockBehavioursOnBoard()) {
        if (!b || b->BlockType() != eBlockType::enemy)
            continue;
        b->ShowUppercutText(false);
    }
}

// Clears the immune mark on every enemy of the board. Without a grid there is nothing to walk, so
// it returns early. The mark is read by both the preview and the resolution, so protection has to
// be set again after this call.
void PlayerManager::ResetEnemyImmunity() {
    Board& board = Board::Instance();
    if (!board.HasGrid())
        return;
    for (BlockBehaviour* b : board.GetAllEnemyBlockBehaviours())
        if (EnemyBlockBase* enemy = b ? b->GetEnemyBlock() : nullptr)
            enemy->immune = false;
}

} // namespace morvane
