/*
 * Supplies the random draws behind the named generator kinds. A request for a kind goes to one
 * shared state record, which holds the master seed and any installed sources; when nothing is
 * installed, the kind's name and the base seed are hashed into a seed and a generator is built
 * from it. Two generators do the real drawing, one with 64-bit state and one with a 55-entry
 * table, while the scripted source answers from a queue and the recorder wraps another source and
 * logs its answers. Sequences are the contract here: adding, dropping or reordering a single draw
 * shifts every later result of that generator.
 */
#include "platform/Random.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Singletons.h"

namespace morvane::platform {
namespace {

// Spreads a small change in x over all 64 bits, so neighbouring inputs give unrelated seeds. Each
// step is reversible modulo 2^64, so two different inputs never share an output.
uint64_t splitmix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// Hashes a kind's name to the same number on every platform, which std::hash does not promise; a
// replay under a master seed depends on that.
uint64_t fnv1a(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    // Reading bytes as unsigned keeps those of 0x80 and above from being sign-extended into the
    // upper bits of h.
    for (unsigned char c : s) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Keeps the low 31 bits, so the result is never negative: 0xFFFFFFFF becomes 2147483647.
// DotNetRandom folds a negative seed onto its positive twin, so a sign bit would add no variety.
int toIntSeed(uint64_t s) {
    return int(uint32_t(s) & 0x7fffffffu);
}

// Does not return; the Next(min, max) overloads rely on the throw to stop before they compute a
// width.
void reportRangeError(int min, int max) {
    throw std::out_of_range("Next: minValue " + std::to_string(min) + " is greater than maxValue " +
                            std::to_string(max));
}

// Rejection sampling from the source's own value() draws, so a seed fixes the points too.
Vector2 pointInCircle(RandomSource& r) {
    // Points in the corners of the square are thrown away and drawn again, so the number of
    // value() draws per point varies; about 79% of tries succeed. x is drawn before y, and
    // swapping them would change the points a seed gives.
    for (;;) {
        float x = r.value() * 2.0f - 1.0f, y = r.value() * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

// Works like pointInCircle with three draws per try; only about 52% of the cube lies in the
// sphere, so two tries are typical.
Vector3 pointInSphere(RandomSource& r) {
    for (;;) {
        float x = r.value() * 2.0f - 1.0f, y = r.value() * 2.0f - 1.0f, z = r.value() * 2.0f - 1.0f;
        if (x * x + y * y + z * z <= 1.0f)
            return {x, y, z};
    }
}

} // namespace

// ---- PCG32 ----

Pcg32Random::Pcg32Random(uint64_t seed, uint64_t stream) {
    // The increment must be odd for the state to run through all 2^64 values before repeating,
    // hence the forced low bit. The top bit of stream is shifted out.
    inc_ = (stream << 1u) | 1u;
    nextU32();
    // state_ is still zero at the first step, which leaves it equal to inc_. The seed is then
    // added and stepped once more, so that it is already mixed into the state before the first
    // draw a caller sees.
    state_ += seed;
    nextU32();
}

uint32_t Pcg32Random::nextU32() {
    // The output comes from the state before the step; its top five bits choose how far the folded
    // word is rotated.
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    // The mask turns a left shift of 32, undefined for a 32-bit value, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

// Draws evenly from [0, range), with 0 standing for the full 32-bit range. It may take more than
// one nextU32 step.
uint32_t Pcg32Random::bounded(uint32_t range) {
    if (range == 0)
        return nextU32();
    // This is 2^32 modulo range, computed in 32 bits. For range 6 it is 4, so draws 0 to 3 are
    // rejected and the 4294967292 left divide evenly by 6; a plain remainder would favour the low
    // results.
    const uint32_t threshold = (0u - range) % range;
    for (;;) {
        uint32_t r = nextU32();
        if (r >= threshold)
            return r % range;
    }
}

// An empty or reversed range answers a without drawing, so the sequence does not move; it also
// keeps Next from throwing.
int Pcg32Random::Range(int a, int b) {
    return b <= a ? a : Next(a, b);
}

float Pcg32Random::value() {
    // 24 bits are as many as a float holds exactly. Dividing by 2^24 - 1 instead of 2^24 lets the
    // largest draw reach 1.0.
    return float(nextU32() >> 8) * (1.0f / 16777215.0f);
}

float Pcg32Random::Range(float a, float b) {
    float v = value();
    // Returns b itself, since a + (b - a) can round to a neighbouring float.
    if (v >= 1.0f)
        return b;
    return a + (b - a) * v;
}

Vector2 Pcg32Random::insideUnitCircle() {
    return pointInCircle(*this);
}

Vector3 Pcg32Random::insideUnitSphere() {
    return pointInSphere(*this);
}

int Pcg32Random::Next() {
    return int(bounded(0x7fffffffu));
}

int Pcg32Random::Next(int min, int max) {
    if (min > max)
        reportRangeError(min, max);
    if (min == max)
        return min;
    // The width is taken in 64 bits because max - min can overflow an int: the full int range
    // gives 4294967295, which still fits uint32_t. Next(-3, 5) has width 8, so a bounded draw of 6
    // answers 3.
    return int(int64_t(min) + int64_t(bounded(uint32_t(int64_t(max) - int64_t(min)))));
}

double Pcg32Random::NextDouble() {
    // Two draws, high half first, are cut to the 53 bits a double holds. The largest result is 1 -
    // 2^-53, so 1.0 cannot occur.
    uint64_t hi = nextU32(), lo = nextU32();
    return double(((hi << 32) | lo) >> 11) * (1.0 / 9007199254740992.0);
}

void Pcg32Random::NextBytes(uint8_t* out, size_t count) {
    // Each byte uses up a whole 32-bit draw and keeps its top eight bits. Splitting one draw into
    // four bytes would change every seeded byte sequence.
    for (size_t i = 0; i < count; ++i)
        out[i] = uint8_t(nextU32() >> 24);
}

// ---- the classic C# generator ----

DotNetRandom::DotNetRandom(int seed) {
    constexpr int MBIG = 2147483647;
    constexpr int MSEED = 161803398;
    // Seeds 5 and -5 give the same sequence. The smallest int has no positive counterpart, so
    // std::abs would overflow on it; it is mapped to MBIG instead.
    int subtraction = seed == INT32_MIN ? MBIG : std::abs(seed);
    int mj = MSEED - subtraction;
    seedArray_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so ii visits each slot from 1 to 54 once, starting 21, 42, 8.
        // Slot 55 is already filled and slot 0 stays unused.
        int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = int(int64_t(mj) - int64_t(mk)); // wraps like the unchecked original
        if (mk < 0)
            mk = int(int64_t(mk) + MBIG);
        mj = seedArray_[ii];
    }
    // Four passes stir the table in place. Later entries read ones already changed in the same
    // pass, so the loop order is part of the result. The partner index stays within 1 to 55: i = 1
    // reads slot 32 and i = 25 wraps to slot 1.
    for (int k = 1; k < 5; ++k)
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = int(int64_t(seedArray_[i]) - int64_t(seedArray_[1 + (i + 30) % 55]));
            if (seedArray_[i] < 0)
                seedArray_[i] = int(int64_t(seedArray_[i]) + MBIG);
        }
    // The indices are advanced before use, so the first sample subtracts slot 22 from slot 1.
    inext_ = 0;
    inextp_ = 21;
}

// Subtracts two table entries, stores the difference over the first and returns it. Both indices
// circle through 1 to 55, keeping their distance.
int DotNetRandom::internalSample() {
    constexpr int MBIG = 2147483647;
    int locINext = inext_, locINextp = inextp_;
    if (++locINext >= 56)
        locINext = 1;
    if (++locINextp >= 56)
        locINextp = 1;
    int retVal = int(int64_t(seedArray_[locINext]) - int64_t(seedArray_[locINextp]));
    // MBIG itself is lowered by one so that sample() stays below 1.0; a negative difference is
    // lifted by MBIG below.
    if (retVal == MBIG)
        retVal--;
    if (retVal < 0)
        retVal = int(int64_t(retVal) + MBIG);
    seedArray_[locINext] = retVal;
    inext_ = locINext;
    inextp_ = locINextp;
    return retVal;
}

// Takes two samples, one for the size and one whose parity gives the sign, because a single 31-bit
// sample cannot cover a wider range. The signed value is shifted to 0 through 4294967292 and
// divided by 4294967293, so the result stays below 1.
double DotNetRandom::sampleForLargeRange() {
    int result = internalSample();
    bool negative = internalSample() % 2 == 0;
    if (negative)
        result = -result;
    double d = result;
    d += 2147483646.0;
    d /= 4294967293.0;
    return d;
}

int DotNetRandom::Next(int min, int max) {
    if (min > max)
        reportRangeError(min, max);
    int64_t range = int64_t(max) - min;
    // With min 10, max 20 and a sample of 0.37, the offset is 3 and the answer 13. One sample is
    // spent even when min equals max, unlike in Pcg32Random; a range wider than an int spends two.
    if (range <= 2147483647)
        return int(sample() * double(range)) + min;
    return int(int64_t(sampleForLargeRange() * double(range)) + min);
}

int DotNetRandom::Range(int a, int b) {
    return b <= a ? a : Next(a, b);
}
float DotNetRandom::value() {
    // Narrowing to float can round the highest samples up to 1.0, although sample() itself stays
    // below it.
    return float(sample());
}
float DotNetRandom::Range(float a, float b) {
    return a + (b - a) * value();
}
Vector2 DotNetRandom::insideUnitCircle() {
    return pointInCircle(*this);
}
Vector3 DotNetRandom::insideUnitSphere() {
    return pointInSphere(*this);
}
void DotNetRandom::NextBytes(uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i)
        out[i] = uint8_t(internalSample() % 256);
}

// ---- scripted and recording sources ----

namespace {
// One handler serves all scripted sources. Holding it inside the function means it exists before
// its first use, even during static initialisation.
std::function<void(const std::string&)>& failureHandler() {
    static std::function<void(const std::string&)> h;
    return h;
}
void scriptFailure(const std::string& message) {
    if (failureHandler())
        failureHandler()(message);
    else
        Log::Write(LogLevel::Error, message);
}
const char* callName(ScriptedRandom::Call c) {
    switch (c) {
    case ScriptedRandom::Call::RangeInt:
        return "Range(int)";
    case ScriptedRandom::Call::RangeFloat:
        return "Range(float)";
    case ScriptedRandom::Call::Value:
        return "value";
    case ScriptedRandom::Call::InsideUnitCircle:
        return "insideUnitCircle";
    case ScriptedRandom::Call::InsideUnitSphere:
        return "insideUnitSphere";
    case ScriptedRandom::Call::Next:
        return "Next()";
    case ScriptedRandom::Call::NextRange:
        return "Next(min, max)";
    case ScriptedRandom::Call::NextDouble:
        return "NextDouble";
    case ScriptedRandom::Call::Bytes:
        return "NextBytes";
    }
    return "?";
}
} // namespace

// An empty function sends failures back to the log.
void ScriptedRandom::SetFailureHandler(std::function<void(const std::string&)> handler) {
    failureHandler() = std::move(handler);
}

ScriptedRandom& ScriptedRandom::expectRange(int a, int b, int answer) {
    // Bounds and answer go into doubles, which hold every int and float exactly, so take can
    // compare them with ==. The int and float overloads queue different call kinds and do not
    // match each other.
    queue_.push_back({Call::RangeInt, double(a), double(b), double(answer), {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::expectRange(float a, float b, float answer) {
    queue_.push_back({Call::RangeFloat, double(a), double(b), double(answer), {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::expectValue(float answer) {
    queue_.push_back({Call::Value, 0.0, 1.0, double(answer), {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::expectInsideUnitCircle(Vector2 answer) {
    queue_.push_back({Call::InsideUnitCircle, 0.0, 0.0, 0.0, Vector3(answer)});
    return *this;
}
ScriptedRandom& ScriptedRandom::expectNext(int answer) {
    // The bounds here must equal those that Next() passes to take, or the draw is reported as a
    // range mismatch.
    queue_.push_back({Call::Next, 0.0, 2147483647.0, double(answer), {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::expectNext(int min, int max, int answer) {
    queue_.push_back({Call::NextRange, double(min), double(max), double(answer), {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::expectNextDouble(double answer) {
    queue_.push_back({Call::NextDouble, 0.0, 1.0, answer, {}});
    return *this;
}

// Matches one draw against the next queued entry and returns null after reporting a mismatch. The
// pointer leads into queue_, so it must be read before another expectation is added.
const ScriptedRandom::Expectation* ScriptedRandom::take(Call call, double a, double b) {
    if (next_ >= queue_.size()) {
        scriptFailure(std::string("Unexpected random draw ") + callName(call) + " (" + std::to_string(a) +
                      ", " + std::to_string(b) + "): the script is used up");
        return nullptr;
    }
    // The entry is used up before it is checked, so a mismatched draw still moves the script on by
    // one.
    const Expectation& e = queue_[next_++];
    if (e.call != call) {
        scriptFailure(std::string("Random draw ") + callName(call) + " where the script expects " +
                      callName(e.call));
        return nullptr;
    }
    if (call != Call::InsideUnitCircle && call != Call::InsideUnitSphere && (e.a != a || e.b != b)) {
        scriptFailure(std::string("Random draw ") + callName(call) + " over (" + std::to_string(a) + ", " +
                      std::to_string(b) + ") where the script expects (" + std::to_string(e.a) + ", " +
                      std::to_string(e.b) + ")");
        return nullptr;
    }
    return &e;
}

int ScriptedRandom::Range(int a, int b) {
    const Expectation* e = take(Call::RangeInt, a, b);
    if (!e)
        return a;
    int v = int(e->answer);
    // Only a non-empty range is checked. An empty one answers a whatever was scripted, yet still
    // consumes an entry, because the script counts calls rather than generator steps.
    if (b > a && (v < a || v >= b)) {
        scriptFailure("Scripted answer " + std::to_string(v) + " is outside [" + std::to_string(a) + ", " +
                      std::to_string(b) + ")");
        return a;
    }
    return b <= a ? a : v;
}

float ScriptedRandom::Range(float a, float b) {
    const Expectation* e = take(Call::RangeFloat, a, b);
    if (!e)
        return a;
    float v = float(e->answer);
    // The bounds may come in either order and both ends are allowed: Range(5, 1) accepts 3, 1 and
    // 5.
    if (v < std::min(a, b) || v > std::max(a, b)) {
        scriptFailure("Scripted answer " + std::to_string(v) + " is outside the float range");
        return a;
    }
    return v;
}

float ScriptedRandom::value() {
    const Expectation* e = take(Call::Value, 0.0, 1.0);
    if (!e)
        return 0.0f;
    float v = float(e->answer);
    if (v < 0.0f || v > 1.0f) {
        scriptFailure("Scripted value " + std::to_string(v) + " is outside [0, 1]");
        return 0.0f;
    }
    return v;
}

Vector2 ScriptedRandom::insideUnitCircle() {
    const Expectation* e = take(Call::InsideUnitCircle, 0.0, 0.0);
    if (!e)
        return {};
    if (e->point.xy().sqrMagnitude() > 1.0f) {
        scriptFailure("Scripted point is outside the unit circle");
        return {};
    }
    return e->point.xy();
}

Vector3 ScriptedRandom::insideUnitSphere() {
    const Expectation* e = take(Call::InsideUnitSphere, 0.0, 0.0);
    return e ? e->point : Vector3{};
}

int ScriptedRandom::Next() {
    const Expectation* e = take(Call::Next, 0.0, 2147483647.0);
    if (!e)
        return 0;
    int v = int(e->answer);
    if (v < 0 || v == 2147483647) {
        scriptFailure("Scripted Next() answer " + std::to_string(v) + " is out of range");
        return 0;
    }
    return v;
}

int ScriptedRandom::Next(int min, int max) {
    // Throws before take, so a reversed range leaves the script where it was.
    if (min > max)
        reportRangeError(min, max);
    const Expectation* e = take(Call::NextRange, min, max);
    if (!e)
        return min;
    int v = int(e->answer);
    if (max > min && (v < min || v >= max)) {
        scriptFailure("Scripted answer " + std::to_string(v) + " is outside [" + std::to_string(min) + ", " +
                      std::to_string(max) + ")");
        return min;
    }
    return max == min ? min : v;
}

double ScriptedRandom::NextDouble() {
    const Expectation* e = take(Call::NextDouble, 0.0, 1.0);
    if (!e)
        return 0.0;
    // Unlike value(), this refuses 1.0, matching the half-open range of the real generators.
    if (e->answer < 0.0 || e->answer >= 1.0) {
        scriptFailure("Scripted NextDouble answer is outside [0, 1)");
        return 0.0;
    }
    return e->answer;
}

void ScriptedRandom::NextBytes(uint8_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Expectation* e = take(Call::Bytes, 0.0, 256.0);
        out[i] = e ? uint8_t(int(e->answer) & 0xff) : 0;
    }
}

// Builds a separate script in call order and leaves the log untouched. The casts undo the widening
// to double without loss and also select the int or float overload of expectRange.
std::shared_ptr<ScriptedRandom> RecordingRandom::toScript() const {
    auto s = std::make_shared<ScriptedRandom>();
    for (const auto& c : calls_) {
        switch (c.call) {
        case ScriptedRandom::Call::RangeInt:
            s->expectRange(int(c.a), int(c.b), int(c.answer));
            break;
        case ScriptedRandom::Call::RangeFloat:
            s->expectRange(float(c.a), float(c.b), float(c.answer));
            break;
        case ScriptedRandom::Call::Value:
            s->expectValue(float(c.answer));
            break;
        case ScriptedRandom::Call::InsideUnitCircle:
            s->expectInsideUnitCircle(c.point.xy());
            break;
        case ScriptedRandom::Call::Next:
            s->expectNext(int(c.answer));
            break;
        case ScriptedRandom::Call::NextRange:
            s->expectNext(int(c.a), int(c.b), int(c.answer));
            break;
        case ScriptedRandom::Call::NextDouble:
            s->expectNextDouble(c.answer);
            break;
        case ScriptedRandom::Call::InsideUnitSphere:
        case ScriptedRandom::Call::Bytes:
            break;
        }
    }
    return s;
}

int RecordingRandom::Range(int a, int b) {
    // The inner source draws first, so if it throws, nothing is logged.
    int v = inner_->Range(a, b);
    calls_.push_back({ScriptedRandom::Call::RangeInt, double(a), double(b), double(v), {}});
    return v;
}
float RecordingRandom::Range(float a, float b) {
    float v = inner_->Range(a, b);
    calls_.push_back({ScriptedRandom::Call::RangeFloat, double(a), double(b), double(v), {}});
    return v;
}
float RecordingRandom::value() {
    float v = inner_->value();
    calls_.push_back({ScriptedRandom::Call::Value, 0.0, 1.0, double(v), {}});
    return v;
}
Vector2 RecordingRandom::insideUnitCircle() {
    // Logged as one call: the value() draws made for the point happen inside the inner source and
    // do not pass through this recorder.
    Vector2 v = inner_->insideUnitCircle();
    calls_.push_back({ScriptedRandom::Call::InsideUnitCircle, 0, 0, 0, Vector3(v)});
    return v;
}
Vector3 RecordingRandom::insideUnitSphere() {
    Vector3 v = inner_->insideUnitSphere();
    calls_.push_back({ScriptedRandom::Call::InsideUnitSphere, 0, 0, 0, v});
    return v;
}
int RecordingRandom::Next() {
    int v = inner_->Next();
    calls_.push_back({ScriptedRandom::Call::Next, 0.0, 2147483647.0, double(v), {}});
    return v;
}
int RecordingRandom::Next(int min, int max) {
    int v = inner_->Next(min, max);
    calls_.push_back({ScriptedRandom::Call::NextRange, double(min), double(max), double(v), {}});
    return v;
}
double RecordingRandom::NextDouble() {
    double v = inner_->NextDouble();
    calls_.push_back({ScriptedRandom::Call::NextDouble, 0.0, 1.0, v, {}});
    return v;
}
void RecordingRandom::NextBytes(uint8_t* out, size_t count) {
    inner_->NextBytes(out, count);
    // One entry per byte, in output order.
    for (size_t i = 0; i < count; ++i)
        calls_.push_back({ScriptedRandom::Call::Bytes, 0.0, 256.0, double(out[i]), {}});
}

// ---- the named kinds ----

namespace {

// global, blockSelector and guid hold either a source made on demand or an installed one. Fresh
// and seeded sources are handed to the caller and not kept, so their two slots are filled only by
// Script.
struct Kinds {
    std::optional<uint64_t> master;
    uint64_t freshCounter = 0;
    std::shared_ptr<RandomSource> global, blockSelector, guid;
    std::shared_ptr<RandomSource> scriptedFresh, scriptedSeeded;
};

// The first use of the state also registers Reset with the common test reset.
Kinds& kinds() {
    static const bool registered = Singletons::Register("platform.Random", [] { Random::Reset(); });
    (void)registered;
    static Kinds k;
    return k;
}

} // namespace

// Under a master seed the result depends only on that seed, the name and the counter, so the order
// in which kinds are first used does not matter. The counter is mixed in before the base, so
// consecutive fresh generators get unrelated seeds.
uint64_t Random::DeriveSeed(std::string_view kind, uint64_t counter) {
    Kinds& k = kinds();
    uint64_t base;
    if (k.master) {
        base = *k.master;
    } else {
        // Production: the clock's ticks, mixed with a steady counter so two in one tick differ.
        base = uint64_t(Clock::Current().utcNow().Ticks()) ^
               uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    return splitmix64(base ^ splitmix64(fnv1a(kind) + counter));
}

// The state owns the source. Script, Reset and both master-seed calls can release it, so fetch the
// reference anew instead of keeping it.
RandomSource& Random::global() {
    Kinds& k = kinds();
    if (!k.global)
        k.global = std::make_shared<Pcg32Random>(DeriveSeed("global"));
    return *k.global;
}

std::shared_ptr<RandomSource> Random::fresh() {
    Kinds& k = kinds();
    if (k.scriptedFresh)
        return k.scriptedFresh;
    // Under a master seed the nth call since the last reset gets the same generator. Scripted
    // calls return earlier and do not advance the counter.
    return std::make_shared<DotNetRandom>(toIntSeed(DeriveSeed("fresh", ++k.freshCounter)));
}

// The master seed plays no part here; the caller's number alone fixes the sequence, and an
// installed source ignores that number.
std::shared_ptr<RandomSource> Random::seeded(int seed) {
    Kinds& k = kinds();
    if (k.scriptedSeeded)
        return k.scriptedSeeded;
    return std::make_shared<DotNetRandom>(seed);
}

RandomSource& Random::blockSelector() {
    Kinds& k = kinds();
    if (!k.blockSelector)
        k.blockSelector = std::make_shared<DotNetRandom>(toIntSeed(DeriveSeed("blockSelector")));
    return *k.blockSelector;
}

RandomSource& Random::guid() {
    Kinds& k = kinds();
    if (!k.guid)
        k.guid = std::make_shared<Pcg32Random>(DeriveSeed("guid"));
    return *k.guid;
}

void Random::SetMasterSeed(uint64_t seed) {
    Kinds& k = kinds();
    // Clearing everything first also drops installed sources and restarts the fresh counter, so
    // Script has to come after this call.
    k = Kinds();
    k.master = seed;
}

void Random::ClearMasterSeed() {
    kinds() = Kinds();
}

std::optional<uint64_t> Random::MasterSeed() {
    return kinds().master;
}

// A null source empties the slot, so the kind goes back to its normal generator on next use. An
// unknown name is logged and changes nothing.
void Random::Script(std::string_view kind, std::shared_ptr<RandomSource> source) {
    Kinds& k = kinds();
    if (kind == "global")
        k.global = std::move(source);
    else if (kind == "fresh")
        k.scriptedFresh = std::move(source);
    else if (kind == "seeded")
        k.scriptedSeeded = std::move(source);
    else if (kind == "blockSelector")
        k.blockSelector = std::move(source);
    else if (kind == "guid")
        k.guid = std::move(source);
    else
        Log::Write(LogLevel::Error, "Unknown random source kind '" + std::string(kind) + "'");
}

// Keeps the master seed: a reset world replays the same draws.
void Random::Reset() {
    Kinds& k = kinds();
    // The seed is copied out first because the assignment below wipes it with the sources and the
    // counter.
    std::optional<uint64_t> master = k.master;
    k = Kinds();
    k.master = master;
}

} // namespace morvane::platform
