/*
 * Drives the development panel of a running game screen and checks what its buttons change, which
 * popups they ask for and that they mark the run as touched. The fixture installs a recorder in
 * place of the developers' popups, and the tests compare its list with what a click should have
 * opened. The development flag is shared by the whole process, so a test sets it before opening
 * the screen and the fixture puts it back. The later tests cover saving the mark, the limits of
 * the speed buttons, the guards on some tools, and the text dump of the run with its file.
 */
#include <functional>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "game/GameDebugHooks.h"
#include "hero/items/Item.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Runtime.h"
#include "platform/Storage.h"
#include "platform/Version.h"
#include "platform/ui/Selectable.h"

namespace morvane::test {
namespace {

// The developers' popups as a list of what was opened.
class RecordingDebugPopups : public IGameDebugPopups {
public:
    // Holds one entry per call, in call order. Tests compare the whole list, so an additional or
    // repeated opening fails as well as a missing one.
    std::vector<std::string> opened;
    // The answer given to AdminActiveAndEnabled; setting it to false lets a test check that the
    // admin button then opens nothing.
    bool adminAvailable = true;
    void OpenStats(Character&) override { opened.push_back("stats"); }
    bool AdminActiveAndEnabled() const override { return adminAvailable; }
    void OpenAdmin() override { opened.push_back("admin"); }
    void OpenChangeHealthAndArmor() override { opened.push_back("health and armour"); }
    void OpenChangeSpecialAppearanceCountdown() override { opened.push_back("countdown"); }
    void OpenMoveTurn() override { opened.push_back("turn move"); }
    // Recorded under its own text, so a click on the waiting special enemy button that also ran
    // this step would not match the single entry expected for it.
    void InitChangeWaitingSpecialEnemy() override { opened.push_back("waiting special init"); }
    void OpenChangeWaitingSpecialEnemy() override { opened.push_back("waiting special"); }
    void OpenChangeScroll() override { opened.push_back("scroll"); }
    // Keeps only the size of the list, so "skills:0" means the popup was opened with an empty list
    // of skills.
    void OpenChangeSkill(const std::vector<std::shared_ptr<Skill>>& skills) override {
        opened.push_back("skills:" + std::to_string(skills.size()));
    }
};

using ButtonOf = platform::Handle<platform::Button> GameDebugHooks::*;

// Six rows of six cells, one letter to a cell. The run is saved with this board and then
// continued, so every test that calls Open starts from the same cells.
const std::array<std::string, 6> kBoard = {"cccccc", "cccccc", "cccccc", "ccwwcc", "ssppcc", "eewccc"};

class DebugHooksTest : public GameScreenWorld {
protected:
    // The flag is read before any test changes it, so TearDown can restore the value found here.
    // The token has to be kept as a member, because TearDown uses it to take the recorder out
    // again.
    void SetUp() override {
        GameScreenWorld::SetUp();
        wasDev = platform::isDevBuild();
        debugPopupsToken = GameDebugHooks::Popups().Install(debugPopups);
    }
    void TearDown() override {
        debugPopupsToken.Reset();
        platform::setDevBuild(wasDev);
        GameScreenWorld::TearDown();
    }

    // Set the development flag before calling this, since the panel exists only on a screen opened
    // in development mode. ASSERT_TRUE returns from this helper alone: a timeout marks the test as
    // failed, but the caller carries on.
    void Open() {
        SaveRunWithBoard(kBoard);
        Continue();
        ASSERT_TRUE(UntilInputOpen());
    }
    // Dereferences the panel's handle, so it may be called only after Open in development mode;
    // without that mode the handle is empty.
    GameDebugHooks& Hooks() { return *main->debugHooks.get(); }
    DungeonInfo& Run() { return *GameManager::Instance().GetDungeonInfo(); }
    // Takes a pointer to member instead of a button, so a table can name its buttons before a
    // screen exists and the lookup happens on the current panel. Returns what click() reports,
    // which is false for a button on a hidden panel.
    bool Click(ButtonOf button) { return (Hooks().*button).get()->click(); }
    // Clicks only while the panel is hidden, so it can also be called when a test has already
    // opened the panel.
    void ShowPanel() {
        if (!Hooks().debugCanvasGo.get()->activeSelf())
            Click(&GameDebugHooks::debugButton);
    }

