/*
 * Tests skills that touch the whole board: conversions that rewrite blocks in place, a strike with
 * the hero's armour on the skulls, and a use of Enchant that has nothing to choose. Recording
 * services stand in for the combat texts and the Lich handling, so a test can read the strikes and
 * the Liches that became reliquaries. Conversions must be over within the call that uses them,
 * whereas the armour strike refuses input and completes once the board has settled. Fresh clears
 * the recordings between cases of one test; armour, gold and experience are set by the tests that
 * depend on them.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "SkillOnBoard.h"
#include "board/BlockBehaviour.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/EnemyEnums.h"
#include "hero/skills/SkillDisarm.h"

namespace morvane::test {
namespace {

// The armour's strikes as the display would pop them up.
class RecordingTexts : public IBlockCombatTexts {
public:
    // One entry for each skull struck, holding the whole number shown. The other kinds of damage
    // are ignored, as these tests do not look at them.
    std::vector<int> explosiveArmor;
    void ShowPoisonDamage(BlockBehaviour&, int) override {}
    void ShowCounterAttackDamage(BlockBehaviour&, int) override {}
    void ShowFireBreathDamage(BlockBehaviour&, int) override {}
    void ShowExplosiveArmorDamage(BlockBehaviour&, int damage) override { explosiveArmor.push_back(damage); }
};

class RecordingReliquaries : public ILichReliquaries {
public:
    // Row and column of each Lich handed over. Nothing is put into the cell here, so unlike with a
    // real reliquary the board has to refill it, and the tests expect a full picture even after a
    // Lich.
    std::vector<std::pair<int, int>> cells;
    void BecomeReliquary(BlockBehaviour& lich, int) override { cells.push_back({lich.Row(), lich.Col()}); }
};

// Fixture that keeps both recorders installed for the length of a test.
class BoardWideSkills : public SkillOnBoard {
protected:
    void SetUp() override {
        SkillOnBoard::SetUp();
        textsToken = BoardServices::combatTexts.Install(texts);
        reliquariesToken = BoardServices::lichReliquaries.Install(reliquaries);
    }
    void TearDown() override {
        // The slots refer to members of this fixture, so both are released before the base is torn
        // down.
        textsToken.Reset();
        reliquariesToken.Reset();
        SkillOnBoard::TearDown();
    }
    // Needed before each further case of a loop, because the expectations count entries exactly
    // and measure frames from 0. It leaves the board and the hero alone.
    void Fresh() {
        completions.clear();
        loop.locks.clear();
        texts.explosiveArmor.clear();
        reliquaries.cells.clear();
        frames = 0;
    }
    CharacterInfo& Record() { return *GameManager::Instance().GetGameInfo()->characterInfo; }

    RecordingTexts texts;
    RecordingReliquaries reliquaries;
    Slot<IBlockCombatTexts>::Token textsToken;
    Slot<ILichReliquaries>::Token reliquariesToken;
};

// The whole-board conversions finish in the same call, without refusing input.
TEST_F(BoardWideSkills, DisarmAndMasochismConvertTheWholeBoardAtOnce) {
    // A plain function pointer suffices for make because the lambdas capture nothing; it also lets
    // one table mix skills from the registry with one that is built directly.
    struct Case {
        const char* name;
        std::shared_ptr<Skill> (*make)();
        std::array<std::string, 6> before, after;
    };
    // Only the letters 'e' become 'w' for Disarm, while 'E' stays. Masochism turns both 'c' and
    // 'r' into 'e', so "ccrwww" becomes "eeewww" and the special of the third line is untouched.
    const Case cases[] = {
        {"Disarm: regular skulls become swords, specials stay",
         [] { return SkillRegistry::CreateSkill(2032); },
         {"eeEccc", "wwwsss", "pppppp", "eeeeee", "hhhhhh", "cccccc"},
         {"wwEccc", "wwwsss", "pppppp", "wwwwww", "hhhhhh", "cccccc"}},
        {"Disarm Sword does the same",
         [] { return std::shared_ptr<Skill>(std::make_shared<SkillDisarmSword>(2032)); },
         {"eeEccc", "wwwsss", "pppppp", "eeeeee", "hhhhhh", "cccccc"},
         {"wwEccc", "wwwsss", "pppppp", "wwwwww", "hhhhhh", "cccccc"}},
        {"Disarm without regular skulls",
         [] { return SkillRegistry::CreateSkill(2032); },
         {"EEEccc", "wwwsss", "pppppp", "hhhhhh", "hhhhhh", "cccccc"},
         {"EEEccc", "wwwsss", "pppppp", "hhhhhh", "hhhhhh", "cccccc"}},
        {"Masochism: every coin, reliquaries too, becomes a skull",
         [] { return SkillRegistry::CreateSkill(2045); },
         {"ccrwww", "sssppp", "eeEhhh", "hhhhhh", "hhhhhh", "rccccc"},
         {"eeewww", "sssppp", "eeEhhh", "hhhhhh", "hhhhhh", "eeeeee"}},
        {"Masochism without coins",
         [] { return SkillRegistry::CreateSkill(2045); },
         {"wwwwww", "sssppp", "eeEhhh", "hhhhhh", "hhhhhh", "hhhhhh"},
         {"wwwwww", "sssppp", "eeEhhh", "hhhhhh", "hhhhhh", "hhhhhh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        MakeBoard(c.before);
        std::shared_ptr<Skill> skill = c.make();
        skill->Execute();
        // Compared twice: before any frame has run, to prove that the conversion happened inside
        // Execute, and after settling, to prove that nothing falls or changes later.
        EXPECT_EQ(Picture(), c.after);
        Settle();
        EXPECT_EQ(Picture(), c.after);
        ExpectCompletedOnce(skill->Id());
        EXPECT_EQ(completions[0].first, 0) << "completes in the same call";
        EXPECT_TRUE(loop.locks.empty());
        ExpectInvariant();
    }
}

TEST_F(BoardWideSkills, MasochismSkullsHaveThisTurnsStrength) {
    MakeBoard({"rhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhc"});
    Use(2045);
    // The first cell was a reliquary and the second a plain coin; both must end up as the same
    // kind of skull.
    for (auto [row, col] : {std::pair{5, 0}, std::pair{0, 5}}) {
        SCOPED_TRACE(col);
        EnemyBlockBase* made = At(row, col).GetEnemyBlock();
        ASSERT_TRUE(made);
        // Checking the letter would not be enough: a block converted without its statistics would
        // look like a skull but lack the health of 3.
        EXPECT_EQ(made->GetEnemyType(), eEnemyType::Regular);
        EXPECT_EQ(made->GetHealth(), 3) << "the regular enemy statistics were applied";
    }
}

// Explosive Armor on one skull of each kind: what it gives, whether it leaves a reliquary.
TEST_F(BoardWideSkills, ExplosiveArmorStrikesWithTheWholeArmourAndRewardsTheSlain) {
    // One skull alone on the board, so each coin, experience point and reliquary can only come
    // from it.
    struct Case {
        const char* name;
        eEnemyType type;
        int health;
        int countOfReliquary;
        float gold, exp; // gained (5 experience per mover, 1 gold per coin)
        bool reliquary, survives;
    };
    // The strike is 7, so health 7 is just slain and health 10 survives with 3. A special pays 25
    // experience and some gold, but a Lich pays no gold, and one that has already risen from a
    // reliquary pays nothing at all while still leaving a reliquary.
    const Case cases[] = {
        {"regular", eEnemyType::Regular, 3, 0, 0, 5, false, false},
        {"Golden", eEnemyType::Golden, 7, 0, 15, 25, false, false},
        {"another special", eEnemyType::Boss, 5, 0, 5, 25, false, false},
        {"Lich of no reliquary yet", eEnemyType::Lich, 5, 0, 0, 25, true, false},
        {"Lich risen from its reliquary", eEnemyType::Lich, 5, 1, 0, 0, true, false},
        {"a skull it does not slay", eEnemyType::Boss, 10, 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Record().goldPoint = Record().expPoint = 0;
        // A fraction shows two things: the strike is cut down to 7, not rounded to 8, and the
        // armour itself keeps its 7.6.
        hero->armor = 7.6f;
        MakeBoard({"hhhhhh", "hhhhhh", "hhhhhh", "hhEhhh", "hhhhhh", "hhhhhh"});
        auto info = At(2, 2).GetEnemyBlock()->GetBlockInfo();
        // The board has made some special enemy; its identity and health are overwritten so that
        // each case controls exactly what is struck.
        info->id = info->enemyType = int(c.type);
        info->health = info->maxHealth = c.health;
        info->countOfReliquary = c.countOfReliquary;
        // Outlives the block, so after the use it tells whether the skull was slain or is still
        // there.
        BlockRef skull(&At(2, 2));
        Use(2013);
        ExpectCompletedOnce(2013);
        EXPECT_GT(completions[0].first, 0) << "waits for the board to settle";
        EXPECT_EQ(texts.explosiveArmor, std::vector<int>{7});
        EXPECT_FLOAT_EQ(hero->armor, 7.6f) << "the armour is not spent";
        EXPECT_FLOAT_EQ(Record().goldPoint, c.gold);
        EXPECT_FLOAT_EQ(Record().expPoint, c.exp);
        EXPECT_EQ(reliquaries.cells.size(), c.reliquary ? 1u : 0u);
        EXPECT_EQ(skull.get() != nullptr, c.survives);
        if (c.survives) {
            // 10 health less the strike of 7.
            EXPECT_EQ(skull.get()->GetHealth(), 3);
        }
        EXPECT_EQ(Board::MoverCount(), 0);
        ASSERT_EQ(loop.locks.size(), 1u) << "refused at once; the completion's handler gives it back";
        EXPECT_EQ(loop.locks[0], (std::pair<int, bool>{0, true}));
        for (const std::string& line : Picture())
            EXPECT_EQ(line.find('.'), std::string::npos) << "refilled";
        ExpectInvariant();
    }
}

TEST_F(BoardWideSkills, ExplosiveArmorStrikesEverySkullOnce) {
    // Cut down to a strike of 2, too weak to slay anything here. All skulls therefore stay and can
    // be counted: six in the top row, one special and one in the last line make eight.
    hero->armor = 2.9f;
    MakeBoard({"eeeeee", "hhhhhh", "hhhhhh", "hEhhhh", "hhhhhh", "hhhhhe"});
    Record().expPoint = 0;
    Use(2013);
    ExpectCompletedOnce(2013);
    EXPECT_EQ(texts.explosiveArmor, std::vector<int>(8, 2)) << "one strike of 2 on each of the eight";
    // The seven regular skulls (health 3) live with 1 left; the Boss with 8.
    EXPECT_FLOAT_EQ(Record().expPoint, 0);
    // Regular skulls go from 3 to 1 and the special from 10 to 8; a skull struck twice would show
    // a lower number or be gone.
    for (BlockBehaviour* b : board().GetAllEnemyBlockBehaviours())
        EXPECT_EQ(b->GetHealth(), b->IsSpecialBlock() ? 8 : 1);
}

TEST_F(BoardWideSkills, ExplosiveArmorBelowOnePointHurtsNothingAndStillCompletes) {
    hero->armor = 0.7f;
    MakeBoard({"eeeeee", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh", "hhhhhh"});
    const auto before = Picture();
    Use(2013);
    ExpectCompletedOnce(2013);
    // The strike of 0 is still carried out and shown on each of the six skulls, so a weak armour
    // is no special case that skips the texts or the completion.
    EXPECT_EQ(texts.explosiveArmor, std::vector<int>(6, 0));
    EXPECT_EQ(Picture(), before);
    for (BlockBehaviour* b : board().GetAllEnemyBlockBehaviours())
        EXPECT_EQ(b->GetHealth(), 3);
}

TEST_F(BoardWideSkills, EnchantWithoutAnUpgradeChoiceCompletesAndGivesInputBack) {
    MakeBoard({"cccccc", "hhhhhh", "eeeeee", "hhhhhh", "hhhhhh", "hhhhhh"});
    Use(2012);
    ExpectCompletedOnce(2012);
    EXPECT_EQ(completions[0].first, 0);
    // Input is refused and given back in the same frame. Without the second entry the game would
    // stay locked, as there is no choice whose end could release it.
    EXPECT_EQ(loop.locks, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

} // namespace
} // namespace morvane::test
