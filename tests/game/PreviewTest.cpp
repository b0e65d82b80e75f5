/*
 * Checks what the player is shown while a path is being traced, before it is played: damage, the
 * health skulls would keep, marks, life leech and the gauges. A test opens a board from six
 * strings, of which the last is row 0, traces cells and reads the player, the blocks and the last
 * panel. MoveTo extends the path, or shortens it when the cell is already traced. Tests that trace
 * again on the same board first end the old trace with ResetPlayerAction or
 * HandleInsufficientConnections, so its marks and sums do not run into the next case.
 */
#include "TraceFixture.h"

#include "board/Buff.h"
#include "foundation/core/BlockEnums.h"

namespace morvane::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

const std::string kPotions = "pppppp";

// Cells are row and column. A count of 3 gives (0,0), (0,1), (0,2), a path from left to right.
Cells RowZero(int count) {
    Cells cells;
    for (int col = 0; col < count; ++col)
        cells.push_back({0, col});
    return cells;
}

// Weapon damage 3 and base damage 2 throughout.
struct DamageCase {
    const char* name;
    std::string row0;
    int traced; // columns 0 to traced - 1
    // Columns of row 0 whose block gets a BoostWeapon buff or a Broken debuff before the trace.
    std::vector<int> boosted, broken;
    int damage;
};

// A sword adds 3, a magic sword 5 times 3, a boost doubles either, a broken one adds 0, and 2 is
// added once if the path holds a skull. So "mwE" is 15 + 3 + 2 = 20, a boosted magic sword with
// two plain ones 30 + 3 + 3 = 36, and a broken magic sword, a boosted one and a plain one 0 + 6 +
// 3 = 9.
const DamageCase kDamages[] = {
    {"swords alone have no base damage", "wwwppp", 3, {}, {}, 9},
    {"swords and a skull add the base damage once", "wewepp", 4, {}, {}, 8},
    {"skulls alone take the base damage", "eeeppp", 3, {}, {}, 2},
    {"a magic sword strikes five times", "mwEppp", 3, {}, {}, 20},
    {"a boosted sword strikes twice", "wwwppp", 3, {1}, {}, 12},
    {"a boosted magic sword strikes ten times", "mwwppp", 3, {0}, {}, 36},
    {"a broken sword strikes nothing", "wwwppp", 3, {}, {2}, 6},
    {"a broken magic sword strikes nothing", "mwwppp", 3, {1}, {0}, 9},
};

class TraceDamage : public TraceWorld, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(TraceDamage, SumsTheSwordsByTheirKindAndAddsTheBaseDamageForSkulls) {
    const DamageCase& c = GetParam();
    std::string row0 = c.row0;
    // The board gets the same letter for both spellings, so 'E' in the table is an ordinary skull.
    std::replace(row0.begin(), row0.end(), 'E', 'e');
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, row0});
    SetHeroDamage(3, 2);
    // Buffs and debuffs go on before the trace, so the preview already counts them.
    for (int col : c.boosted)
        ViewAt(0, col).AddBuff(
            std::make_shared<BuffBoostWeapon>(std::make_shared<BuffInfo>(eBuff::BoostWeapon, 1)));
    for (int col : c.broken)
        ViewAt(0, col).AddDebuff(eDebuff::Broken);
    Trace(RowZero(c.traced));
    // Stops here if a cell was not taken into the path; the sum and the loop below would otherwise
    // speak of a different path.
    ASSERT_EQ(Traced().size(), size_t(c.traced));
    EXPECT_EQ(player->Damage(), c.damage);
    EXPECT_EQ(player->LastDamagePanel().damage.text, std::to_string(c.damage) + " DMG");
    // Every traced skull previews exactly that hit.
    for (int col = 0; col < c.traced; ++col) {
        if (ViewAt(0, col).BlockType() == eBlockType::enemy) {
            EXPECT_EQ(EnemyAt(0, col).expectedDamage, c.damage) << col;
        }
    }
}

