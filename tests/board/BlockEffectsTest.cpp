/*
 * Tests how debuffs and buffs live on a block: how they are added and stacked, what an enemy turn
 * does with them, when they end, and what the player sees meanwhile. An effect has two sets of
 * counters, its own and those in its info record, and which of the two moves depends on the kind,
 * so both are checked. The debuff tests put an effect on an enemy built by the fixture, run enemy
 * turns by hand and then read armour, health, markers or the sprite. Damage texts go to a recorder
 * installed in a shared slot.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockDebuffs.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Object.h"
#include "platform/render/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

// Armour takes each point first, as the enemies' model does.
class ArmouredEnemy : public FakeEnemy {
public:
    using FakeEnemy::FakeEnemy;
    void TakeDamage(int damage) override {
        auto info = GetBlockInfo();
        if (info->armor > 0) {
            // What is left below zero goes on to health. With 1 armour and 2 damage, left is -1,
            // so armour ends at 0 and health loses 1; with 3 armour, left is 1 and health is
            // untouched.
            const int left = info->armor - damage;
            info->armor = std::max(left, 0);
            damage = left < 0 ? -left : 0;
        }
        if (damage > 0)
            SetHealth(GetHealth() - damage);
    }
};

class RecordingTexts : public IBlockCombatTexts {
public:
    std::vector<std::string> shown;
    void ShowPoisonDamage(BlockBehaviour&, int d) override { shown.push_back("poison " + std::to_string(d)); }
    void ShowCounterAttackDamage(BlockBehaviour&, int d) override {
        shown.push_back("counter " + std::to_string(d));
    }
    void ShowFireBreathDamage(BlockBehaviour&, int d) override {
        shown.push_back("breath " + std::to_string(d));
    }
};

// The picture on screen now, which can differ from the name GetSpriteName returns: breaking a
// block changes only the picture.
std::string Shown(BlockBehaviour& b) {
    return b.sr.get()->spriteName();
}

class BlockEffectsTest : public BoardWorld {
protected:
    void SetUp() override {
        BoardWorld::SetUp();
        // The last line is row 0: a coin, a shield, a potion and a sword in columns 0 to 3, which
        // the tests reach with At(0, col).
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cspwcc"});
        textsToken = BoardServices::combatTexts.Install(texts);
    }
    void TearDown() override {
        // The slot is given up while texts and the world still exist.
        textsToken.Reset();
        BoardWorld::TearDown();
    }
    // An enemy in cell (1, 0) with the given numbers, ready to attack.
    BlockBehaviour& Enemy(int damage, int armor, int health) {
        // The cell must be emptied first. A second call in the same test takes the earlier enemy
        // off the board, so finish with one before asking for the next.
        board().RemoveBlock(1, 0);
        auto info = std::make_shared<EnemyBlockInfo>();
        info->row = 1, info->col = 0, info->blockType = int(eBlockType::enemy);
        info->damage = damage;
        info->armor = info->maxArmor = armor;
        info->health = info->maxHealth = health;
        auto model = std::make_shared<ArmouredEnemy>(info);
        BlockBehaviour& view = model->CreateBlockBehaviour(*container);
        board().InstallBlock(model);
        // Has to follow CreateBlockBehaviour, which puts a new enemy on stand_by. Cripple, for
        // one, passes over an enemy that is standing by.
        view.SetEnemyState(eEnemyState::ready_for_attack);
        return view;
    }
    // One enemy turn's debuffs, over a copy of the list as the enemy turn runs them.
    static void EnemyTurn(BlockBehaviour& b) {
        // A debuff that runs out leaves b.debuffs while its effect is being applied. Looping over
        // the copy keeps the iteration valid.
        const auto copy = b.debuffs;
        for (const auto& d : copy)
            d->ApplyEffect(b);
    }
    // The cast is unchecked, so b must be an enemy.
    static int Armor(BlockBehaviour& b) {
        return std::static_pointer_cast<EnemyBlockInfo>(b.block->blockInfo)->armor;
    }
    RecordingTexts texts;
    Slot<IBlockCombatTexts>::Token textsToken;
};

TEST_F(BlockEffectsTest, AddingStacksOneEntryPerKind) {
    struct Case {
        const char* name;
        eDebuff kind;
        int spentBetween; // record turns spent before the second dose
        int entries, stack, recordDuration, ownDuration;
    };
    // The last two numbers are the record's count and the debuff's own after the second dose.
    // Flame starts at 3, loses 2 and stays at 1, while freeze drops from 1 to 0 and is set back to
    // 1. Lockdown starts at -1, so one spent turn leaves -2. Weak and Fracture are refused by a
    // block, hence no entries.
    const Case cases[] = {
        {"poison restarts its three turns", eDebuff::Poison, 0, 1, 2, 3, 3},
        {"freeze starts again (was wasted)", eDebuff::Freeze, 1, 1, 2, 1, 1},
        {"counter-attack starts again (was wasted)", eDebuff::CounterAttack, 1, 1, 2, 1, 1},
        {"flame keeps its count", eDebuff::Flame, 2, 1, 2, 1, 1},
        {"fire breath keeps its count", eDebuff::FireBreath, 1, 1, 2, 0, 0},
        {"lockdown keeps its count", eDebuff::Lockdown, 1, 1, 2, -2, -2},
        {"shackles only stack", eDebuff::Shackles, 0, 1, 2, 1, 1},
        {"a hero debuff is not for blocks", eDebuff::Weak, 0, 0, 0, 0, 0},
        {"nor is fracture", eDebuff::Fracture, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockBehaviour& b = Enemy(2, 0, 9);
        b.AddDebuff(c.kind);
        // Null for the kinds a block refuses. Both counters are lowered, since kinds differ in
        // which one they count by.
        if (auto held = b.GetDebuff(c.kind)) {
            held->info->duration -= c.spentBetween;
            held->Duration -= c.spentBetween;
        }
        b.AddDebuff(c.kind);
        ASSERT_EQ(int(b.debuffs.size()), c.entries);
        if (c.entries == 0)
            continue;
        EXPECT_EQ(b.debuffs[0]->Stack, c.stack);
        EXPECT_EQ(b.debuffs[0]->info->duration, c.recordDuration);
        EXPECT_EQ(b.debuffs[0]->Duration, c.ownDuration);
    }
}

TEST_F(BlockEffectsTest, TheAddingFormsDifferInStackingAndRecords) {
    BlockBehaviour& b = Enemy(2, 0, 9);
    // Given object: the held one stacks and the given one is dropped.
    auto first = BlockBehaviour::CreateDebuff(eDebuff::Flame);
    b.AddDebuff(first);
    first->info->duration = 1; // two turns burnt
    b.AddDebuff(BlockBehaviour::CreateDebuff(eDebuff::Flame));
    ASSERT_EQ(b.debuffs.size(), 1u);
    EXPECT_EQ(b.debuffs[0], first);
    EXPECT_EQ(first->Stack, 2);
    EXPECT_EQ(first->info->duration, 1) << "a second flame does not restart the count";
    // Saved records: appended as they stand, on the very record, counters carried on.
    auto saved = std::make_shared<DebuffInfo>(eDebuff::Poison, 2, 1);
    saved->stack = 3;
    b.AddDebuff(saved);
    // Saved records are not merged: this second poison gets an entry of its own, while the Weak
    // record after it is left out. With the flame that makes three.
    b.AddDebuff(std::make_shared<DebuffInfo>(eDebuff::Poison, 2, 1));
    b.AddDebuff(std::make_shared<DebuffInfo>(eDebuff::Weak, 0, 0));
    ASSERT_EQ(b.debuffs.size(), 3u);
    EXPECT_EQ(b.debuffs[1]->info, saved);
    EXPECT_EQ(b.debuffs[1]->Stack, 3);
    EXPECT_EQ(b.debuffs[1]->Duration, 1);
    // Buffs: only the gold boost has a default on a block; a given boost of another kind joins.
    BlockBehaviour& shield = At(0, 1);
    // Asking by kind adds nothing here, as the shield boost has no default. The two boosts given
    // as objects below do join, and the second only raises the stack to 2.
    shield.AddBuff(eBuff::BoostShield);
    EXPECT_TRUE(shield.buffs.empty());
    shield.AddBuff(
        std::make_shared<BuffBoostShield>(std::make_shared<BuffInfo>(eBuff::BoostShield, 1, 1.0f)));
    shield.AddBuff(
        std::make_shared<BuffBoostShield>(std::make_shared<BuffInfo>(eBuff::BoostShield, 1, 1.0f)));
    ASSERT_EQ(shield.buffs.size(), 1u);
    EXPECT_EQ(shield.buffs[0]->Stack, 2);
    BlockBehaviour& coin = At(0, 0);
    coin.AddBuff(eBuff::BoostGold);
    ASSERT_EQ(coin.buffs.size(), 1u);
    EXPECT_EQ(coin.buffs[0]->Duration, -1);
    EXPECT_EQ(coin.buffs[0]->info->value, 0.0f);
    coin.AddBuff(std::make_shared<BuffInfo>(eBuff::BoostShield, 1));
    EXPECT_EQ(coin.buffs.size(), 1u) << "a saved buff of another kind is not restored";
}

// (armour, health, carries the debuff) after each enemy turn.
struct Tick {
    int armor, health;
    bool held;
    bool operator==(const Tick&) const = default;
};
// Used by GoogleTest when a comparison fails, so the turns are printed as armour, health and held.
std::ostream& operator<<(std::ostream& os, const Tick& t) {
    return os << "{" << t.armor << "," << t.health << "," << t.held << "}";
}

TEST_F(BlockEffectsTest, DebuffTicksOverSeveralEnemyTurns) {
    struct Case {
        const char* name;
        eDebuff kind;
        int damage, armor, health, addedStacks;
        std::vector<Tick> turns;
        std::vector<std::string> texts;
    };
    // Flame takes 1 a turn: first the 1 armour, then health from 5 to 4 and 3. Poison of stack 2
    // takes 2 a turn past the 4 armour: 10 to 8, 6 and 4. Counter-attack deals the enemy's own
    // damage of 4, 1 on armour and 3 on health, and stays held though spent. Fire breath deals 4,
    // so 1 armour and 9 health become 0 and 6, and it leaves at once. Turns listed after the last
    // hit show that nothing more happens.
    const Case cases[] = {
        {"flame: armour first, three turns",
         eDebuff::Flame,
         2,
         1,
         5,
         1,
         {{0, 5, true}, {0, 4, true}, {0, 3, false}, {0, 3, false}},
         {}},
        {"poison of stack 2 ignores armour",
         eDebuff::Poison,
         2,
         4,
         10,
         2,
         {{4, 8, true}, {4, 6, true}, {4, 4, false}, {4, 4, false}},
         {"poison 2", "poison 2", "poison 2"}},
        {"counter-attack hits itself once",
         eDebuff::CounterAttack,
         4,
         1,
         3,
         1,
         {{0, 0, true}, {0, 0, true}},
         {"counter 4"}},
        {"counter-attack spent does nothing more",
         eDebuff::CounterAttack,
         2,
         0,
         9,
         1,
         {{0, 7, true}, {0, 7, true}},
         {"counter 2"}},
        {"fire breath: one hit of the base damage",
         eDebuff::FireBreath,
         1,
         1,
         9,
         1,
         {{0, 6, false}, {0, 6, false}},
         {"breath 4"}},
        {"shackles do nothing themselves", eDebuff::Shackles, 1, 1, 9, 1, {{1, 9, true}, {1, 9, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases, so the texts of the one before must go.
        texts.shown.clear();
        BlockBehaviour& b = Enemy(c.damage, c.armor, c.health);
        for (int i = 0; i < c.addedStacks; ++i)
            b.AddDebuff(c.kind);
        std::vector<Tick> seen;
        for (size_t t = 0; t < c.turns.size(); ++t) {
            EnemyTurn(b);
            seen.push_back({Armor(b), b.GetHealth(), b.HasDebuff(c.kind)});
        }
        EXPECT_EQ(seen, c.turns);
        EXPECT_EQ(texts.shown, c.texts);
    }
}

TEST_F(BlockEffectsTest, PoisonAddedAgainAfterTwoTicksRunsThreeMoreWithTheNewStack) {
    hero->poisonDamage = 1;
    BlockBehaviour& b = Enemy(1, 0, 20);
    b.AddDebuff(eDebuff::Poison);
    b.AddDebuff(eDebuff::Poison);
    EnemyTurn(b);
    EnemyTurn(b);
    EXPECT_EQ(b.GetHealth(), 16);
    // Stack 2 has cost 2 a turn, 20 to 16, with one turn left to run. This dose makes the stack 3
    // and the count 3 again, so health goes to 13, 10 and 7. The fourth turn below finds no
    // poison.
    b.AddDebuff(eDebuff::Poison);
    for (int t = 0; t < 4; ++t)
        EnemyTurn(b);
    EXPECT_EQ(b.GetHealth(), 7) << "three more ticks of 3";
    EXPECT_FALSE(b.HasDebuff(eDebuff::Poison));
}

TEST_F(BlockEffectsTest, FreezeHoldsOneTurnThenThaws) {
    BlockBehaviour& enemy = Enemy(1, 0, 5);
    BlockBehaviour& potion = At(0, 2);
    // Both kinds are tried because freeze closes the collider of a potion but leaves an enemy's
    // open.
    for (BlockBehaviour* b : {&enemy, &potion})
        b->AddDebuff(eDebuff::Freeze);
    auto* potionCollider = potion.object().getComponent<platform::CircleCollider>();
    auto* enemyCollider = enemy.object().getComponent<platform::CircleCollider>();
    EXPECT_FALSE(potionCollider->enabled()) << "a frozen potion cannot be touched";
    EXPECT_TRUE(enemyCollider->enabled()) << "a frozen enemy still can";
    EXPECT_TRUE(potion.freezeGo.get()->activeSelf());
    // One frozen turn takes two calls: the first uses up the count but leaves the freeze in place,
    // and the second removes it along with its marker.
    EnemyTurn(enemy);
    EXPECT_TRUE(enemy.HasDebuff(eDebuff::Freeze)) << "still frozen through the first enemy turn";
    EnemyTurn(enemy);
    EXPECT_FALSE(enemy.HasDebuff(eDebuff::Freeze));
    EXPECT_FALSE(enemy.freezeGo.get()->activeSelf());
    EnemyTurn(potion);
    EnemyTurn(potion);
    EXPECT_TRUE(potionCollider->enabled());
}

TEST_F(BlockEffectsTest, CrippleMarksOnlyAReadyEnemyWeakerInHealthThanArmour) {
    BlockBehaviour& strong = Enemy(1, 2, 5);
    strong.AddDebuff(eDebuff::Cripple);
    for (int t = 0; t < 30; ++t)
        EnemyTurn(strong);
    EXPECT_FALSE(strong.willDie) << "health not below armour";
    // The same numbers as the weak enemy below, so only the state explains why this one is spared.
    BlockBehaviour& waiting = Enemy(1, 3, 2);
    waiting.SetEnemyState(eEnemyState::stand_by);
    waiting.AddDebuff(eDebuff::Cripple);
    for (int t = 0; t < 30; ++t)
        EnemyTurn(waiting);
    EXPECT_FALSE(waiting.willDie) << "standing by";
    BlockBehaviour& weak = Enemy(1, 3, 2);
    weak.AddDebuff(eDebuff::Cripple);
    // Stops at the first mark; which turn it comes on is left open, within 30.
    for (int t = 0; t < 30 && !weak.willDie; ++t)
        EnemyTurn(weak);
    EXPECT_TRUE(weak.willDie);
    EXPECT_TRUE(weak.IsDead());
    EXPECT_TRUE(weak.HasDebuff(eDebuff::Cripple)) << "it never leaves by itself";
    // The error is announced before the call that logs it. The debuff is applied to a coin
    // directly, without being added.
    expectError("Target is not of type EnemyBlock.");
    BlockBehaviour::CreateDebuff(eDebuff::Cripple)->ApplyEffect(At(0, 0));
}

TEST_F(BlockEffectsTest, BoostsShowAndRemovingThemRestoresThePlainPicture) {
    struct Case {
        const char* name;
        int col;
        eWeaponType weapon; // swords only
        std::shared_ptr<Buff> buff;
        const char* boosted;
        const char* restored;
    };
    // The tag is a null pointer passed only for its type, from which T is taken; it is not
    // dereferenced.
    auto buff = [](auto* tag, eBuff kind) {
        using T = std::remove_pointer_t<decltype(tag)>;
        return std::make_shared<T>(std::make_shared<BuffInfo>(kind, 1, 1.0f));
    };
    const Case cases[] = {
        {"coin", 0, eWeaponType::sword, buff((BuffBoostGold*)nullptr, eBuff::BoostGold), "coin_boost",
         "coin"},
        {"shield", 1, eWeaponType::sword, buff((BuffBoostShield*)nullptr, eBuff::BoostShield), "shield_boost",
         "shield"},
        {"potion", 2, eWeaponType::sword, buff((BuffBoostPotion*)nullptr, eBuff::BoostPotion), "potion_boost",
         "potion"},
        {"sword", 3, eWeaponType::sword, buff((BuffBoostWeapon*)nullptr, eBuff::BoostWeapon), "sword_boost",
         "sword"},
        {"magic sword", 3, eWeaponType::magic_sword, buff((BuffBoostWeapon*)nullptr, eBuff::BoostWeapon),
         "magic_sword_boost", "magic_sword"},
        {"arrow", 3, eWeaponType::arrow, buff((BuffBoostWeapon*)nullptr, eBuff::BoostWeapon), "arrow_boost",
         "arrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, as the three sword cases use the same cell.
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cspwcc"});
        BlockBehaviour& b = At(0, c.col);
        if (SwordBlock* sword = b.GetSwordBlock())
            sword->SetWeaponType(c.weapon);
        b.AddBuff(c.buff);
        c.buff->ApplyEffect(b);
        EXPECT_EQ(Shown(b), c.boosted);
        b.RemoveBuff(c.buff->BuffType());
        EXPECT_FALSE(b.HasBuff(c.buff->BuffType()));
        EXPECT_EQ(Shown(b), c.restored);
    }
    // A sword broken while boosted keeps its broken picture when the boost ends.
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cspwcc"});
    BlockBehaviour& sword = At(0, 3);
    auto boost = buff((BuffBoostWeapon*)nullptr, eBuff::BoostWeapon);
    sword.AddBuff(boost);
    boost->ApplyEffect(sword);
    // Breaking comes between the boost and its removal, so taking the boost off must not bring
    // back the plain sword.
    sword.AddDebuff(eDebuff::Broken);
    sword.RemoveBuff(eBuff::BoostWeapon);
    EXPECT_EQ(Shown(sword), "broken_sword");
}

TEST_F(BlockEffectsTest, BuffsExpireAtTheNextPlayerTurnAndShowThePlainPictureAgain) {
    struct Case {
        const char* name;
        int duration;
        int upkeepsKept; // upkeeps it survives
    };
    // With a duration of 2 the first countdown leaves the boost in place and the second ends it. A
    // duration of 1 ends at the first, and so does -1, which does not shield a buff from the
    // countdown.
    const Case cases[] = {
        {"made by kind, for good (-1)", -1, 0},
        {"made for one turn", 1, 0},
        {"made for two turns", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cspwcc"});
        BlockBehaviour& coin = At(0, 0);
        auto boost =
            std::make_shared<BuffBoostGold>(std::make_shared<BuffInfo>(eBuff::BoostGold, c.duration));
        coin.AddBuff(boost);
        boost->ApplyEffect(coin);
        for (int i = 0; i < c.upkeepsKept; ++i) {
            coin.CountDownBuffs();
            EXPECT_TRUE(coin.HasBuff(eBuff::BoostGold));
            EXPECT_EQ(Shown(coin), "coin_boost");
        }
        coin.CountDownBuffs();
        EXPECT_FALSE(coin.HasBuff(eBuff::BoostGold));
        EXPECT_EQ(Shown(coin), "coin");
    }
}

TEST_F(BlockEffectsTest, TheTurnSnapshotWritesTheLiveCountersIntoTheSavedLists) {
    BlockBehaviour& enemy = Enemy(1, 0, 9);
    enemy.AddDebuff(eDebuff::Poison);
    enemy.AddDebuff(eDebuff::Poison);
    enemy.AddDebuff(eDebuff::Flame);
    EnemyTurn(enemy);
    // One turn has passed. The poison's own count went from 3 to 2 and reaches the record only
    // here. The flame lowered its record directly, so saving must not write another count over it.
    enemy.SaveEffectInfos();
    const auto& saved = enemy.block->blockInfo->debuffInfos;
    ASSERT_EQ(saved.size(), 2u);
    // The saved list holds the same record objects as the live debuffs, not copies.
    EXPECT_EQ(saved[0], enemy.debuffs[0]->info);
    EXPECT_EQ(saved[0]->stack, 2);
    EXPECT_EQ(saved[0]->duration, 2) << "the poison counts its own turns";
    EXPECT_EQ(saved[1]->duration, 2) << "the flame counts in its record, and keeps that";
}

TEST_F(BlockEffectsTest, BrokenPictures) {
    struct Case {
        const char* name;
        int col;
        eWeaponType weapon;
        const char* shown;
    };
    // The arrow's broken sprite puts its words the other way round from sword and shield, so the
    // name cannot be built with one prefix.
    const Case cases[] = {
        {"shield", 1, eWeaponType::sword, "broken_shield"},
        {"sword", 3, eWeaponType::sword, "broken_sword"},
        {"arrow", 3, eWeaponType::arrow, "arrow_broken"},
        {"magic sword keeps its picture", 3, eWeaponType::magic_sword, "magic_sword"},
        {"a coin keeps its picture", 0, eWeaponType::sword, "coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cspwcc"});
        BlockBehaviour& b = At(0, c.col);
        if (SwordBlock* sword = b.GetSwordBlock())
            sword->SetWeaponType(c.weapon);
        const std::string recorded = b.GetSpriteName();
        b.AddDebuff(eDebuff::Broken);
        EXPECT_EQ(Shown(b), c.shown);
        EXPECT_EQ(b.GetSpriteName(), recorded) << "the recorded name stays";
        b.RemoveDebuff(eDebuff::Broken);
        EXPECT_EQ(Shown(b), c.shown) << "broken for life";
    }
}

TEST_F(BlockEffectsTest, MarkersTintAndImmunity) {
    BlockBehaviour& enemy = Enemy(1, 0, 5);
    // Dimmed first, so the poison tint has a colour to replace.
    enemy.Dim(true);
    enemy.AddDebuff(eDebuff::Poison);
    enemy.AddDebuff(eDebuff::Flame);
    enemy.AddDebuff(eDebuff::Shackles);
    enemy.AddDebuff(eDebuff::FireBreath);
    platform::Color poison;
    ASSERT_TRUE(platform::tryParseColor("#DA67FF", poison));
    EXPECT_EQ(enemy.sr.get()->color, poison);
    EXPECT_TRUE(enemy.IsDimmed()) << "the tint replaces the dim colour, the flag stays";
    EXPECT_TRUE(enemy.fireGo.get()->activeSelf());
    EXPECT_TRUE(enemy.shackles.get()->activeSelf());
    EXPECT_TRUE(enemy.fireBreath.get()->activeSelf());
    enemy.RemoveDebuff(eDebuff::Poison);
    enemy.RemoveDebuff(eDebuff::Shackles);
    // Losing the poison gives white and not the dim colour, although Dim(false) was not called.
    EXPECT_EQ(enemy.sr.get()->color, platform::Color::white());
    EXPECT_FALSE(enemy.shackles.get()->activeSelf());
    enemy.RemoveDebuff(eDebuff::Shackles); // not there: only a log

    // Immunity shows in the material of the eye lights, which must go back to the usual one when
    // it ends.
    enemy.SetActiveImmune(true);
    EXPECT_TRUE(enemy.GetEnemyBlock()->immune);
    EXPECT_EQ(enemy.arrEyeLightGo[0].get()->material, "immune");
    enemy.SetActiveImmune(false);
    EXPECT_EQ(enemy.arrEyeLightGo[1].get()->material, "eye");

    At(2, 2).ChangeToSpecial(eEnemyType::Flaming);
    // Fetched again after the change, so that it is the view now in the cell.
    BlockBehaviour& special = At(2, 2);
    special.SetActiveImmune(true);
    EXPECT_FALSE(special.GetEnemyBlock()->immune) << "only regular skulls";
    special.AddDebuff(eDebuff::Flame);
    EXPECT_FALSE(special.fireGo.get()->activeSelf()) << "a special enemy shows no flame marker";
}

} // namespace
} // namespace morvane::test
