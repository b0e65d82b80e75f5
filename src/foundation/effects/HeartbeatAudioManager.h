#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace morvane {

// A heartbeat player meant for low health. Nothing starts its loop: the game plays and stops
// the heartbeat effect itself. Clips are sound ids of the audio model.
class HeartbeatAudioManager : public platform::Component {
public:
    std::vector<int> heartbeats;
    float healthThreshold = 0.2f;
    bool audioSource = true; // the audio model is the source
    bool isPlaying = false;
    platform::Routine heartbeatCoroutine;

    void Start() override;
    void Update() override {}
    void StartHeartbeat() {}
    void StopHeartbeat() {}
    // Plays the clips in order, each to its end, with 1 to 5 s of game time between them,
    // until isPlaying is found false before a clip.
    platform::Co PlayHeartbeatLoop();
};

// A cursor over the 6 x 6 board moved by a game controller's stick; nothing reads it.
class PlayerInputManager : public platform::Component {
public:
    static PlayerInputManager* Instance;

    int boardSize = 6;
    int selectedBlockX = 0; // column
    int selectedBlockY = 0; // row
    bool isMoving = false;
    bool isBlockSelected = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    bool CanProcessInput() const { return true; }
};

// One step of undo of a value.
template <class T> class Memento {
public:
    explicit Memento(T state) : State(std::move(state)) {}
    T State;
};

template <class T> class Originator {
public:
    void SetState(T state) { _currentState = std::move(state); }
    const T& GetState() const { return _currentState; }
    Memento<T> SaveState() const { return Memento<T>(_currentState); }
    void RestoreState(const Memento<T>& memento) { _currentState = memento.State; }

private:
    T _currentState{};
};

template <class T> class Caretaker {
public:
    explicit Caretaker(Originator<T>& originator) : _originator(originator) {}
    void Save();
    void Undo();

private:
    Originator<T>& _originator;
    std::unique_ptr<Memento<T>> _previousState;
};

void LogMementoStep(const char* text);

template <class T> void Caretaker<T>::Save() {
    _previousState = std::make_unique<Memento<T>>(_originator.SaveState());
    LogMementoStep("State saved.");
}

template <class T> void Caretaker<T>::Undo() {
    if (!_previousState)
        return;
    _originator.RestoreState(*_previousState);
    _previousState.reset();
    LogMementoStep("State undone.");
}

} // namespace morvane
