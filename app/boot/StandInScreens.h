#pragma once
#include <memory>
#include <string>

#include "foundation/app/ScreenControllers.h"
#include "foundation/core/Debug.h"
#include "foundation/records/EventParams.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace morvane {

// Stand-ins for the screens whose controllers are not built yet: each only reports that the
// dispatcher reached it. A real screen takes its stand-in's place in the screen table.
template <class Controller> void BuildStandIn() {
    platform::Object& root = platform::Object::Create(Controller::kObjectName);
    root.addComponent<Controller>();
}

// Until the home screen exists, its start alone: a Normal run of the Adventurer, on to the
// story screen.
class StandInHomeMain : public platform::Component, public IHomeMain {
public:
    static constexpr const char* kObjectName = "HomeMain";
    void Init(std::shared_ptr<HomeSceneParam> param) override;
};
class StandInEditMain : public platform::Component, public IEditMain {
public:
    static constexpr const char* kObjectName = "EditMain";
    void Init(std::shared_ptr<EditSceneParam> param) override {
        Debug::Log(std::string("EditMain.Init") + (param ? "" : " without a record"));
    }
};
class StandInResultMain : public platform::Component, public IResultMain {
public:
    static constexpr const char* kObjectName = "ResultMain";
    void Init(std::shared_ptr<GameResultParam> param) override {
        Debug::Log(std::string("ResultMain.Init") + (param ? "" : " without a record"));
    }
};
class StandInScoreMain : public platform::Component, public IScoreMain {
public:
    static constexpr const char* kObjectName = "ScoreMain";
    void Init(eDifficulty difficulty) override {
        Debug::Log("ScoreMain.Init " + std::to_string(int(difficulty)));
    }
};
class StandInGlobalRankMain : public platform::Component, public IGlobalRankMain {
public:
    static constexpr const char* kObjectName = "GlobalRankMain";
    void Init() override { Debug::Log("GlobalRankMain.Init"); }
};
class StandInGameLogMain : public platform::Component, public IGameLogMain {
public:
    static constexpr const char* kObjectName = "GameLogMain";
    void Init(std::shared_ptr<UserRankResponse> res) override {
        Debug::Log(std::string("GameLogMain.Init") + (res ? "" : " without an answer"));
    }
};
class StandInBlockGuideMain : public platform::Component, public IBlockGuideMain {
public:
    static constexpr const char* kObjectName = "BlockGuideMain";
    void Init() override { Debug::Log("BlockGuideMain.Init"); }
};
// Sets itself up when it starts; the dispatcher has no case for it.
class StandInUsageStatisticsMain : public platform::Component {
public:
    static constexpr const char* kObjectName = "UsageStatisticsMain";
    void Start() override { Debug::Log("UsageStatisticsMain.Start"); }
};

} // namespace morvane
