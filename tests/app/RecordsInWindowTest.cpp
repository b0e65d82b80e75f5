#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

#include "RunCommand.h"
#include "TestServer.h"
#include "WindowDrive.h"
#include "platform/Version.h"

namespace {

using morvane::test::HaveTool;

// The online ranking played with the mouse against the loopback rank server, from the title:
// a click opens the menu, whose sign-in gives the player a token, and a click on its Global rank
// fetches the list and opens the ranking. Points are in the canvas's reference units (1080
// wide, origin at the centre, y up), scaled to the window. The game takes its picture itself
// at the moment the test names and quits.
const char* const kDriveHead = R"(
pid=$!
ux() { echo $((WIDTH / 2 + $1 * WIDTH / 1080)); }
uy() { echo $((HEIGHT / 2 - $1 * WIDTH / 1080)); }
press() { xdotool mousemove --window "$wid" $(ux $1) $(uy $2); sleep 0.3; xdotool click 1; sleep 1; }
slide() { # from x to x at y
  xdotool mousemove --window "$wid" $(ux $1) $(uy $3); sleep 0.3
  xdotool mousedown 1; sleep 0.3
  xdotool mousemove --window "$wid" $(ux $(( ($1 + $2) / 2 ))) $(uy $3); sleep 0.3
  xdotool mousemove --window "$wid" $(ux $2) $(uy $3); sleep 0.3
  xdotool mouseup 1; sleep 1
}
# Waits (up to 60 s) until the game has said the line N times (default once), then for the
# screen's fades before the hand goes on.
said() {
  i=0
  until [ $(grep -c "$1" "$DIR/game.out") -ge ${2:-1} ] || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
  sleep 1
}
said 'TitleMain.Init'
wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
eval $(xdotool getwindowgeometry --shell "$wid")
press 0 0
said 'MenuMain.Start'
said 'CreateUser:'
press 0 -60
said 'GlobalRankMain.Init'
said 'GlobalRankMain: rows 3'
)";

const char* const kDriveTail = R"(
wait $pid
echo "game exit $?"
)";

std::filesystem::path shotFolder() {
    const auto folder = std::filesystem::current_path() / "records-screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// One log line of the writer's shape: turn, score parts, the statistics, the stamp, the slots.
std::string LogLine(int turn, int level) {
    return std::to_string(turn) + ",1" + std::to_string(turn) + ".5,7.25,3.99,0," + std::to_string(level) +
           ",5,6,7,8,2,4," + std::to_string(100 + 10 * turn) +
           ",30,50,10,20,5,6,1.5,7,8,1,2.25,0.5,1.75,3,0,1,2,1,2024-03-05 12:0" + std::to_string(turn) +
           ":00,2000,-1,2044,-1";
}

class RecordsInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool") || !HaveTool("curl"))
            GTEST_SKIP() << "xvfb-run, xdotool or curl is not installed";
#endif
        server = std::make_unique<morvane::test::TestServer>();
        ASSERT_TRUE(server->running());
        // Three players' runs, as their games would send them; the window's player is one of them.
        Submit("PC", "window-player", "Me", 700, "");
        Submit("PC", "rival", "<color=red>x</color>", 900,
               "{\\\"version\\\": 1, \\\"Logs\\\": [\\\"" + LogLine(1, 1) + "\\\", \\\"" + LogLine(2, 2) +
                   "\\\", \\\"" + LogLine(3, 9) + "\\\"]}");
        Submit("PC", "third", "Cy", 500, "");
    }
    void Submit(const std::string& platform, const std::string& id, const std::string& nickname, int score,
                const std::string& logData) {
        const auto created = morvane::test::RunCommand(
            "curl -s -X POST -H 'Content-Type: application/json' -d '{\"platform\": \"" + platform +
            "\", \"platform_id\": \"" + id + "\"}' " + server->url() + "create-user");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(created.output, m, std::regex("\"token\": ?\"([^\"]+)\"")))
            << created.output;
        const std::string body =
            "{\"class_type\": 106, \"race_type\": 102, \"difficulty\": 1, \"turn_count\": " +
            std::to_string(score / 10) +
            ", \"play_time\": 1000, \"score_xp\": 10, "
            "\"score_gp\": 20, \"score_up\": 30, \"total_score\": " +
            std::to_string(score) + ", \"active_skill_ids\": [2000, 2044], \"nickname\": \"" + nickname +
            "\", \"log_data\": \"" + logData + "\"}";
        const auto file =
            std::filesystem::temp_directory_path() / ("morvane-run-" + std::to_string(::getpid()));
        std::ofstream(file) << body;
        const auto sent = morvane::test::RunCommand(
            "curl -s -X POST -H 'Content-Type: application/json' -H 'Authorization: Bearer " + m[1].str() +
            "' --data-binary @" + file.string() + " " + server->url() + "rank/submit-score");
        std::filesystem::remove(file);
        ASSERT_NE(sent.output.find("Score submitted"), std::string::npos) << sent.output;
    }
    struct Played {
        std::string output, game;
    };
    // `moment`: the picture's, as the game's own options.
    Played Play(const std::string& name, const std::string& moment, const std::string& actions) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("morvane-records-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "app_info.json")
            << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
        std::ofstream(dir / "settings.json")
            << "{\"rank_server_url\": \"" << server->url() << "\", \"local_player_id\": \"window-player\"}";
        std::filesystem::permissions(dir / "settings.json", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_write);
        std::ofstream(dir / "drive.sh")
            << "#!/bin/sh\ntimeout 250 \"$GAME\" --data-dir \"$DIR\" --frames 100000 "
               "--screenshot \"$SHOT\" "
            << moment << " > \"$DIR/game.out\" 2>&1 &" << kDriveHead << actions << kDriveTail;
        const auto shot = shotFolder() / (name + ".png");
        std::filesystem::remove(shot);
        const auto r = morvane::test::RunCommand("env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                                                 "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 GAME=" +
                                                 std::string(MORVANE_EXECUTABLE) + " DIR=" + dir.string() +
                                                 " SHOT=" + shot.string() +
                                                 " timeout 300 xvfb-run -a -s '-screen 0 1080x1920x24' sh " +
                                                 (dir / "drive.sh").string() + " 2>&1");
        Played p{r.output, morvane::test::ReadFileText(dir / "game.out")};
        std::filesystem::remove_all(dir);
        EXPECT_NE(p.output.find("game exit 0"), std::string::npos) << p.output << p.game;
        EXPECT_EQ(p.game.find("[error]"), std::string::npos) << p.game;
        EXPECT_TRUE(std::filesystem::exists(shot)) << p.game;
        return p;
    }
    static int Count(const std::string& text, const std::string& line) {
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    }
    std::unique_ptr<morvane::test::TestServer> server;
};

