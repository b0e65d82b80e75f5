#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace morvane {

// Routines started under a name, with a registry to pause (a flag the routine reads), resume
// and stop them by name or handle. A routine that ends by itself, or whose host is gone, leaves
// the registry, so its name can be started again.
class CoroutineManager : public platform::Component {
public:
    enum class CoroutineState : int { Running = 0, Paused = 1 };
    struct CoroutineInfo {
        CoroutineState State = CoroutineState::Running;
        platform::Routine CoroutineObject;
        uint64_t token = 0; // which start this entry belongs to
    };

    // The current instance; else the one the loaded screens hold; else a new object
    // "CoroutineManager" (not kept across screen changes).
    static CoroutineManager& Instance();

    // Refused (warning, empty handle) while the name is registered.
    static platform::Routine StartManagedCoroutine(platform::Co routine, const std::string& name);
    static void PauseManagedCoroutine(const std::string& name);
    static void ResumeManagedCoroutine(const std::string& name);
    static bool IsCoroutinePaused(const std::string& name);
    static void StopManagedCoroutine(const std::string& name);
    static void StopManagedCoroutine(const platform::Routine& handle);
    static std::vector<std::string> GetRunningCoroutineNames();
    static std::map<std::string, CoroutineState> GetRunningCoroutineStates();

    void Awake() override;
    void OnDestroy() override;

private:
    static std::map<std::string, CoroutineInfo>& activeCoroutines();
    static void pruneEnded();
    static platform::Co RunCoroutine(platform::Co routine, std::string name, uint64_t token);
};

// Demonstration of the registry: counts to ten once a second; P pauses, R resumes, S stops.
class ExampleCoroutineManagerScript : public platform::Component {
public:
    int cnt = 0;
    platform::Routine cor;

    void Start() override;
    void Update() override;
    platform::Co TestCoroutine();
};

} // namespace morvane
