#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "TestServer.h"
#include "foundation/game/GameServices.h"
#include "online/FetchedRankings.h"
#include "online/NetworkManager.h"
#include "platform/Settings.h"
#include "platform/Storage.h"

namespace morvane::test {

// The record screens against a loopback rank server started for the test. Runs are put on
// the server as their players would: each player signs in and submits.
class OnlineScreensWorld : public ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        server = std::make_unique<TestServer>();
        ASSERT_TRUE(server->running());
        dataFolder().Place("settings.json", "{\"rank_server_url\": \"" + server->url() +
                                                "\", \"request_timeout_seconds\": 3}");
        platform::Settings::Instance().Unload();
    }
    void TearDown() override {
        server.reset();
        ScreensWorld::TearDown();
    }
    NetworkManager& network() { return NetworkManager::Instance(); }

    // Signs the player in (token.json is theirs afterwards).
    std::string SignIn(const std::string& player) {
        (void)platform::Storage::Instance().Delete("token.json");
        platform::Task<platform::Unit> t = network().CreateUser("PC", player, {});
        stepUntil([&] { return !t.pending() && network().PendingSignIns() == 0; }, 2000);
        return NetworkManager::ReadTokenFile().token;
    }
    // One ranked run of a player (signed in for it), with a log of the given lines.
    void Submit(const std::string& player, const std::string& nickname, int difficulty, int score,
                std::vector<int> skills = {}, std::vector<std::string> logLines = {}, int classType = 100,
                int raceType = 100) {
        SignIn(player);
        RunSubmission run;
        run.classType = classType;
        run.raceType = raceType;
        run.difficulty = difficulty;
        run.turnCount = score / 10;
        run.scoreGp = score / 4;
        run.scoreXp = score / 4;
        run.scoreUp = score / 4;
        run.totalScore = score;
        run.activeSkillIds = std::move(skills);
        run.nickname = nickname;
        const bool hasLog = !logLines.empty();
        GameLogInfo log;
        log.SetLogs(std::move(logLines));
        run.logData = hasLog ? log.ToJson() : std::string();
        network().SubmitScoreToRankServer(run);
        stepUntil([&] { return network().PendingSubmissions() == 0; }, 2000);
    }

    std::unique_ptr<TestServer> server;
};

} // namespace morvane::test
