/*
 * Runs tasks through one coroutine on an object that outlives scene loads. EnqueueTask only
 * appends while that coroutine is at work and otherwise starts it; the coroutine takes tasks from
 * the front until the deque is empty. Both go by isProcessing, so one loop at a time works the
 * queue.
 */
#include "foundation/routines/TaskQueueManager.h"

#include <memory>

#include "foundation/core/Debug.h"
#include "platform/Object.h"
#include "platform/Singletons.h"

namespace morvane {

namespace {
platform::Handle<TaskQueueManager> instance;
}

TaskQueueManager& TaskQueueManager::Instance() {
    static const bool registered = platform::Singletons::Register("TaskQueueManager", [] { instance = {}; });
    (void)registered;
    if (TaskQueueManager* live = instance.get())
        return *live;
    auto& made = platform::Object::CreateWith<TaskQueueManager>("TaskQueueManager");
    made.object().dontDestroyOnLoad();
    instance = made.handle<TaskQueueManager>();
    return made;
}

void TaskQueueManager::OnDestroy() {
    // Another copy being destroyed must not clear the handle to the live one.
    if (instance.get() == this)
        instance = {};
}

void TaskQueueManager::EnqueueTask(Task task) {
    taskQueue.push_back(std::move(task));
    if (!isProcessing)
        StartRoutine(ProcessQueue());
}

platform::Co TaskQueueManager::ProcessQueue() {
    if (isProcessing)
        co_return;
    isProcessing = true;
    while (!taskQueue.empty()) {
        Task task = std::move(taskQueue.front());
        taskQueue.pop_front();
        // Shared with the callback, so a task that keeps it and calls it late or twice still
        // writes to live memory.
        auto done = std::make_shared<bool>(false);
        try {
            task([done] { *done = true; });
        } catch (const std::exception& e) {
            Debug::LogError(std::string("TaskQueueManager: a task failed: ") + e.what());
            *done = true;
        } catch (...) {
            Debug::LogError("TaskQueueManager: a task failed");
            *done = true;
        }
        co_await platform::until([flag = done.get()] { return *flag; }); // done outlives the wait
    }
    isProcessing = false;
}

} // namespace morvane
