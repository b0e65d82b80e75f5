#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RunCommand.h"
#include "WindowDrive.h"
#include "platform/Version.h"

namespace {

using morvane::test::HaveTool;
// The player's hand through the X server. Board cells as in the move test (the camera shows
// twelve board units from the window's top to its bottom); popup points in the canvas's
// reference units (1080 wide, origin at the centre, y up), scaled to the window's width.
// The game takes its picture itself at the moment the scenario names (see Play) and quits;
// a run that never reaches it is stopped by its time limit and leaves no picture.
const char* const kDriveHelpers = R"(
i=0
until grep -q "Character:" "$DIR/game.out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 2
wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
eval $(xdotool getwindowgeometry --shell "$wid")
u=$((HEIGHT / 12))
x() { echo $((WIDTH / 2 + ($1 * 2 - 5) * u / 2)); }
y() { echo $((HEIGHT / 2 - ($1 * 2 - 5) * u / 2)); }
ux() { echo $((WIDTH / 2 + $1 * WIDTH / 1080)); }
uy() { echo $((HEIGHT / 2 - $1 * WIDTH / 1080)); }
drag() { # col row, col row, col row
  xdotool mousemove --window "$wid" $(x $1) $(y $2); sleep 0.3
  xdotool mousedown 1; sleep 0.3
  xdotool mousemove --window "$wid" $(x $3) $(y $4); sleep 0.3
  xdotool mousemove --window "$wid" $(x $5) $(y $6); sleep 0.3
  xdotool mouseup 1
}
tap() { xdotool mousemove --window "$wid" $(x $1) $(y $2); sleep 0.3; xdotool click 1; }
press() { xdotool mousemove --window "$wid" $(ux $1) $(uy $2); sleep 0.3; xdotool click 1; sleep 1; }
hold() { xdotool mousemove --window "$wid" $(ux $1) $(uy $2); sleep 0.3; xdotool mousedown 1; }
# Waits (up to 150 s) for the game to say the line before the hand goes on.
said() {
  i=0
  until grep -q "$1" "$DIR/game.out" || [ $i -ge 1500 ]; do sleep 0.1; i=$((i + 1)); done
}
)";

const char* const kDriveTail = R"(
wait $pid
echo "game exit $?"
)";

struct Scenario {
    const char* name;
    const char* fixture;
    // The picture's moment, as the game's own options.
    const char* moment;
    // What the hand does (shell, with the functions above).
    const char* actions;
};

// The next player turn is saved and open to the hand.
constexpr const char* kNextTurn = "--screenshot-on 'turn 13 is the player'";

