#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace morvane::platform {

// One recorded audio call, in order; headless runs and tests read these.
struct AudioCall {
    int64_t frame = 0;
    std::string call; // "playSound", "stopSound", "playMusic", "fadeInMusic", "fadeOutMusic", "crossFade",
                      // "stopMusic", "musicVolume", "soundVolume"
    int id = -1;
    float volume = 0;
};

// The game's sound model: effects by id (0-48) with a name and a nominal length each,
// music tracks by id with fades on real time. The front end plays what this holds; headless
// runs only keep the timing.
class Audio {
public:
    static constexpr int kSoundCount = 49;
    static constexpr int kMusicCount = 3;

    static Audio& Instance();
    static void ResetForTests();

    // Effects. An id outside 0-48, or an unknown name, is logged and ignored.
    void PlaySound(int id);
    void PlaySound(std::string_view name);
    bool IsSoundPlaying(int id) const;
    void StopSound(int id);
    static std::string_view SoundName(int id);       // "" outside the range
    static int SoundIdByName(std::string_view name); // case-insensitive; -1 when unknown
    static float SoundLength(int id);                // nominal seconds

    // Music: GameMusic 0, TitleMusic 1, MenuMusic 2.
    static std::string_view MusicName(int id);       // "" outside the range
    static int MusicIdByName(std::string_view name); // case-insensitive; -1 when unknown
    void PlayMusic(int id);
    void FadeInMusic(int id, float seconds);
    void FadeOutMusic(float seconds);
    // Fades the current track out, then the new one in.
    void CrossFadeMusic(int id, float outSeconds, float inSeconds);
    void StopMusic();
    bool IsMusicPlaying() const { return musicId_ >= 0; }
    int CurrentMusic() const { return musicId_; }
    // What is heard now: the music volume scaled by any running fade.
    float MusicLevel() const { return musicLevel_; }
    bool IsFading() const { return fade_.kind != FadeKind::None; }

    // Volumes, clamped to [0, 1]. A music volume set during a fade-in becomes its target.
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);

    // Advances fades and effect ends on real time (the frame loop calls this).
    void Step(double unscaledDelta);

    const std::vector<AudioCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    enum class FadeKind { None, In, Out };
    struct Fade {
        FadeKind kind = FadeKind::None;
        double elapsed = 0;
        double duration = 0;
        float from = 0;
        int nextId = -1; // cross-fade: the track that fades in afterwards
        float nextSeconds = 0;
    };

    void record(std::string_view call, int id, float volume);
    void startFadeIn(int id, float seconds);

    double now_ = 0; // real seconds since reset
    std::vector<double> soundEnds_ = std::vector<double>(kSoundCount, -1.0);
    int musicId_ = -1;
    float musicLevel_ = 0;
    float musicVolume_ = 1;
    float soundVolume_ = 1;
    Fade fade_;
    std::vector<AudioCall> calls_;
};

// A sound source that plays one clip and reports its end (timed by the clip's nominal length).
class AudioSource : public Component {
public:
    int clip = -1;
    void play();
    void stop();
    bool isPlaying() const;
    // Runs once when a clip started by play() has played to its end (checked each frame).
    void setEndCallback(std::function<void()> f) { onEnd_ = std::move(f); }
    void Update() override;

private:
    bool started_ = false;
    std::function<void()> onEnd_;
};

} // namespace morvane::platform
