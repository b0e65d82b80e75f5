/*
 * Turns queued pointer and key events into the state that the getters report. The Queue calls only
 * store events; ApplyQueued replays them in order, so a queued event stays invisible until it
 * runs. The down, up and key flags last from one ApplyQueued to the next, while the held flag and
 * the position carry over.
 */
#include "platform/Input.h"

#include "platform/Singletons.h"

namespace morvane::platform {
namespace {

enum class EventKind { Down, Move, Up, Key };
struct Event {
    EventKind kind;
    Vector2 position;
    KeyCode key;
};

struct State {
    std::vector<Event> queue;
    bool down = false;
    bool up = false;
    bool held = false;
    Vector2 position;
    bool keys[int(KeyCode::Count)] = {};
};

State& state() {
    static const bool registered = Singletons::Register("platform.Input", [] { Input::Reset(); });
    (void)registered;
    static State s;
    return s;
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state().up;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && state().held;
}
Vector3 Input::mousePosition() {
    return Vector3(state().position);
}
int Input::touchCount() {
    return state().held || state().down || state().up ? 1 : 0;
}
// Indexes the array directly, so key must be a real key below KeyCode::Count.
bool Input::GetKeyDown(KeyCode key) {
    return state().keys[int(key)];
}

void Input::QueuePointerDown(const Vector2& p) {
    // Escape only fills the key field, which ApplyQueued reads for Key events alone.
    state().queue.push_back({EventKind::Down, p, KeyCode::Escape});
}
void Input::QueuePointerMove(const Vector2& p) {
    state().queue.push_back({EventKind::Move, p, KeyCode::Escape});
}
void Input::QueuePointerUp(const Vector2& p) {
    state().queue.push_back({EventKind::Up, p, KeyCode::Escape});
}
void Input::QueueKeyDown(KeyCode key) {
    state().queue.push_back({EventKind::Key, {}, key});
}

void Input::ApplyQueued() {
    State& s = state();
    s.down = s.up = false;
    for (bool& k : s.keys)
        k = false;
    std::vector<Event> events;
    events.swap(s.queue);
    // A press and release in one batch both stay visible: Down at (10, 20), then Up at (12, 20),
    // leaves down and up true, held false and the position (12, 20). touchCount then answers 1,
    // and 0 after a next call with an empty queue.
    for (const Event& e : events) {
        switch (e.kind) {
        case EventKind::Down:
            s.down = true;
            s.held = true;
            s.position = e.position;
            break;
        case EventKind::Move:
            s.position = e.position;
            break;
        case EventKind::Up:
            s.up = true;
            s.held = false;
            s.position = e.position;
            break;
        case EventKind::Key:
            s.keys[int(e.key)] = true;
            break;
        }
    }
}

void Input::Reset() {
    state() = State();
}

} // namespace morvane::platform