// Each popup by hand, in two runs: the first stops with the popup and its choice on screen
// (its screenshot), the second confirms and plays on until the next turn saves the run.
const Scenario kScenarios[] = {
    {"shop-choice", "SavedRunShopReady", "--screenshot-on 'UIItemShop: offer'",
     "drag 0 4 1 4 2 4; said 'UIItemShop in place'; press 0 190"},
    {"shop-ok", "SavedRunShopReady", kNextTurn,
     "drag 0 4 1 4 2 4; said 'UIItemShop in place'; press 0 190; press 200 -650"},
    {"levelup-choice", "SavedRunLevelUpReady", "--screenshot-on ': 2 picked'",
     "drag 0 1 0 0 1 0; said 'UILevelUp in place'; press 0 -140; press 0 -430"},
    {"levelup-ok", "SavedRunLevelUpReady", kNextTurn,
     "drag 0 1 0 0 1 0; said 'UILevelUp in place'; press 0 -140; press 0 -430; press 200 -660"},
    {"upgrade-choice", "SavedRunUpgradeReady", "--screenshot-on UIUpgrade.SelectCellView",
     "drag 0 3 1 3 2 3; said 'UIUpgrade in place'; press 0 150"},
    {"upgrade-ok", "SavedRunUpgradeReady", kNextTurn,
     "drag 0 3 1 3 2 3; said 'UIUpgrade in place'; press 0 150; press 200 -690"},
    {"trophy", "SavedRunTrophy", "--screenshot-on UIPopupUnlockClass.Show --screenshot-after 0.5", "tap 5 4"},
    {"trophy-closed", "SavedRunTrophy", kNextTurn,
     "tap 5 4; said UIPopupUnlockClass.Show; sleep 0.5; press 0 -290; said 'input given back'; drag 0 4 1 4 "
     "2 "
     "4"},
    {"game-over", "SavedRunLastHit", "--screenshot-on UIGameOver.ShowNextButton --screenshot-after 0.5",
     "drag 0 4 1 4 2 4"},
    {"game-over-next", "SavedRunLastHit", "--screenshot-on ResultMain.Init --screenshot-after 1",
     "drag 0 4 1 4 2 4; said UIGameOver.ShowNextButton; sleep 0.5; press 0 -720"},
    // Seed 2 draws a scroll onto the first offer. Its picture at (-382, 470), its scroll at
    // (-152, 470); the upgrade choice's second cell at (0, 150).
    {"shop-compare", "SavedRunShopReady",
     "--seed 2 --screenshot-on 'beside the item worn' --screenshot-after 0.3",
     "drag 0 4 1 4 2 4; said 'UIItemShop in place'; hold -382 470"},
    {"shop-compare-released", "SavedRunShopReady",
     "--seed 2 --screenshot-on 'offer 0 selected' --screenshot-after 0.3",
     "drag 0 4 1 4 2 4; said 'UIItemShop in place'; hold -382 470; said 'beside the item worn'; xdotool "
     "mouseup 1; "
     "said 'comparison closed'; press -382 470"},
    {"shop-scroll", "SavedRunShopReady",
     "--seed 2 --screenshot-on 'scroll of offer 0 described' --screenshot-after 0.3",
     "drag 0 4 1 4 2 4; said 'UIItemShop in place'; hold -152 470"},
    {"shop-scroll-released", "SavedRunShopReady",
     "--seed 2 --screenshot-on 'offer 0 selected' --screenshot-after 0.3",
     "drag 0 4 1 4 2 4; said 'UIItemShop in place'; hold -152 470; said 'scroll of offer 0 described'; "
     "xdotool "
     "mouseup 1; said \"scroll's description closed\"; press -152 470"},
    {"upgrade-detail", "SavedRunUpgradeReady", "--screenshot-on 'the item of offer 1' --screenshot-after 0.3",
     "drag 0 3 1 3 2 3; said 'UIUpgrade in place'; hold 0 150"},
    {"upgrade-detail-released", "SavedRunUpgradeReady",
     "--screenshot-on \"the item's description closed\" --screenshot-after 0.3",
     "drag 0 3 1 3 2 3; said 'UIUpgrade in place'; hold 0 150; said 'the item of offer 1'; xdotool mouseup "
     "1"},
};

struct Played {
    std::string output, game, before, after;
};