// GoogleTest wants parameter names of letters, digits and underscores, so each other character
// becomes an underscore. The cast keeps std::isalnum defined for characters with a negative value.
// The names also have to stay unique after the replacement.
INSTANTIATE_TEST_SUITE_P(Damages, TraceDamage, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

class Preview : public TraceWorld {};

// Row 1 has a sword in column 0, row 2 skulls in columns 0 and 1 and a sword in column 2, row 3
// swords in columns 0 and 2. The path (1,0), (2,1), (3,2) is sword, skull, sword with rising rows
// and counts. The same kind of path downwards does not, nor does one without a sword before or
// after the skull.
TEST_F(Preview, AnUppercutNeedsSwordsOnBothSidesAndRowsRisingThroughTheSkull) {
    struct Case {
        const char* name;
        Cells path;
        bool uppercut;
    };
    const Case cases[] = {
        {"straight up", {{1, 0}, {2, 0}, {3, 0}}, true},    {"diagonally up", {{1, 0}, {2, 1}, {3, 2}}, true},
        {"straight down", {{3, 0}, {2, 0}, {1, 0}}, false}, {"level", {{2, 0}, {2, 1}, {2, 2}}, false},
        {"the skull at the end", {{1, 0}, {2, 0}}, false},
    };
    OpenBoard({kPotions, kPotions, "wpwppp", "eewppp", "wppppp", kPotions});
    SetHeroDamage(3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace(c.path);
        const int damage = player->Damage();
        // The loop checks nothing if no skull was traced; this flag makes such a path fail where
        // an uppercut is expected.
        bool marked = false;
        for (BlockBehaviour* b : player->TracedBlocks())
            if (b->BlockType() == eBlockType::enemy) {
                EXPECT_EQ(b->GetEnemyBlock()->isSkullPenetrated, c.uppercut);
                EXPECT_EQ(b->isUppercut, c.uppercut);
                // The extra 2 belongs to the struck skull and is not part of Damage. For the
                // upward paths Damage is 3 + 3 + 2 = 8 and the skull expects 10.
                EXPECT_EQ(b->GetEnemyBlock()->expectedDamage, damage + (c.uppercut ? 2 : 0));
                marked = marked || b->isUppercut;
            }
        EXPECT_EQ(marked, c.uppercut);
        player->ResetPlayerAction();
        EXPECT_FALSE(ViewAt(2, 0).isUppercut) << "the marks go with the trace";
    }
}

TEST_F(Preview, BackTrackingOntoAChainOrACoinRefreshesTheTracedSkullsHit) {
    // Skull, sword, then a chain (row 0) or an arrow's coin (row 2), then a sword; back onto
    // the third block.
    OpenBoard({kPotions, kPotions, kPotions, "eacwpp", kPotions, "ewhwpp"});
    SetHeroDamage(3, 2);
    for (int row : {0, 2}) {
        SCOPED_TRACE(row == 0 ? "a chain" : "a coin after an arrow");
        // With 20 health neither hit kills the skull, so the long and the short trace give two
        // different previews, 12 and 15.
        EnemyAt(row, 0).BlockInfo()->health = EnemyAt(row, 0).BlockInfo()->maxHealth = 20;
        Trace({{row, 0}, {row, 1}, {row, 2}, {row, 3}});
        ASSERT_EQ(Traced().size(), 4u);
        // Two swords and the base damage: 3 + 3 + 2 = 8.
        EXPECT_EQ(EnemyAt(row, 0).expectedHp, 20 - 8);
        // The third block is already in the path, so moving onto it takes the last sword off and
        // leaves 3 + 2 = 5. The preview has to be worked out again even though the block moved
        // onto is neither sword nor skull.
        MoveTo(float(row), 2);
        ASSERT_EQ(Traced().size(), 3u);
        EXPECT_EQ(player->Damage(), 5);
        EXPECT_EQ(EnemyAt(row, 0).expectedHp, 20 - 5) << "the preview follows the shorter trace";
        player->ResetPlayerAction();
        EXPECT_EQ(EnemyAt(row, 0).expectedHp, 20) << "a let-go trace previews nothing";
    }
}

// The skulls hold 3 health and the base damage is 3, so a traced skull falls to exactly 0 and is
// marked. The immune one between them is traced as well, yet keeps its 3 and gets no mark.
TEST_F(Preview, AnImmuneSkullPreviewsNoHitAndAKilledSkullShowsItsMark) {
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "eeeppp"});
    SetHeroDamage(3, 3);
    EnemyAt(0, 1).immune = true;
    Trace(RowZero(3));
    EXPECT_EQ(EnemyAt(0, 0).expectedHp, 0);
    EXPECT_TRUE(ViewAt(0, 0).xMarkGo.get()->activeSelf());
    EXPECT_EQ(EnemyAt(0, 1).expectedHp, 3);
    EXPECT_FALSE(ViewAt(0, 1).xMarkGo.get()->activeSelf());
    // Back to the first cell: the path shrinks from three blocks to one, and the skull in column 2
    // has to lose its preview.
    MoveTo(0, 0);
    EXPECT_FALSE(ViewAt(0, 2).xMarkGo.get()->activeSelf()) << "an untraced skull shows no mark";
    EXPECT_EQ(EnemyAt(0, 2).expectedHp, 3);
}