#ifdef MORVANE_HAVE_SDL
// A pure, bright red: what "<color=red>" would paint.
bool Red(uint32_t c) {
    return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) < 60 && (c & 0xFF) < 60;
}
// The slider handle's orange.
bool Orange(uint32_t c) {
    const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    return r > 220 && g > 140 && g < 200 && b < 90;
}
int RedPixels(const morvane::test::Picture& p, float x0, float y0, float x1, float y1) {
    return morvane::test::CountPixels(p, x0, y0, x1, y1, Red);
}
#endif

// A click on the menu's Global rank opens the list the menu fetched (the ranking asks for no
// second one): the three runs by score, the rival's nickname in its own letters, never in red,
// and the own-rank line (screenshot).
TEST_F(RecordsInWindow, TheMenusGlobalRankShowsTheFetchedRowsWithTheNicknamesAsTyped) {
    const Played p = Play("global-rank", "--screenshot-on 'GlobalRankMain: rows 3' --screenshot-after 1", "");
    EXPECT_NE(p.game.find("GlobalRankMain: rows 3"), std::string::npos) << p.game;
    EXPECT_EQ(server->requestsTo("top-scores").size(), 1u) << "the menu's fetch serves the ranking";
#ifdef MORVANE_HAVE_SDL
    const morvane::test::Picture shot = morvane::test::LoadPicture(shotFolder() / "global-rank.png");
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(RedPixels(shot, -540, -960, 540, 960), 0) << "the nickname's tag is shown, not obeyed";
#endif
}

// The rows of the three runs with the nickname as typed and the own rank (screenshot); a click
// on the rival's row opens its log, a drag of the slider to the left shows its first turn
// (screenshot).
TEST_F(RecordsInWindow, TheRankingsRowsOpenARunsLogWhoseSliderChoosesTheTurn) {
    const Played p = Play("global-rank-log",
                          "--screenshot-on GameLogMain.Init --screenshot-on 'GameLogMain: line 2' "
                          "--screenshot-on 'GameLogMain: line 0' --screenshot-after 0.5",
                          "press 0 525; said 'GameLogMain.Init'; slide 430 -430 -690");
    EXPECT_NE(p.game.find("GlobalRankMain: rows 3"), std::string::npos) << p.game;
    EXPECT_NE(p.game.find("GameLogMain.Init"), std::string::npos) << p.game;
    const size_t opened = p.game.find("GameLogMain: line 2"); // opened on the last turn
    ASSERT_NE(opened, std::string::npos) << p.game;
    EXPECT_NE(p.game.find("GameLogMain: line 0", opened), std::string::npos) << p.game; // the drag's end
#ifdef MORVANE_HAVE_SDL
    // The picture is of the drag's end: the handle at the slider's left end.
    const morvane::test::Picture shot = morvane::test::LoadPicture(shotFolder() / "global-rank-log.png");
    ASSERT_GT(shot.width, 0);
    EXPECT_GT(morvane::test::CountPixels(shot, -500, -720, -300, -660, Orange), 100);
    EXPECT_EQ(morvane::test::CountPixels(shot, 300, -720, 500, -660, Orange), 0);
#endif
}

// Escape on the log goes back to the ranking once, which shows the rows again (screenshot).
TEST_F(RecordsInWindow, EscapeOnTheLogGoesBackToTheRankingOnce) {
    const Played p = Play("global-rank-back",
                          "--screenshot-on GameLogMain.Init --screenshot-on 'GlobalRankMain: rows 3' "
                          "--screenshot-after 1",
                          "press 0 525; said 'GameLogMain.Init'; xdotool key Escape");
    EXPECT_EQ(Count(p.game, "GlobalRankMain.Init"), 2) << p.game;
    EXPECT_EQ(Count(p.game, "GameLogMain.Init"), 1) << p.game;
    EXPECT_EQ(Count(p.game, "MenuMain.Init"), 1) << "once, on the way in" << p.game;
}

} // namespace
