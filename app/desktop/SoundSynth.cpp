/*
 * Turns the calls recorded by the audio model into sound that is computed in memory. open() has to
 * succeed before anything plays, and it fixes the sample rate and channel count the clips are
 * built for. From then on update() replays the recorded calls, brings the music channel in line
 * with the model and clears the record. A clip is synthesised as mono floats on first use,
 * converted to 16-bit samples by makeChunk and kept until the destructor, because the mixer plays
 * straight from that memory.
 */
#include "SoundSynth.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace morvane::desktop {

using platform::Audio;

namespace {

constexpr float kTwoPi = 6.2831853f;

// The timbre groups. familyOf picks one from a sound's name, and both lengthOf and sampleOf switch
// on it, so a new value needs a case in each; without one it gets the Plain tone and length.
enum class Family { Coin, Blade, Metal, Bubble, Growl, Rise, Tick, Heart, Plain };

// Matches case-sensitive substrings, and the first hit wins, so the order of the tests matters: a
// name holding both "shop" and "click" is a Coin, not a Tick.
Family familyOf(std::string_view name) {
    auto has = [&](std::string_view w) { return name.find(w) != std::string_view::npos; };
    if (has("coin") || has("shop"))
        return Family::Coin;
    if (has("sword") || has("attackhit") || has("attackmiss"))
        return Family::Blade;
    if (has("shield") || has("armour"))
        return Family::Metal;
    if (has("potion"))
        return Family::Bubble;
    if (has("skull") || has("damage") || has("blunt") || has("lose"))
        return Family::Growl;
    if (has("up") || has("xp") || has("level"))
        return Family::Rise;
    if (has("click"))
        return Family::Tick;
    if (has("heartbeat"))
        return Family::Heart;
    return Family::Plain;
}

// Variants "1", "2", "3" of a sound differ a little in pitch.
float variantPitch(std::string_view name) {
    // An empty name counts as variant 1. A last digit of 1 gives 1.0, 2 gives 1.06 and 3 gives
    // 1.12; a name that ends in anything but a digit keeps the base pitch.
    const char last = name.empty() ? '1' : name.back();
    return std::isdigit(static_cast<unsigned char>(last)) ? 1.0f + 0.06f * float(last - '1') : 1.0f;
}

// Linear rise over `attack` seconds, then a linear fall that reaches zero at `length` and stays
// there. With a length of 0.15 the gain is 1 at 0.005 s and 0.5 at 0.0775 s. Starting and ending
// at zero avoids a click.
float envelope(float t, float length, float attack = 0.005f) {
    if (t < attack)
        return t / attack;
    return std::max(0.0f, 1.0f - (t - attack) / std::max(0.001f, length - attack));
}

// A linear congruential step that relies on unsigned wrap-around. The top 24 bits divided by 2^23
// lie in 0 to 2, so the result is in the range -1 up to but not including 1.
float noise(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
}

// One sample at time t in seconds. `rng` carries over from sample to sample, so the Blade noise
// depends on samples being asked for in order. The peak stays below 1 in each family, which leaves
// the clamp in makeChunk nothing to cut.
float sampleOf(Family f, float t, float len, float pitch, uint32_t& rng) {
    const float e = envelope(t, len);
    switch (f) {
    case Family::Coin: {
        const float freq = (t < 0.06f ? 1320.0f : 1760.0f) * pitch;
        return 0.5f * e * std::sin(kTwoPi * freq * t);
    }
    case Family::Blade:
        return e * e * (0.5f * noise(rng) + 0.4f * std::sin(kTwoPi * 180.0f * pitch * t));
    case Family::Metal:
        return 0.3f * e * e *
               (std::sin(kTwoPi * 520 * pitch * t) + std::sin(kTwoPi * 1340 * pitch * t) +
                0.6f * std::sin(kTwoPi * 2210 * pitch * t));
    case Family::Bubble: {
        // The swept frequency is multiplied by t again inside the sine, so the pitch heard climbs
        // twice as fast as this line suggests: leaving the wobble aside, from 300 Hz to 300 + 3200
        // * 0.2 = 940 Hz at the end.
        const float freq = (300.0f + 1600.0f * t) * pitch + 40.0f * std::sin(kTwoPi * 18.0f * t);
        return 0.45f * e * std::sin(kTwoPi * freq * t);
    }
    case Family::Growl: {
        const float freq = (110.0f - 120.0f * t) * pitch;
        // The sign of the sine makes a square wave, whose harsh overtones give the growl. Its
        // pitch falls from 110 Hz to about 50 Hz over the 0.25 s.
        return 0.35f * e * (std::sin(kTwoPi * freq * t) > 0 ? 1.0f : -1.0f);
    }
    case Family::Rise: {
        static const float notes[3] = {523.25f, 659.25f, 783.99f};
        // The length is split into three equal notes: at t = 0.25 of 0.3 s the index is 2. The min
        // keeps rounding at the very end from reaching past the table.
        const float freq = notes[std::min(2, int(t / (len / 3)))] * pitch;
        // The envelope restarts with each note, so the three are heard as separate strikes.
        return 0.4f * envelope(std::fmod(t, len / 3), len / 3) * std::sin(kTwoPi * freq * t);
    }
    case Family::Tick:
        return 0.5f * e * std::sin(kTwoPi * 2000.0f * t);
    case Family::Heart: {
        // Two identical thumps, the second starting at 0.25 s. Each fades out after 0.15 s, which
        // leaves a silent gap of 0.1 s between them.
        const float beat = t < 0.25f ? t : t - 0.25f;
        return 0.8f * envelope(beat, 0.15f) * std::sin(kTwoPi * 60.0f * beat);
    }
    case Family::Plain:
        break;
    }
    return 0.4f * e * std::sin(kTwoPi * 440.0f * pitch * t);
}

// Seconds of sound per family. Heart needs its full 0.5 s to hold both thumps, and Rise divides
// its length by three for the notes.
float lengthOf(Family f) {
    switch (f) {
    case Family::Coin:
        return 0.15f;
    case Family::Blade:
        return 0.12f;
    case Family::Metal:
        return 0.25f;
    case Family::Bubble:
        return 0.2f;
    case Family::Growl:
        return 0.25f;
    case Family::Rise:
        return 0.3f;
    case Family::Tick:
        return 0.03f;
    case Family::Heart:
        return 0.5f;
    case Family::Plain:
        return 0.15f;
    }
    return 0.15f;
}

} // namespace

