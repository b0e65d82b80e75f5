#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"

namespace morvane::platform {

// Every call the game makes of a random generator. Each named kind (see Random) is one of
// these, so a test can swap any kind for a scripted source.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Engine-style draws.
    // int in [a, b); b <= a answers a.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // float in [a, b], both ends possible; a > b allowed.
    virtual float Range(float a, float b) = 0;
    // [0, 1], both ends possible.
    virtual float value() = 0;
    virtual Vector2 insideUnitCircle() = 0;
    virtual Vector3 insideUnitSphere() = 0;

    // C#-style draws.
    // [0, 2^31 - 1).
    virtual int Next() = 0;
    // [min, maxExclusive); min == max answers min; min > max throws std::out_of_range.
    virtual int Next(int minInclusive, int maxExclusive) = 0;
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    // [0, 1).
    virtual double NextDouble() = 0;
    virtual void NextBytes(uint8_t* out, size_t count) = 0;
};

// PCG32 (XSH RR) with explicit range reduction: the same sequences on every standard library.
class Pcg32Random : public RandomSource {
public:
    explicit Pcg32Random(uint64_t seed, uint64_t stream = 0x14057b7ef767814fULL);
    uint32_t nextU32();

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float a, float b) override;
    float value() override;
    Vector2 insideUnitCircle() override;
    Vector3 insideUnitSphere() override;
    int Next() override;
    int Next(int minInclusive, int maxExclusive) override;
    double NextDouble() override;
    void NextBytes(uint8_t* out, size_t count) override;

private:
    uint32_t bounded(uint32_t range);
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The classic seeded C# generator (Knuth's subtractive method), bit for bit: the same seed
// gives the same Next / Next(min, max) / NextDouble sequence as the game's original runtime.
class DotNetRandom : public RandomSource {
public:
    explicit DotNetRandom(int seed);

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float a, float b) override;
    float value() override;
    Vector2 insideUnitCircle() override;
    Vector3 insideUnitSphere() override;
    int Next() override { return internalSample(); }
    int Next(int minInclusive, int maxExclusive) override;
    double NextDouble() override { return sample(); }
    void NextBytes(uint8_t* out, size_t count) override;

private:
    int internalSample();
    double sample() { return internalSample() * (1.0 / 2147483647.0); }
    double sampleForLargeRange();

    int seedArray_[56] = {};
    int inext_ = 0;
    int inextp_ = 21;
};

// Test source: a queue of expected calls with their answers. An unexpected call, a range
// that differs or an answer outside the range is reported through the failure handler (the
// world fixture makes it a test failure) and answers the range's low end.
class ScriptedRandom : public RandomSource {
public:
    enum class Call {
        RangeInt,
        RangeFloat,
        Value,
        InsideUnitCircle,
        InsideUnitSphere,
        Next,
        NextRange,
        NextDouble,
        Bytes
    };
    struct Expectation {
        Call call;
        double a = 0, b = 0;
        double answer = 0;
        Vector3 point{};
    };

    ScriptedRandom& expectRange(int a, int b, int answer);
    ScriptedRandom& expectRange(float a, float b, float answer);
    ScriptedRandom& expectValue(float answer);
    ScriptedRandom& expectInsideUnitCircle(Vector2 answer);
    ScriptedRandom& expectNext(int answer);
    ScriptedRandom& expectNext(int min, int maxExclusive, int answer);
    ScriptedRandom& expectNextDouble(double answer);
    size_t remaining() const { return queue_.size() - next_; }

    static void SetFailureHandler(std::function<void(const std::string&)> handler);

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float a, float b) override;
    float value() override;
    Vector2 insideUnitCircle() override;
    Vector3 insideUnitSphere() override;
    int Next() override;
    int Next(int minInclusive, int maxExclusive) override;
    double NextDouble() override;
    void NextBytes(uint8_t* out, size_t count) override;

private:
    const Expectation* take(Call call, double a, double b);
    std::vector<Expectation> queue_;
    size_t next_ = 0;
};

// Record mode: forwards to a real source and keeps every call with its answer, so a seeded
// run's draws can be replayed as a script.
class RecordingRandom : public RandomSource {
public:
    explicit RecordingRandom(std::shared_ptr<RandomSource> inner) : inner_(std::move(inner)) {}
    const std::vector<ScriptedRandom::Expectation>& calls() const { return calls_; }
    std::shared_ptr<ScriptedRandom> toScript() const;

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float a, float b) override;
    float value() override;
    Vector2 insideUnitCircle() override;
    Vector3 insideUnitSphere() override;
    int Next() override;
    int Next(int minInclusive, int maxExclusive) override;
    double NextDouble() override;
    void NextBytes(uint8_t* out, size_t count) override;

private:
    std::shared_ptr<RandomSource> inner_;
    std::vector<ScriptedRandom::Expectation> calls_;
};

// The named kinds of generator the game uses:
//   global         the shared engine-style source
//   fresh()        a new C#-style generator per call, with its own seed
//   seeded(seed)   the C#-style generator with the caller's seed
//   blockSelector  the block-type selector's generator, made once per process
//   guid           the bytes of new GUIDs
// Production seeds each kind from the clock at first use (fresh ones mix in a counter);
// with a master seed (--seed, tests) every kind's seed derives from it and the kind's name.
class Random {
public:
    static RandomSource& global();
    static std::shared_ptr<RandomSource> fresh();
    static std::shared_ptr<RandomSource> seeded(int seed);
    static RandomSource& blockSelector();
    static RandomSource& guid();

    // Shorthands on the global source.
    static int Range(int minInclusive, int maxExclusive) {
        return global().Range(minInclusive, maxExclusive);
    }
    static float Range(float a, float b) { return global().Range(a, b); }
    static float value() { return global().value(); }
    static Vector2 insideUnitCircle() { return global().insideUnitCircle(); }

    // Re-derives every kind from the seed (the block selector included: a new world).
    static void SetMasterSeed(uint64_t seed);
    static void ClearMasterSeed();
    static std::optional<uint64_t> MasterSeed();
    // Seed of a kind under the current master seed (or the clock).
    static uint64_t DeriveSeed(std::string_view kind, uint64_t counter = 0);

    // Swaps a kind ("global", "fresh", "seeded", "blockSelector", "guid") for a given source;
    // "fresh" and "seeded" then answer that one source on every call.
    static void Script(std::string_view kind, std::shared_ptr<RandomSource> source);
    static void Reset();
};

} // namespace morvane::platform
