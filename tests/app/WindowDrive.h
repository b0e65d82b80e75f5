#pragma once
// Playing the real executable in a window under Xvfb, with X mouse events from xdotool, and
// reading what it drew from its screenshots.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

#ifdef MORVANE_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace morvane::test {

inline bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first number after "key": in a saved game (the hero's and the run's fields are unique).
inline double JsonNumber(const std::string& json, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + key + "\": ?(-?[0-9.]+)")))
        return -1;
    return std::stod(m[1]);
}

// A data folder holding the saved run of a fixture (its text changed by `edit`, if given) and
// the application record of this version, so that the game continues it.
inline std::filesystem::path SavedRunFolder(const std::string& name, const std::string& fixture,
                                            const std::function<void(std::string&)>& edit = {}) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("morvane-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "app_info.json") << "{\n  \"version\": \"" << platform::version() << "\"\n}";
    std::string saved = ReadText(std::string(MORVANE_TEST_FIXTURES) + "/" + fixture + "/game_info.json");
    if (edit)
        edit(saved);
    std::ofstream(dir / "game_info.json") << saved;
    return dir;
}

// The run's pictures copied into `folder` of the build's test folder, to be looked at; the run's
// own folder is removed unless the test failed (then it stays to be looked into).
inline void KeepPictures(const std::filesystem::path& dir, const std::string& folder,
                         std::initializer_list<const char*> shots, bool failed) {
    const auto kept = std::filesystem::current_path() / folder;
    std::filesystem::create_directories(kept);
    for (const char* shot : shots)
        if (std::filesystem::exists(dir / shot))
            std::filesystem::copy_file(dir / shot, kept / shot,
                                       std::filesystem::copy_options::overwrite_existing);
    if (!failed && !dir.empty())
        std::filesystem::remove_all(dir);
}

// Runs `script` (sh, with $GAME the executable and $DIR the folder) under a fresh Xvfb screen.
// X11 and D-Bus keep allocations past their unloading at exit: no leak check for these runs.
inline CommandResult RunUnderXvfb(const std::filesystem::path& dir, const std::string& script,
                                  const std::string& environment = "SDL_AUDIODRIVER=dummy") {
    std::ofstream(dir / "drive.sh") << script;
    return RunCommand("env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + environment +
                      " ASAN_OPTIONS=detect_leaks=0 GAME=" + std::string(MORVANE_EXECUTABLE) +
                      " DIR=" + dir.string() + " timeout 240 xvfb-run -a -s '-screen 0 1080x1920x24' sh " +
                      (dir / "drive.sh").string() + " 2>&1");
}

// Shell lines for the drive scripts of the out-of-game screens, once the game runs: the window's
// id, `wait_log TEXT [N]` (waits, up to 60 s, until the game has logged TEXT N times, default
// once) and `at X Y` (a click at a point of a screen's layout: reference 1080 x 1920 from its
// centre, y up, in the view's 9 : 16). They end once the title screen is up. The window is
// looked for only then: on a loaded machine the window system may still be replacing the
// first window the game made, whose id then names nothing.
inline const char* const kScreenDriveHelpers = R"(
wait_log() { i=0; until [ $(grep -c "$1" "$DIR/game.out") -ge ${2:-1} ] || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done; }
wait_log "TitleMain.Init"
sleep 0.5
wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
eval $(xdotool getwindowgeometry --shell "$wid")
vh=$HEIGHT
if [ $((WIDTH * 16)) -lt $((HEIGHT * 9)) ]; then vh=$((WIDTH * 16 / 9)); fi
at() { xdotool mousemove --window "$wid" $((WIDTH / 2 + $1 * vh / 1920)) $((HEIGHT / 2 - $2 * vh / 1920)); sleep 0.3; xdotool click 1; }
)";

// From the title to the menu by hand: a click anywhere, then the menu's start.
inline const char* const kTitleToMenu = R"(
at 0 0
wait_log "MenuMain.Start"
sleep 1
)";

// Shell lines for the drive scripts: the window's id once the game screen is up, and the
// board's cells in window pixels. The camera shows twelve board units from the view's top to
// its bottom, centred on the board; the view is the window in the layout's 9 : 16.
inline const char* const kDriveHelpers = R"(
wait_for_board() {
  i=0
  until grep -q "Character:" "$DIR/game.out" || [ $i -ge 600 ]; do sleep 0.1; i=$((i + 1)); done
  sleep 2
  wid=$(xdotool search --sync --name '^Morvane$' | tail -1)
}
measure() {
  eval $(xdotool getwindowgeometry --shell "$wid")
  vh=$HEIGHT
  if [ $((WIDTH * 16)) -lt $((HEIGHT * 9)) ]; then vh=$((WIDTH * 16 / 9)); fi
  u=$((vh / 12))
}
x() { echo $((WIDTH / 2 + ($1 * 2 - 5) * u / 2)); }
y() { echo $((HEIGHT / 2 - ($1 * 2 - 5) * u / 2)); }
)";

#ifdef MORVANE_HAVE_SDL
// A screenshot's pixels as 0xAARRGGBB, row by row from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline Picture LoadPicture(const std::filesystem::path& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return picture;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return picture;
    picture.width = argb->w;
    picture.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(y) * argb->pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return picture;
}

// The pixel at a point of the layout (reference 1080 x 1920 from its centre, y up) in a picture
// of the window, whose view keeps the layout's 9 : 16.
inline uint32_t LayoutPixel(const Picture& p, int x, int y) {
    int vh = p.height;
    if (p.width * 16 < p.height * 9)
        vh = p.width * 16 / 9;
    return p.at(p.width / 2 + x * vh / 1920, p.height / 2 - y * vh / 1920);
}

// Whether two pixels are the same colour but for a little shading (16 of 255 a channel).
inline bool NearColour(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 16)
            return false;
    return true;
}

// Pixels of a rectangle in canvas units (1080 across the window, the middle at 0, y up) that
// pass `test` (of 0xAARRGGBB).
template <class Test> int CountPixels(const Picture& p, float x0, float y0, float x1, float y1, Test test) {
    const double scale = double(p.width) / 1080.0;
    int n = 0;
    for (int py = int(p.height / 2.0 - y1 * scale); py <= int(p.height / 2.0 - y0 * scale); ++py)
        for (int px = int(p.width / 2.0 + x0 * scale); px <= int(p.width / 2.0 + x1 * scale); ++px)
            if (px >= 0 && py >= 0 && px < p.width && py < p.height && test(p.at(px, py)))
                ++n;
    return n;
}

// Pixels within `tolerance` of the colour (0xRRGGBB) in a canvas rectangle (x0, y0)-(x1, y1):
// canvas units, 1080 wide, the middle at 0, y up.
inline int CountNear(const Picture& p, float x0, float y0, float x1, float y1, uint32_t rgb, int tolerance) {
    const double scale = double(p.width) / 1080.0;
    int n = 0;
    for (int py = int(p.height / 2.0 - y1 * scale); py <= int(p.height / 2.0 - y0 * scale); ++py)
        for (int px = int(p.width / 2.0 + x0 * scale); px <= int(p.width / 2.0 + x1 * scale); ++px) {
            if (px < 0 || py < 0 || px >= p.width || py >= p.height)
                continue;
            const uint32_t c = p.at(px, py);
            bool near = true;
            for (int shift : {16, 8, 0})
                near = near && std::abs(int(c >> shift & 0xFF) - int(rgb >> shift & 0xFF)) <= tolerance;
            n += near ? 1 : 0;
        }
    return n;
}
#endif

} // namespace morvane::test