// The screenshots stay in the build folder for a look.
std::filesystem::path shotFolder() {
    const auto folder = std::filesystem::current_path() / "popup-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

Played Play(const Scenario& s) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("morvane-popups-" + std::string(s.name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "app_info.json") << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
    std::filesystem::copy_file(std::string(MORVANE_TEST_FIXTURES) + "/" + s.fixture + "/game_info.json",
                               dir / "game_info.json");
    Played p;
    p.before = morvane::test::ReadFileText(dir / "game_info.json");
    std::ofstream(dir / "drive.sh")
        << "#!/bin/sh\ntimeout 300 \"$GAME\" --data-dir \"$DIR\" --continue --frames "
           "100000 --screenshot \"$SHOT\" "
        << s.moment << " > \"$DIR/game.out\" 2>&1 &\npid=$!\n"
        << kDriveHelpers << s.actions << kDriveTail;
    const auto shot = shotFolder() / (std::string(s.name) + ".png");
    std::filesystem::remove(shot);
    // X11 and D-Bus keep allocations past their unloading at exit: no leak check for this run.
    const auto r = morvane::test::RunCommand(
        "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        "GAME=" +
        std::string(MORVANE_EXECUTABLE) + " DIR=" + dir.string() + " SHOT=" + shot.string() +
        " timeout 400 xvfb-run -a -s '-screen 0 1080x1920x24' sh " + (dir / "drive.sh").string() + " 2>&1");
    p.output = r.output;
    p.game = morvane::test::ReadFileText(dir / "game.out");
    p.after = morvane::test::ReadFileText(dir / "game_info.json");
    std::filesystem::remove_all(dir);
    return p;
}

// The first number after "key" in the saved game's part that begins at `from`.
std::string after(const std::string& json, const std::string& from) {
    const size_t at = json.find(from);
    return at == std::string::npos ? std::string() : json.substr(at);
}

const Scenario& scenario(const char* name) {
    for (const Scenario& s : kScenarios)
        if (std::string(s.name) == name)
            return s;
    throw std::runtime_error(name);
}

class PopupsInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
#endif
    }
    Played Run(const char* name) {
        Played p = Play(scenario(name));
        EXPECT_NE(p.output.find("game exit 0"), std::string::npos) << p.output << p.game;
        EXPECT_EQ(p.game.find("[error]"), std::string::npos) << p.game;
        EXPECT_TRUE(std::filesystem::exists(shotFolder() / (std::string(name) + ".png"))) << p.game;
        return p;
    }
    // The Ranger's class level as the unlocked classes keep it.
    static int rangerLevel(const std::string& json) {
        std::smatch m;
        if (!std::regex_search(json, m, std::regex("\"classType\": ?101,[^}]*?\"level\": ?([0-9]+)")))
            return -1;
        return std::stoi(m[1]);
    }
    // The hero's skills as saved: each id with its level (charges left out, they move every turn).
    static std::string skills(const std::string& json) {
        const size_t from = json.find("\"activeSkillInfos\"");
        const size_t to = json.find("\"debuffInfos\"", from);
        if (from == std::string::npos || to == std::string::npos)
            return {};
        const std::string part = json.substr(from, to - from);
        std::string out;
        const std::regex skill("\"id\": ?([0-9]+), ?\"level\": ?([0-9]+)");
        for (std::sregex_iterator it(part.begin(), part.end(), skill), end; it != end; ++it)
            out += (*it)[1].str() + ":" + (*it)[2].str() + " ";
        return out;
    }
    static std::string itemIds(const std::string& json) {
        std::string ids;
        const std::regex id("\"id\": ?([0-9]+), ?\"damage\"");
        for (std::sregex_iterator it(json.begin(), json.end(), id), end; it != end; ++it)
            ids += (*it)[1].str() + " ";
        return ids;
    }
};

// Gold one coin short: three coins fill it, the shop slides in, an offer is tapped and OK
// equips it; the run goes on and its next turn saves the new item.
TEST_F(PopupsInWindow, TheShopOpensFromAMoveAndItsChosenOfferIsWorn) {
    Run("shop-choice");
    const Played p = Run("shop-ok");
    ASSERT_TRUE(std::regex_search(p.after, std::regex("\"turnCount\": ?13"))) << p.game;
    EXPECT_NE(itemIds(p.before), itemIds(p.after)) << "one slot holds the bought item";
}

// Experience one skull short: two skulls slain, the level-up offers its skills, and the two
// passives (the lowest ids, in the last two cells) are taken: a new active skill needs the skill
// bar, which this screen does not show yet.
TEST_F(PopupsInWindow, TheLevelUpOpensFromAMoveAndTwoPicksAreLearned) {
    Run("levelup-choice");
    const Played p = Run("levelup-ok");
    ASSERT_TRUE(std::regex_search(p.after, std::regex("\"turnCount\": ?13"))) << p.game;
    EXPECT_NE(skills(p.before), skills(p.after)) << "two skills learned or levelled";
}