std::vector<float> SoundSynth::synthesiseEffect(int id, int rate) {
    const std::string_view name = Audio::SoundName(id);
    const Family family = familyOf(name);
    // Plain sounds share one tone, so the id shifts their pitch to tell them apart: id 10 gives
    // 440 * 1.2 = 528 Hz before the variant factor.
    const float len = lengthOf(family),
                pitch = variantPitch(name) * (family == Family::Plain ? 1.0f + 0.02f * id : 1.0f);
    std::vector<float> out(size_t(len * rate));
    // Seeding from the id makes the samples of an effect the same on each call.
    uint32_t rng = 12345u + uint32_t(id);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = sampleOf(family, float(i) / rate, len, pitch, rng);
    return out;
}

std::vector<float> SoundSynth::synthesiseMusic(int id, int rate) {
    // Four chords of two seconds, soft triangle waves; the loop joins at a silent point.
    static const float chords[3][4][3] = {{{220.0f, 261.63f, 329.63f},
                                           {174.61f, 220.0f, 261.63f},
                                           {196.0f, 246.94f, 293.66f},
                                           {164.81f, 207.65f, 246.94f}},
                                          {{261.63f, 329.63f, 392.0f},
                                           {220.0f, 261.63f, 329.63f},
                                           {174.61f, 220.0f, 261.63f},
                                           {196.0f, 246.94f, 293.66f}},
                                          {{174.61f, 220.0f, 261.63f},
                                           {233.08f, 293.66f, 349.23f},
                                           {261.63f, 329.63f, 392.0f},
                                           {174.61f, 220.0f, 261.63f}}};
    // An id outside the table falls back to the nearest track instead of reading past `chords`.
    const int track = std::clamp(id, 0, Audio::kMusicCount - 1);
    const float chordLen = 2.0f;
    std::vector<float> out(size_t(4 * chordLen * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / rate;
        // At t = 5 s this is chord 2, one second in. The min guards the last index against
        // rounding.
        const int chord = std::min(3, int(t / chordLen));
        const float local = t - chord * chordLen;
        // Half a sine per chord: zero at both ends, so chords change, and the loop restarts,
        // without a click.
        const float swell = std::sin(3.14159265f * local / chordLen);
        float s = 0;
        for (float f : chords[track][chord]) {
            const float phase = std::fmod(f * t, 1.0f);
            // Triangle wave: phase 0 gives 1 and phase 0.5 gives -1. Three voices sum to at most
            // 3, so the 0.12 below keeps the output within 0.36.
            s += 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        }
        out[i] = 0.12f * swell * s;
    }
    return out;
}

// A failed open() has already closed what it opened, so there is nothing to undo unless open_ is
// set.
SoundSynth::~SoundSynth() {
    if (!open_)
        return;
    // Playback stops before the chunks go, since the channels read the clips' sample memory.
    // Mix_FreeChunk releases just the chunk here; the samples belong to the Clip vectors and go
    // with the members afterwards.
    Mix_HaltChannel(-1);
    for (Clip& c : effects_)
        if (c.chunk)
            Mix_FreeChunk(c.chunk);
    for (Clip& c : tracks_)
        if (c.chunk)
            Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Whether the kernel knows a sound card: "/proc/asound/cards" lists each under its number.
bool soundCardPresent() {
    // If the file cannot be opened the loop reads nothing and the answer is false.
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line)) {
        const size_t at = line.find_first_not_of(' ');
        if (at != std::string::npos && std::isdigit(static_cast<unsigned char>(line[at])))
            return true;
    }
    return false;
}

