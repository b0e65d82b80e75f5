#include <functional>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/GameTutorials.h"
#include "game/TutorialBubble.h"
#include "platform/Input.h"
#include "platform/Runtime.h"

namespace morvane::test {
namespace {

using Check = std::function<void(GameTutorials&)>;

const std::array<std::string, 6> kBoard = {
    "cccccc", //
    "cccccc", //
    "cccccc", //
    "ccwwcc", //
    "ssppcc", //
    "eewccc", // row 0: skulls at columns 0 and 1
};
// No skull: the turns go from player to player with nothing else to explain.
const std::array<std::string, 6> kNoSkulls = {"cccccc", "cccccc", "cccccc", "ccwwcc", "ssppcc", "ccwccc"};

// Every text a tutorial may show, as "text:<key>" in every language.
std::string tutorialTexts() {
    const char* keys[] = {"tutorial_game_start",
                          "tutorial_first_skull_appear",
                          "tutorial_first_match_sword_and_skull",
                          "tutorial_first_desc_base_damage",
                          "tutorial_first_desc_weapon_damage",
                          "tutorial_first_collect_coin_blocks",
                          "tutorial_first_collect_potion_blocks",
                          "tutorial_first_collect_shield_blocks",
                          "tutorial_first_collect_sword_blocks",
                          "tutorial_first_get_gold_point",
                          "tutorial_first_get_upgrade_point",
                          "tutorial_first_repair_armor",
                          "tutorial_first_collect_xp_blocks",
                          "tutorial_first_monsters_attack_for",
                          "tutorial_first_broken_armor_pieces",
                          "tutorial_first_decrease_health",
                          "tutorial_first_special_appear",
                          "tutorial_first_pumpkin_appear"};
    const char* languages[] = {"kr", "en",  "jp", "th", "zh", "hi", "it", "fr",
                               "de", "ind", "vi", "ru", "ar", "sv", "es"};
    std::string rows = "[";
    for (const char* key : keys) {
        if (rows.size() > 1)
            rows += ",";
        rows += std::string("{\"id\":\"") + key + "\"";
        for (const char* language : languages)
            rows += std::string(",\"") + language + "\":\"text:" + key + "\"";
        rows += "}";
    }
    return rows + "]";
}

// The game screen with its own tutorials, on a continued run of a saved game whose tutorial
// flags start empty.
class TutorialsTest : public GameScreenWorld {
protected:
    void SetUp() override {
        GameScreenWorld::SetUp();
        realTutorials = true;
        ASSERT_TRUE(LocalizationManager::Instance().LoadLocalizationDataFromText(tutorialTexts()));
    }

    // Opens the screen; the opening explanation of a tutorial run is closed again.
    void Open(bool tutorialRun, const std::vector<Special>& specials = {},
              const std::array<std::string, 6>& board = kBoard) {
        GameManager::Instance().GetGameInfo()->isTutorial = tutorialRun;
        SaveRunWithBoard(board, 3, eEnemyState::stand_by, specials);
        Continue();
        tutorialsOnScreen = main->gameTutorials.get();
        ASSERT_NE(tutorialsOnScreen, nullptr);
        if (Bubble().IsShown())
            Tap();
        ASSERT_TRUE(UntilInputOpen());
    }

    GameTutorials& Tutorials() { return *tutorialsOnScreen; }
    TutorialBubble& Bubble() { return *tutorialsOnScreen->Bubble(); }

    // A press and its release, each on a frame of its own.
    void Tap() {
        platform::Input::QueuePointerDown({100.0f, 100.0f});
        step();
        platform::Input::QueuePointerUp({100.0f, 100.0f});
        step();
    }

    bool Fired(const std::string& key) { return !GameManager::Instance().DidNotTutorial(key); }
    size_t FlagCount() { return GameManager::Instance().GetGameInfo()->dicTutorial.size(); }

    // The bubble's message, or "" when it is hidden.
    std::string Shown() { return Bubble().IsShown() ? Bubble().Message() : std::string(); }

