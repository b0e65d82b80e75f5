#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include <unistd.h>

#include "WindowDrive.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Version.h"

namespace {

namespace fs = std::filesystem;
using namespace morvane;
using namespace morvane::test;

constexpr const char* kCode = "Mv7Kq2Tz9Lp4Xw1";

// From the title to the home screen by the menu's New game; there the administrator button, the
// access code typed through the window, the box checked and the gate closed open the class
// editor, where the Ranger is set to level 10 and the alert answered. The game takes its picture
// at the line the test names and quits. Points are layout units (1080 x 1920, the middle at 0, y up).
const std::string kDrive = std::string("#!/bin/sh\n") + R"(
timeout 200 "$GAME" --dev --data-dir "$DIR/data" --frames 100000 --screenshot "$DIR/$SHOT" --screenshot-on "$MOMENT" \
  --screenshot-after 0.5 > "$DIR/game.out" 2>&1 &
pid=$!
)" + kScreenDriveHelpers + kTitleToMenu +
                           R"(
at 0 270
wait_log "HomeMain.Init"
sleep 1
at -400 -850
wait_log "UIDebugPopupAdmin.Open"
sleep 0.5
at 0 280
sleep 2
xdotool type --delay 60 "$CODE"
sleep 1
at -170 140
sleep 1
at 0 10
wait_log "UIDebugPopupModifyClass.Open"
sleep 0.5
at -180 440
sleep 0.3
at -170 -70
sleep 1.5
xdotool type --delay 60 "10"
sleep 0.5
at 200 -70
wait_log "UIDebugPopupModifyClassAlert.Open"
sleep 0.5
at 0 -80
if [ "$SHOT" = home.png ]; then
  sleep 0.5
  at 0 -360
fi
wait $pid
echo "game exit $?"
)";

// A player with the Adventurer and a Ranger of level 3; no hero yet.
std::string SavedClasses() {
    DataManager::Instance().LoadAllData();
    GameInfo info;
    info.CreateNew();
    for (auto [type, level] : {std::pair{eClassType::Adventurer, 1}, {eClassType::Ranger, 3}}) {
        auto entry = std::make_shared<UnlockedClassInfo>();
        entry->CreateNew(type);
        while (entry->level < level)
            GameManager::ApplyClassLevelReward(*entry, ++entry->level);
        info.unlockedClassInfos.push_back(entry);
    }
    return info.ToJson();
}

class ClassEditorInWindow : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef MORVANE_HAVE_SDL
        GTEST_SKIP() << "built without the window front end";
#else
        if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        dir = fs::temp_directory_path() / ("morvane-class-editor-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "app_info.json")
            << "{\n  \"version\": \"" << platform::version() << "\"\n}";
        std::ofstream(dir / "data" / "game_info.json") << SavedClasses();
        std::ofstream(dir / "data" / "settings.json") << "{\"admin_code\": \"" << kCode << "\"}";
        std::ofstream(dir / "data" / "preferences.json") << R"({
  "PlayerPrefsKeys": "{\"keys\":[\"Language\"]}",
  "Language": "en", "Language_type": "String"
})";
#endif
    }
    // The screenshots stay in the build folder for a look.
    void TearDown() override {
        const auto folder = fs::current_path() / "class-editor-screenshots";
        fs::create_directories(folder);
        for (const char* shot : {"editor.png", "home.png"})
            if (fs::exists(dir / shot))
                fs::copy_file(dir / shot, folder / shot, fs::copy_options::overwrite_existing);
        if (!HasFailure())
            fs::remove_all(dir);
    }
    CommandResult Drive(const std::string& shot, const std::string& moment) {
        return RunUnderXvfb(dir, kDrive,
                            "SDL_AUDIODRIVER=dummy CODE=" + std::string(kCode) + " SHOT=" + shot +
                                " MOMENT='" + moment + "'");
    }
    // The saved level of a class in game_info.json.
    int SavedLevel(int classType) {
        const std::string saved = ReadText(dir / "data" / "game_info.json");
        std::smatch m;
        const std::regex entry("\"classType\": ?" + std::to_string(classType) +
                               ",[^}]*?\"level\": ?([0-9]+)");
        return std::regex_search(saved, m, entry) ? std::stoi(m[1]) : -1;
    }
    fs::path dir;
};

TEST_F(ClassEditorInWindow, TheGateOpensTheEditorWhereLevelTenIsSetOnTheRanger) {
    ASSERT_EQ(SavedLevel(101), 3);
    const auto r = Drive("editor.png", "UIDebugPopupModifyClassAlert.Close");
    const std::string game = ReadText(dir / "game.out");
    ASSERT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(
        game.find("UIDebugPopupModifyClassAlert.Open: Changing the level of Ranger from Lv.3 to Lv.10."),
        std::string::npos)
        << game;
    EXPECT_EQ(SavedLevel(101), 10) << ReadText(dir / "data" / "game_info.json");
    EXPECT_TRUE(fs::exists(dir / "editor.png"));
    EXPECT_EQ(game.find("[error]"), std::string::npos) << game;
}

TEST_F(ClassEditorInWindow, ClosingTheEditorShowsTheNewLevelOnTheHomeScreensCell) {
    const auto r = Drive("home.png", "UIDebugPopupModifyClass.Close");
    const std::string game = ReadText(dir / "game.out");
    ASSERT_NE(r.output.find("game exit 0"), std::string::npos) << r.output << game;
    EXPECT_NE(game.find("The class editor closed on Ranger"), std::string::npos) << game;
    EXPECT_EQ(SavedLevel(101), 10);
    EXPECT_TRUE(fs::exists(dir / "home.png"));
}

} // namespace
