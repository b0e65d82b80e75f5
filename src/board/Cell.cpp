/*
 * Runs the short-lived effects of a board cell and removes finished particle objects. A cell's
 * flash is a coroutine that switches an object on, waits and switches it off again. The cleanup
 * component gathers its particle systems at start, then destroys its object once none is alive.
 */
#include "board/Cell.h"

#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Templates.h"
#include "platform/ui/Label.h"

namespace morvane {

void Cell::Build(platform::Object& target, const platform::TemplateFields& f) {
    Cell& c = target.addComponent<Cell>();
    if (platform::Object* o = f.getObject("txtCoord"))
        c.txtCoord = platform::Handle<platform::Label>(o->getComponent<platform::Label>());
    if (platform::Object* o = f.getObject("srFxTeleport"))
        c.srFxTeleport = o->handle();
    if (platform::Object* o = f.getObject("fxExplosion"))
        c.fxExplosion =
            platform::Handle<platform::ParticleSystem>(o->getComponent<platform::ParticleSystem>());
}

void Cell::Init(int r, int c) {
    row = r;
    col = c;
    if (platform::Label* t = txtCoord.get())
        t->setText(platform::format("({0},{1})", row, col));
}

void Cell::ShowFx() {
    // The old run must stop first. If a second flash began 0.2 s after the first, the first run
    // would otherwise hide it after only 0.1 s.
    if (_coroutine.running())
        _coroutine.stop();
    _coroutine = StartRoutine(CoShowFx());
}

platform::Co Cell::CoShowFx() {
    srFxTeleport.with([](platform::Object& o) { o.setActive(true); });
    co_await platform::seconds(0.3);
    HideFx();
}

void Cell::HideFx() {
    srFxTeleport.with([](platform::Object& o) { o.setActive(false); });
}

void Cell::ShowFxExplosion() {
    if (platform::ParticleSystem* p = fxExplosion.get())
        p->play();
}

void FxTeleporing::Update() {
    platform::Vector3 e = transform().localEulerAngles();
    // Scaling by the frame time keeps the speed independent of frame rate: at 10 degrees per
    // second, a 0.02 s frame turns 0.2 degrees.
    e.z += rotSpeed * float(platform::Time::deltaTime());
    transform().setLocalEulerAngles(e);
}

void ParticleCleanup::Start() {
    particleSystems.clear();
    for (platform::ParticleSystem* p : object().getComponentsInChildren<platform::ParticleSystem>(true)) {
        particleSystems.emplace_back(p);
        // The callback holds a handle, not a raw pointer, since this component may be gone when a
        // system stops.
        p->setStopCallback([self = handle<ParticleCleanup>()] {
            if (ParticleCleanup* c = self.get())
                if (!c->IsAnyParticlePlaying())
                    c->object().destroy();
        });
    }
}

void ParticleCleanup::Update() {
    // With no particle systems found, this is true on the first update and the object goes at
    // once.
    if (!IsAnyParticlePlaying())
        object().destroy();
}

bool ParticleCleanup::IsAnyParticlePlaying() const {
    for (const auto& h : particleSystems)
        if (platform::ParticleSystem* p = h.get())
            if (p->isAlive())
                return true;
    return false;
}

} // namespace morvane
