/*
 * Plays a list of sounds one after another in a coroutine and, separately, turns a controller
 * stick into single steps of a board cursor. The sound loop rereads isPlaying and the clip list
 * after its waits, so other code steers it through those fields. The cursor keeps its position and
 * a movement latch between updates.
 */
#include "foundation/effects/HeartbeatAudioManager.h"

#include <algorithm>

#include "foundation/core/Debug.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/Singletons.h"
#include "platform/services/Audio.h"

namespace morvane {

void HeartbeatAudioManager::Start() {
    if (heartbeats.empty())
        Debug::LogError("Heartbeat audio clips are not assigned.");
    if (!audioSource)
        Debug::LogError("Heartbeat audio source is not assigned.");
}

platform::Co HeartbeatAudioManager::PlayHeartbeatLoop() {
    while (isPlaying) {
        // Indexed, not iterated: the clip list may be replaced while the loop waits.
        for (size_t i = 0; i < heartbeats.size(); ++i) {
            if (!isPlaying)
                co_return;
            // Copied so the wait polls the sound that was started, even if the list is replaced
            // meanwhile.
            const int clip = heartbeats[i];
            platform::Audio::Instance().PlaySound(clip);
            co_await platform::until([clip] { return !platform::Audio::Instance().IsSoundPlaying(clip); });
            co_await platform::seconds(platform::Random::Range(1.0f, 5.0f));
        }
        // An empty list reaches no co_await, so looping again would spin without ever yielding.
        if (heartbeats.empty())
            co_return;
    }
}

PlayerInputManager* PlayerInputManager::Instance = nullptr;

namespace {
const bool inputRegistered =
    platform::Singletons::Register("PlayerInputManager", [] { PlayerInputManager::Instance = nullptr; });
}

void PlayerInputManager::Awake() {
    Instance = this;
}

void PlayerInputManager::OnDestroy() {
    // A later Awake may have put another object here; that one must stay.
    if (Instance == this)
        Instance = nullptr;
}

void PlayerInputManager::Update() {
    const platform::Vector2 move = platform::ControllerInput::ReadValue("Move");
    // One push gives one step: isMoving blocks more until the stick falls back to 0.5 or less. A
    // push of (0.6, 0.05) moves one column and no row; a diagonal moves both.
    if (move.magnitude() > 0.5f && !isMoving) {
        isMoving = true;
        if (move.x > 0.1f)
            ++selectedBlockX;
        else if (move.x < -0.1f)
            --selectedBlockX;
        if (move.y > 0.1f)
            ++selectedBlockY;
        else if (move.y < -0.1f)
            --selectedBlockY;
        selectedBlockX = std::clamp(selectedBlockX, 0, boardSize - 1);
        selectedBlockY = std::clamp(selectedBlockY, 0, boardSize - 1);
    } else if (move.magnitude() <= 0.5f && isMoving) {
        isMoving = false;
    }
    if (platform::ControllerInput::IsPressed("Submit"))
        Debug::Log("Submit");
    if (platform::ControllerInput::IsPressed("Reset"))
        Debug::Log("Reset");
}

// Defined here so the header's templates can log without including Debug.h.
void LogMementoStep(const char* text) {
    Debug::Log(text);
}

} // namespace morvane
