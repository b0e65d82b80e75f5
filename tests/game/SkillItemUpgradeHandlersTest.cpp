#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/records/ItemInfo.h"
#include "game/ChoicePopups.h"
#include "game/ItemEventHandler.h"
#include "game/SkillEventHandler.h"
#include "game/SkillEventSubscriber.h"
#include "game/UpgradeEventHandler.h"
#include "hero/skills/SkillEnchant.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Runtime.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane::test {
namespace {

// The display as a list of what was redrawn, in order.
class RecordingHud : public IGameScreenHud {
public:
    // Compared as a whole list, so a redraw too many or in the wrong order fails as surely as a
    // missing one. It grows until a test clears it.
    std::vector<std::string> redrawn;
    void UpdateBottomUI() override { redrawn.push_back("bottom"); }
    void UpdateHealthUI() override { redrawn.push_back("health"); }
    void UpdateBaseDamageUI() override { redrawn.push_back("baseDamage"); }
    void UpdateWeaponDamageUI() override { redrawn.push_back("weaponDamage"); }
    void UpdateArmorAndDefenseUI() override { redrawn.push_back("armor"); }
};

// Holds 8 coins, 9 skulls, 8 shields, 8 swords and 3 potions, so each conversion has blocks to
// change and others it must leave alone.
const std::array<std::string, 6> kMixed = {"wwwccc", "sssppp", "eeewww", "cccsss", "wcswcs", "eeeeee"};

class SkillItemUpgradeHandlers : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        // Installed after the base SetUp has built the world, and released in TearDown before that
        // world is taken down.
        hudToken = GameLoopServices::Hud().Install(hud);
    }
    void TearDown() override {
        hudToken.Reset();
        GameScreenWorld::TearDown();
    }
    // The visible board, top line row 5: c coin, e skull, s shield, w sword, p potion.
    std::array<std::string, 6> Picture() {
        std::array<std::string, 6> lines;
        for (int row = 5; row >= 0; --row)
            for (int col = 0; col < 6; ++col) {
                BlockBehaviour* b = Board::Instance().GetBlockBehaviour(row, col);
                // The string is indexed by the numeric block type, so its order must follow
                // eBlockType: 0 is c, 1 is e, 2 is p, 3 is s and 4 is w. An empty cell or another
                // type becomes '?'.
                const char* letters = "cepsw";
                const int type = b ? int(b->BlockType()) : -1;
                // Row 5 goes to string 0 and row 0 to string 5, so the result reads like the board
                // on screen.
                lines[size_t(5 - row)] += type >= 0 && type <= 4 ? letters[type] : '?';
            }
        return lines;
    }
    // Lays the picture's blocks anew in every cell.
    void Lay(const std::array<std::string, 6>& lines) {
        Board& board = Board::Instance();
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 6; ++col) {
                // A filled cell is cleared before the new block is made, so no cell ends up with
                // two blocks.
                if (board.GetBlockBehaviour(row, col))
                    board.RemoveBlock(row, col);
                // Turns the rows over in the same way as Picture, so a picture laid down reads
                // back unchanged. A letter not named below becomes a coin.
                const char letter = lines[size_t(5 - row)][size_t(col)];
                const eBlockType type = letter == 'e'   ? eBlockType::enemy
                                        : letter == 'p' ? eBlockType::potion
                                        : letter == 's' ? eBlockType::shield
                                        : letter == 'w' ? eBlockType::sword
                                                        : eBlockType::coin;
                board.CreateBlock(row, col, type);
            }
    }
    // The result is owned by the caller alone as far as the tests go; a test that passes on the
    // bare pointer must keep the upgrade alive meanwhile.
    std::shared_ptr<Upgrade> MakeUpgrade(int id) {
        return UpgradeRegistry::CreateUpgrade(eItemType::weapon, id);
    }

    RecordingHud hud;
    Slot<IGameScreenHud>::Token hudToken;
};

