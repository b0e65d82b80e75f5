/*
 * Models sound and music playback by time: it tracks when each effect ends, which track is current
 * and at what level, and logs the calls with frame, id and volume. Play, stop and fade calls set
 * this state; Step advances the clock that effect ends are compared with and drives the one music
 * fade, which may hand over to a next track. AudioSource plays a single clip through the shared
 * instance and polls in Update for its end.
 */
#include "platform/services/Audio.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Text.h"
#include "platform/services/FrameStamp.h"
#include "platform/services/PresentationHooks.h"

namespace morvane::platform {

namespace {

struct SoundRow {
    const char* name;
    float length;
};

// Names in id order; lengths are the nominal clip lengths the model times is-playing by.
constexpr SoundRow kSounds[Audio::kSoundCount] = {
    {"potionstart1", 0.6f}, {"potionstart2", 0.6f}, {"potionstart3", 0.6f}, {"shieldstart1", 0.6f},
    {"shieldstart2", 0.6f}, {"shieldstart3", 0.6f}, {"skull1", 0.5f},       {"skull2", 0.5f},
    {"skull3", 0.5f},       {"swordstart1", 0.6f},  {"swordstart2", 0.6f},  {"swordstart3", 0.6f},
    {"armour1", 0.5f},      {"armour2", 0.5f},      {"coin1", 0.4f},        {"coin2", 0.4f},
    {"coin3", 0.4f},        {"damage1", 0.5f},      {"potion1", 0.4f},      {"potion2", 0.4f},
    {"potion3", 0.4f},      {"up1", 0.4f},          {"up2", 0.4f},          {"up3", 0.4f},
    {"xp1", 0.4f},          {"xp2", 0.4f},          {"xp3", 0.4f},          {"armourbreak1", 0.8f},
    {"coinstart1", 0.6f},   {"coinstart2", 0.6f},   {"coinstart3", 0.6f},   {"attackhit1", 0.5f},
    {"levelup1", 1.5f},     {"upgrade1", 1.2f},     {"shop1", 1.0f},        {"attackmiss1", 0.5f},
    {"blunt1", 0.5f},       {"start1", 1.0f},       {"click1", 0.2f},       {"lose1", 2.0f},
    {"shield1", 0.4f},      {"shield2", 0.4f},      {"shield3", 0.4f},      {"crosspath1", 0.3f},
    {"appear1", 1.0f},      {"heartbeat", 1.0f},    {"pumpkin", 0.8f},      {"attackhit2", 0.5f},
    {"attackhit3", 0.5f},
};

// A track's id is its index here, so reordering the names changes what the ids mean.
constexpr const char* kMusic[Audio::kMusicCount] = {"GameMusic", "TitleMusic", "MenuMusic"};

bool validSound(int id) {
    return id >= 0 && id < Audio::kSoundCount;
}
bool validMusic(int id) {
    return id >= 0 && id < Audio::kMusicCount;
}

// NaN and both infinities become 0, so even a positive infinity means silence and not full volume.
float clamp01(float v) {
    if (!std::isfinite(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

Audio& Audio::Instance() {
    Audio& live = ProcessInstance<Audio>::Get("Audio");
    ensurePresentationHooks();
    return live;
}

void Audio::ResetForTests() {
    if (Audio* live = ProcessInstance<Audio>::Peek())
        *live = Audio();
}

std::string_view Audio::SoundName(int id) {
    return validSound(id) ? kSounds[id].name : "";
}

float Audio::SoundLength(int id) {
    return validSound(id) ? kSounds[id].length : 0.0f;
}

int Audio::SoundIdByName(std::string_view name) {
    for (int id = 0; id < kSoundCount; ++id)
        if (equalsIgnoreCase(kSounds[id].name, name))
            return id;
    return -1;
}

void Audio::record(std::string_view call, int id, float volume) {
    calls_.push_back({recordFrame(), std::string(call), id, volume});
}

void Audio::PlaySound(int id) {
    if (!validSound(id)) {
        Log::Write(LogLevel::Warning, "Audio: no sound effect with id " + std::to_string(id));
        return;
    }
    // One end time is kept per id, so replaying a sound before it ends just moves its end. At now_
    // = 10 a clip of 0.5 seconds ends at 10.5.
    soundEnds_[id] = now_ + kSounds[id].length;
    record("playSound", id, soundVolume_);
}

bool Audio::IsSoundPlaying(int id) const {
    // The comparison is strict: a sound has ended once the clock reaches its end time.
    return validSound(id) && soundEnds_[id] > now_;
}

void Audio::StopSound(int id) {
    if (!validSound(id)) {
        Log::Write(LogLevel::Warning, "Audio: no sound effect with id " + std::to_string(id));
        return;
    }
    soundEnds_[id] = -1.0;
    record("stopSound", id, soundVolume_);
}

std::string_view Audio::MusicName(int id) {
    return validMusic(id) ? kMusic[id] : "";
}

int Audio::MusicIdByName(std::string_view name) {
    for (int id = 0; id < kMusicCount; ++id)
        if (equalsIgnoreCase(kMusic[id], name))
            return id;
    return -1;
}

void Audio::PlaySound(std::string_view name) {
    const int id = SoundIdByName(name);
    if (id < 0) {
        Log::Write(LogLevel::Warning, "Audio: no sound effect named " + std::string(name));
        return;
    }
    PlaySound(id);
}

void Audio::PlayMusic(int id) {
    if (!validMusic(id)) {
        Log::Write(LogLevel::Warning, "Audio: no music with id " + std::to_string(id));
        return;
    }
    // Drops a running fade along with any track queued in it; otherwise Step would go on changing
    // the level and could switch tracks.
    fade_ = {};
    musicId_ = id;
    musicLevel_ = musicVolume_;
    record("playMusic", id, musicVolume_);
}

void Audio::startFadeIn(int id, float seconds) {
    musicId_ = id;
    fade_ = {};
    // Zero, negative and NaN lengths start the track at full music volume at once, so a fade with
    // no positive length never reaches the division in Step.
    if (!(seconds > 0.0f)) {
        musicLevel_ = musicVolume_;
        return;
    }
    fade_.kind = FadeKind::In;
    fade_.duration = seconds;
    fade_.from = 0.0f;
    musicLevel_ = 0.0f;
}

void Audio::FadeInMusic(int id, float seconds) {
    if (!validMusic(id)) {
        Log::Write(LogLevel::Warning, "Audio: no music with id " + std::to_string(id));
        return;
    }
    // The logged volume is the one the fade heads for, not the level at this moment.
    record("fadeInMusic", id, musicVolume_);
    startFadeIn(id, seconds);
}

void Audio::FadeOutMusic(float seconds) {
    // Logged before the test, so a call with no track playing is recorded too, and before musicId_
    // can be cleared, so the entry names the track being faded.
    record("fadeOutMusic", musicId_, musicVolume_);
    if (musicId_ < 0)
        return;
    fade_ = {};
    if (!(seconds > 0.0f)) {
        musicId_ = -1;
        musicLevel_ = 0.0f;
        return;
    }
    fade_.kind = FadeKind::Out;
    fade_.duration = seconds;
    // Starts from the present level, so interrupting a fade-in causes no jump: half way up to 0.8
    // the fall begins at 0.4.
    fade_.from = musicLevel_;
}

void Audio::CrossFadeMusic(int id, float outSeconds, float inSeconds) {
    if (!validMusic(id)) {
        Log::Write(LogLevel::Warning, "Audio: no music with id " + std::to_string(id));
        return;
    }
    record("crossFade", id, musicVolume_);
    // With nothing to fade out, or no time to do it in, the new track begins its fade-in right
    // away.
    if (musicId_ < 0 || !(outSeconds > 0.0f)) {
        startFadeIn(id, inSeconds);
        return;
    }
    fade_ = {};
    fade_.kind = FadeKind::Out;
    fade_.duration = outSeconds;
    fade_.from = musicLevel_;
    // The new track waits inside the fade while musicId_ still names the old one. Another music
    // call that resets fade_ before the fade-out ends discards it.
    fade_.nextId = id;
    fade_.nextSeconds = inSeconds;
}

void Audio::StopMusic() {
    // Comes first so that the entry still holds the id of the track being stopped.
    record("stopMusic", musicId_, musicVolume_);
    fade_ = {};
    musicId_ = -1;
    musicLevel_ = 0.0f;
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    // A fade-in heads for the new volume; a fade-out still ends in silence and the new
    // volume applies to the next track.
    if (fade_.kind == FadeKind::None && musicId_ >= 0)
        musicLevel_ = musicVolume_;
    record("musicVolume", musicId_, musicVolume_);
}

void Audio::SetSoundVolume(float volume) {
    soundVolume_ = clamp01(volume);
    record("soundVolume", -1, soundVolume_);
}

void Audio::Step(double unscaledDelta) {
    // Zero, negative and NaN steps are ignored, so the clock never runs backwards.
    if (!(unscaledDelta > 0.0))
        return;
    now_ += unscaledDelta;
    if (fade_.kind == FadeKind::None)
        return;
    fade_.elapsed += unscaledDelta;
    // Capped at 1 so that a long step lands on the target and does not overshoot. The duration is
    // above 0 here, since every place that starts a fade checks it.
    const float t = static_cast<float>(std::min(1.0, fade_.elapsed / fade_.duration));
    if (fade_.kind == FadeKind::In) {
        // Reads musicVolume_ at each step, which is how a volume set during the fade becomes its
        // target. From 0 to a volume of 0.8, t = 0.5 gives 0.4.
        musicLevel_ = fade_.from + (musicVolume_ - fade_.from) * t;
        if (t >= 1.0f)
            fade_ = {};
        return;
    }
    musicLevel_ = fade_.from * (1.0f - t);
    if (t >= 1.0f) {
        // Copied out first because resetting fade_ wipes them. Time left over from this step is
        // not passed on to the fade-in.
        const int next = fade_.nextId;
        const float nextSeconds = fade_.nextSeconds;
        fade_ = {};
        musicId_ = -1;
        musicLevel_ = 0.0f;
        if (next >= 0)
            startFadeIn(next, nextSeconds);
    }
}

void AudioSource::play() {
    Audio::Instance().PlaySound(clip);
    // Asks for the result instead of assuming it: an invalid clip id is refused with a warning,
    // started_ stays false and no end callback follows.
    started_ = Audio::Instance().IsSoundPlaying(clip);
}

void AudioSource::stop() {
    // A source that has not started its clip leaves it alone. End times belong to the clip id, so
    // sources with the same clip share its playing state.
    if (started_)
        Audio::Instance().StopSound(clip);
    // Also keeps Update from running the end callback after a manual stop.
    started_ = false;
}

bool AudioSource::isPlaying() const {
    return started_ && Audio::Instance().IsSoundPlaying(clip);
}

void AudioSource::Update() {
    if (started_ && !Audio::Instance().IsSoundPlaying(clip)) {
        // Cleared before the callback, so a play() inside it can set it again and one ending is
        // reported once.
        started_ = false;
        if (onEnd_)
            onEnd_();
    }
}

} // namespace morvane::platform