    // The work list as a trace leaves it, the finger on its last block.
    void Trace(const std::vector<std::pair<int, int>>& cells) {
        std::vector<BlockRef> list;
        for (auto [row, col] : cells)
            list.push_back(ViewAt(row, col).handle<BlockBehaviour>());
        Board::Instance().SetList(list);
        player->currentBlockBehaviour = list.empty() ? BlockRef() : list.back();
    }

    GameTutorials* tutorialsOnScreen = nullptr;
};

// The explanations at fixed points of the display: each fires once, before its bubble shows,
// and never again in this saved game.
TEST_F(TutorialsTest, AnExplanationShowsOnceAtItsPointAndItsFlagStaysSet) {
    struct Case {
        const char* name;
        Check check;
        const char* flag;
        const char* text;
        platform::Vector3 point;
    };
    const Case cases[] = {
        {"gold",
         &GameTutorials::CheckFirstGetGoldPoint,
         "tutorial_first_get_gold_point",
         "text:tutorial_first_get_gold_point",
         {0.43f, -1.09f}},
        {"upgrade",
         &GameTutorials::CheckFirstGetUpgradePoint,
         "tutorial_first_get_upgrade_point",
         "text:tutorial_first_get_upgrade_point",
         {3.584f, -1.49f}},
        {"armour repair",
         &GameTutorials::CheckFirstRepairArmor,
         "tutorial_first_repair_armor",
         "text:tutorial_first_repair_armor",
         {2.96f, -1.539f}},
        {"experience: its own flag key",
         &GameTutorials::CheckFirstCollectXp,
         "tutorial_first_collect_xp",
         "text:tutorial_first_collect_xp_blocks",
         {2.597f, -1.274f}},
        {"health",
         &GameTutorials::CheckFirstDecreaseHealth,
         "tutorial_first_decrease_health",
         "text:tutorial_first_decrease_health",
         {4.45f, -1.04f}},
        {"enemies' attack",
         &GameTutorials::CheckFirstMonstersAttackFor,
         "tutorial_first_monsters_attack_for",
         "text:tutorial_first_monsters_attack_for",
         {2.44f, 4.155f}},
        {"broken armour",
         &GameTutorials::CheckFirstBrokenArmorPieces,
         "tutorial_first_broken_armor_pieces",
         "text:tutorial_first_broken_armor_pieces",
         {2.93f, -1.539f}},
    };
    Open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(Tutorials());
        EXPECT_TRUE(Fired(c.flag));
        EXPECT_EQ(Shown(), c.text);
        EXPECT_EQ(Bubble().Position(), c.point);
        EXPECT_EQ(Bubble().MoveType(), TutorialBubble::eMoveType::Up);
        EXPECT_EQ(Bubble().TextSort(), TutorialBubble::eTextSort::Left);
        EXPECT_TRUE(player->ignoreInput) << "input shut under the bubble";
        step();
        EXPECT_TRUE(Bubble().IsFitted()) << "laid out a frame later";
        Tap();
        EXPECT_EQ(Shown(), "");
        EXPECT_TRUE(player->IsInputOpen()) << "the tap gives input back";
        c.check(Tutorials());
        EXPECT_EQ(Shown(), "") << "never twice";
    }
    EXPECT_EQ(Bubble().Hole(), platform::Vector2(460.0f, 460.0f)) << "the attack's highlight hole";
}

// A tutorial marked "only when free" that comes while another bubble shows is lost for good:
// its flag is set all the same.
TEST_F(TutorialsTest, OnlyWhenFreeLosesTheTutorialForGoodWhenTheBubbleIsBusy) {
    struct Case {
        const char* name;
        Check check;
        const char* flag;
        const char* text;
    };
    const Case cases[] = {
        {"first skull", &GameTutorials::CheckFirstSkullAppear, "tutorial_first_skull_appear",
         "text:tutorial_first_skull_appear"},
        {"enemies' attack", &GameTutorials::CheckFirstMonstersAttackFor, "tutorial_first_monsters_attack_for",
         "text:tutorial_first_monsters_attack_for"},
        {"first special enemy", [](GameTutorials& t) { t.CheckFirstSpecialEnemy(3, 3); },
         "tutorial_first_special_appear", "text:tutorial_first_special_appear"},
        {"sword and skull",
         [](GameTutorials& t) {
             Board::Instance().SetList({Board::Instance().GetBlockBehaviour(0, 1)->handle<BlockBehaviour>(),
                                        Board::Instance().GetBlockBehaviour(0, 2)->handle<BlockBehaviour>()});
             t.CheckFirstMatchSwordAndSkull();
         },
         "tutorial_first_match_sword_and_skull", "text:tutorial_first_match_sword_and_skull"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Open(true, {{3, 3, eEnemyType::Boss}});
        Tutorials().CheckFirstDecreaseHealth(); // the bubble is busy
        c.check(Tutorials());
        EXPECT_TRUE(Fired(c.flag)) << "the flag is set before the busy test";
        EXPECT_EQ(Shown(), "text:tutorial_first_decrease_health");
        Tap();
        c.check(Tutorials());
        EXPECT_EQ(Shown(), "") << "lost for good";
    }
}

// The same tutorials when the bubble is free show at their subject.
TEST_F(TutorialsTest, ABlockTutorialPointsAboveItsBlockOnTheSideOfItsRow) {
    Open(true, {{3, 3, eEnemyType::Boss}, {1, 4, eEnemyType::Brute}});
    Tutorials().CheckFirstSkullAppear();
    EXPECT_EQ(Shown(), "text:tutorial_first_skull_appear");
    const platform::Vector3 skull = ViewAt(0, 0).transform().position();
    EXPECT_EQ(Bubble().Position(), skull + platform::Vector3(0.0f, 0.25f, 0.0f))
        << "the first regular skull, raised";
    EXPECT_EQ(Bubble().MoveType(), TutorialBubble::eMoveType::Up);
    Tap();

    Tutorials().CheckFirstSpecialEnemy(1, 4);
    EXPECT_EQ(Bubble().Position(),
              ViewAt(1, 4).transform().position() + platform::Vector3(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(Bubble().MoveType(), TutorialBubble::eMoveType::Down) << "below row 2 it opens downwards";
    Tap();

    // Without its subject a tutorial sets no flag and may come later.
    Tutorials().CheckFirstSpecialEnemy(5, 5); // a coin
    EXPECT_EQ(Shown(), "");
}

// A trace mixing swords and skulls explains the base damage, then the weapon damage, one
// after another as each is closed; one already seen closes the chain at once.
TEST_F(TutorialsTest, TheSwordAndSkullExplanationLeadsOnToTheDamageExplanations) {
    struct Case {
        const char* name;
        std::vector<std::string> seen;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"nothing seen",
         {},
         {"text:tutorial_first_match_sword_and_skull", "text:tutorial_first_desc_base_damage",
          "text:tutorial_first_desc_weapon_damage"}},
        {"the base damage seen: the chain ends with the first bubble",
         {"tutorial_first_desc_base_damage"},
         {"text:tutorial_first_match_sword_and_skull"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        Open(true);
        for (const std::string& key : c.seen)
            GameManager::Instance().DoneTutorial(key);
        Trace({{0, 2}, {0, 1}, {0, 0}}); // a sword, then two skulls
        Tutorials().CheckFirstMatchSwordAndSkull();
        EXPECT_EQ(Bubble().Position(),
                  ViewAt(0, 1).transform().position() + platform::Vector3(0.0f, 0.25f, 0.0f))
            << "the first skull of the trace, raised";
        std::vector<std::string> shown;
        while (Bubble().IsShown() && shown.size() < 5) {
            shown.push_back(Shown());
            Tap();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(player->IsInputOpen()) << "input opens once the last bubble is closed";
        Board::Instance().ClearBlockList();
    }
}

// A move whose blocks are all of one kind explains that kind, once; other moves show nothing.
TEST_F(TutorialsTest, AOneKindMoveExplainsItsKindOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> trace;
        const char* text; // "" for none
    };
    const Case cases[] = {
        {"coins, the finger gone: nothing yet", {{5, 0}, {5, 1}, {5, 2}}, ""},
        {"coins", {{5, 0}, {5, 1}, {5, 2}}, "text:tutorial_first_collect_coin_blocks"},
        {"coins again", {{4, 0}, {4, 1}, {4, 2}}, ""},
        {"shields", {{1, 0}, {1, 1}}, "text:tutorial_first_collect_shield_blocks"},
        {"potions", {{1, 2}, {1, 3}}, "text:tutorial_first_collect_potion_blocks"},
        {"swords", {{2, 2}, {2, 3}}, "text:tutorial_first_collect_sword_blocks"},
        {"skulls", {{0, 0}, {0, 1}}, ""},
        {"mixed", {{0, 2}, {0, 1}}, ""},
        {"empty", {}, ""},
    };
    Open(true);
    const size_t flagsBefore = FlagCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace(c.trace);
        if (&c == cases)
            player->currentBlockBehaviour = {};
        Tutorials().CheckFirstCollectBlocks();
        EXPECT_EQ(Shown(), c.text);
        if (*c.text) {
            EXPECT_EQ(Bubble().Position(),
                      ViewAt(c.trace.back().first, c.trace.back().second).transform().position())
                << "at the block the finger let go of";
        }
        if (Bubble().IsShown())
            Tap();
        Board::Instance().ClearBlockList();
    }
    EXPECT_TRUE(Fired("tutorial_first_collect_coins"));
    EXPECT_EQ(FlagCount(), flagsBefore + 4) << "the four kinds, nothing for skulls or mixed moves";
}

// Outside tutorial runs only the pumpkin explains itself; broken armour is marked without a
// bubble, so a later tutorial run never explains it.
TEST_F(TutorialsTest, ANormalRunExplainsOnlyThePumpkinAndMarksBrokenArmour) {
    Open(false);
    Board& board = Board::Instance();
    board.ChangeBlockByType(ViewAt(4, 3), eBlockType::pumpkin);
    const std::vector<Check> others = {
        &GameTutorials::CheckNewGameStartTutorial,   &GameTutorials::CheckFirstSkullAppear,
        &GameTutorials::CheckFirstGetGoldPoint,      &GameTutorials::CheckFirstGetUpgradePoint,
        &GameTutorials::CheckFirstRepairArmor,       &GameTutorials::CheckFirstCollectXp,
        &GameTutorials::CheckFirstMonstersAttackFor, &GameTutorials::CheckFirstDecreaseHealth,
        &GameTutorials::CheckFirstBrokenArmorPieces,
    };
    for (const Check& check : others)
        check(Tutorials());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(FlagCount(), 1u);
    EXPECT_TRUE(Fired("tutorial_first_broken_armor_pieces"));

    Tutorials().CheckFirstPumpkinAppear();
    EXPECT_EQ(Shown(), "text:tutorial_first_pumpkin_appear");
    EXPECT_EQ(Bubble().MoveType(), TutorialBubble::eMoveType::Up) << "row 4";
    EXPECT_FALSE(player->IsInputOpen());
    Tap();
    EXPECT_TRUE(player->IsInputOpen());

    GameManager::Instance().GetGameInfo()->isTutorial = true;
    Tutorials().CheckFirstBrokenArmorPieces();
    EXPECT_EQ(Shown(), "") << "already marked";
}

// In full-auto play nobody closes a bubble: no tutorial shows and no flag is set, and a bubble
// that showed when the play was switched on goes by itself.
TEST_F(TutorialsTest, FullAutoPlaySkipsEveryTutorialAndSetsNoFlag) {
    Open(true, {{3, 3, eEnemyType::Boss}});
    const size_t flagsBefore = FlagCount();
    Board::Instance().ChangeBlockByType(ViewAt(4, 3), eBlockType::pumpkin);
    GameManager::Instance().isAuto = true;
    const std::vector<Check> checks = {
        &GameTutorials::CheckNewGameStartTutorial,
        &GameTutorials::CheckFirstSkullAppear,
        [](GameTutorials& t) { t.CheckFirstSpecialEnemy(3, 3); },
        &GameTutorials::CheckFirstPumpkinAppear,
        &GameTutorials::CheckFirstGetGoldPoint,
        &GameTutorials::CheckFirstBrokenArmorPieces,
        &GameTutorials::CheckFirstMonstersAttackFor,
        &GameTutorials::CheckFirstDecreaseHealth,
        &GameTutorials::CheckFirstDescBaseDamage,
    };
    for (const Check& check : checks)
        check(Tutorials());
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(FlagCount(), flagsBefore);
    EXPECT_TRUE(player->IsInputOpen());

    GameManager::Instance().isAuto = false;
    Tutorials().CheckFirstDecreaseHealth();
    ASSERT_EQ(Shown(), "text:tutorial_first_decrease_health");
    GameManager::Instance().isAuto = true;
    step();
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(player->IsInputOpen());
}

// The bubble shuts input and holds the end of the move; only a press made while it shows,
// and its release, close it. A choice popup keeps the time it stopped.
TEST_F(TutorialsTest, TheBubbleHoldsTheMoveUntilATapAndLeavesAPopupsPauseAlone) {
    Open(true, {}, kNoSkulls);
    platform::Input::QueuePointerDown({10.0f, 10.0f});
    step();
    Tutorials().CheckFirstGetGoldPoint();
    platform::Input::QueuePointerUp({10.0f, 10.0f});
    step();
    EXPECT_EQ(Shown(), "text:tutorial_first_get_gold_point") << "the release of an earlier press";
    EXPECT_FALSE(player->BeginMove());
    player->SetIgnoreInput(false);
    EXPECT_TRUE(player->ignoreInput) << "no one lifts the lock under the bubble";
    Tap();
    ASSERT_TRUE(player->IsInputOpen());

    const int turn = TurnManager::Instance().GetTurnCount();
    ASSERT_TRUE(PlayCoinMove());
    Tutorials().CheckFirstCollectXp();
    stepSeconds(5.0);
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), turn) << "the move's end waits for the bubble";
    Tap();
    EXPECT_FALSE(player->IsInputOpen()) << "not before the move's end has handed the turn on";
    ASSERT_TRUE(UntilInputOpen());
    EXPECT_EQ(TurnManager::Instance().GetTurnCount(), turn + 1);

    Tutorials().CheckFirstRepairArmor();
    popups.Open(ePopupType::ITEM_SHOP);
    runtime().setTimeScale(0.0f);
    Tap();
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(runtime().timeScale(), 0.0f) << "the shop's pause stays";
    popups.Close(ePopupType::ITEM_SHOP);
    runtime().setTimeScale(1.0f);
}

// The flags are part of the saved game: once it is saved and read again, nothing explains
// itself a second time.
TEST_F(TutorialsTest, TheFlagsAreSavedWithTheGameAndTheOpeningExplanationComesOnce) {
    GameManager::Instance().GetGameInfo()->isTutorial = true;
    SaveRunWithBoard(kNoSkulls);
    Continue();
    tutorialsOnScreen = main->gameTutorials.get();
    EXPECT_EQ(Shown(), "text:tutorial_game_start") << "at the first frame of a tutorial run";
    EXPECT_FALSE(player->IsInputOpen());
    Tap();
    ASSERT_TRUE(UntilInputOpen());
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(UntilInputOpen()); // the next turn saved the game

    auto saved = std::make_shared<GameInfo>();
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved),
              platform::SavedFile::Read::Parsed);
    EXPECT_EQ(saved->dicTutorial.count("tutorial_new_game_start"), 1u);
    GameManager::Instance().UpdateGameInfo(saved);
    Tutorials().CheckNewGameStartTutorial();
    EXPECT_EQ(Shown(), "");
}

} // namespace
} // namespace morvane::test