// What each stat event shows, as the game screen wires it; the hero is changed only where the
// event itself changes it.
TEST_F(SkillItemUpgradeHandlers, StatEventsRedrawTheirPartOfTheDisplay) {
    SaveRunWithBoard(kMixed);
    HeroRecord().health = 10;
    HeroRecord().armor = 1;
    Continue();
    std::shared_ptr<Character> hero = main->GetCharacter();
    // The defence case raises armour from 1 to 2, which is exactly the maximum. With a lower
    // maximum the rise would be cut off and the case would prove nothing.
    ASSERT_EQ(hero->GetMaxArmor(), 2);
    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<std::string> redrawn;
        int health;  // after
        float armor; // after
    };
    // Builds the skill only when the case is sent, not when the table is filled, so nothing is
    // redrawn before the list is cleared.
    auto passive = [](int id) { return [id] { SkillRegistry::CreateSkill(id)->Execute(); }; };
    // The temporary upgrade lives until the end of the full expression, so the raw pointer is
    // valid throughout the send and not after it.
    auto upgrade = [this](auto send, int id) { return [this, send, id] { send(MakeUpgrade(id).get()); }; };
    // An empty list means the event must redraw nothing, as for luck, dexterity and charisma. The
    // weapon damage skill redraws the base damage, whereas the weapon damage upgrade redraws the
    // weapon damage. Vitality sent with upgrade 1009 heals 10 to 15; sent with 1002 it redraws
    // health but leaves it at 10.
    const Case cases[] = {
        {"vitality", passive(2006), {"health"}, 10, 1},
        {"strength", passive(2005), {"baseDamage"}, 10, 1},
        {"luck", passive(2004), {}, 10, 1},
        {"dexterity", passive(2003), {}, 10, 1},
        {"defense", passive(2002), {"armor"}, 10, 1},
        {"weapon damage", passive(2001), {"baseDamage"}, 10, 1},
        {"charisma", passive(2000), {}, 10, 1},
        {"item updated",
         [] { Events::Send<eEventType::UPDATE_ITEM>(std::make_shared<ItemInfo>(100, eItemType::helmet)); },
         {"bottom"},
         10,
         1},
        {"item equipped",
         [hero] { Events::Send<eEventType::EQUIP_ITEM>(hero->GetEquipment(eItemType::weapon)); },
         {"bottom"},
         10,
         1},
        {"upgrade base damage", [this] { MakeUpgrade(1002)->Activate(); }, {"baseDamage"}, 10, 1},
        {"upgrade strength", [this] { MakeUpgrade(1007)->Activate(); }, {"baseDamage"}, 10, 1},
        {"upgrade weapon damage", [this] { MakeUpgrade(1017)->Activate(); }, {"weaponDamage"}, 10, 1},
        {"upgrade vitality heals its health",
         upgrade([](Upgrade* u) { Events::Send<eEventType::ACTIVATE_UPGRADE_BOOST_VITALITY>(u); }, 1009),
         {"health"},
         15,
         1},
        {"vitality event of another upgrade heals nothing",
         upgrade([](Upgrade* u) { Events::Send<eEventType::ACTIVATE_UPGRADE_BOOST_VITALITY>(u); }, 1002),
         {"health"},
         10,
         1},
        {"upgrade defence adds the row's value to the armour",
         upgrade([](Upgrade* u) { Events::Send<eEventType::ACTIVATE_UPGRADE_DEFENSE>(u); }, 1001),
         {"armor"},
         10,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change health or armour, so both are put back to their starting values and
        // each case stands alone.
        HeroRecord().health = 10;
        HeroRecord().armor = 1;
        hud.redrawn.clear();
        c.send();
        EXPECT_EQ(hud.redrawn, c.redrawn);
        EXPECT_EQ(HeroRecord().health, c.health);
        EXPECT_FLOAT_EQ(HeroRecord().armor, c.armor);
    }
}