// Full armour and one shield short: the upgrade choice opens and the chosen upgrade is kept.
TEST_F(PopupsInWindow, TheUpgradeChoiceOpensFromAMoveAndItsPickIsKept) {
    Run("upgrade-choice");
    const Played p = Run("upgrade-ok");
    ASSERT_TRUE(std::regex_search(p.after, std::regex("\"turnCount\": ?13"))) << p.game;
    EXPECT_NE(after(p.before, "\"upgradeInfos\"").substr(0, 300),
              after(p.after, "\"upgradeInfos\"").substr(0, 300));
}

// A tapped trophy levels the Ranger's class, the popup says so, and after its close the board
// takes the next move.
TEST_F(PopupsInWindow, ATappedTrophyShowsTheClassUnlockAndTheBoardPlaysOnAfterItsClose) {
    const Played shown = Run("trophy");
    EXPECT_EQ(rangerLevel(shown.after), rangerLevel(shown.before) + 1) << "saved at once";
    const Played p = Run("trophy-closed");
    EXPECT_TRUE(std::regex_search(p.after, std::regex("\"turnCount\": ?13"))) << p.game;
}

// The last hit ends the run: the overlay with its log, then Next leads to the result screen.
TEST_F(PopupsInWindow, TheLastHitShowsTheGameOverOverlayAndNextLeadsToTheResult) {
    const Played over = Run("game-over");
    EXPECT_EQ(over.game.find("ResultMain.Init"), std::string::npos);
    const Played p = Run("game-over-next");
    EXPECT_NE(p.game.find("ResultMain.Init"), std::string::npos) << p.game;
    EXPECT_EQ(p.game.find("ResultMain.Init without a record"), std::string::npos);
}

#ifdef MORVANE_HAVE_SDL
// Pixels of a canvas rectangle whose red, green and blue pass `test`.
template <class Test>
int PixelsWhere(const morvane::test::Picture& p, float x0, float y0, float x1, float y1, Test test) {
    return morvane::test::CountPixels(p, x0, y0, x1, y1, [&test](uint32_t c) {
        return test(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF));
    });
}
// The detail panels' gold: their item names.
int GoldPixels(const morvane::test::Picture& p, float x0, float y0, float x1, float y1) {
    return PixelsWhere(p, x0, y0, x1, y1, [](int r, int g, int b) {
        return std::abs(r - 0xFF) < 20 && std::abs(g - 0xD3) < 20 && std::abs(b - 0x6A) < 20;
    });
}
// The comparison cell's name (white, bold) at (84, -405).
int ComparisonCell(const morvane::test::Picture& p) {
    return PixelsWhere(p, -150, -430, 300, -380,
                       [](int r, int g, int b) { return r == 255 && g == 255 && b == 255; });
}
// A skill icon's blue: nothing of the shop's header is that blue.
int BluePixels(const morvane::test::Picture& p, float x0, float y0, float x1, float y1) {
    return PixelsWhere(p, x0, y0, x1, y1, [](int r, int, int b) { return b >= 110 && b - r >= 50; });
}
morvane::test::Picture Shot(const char* name) {
    return morvane::test::LoadPicture(shotFolder() / (std::string(name) + ".png"));
}
size_t Count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}
#endif

