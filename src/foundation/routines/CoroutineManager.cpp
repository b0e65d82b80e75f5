/*
 * Runs routines under unique names and keeps a registry of those still going. A start enters the
 * name, then hands a wrapper to the manager component, which hosts it; the wrapper awaits the
 * routine and takes the name out again when it ends. Each start has its own token, so cleanup
 * touches only the entry of that start. Pausing merely sets a state that the routine itself must
 * poll, as the example component at the end shows.
 */
#include "foundation/routines/CoroutineManager.h"

#include "foundation/core/Debug.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"

namespace morvane {

using platform::Co;
using platform::Routine;

namespace {
platform::Handle<CoroutineManager> currentInstance;
// Counting from 1 keeps every start apart from the default token 0 of a blank CoroutineInfo.
uint64_t nextToken = 1;
} // namespace

std::map<std::string, CoroutineManager::CoroutineInfo>& CoroutineManager::activeCoroutines() {
    static std::map<std::string, CoroutineInfo> registry;
    // Initialized once, on the first call, purely for its side effect: it hands over a reset
    // function that empties the registry and forgets the instance.
    static const bool registered = platform::Singletons::Register("CoroutineManager", [] {
        activeCoroutines().clear();
        currentInstance = {};
    });
    (void)registered;
    return registry;
}

CoroutineManager& CoroutineManager::Instance() {
    if (CoroutineManager* live = currentInstance.get())
        return *live;
    if (auto* found = platform::Runtime::Instance().findObjectOfType<CoroutineManager>()) {
        currentInstance = found->handle<CoroutineManager>();
        return *found;
    }
    // currentInstance is not set on this path; Awake records the new object.
    return platform::Object::CreateWith<CoroutineManager>("CoroutineManager");
}

void CoroutineManager::Awake() {
    currentInstance = handle<CoroutineManager>();
}

void CoroutineManager::OnDestroy() {
    // Another instance may have taken over since, and its handle must survive the end of this one.
    if (currentInstance.get() == this)
        currentInstance = {};
}

// Catches entries the wrapper could not remove itself, such as those whose host was destroyed.
// erase returns the next iterator, so the loop advances only when it keeps an entry.
void CoroutineManager::pruneEnded() {
    auto& registry = activeCoroutines();
    for (auto it = registry.begin(); it != registry.end();) {
        if (!it->second.CoroutineObject.running())
            it = registry.erase(it);
        else
            ++it;
    }
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle. The token check matters when a name is reused: if start 1 was removed
// and start 2 now holds the name, the end of start 1 leaves that entry alone.
Co CoroutineManager::RunCoroutine(Co routine, std::string name, uint64_t token) {
    co_await std::move(routine);
    auto& registry = activeCoroutines();
    auto it = registry.find(name);
    if (it != registry.end() && it->second.token == token)
        registry.erase(it);
}

Routine CoroutineManager::StartManagedCoroutine(Co routine, const std::string& name) {
    pruneEnded();
    auto& registry = activeCoroutines();
    if (registry.count(name)) {
        Debug::LogWarning("Coroutine with name " + name + " is already running.");
        return {};
    }
    const uint64_t token = nextToken++;
    // Registered before it starts: a routine that ends within its first part removes itself.
    registry[name] = CoroutineInfo{CoroutineState::Running, {}, token};
    Routine handle = Instance().StartRoutine(RunCoroutine(std::move(routine), name, token));
    // The first part of the routine may already have changed the registry, so the entry is looked
    // up afresh and its token compared before the handle is stored.
    auto it = registry.find(name);
    if (it != registry.end() && it->second.token == token) {
        if (handle.running())
            it->second.CoroutineObject = handle;
        else
            registry.erase(it);
    }
    return handle;
}

// Sets the flag only; the routine goes on until it next asks IsCoroutinePaused. An unknown name is
// ignored.
void CoroutineManager::PauseManagedCoroutine(const std::string& name) {
    auto& registry = activeCoroutines();
    if (auto it = registry.find(name); it != registry.end())
        it->second.State = CoroutineState::Paused;
}

void CoroutineManager::ResumeManagedCoroutine(const std::string& name) {
    auto& registry = activeCoroutines();
    if (auto it = registry.find(name); it != registry.end())
        it->second.State = CoroutineState::Running;
}

bool CoroutineManager::IsCoroutinePaused(const std::string& name) {
    auto& registry = activeCoroutines();
    auto it = registry.find(name);
    return it != registry.end() && it->second.State == CoroutineState::Paused;
}

void CoroutineManager::StopManagedCoroutine(const std::string& name) {
    auto& registry = activeCoroutines();
    auto it = registry.find(name);
    if (it == registry.end())
        return;
    // The handle is copied out because erasing destroys the entry. Erasing before the stop means
    // the name is already free while the routine is being torn down.
    Routine r = it->second.CoroutineObject;
    registry.erase(it);
    r.stop();
}

void CoroutineManager::StopManagedCoroutine(const Routine& handle) {
    // An entry still being started holds an empty handle too, so an empty argument must not reach
    // the comparison below.
    if (handle.empty())
        return;
    auto& registry = activeCoroutines();
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->second.CoroutineObject == handle) {
            Routine r = it->second.CoroutineObject;
            registry.erase(it);
            r.stop();
            return;
        }
    }
}

// Prunes first so that dead entries are not reported. Paused routines are included, and the names
// come in the map's sorted order.
std::vector<std::string> CoroutineManager::GetRunningCoroutineNames() {
    pruneEnded();
    std::vector<std::string> names;
    for (const auto& [name, info] : activeCoroutines())
        names.push_back(name);
    return names;
}

std::map<std::string, CoroutineManager::CoroutineState> CoroutineManager::GetRunningCoroutineStates() {
    pruneEnded();
    std::map<std::string, CoroutineState> states;
    for (const auto& [name, info] : activeCoroutines())
        states[name] = info.State;
    return states;
}

void ExampleCoroutineManagerScript::Start() {
    cor = CoroutineManager::StartManagedCoroutine(TestCoroutine(), "TestCoroutine");
}

void ExampleCoroutineManagerScript::Update() {
    using platform::Input;
    using platform::KeyCode;
    if (Input::GetKeyDown(KeyCode::P)) {
        CoroutineManager::PauseManagedCoroutine("TestCoroutine");
        Debug::Log("Coroutine paused...");
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        CoroutineManager::ResumeManagedCoroutine("TestCoroutine");
        Debug::Log("Coroutine resumed...");
    }
    if (Input::GetKeyDown(KeyCode::S)) {
        CoroutineManager::StopManagedCoroutine("TestCoroutine");
        Debug::Log("Coroutine stoped...");
    }
}

Co ExampleCoroutineManagerScript::TestCoroutine() {
    while (true) {
        if (CoroutineManager::IsCoroutinePaused("TestCoroutine")) {
            // Gives up control for a frame; without this wait a paused routine would loop forever
            // inside one frame.
            co_await platform::nextFrame();
            continue;
        }
        // The pause is checked only at the top of the loop, so a pause during the one-second wait
        // still lets this round log its number.
        ++cnt;
        co_await platform::seconds(1.0);
        Debug::Log("Coroutine running... : " + std::to_string(cnt));
        // cnt starts at 0, so the tenth round makes it 10 and ends the routine. By then the
        // earlier waits have returned control to Start, which has stored the handle in cor.
        if (cnt > 9) {
            CoroutineManager::StopManagedCoroutine(cor);
            co_return;
        }
    }
}

} // namespace morvane