TEST_F(SkillItemUpgradeHandlers, HandlersLetGoOfTheBusWhenTheyGo) {
    Slot<IGameScreenHud>& slot = GameLoopServices::Hud();
    {
        // Built without a game screen: a null first argument and the display slot are enough for
        // these three events, because they only redraw.
        SkillEventHandler skills(nullptr, slot);
        ItemEventHandler items(nullptr, slot);
        UpgradeEventHandler upgrades(nullptr, slot);
        skills.Subscribe();
        skills.Subscribe(); // twice: still one redraw
        items.Subscribe();
        upgrades.Subscribe();
        SkillRegistry::CreateSkill(2006)->Execute();
        Events::Send<eEventType::UPDATE_ITEM>(std::make_shared<ItemInfo>(100, eItemType::helmet));
        MakeUpgrade(1017)->Activate();
        // Three events give three redraws although the skill handler subscribed twice, so a
        // repeated Subscribe does not add a second call.
        EXPECT_EQ(hud.redrawn, (std::vector<std::string>{"health", "bottom", "weaponDamage"}));
    }
    // The handlers were destroyed at the closing brace. The same three events are sent again, and
    // with the list emptied any redraw now would come from a handler left on the bus.
    hud.redrawn.clear();
    SkillRegistry::CreateSkill(2006)->Execute();
    Events::Send<eEventType::UPDATE_ITEM>(std::make_shared<ItemInfo>(100, eItemType::helmet));
    MakeUpgrade(1017)->Activate();
    EXPECT_TRUE(hud.redrawn.empty()) << "gone handlers are not called";
}

TEST_F(SkillItemUpgradeHandlers, BoardWideConversionsChangeEveryBlockOfTheirKind) {
    struct Case {
        const char* name;
        void (*send)();
        std::array<std::string, 6> after;
    };
    // Blocks that already had the target kind stay and merge with the converted ones: the line
    // "wcswcs" becomes "ccsccs" with swords to coins and "wcwwcw" with shields to swords.
    const Case cases[] = {
        {"swords to coins",
         [] { Events::Send<eEventType::CONVERT_ALL_SWORD_TO_COIN>(); },
         {"cccccc", "sssppp", "eeeccc", "cccsss", "ccsccs", "eeeeee"}},
        {"coins to swords",
         [] { Events::Send<eEventType::CONVERT_ALL_COIN_TO_SWORD>(); },
         {"wwwwww", "sssppp", "eeewww", "wwwsss", "wwswws", "eeeeee"}},
        {"shields to swords",
         [] { Events::Send<eEventType::CONVERT_ALL_SHIELD_TO_SWORD>(); },
         {"wwwccc", "wwwppp", "eeewww", "cccwww", "wcwwcw", "eeeeee"}},
    };
    SaveRunWithBoard(kMixed);
    Continue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the full mixture again, since the conversion before it has used up
        // one kind.
        Lay(kMixed);
        ASSERT_EQ(Picture(), kMixed);
        c.send();
        // Read before any frame has passed, so the board must already hold the new blocks when the
        // send returns. The second reading shows that removing the old objects does not take the
        // new blocks with them.
        EXPECT_EQ(Picture(), c.after);
        stepFrames(2); // the replaced objects go at the end of the frame
        EXPECT_EQ(Picture(), c.after);
    }
}

TEST_F(SkillItemUpgradeHandlers, ABoardWithoutTheKindIsLeftAsItIs) {
    const std::array<std::string, 6> noSwords = {"cccccc", "sssppp", "eeeccc", "cccsss", "ccscsp", "eeeeee"};
    SaveRunWithBoard(noSwords);
    Continue();
    Events::Send<eEventType::CONVERT_ALL_SWORD_TO_COIN>();
    // No '?' may appear either, so an event with nothing to convert must not empty a cell.
    EXPECT_EQ(Picture(), noSwords);
}

