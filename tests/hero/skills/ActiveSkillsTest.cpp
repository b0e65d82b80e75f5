/*
 * Runs the active skills by id on small boards and checks the blocks, rewards, input locks and
 * completions they leave behind. A board is drawn as six strings of letters, top row first, so the
 * first string is row 5 and the last is row 0. A typical test builds a board, pins random draws if
 * the outcome depends on them, uses a skill, then compares the picture and the recorded
 * completions. Instant skills finish in the same call; gathering skills finish after the board has
 * refilled; reserving skills leave the board alone and act later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "SkillOnBoard.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/EnemyBlockBase.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/SkillEnums.h"
#include "hero/skills/SkillSlotManager.h"

namespace morvane::test {
namespace {

// Skills that finish in the same call: the board after them, no input lock, one completion.
TEST_F(SkillOnBoard, InstantSkillsChangeTheBoardAndCompleteAtOnce) {
    struct Case {
        int id;
        // Index 0 is row 5, the top of the board, and index 5 is row 0. The character position is
        // the column.
        std::array<std::string, 6> before, after;
        std::deque<int> pinned = {}; // Haste's cell draws: row, column, ...
    };
    // The last pinned case draws (0, 0) first, which is a skull in the bottom string, so a second
    // pair is drawn. (4, 2) is the third letter of the second string, and that coin becomes h. The
    // skills that find nothing to change still have to complete, which the unchanged boards check.
    const Case cases[] = {
        {2010,
         {"cccwww", "rsssss", "pppppp", "eeeeee", "hhhhhh", "cccccc"},
         {"wwwwww", "wsssss", "pppppp", "eeeeee", "hhhhhh", "wwwwww"}}, // Dazzle: reliquary too
        {2017,
         {"wwwsss", "pppppp", "eeeeee", "hhhhhh", "cccccc", "ssssss"},
         {"cccsss", "pppppp", "eeeeee", "hhhhhh", "cccccc", "ssssss"}}, // Golden Touch
        {2021,
         {"wwwccc", "pppppp", "eeeeee", "hhhhhh", "cccccc", "wsssss"},
         {"sssccc", "pppppp", "eeeeee", "hhhhhh", "cccccc", "ssssss"}}, // Scavenge
        {2044,
         {"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeec"},
         {"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeeh"}}, // Haste: the one non-enemy
        {2044,
         {"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee"},
         {"eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee", "eeeeee"}}, // Haste: nothing to draw
        {2044,
         {"eeeeee", "cccccc", "eeeeee", "eeeeee", "eeeeee", "eeeeee"},
         {"eeeeee", "cchccc", "eeeeee", "eeeeee", "eeeeee", "eeeeee"},
         {0, 0, 4, 2}}, // Haste: a skull's cell is drawn again
        {2010,
         {"wwwwww", "hhhhhh", "eeeeee", "ssssss", "pppppp", "hhhhhh"},
         {"wwwwww", "hhhhhh", "eeeeee", "ssssss", "pppppp", "hhhhhh"}}, // Dazzle: no coin
        {2017,
         {"cccccc", "hhhhhh", "eeeeee", "ssssss", "pppppp", "hhhhhh"},
         {"cccccc", "hhhhhh", "eeeeee", "ssssss", "pppppp", "hhhhhh"}}, // Golden Touch: no sword
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Completions, locks and the frame count build up in the fixture, so they are cleared for
        // each case; otherwise an earlier skill's completion would be counted again.
        completions.clear();
        loop.locks.clear();
        frames = 0;
        MakeBoard(c.before);
        Pin(c.pinned);
        Use(c.id);
        EXPECT_EQ(Picture(), c.after);
        ExpectCompletedOnce(c.id);
        // The first member is the frame of the completion. Frames were set to 0 just before, so 0
        // means that no frame passed.
        EXPECT_EQ(completions[0].first, 0) << "completes in the same call";
        EXPECT_TRUE(loop.locks.empty());
        ExpectInvariant();
    }
}

// The first string is row 5: shields in columns 0 to 2, swords in 3 to 5. Row 4 has coins, a
// reliquary and two potions, and row 3 has swords and potions that are given special types below.
// One block of each excluded kind sits beside blocks that qualify, so a boost that spreads too far
// is caught.
TEST_F(SkillOnBoard, BoostsMarkOnlyTheBlocksThatCanYieldDouble) {
    MakeBoard({"ssswww", "cccrpp", "wwwppp", "hhhhhh", "hhhhhh", "hhhhhh"});
    // A broken shield and a broken sword: both must stay without a boost although their neighbours
    // get one.
    At(5, 0).AddDebuff(eDebuff::Broken);
    At(5, 3).AddDebuff(eDebuff::Broken);
    At(4, 5).GetPotionBlock()->SetPotionType(ePotionType::Mana);
    // Arrow and magic sword still count as weapons and get a boosted picture of their own; the
    // third, without a weapon type, is left out.
    At(3, 0).GetSwordBlock()->SetWeaponType(eWeaponType::arrow);
    At(3, 1).GetSwordBlock()->SetWeaponType(eWeaponType::magic_sword);
    At(3, 2).GetSwordBlock()->SetWeaponType(eWeaponType::nonw);
    At(3, 3).GetPotionBlock()->SetPotionType(ePotionType::Acidic);
    At(3, 4).GetPotionBlock()->SetPotionType(ePotionType::Explosive);
    At(3, 5).GetPotionBlock()->SetPotionType(ePotionType::Exp);
    for (int id : {2030, 2007, 2031, 2008}) {
        SCOPED_TRACE(id);
        UseFresh(id);
        ExpectInstant(id); // the boosts end a scroll's turn too
    }
    auto boosted = [&](int row, int col, eBuff b) { return At(row, col).HasBuff(b); };
    EXPECT_FALSE(boosted(5, 0, eBuff::BoostShield));
    EXPECT_EQ(Shown(At(5, 0)), "broken_shield") << "a broken shield keeps its picture";
    EXPECT_TRUE(boosted(5, 1, eBuff::BoostShield));
    EXPECT_EQ(Shown(At(5, 1)), "shield_boost");
    EXPECT_TRUE(boosted(5, 2, eBuff::BoostShield));
    EXPECT_FALSE(boosted(5, 3, eBuff::BoostWeapon));
    EXPECT_TRUE(boosted(5, 4, eBuff::BoostWeapon));
    EXPECT_EQ(Shown(At(5, 4)), "sword_boost");
    EXPECT_TRUE(boosted(3, 0, eBuff::BoostWeapon));
    EXPECT_EQ(Shown(At(3, 0)), "arrow_boost");
    EXPECT_TRUE(boosted(3, 1, eBuff::BoostWeapon));
    EXPECT_EQ(Shown(At(3, 1)), "magic_sword_boost");
    EXPECT_FALSE(boosted(3, 2, eBuff::BoostWeapon)) << "a sword without a weapon type";
    EXPECT_TRUE(boosted(4, 0, eBuff::BoostGold));
    EXPECT_EQ(Shown(At(4, 0)), "coin_boost");
    EXPECT_TRUE(boosted(4, 3, eBuff::BoostGold)); // reliquary coins as well
    EXPECT_TRUE(boosted(4, 4, eBuff::BoostPotion));
    EXPECT_EQ(Shown(At(4, 4)), "potion_boost");
    for (int col : {3, 4, 5})
        EXPECT_FALSE(boosted(3, col, eBuff::BoostPotion)) << "only health potions; column " << col;
    EXPECT_FALSE(boosted(4, 5, eBuff::BoostPotion)); // a mana potion is no health potion
    // A duration of 1 limits the buff to the current turn.
    EXPECT_EQ(At(4, 4).GetBuff(eBuff::BoostPotion)->Duration, 1) << "for this turn only";
    // Twice in one turn: one buff whose stack rises.
    Use(2030);
    // The second use finds the buff already there and raises its stack from 1 to 2. A second buff
    // object would make the list two long.
    EXPECT_EQ(At(5, 1).GetBuff(eBuff::BoostShield)->Stack, 2);
    EXPECT_EQ(At(5, 1).buffs.size(), 1u);
}

// The skills run one after another on the same board, so each step starts from what the last one
// left. The potions are first all mana and then all explosive, while the swords go from plain to
// arrow, with two of them set up to resist.
TEST_F(SkillOnBoard, PotionAndSwordConversions) {
    MakeBoard({"pppwww", "wwhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    At(5, 1).GetPotionBlock()->SetPotionType(ePotionType::Explosive);
    At(5, 5).AddDebuff(eDebuff::Broken);
    At(4, 1).GetSwordBlock()->SetWeaponType(eWeaponType::magic_sword);
    At(4, 1).AddDebuff(eDebuff::Broken);
    // Row 7 lies above the six visible rows, so this block doesn't appear in the picture and is
    // checked through its own reference.
    BlockBehaviour& above = board().CreateBlock(7, 2, eBlockType::potion); // waiting to fall in
    UseFresh(2019); // Mana Potion: explosive ones too, and those above the board
    ExpectInstant(2019);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(At(5, col).GetPotionBlock()->GetPotionType(), ePotionType::Mana) << col;
        EXPECT_EQ(Shown(At(5, col)), "mana_potion") << col;
    }
    EXPECT_EQ(above.GetPotionBlock()->GetPotionType(), ePotionType::Mana);
    UseFresh(2014); // Explosive Potion: mana ones too
    ExpectInstant(2014);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(At(5, col).GetPotionBlock()->GetPotionType(), ePotionType::Explosive) << col;
        EXPECT_EQ(Shown(At(5, col)), "explosive_potion") << col;
    }
    // Type and picture part ways here. The plain sword at (5, 3) becomes an arrow in both, while
    // the broken ones at (5, 5) and (4, 1) keep their types, sword and magic sword, and just show
    // the broken arrow.
    UseFresh(2038); // Volley: a broken sword only looks like a broken arrow
    ExpectInstant(2038);
    EXPECT_EQ(At(5, 3).GetSwordBlock()->GetWeaponType(), eWeaponType::arrow);
    EXPECT_EQ(Shown(At(5, 3)), "arrow");
    EXPECT_EQ(At(5, 5).GetSwordBlock()->GetWeaponType(), eWeaponType::sword);
    EXPECT_EQ(Shown(At(5, 5)), "arrow_broken");
    EXPECT_EQ(At(4, 1).GetSwordBlock()->GetWeaponType(), eWeaponType::magic_sword);
    EXPECT_EQ(Shown(At(4, 1)), "arrow_broken");
    // Magic Sword draws among the plain swords only: (5,5) and (4,0), board order.
    At(4, 0).GetSwordBlock()->SetWeaponType(eWeaponType::sword);
    // Candidates are listed from the lower row up: (4, 0) is index 0 and (5, 5) is index 1, so the
    // pinned 1 picks (5, 5).
    auto draws = Pin({1});
    UseFresh(2036); // its break mended
    ExpectInstant(2036);
    // Stops here if nothing was drawn, since the next line reads the first entry.
    ASSERT_FALSE(draws->asked.empty());
    EXPECT_EQ(draws->asked[0], (std::pair<int, int>{0, 2})) << "two plain swords to draw from";
    EXPECT_EQ(At(5, 5).GetSwordBlock()->GetWeaponType(), eWeaponType::magic_sword);
    EXPECT_FALSE(At(5, 5).HasDebuff(eDebuff::Broken));
    EXPECT_EQ(At(4, 0).GetSwordBlock()->GetWeaponType(), eWeaponType::sword);
    UseFresh(2036); // the one plain sword left
    EXPECT_EQ(At(4, 0).GetSwordBlock()->GetWeaponType(), eWeaponType::magic_sword);
    // The arrows and magic swords that remain don't qualify, so the use has no target. It must
    // still report completion, or whatever waits for it would hang.
    UseFresh(2036); // no plain sword: still one completion
    ExpectInstant(2036);
    // Weapon and potion types don't change the letter, so the row still reads as it was drawn.
    EXPECT_EQ(Picture()[0], "pppwww");
}

// Three skulls are ready to attack and three stand by. Freeze and Counter Attack reach just the
// ready ones, while Shatter takes the armour of all six, including the 3 points given to the skull
// at column 4.
TEST_F(SkillOnBoard, EnemyStatusesFallOnTheSkullsTheyName) {
    MakeBoard({"eeeeee", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    for (int col : {0, 1, 2})
        At(5, col).SetEnemyState(eEnemyState::ready_for_attack);
    for (int col : {3, 4, 5})
        At(5, col).SetEnemyState(eEnemyState::stand_by);
    At(5, 4).GetEnemyBlock()->GetBlockInfo()->armor = 3;
    // Freeze is listed twice so that its stack can be checked: two uses give one debuff with a
    // stack of 2.
    for (int id : {2016, 2016, 2009, 2022}) { // Freeze twice, Counter Attack, Shatter: every skull
        SCOPED_TRACE(id);
        UseFresh(id);
        ExpectInstant(id);
    }
    for (int col = 0; col < 6; ++col) {
        SCOPED_TRACE(col);
        const bool ready = col < 3;
        EXPECT_EQ(At(5, col).HasDebuff(eDebuff::Freeze), ready);
        EXPECT_EQ(At(5, col).HasDebuff(eDebuff::CounterAttack), ready);
        EXPECT_EQ(At(5, col).GetEnemyBlock()->GetArmor(), 0.0f);
    }
    EXPECT_EQ(At(5, 0).GetDebuff(eDebuff::Freeze)->Stack, 2);
    EXPECT_EQ(At(5, 4).GetEnemyBlock()->GetHealth(), 3) << "only the armour goes";
    EXPECT_EQ(Picture()[0], "eeeeee");
    // No skull: nothing to change, one completion each.
    MakeBoard({"hhhhhh", "hhhhhh", "cccccc", "hhhhhh", "hhhhhh", "hhhhhh"});
    for (int id : {2016, 2009, 2022}) {
        SCOPED_TRACE(id);
        UseFresh(id);
        ExpectInstant(id);
    }
}

// Gathering skills: the gathered blocks leave, their rewards land, the board refills, input is
// refused until the single completion once everything has settled.
TEST_F(SkillOnBoard, GatheringSkillsCollectRefillAndCompleteWhenSettled) {
    struct Case {
        int id;
        std::array<std::string, 6> before;
        float armor;                   // the hero's armour after (5 before, 2 per shield)
        int health;                    // the hero's health after (10 before, 4 per health potion)
        std::string left;              // letters of the original blocks still on the board
        float gold = 0.0f, exp = 0.0f; // 1 per coin, 5 per experience mover
        std::string potions = "";      // potion types of the top row: H A X M, by column
    };
    // In the Repair case two shields leave but the second is broken, so the armour is 5 + 2 = 7,
    // not 9. Wish on "cspwre" takes a coin, a shield and a potion: gold 1, armour 7, health 14;
    // the sword, reliquary and skull stay. In the last case both shields count, 5 + 4 = 9, and the
    // potions add 4 once, from the explosive one.
    const Case cases[] = {
        {2020, {"sswwcc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"}, 7.0f, 10, "wwcc"}, // Repair
        {2028,
         {"ccrsss", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         5.0f,
         10,
         "rsss",
         2.0f},                                                                                 // Treasure
        {2018, {"ppwwcc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"}, 5.0f, 18, "wwcc"}, // Heal
        {2018,
         {"ppppwc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         5.0f,
         14,
         "pppwc",
         0.0f,
         0.0f,
         "HAXM"}, // Heal: health potions only
        {2023,
         {"ppwwcc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         5.0f,
         10,
         "wwcc",
         0.0f,
         10.0f}, // Elixir
        {2023,
         {"ppppwc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         5.0f,
         10,
         "pppwc",
         0.0f,
         5.0f,
         "HAXM"}, // Elixir: acidic, explosive and mana potions stay
        {2039, {"cspwre", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"}, 7.0f, 14, "wre", 1.0f}, // Wish
        {2039,
         {"ppsswe", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         9.0f,
         14,
         "we",
         0.0f,
         0.0f,
         "AX"}, // Wish: potions of every type (an acidic one gives nothing)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " " << c.before[0] << " " << c.potions);
        completions.clear();
        loop.locks.clear();
        // Hero and record live through the whole loop, so each case starts again from armour 5,
        // health 10 and no gold or experience.
        hero->armor = 5.0f;
        hero->health = 10;
        Record().goldPoint = Record().expPoint = 0.0f;
        frames = 0;
        MakeBoard(c.before);
        if (c.id == 2020)
            At(5, 1).AddDebuff(eDebuff::Broken); // leaves, but gives nothing
        // An empty string leaves the potions as they were made. Otherwise letter n sets the type
        // of the block in column n, so a case with types must have potions in those leading
        // columns. Letters other than A, X and M mean health.
        for (size_t col = 0; col < c.potions.size(); ++col) {
            const char t = c.potions[col];
            At(5, int(col))
                .GetPotionBlock()
                ->SetPotionType(t == 'A'   ? ePotionType::Acidic
                                : t == 'X' ? ePotionType::Explosive
                                : t == 'M' ? ePotionType::Mana
                                           : ePotionType::Health);
        }
        // References to the original blocks, taken before the skill runs. They follow the block,
        // not the cell, and turn null when it is gone, so refilled blocks are not mistaken for
        // ones that stayed.
        std::vector<BlockRef> top;
        for (int col = 0; col < 6; ++col)
            top.emplace_back(&At(5, col));
        Use(c.id);
        ExpectCompletedOnce(c.id);
        EXPECT_GT(completions[0].first, 0) << "waits for the fall";
        EXPECT_FLOAT_EQ(hero->armor, c.armor);
        EXPECT_EQ(hero->health, c.health);
        EXPECT_FLOAT_EQ(Record().goldPoint, c.gold);
        EXPECT_FLOAT_EQ(Record().expPoint, c.exp);
        // No reward may still be in flight when the skill completes; the totals above would
        // otherwise be read too early.
        EXPECT_EQ(Board::MoverCount(), 0);
        std::string left;
        // Joins the letters of the surviving blocks in their starting column order: "ppppwc" with
        // types HAXM loses just the health potion and leaves "pppwc".
        for (const BlockRef& ref : top)
            if (BlockBehaviour* b = ref.get())
                left += LetterOf(*b);
        EXPECT_EQ(left, c.left);
        ASSERT_EQ(loop.locks.size(), 1u); // refused at once; the completion's handler gives it back
        // The lock has to fall in frame 0, in the same call as the use, so that no input slips in
        // while the blocks are leaving.
        EXPECT_EQ(loop.locks[0], (std::pair<int, bool>{0, true}));
        // A dot would be an empty cell.
        for (const std::string& line : Picture())
            EXPECT_EQ(line.find('.'), std::string::npos) << "refilled";
        EXPECT_TRUE(board().GetList().empty());
        ExpectInvariant();
    }
}

// The board has swords and skulls but no shield, coin or potion, so none of the four skills has a
// target. The lock list is not cleared between rounds, so a lock taken by an earlier id would fail
// the later ones as well.
TEST_F(SkillOnBoard, GatheringNothingStillCompletesOnceWithoutLocking) {
    for (int id : {2020, 2028, 2018, 2023}) {
        SCOPED_TRACE(id);
        completions.clear();
        MakeBoard({"wwwwww", "hhhhhh", "eeeeee", "hhhhhh", "hhhhhh", "hhhhhh"});
        Use(id);
        ExpectCompletedOnce(id);
        EXPECT_TRUE(loop.locks.empty());
    }
}

TEST_F(SkillOnBoard, HealReachesTheRowsAboveTheBoard) {
    MakeBoard({"hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    // A reference that turns null once the potion is gathered. The potion sits in row 7, outside
    // the six rows that the picture shows.
    BlockRef above(&board().CreateBlock(7, 2, eBlockType::potion));
    hero->health = 10;
    const auto before = Picture();
    Use(2018);
    ExpectCompletedOnce(2018);
    // 10 plus 4 for the one potion above the board.
    EXPECT_EQ(hero->health, 14);
    EXPECT_EQ(above.get(), nullptr);
    EXPECT_EQ(Picture(), before) << "the visible board is untouched";
    // Input is locked even though the one gathered block was out of sight.
    ASSERT_EQ(loop.locks.size(), 1u);
    EXPECT_TRUE(loop.locks[0].second);
    EXPECT_EQ(Board::MoverCount(), 0);
    ExpectInvariant();
}

// Unlike the four skills that gather nothing without a lock, Wish refuses input even on a board
// with no target, and it gives up its slot when it is used.
TEST_F(SkillOnBoard, WishLeavesItsSlotLocksInputAndCompletesEvenWithNothing) {
    MakeBoard({"wwwwww", "hhhhhh", "eeeeee", "hhhhhh", "hhhhhh", "hhhhhh"});
    SkillSlotManager& slots = SkillSlotManager::Instance();
    std::vector<int> emptied;
    // Records which slots are emptied. Exactly one entry, 2, is expected, so the slot must not be
    // released twice.
    slots.onUnAssign = [&](int i) { emptied.push_back(i); };
    std::shared_ptr<Skill> wish = SkillRegistry::CreateSkill(2039);
    slots.AssignSkill(wish, 2);
    slots.UpdateUISlot(2039); // the bar redraws after the use; an emptied slot only logs
    wish->Execute();
    // With the slot emptied and this pointer dropped, the test holds no owner. The completion
    // after Settle shows that the use goes on regardless.
    wish.reset(); // the bar let go; the running use keeps itself alive
    Settle();
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(emptied, std::vector<int>{2});
    EXPECT_EQ(slots.skills[2], nullptr);
    slots.UpdateUISlot(2039);
    ASSERT_FALSE(loop.locks.empty());
    EXPECT_TRUE(loop.locks[0].second);
}

// Two separate skill objects share id 2039: one sits in slot 0, the other is used as a scroll.
// Clearing slots by id alone would wrongly remove the held one.
TEST_F(SkillOnBoard, WishAsAScrollKeepsEverySlot) {
    MakeBoard({"cccccc", "hhhhhh", "eeeeee", "hhhhhh", "hhhhhh", "hhhhhh"});
    SkillSlotManager& slots = SkillSlotManager::Instance();
    auto held = SkillRegistry::CreateSkill(2039);
    slots.AssignSkill(held, 0);
    std::vector<BlockRef> coins;
    for (int col = 0; col < 6; ++col)
        coins.emplace_back(&At(5, col));
    auto scroll = SkillRegistry::CreateSkill(2039);
    // Marks just this instance as a scroll, and has to happen before Execute.
    scroll->info->skillType = eSkillType::scroll;
    scroll->Execute();
    Settle();
    // The slot must still hold the very same object, and the coins checked below show that the
    // scroll did take effect.
    EXPECT_EQ(slots.skills[0], held);
    for (const BlockRef& coin : coins)
        EXPECT_EQ(coin.get(), nullptr) << "the coins were gathered";
}

// Reserving skills: nothing on the board changes, the reservation holds once per id.
TEST_F(SkillOnBoard, ReservingSkillsReserveOnceAndComplete) {
    MakeBoard({"cccccc", "hhhhhh", "eeeeee", "hhhhhh", "hhhhhh", "hhhhhh"});
    const auto before = Picture();
    // 2026 appears twice, so seven uses must leave six reservations. The repeated use still
    // completes like the others.
    for (int id : {2024, 2026, 2027, 2040, 2041, 2043, 2026}) {
        SCOPED_TRACE(id);
        completions.clear();
        Use(id);
        ExpectCompletedOnce(id);
        EXPECT_TRUE(board().HasReservedSkill(id));
    }
    EXPECT_EQ(board().GetReservedSkills().size(), 6u);
    EXPECT_EQ(Picture(), before);
    EXPECT_TRUE(loop.locks.empty());
}

// The last string ends in a dot, which leaves cell (0, 5) empty for the enemies created below. Two
// uses make one reservation, so the first enemy gets health 1 and uses it up, and the second has
// the usual 3.
TEST_F(SkillOnBoard, TrapWeakensOnlyTheNextEnemyCreated) {
    MakeBoard({"cccccc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhh."});
    Use(2026);
    Use(2026);
    BlockBehaviour& first = board().CreateBlock(0, 5, eBlockType::enemy);
    EXPECT_EQ(first.GetHealth(), 1);
    EXPECT_FALSE(board().HasReservedSkill(2026));
    // Frees the cell, so that the second enemy is made in the same place under the same
    // conditions.
    board().RemoveBlock(0, 5);
    BlockBehaviour& second = board().CreateBlock(0, 5, eBlockType::enemy);
    EXPECT_EQ(second.GetHealth(), 3);
}

TEST_F(SkillOnBoard, ReservationsOfALastRunAreGoneWhenTheNextStarts) {
    MakeBoard({"cccccc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    Use(2026);
    Use(2040);
    board().Reset(); // the end of a run leaves them
    // Reset alone keeps the reservation; it is the Initialize call below that clears both ids.
    // Code that starts a run must not rely on Reset for this.
    EXPECT_TRUE(board().HasReservedSkill(2026));
    board().Initialize(6, 6, *container, std::make_shared<DataTemplate>("Cell"), hero);
    EXPECT_FALSE(board().HasReservedSkill(2026));
    EXPECT_FALSE(board().HasReservedSkill(2040));
}

TEST_F(SkillOnBoard, RemovingReservationsByIdAndKind) {
    MakeBoard({"cccccc", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    for (int id : {2027, 2043, 2040})
        Use(id);
    // Removing an id that isn't reserved leaves the three entries alone. The two calls by kind
    // then take one entry each, and 2040, which belongs to neither kind, is left.
    board().RemoveReservedSkill(2024); // not reserved: nothing changes
    EXPECT_EQ(board().GetReservedSkills().size(), 3u);
    board().RemoveReservedTrasureChamberSkill();
    board().RemoveLastStandSkill();
    ASSERT_EQ(board().GetReservedSkills().size(), 1u);
    EXPECT_EQ(board().GetReservedSkills()[0]->Id(), 2040);
}

TEST_F(SkillOnBoard, ExorciseMakesTheOneSpecialRegularWithItsNumbers) {
    MakeBoard({"hhEhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    // The record of the special as it is before the skill. It has to be filled in now, because the
    // skill puts a regular enemy in the cell and the checks read that one's record.
    auto was = At(5, 2).GetEnemyBlock()->GetBlockInfo();
    // Every field gets a different number, so two fields swapped while copying would be noticed.
    was->damage = 7, was->armor = 4, was->maxArmor = 6, was->health = 9, was->maxHealth = 12;
    was->armorDurability = 2, was->armorPiercing = 1;
    // Noted beforehand because the counter may already have risen while the board was built; what
    // matters is that the skill raises it further.
    const int refreshes = registry->immuneRefreshes;
    UseFresh(2035);
    ExpectInstant(2035);
    EXPECT_EQ(Picture()[0], "hhehhh");
    auto now = At(5, 2).GetEnemyBlock()->GetBlockInfo();
    EXPECT_EQ(now->damage, 7);
    EXPECT_EQ(now->armor, 4);
    EXPECT_EQ(now->maxArmor, 6);
    EXPECT_EQ(now->health, 9);
    EXPECT_EQ(now->maxHealth, 12);
    EXPECT_EQ(now->armorDurability, 2);
    EXPECT_EQ(now->armorPiercing, 1);
    EXPECT_GT(registry->immuneRefreshes, refreshes);
    ExpectInvariant();
    // The first use removed the one special, so this one has nothing to convert and must leave the
    // row as it is.
    UseFresh(2035); // no special left: logged, still one completion
    ExpectInstant(2035);
    EXPECT_EQ(Picture()[0], "hhehhh");
}

TEST_F(SkillOnBoard, ExorciseDrawsOneOfTheSpecials) {
    MakeBoard({"hhEhhE", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    // Specials stand in columns 2 and 5, so the draw is asked for 0 to 2, exclusive. Index 1 is
    // column 5, which turns into a regular skull while column 2 stays special.
    auto draws = Pin({1});
    UseFresh(2035);
    ExpectInstant(2035);
    ASSERT_FALSE(draws->asked.empty());
    EXPECT_EQ(draws->asked[0], (std::pair<int, int>{0, 2}));
    EXPECT_EQ(Picture()[0], "hhEhhe");
}

TEST_F(SkillOnBoard, BigGameHunterMakesASpecialOfBossToLichOnly) {
    // The draws are not pinned here; forty rounds sample the kinds, and every result has to lie
    // between Boss and Lich, both included.
    for (int round = 0; round < 40; ++round) {
        completions.clear();
        MakeBoard({"hhhhhh", "hhhhhh", "hhhehh", "hhhhhh", "hhhhhh", "hhhhhh"});
        Use(2033);
        ASSERT_EQ(completions.size(), 1u);
        // The board has a single skull, at (3, 3), so the special must appear in that cell.
        EnemyBlockBase* made = At(3, 3).GetEnemyBlock();
        ASSERT_TRUE(made);
        const int type = int(made->GetEnemyType());
        EXPECT_GE(type, int(eEnemyType::Boss));
        EXPECT_LE(type, int(eEnemyType::Lich));
        ExpectInvariant();
    }
    // With no skull to change, the skill still completes once.
    completions.clear();
    MakeBoard({"hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    Use(2033);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(SkillOnBoard, BigGameHunterDrawsTheSkullThenItsKind) {
    struct Case {
        int index, type;
        int row, col; // where the special appears
    };
    // The regular skulls are at (1, 0), (3, 2) and (4, 5), listed from the lower row up. Index 0
    // is therefore (1, 0) and index 2 is (4, 5). The special at (0, 3) isn't in the list, or the
    // draw would be out of four.
    const Case cases[] = {{0, int(eEnemyType::Boss), 1, 0}, {2, int(eEnemyType::Lich), 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MakeBoard({"hhhhhh", "hhhhhe", "hhehhh", "hhhhhh", "ehhhhh", "hhhEhh"});
        // Two draws in a fixed order: first the index of the skull, then the kind. Swapping them
        // in the skill would hand each value to the wrong question.
        auto draws = Pin({c.index, c.type});
        UseFresh(2033);
        ExpectInstant(2033);
        ASSERT_GE(draws->asked.size(), 2u);
        EXPECT_EQ(draws->asked[0], (std::pair<int, int>{0, 3})) << "the three regular skulls";
        EXPECT_EQ(draws->asked[1], (std::pair<int, int>{int(eEnemyType::Boss), int(eEnemyType::Lich) + 1}))
            << "never a Sealer or a kind after it";
        EnemyBlockBase* made = At(c.row, c.col).GetEnemyBlock();
        ASSERT_TRUE(made);
        EXPECT_EQ(int(made->GetEnemyType()), c.type);
        int specials = 0;
        for (const std::string& line : Picture())
            specials += int(std::count(line.begin(), line.end(), 'E'));
        // The special that was there from the start plus the new one, so the old one was neither
        // replaced nor counted as a target.
        EXPECT_EQ(specials, 2);
        ExpectInvariant();
    }
}

TEST_F(SkillOnBoard, SlashHarvestsTheCollectableBlocksOfOneRow) {
    // Every row alike, so whichever row is drawn: two coins and a shield leave, the rest stay.
    MakeBoard({"ccswer", "ccswer", "ccswer", "ccswer", "ccswer", "ccswer"});
    std::vector<BlockRef> all;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            all.emplace_back(&At(row, col));
    // The row is left to chance, since six equal rows give the same result whichever is drawn.
    Use(2029);
    ExpectCompletedOnce(2029);
    EXPECT_GT(completions[0].first, 0);
    // Adds one mark for each vanished block; just the number matters. Two coins and a shield from
    // one row make 3, so the sword, skull and reliquary of that row and the other five rows are
    // untouched.
    std::string gone;
    for (const BlockRef& ref : all)
        if (!ref.get())
            gone += '?';
    EXPECT_EQ(gone.size(), 3u);
    EXPECT_EQ(Board::MoverCount(), 0);
    // One lock for the whole use, as with the other gathering skills.
    ASSERT_EQ(loop.locks.size(), 1u);
    EXPECT_TRUE(loop.locks[0].second);
    ExpectInvariant();
}

// Whichever row is drawn holds nothing to collect, so the board must look the same afterwards and
// the skill must still report completion once.
TEST_F(SkillOnBoard, SlashOnARowOfSkullsAndSwordsStillCompletes) {
    MakeBoard({"eewwee", "eewwee", "eewwee", "eewwee", "eewwee", "eewwee"});
    const auto before = Picture();
    Use(2029);
    ExpectCompletedOnce(2029);
    EXPECT_EQ(Picture(), before);
}

} // namespace
} // namespace morvane::test
