#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "TestServer.h"
#include "WindowDrive.h"

namespace {

using morvane::test::HaveTool;
using morvane::test::ReadText;

constexpr const char* kCode = "Abc123Def456Ghi";

// The developer's hand through the X server, in canvas units (1080 wide, the middle at 0, y
// up): the administrator button at (-450, 592), the gate's field at (0, 280), its check box at
// (-170, 140) and its close button at (0, 10); the debug button at (-300, 592); the health gauge
// at (0, -625); in the health editor the health field at (30, 260) and its OK at (260, 260).
// Each step waits for what the game says it showed.
const char* const kDrive = R"(#!/bin/sh
out="$DIR/$SHOT.out"
"$GAME" --dev --data-dir "$DIR/$SHOT.data" --continue --frames 100000 --screenshot "$DIR/$SHOT" > "$out" 2>&1 &
pid=$!
wid=$(xdotool search --sync --name '^Morvane$' | head -1)
i=0
until grep -q "Character:" "$out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
sleep 2
eval $(xdotool getwindowgeometry --shell "$wid")
at() { xdotool mousemove --window "$wid" $((WIDTH / 2 + $1 * WIDTH / 1080)) $((HEIGHT / 2 - $2 * WIDTH / 1080)); sleep 0.3; }
said() {
  i=0
  until grep -qF "$1" "$out" || [ $i -ge 300 ]; do sleep 0.1; i=$((i + 1)); done
  sleep 0.5
}
gate() {
  at -450 592; xdotool click 1; said UIDebugPopupAdmin.Open
  at 0 280; xdotool click 1; sleep 1.5; xdotool type --delay 60 "$CODE"; sleep 0.5
  at -170 140; xdotool click 1; sleep 0.5
}
tools() { gate; at 0 10; xdotool click 1; said "UIDebugPopupAdmin.Closed tools shown"; }
health() {
  tools
  at 0 -625; xdotool mousedown 1; sleep 1.2; xdotool mouseup 1; said UIDebugPopupChangeHealthAndArmor.Open
  at 30 260; xdotool click 1; sleep 1.5; xdotool key --delay 100 BackSpace; sleep 0.5
  xdotool type --delay 60 -- "$1"; sleep 0.5
  at 260 260; xdotool click 1; said "UIDebugPopupChangeHealthAndArmor health"
}
case "$SHOT" in
gate.png) gate ;;
tools.png) tools; at -300 592; xdotool click 1; sleep 1 ;;
health.png) health -5 ;;
dead.png) health -999; said "GameOver:"; sleep 2 ;;
esac
kill -TERM $pid
wait $pid
echo "game exit $?"
)";

struct Played {
    std::string output, said;
    morvane::test::Picture shot;
};

class DebugToolsInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
#endif
    }
};

#ifdef MORVANE_HAVE_SDL
using morvane::test::CountNear;
#endif

// With --dev the gate opens from a real click, takes the typed code and its check mark, and its
// close shows the debug set; the health gauge's long press then opens the health editor, whose
// confirm changes health. A run the editor ended submits nothing to the rank server. (The test
// build is a development build: that a release run has none of it is the tools' own test.)
TEST_F(DebugToolsInWindow, TheGateOpensTheToolsAndTheHealthEditorChangesHealth) {
#ifdef MORVANE_HAVE_SDL
    morvane::test::TestServer server;
    ASSERT_TRUE(server.running());
    const auto dir = std::filesystem::temp_directory_path() / ("morvane-debug-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const char* const kShots[] = {"gate.png", "tools.png", "health.png", "dead.png"};
    std::map<std::string, Played> played;
    for (const char* shot : kShots) {
        const auto data = morvane::test::SavedRunFolder(std::string("debug-") + shot, "SavedRun");
        std::ofstream(data / "settings.json") << "{\"rank_server_url\": \"" << server.url()
                                              << "\", \"local_player_id\": \"window-player\", "
                                                 "\"request_timeout_seconds\": 3, \"admin_code\": \""
                                              << kCode << "\"}";
        std::filesystem::rename(data, dir / (std::string(shot) + ".data"));
        Played& p = played[shot];
        p.output = morvane::test::RunUnderXvfb(
                       dir, kDrive, std::string("SDL_AUDIODRIVER=dummy SHOT=") + shot + " CODE=" + kCode)
                       .output;
        p.said = ReadText(dir / (std::string(shot) + ".out"));
        p.shot = morvane::test::LoadPicture(dir / shot);
        EXPECT_NE(p.output.find("game exit 0"), std::string::npos) << shot << p.output << p.said;
        EXPECT_EQ(p.said.find("[error]"), std::string::npos) << shot << p.said;
        ASSERT_GT(p.shot.width, 0) << shot;
    }
    constexpr uint32_t kCheckMark = 0x4DCC73, kButton = 0xF0A93A;
    // The gate with the typed code shows its box, and the tap checked it.
    EXPECT_GT(CountNear(played["gate.png"].shot, -200, 110, -140, 170, kCheckMark, 30), 200);
    // Closed checked: the debug button stands beside the administrator button, its panel open.
    auto debugButton = [](const morvane::test::Picture& p) {
        return CountNear(p, -360, 570, -240, 590, kButton, 30);
    };
    EXPECT_GT(debugButton(played["tools.png"].shot), 200);
    EXPECT_LT(debugButton(played["gate.png"].shot), 20) << "hidden until the gate is passed";
    EXPECT_GT(CountNear(played["tools.png"].shot, -480, 400, 480, 440, kButton, 30), 2000) << "the panel";
    // The editor took 5 of the saved 17.
    EXPECT_NE(played["health.png"].said.find("UIDebugPopupChangeHealthAndArmor health 12"), std::string::npos)
        << played["health.png"].said;
    // The run the editor ended is settled but never reaches the rank server.
    EXPECT_NE(
        played["dead.png"].said.find("GameOver: the run used the developer tools; it is not submitted."),
        std::string::npos)
        << played["dead.png"].said;
    EXPECT_TRUE(server.requestsTo("submit-score").empty());
    // The administrator button itself needs no gate.
    EXPECT_GT(CountNear(played["tools.png"].shot, -510, 570, -390, 590, kButton, 30), 200);
    const auto keep = std::filesystem::current_path() / "debug-screenshots";
    std::filesystem::create_directories(keep);
    for (const char* shot : kShots)
        std::filesystem::copy_file(dir / shot, keep / shot,
                                   std::filesystem::copy_options::overwrite_existing);
    if (!HasFailure())
        std::filesystem::remove_all(dir);
#endif
}

} // namespace
