/*
 * Times the mirroring of balance files from a spawned local server, and the round trip of a saved
 * game through the cloud store. ContentServerProcess writes the files, starts the server and keeps
 * the settings that lead to it; startWorld puts those settings into a data folder, and mirrorOnce
 * then steps frames until the login manager has finished. The cloud benchmark uses the same
 * startWorld with no server of its own, and its waits are capped by a count of frames instead of
 * by real time.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchSupport.h"
#include "foundation/core/GameConstants.h"
#include "foundation/records/DungeonInfo.h"
#include "online/CloudSaveManager.h"
#include "online/LoginManager.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"

extern char** environ;

namespace {

using namespace morvane;
using namespace morvane::platform;
namespace fs = std::filesystem;

// The loopback test server on a content folder of 4 difficulties x 10 patterns x 20 tables.
struct ContentServerProcess {
    // Holds the served content, the server's state and the mirror's data folder, so removing it
    // clears all three.
    fs::path root;
    pid_t pid = -1;
    std::string settings; // settings.json members

    // Writes the content before the server starts, then reads the server's output for the address
    // that goes into settings.
    ContentServerProcess() {
        root =
            fs::temp_directory_path() / ("morvane-bench-content-" + std::to_string(std::random_device{}()));
        const fs::path content = root / "content";
        std::string manifest = "{\"version\": 1, \"updates\": [";
        const char* difficulties[] = {"Easy", "Normal", "Hard", "VeryHard"};
        for (int d = 0; d < 4; ++d) {
            manifest +=
                std::string(d ? ", " : "") + "{\"difficulty\": \"" + difficulties[d] + "\", \"patterns\": [";
            for (int p = 0; p < 10; ++p) {
                const std::string name = "pattern_" + std::to_string(p);
                manifest += std::string(p ? ", " : "") + "\"" + name + "\"";
                // The path member names the folder of the tables, not the pattern: pattern_3 of
                // Easy lists Easy_key0 to Easy_key19, whose files lie in Balances/Easy/3.
                std::string pattern = "{\"path\": \"" + std::to_string(p) + "\", \"csv_files\": [";
                for (int t = 0; t < 20; ++t) {
                    const std::string table = std::string(difficulties[d]) + "_key" + std::to_string(t);
                    pattern +=
                        std::string(t ? ", " : "") + "{\"version\": \"1\", \"filename\": \"" + table + "\"}";
                    const fs::path file =
                        content / "Balances" / difficulties[d] / std::to_string(p) / (table + ".csv");
                    fs::create_directories(file.parent_path());
                    std::ofstream out(file);
                    // Tables of one pattern differ by their offset: table 3 holds 3, 10, 17 and so
                    // on up to 59 * 7 + 3 = 416.
                    for (int line = 0; line < 60; ++line)
                        out << (line * 7 + t) << "\n";
                }
                // The temporary stream closes at the end of the statement, so the file is complete
                // before the server is spawned.
                std::ofstream(content / "Balances" / difficulties[d] / (name + ".json")) << pattern << "]}";
            }
            manifest += "]}";
        }
        std::ofstream(content / "Balances" / "balances.json") << manifest << "]}";

        // Port 0 asks the system for a free port, which is why the address has to be read back
        // from the output.
        std::vector<std::string> args = {MORVANE_TEST_SERVER,
                                         "--port",
                                         "0",
                                         "--state",
                                         (root / "state").string(),
                                         "--content",
                                         content.string(),
                                         "--content-password",
                                         "benchpwd"};
        // These pointers lead into the strings of args, which must stay alive and unchanged until
        // the spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // The parent has closed its own write end, so a server that exits makes read return 0 and
        // ends the loop instead of leaving it waiting.
        std::string text;
        // At most 200 rounds of up to 100 ms each, about 20 s of silence. The text is gathered
        // across reads because a line may arrive in pieces.
        for (int i = 0; i < 200 && text.find("local_player_id=") == std::string::npos; ++i) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, size_t(n));
        }
        ::close(out[0]);
        const size_t at = text.find("content_server_url=");
        // 19 is the length of "content_server_url=". With the key at offset 0 and the line's end
        // at 41, the address is the 22 characters from offset 19.
        const std::string url = text.substr(at + 19, text.find('\n', at) - at - 19);
        settings = "\"content_server_url\": \"" + url +
                   "\", \"content_login_path\": \"/api/login\", \"content_account\": \"morvane\", "
                   "\"content_password\": \"benchpwd\"";
    }
    ~ContentServerProcess() {
        // A pid still at -1 must not reach kill, where it stands for every process the caller may
        // signal. The wait reaps the child and lets it end before its folder goes.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void startWorld(const fs::path& data, const std::string& settings) {
    Singletons::ResetAll();
    Runtime::Reset();
    fs::create_directories(data);
    Storage::Instance().SetDataFolder(data);
    // The settings come as bare members and get their braces here. The file is written and closed
    // before both Unload calls.
    std::ofstream(data / "settings.json") << "{" << settings << "}";
    Settings::Instance().Unload();
    Preferences::Instance().Unload();
}

// Frames stepped while the answers come in real time (at most a minute).
template <class P> long stepWhileWaiting(P&& done) {
    // The limit is real time, not frames, because the answers come from another process. The frame
    // count is returned even when the limit ends the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    long frames = 0;
    while (!done() && std::chrono::steady_clock::now() < end) {
        Runtime::Instance().step(Runtime::kDefaultStep);
        ++frames;
        // A short sleep leaves the processor to the pending work; with none pending, frames follow
        // each other at once.
        if (Runtime::BackgroundWorkPending())
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return frames;
}

long mirrorOnce() {
    Handle<LoginManager> mirror = Object::CreateWith<LoginManager>("LoginManager").handle<LoginManager>();
    // The handle is checked before use, as the object may be gone by the time a frame ends.
    const long frames = stepWhileWaiting([&] { return mirror.get() && mirror.get()->Finished(); });
    mirror.get()->object().destroy();
    // One more frame lets the destroyed object go before another mirror is made.
    Runtime::Instance().step(Runtime::kDefaultStep);
    return frames;
}

// A first mirror of 800 tables (every pattern and table fetched and written) from the loopback
// server, and a run against the unchanged server (the manifest and the 40 patterns only).
void BM_BalanceMirror(benchmark::State& state) {
    // Argument 0 times first mirrors; argument 1 times repeat runs, after one untimed mirror has
    // filled the folder.
    const bool unchanged = state.range(0) == 1;
    ContentServerProcess server;
    const fs::path data = server.root / "data";
    startWorld(data, server.settings);
    if (unchanged)
        mirrorOnce();
    long files = 0;
    for (auto _ : state) {
        if (!unchanged) {
            state.PauseTiming();
            // Without this, every pass after the first would find the files already there. The
            // removal is kept out of the timing.
            fs::remove_all(data / "Balances");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(mirrorOnce());
    }
    std::error_code ec;
    // Counts what lies on disk after the last pass; if the folder cannot be opened, the loop is
    // empty and the count stays 0.
    for (const auto& entry : fs::recursive_directory_iterator(data / "Balances", ec))
        files += entry.is_regular_file() ? 1 : 0;
    state.counters["files"] = double(files);
    Runtime::Reset();
    Singletons::ResetAll();
    Storage::Instance().ClearDataFolder();
}
// Real time is reported because much of a mirror is spent waiting for the server, which this
// process's CPU time would not show.
BENCHMARK(BM_BalanceMirror)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The whole saved state with a 2,000-line game log made into the cloud record from the local
// files, uploaded to the folder store and read back.
void BM_CloudRoundTrip(benchmark::State& state) {
    // The random suffix keeps runs side by side out of each other's folders.
    const fs::path data =
        fs::temp_directory_path() / ("morvane-bench-cloud-" + std::to_string(std::random_device{}()));
    startWorld(data, "");
    auto row = [](int r) {
        std::vector<std::shared_ptr<BlockInfo>> cells;
        for (int c = 0; c < 6; ++c)
            cells.push_back(bench::CoinCell(r, c));
        return cells;
    };
    GameInfo game;
    game.CreateNew();
    game.dungeonInfo = std::make_shared<DungeonInfo>();
    for (int r = 0; r < 6; ++r)
        game.dungeonInfo->boardInfos.push_back(row(r));
    GameLogInfo log;
    std::vector<std::string> lines;
    // The log lines differ only in their turn number, so the size of the record is the same on
    // every run.
    for (int turn = 1; turn <= 2000; ++turn)
        lines.push_back(
            std::to_string(turn) +
            ",2024-03-05 12:00:00,Normal,Adventurer,Human,3,120,80,18,40,12,4,7,6,5,2,12.5,3,0.33,0,1,0,0,"
            "3|17|22|-1,0,0,1,0");
    log.SetLogs(std::move(lines));
    Storage& storage = Storage::Instance();
    (void)storage.WriteAllText(GameConstants::GAME_INFO_PATH, game.ToJson());
    (void)storage.WriteAllText(GameConstants::GAME_LOG_PATH, log.ToJson());
    (void)storage.WriteAllText(GameConstants::APP_INFO_PATH, "{\n  \"version\": \"0.1.0\"\n}");
    (void)storage.WriteAllText(GameConstants::HIGHSCORE_INFO_PATH, R"({"version":"0.1.0","scoreInfos":[]})");
    CloudSaveManager& cloud = Object::CreateWith<CloudSaveManager>("CloudSaveManager");
    // The first synchronisation is waited for here, outside the timed loop.
    if (bench::StepUntil(
            state, [&] { return cloud.isCloudSynchronized; }, "the store's synchronisation") < 0)
        return;
    size_t bytes = 0;
    for (auto _ : state) {
        cloud.Save(cloud.CreateCloudSaveInfoFromLocalSavedFiles());
        // Read comes only after the uploads have drained, so that it does not overtake the save
        // just made.
        if (bench::StepUntil(
                state, [&] { return cloud.PendingUploads() == 0; }, "the upload") < 0)
            break;
        std::optional<CloudSaveManager::CloudSaveInfo> back = cloud.Read();
        benchmark::DoNotOptimize(back.has_value());
        // Holds log lines, not bytes: those read back in the last pass, or 0 when no record or no
        // log came back.
        bytes = back && back->gameLogInfo ? back->gameLogInfo->Logs().size() : 0;
    }
    state.counters["log_lines"] = double(bytes);
    Runtime::Reset();
    Singletons::ResetAll();
    Storage::Instance().ClearDataFolder();
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_CloudRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
