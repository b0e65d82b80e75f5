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

} // namespace morvane
