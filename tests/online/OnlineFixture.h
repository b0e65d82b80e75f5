#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestServer.h"
#include "World.h"
#include "online/NetworkManager.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Task.h"

namespace morvane::test {

// A world whose settings point at a loopback rank server started for the test.
class OnlineTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        server = std::make_unique<TestServer>(TestServer::Plain, serverArguments());
        ASSERT_TRUE(server->running());
        configure(server->url());
    }
    void TearDown() override {
        server.reset();
        World::TearDown();
    }
    virtual std::vector<std::string> serverArguments() const { return {}; }

    // The settings file with this base (and extra members, as JSON text after a comma).
    void configure(const std::string& url, const std::string& extra = "") {
        dataFolder().Place("settings.json", "{\"rank_server_url\": \"" + url +
                                                "\", \"request_timeout_seconds\": 2" +
                                                (extra.empty() ? "" : ", " + extra) + "}");
        platform::Settings::Instance().Unload();
    }
    NetworkManager& network() { return NetworkManager::Instance(); }

    void placeToken(const std::string& token) {
        dataFolder().Place("token.json", "{\n  \"token\": \"" + token + "\"\n}");
    }
    // Signs in through the server, so that its token is valid there.
    std::string signIn(const std::string& player = "player-1") {
        platform::Task<platform::Unit> t = network().CreateUser("PC", player, {});
        stepUntil([&] { return !t.pending() && network().PendingSignIns() == 0; }, 2000);
        std::optional<std::string> text = dataFolder().Read("token.json");
        EXPECT_TRUE(text.has_value());
        return NetworkManager::ReadTokenFile().token;
    }
    template <class T> void finish(const platform::Task<T>& task) {
        stepUntil([&] { return !task.pending(); }, 3000);
    }

    std::unique_ptr<TestServer> server;
};

} // namespace morvane::test
