/*
 * Checks what a block's view shows and announces: sprites, dimming, death fragments, blood, the
 * effects of special enemies on the hero, and the destroy events. The tests start from a board of
 * coins, turn single cells into the block they need or rebuild the board from letters, and then
 * read the view, the fake hero or the fake HUD. Timed effects and queued events only move on when
 * a test steps the frames, so checks are placed before and after those steps.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

// A neutral board, so that whatever a test sees comes from the block it changed itself.
const std::array<std::string, 6> kCoins = {"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "cccccc"};

// A view without a renderer gives an empty name, so the comparison fails instead of the access.
std::string Shown(BlockBehaviour& b) {
    return b.sr.get() ? b.sr.get()->spriteName() : std::string();
}

// The picture's colour as "#RRGGBB" (alpha left out).
std::string ColourOf(BlockBehaviour& b) {
    if (!b.sr.get())
        return "";
    const platform::Color c = b.sr.get()->color;
    auto hex = [](float v) {
        const char* digits = "0123456789ABCDEF";
        // Rounds to the nearest step of 255: a channel of 97/255 gives 97, which is 6 and 1, so
        // "61". The channel must lie between 0 and 1 to stay within the sixteen digits.
        const int n = int(v * 255.0f + 0.5f);
        return std::string{digits[n / 16], digits[n % 16]};
    };
    std::string text = "#"; // appended: GCC 12's optimiser warns falsely on "#" + a string
    return text.append(hex(c.r)).append(hex(c.g)).append(hex(c.b));
}

// Does nothing by itself; what counts is whether it is installed, since the destroy events are
// expected only while the game loop slot is filled.
class FakeGameLoop : public IGameLoopService {
public:
    void SetIgnoreInput(bool) override {}
    void ResetPlayerAction() override {}
    bool AnyPopupOpened() const override { return false; }
    void SetNextSpecialAppearTurnText(const std::string&) override {}
};

class FakeHud : public IGameHudService {
public:
    void UpdateKilledEnemyCountText() override {}
    void UpdateArmorAndDefenseUI() override { ++armourRedraws; }
    void UpdateBaseDamageUI() override { ++damageRedraws; }
    int armourRedraws = 0, damageRedraws = 0;
};

// Stores a number per event, 59 for special and 60 for regular enemies, so that a case table can
// name the expected event and the block sent with it.
struct DestroyListener {
    std::vector<std::pair<int, Block*>> sent;
    void OnSpecial(short, Block* b) { sent.emplace_back(59, b); }
    void OnRegular(short, Block* b) { sent.emplace_back(60, b); }
};

class BlockViewTest : public BoardWorld {
protected:
    // The base set-up comes first because MakeBoard needs the loaded tables, the run and the
    // initialised board.
    void SetUp() override {
        BoardWorld::SetUp();
        MakeBoard(kCoins);
        hudToken = GameManager::Instance().services.hud.Install(hud);
    }
    void TearDown() override {
        hudToken.Reset();
        BoardWorld::TearDown();
    }
    // Looks the cell up again after the change, so the caller gets the view that is on the grid
    // now, even if the change replaced it.
    BlockBehaviour& Special(eEnemyType kind, int row = 2, int col = 2) {
        At(row, col).ChangeToSpecial(kind);
        return At(row, col);
    }
    // Declared before its token, so the token is destroyed first and does not outlive the HUD it
    // refers to.
    FakeHud hud;
    Slot<IGameHudService>::Token hudToken;
};

TEST_F(BlockViewTest, InitRulesBySpecialKind) {
    struct Case {
        const char* name;
        eEnemyType kind;
        eRaceType race;
        bool countdownShown;
        int seals;
        float heroArmour;
        int weakDebuffs;
    };
    // Armour 5 is the fake hero's starting value. The race decides the two mortal cases: Demon for
    // Corrosive and Lizardman for Freeze; with Human the same corrosive leaves the armour at 5.
    const Case cases[] = {
        {"boss: picture and stand-by only", eEnemyType::Boss, eRaceType::Human, false, 0, 5.0f, 0},
        {"golden counts down", eEnemyType::Golden, eRaceType::Human, true, 0, 5.0f, 0},
        {"sealer seals the slots", eEnemyType::Sealer, eRaceType::Human, false, 1, 5.0f, 0},
        {"a mortal corrosive breaks the armour", eEnemyType::Corrosive, eRaceType::Demon, false, 0, 0.0f, 0},
        {"a corrosive of another race does not", eEnemyType::Corrosive, eRaceType::Human, false, 0, 5.0f, 0},
        {"a mortal freezing weakens the hero", eEnemyType::Freeze, eRaceType::Lizardman, false, 0, 5.0f, 1},
    };
    int row = 0;
    // Each case takes a fresh cell of row 0. The hero is reset by assigning to the object, not by
    // replacing the pointer, because the board was given this same hero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *hero = FakeHero();
        hero->race = c.race;
        BlockBehaviour& view = Special(c.kind, row / 6, row % 6);
        ++row;
        EXPECT_EQ(Shown(view), platform::format("special_{0}", int(c.kind)));
        EXPECT_EQ(view.EnemyState(), eEnemyState::stand_by);
        EXPECT_EQ(view.txtCountdown.get()->object().activeSelf(), c.countdownShown);
        EXPECT_EQ(hero->seals, c.seals);
        EXPECT_EQ(hero->armor, c.heroArmour);
        EXPECT_EQ(hero->weakDebuffs, c.weakDebuffs);
    }
    // The HUD counters run on through all six cases, so exactly one redraw each means that the
    // other cases caused none.
    EXPECT_EQ(hud.armourRedraws, 1);
    EXPECT_EQ(hud.damageRedraws, 1);
}

TEST_F(BlockViewTest, PumpkinKingKeepsItsStatisticsToSpreadAndWearsItsEffect) {
    BlockBehaviour& king = Special(eEnemyType::PumpkinKing);
    // The cast gives null if the change did not put in a record of the king's own type; the
    // assertion then stops before it is read.
    auto* info = dynamic_cast<PumpkinKingEnemyBlockInfo*>(king.block->blockInfo.get());
    ASSERT_NE(info, nullptr);
    // Damage 5 and health 10 are what FakeEnemy sets as special stats, so they show that the
    // values to spread come from the king's own.
    EXPECT_EQ(info->distributeDamage, 5);
    EXPECT_EQ(info->distributeHealth, 10);
    bool effect = false;
    for (platform::Object* child : king.object().children())
        effect = effect || child->name() == "FxPumpkinKing";
    EXPECT_TRUE(effect);
}

TEST_F(BlockViewTest, DimColoursFollowTheLivePoison) {
    struct Case {
        const char* name;
        bool enemy;
        bool livePoison;
        bool savedPoison;
        const char* undimmed;
    };
    // Live poison is added through the view, saved poison only to the record. The last row has
    // just the saved one and must lose the tint, so the record alone does not decide the colour.
    const Case cases[] = {
        {"plain coin", false, false, false, "#FFFFFF"},
        {"poisoned coin stays white", false, true, true, "#FFFFFF"},
        {"poisoned enemy keeps its tint", true, true, false, "#DA67FF"},
        {"enemy cured since the turn began", true, false, true, "#FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last line of a picture is row 0, so its first letter is the block at (0, 0). The
        // rebuild also drops the debuffs and colour of the case before.
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", c.enemy ? "eccccc" : "cccccc"});
        BlockBehaviour& b = At(0, 0);
        if (c.livePoison)
            b.AddDebuff(eDebuff::Poison);
        if (c.savedPoison)
            b.block->blockInfo->debuffInfos.push_back(std::make_shared<DebuffInfo>(eDebuff::Poison, 1, 3));
        b.Dim(true);
        EXPECT_EQ(ColourOf(b), "#616161");
        // A marker colour: if the second Dim(true) painted again, the block would be back at
        // #616161.
        b.SetColor("#123456");
        b.Dim(true); // already dimmed: the colour is left alone
        EXPECT_EQ(ColourOf(b), "#123456");
        b.Dim(false);
        EXPECT_EQ(ColourOf(b), c.undimmed);
    }
}

TEST_F(BlockViewTest, TheFragmentsOfADeathFollowTheEnemyKind) {
    struct Case {
        const char* name;
        int id;
        bool clone;
        bool minion;
        const char* fragments;
    };
    // The clone and minion rows keep id 0, so only their flags can select the effect. Id 99 shows
    // the fallback to the general one.
    const Case cases[] = {
        {"special", 120, false, false, "FxFragments120"},
        {"mimic grove clone", 0, true, false, "FxFragments135_Clone"},
        {"pumpkin king minion", 0, false, true, "FxFragments137_Minion"},
        {"regular", 0, false, false, "FxEnemyDestruction"},
        {"special without its own effect", 99, false, false, "FxEnemyDestruction"},
    };
    MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", "eccccc"});
    BlockBehaviour& b = At(0, 0);
    auto info = std::static_pointer_cast<EnemyBlockInfo>(b.block->blockInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        info->id = info->enemyType = c.id;
        info->isMimicGroveClone = c.clone;
        info->isPumpkinKingMinion = c.minion;
        EXPECT_EQ(b.FragmentsTemplateName(), c.fragments);
    }
    // Back to a regular enemy, whose effect is then timed: it is still there after 0.6 seconds and
    // gone after 0.7.
    info->id = info->enemyType = 0;
    const size_t before = container->children().size();
    b.CreateFxFragments();
    ASSERT_EQ(container->children().size(), before + 1);
    EXPECT_EQ(container->children().back()->transform().localPosition(), b.transform().localPosition());
    stepSeconds(0.6);
    EXPECT_EQ(container->children().size(), before + 1);
    stepSeconds(0.1);
    EXPECT_EQ(container->children().size(), before);
}

TEST_F(BlockViewTest, DestroyEventsAtTheFlushOfTheRemovalFrame) {
    struct Case {
        const char* name;
        char letter;
        bool loopUp;
        bool gameOver;
        int event; // 0: nothing
    };
    // Only the first two rows expect an event. The others change one condition each: the block
    // type, the end of the game, or the empty game loop slot.
    const Case cases[] = {
        {"regular enemy", 'e', true, false, 60},
        {"special enemy", 'E', true, false, 59},
        {"sword", 'w', true, false, 0},
        {"after game over", 'e', true, true, 0},
        {"without the player controller", 'E', false, false, 0},
    };
    DestroyListener listener;
    Events::Subscribe<eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY>(
        bind<&DestroyListener::OnSpecial>(&listener));
    Events::Subscribe<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY>(
        bind<&DestroyListener::OnRegular>(&listener));
    FakeGameLoop loop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string top = "cccccc";
        top[0] = c.letter;
        MakeBoard({"cccccc", "cccccc", "cccccc", "cccccc", "cccccc", top});
        // Cleared after the rebuild, so that nothing sent while the previous board was taken down
        // is counted for this case.
        listener.sent.clear();
        // Lives for one pass of the loop, so the installation of one case does not reach the next.
        Slot<IGameLoopService>::Token token;
        if (c.loopUp)
            token = GameManager::Instance().services.gameLoop.Install(loop);
        GameManager::Instance().isGameOver = c.gameOver;
        BlockBehaviour& b = At(0, 0);
        // Taken before the removal, while the view is still on the grid; later only the address is
        // compared.
        Block* model = b.block.get();
        board().RemoveBlock(b);
        EXPECT_TRUE(listener.sent.empty()) << "sent before the flush";
        step();
        // Reset before the checks, because a failed ASSERT leaves the test at once and would carry
        // the flag along.
        GameManager::Instance().isGameOver = false;
        if (c.event == 0) {
            EXPECT_TRUE(listener.sent.empty());
        } else {
            ASSERT_EQ(listener.sent.size(), 1u);
            EXPECT_EQ(listener.sent[0].first, c.event);
            EXPECT_EQ(listener.sent[0].second, model);
        }
    }
    // The listener is a local variable, and the dispatcher must not keep handlers that point to it
    // after the test ends.
    EventDispatcher::Instance().Clear();
}

} // namespace
} // namespace morvane::test

namespace morvane::test {
namespace {

// Probes both sides of the second: still visible at 0.9, hidden by 1.1.
TEST_F(BlockViewTest, BloodShowsForOneSecondOfGameTime) {
    BlockBehaviour& b = At(1, 1);
    b.ShowBlood();
    EXPECT_TRUE(b.hitGo.get()->activeSelf());
    stepSeconds(0.9);
    EXPECT_TRUE(b.hitGo.get()->activeSelf());
    stepSeconds(0.2);
    EXPECT_FALSE(b.hitGo.get()->activeSelf());
}

} // namespace
} // namespace morvane::test