// The share is taken of armour and health together. The trace deals 10 + 10 + 2 = 22, more than
// the 14 that the sturdiest skull here has, so all of it is taken. With 25 %, 4 + 6 gives 2.5 and
// heals 2, while 4 + 10 gives 3.5 and heals 4. A share above zero heals at least 1.
TEST_F(Preview, LifeLeechHealsAShareOfWhatTheTraceTakesRoundedHalfToEven) {
    struct Case {
        const char* name;
        int percent, armor, health;
        int heal;
    };
    const Case cases[] = {
        {"10 % of 7 is 0.7: 1", 10, 3, 4, 1},        {"25 % of 10 is 2.5: 2", 25, 4, 6, 2},
        {"25 % of 14 is 3.5: 4", 25, 4, 10, 4},      {"1 % of 7 is 0.07: at least 1", 1, 3, 4, 1},
        {"no life leech heals nothing", 0, 3, 4, 0},
    };
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "wewppp"});
    SetHeroDamage(10, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the offset by the difference, so the hero ends at the case's percentage whatever
        // the case before left: from 10 to 25 it adds 15.
        StatOffsets::optionalAttackingGivesHealth +=
            c.percent - main->GetCharacter()->GetAttackingGivesHealth();
        EnemyBlockInfo& skull = *EnemyAt(0, 1).BlockInfo();
        skull.armor = skull.maxArmor = c.armor;
        skull.health = skull.maxHealth = c.health;
        Trace(RowZero(3));
        ASSERT_EQ(Traced().size(), 3u);
        EXPECT_EQ(player->addHealth, c.heal);
        EXPECT_EQ(player->LastDamagePanel().lifeLeech.visible, c.heal > 0);
        // The text is looked at only when the line is shown; without a heal it stays hidden.
        if (c.heal > 0) {
            EXPECT_NE(player->LastDamagePanel().lifeLeech.text.find(std::to_string(c.heal)),
                      std::string::npos);
        }
        player->ResetPlayerAction();
        EXPECT_EQ(player->addHealth, 0) << "the heal goes with the trace";
    }
}

// The MeatShield in column 3 is not part of the trace; standing on the board is enough. The skull
// keeps its 3 health, so there is nothing to take a share of, and the least heal of 1 does not
// apply either.
TEST_F(Preview, LifeLeechHealsNothingWhenTheTraceTakesNothing) {
    // The MeatShield keeps every hit off the regular skulls.
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "wewMpp"});
    SetHeroDamage(10, 2);
    StatOffsets::optionalAttackingGivesHealth += 10 - main->GetCharacter()->GetAttackingGivesHealth();
    Trace(RowZero(3));
    ASSERT_EQ(Traced().size(), 3u);
    EXPECT_EQ(EnemyAt(0, 1).expectedHp, 3);
    EXPECT_EQ(player->addHealth, 0);
    EXPECT_FALSE(player->LastDamagePanel().lifeLeech.visible);
}

// Row 0 starts coin, reliquary coin, coin. Tracing those three fills the gauge with three coins'
// gold, but the panel counts 2 coins.
TEST_F(Preview, TheCountsOfThePanelAndTheGoldGaugeFollowTheTracedCoins) {
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "crcccp"});
    std::shared_ptr<Character> hero = main->GetCharacter();
    const CharacterInfo& info = *hero->characterInfo;
    Trace({{0, 0}});
    EXPECT_EQ(player->LastDamagePanel().coin.text, "1 Coin");
    EXPECT_FALSE(player->LastDamagePanel().damage.visible);
    MoveTo(0, 1); // a reliquary coin: gold, but no coin in the count
    MoveTo(0, 2);
    EXPECT_EQ(player->LastDamagePanel().coin.text, "2 Coins");
    EXPECT_FLOAT_EQ(player->LastExpectedGauges().gold,
                    (info.goldPoint + 3 * hero->GetGoldPerCoin()) / float(info.goldGoal));
    // The HUD has to show the very value of the preview, so the two are compared exactly.
    EXPECT_EQ(hud.gauges.gold, player->LastExpectedGauges().gold);
    MoveTo(0, 0); // back to one coin: the gauge shows one coin's worth
    EXPECT_FLOAT_EQ(player->LastExpectedGauges().gold,
                    (info.goldPoint + hero->GetGoldPerCoin()) / float(info.goldGoal));
    // Letting go of the single coin empties the expected gauge to 0, not to the share of gold
    // already held.
    player->HandleInsufficientConnections();
    EXPECT_EQ(player->LastExpectedGauges().gold, 0.0f);
}

