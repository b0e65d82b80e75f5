#include "boot/GameScreens.h"

#include <utility>

#include "debug/GameDebugPopups.h"
#include "debug/TestScreens.h"
#include "debug/classeditor/HomeDeveloperTools.h"
#include "foundation/app/App.h"
#include "game/GameDebugHooks.h"
#include "platform/Scenes.h"
#include "scenes/BlockGuideMain.h"
#include "scenes/GameLogMain.h"
#include "scenes/GlobalRankMain.h"
#include "scenes/HomeMain.h"
#include "scenes/LoadingSceneMain.h"
#include "scenes/LogoSceneMain.h"
#include "scenes/MenuMain.h"
#include "scenes/ResultMain.h"
#include "scenes/ScoreMain.h"
#include "scenes/StorySceneMain.h"
#include "scenes/TitleMain.h"
#include "scenes/UsageStatisticsMain.h"
#include "scenes/edit/EditMain.h"
#include "ui/GameDisplay.h"
#include "ui/popups/UIGamePopups.h"

namespace morvane {

namespace {

// How App hands a screen's controller its Init: through the screen's Initialize...Scene.
template <void (App::*Initialize)()> void initWithNothing(App& app, SceneParameters) {
    (app.*Initialize)();
}
template <void (App::*Initialize)(SceneParameters)> void initWithRecord(App& app, SceneParameters param) {
    (app.*Initialize)(std::move(param));
}

// The game screen's driver with its display, the windows that show its popups and, in
// development builds, the developers' tools.
void BuildGameSceneWithWindows() {
    BuildGameSceneWithDisplay();
    BuildGamePopups();
    BuildGameDebugPopups();
}

// The home screen with, in development builds, its class editor and administrator gate.
void BuildHomeSceneWithTools() {
    BuildHomeScene();
    BuildHomeDeveloperTools();
}

constexpr bool kWaits = true;
constexpr bool kMovesOn = false;

const ScreenEntry kScreens[] = {
    {"LogoScene", BuildLogoScene, nullptr, kMovesOn},
    {"TitleScene", BuildTitleScene, initWithNothing<&App::InitializeTitleScene>, kWaits},
    {"LoadingScene", BuildLoadingScene, nullptr, kMovesOn},
    {"MenuScene", BuildMenuScene, initWithNothing<&App::InitializeMenuScene>, kWaits},
    {"HomeScene", BuildHomeSceneWithTools, initWithRecord<&App::InitializeHomeScene>, kWaits},
    {"EditScene", BuildEditScene, initWithRecord<&App::InitializeEditScene>, kWaits},
    {"StoryScene", BuildStoryScene, initWithRecord<&App::InitializeStoryScene>, kWaits},
    {"GameScene", BuildGameSceneWithWindows, initWithRecord<&App::InitializeGameScene>, kWaits},
    {"ResultScene", BuildResultScene, initWithRecord<&App::InitializeResultScene>, kWaits},
    {"ScoresScene", BuildScoresScene, initWithNothing<&App::InitializeScoresScene>, kWaits},
    {"GlobalRankScene", BuildGlobalRankScene, initWithNothing<&App::InitializeGlobalRankScene>, kWaits},
    {"GameLogScene", BuildGameLogScene, initWithRecord<&App::InitializeGameLogScene>, kWaits},
    // Sets itself up when it starts: the dispatcher has nothing to hand it.
    {"UsageStatisticsScene", BuildUsageStatisticsScene, nullptr, kWaits},
    {"BlockGuideScene", BuildBlockGuideScene, initWithNothing<&App::InitializeBlockGuideScene>, kWaits},
};

// The designers' test screens: only where the development tools exist (--dev --screen NAME).
// Each sets itself up when it starts and then stays until the window is closed.
const ScreenEntry kTestScreens[] = {
    {"BlockSelectSimulationScene", BuildBlockSelectSimulationScene, nullptr, kWaits},
    {"BlockGeneratorByWeightScene", BuildBlockGeneratorByWeightScene, nullptr, kWaits},
    {"MonsterStatsScene", BuildMonsterStatsScene, nullptr, kWaits},
    {"EnemyDamageScene", BuildEnemyDamageScene, nullptr, kWaits},
    {"GoldBalanceCurveScene", BuildGoldBalanceCurveScene, nullptr, kWaits},
    {"ScratchTestScene", BuildScratchTestScene, nullptr, kWaits},
    {"BezierCurveScene", BuildBezierCurveScene, nullptr, kWaits},
    {"LineGraphScene", BuildLineGraphScene, nullptr, kWaits},
    {"InsidePathScene", BuildInsidePathScene, nullptr, kWaits},
    {"ExperienceDifferencesScene", BuildExperienceDifferencesScene, nullptr, kWaits},
    {"ExpandViewScene", BuildExpandViewScene, nullptr, kWaits},
    {"LetterBoxScene", BuildLetterBoxScene, nullptr, kWaits},
};

class GameScreenTable : public IScreenTable {
public:
    const ScreenEntry* Find(std::string_view name) const override {
        for (const ScreenEntry& screen : kScreens)
            if (name == screen.name)
                return &screen;
        if (GameDebugHooks::Available())
            for (const ScreenEntry& screen : kTestScreens)
                if (name == screen.name)
                    return &screen;
        return nullptr;
    }
};

} // namespace

std::span<const ScreenEntry> GameScreens() {
    return kScreens;
}

std::span<const ScreenEntry> TestScreens() {
    return kTestScreens;
}

bool ScreenWaitsForPlayer(const std::string& name) {
    if (name.empty())
        return false;
    static const GameScreenTable table;
    const ScreenEntry* screen = table.Find(name);
    return !screen || screen->waitsForPlayer;
}

void RegisterGameScreens() {
    auto& scenes = platform::SceneManager::Instance();
    for (const ScreenEntry& screen : kScreens)
        scenes.RegisterScene(screen.name, screen.build);
    if (GameDebugHooks::Available())
        for (const ScreenEntry& screen : kTestScreens)
            scenes.RegisterScene(screen.name, screen.build);
    // The table holds no state, so one installation serves the whole process.
    static const GameScreenTable table;
    static const Slot<const IScreenTable>::Token installed = App::Screens().Install(table);
    (void)installed;
}

} // namespace morvane
