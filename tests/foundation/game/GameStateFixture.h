#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "World.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/game/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace morvane::test {

// The world fixture plus what the global state's tests share: a saved game holding one run,
// log checks and a scripted global source.
class GameStateTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        folder = &dataFolder();
    }

    // A saved game with a run (counters at 0) and a hero record.
    DungeonInfo& StartRun() {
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

    TempFolder* folder = nullptr;
};

} // namespace morvane::test