// A press held on an offer's picture shows the offer beside the item worn, the panel 10 units
// above the press, until the finger lets go; that release selects nothing, and a tap after it
// selects the offer with its comparison cell.
TEST_F(PopupsInWindow, AHeldOfferPictureComparesItWithTheItemWornUntilReleased) {
#ifdef MORVANE_HAVE_SDL
    const Played held = Run("shop-compare");
    EXPECT_NE(held.game.find("UIItemShop: offer 0 beside the item worn"), std::string::npos) << held.game;
    EXPECT_EQ(held.game.find("selected"), std::string::npos) << "a held press selects nothing";
    const Played released = Run("shop-compare-released");
    const size_t closed = released.game.find("UIItemShop: the comparison closed");
    ASSERT_NE(closed, std::string::npos) << released.game;
    EXPECT_EQ(Count(released.game, "UIItemShop: offer 0 selected"), 1u) << released.game;
    EXPECT_GT(released.game.find("UIItemShop: offer 0 selected"), closed) << "only the tap selects";
    // The panel's two halves around (0, 480): the item worn above, the offer below, each
    // named in gold; gone once released.
    const auto whileHeld = Shot("shop-compare"), afterwards = Shot("shop-compare-released");
    ASSERT_GT(whileHeld.width, 0);
    ASSERT_GT(afterwards.width, 0);
    EXPECT_GT(GoldPixels(whileHeld, -100, 555, 220, 600), GoldPixels(afterwards, -100, 555, 220, 600) + 100);
    EXPECT_GT(GoldPixels(whileHeld, -100, 215, 220, 260), GoldPixels(afterwards, -100, 215, 220, 260) + 100);
    EXPECT_GT(ComparisonCell(afterwards), 50) << "the picture's tap shows the comparison cell";
#endif
}

// A press held on the offer's scroll describes the scroll at the press, 150 units above it,
// until released; a tap on the scroll then selects the offer without the comparison cell.
TEST_F(PopupsInWindow, AHeldScrollIsDescribedUntilReleasedAndATapOnItSelectsWithoutTheComparison) {
#ifdef MORVANE_HAVE_SDL
    const Played held = Run("shop-scroll");
    EXPECT_NE(held.game.find("UIItemShop: a scroll on offer 0"), std::string::npos) << held.game;
    EXPECT_NE(held.game.find("UIItemShop: the scroll of offer 0 described"), std::string::npos) << held.game;
    const Played released = Run("shop-scroll-released");
    const size_t closed = released.game.find("UIItemShop: the scroll's description closed");
    ASSERT_NE(closed, std::string::npos) << released.game;
    EXPECT_GT(released.game.find("UIItemShop: offer 0 selected"), closed);
    // The scroll's picture at the panel's left (its centre at 470 + 150, the picture 40 above
    // and 180 to the left of it), where the shop shows only its header.
    const auto whileHeld = Shot("shop-scroll"), afterwards = Shot("shop-scroll-released");
    ASSERT_GT(whileHeld.width, 0);
    ASSERT_GT(afterwards.width, 0);
    EXPECT_GT(BluePixels(whileHeld, -240, 600, -120, 720), 1000);
    EXPECT_EQ(BluePixels(afterwards, -240, 600, -120, 720), 0);
    // The comparison cell's name (white, bold) at (84, -405) shows after the picture's tap only.
    EXPECT_EQ(ComparisonCell(afterwards), 0) << "no comparison cell";
#endif
}

// A press held on an upgrade offer describes its item beside the cell until released, and the
// release selects nothing.
TEST_F(PopupsInWindow, AHeldUpgradeOfferDescribesItsItemUntilReleased) {
#ifdef MORVANE_HAVE_SDL
    const Played held = Run("upgrade-detail");
    EXPECT_NE(held.game.find("UIUpgrade: the item of offer 1 described"), std::string::npos) << held.game;
    const Played released = Run("upgrade-detail-released");
    EXPECT_EQ(released.game.find("UIUpgrade.SelectCellView"), std::string::npos) << released.game;
    // Cell 1's point is (164, -116): the panel's centre at -106, its item's name 95 above.
    const auto whileHeld = Shot("upgrade-detail"), afterwards = Shot("upgrade-detail-released");
    ASSERT_GT(whileHeld.width, 0);
    ASSERT_GT(afterwards.width, 0);
    EXPECT_GT(GoldPixels(whileHeld, -100, -35, 220, 10), GoldPixels(afterwards, -100, -35, 220, 10) + 100);
#endif
}

} // namespace
