#pragma once
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/services/Audio.h"

namespace morvane::desktop {

// Plays what the audio model holds. There are no sound files: each effect id is a short
// synthesised tone of its family (coins ping, swords clash, skulls growl ...), each music
// track a soft looping chord progression on a channel of its own.
class SoundSynth {
public:
    SoundSynth() = default;
    ~SoundSynth();
    SoundSynth(const SoundSynth&) = delete;
    SoundSynth& operator=(const SoundSynth&) = delete;

    // False (logged once) when no audio device opens; the game goes on silent.
    bool open();
    bool isOpen() const { return open_; }
    // Plays the effect calls recorded since the last update and follows the music level.
    void update();

    // The samples of an effect or a track (mono, at `rate`), exposed for checks.
    static std::vector<float> synthesiseEffect(int id, int rate);
    static std::vector<float> synthesiseMusic(int id, int rate);

private:
    struct Clip {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* makeChunk(Clip& clip, const std::vector<float>& mono);
    Mix_Chunk* effect(int id);
    Mix_Chunk* music(int id);
    void playEffect(int id, float volume);
    void stopEffect(int id);
    void followMusic();

    bool open_ = false;
    int rate_ = 44100;
    int channels_ = 2;
    size_t seen_ = 0;
    std::array<Clip, platform::Audio::kSoundCount> effects_{};
    std::array<Clip, platform::Audio::kMusicCount> tracks_{};
    std::array<int, platform::Audio::kSoundCount> channelOf_{};
    int playingTrack_ = -1;
    static constexpr int kMusicChannel = 0;
};

} // namespace morvane::desktop
