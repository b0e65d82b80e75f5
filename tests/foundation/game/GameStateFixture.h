#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "TempFolder.h"
#include "foundation/EventDispatcher.h"
#include "foundation/game/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Singletons.h"

namespace morvane::test {

// A fresh world for the global state: singletons reset, an empty data folder, log capture and
// a saved game holding one run.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Singletons::ResetAll();
        folder.emplace();
        platform::Log::StartCapture();
        platform::Log::SetEcho(false);
        platform::ScriptedRandom::SetFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
    }
    void TearDown() override {
        platform::Log::SetEcho(true);
        platform::Log::StopCapture();
        platform::ScriptedRandom::SetFailureHandler({});
        platform::Singletons::ResetAll();
    }

    // A saved game with a run (counters at 0) and a hero record.
    DungeonInfo &StartRun() {
        auto game = std::make_shared<GameInfo>();
        game->CreateNew();
        game->dungeonInfo = std::make_shared<DungeonInfo>();
        game->characterInfo = std::make_shared<CharacterInfo>();
        GameManager::Instance().SetGameInfo(game);
        return *game->dungeonInfo;
    }

    bool Logged(platform::LogLevel level, std::string_view text) const {
        return platform::Log::CapturedContains(level, text);
    }

    // Scripts the global source; every draw the test does not expect fails it.
    std::shared_ptr<platform::ScriptedRandom> ScriptGlobal() {
        auto script = std::make_shared<platform::ScriptedRandom>();
        platform::Random::Script("global", script);
        return script;
    }

    std::optional<TempFolder> folder;
};

} // namespace morvane::test