// The audio drivers worth trying, unless one was asked for by name: never the silent ones,
// and without a card only the sound servers, which may play elsewhere: the ones that open a
// device (ALSA, and sndio through it) print a screenful of errors without one.
std::string audioDriversToTry() {
    std::string list;
    const bool card = soundCardPresent();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        const bool server = name == "pulseaudio" || name == "pipewire" || name == "jack";
        if (name == "dummy" || name == "disk" || (!card && !server))
            continue;
        // A comma-separated list in SDL's own order: without a card, "pulseaudio", "alsa" and
        // "dummy" shrink to "pulseaudio".
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}

} // namespace

bool SoundSynth::open() {
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    // An empty variable counts as unset. One with a value is left for SDL to read itself.
    if (!(asked && *asked)) {
        const std::string drivers = audioDriversToTry();
        if (drivers.empty()) {
            std::printf("No audio device: the game runs silent\n");
            return false;
        }
        // The hint has to be in place before the audio subsystem starts, because the driver is
        // chosen there.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::printf("No audio device: the game runs silent\n");
        platform::Log::Write(platform::LogLevel::Debug,
                             std::string("The audio device did not open: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested, so the real values
    // are stored for synthesis. The format must be native 16-bit, as makeChunk writes int16_t.
    if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) {
        platform::Log::Write(platform::LogLevel::Warning,
                             "No sound: the audio device has an unusable format");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sixteen channels with the first reserved: effects played on "any free channel" use the other
    // fifteen and cannot take the music's.
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1); // the music channel
    // Zero would be a real channel, the music's, so "not playing" has to be -1.
    channelOf_.fill(-1);
    seen_ = Audio::Instance().Calls().size(); // what was called before the window opened is past
    open_ = true;
    return true;
}

// Repeats each mono sample once per channel, interleaved: in stereo, sample 5 fills slots 10 and
// 11. The chunk borrows clip.samples instead of copying, so that vector must not be resized while
// the chunk lives.
Mix_Chunk* SoundSynth::makeChunk(Clip& clip, const std::vector<float>& mono) {
    clip.samples.resize(mono.size() * size_t(channels_));
    for (size_t i = 0; i < mono.size(); ++i) {
        const auto s = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32000.0f));
        for (int c = 0; c < channels_; ++c)
            clip.samples[i * size_t(channels_) + size_t(c)] = s;
    }
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   Uint32(clip.samples.size() * sizeof(int16_t)));
    return clip.chunk;
}

// Synthesises on first use and then reuses the clip. The id indexes the array unchecked; update()
// filters it beforehand.
Mix_Chunk* SoundSynth::effect(int id) {
    Clip& clip = effects_[size_t(id)];
    return clip.chunk ? clip.chunk : makeChunk(clip, synthesiseEffect(id, rate_));
}

Mix_Chunk* SoundSynth::music(int id) {
    Clip& clip = tracks_[size_t(id)];
    return clip.chunk ? clip.chunk : makeChunk(clip, synthesiseMusic(id, rate_));
}

void SoundSynth::playEffect(int id, float volume) {
    Mix_Chunk* chunk = effect(id);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0)
        return; // every channel busy: this one is dropped
    // The volume belongs to the channel and outlasts the sound, so it is set after each play, once
    // the channel is known.
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    channelOf_[size_t(id)] = channel;
}

// Stops the latest play of the effect. The channel may since have been given to another sound, so
// it is halted only if it still plays this effect's chunk.
void SoundSynth::stopEffect(int id) {
    const int channel = channelOf_[size_t(id)];
    if (channel >= 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == effects_[size_t(id)].chunk)
        Mix_HaltChannel(channel);
    channelOf_[size_t(id)] = -1;
}

// Restarts the channel just when the wanted track changes, with -1 standing for no music, but sets
// the level on each call so that fades are followed.
void SoundSynth::followMusic() {
    const Audio& audio = Audio::Instance();
    const int track = audio.IsMusicPlaying() ? audio.CurrentMusic() : -1;
    if (track != playingTrack_) {
        Mix_HaltChannel(kMusicChannel);
        if (track >= 0 && track < Audio::kMusicCount)
            if (Mix_Chunk* chunk = music(track))
                Mix_PlayChannel(kMusicChannel, chunk, -1);
        // Stored even if no chunk could be made, so a failing track is not synthesised again on
        // each update.
        playingTrack_ = track;
    }
    Mix_Volume(kMusicChannel, int(std::lround(std::clamp(audio.MusicLevel(), 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SoundSynth::update() {
    if (!open_) {
        Audio::Instance().ClearCalls(); // silent: nothing to play, nothing worth keeping
        return;
    }
    const auto& calls = Audio::Instance().Calls();
    if (calls.size() < seen_)
        seen_ = 0; // the record was cleared
    for (; seen_ < calls.size(); ++seen_) {
        const platform::AudioCall& call = calls[seen_];
        // The ids index fixed arrays, so anything out of range is skipped here.
        if (call.id < 0 || call.id >= Audio::kSoundCount)
            continue;
        if (call.call == "playSound")
            playEffect(call.id, call.volume);
        else if (call.call == "stopSound")
            stopEffect(call.id);
    }
    followMusic();
    // The window plays what was called and needs no history; keeping it would grow all session.
    Audio::Instance().ClearCalls();
    seen_ = 0;
}

} // namespace morvane::desktop