TEST_F(SkillItemUpgradeHandlers, WeakeningLeavesEverySkullAtArmourOneAndDamageOne) {
    SaveRunWithBoard(kMixed);
    // The records are changed before Continue so that the blocks are built from them. Armour 5 and
    // damage 4 differ from the expected 1, so the event has to lower them; cells that are not
    // enemies fail the cast and are passed over.
    for (auto& row : GameManager::Instance().GetDungeonInfo()->boardInfos)
        for (auto& cell : row)
            if (auto enemy = std::dynamic_pointer_cast<EnemyBlockInfo>(cell))
                enemy->armor = enemy->maxArmor = 5, enemy->damage = 4;
    Continue();
    Events::Send<eEventType::CONVERT_WEAKEN_ALL_ENEMIES>();
    int skulls = 0;
    for (BlockBehaviour* b : Board::Instance().GetAllEnemyBlockBehaviours()) {
        ++skulls;
        auto info = b->GetEnemyBlock()->GetBlockInfo();
        EXPECT_EQ(info->armor, 1);
        EXPECT_EQ(info->maxArmor, 1);
        EXPECT_EQ(info->damage, 1);
        // The texts are tested for presence first because the next lines read through them. They
        // must follow the records, or the player would see the old numbers.
        ASSERT_TRUE(b->txtArmor && b->txtDamage);
        EXPECT_EQ(b->txtArmor.get()->text(), "1");
        EXPECT_EQ(b->txtDamage.get()->text(), "1");
    }
    // Three skulls in the third line and six in the last. Without this count an empty list of
    // enemies would pass the loop unchecked.
    EXPECT_EQ(skulls, 9);
}

// The enchantment event: input stays refused while the upgrade choice is open and is given
// back once when it closes.
TEST_F(SkillItemUpgradeHandlers, EnchantmentRefusesInputUntilTheUpgradeChoiceCloses) {
    SaveRunWithBoard(kMixed);
    Continue();
    ASSERT_TRUE(UntilInputOpen());
    Events::Send<eEventType::ENCHANTMENT_ITEM>();
    EXPECT_EQ(popups.opened, std::vector<ePopupType>{ePopupType::UPGRADE});
    EXPECT_TRUE(player->ignoreInput);
    stepFrames(30);
    EXPECT_TRUE(player->ignoreInput) << "still refused while the choice is open";
    popups.Close(ePopupType::UPGRADE);
    EXPECT_FALSE(player->ignoreInput);
    // Any choice closing with nothing queued behind it gives input back, through the one rule.
    popups.Open(ePopupType::UPGRADE);
    // The refusal is set by hand here, with no enchantment event behind it, so it is the closing
    // popup itself that lifts it.
    player->SetIgnoreInput(true);
    popups.Close(ePopupType::UPGRADE);
    EXPECT_FALSE(player->ignoreInput);
}

class EnchantOnTheGameScreen : public SkillItemUpgradeHandlers {
protected:
    void SetUp() override {
        SkillItemUpgradeHandlers::SetUp();
        // Puts the real enchant skill behind id 2012 after the base SetUp, so CreateSkill(2012)
        // gives a SkillEnchant in the tests below.
        SkillRegistry::RegisterSkillFromId(2012, [](int id) { return std::make_shared<SkillEnchant>(id); });
        Events::Subscribe<eEventType::COMPLETED_SKILL>(EventHandler<Skill*>::Keyed(
            this, &kTag, [this](short, Skill* s) { completed.push_back(s->Id()); }));
    }
    std::vector<int> completed;
};

