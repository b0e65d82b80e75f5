#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"

namespace {

using namespace morvane::platform;

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        transform().setLocalEulerAngles({0, 0, angle});
    }
};

Co bob(Transform& t) {
    for (;;) {
        t.setLocalPosition(t.localPosition() + Vector3(0, 0.01f, 0));
        co_await seconds(0.05);
        co_await nextFrame();
    }
}

// One frame with `n` objects (a parent and a child each), every parent updating and running
// one routine.
void BM_FrameStep(benchmark::State& state) {
    Singletons::ResetAll();
    Runtime::Reset();
    Clock::InstallFake();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        Object& o = Object::Create("Block");
        Spinner& s = o.addComponent<Spinner>();
        Object::Create("Icon", &o);
        s.StartRoutine(bob(o.transform()));
    }
    Runtime& rt = Runtime::Instance();
    rt.step();
    for (auto _ : state)
        rt.step();
    state.SetItemsProcessed(state.iterations() * n);
    Runtime::Reset();
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(2000)->Arg(5000);

struct Walker : Component {
    int steps = 0;
    Co CoWalk() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
};

// One frame in which `n` hosts, each running its own member routine, are destroyed and as many
// new ones made and started: the routines end with their hosts at the flush.
void BM_RoutinesOnHostsRecreatedEachFrame(benchmark::State& state) {
    Singletons::ResetAll();
    Runtime::Reset();
    Clock::InstallFake();
    const int n = int(state.range(0));
    std::vector<ObjectHandle> hosts;
    auto spawn = [&] {
        for (int i = 0; i < n; ++i) {
            Walker& w = Object::CreateWith<Walker>("Walker");
            w.StartRoutine(w.CoWalk());
            hosts.push_back(w.object().handle());
        }
    };
    Runtime& rt = Runtime::Instance();
    spawn();
    rt.step();
    for (auto _ : state) {
        for (ObjectHandle& h : hosts)
            if (Object* o = h.get())
                o->destroy();
        hosts.clear();
        spawn();
        rt.step();
    }
    state.SetItemsProcessed(state.iterations() * n);
    Runtime::Reset();
}
BENCHMARK(BM_RoutinesOnHostsRecreatedEachFrame)->Arg(2000);

// Creating and destroying objects through the deferred flush.
void BM_CreateAndDestroy(benchmark::State& state) {
    Singletons::ResetAll();
    Runtime::Reset();
    const int n = int(state.range(0));
    Runtime& rt = Runtime::Instance();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            Object::CreateWith<Spinner>("Tmp").object().destroy();
        rt.step();
    }
    state.SetItemsProcessed(state.iterations() * n);
    Runtime::Reset();
}
BENCHMARK(BM_CreateAndDestroy)->Arg(100)->Arg(1000);

} // namespace
