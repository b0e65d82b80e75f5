#include <gtest/gtest.h>

#include <vector>

#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "support/World.h"

namespace morvane::platform {
namespace {

// Components that create, destroy, deactivate and reparent one another from every callback,
// with routines and delayed destroys in flight. Run under the sanitizers this shows that no
// callback ever sees freed memory and that handles read absent, not dangling.
struct Churner : Component {
    std::shared_ptr<RandomSource> rng;
    std::vector<ObjectHandle>* pool = nullptr;

    ObjectHandle pick() {
        if (pool->empty())
            return {};
        return (*pool)[size_t(rng->Next(0, int(pool->size())))];
    }
    void act() {
        switch (rng->Next(0, 11)) {
        case 0:
        case 8: {
            ObjectHandle parent = pick();
            Object& o = Object::Create("c", parent.get());
            o.addComponent<Churner>().init(rng, pool);
            pool->push_back(o.handle());
            break;
        }
        case 1:
            pick().with([](Object& o) { o.destroy(); });
            break;
        case 2:
            pick().with([](Object& o) { o.setActive(!o.activeSelf()); });
            break;
        case 3:
            pick().with([this](Object& o) { o.setParent(pick().get(), rng->Next(0, 2) == 0); });
            break;
        case 4:
            pick().with([this](Object& o) { o.destroy(rng->Next(0, 3) * 0.02); });
            break;
        case 5:
            if (rng->Next(0, 4) == 0)
                pick().with([](Object& o) { o.destroyImmediate(); });
            break;
        case 6:
        case 9:
            StartRoutine(wander(rng, pool));
            break;
        case 7:
            pick().with([](Object& o) {
                if (auto* c = o.getComponent<Churner>())
                    c->setEnabled(!c->enabled());
            });
            break;
        case 10: // another component's member routine, hosted here
            pick().with([this](Object& o) {
                if (auto* c = o.getComponent<Churner>())
                    StartRoutine(c->CoPoke());
            });
            break;
        default:
            break;
        }
    }
    void init(std::shared_ptr<RandomSource> r, std::vector<ObjectHandle>* p) {
        rng = std::move(r);
        pool = p;
    }
    static Co wander(std::shared_ptr<RandomSource> rng, std::vector<ObjectHandle>* pool) {
        for (int i = 0; i < 5; ++i) {
            co_await seconds(rng->Next(0, 3) * 0.01);
            if (!pool->empty())
                (*pool)[size_t(rng->Next(0, int(pool->size())))].with([](Object& o) {
                    o.transform().translate({1, 0, 0});
                });
        }
    }
    Co CoPoke() {
        for (int i = 0; i < 3; ++i) {
            co_await until([this] { return rng->Next(0, 2) == 0; });
            transform().translate({0, 1, 0}); // its own component: never reached once it is gone
        }
    }
    void Update() override {
        if (rng && rng->Next(0, 3) == 0)
            act();
    }
    void OnDisable() override {
        if (rng && rng->Next(0, 8) == 0)
            act();
    }
    void OnDestroy() override {
        if (rng && rng->Next(0, 6) == 0)
            act();
    }
};

class RuntimeChurn : public test::World {};

TEST_F(RuntimeChurn, RandomCreationAndDestructionStaysSound) {
    auto rng = Random::seeded(4242);
    std::vector<ObjectHandle> pool;
    for (int i = 0; i < 40; ++i) {
        Object& o = Object::Create("seed");
        o.addComponent<Churner>().init(rng, &pool);
        pool.push_back(o.handle());
    }
    for (int frame = 0; frame < 400; ++frame) {
        step();
        // Dead handles read as absent; the live ones are exactly what the runtime holds.
        size_t live = 0;
        for (ObjectHandle& h : pool)
            if (h.alive())
                ++live;
        EXPECT_EQ(live, runtime().objectCount()) << "frame " << frame;
        std::erase_if(pool, [](const ObjectHandle& h) { return !h.alive(); });
        if (pool.size() < 10)
            for (int i = 0; i < 10; ++i) {
                Object& o = Object::Create("refill");
                o.addComponent<Churner>().init(rng, &pool);
                pool.push_back(o.handle());
            }
    }
    // The two refusals the churn may provoke by design: a reparenting under a descendant, and a
    // routine started from the disable or destroy callback of its own host.
    allowError("under its own descendant");
    allowError("Routine couldn't be started");
}

} // namespace
} // namespace morvane::platform