    // Declared before the token and therefore destroyed after it, so the recorder outlives its
    // installation.
    RecordingDebugPopups debugPopups;
    Slot<IGameDebugPopups>::Token debugPopupsToken;
    bool wasDev = true;
};

// Without a development build or --dev there is no panel, no dump and no mark.
TEST_F(DebugHooksTest, NoHookAndNoDumpWithoutDevelopmentMode) {
    platform::setDevBuild(false);
    Open();
    EXPECT_FALSE(main->debugHooks) << "no panel on the screen";
    EXPECT_FALSE(GameDebugHooks::Build());
    // In development mode the dump itself marks the run. Here it returns an empty text, so the
    // check of the mark below also shows that a refused dump leaves the run alone.
    EXPECT_EQ(main->PrintDungeonInfomation(), "");
    EXPECT_FALSE(main->WriteDungeonInfomation());
    EXPECT_FALSE(dataFolder().Exists(GameMain::kDungeonDumpFile));
    EXPECT_FALSE(Run().usedDebugHooks);
    EXPECT_EQ(debugPopups.opened, std::vector<std::string>{});

    platform::setDevBuild(true); // --dev
    // The screen is the same and only the flag has changed, so Build decides by the flag's value
    // at the time of the call.
    platform::Handle<GameDebugHooks> built = GameDebugHooks::Build();
    ASSERT_TRUE(built);
    // This panel was built by the test and is not the one held by main, so the test destroys it
    // itself.
    built.get()->object().destroy();
}

// A screen whose run has no hero yet dumps the note that says so.
TEST_F(DebugHooksTest, TheDumpWithoutAHeroSaysSo) {
    platform::setDevBuild(true);
    // Only the scene is built. Neither StartNew nor Continue runs, which is why there is no hero
    // to describe.
    BuildGameScene();
    EXPECT_EQ(GameMain::instance()->PrintDungeonInfomation(), "캐릭터 정보가 없습니다.");
}

// Every hook of the panel marks the run it touched; showing the panel does not.
TEST_F(DebugHooksTest, EveryHookMarksTheRun) {
    struct Case {
        const char* name;
        std::function<void()> use;
        std::string opened; // "" for none
    };
    // Returns a deferred click: nothing is looked up until c.use() runs, by which time the screen
    // of that case is open. Capturing the fixture stays valid because TearDown and SetUp rebuild
    // the world within the same fixture object.
    auto click = [this](ButtonOf button) {
        return [this, button] {
            ShowPanel();
            EXPECT_TRUE(Click(button));
        };
    };
    const Case cases[] = {
        {"speed down", click(&GameDebugHooks::btnDebugSpeedDown), ""},
        {"speed reset", click(&GameDebugHooks::btnDebugSpeedReset), ""},
        {"speed up", click(&GameDebugHooks::btnDebugSpeedUp), ""},
        {"fill gold", click(&GameDebugHooks::btnDebugFillGold), ""},
        {"fill upgrade", click(&GameDebugHooks::btnDebugFillUpgrade), ""},
        {"fill experience", click(&GameDebugHooks::btnDebugFillExp), ""},
        {"stats", click(&GameDebugHooks::btnDebugStats), "stats"},
        {"block toggle", click(&GameDebugHooks::btnDebugChangeBlockToggle), ""},
        {"normal block toggle", click(&GameDebugHooks::btnDebugChangeNormalBlockToggle), ""},
        {"turn move", click(&GameDebugHooks::btnDebugTurnMove), "turn move"},
        {"teleport", click(&GameDebugHooks::btnDebugTeleport), ""},
        {"admin", click(&GameDebugHooks::btnDebugAdmin), "admin"},
        {"waiting special enemy", click(&GameDebugHooks::btnDebugChangeWaitingSpecialEnemy),
         "waiting special"},
        {"appearance countdown", click(&GameDebugHooks::btnDebugChangeAppearanceCountdown), "countdown"},
        {"scroll", click(&GameDebugHooks::btnDebugChangeScroll), "scroll"},
        {"skills", click(&GameDebugHooks::btnDebugChangeSkill), "skills:0"},
        {"health gauge's long press", [this] { Hooks().LongPressUIHealthGauge(); }, "health and armour"},
        {"run dump", [this] { EXPECT_NE(main->PrintDungeonInfomation(), ""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the world that the test framework has already set up. Each later one
        // needs a new world, because a mark left by the case before would make the check after
        // c.use() pass for nothing.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        // Set again in each round, since the TearDown between cases restored the earlier flag.
        platform::setDevBuild(true);
        Open();
        // Drops whatever was recorded while the screen came up, so the list holds only what this
        // case opens.
        debugPopups.opened.clear();
        EXPECT_FALSE(Click(&GameDebugHooks::btnDebugFillGold)) << "a hidden panel's button does nothing";
        Click(&GameDebugHooks::debugButton);
        EXPECT_TRUE(Hooks().debugCanvasGo.get()->activeSelf());
        EXPECT_FALSE(Run().usedDebugHooks) << "showing the panel changes nothing";
        c.use();
        EXPECT_TRUE(Run().usedDebugHooks);
        EXPECT_EQ(debugPopups.opened,
                  c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
        // The speed cases leave the runtime at another time scale, so it goes back to 1 before the
        // next case opens its screen.
        runtime().setTimeScale(1.0f);
    }
}

// A marked run stays marked when it is saved and continued.
TEST_F(DebugHooksTest, TheMarkIsSavedWithTheRun) {
    platform::setDevBuild(true);
    Open();
    Hooks().Teleport();
    ASSERT_TRUE(UntilInputOpen());
    // The mark is so far only in memory; a full move is played to reach the save made at the start
    // of the next turn.
    ASSERT_TRUE(PlayCoinMove());
    ASSERT_TRUE(UntilInputOpen()); // the next turn saved the game
    // A new record is filled from the file, so the mark found in it can only have come from the
    // saved data.
    auto loaded = std::make_shared<GameInfo>();
    ASSERT_EQ(platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *loaded),
              platform::SavedFile::Read::Parsed);
    ASSERT_TRUE(loaded->dungeonInfo);
    EXPECT_TRUE(loaded->dungeonInfo->usedDebugHooks);
}

// The speed buttons move the time scale by 0.1 between 0.1 and 3; the game speed stays.
TEST_F(DebugHooksTest, SpeedButtonsStayBetweenATenthAndThree) {
    struct Case {
        const char* name;
        float from;
        ButtonOf button;
        float to;
    };
    // The start values near a limit show the clamping: 0.15 - 0.1 would give 0.05 but stops at
    // 0.1, and 2.95 + 0.1 would give 3.05 but stops at 3.
    const Case cases[] = {
        {"down", 1.5f, &GameDebugHooks::btnDebugSpeedDown, 1.4f},
        {"down to the floor", 0.15f, &GameDebugHooks::btnDebugSpeedDown, 0.1f},
        {"down at the floor", 0.1f, &GameDebugHooks::btnDebugSpeedDown, 0.1f},
        {"up", 1.5f, &GameDebugHooks::btnDebugSpeedUp, 1.6f},
        {"up to the ceiling", 2.95f, &GameDebugHooks::btnDebugSpeedUp, 3.0f},
        {"reset", 2.5f, &GameDebugHooks::btnDebugSpeedReset, 1.0f},
    };
    platform::setDevBuild(true);
    Open();
    ShowPanel();
    // The game keeps its own speed apart from the runtime's time scale. The buttons may change
    // only the latter, so this value must be the same after every click.
    const float gameSpeed = GameManager::timeScale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime().setTimeScale(c.from);
        Click(c.button);
        EXPECT_FLOAT_EQ(runtime().timeScale(), c.to);
        EXPECT_EQ(GameManager::timeScale, gameSpeed);
    }
    runtime().setTimeScale(1.0f);
}

// The fill buttons add half the goal through the normal gain: the second fills it and the
// goal's popup opens; the toggles flip and show their state; the turn-move tool waits for the
// movers and the popups.
TEST_F(DebugHooksTest, FillsTogglesAndTheTurnMoveGuard) {
    platform::setDevBuild(true);
    Open();
    ShowPanel();
    Character& hero = *main->GetCharacter();
    // Starting from zero makes the first click land on exactly half the goal, which must not open
    // the shop yet.
    hero.SetGoldPoint(0.0f);
    Click(&GameDebugHooks::btnDebugFillGold);
    EXPECT_FLOAT_EQ(hero.GoldPoint(), float(hero.GoldGoal()) * 0.5f);
    EXPECT_EQ(popups.opened, std::vector<ePopupType>{});
    Click(&GameDebugHooks::btnDebugFillGold);
    EXPECT_EQ(popups.opened, std::vector<ePopupType>{ePopupType::ITEM_SHOP});

    debugPopups.opened.clear();
    // The second fill left the shop open, and an open popup blocks the tool. The two guards are
    // tried one at a time: the shop is closed before a mover is counted, and the third click
    // succeeds once both are gone.
    Click(&GameDebugHooks::btnDebugTurnMove);
    EXPECT_EQ(debugPopups.opened, std::vector<std::string>{}) << "the shop is open";
    popups.Close(ePopupType::ITEM_SHOP);
    Board::SetMoverCount(1);
    Click(&GameDebugHooks::btnDebugTurnMove);
    EXPECT_EQ(debugPopups.opened, std::vector<std::string>{}) << "a mover flies";
    Board::SetMoverCount(0);
    Click(&GameDebugHooks::btnDebugTurnMove);
    EXPECT_EQ(debugPopups.opened, std::vector<std::string>{"turn move"});

    GameManager& game = GameManager::Instance();
    EXPECT_FALSE(game.useChangeBlockToggle) << "off at every start of the screen";
    // Of the two images, index 0 is shown while the toggle is on and index 1 while it is off.
    EXPECT_TRUE(Hooks().btnDebugChangeBlockToggleImages[1].get()->activeSelf());
    Click(&GameDebugHooks::btnDebugChangeBlockToggle);
    EXPECT_TRUE(game.useChangeBlockToggle);
    EXPECT_TRUE(Hooks().btnDebugChangeBlockToggleImages[0].get()->activeSelf());
    EXPECT_FALSE(Hooks().btnDebugChangeBlockToggleImages[1].get()->activeSelf());
    Click(&GameDebugHooks::btnDebugChangeNormalBlockToggle);
    EXPECT_TRUE(game.useChangeBlockToggle2);
    EXPECT_TRUE(Hooks().arrDebugChangeNormalBlockToggleGos[0].get()->activeSelf());

    debugPopups.adminAvailable = false;
    debugPopups.opened.clear();
    Click(&GameDebugHooks::btnDebugAdmin);
    EXPECT_EQ(debugPopups.opened, std::vector<std::string>{}) << "only when active and enabled";
}

// The run dump: its lines, and its file written whole or not at all.
TEST_F(DebugHooksTest, TheRunDumpNamesTheRunAndIsWrittenWhole) {
    platform::setDevBuild(true);
    SaveRunWithBoard(kBoard, 7);
    // No move is played after this, so the dump must still show 4 turns and 12 kills.
    GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown = 4;
    GameManager::Instance().GetDungeonInfo()->killedEnemyCount = 12;
    Continue();
    ASSERT_TRUE(UntilInputOpen());
    Character& hero = *main->GetCharacter();
    hero.characterInfo->health = 17;
    hero.SetGoldPoint(3.5f);
    // A helmet is listed with its defence, an accessory with its health.
    for (eItemType type : {eItemType::helmet, eItemType::accessory}) {
        // Both values are set on both items, so the dump shows which one it chose: the helmet must
        // print 7 and the accessory 11.
        std::shared_ptr<Item> item = ItemFactory::CreateItem(type);
        item->ItemInfo()->defense = 7;
        item->ItemInfo()->health = 11;
        hero.Equip(item, false);
    }

    const std::string dump = main->PrintDungeonInfomation();
    const std::vector<std::string> lines = {
        "Difficulty: Normal\n",
        "Turn: Player, count 7\n",
        "Killed enemies: 12\n",
        "Nickname: Tester\n",
        "Class: " + hero.GetClassName() + "\n",
        "Health: 17 / " + std::to_string(hero.GetMaxHealth()) + "\n",
        "Gold: lv." + std::to_string(hero.GoldLevel()) + ", 3.5 / " + std::to_string(hero.GoldGoal()) + "\n",
        "The 1th special monster will appear in 4 turns.\n",
        "Passive skills:\n",
        "Active skills:\n",
        "Debuffs: 0\n",
        "Items:\n",
        "helmet: 7, upgrades: 0\n",
        "accessory: 11, upgrades: 0\n",
        "Skill pool:\n",
    };
    // Each line is searched for by itself, so neither the order of the lines nor any further text
    // in the dump is checked.
    for (const std::string& line : lines)
        EXPECT_NE(dump.find(line), std::string::npos) << line << "in:\n" << dump;

    GameManager::Instance().GetDungeonInfo()->specialEnemyAppearenceCountDown = 0;
    EXPECT_NE(main->PrintDungeonInfomation().find("1번째 스페셜 몬스터 등장 대기중\n"), std::string::npos)
        << "run out with none waiting";

    ASSERT_TRUE(main->WriteDungeonInfomation());
    EXPECT_EQ(dataFolder().Read(GameMain::kDungeonDumpFile), main->PrintDungeonInfomation());
    const std::string before = *dataFolder().Read(GameMain::kDungeonDumpFile);
    // Changes the hero after the good write, so a new dump would differ from the old file and a
    // partial or complete overwrite would show.
    hero.characterInfo->health = 3;
    {
        // Writes fail only until the end of this block; the error message is announced before the
        // call that causes it.
        FailingWrites failing;
        expectError("Could not write dungeon_info.txt");
        EXPECT_FALSE(main->WriteDungeonInfomation());
    }
    EXPECT_EQ(dataFolder().Read(GameMain::kDungeonDumpFile), before) << "the old dump, whole";
    EXPECT_EQ(dataFolder().ListNames().find(".tmp"), std::string::npos) << "no half file left";
}

} // namespace
} // namespace morvane::test
