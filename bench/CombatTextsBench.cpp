#include <benchmark/benchmark.h>

#include <vector>

#include "enemies/flyers/TransformWithAnimCurve.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Singletons.h"
#include "ui/combat/UIFlyingText.h"
#include "ui/combat/UIPopUpText.h"

namespace {

using namespace morvane;
using platform::Vector3;

// One frame with 200 combat texts and flyers in flight at once, from the packaged templates:
// 50 hit numbers on the flyer, 50 flying texts on the flyer, 50 self-flying texts and 50
// pop-ups. The flights are slowed so that none lands while measured; the pop-ups that end are
// made again outside the measurement.
void BM_CombatTextsFrame(benchmark::State& state) {
    platform::Singletons::ResetAll();
    platform::Runtime::Reset();
    platform::Clock::InstallFake();
    platform::Resources::Instance().SetRoot(MORVANE_SOURCE_RESOURCES);
    std::vector<platform::Handle<UIPopUpText>> popUps;
    auto topUp = [&popUps] {
        for (auto& h : popUps)
            if (!h) {
                UIPopUpText& text = UIPopUpText::Create(UIPopUpText::eKind::Health, nullptr, {100, -300, 0});
                text.Init(-3);
                h = text.handle<UIPopUpText>();
            }
    };
    for (int i = 0; i < 50; ++i) {
        TransformWithAnimCurve& hit = TransformWithAnimCurve::Make(
            "UITextHitDamage", nullptr, TransformWithAnimCurve::kHitTextStart, "7");
        hit.InitToShieldHealth(3, 4);
        hit.speed = 0.0001f;
        hit.Move(0.0f);
        UIFlyingText& leech = UIFlyingText::Create(UIFlyingText::eKind::LifeLeech, nullptr, {0, 126, 0}, 2);
        if (TransformWithAnimCurve* flyer = leech.curve.get())
            flyer->speed = 0.0001f;
        UIFlyingText& spiky =
            UIFlyingText::Create(UIFlyingText::eKind::SpecialSpiky, nullptr, {float(i * 5), 200, 0}, 3);
        spiky.flight.speed = 0.0001f;
        popUps.emplace_back();
    }
    topUp();
    platform::Runtime& rt = platform::Runtime::Instance();
    rt.step();
    for (auto _ : state) {
        rt.step();
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 200);
    platform::Runtime::Reset();
}
BENCHMARK(BM_CombatTextsFrame);

} // namespace
