#pragma once
#include <deque>
#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace morvane {

// Runs queued tasks strictly one after another; each task is called with a completion
// callback and the next one starts only after that callback ran (checked once per frame).
// A task that throws is logged and counts as finished, so the queue goes on.
class TaskQueueManager : public platform::Component {
public:
    using Task = std::function<void(std::function<void()> onComplete)>;

    // Made on first use as the object "TaskQueueManager", kept across screen changes.
    static TaskQueueManager& Instance();

    // Starts working the queue at once when it is idle.
    void EnqueueTask(Task task);
    bool IsProcessing() const { return isProcessing; }
    size_t PendingCount() const { return taskQueue.size(); }

    void OnDestroy() override;

private:
    platform::Co ProcessQueue();

    std::deque<Task> taskQueue;
    bool isProcessing = false;
};

} // namespace morvane