TEST_F(EnchantOnTheGameScreen, CompletesOnceWhenTheChoiceHasClosed) {
    SaveRunWithBoard(kMixed);
    Continue();
    ASSERT_TRUE(UntilInputOpen());
    std::shared_ptr<Skill> enchant = SkillRegistry::CreateSkill(2012);
    enchant->Execute();
    enchant.reset(); // the skill bar let go; the open choice keeps the use alive
    EXPECT_EQ(popups.opened, std::vector<ePopupType>{ePopupType::UPGRADE});
    EXPECT_FALSE(player->IsInputOpen());
    stepFrames(60);
    EXPECT_TRUE(completed.empty()) << "no completion while the choice is open";
    popups.Close(ePopupType::UPGRADE);
    EXPECT_EQ(completed, std::vector<int>{2012});
    EXPECT_TRUE(player->IsInputOpen()) << "the turn goes on";
    // A later choice has nothing to do with the finished use, so closing it must not report the
    // skill a second time.
    popups.Open(ePopupType::UPGRADE);
    popups.Close(ePopupType::UPGRADE);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(EnchantOnTheGameScreen, WithoutAnUpgradePopupItCompletesAtOnce) {
    SaveRunWithBoard(kMixed);
    Continue();
    ASSERT_TRUE(UntilInputOpen());
    // Takes the popup service away, so the skill has no choice to wait for. It must then complete
    // within Execute, as no frame is stepped before the check, and must not leave input closed.
    popupsToken.Reset();
    SkillRegistry::CreateSkill(2012)->Execute();
    EXPECT_EQ(completed, std::vector<int>{2012});
    EXPECT_TRUE(player->IsInputOpen());
}

// Enchant with the game screen's own upgrade choice: the chosen upgrade lands on its item and
// the skill completes once the choice has slid out; in full-auto play it chooses by itself in
// real time while game time stands still.
class EnchantWithTheChoicePopups : public EnchantOnTheGameScreen {
protected:
    void SetUp() override {
        EnchantOnTheGameScreen::SetUp();
        // Gives up the fixture's recording popups so that the enchant skill opens the screen's own
        // upgrade choice.
        popupsToken.Reset();
    }
    void TearDown() override {
        // The flag sits on the shared GameManager, so it is switched off here even when a test
        // stops early, and later tests do not play by themselves.
        GameManager::Instance().isAuto = false;
        EnchantOnTheGameScreen::TearDown();
    }
    // Adds up levels and not the number of upgrades, so the total grows by one whether the choice
    // adds a new upgrade at level one or raises one already there. Empty slots and null upgrades
    // count as zero.
    size_t UpgradesOnItems() {
        size_t n = 0;
        for (eItemType type : {eItemType::helmet, eItemType::armor, eItemType::weapon, eItemType::shield,
                               eItemType::accessory})
            if (auto item = main->GetCharacter()->GetEquipment(type))
                for (const auto& upgrade : item->GetUpgrades())
                    n += size_t(upgrade ? upgrade->Level() : 0);
        return n;
    }
};

TEST_F(EnchantWithTheChoicePopups, TheChosenUpgradeLandsAndTheSkillCompletesOnceAfterTheSlideOut) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "full-auto" : "by hand");
        GameManager::Instance().isAuto = automatic;
        completed.clear();
        // Only the first pass starts a run. The full-auto pass plays on in the same one, which is
        // why the level total is measured anew each time.
        if (!main)
            StartNew(); // a new hero wears the five default items
        ASSERT_TRUE(UntilInputOpen());
        UpgradeChoice& choice = main->choicePopups.get()->uiUpgrade;
        const size_t before = UpgradesOnItems();
        SkillRegistry::CreateSkill(2012)->Execute();
        ASSERT_TRUE(choice.IsOpen());
        // Game time stands still while the choice is open, so the slide and the automatic choice
        // have to run on real time to finish at all.
        EXPECT_EQ(platform::Runtime::Instance().timeScale(), 0.0f);
        if (!automatic) {
            stepSeconds(3.0);
            EXPECT_TRUE(choice.IsOpen()) << "waits for the player";
            choice.SelectCellView(2);
            choice.OnOkClicked();
        }
        // By hand, 0.2 seconds after OK is still within the slide, and the further kSlideSeconds
        // carry it past the end. In full-auto the wait before choosing is included: not complete
        // at 1.9 seconds, complete by 2.7.
        stepSeconds(automatic ? 1.9 : 0.2);
        EXPECT_TRUE(completed.empty()) << "not before the choice has slid out";
        stepSeconds(automatic ? 0.8 : ChoicePopups::kSlideSeconds);
        EXPECT_EQ(completed, std::vector<int>{2012});
        EXPECT_EQ(UpgradesOnItems(), before + 1);
        EXPECT_FALSE(choice.IsOpen());
        EXPECT_TRUE(player->IsInputOpen());
        // Longer than the whole full-auto sequence of 2.7 seconds, so a second automatic choice
        // would have time to show up.
        stepSeconds(3.0);
        EXPECT_EQ(completed.size(), 1u);
    }
}

} // namespace
} // namespace morvane::test
