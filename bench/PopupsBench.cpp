/*
 * Times the game's popup windows inside a continued run: whole open-choose-close cycles, opening
 * alone, the class unlock and the stats popup. Each benchmark names its own temporary folder, gets
 * its screen from OpenScreen and finishes with EndRun, also when the set-up fails. Where the game
 * has to progress, bench::StepUntil steps frames until a condition holds and returns how many it
 * took, or a negative value on failure. The three choice popups share RunPopup and differ in the
 * closing event, the window type and the callback that makes the choice.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSupport.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "game/ChoicePopups.h"
#include "game/GameMain.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/popups/UIGamePopups.h"
#include "ui/popups/UIItemShop.h"
#include "ui/popups/UILevelUp.h"
#include "ui/popups/UIPopupUnlockClass.h"
#include "ui/popups/UIUpgrade.h"
#include "ui/stats/UIStats.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

// A continued run with the popup windows, input open; null (the benchmark failed) when the
// input never opened.
UIGamePopups* OpenScreen(benchmark::State& state, const fs::path& folder) {
    platform::Log::SetEcho(false);
    bench::ContinueRun(folder, bench::CoinCell);
    BuildGamePopups();
    PlayerManager* player = GameMain::instance()->playerManager.get();
    // A negative result means the wait failed; the null return tells the caller to skip its loop
    // and only end the run.
    if (bench::StepUntil(
            state, [player] { return player->IsInputOpen(); }, "the first turn's input") < 0)
        return nullptr;
    return platform::Runtime::Instance().findObjectOfType<UIGamePopups>();
}

// One popup from Open to its closing event, frames stepped: the offers drawn and shown, a
// choice made through the window, OK, the slide-out and the closing event.
template <eEventType Closed, class Choose>
void RunPopup(benchmark::State& state, const char* folderName, ePopupType type, Choose choose) {
    const fs::path folder = fs::temp_directory_path() / folderName;
    UIGamePopups* screen = OpenScreen(state, folder);
    if (!screen) {
        bench::EndRun(folder);
        return;
    }
    UIGamePopups& windows = *screen;
    // Static so that the captureless handler can reach it. Each instantiation of the template has
    // its own counter, and it is not reset between runs, so the loop compares it with an earlier
    // reading and not with zero.
    static int closed = 0;
    // Only the address matters: it gives the subscription a key that stays the same each time this
    // instantiation runs.
    static const char tag = 0;
    Events::Subscribe<Closed>(EventHandler<>::Keyed(&tag, &tag, [](short) { ++closed; }));
    long frames = 0;
    for (auto _ : state) {
        // Read before Open, so a close at any later point of the iteration ends the wait. With
        // closed at 4 the wait ends at 5 or more; more than one count for a single close would do
        // no harm.
        const int before = closed;
        windows.Open(type);
        choose(windows);
        const long taken = bench::StepUntil(
            state, [before] { return closed > before; }, "the popup to close");
        if (taken < 0)
            break;
        frames += taken;
    }
    // The total is divided by the iteration count: 300 frames over 10 iterations are reported as
    // 30.
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    bench::EndRun(folder);
}

void BM_ItemShopPopup(benchmark::State& state) {
    RunPopup<eEventType::CLOSED_ITEM_SHOP>(state, "morvane-bench-shop", ePopupType::ITEM_SHOP,
                                           [](UIGamePopups& w) {
                                               // The choice goes through the window and the
                                               // confirmation through the model; the OK starts the
                                               // closing that RunPopup waits for.
                                               w.uiItemShop.get()->SelectCellView(1);
                                               ShopModel()->OnOkClicked();
                                           });
}
BENCHMARK(BM_ItemShopPopup)->Unit(benchmark::kMillisecond);

void BM_LevelUpPopup(benchmark::State& state) {
    RunPopup<eEventType::CLOSED_LEVELUP>(state, "morvane-bench-levelup", ePopupType::LEVEL_UP,
                                         [](UIGamePopups& w) {
                                             // Two cells are clicked before OK, where the shop and
                                             // the upgrade popup take one selection.
                                             w.uiLevelUp.get()->CellViewButtonClicked(0);
                                             w.uiLevelUp.get()->CellViewButtonClicked(1);
                                             LevelUpModel()->OnOkClicked();
                                         });
}
BENCHMARK(BM_LevelUpPopup)->Unit(benchmark::kMillisecond);

void BM_UpgradePopup(benchmark::State& state) {
    RunPopup<eEventType::CLOSED_UPGRADE>(state, "morvane-bench-upgrade", ePopupType::UPGRADE,
                                         [](UIGamePopups& w) {
                                             w.uiUpgrade.get()->SelectCellView(2);
                                             UpgradeModel()->OnOkClicked();
                                         });
}
BENCHMARK(BM_UpgradePopup)->Unit(benchmark::kMillisecond);

// Opening alone: the draw and the texts of each window (no frames).
void BM_PopupOpenOnly(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-popup-open";
    UIGamePopups* screen = OpenScreen(state, folder);
    if (!screen) {
        bench::EndRun(folder);
        return;
    }
    UIGamePopups& windows = *screen;
    // The type arrives as the integer registered with Arg below and is cast back, so one function
    // serves three popups and each gets its own result line.
    const ePopupType type = ePopupType(state.range(0));
    ChoicePopups& models = *GameMain::instance()->choicePopups.get();
    for (auto _ : state) {
        windows.Open(type);
        // Puts the models straight back to closed without stepping the closing frames. All three
        // are set, whichever was opened, so the line needs no branch on the type. Without it the
        // next Open would meet the state the previous one left behind.
        models.uiItemShop.state = models.uiLevelUp.state = models.uiUpgrade.state =
            ChoicePopup::eState::close;
    }
    bench::EndRun(folder);
}
BENCHMARK(BM_PopupOpenOnly)
    ->Arg(int(ePopupType::ITEM_SHOP))
    ->Arg(int(ePopupType::LEVEL_UP))
    ->Arg(int(ePopupType::UPGRADE))
    ->Unit(benchmark::kMicrosecond);

// The class unlock of a Ranger's trophy: shown, closed, input back 0.1 s later.
void BM_ClassUnlockPopup(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-unlock";
    UIGamePopups* screen = OpenScreen(state, folder);
    if (!screen) {
        bench::EndRun(folder);
        return;
    }
    UIGamePopups& windows = *screen;
    PlayerManager* player = GameMain::instance()->playerManager.get();
    long frames = 0;
    for (auto _ : state) {
        windows.uiPopupUnlockClass.get()->Show();
        windows.uiPopupUnlockClass.get()->Close();
        // No frame is stepped between Show and Close, so the count covers only the frames from
        // there until the input is open.
        const long taken = bench::StepUntil(
            state, [player] { return player->IsInputOpen(); }, "the input");
        if (taken < 0)
            break;
        frames += taken;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    bench::EndRun(folder);
}
BENCHMARK(BM_ClassUnlockPopup)->Unit(benchmark::kMillisecond);

// The stats popup from the Stats tap to its first laid-out frame with the panel shown: the
// header, the five slots and the 25 rows written, the dim faded in (0.1 s of frames); then
// closed, input back.
void BM_StatsPopup(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "morvane-bench-stats";
    // The returned screen is only tested for null here; the stats window is a separate object,
    // looked up below.
    if (!OpenScreen(state, folder)) {
        bench::EndRun(folder);
        return;
    }
    UIStats& stats = *platform::Runtime::Instance().findObjectOfType<UIStats>(true);
    // A plain reference that shares no ownership, so the game has to keep this character alive
    // through all iterations.
    Character& hero = *GameMain::instance()->GetCharacter();
    long frames = 0;
    for (auto _ : state) {
        stats.Open(hero);
        const long taken = bench::StepUntil(
            state,
            [&stats] {
                // Fetched again at each check and tested for null first, so an absent panel counts
                // as not shown yet and the wait goes on.
                const platform::Object* panel = stats.mainGo.get();
                return panel && panel->activeInHierarchy();
            },
            "the panel");
        if (taken < 0)
            break;
        frames += taken;
        // Closing is inside the timed loop, but no frame is stepped after it before the next Open.
        // The frame counter therefore adds up only the waits for the panel.
        stats.Close();
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    bench::EndRun(folder);
}
BENCHMARK(BM_StatsPopup)->Unit(benchmark::kMillisecond);

} // namespace
