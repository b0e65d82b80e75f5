/*
 * Runs the enemy code on the real 6 by 6 board, with the game services that link enemies to the
 * run, the hero and the turn events. A test describes the board as saved records, lets the board
 * rebuild itself from them as for a continued run, and then picks blocks by row and column to hit,
 * kill or announce turns to. Because the block and the test share the saved record, checks can
 * read either the record, the block or its displayed text. Effects that need time to settle are
 * given frames before the checks look at them. A derived fixture adds a coin carrying a reliquary,
 * from which a Lich rises after enough player turns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FixtureTables.h"
#include "board/BlockBehaviour.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyBlockView.h"
#include "enemies/EnemyGameServices.h"
#include "enemies/RegularEnemyBlock.h"
#include "enemies/Reliquary.h"
#include "enemies/SpecialEnemyManager.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "enemies/special/SpecialEnemyMeatShield.h"
#include "enemies/special/SpecialEnemyVengeful.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "hero/Character.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "support/World.h"

namespace morvane::test {
namespace {

// The hero given to the board itself, as opposed to the hero the enemies ask through their
// services. Its zero armour values and missing flasks add no modifiers of their own to the numbers
// expected below.
struct PlainHero : IBoardCharacter {
    bool HasFlask(eFlaskType, eFlask) const override { return false; }
    int GetArmorPiercing() const override { return 0; }
    int GetArmorDurability() const override { return 0; }
    eRaceType GetRaceType() const override { return eRaceType::Human; }
    // The block's poison takes the hero's poison damage as the board knows the hero.
    int GetPoisonFor3Turns() const override { return 4; }
};

// The real board with the enemies installed in it, as the game screen sets them up.
class EnemiesOnBoard : public World {
protected:
    // The order matters: the tables must be in Resources before DataManager loads them, and the
    // appearance hook must be set before the dungeon info is created. The hook answers 10 whatever
    // it is asked, so the schedule does not depend on a balance table or a draw.
    void SetUp() override {
        World::SetUp();
        platform::Resources::Instance().PutAll(FixtureTables(FixtureCurves::None));
        DataManager::Instance().LoadAllData();
        BalanceManager::Instance().InitializeAllDifficulties();
        DungeonInfo::nextSpecialEnemyAppearanceTurn = [](int) { return 10.0f; };
        GameManager::Instance().CreateGameInfo();
        GameManager::Instance().CreateDungeonInfo();
        BlockTypeSelector::Instance().Init(eDifficulty::Normal);
        services = std::make_unique<EnemyGameServices>();
        container = &platform::Object::Create("Board");
        Board::Instance().Initialize(6, 6, *container, std::make_shared<DataTemplate>("Cell"),
                                     std::make_shared<PlainHero>());
    }
    // The services go first, while the world they were built in still stands. The hook is a static
    // member and would outlive the test, so it is cleared by hand.
    void TearDown() override {
        services.reset();
        World::TearDown();
        DungeonInfo::nextSpecialEnemyAppearanceTurn = nullptr;
    }

    // A saved board of coins with the given enemy records placed, rebuilt as a continued run.
    void Rebuild(const std::vector<std::shared_ptr<EnemyBlockInfo>>& enemies,
                 const std::vector<std::shared_ptr<BlockInfo>>& others = {}) {
        // Starts from 36 coins and then overwrites single cells, enemies first and the other
        // records after them, so on a shared cell the later record wins. Rows and columns are used
        // as plain indexes and must lie between 0 and 5.
        std::vector<std::vector<std::shared_ptr<BlockInfo>>> rows(6);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                auto coin = std::make_shared<CoinBlockInfo>();
                coin->row = r, coin->col = c, coin->blockType = int(eBlockType::coin);
                rows[size_t(r)].push_back(coin);
            }
        for (const auto& e : enemies)
            rows[size_t(e->row)][size_t(e->col)] = e;
        for (const auto& o : others)
            rows[size_t(o->row)][size_t(o->col)] = o;
        // The board reads its cells from the run's saved state, so the records have to be stored
        // there before it is asked to rebuild.
        GameManager::Instance().GetDungeonInfo()->boardInfos = rows;
        Board::Instance().CreateBoardFromGameInfo();
    }
    std::shared_ptr<EnemyBlockInfo> Saved(int id, int row, int col) {
        auto info = EnemyBlockFactory::Instance().CreateEnemyBlockInfo(id, row, col);
        // A new record comes from the factory with 0 health, which would put a dead enemy on the
        // board. 5 is the number the damage sums in these tests start from.
        info->health = info->maxHealth = 5;
        return info;
    }
    // The block is dereferenced without a check, so the cell must hold one. Callers cast the
    // result to the class they expect and test that cast.
    EnemyBlockBase* EnemyAt(int row, int col) {
        return Board::Instance().GetBlockBehaviour(row, col)->GetEnemyBlock();
    }

    std::unique_ptr<EnemyGameServices> services;
    platform::Object* container = nullptr;
};

// Three saved enemies come back: a regular one, a MeatShield (129) and a record whose type 150 has
// no class. The last one must not stop the rebuild; it returns as a regular enemy and keeps its
// damage of 7.
TEST_F(EnemiesOnBoard, ARebuiltBoardHoldsTheKindsWithTheirRulesAndSurvivesADamagedCell) {
    auto damaged = Saved(0, 2, 2);
    damaged->id = damaged->enemyType = 150;
    damaged->damage = 7;
    // The error has to be announced before Rebuild, because the rebuild is what reports it.
    expectError("Saved enemy cell rebuilt as a regular enemy");
    const int appeared = GameManager::Instance().GetDungeonInfo()->specialEnemyAppearence;
    Rebuild({Saved(0, 0, 0), Saved(129, 1, 1), damaged});

    EXPECT_TRUE(dynamic_cast<RegularEnemyBlock*>(EnemyAt(0, 0)));
    EXPECT_TRUE(dynamic_cast<SpecialEnemyMeatShield*>(EnemyAt(1, 1)));
    EXPECT_TRUE(dynamic_cast<RegularEnemyBlock*>(EnemyAt(2, 2)));
    EXPECT_EQ(EnemyAt(2, 2)->GetBlockInfo()->damage, 7);
    // The MeatShield alone counts as special; the two regular enemies are not registered with the
    // manager.
    EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1);
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearence, appeared)
        << "a restored enemy was counted when it first came";

    // Once the board has settled, the skulls stand behind the MeatShield.
    stepFrames(5);
    EXPECT_TRUE(EnemyAt(0, 0)->immune);
    EXPECT_TRUE(EnemyAt(2, 2)->immune);
    // An immune enemy ignores the preview as well: a hit of 3 against 5 health still forecasts 5.
    EnemyAt(0, 0)->ExpectedHitDamage(3);
    EXPECT_EQ(EnemyAt(0, 0)->expectedHp, 5);
}

TEST_F(EnemiesOnBoard, TheWaitingSpecialEnemyTakesTheNextNewEnemyCell) {
    Rebuild({});
    EnemyBlockFactory::Instance().Init();
    // Parks enemy 120 as the waiting one without touching the board. It enters with the next cell
    // created as an enemy, which is why a block is removed and made anew below.
    EnemyBlockFactory::Instance().CreateSpecialEnemyBlock(120);
    DungeonInfo& run = *GameManager::Instance().GetDungeonInfo();
    const int appeared = run.specialEnemyAppearence;

    Board::Instance().RemoveBlock(3, 4);
    Board::Instance().CreateBlock(3, 4, eBlockType::enemy);
    auto* vengeful = dynamic_cast<SpecialEnemyVengeful*>(EnemyAt(3, 4));
    ASSERT_TRUE(vengeful);
    EXPECT_EQ(vengeful->Row(), 3);
    // The record was created with 0 health, so a value of at least 1 can only come from the stats
    // given on entry.
    EXPECT_GE(vengeful->GetHealth(), 1) << "special stats are applied as it enters";
    EXPECT_EQ(run.specialEnemyAppearence, appeared + 1);
    // The waiting enemy is held twice, as a record in the run and as a block in the manager. Both
    // must be emptied on entry, or the same enemy would still be waiting after it has come.
    EXPECT_FALSE(run.waitingSpecialEnemyInfo);
    EXPECT_FALSE(SpecialEnemyManager::Instance().waitingSpecialBlock);
    EXPECT_TRUE(SpecialEnemyManager::Instance().AnySpecialEnemyOnBoard(120));
}

TEST_F(EnemiesOnBoard, ADarkSantaThatSurvivesLeavesADarkGiftOutsideThePath) {
    // Skulls everywhere but two coins, one of them in the traced path.
    std::vector<std::shared_ptr<EnemyBlockInfo>> enemies{Saved(138, 0, 0)};
    // Leaves out columns 0 to 2 of the top row: the DarkSanta stands at (0, 0), and (0, 1) and (0,
    // 2) stay coins. The other 33 cells become regular enemies.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (r != 0 || c > 2)
                enemies.push_back(Saved(0, r, c));
    Rebuild(enemies);
    BlockBehaviour* traced = Board::Instance().GetBlockBehaviour(0, 1);
    // The path must be traced before the hit. With (0, 1) in it, (0, 2) is the one coin left for
    // the gift, so the outcome is certain although a draw may pick the cell.
    Board::Instance().AddList(*traced);
    auto* santa = dynamic_cast<EnemyBlock*>(EnemyAt(0, 0));
    ASSERT_TRUE(santa);
    // The preview has to come first, since the second call carries out what the preview worked
    // out. One point against 5 health leaves the DarkSanta alive, which is the condition for the
    // gift.
    santa->ExpectedHitDamage(1);
    santa->TakeDamageUseExpectedDamage();
    int gifts = 0;
    for (BlockBehaviour* block : Board::Instance().GetAllBlockBehavioursOnBoard())
        gifts += block && block->BlockType() == eBlockType::dark_gift;
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(Board::Instance().GetBlockBehaviour(0, 1)->BlockType(), eBlockType::coin)
        << "the traced path is spared";
    EXPECT_EQ(Board::Instance().GetBlockBehaviour(0, 2)->BlockType(), eBlockType::dark_gift);
    platform::Object* fx = runtime().find("FxDarkGift");
    ASSERT_NE(fx, nullptr) << "the gift comes with its effect";
    EXPECT_EQ(fx->transform().position(), Board::Instance().GetBlockBehaviour(0, 2)->transform().position());
}

TEST_F(EnemiesOnBoard, ThePumpkinKingsHandOutShowsOnTheEnemyThatTakesIt) {
    // The regular enemy at (2, 4) is the king's sole companion, so it must be the one that takes
    // the hand-out, and the effect's position can be checked against its cell.
    Rebuild({Saved(137, 0, 0), Saved(0, 2, 4)});
    auto* king = dynamic_cast<EnemyBlock*>(EnemyAt(0, 0));
    auto* heir = dynamic_cast<EnemyBlock*>(EnemyAt(2, 4));
    ASSERT_TRUE(king && heir);
    heir->ClearExpectedHitDamage();
    // The forecast is set to 0 before the health, so that both agree on the king's death when
    // SetHealth reacts to it.
    king->expectedHp = 0;
    king->SetHealth(0);
    platform::Object* fx = runtime().find("PowerUp");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().position(), Board::Instance().GetBlockBehaviour(2, 4)->transform().position());
}

// The board was set up with a Human, while the run's character made here is a Dwarf. A reaction to
// the Dwarf therefore proves that the enemies ask the run's hero and not the one the board was
// given.
TEST_F(EnemiesOnBoard, TheRunsHeroAnswersForTheEnemies) {
    GameManager& game = GameManager::Instance();
    game.UnlockClass(eClassType::Raider); // a Dwarf in the fixture tables
    auto record = std::make_shared<CharacterInfo>();
    record->CreateNew("Tester", eDifficulty::Normal);
    // The record gets a ClassInfo of its own, filled from the unlocked class, instead of sharing
    // the object held by the game.
    record->classInfo = std::make_shared<ClassInfo>();
    record->classInfo->Init(*game.GetUnlockedClassInfo(eClassType::Raider));
    game.GetGameInfo()->characterInfo = record;
    game.Init(std::make_shared<Character>(record));
    ASSERT_EQ(Character::Current()->GetRaceType(), eRaceType::Drawf);

    Rebuild({Saved(113, 0, 0), Saved(132, 0, 1)});
    auto* chaotic = dynamic_cast<EnemyBlock*>(EnemyAt(0, 0));
    chaotic->ExpectedHitDamage(3);
    EXPECT_EQ(chaotic->expectedHp, 5) << "a Dwarf's plain hit does not touch a Chaotic";

    std::vector<bool> seals;
    // Collects each call, so the comparison below also proves that the Sealer's death sends
    // exactly one message, and that it is an unseal.
    SkillSlotManager::Instance().onSeal = [&](bool sealed) { seals.push_back(sealed); };
    EnemyAt(0, 1)->SetHealth(0);
    EXPECT_EQ(seals, (std::vector<bool>{false})) << "a Sealer's death frees the skill slots";
}

TEST_F(EnemiesOnBoard, TheBlockShowsThePreviewAndTheStatChanges) {
    auto saved = Saved(0, 0, 0);
    saved->armor = saved->maxArmor = 2;
    saved->damage = 3;
    Rebuild({saved});
    BlockBehaviour& view = *Board::Instance().GetBlockBehaviour(0, 0);
    // A missing text mesh reads as "-", so a lost label shows up as a failed comparison instead of
    // a null access.
    auto text = [](const platform::Handle<platform::TextMesh>& t) {
        platform::TextMesh* mesh = t.get();
        return mesh ? mesh->text() : std::string("-");
    };
    ASSERT_TRUE(view.txtHp && view.txtArmor && view.txtDamage) << "the packaged block shows its numbers";

    saved->armorDurability = 70; // the rebuild took this turn's; seed 0 holds three points, breaks the fourth
    // The four points all strike the armour: three are held and the fourth costs one, so 2 becomes
    // 1 and the health stays at 5. This is a preview, and clearing it brings the shown armour back
    // to 2.
    EnemyBlockView::ExpectedHitDamage(view, 4);
    EXPECT_EQ(text(view.txtArmor), "1");
    EXPECT_EQ(text(view.txtHp), "5");
    EnemyBlockView::ClearExpectedHitDamage(view);
    EXPECT_EQ(text(view.txtArmor), "2");
    // Nine points are enough to use up the armour and go on to the health. How much health remains
    // depends on the durability draws, so the text is compared with the record and not with a
    // fixed number.
    EnemyBlockView::ExpectedHitDamage(view, 9);
    EnemyBlockView::TakeDamageUseExpectedDamage(view);
    EXPECT_EQ(saved->armor, 0);
    EXPECT_EQ(text(view.txtHp), std::to_string(saved->health));

    // 3 - 5 would give -2; the result is held at 1.
    EnemyBlockView::DecreaseDamage(view, 5);
    EXPECT_EQ(saved->damage, 1) << "blunt never leaves less than 1";
    EXPECT_EQ(text(view.txtDamage), "1");
    // SetArmor moves the current value and leaves the maximum at 2, while SetArmorAndMaximum
    // raises both to 4.
    EnemyBlockView::SetArmor(view, 4);
    EXPECT_EQ(saved->maxArmor, 2);
    EnemyBlockView::SetArmorAndMaximum(view, 4);
    EXPECT_EQ(saved->maxArmor, 4);
}

TEST_F(EnemiesOnBoard, ThornsIgnoreArmourAndAskForTheSpikeText) {
    auto saved = Saved(0, 0, 0);
    saved->armor = saved->maxArmor = 3;
    Rebuild({saved});
    BlockBehaviour& view = *Board::Instance().GetBlockBehaviour(0, 0);
    std::vector<int> spikes;
    // The subscription binds a member function to an object, so the listener needs a type with a
    // method. What it hears goes out through the pointer to the test's own vector.
    struct Listener {
        std::vector<int>* spikes;
        BlockBehaviour* view;
        void OnSpike(short, const CreateUITextSpikeEventParam& p) {
            EXPECT_EQ(p.blockBehaviour, view);
            spikes->push_back(p.spikeDamage);
        }
    } listener{&spikes, &view};
    Events::Subscribe<eEventType::CREATE_UI_TEXT_SPIKE>(bind<&Listener::OnSpike>(&listener));
    // Spikes go straight to the health, 5 - 2 = 3, with the armour of 3 left whole. The event
    // carries the same 2 points and the block they belong to.
    EnemyBlockView::DecreaseHealthBySpike(view, 2);
    EXPECT_EQ(saved->health, 3);
    EXPECT_EQ(saved->armor, 3);
    EXPECT_EQ(spikes, (std::vector<int>{2}));
    // The binding points to an object on the stack, so it must be removed, with the same method
    // and object, before the test returns.
    Events::Unsubscribe<eEventType::CREATE_UI_TEXT_SPIKE>(bind<&Listener::OnSpike>(&listener));
}

TEST_F(EnemiesOnBoard, AHitLeavesThePoisonOfTheHerosUpgradeAndStacksIt) {
    struct PoisoningHero : IEnemyHero {
        bool HasFlask(eFlaskType, eFlask) const override { return false; }
        bool IsItemUpgraded(eUpgradeType upgrade) const override {
            return upgrade == eUpgradeType::Poison3Turns;
        }
        eRaceType GetRaceType() const override { return eRaceType::Human; }
        int GetArmorPiercing() const override { return 0; }
        int GetPoisonFor3Turns() const override { return 4; }
        void UnSealSkillSlot() override {}
    } hero;
    // Puts this hero before the enemies in place of the run's. The token is declared after the
    // hero and so is destroyed before it, which keeps the installation from outliving the object
    // it refers to.
    auto token = EnemyServices::HeroSlot().Install(hero);
    Rebuild({Saved(0, 0, 0)});
    BlockBehaviour& view = *Board::Instance().GetBlockBehaviour(0, 0);
    auto* enemy = dynamic_cast<EnemyBlock*>(view.GetEnemyBlock());
    enemy->ExpectedHitDamage(1);
    enemy->TakeDamageUseExpectedDamage();
    ASSERT_EQ(view.debuffs.size(), 1u);
    // Shortens the first poison by hand. Without this the 3 expected at the end could simply be
    // the first poison's untouched duration.
    view.debuffs[0]->Duration = 1;
    enemy->ExpectedHitDamage(1);
    enemy->TakeDamageUseExpectedDamage();
    // The second hit must join the existing poison: still one entry, now with a stack of 2, and
    // not two entries side by side.
    ASSERT_EQ(view.debuffs.size(), 1u);
    EXPECT_EQ(view.debuffs[0]->DebuffType(), eDebuff::Poison);
    EXPECT_EQ(view.debuffs[0]->info->damage, 4);
    EXPECT_EQ(view.debuffs[0]->Stack, 2);
    EXPECT_EQ(view.debuffs[0]->Duration, 3) << "a second poison runs for 3 turns again";
}

// Adds one coin at (2, 3) whose saved reliquary counter already stands at 2, so a Lich is two
// announced player turns away.
class ReliquaryOnBoard : public EnemiesOnBoard {
protected:
    void SetUp() override {
        EnemiesOnBoard::SetUp();
        auto coin = std::make_shared<CoinBlockInfo>();
        coin->row = 2, coin->col = 3, coin->blockType = int(eBlockType::coin);
        coin->isReliquary = true;
        coin->countOfReliquary = 2;
        reliquary = coin;
        Rebuild({}, {coin});
        step(); // the component starts
    }
    // The frame after the event gives the reliquary time to finish its reaction before the caller
    // looks at the board.
    void AnnouncePlayerTurn() {
        Events::Send<eEventType::PLAYER_TURN_STATE>("PlayerTurnState");
        step();
    }
    std::shared_ptr<CoinBlockInfo> reliquary;
};

TEST_F(ReliquaryOnBoard, TheLichRisesOnTheSecondAnnouncedPlayerTurn) {
    BlockBehaviour* coin = Board::Instance().GetBlockBehaviour(2, 3);
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->getComponent<Reliquary>()) << "a saved reliquary is rebuilt with its counter";
    // Holding the record keeps it readable after the Lich has taken the coin's cell. The block
    // itself is looked up again after each turn, since the old pointer may no longer be the one on
    // the board.
    const auto coinRecord = std::dynamic_pointer_cast<CoinBlockInfo>(coin->GetBlock()->blockInfo);
    ASSERT_TRUE(coinRecord);
    EXPECT_EQ(coinRecord->countOfReliquary, 2);
    const int appeared = GameManager::Instance().GetDungeonInfo()->specialEnemyAppearence;

    AnnouncePlayerTurn();
    EXPECT_EQ(Board::Instance().GetBlockBehaviour(2, 3)->BlockType(), eBlockType::coin);
    AnnouncePlayerTurn();
    auto* lich = dynamic_cast<SpecialEnemyLich*>(EnemyAt(2, 3));
    ASSERT_TRUE(lich);
    // The counter went from 2 to 3, and the Lich's record carries on the value the coin's record
    // ended with.
    EXPECT_EQ(lich->GetBlockInfo()->countOfReliquary, 3);
    EXPECT_EQ(coinRecord->countOfReliquary, 3);
    EXPECT_GE(lich->GetHealth(), 1);
    EXPECT_TRUE(SpecialEnemyManager::Instance().AnySpecialEnemyOnBoard(131));
    EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->specialEnemyAppearence, appeared + 1);

    // Two more turns were enough for the first Lich, so a reliquary that was still counting would
    // show a second one here.
    AnnouncePlayerTurn();
    AnnouncePlayerTurn();
    EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 1) << "the reliquary is gone with its coin";
    EXPECT_EQ(Board::Instance().GetAllEnemyBlocks()->size(), 1u);
}

TEST_F(ReliquaryOnBoard, AReliquaryThatLeavesTheBoardNeverReturnsALich) {
    // One turn is counted before the coin is removed, so a surviving counter would raise the Lich
    // at the very next announcement. Two further turns must pass without an enemy.
    AnnouncePlayerTurn();
    Board::Instance().RemoveBlock(2, 3);
    step();
    AnnouncePlayerTurn();
    AnnouncePlayerTurn();
    EXPECT_EQ(Board::Instance().GetAllEnemyBlocks()->size(), 0u);
    EXPECT_EQ(SpecialEnemyManager::Instance().Count(), 0);
}

} // namespace
} // namespace morvane::test