// A lone shield past full armour previews nothing, but from two on all of them count, the first
// included. With 1 armour missing, three shields mend with the first and preview 2 times the
// upgrade per shield; two shields leave one over and preview 0.
TEST_F(Preview, ShieldsPastFullArmourShowUpgradePointsOnlyFromTheSecondOn) {
    struct Case {
        const char* name;
        int below; // armour under its maximum
        int shields;
        int overflowing;
    };
    const Case cases[] = {
        {"one shield past full armour shows nothing", 0, 1, 0},
        {"two shields past full armour show two", 0, 2, 2},
        {"the first shield mends, two overflow", 1, 3, 2},
        {"the first mends, one overflow shows nothing", 1, 2, 0},
    };
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "sssppp"});
    std::shared_ptr<Character> hero = main->GetCharacter();
    CharacterInfo& info = *hero->characterInfo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the armour changes between cases. The traces are let go and not played, so the
        // upgrade points stay as they were.
        info.armor = float(hero->GetMaxArmor() - c.below);
        Trace(RowZero(c.shields));
        const float expected =
            c.overflowing == 0 ? 0.0f
                               : (info.upgradePoint + float(c.overflowing) * hero->GetUpgradePerShield()) /
                                     float(info.upgradeGoal);
        EXPECT_FLOAT_EQ(player->LastExpectedGauges().upgrade, expected);
        player->HandleInsufficientConnections();
    }
}

// A boosted potion heals twice, so two potions preview 10 + per + 2 * per health, while the panel
// still counts them as 2. An acid potion is no healing potion: it lowers the front gauge to 10 -
// per and is left out of the count.
TEST_F(Preview, PotionsPreviewHealthAndAnAcidPotionLowersTheFrontGauge) {
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "ppxppp"});
    std::shared_ptr<Character> hero = main->GetCharacter();
    hero->characterInfo->health = 10;
    const int per = hero->GetHealthPerPotion();
    const float max = float(hero->GetMaxHealth());
    ViewAt(0, 1).AddBuff(
        std::make_shared<BuffBoostPotion>(std::make_shared<BuffInfo>(eBuff::BoostPotion, 1)));
    Trace(RowZero(2));
    EXPECT_FLOAT_EQ(player->LastExpectedGauges().health, float(10 + per + 2 * per) / max);
    EXPECT_FALSE(player->LastExpectedGauges().healthFront.has_value());
    EXPECT_EQ(player->LastDamagePanel().potion.text, "2 Potions");
    player->ResetPlayerAction();
    // The acid potion alone. The front gauge has a value only now, which sets it apart from the
    // healing trace above.
    Trace({{0, 2}});
    ASSERT_EQ(Traced().size(), 1u);
    ASSERT_TRUE(player->LastExpectedGauges().healthFront.has_value());
    EXPECT_FLOAT_EQ(*player->LastExpectedGauges().healthFront, float(10 - per) / max);
    EXPECT_FALSE(player->LastDamagePanel().potion.visible);
}

// The reflection shows the damage of the trace, 3 + 3 + 2 = 8, and the flame its damage times its
// stack, 2 * 3 = 6. Only the numbers are searched for, so the wording around them may change.
TEST_F(Preview, ASpikedSkullShowsTheReflectionAndFlamesShowTheirBurn) {
    OpenBoard({kPotions, kPotions, kPotions, kPotions, kPotions, "wSwppp"});
    SetHeroDamage(3, 2);
    auto flame = BlockBehaviour::CreateDebuff(eDebuff::Flame);
    flame->info->damage = 2;
    flame->Stack = 3;
    ViewAt(0, 2).debuffs.push_back(flame);
    Trace(RowZero(3));
    const DamagePanel& panel = player->LastDamagePanel();
    EXPECT_TRUE(panel.reflection.visible);
    EXPECT_NE(panel.reflection.text.find("8"), std::string::npos) << panel.reflection.text;
    EXPECT_TRUE(panel.flame.visible);
    EXPECT_NE(panel.flame.text.find("6"), std::string::npos) << panel.flame.text;
}

} // namespace
} // namespace morvane::test
