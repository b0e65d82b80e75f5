#include "enemies/special/KindFlyer.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyServices.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/PositionUtility.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"

namespace morvane {
namespace {

platform::Object* EnemyCanvas() {
    auto* manager = dynamic_cast<EnemyManager*>(EnemyServices::Instance().actionHost.get());
    return manager ? manager->canvas.get() : nullptr;
}

} // namespace

KindFlyer& KindFlyer::Create(const std::string& templateName, const platform::Vector2& start) {
    platform::Object& o = platform::Object::Create(templateName, EnemyCanvas());
    o.transform().setLocalPosition({start.x, start.y, 0.0f});
    KindFlyer& flyer = o.addComponent<KindFlyer>();
    flyer.start = start;
    return flyer;
}

platform::Vector2 KindFlyer::CanvasPosition(const platform::Vector3& worldPosition) {
    platform::Object* canvasObject = EnemyCanvas();
    const platform::Canvas* canvas = canvasObject ? canvasObject->getComponent<platform::Canvas>() : nullptr;
    if (!canvas)
        return {worldPosition.x, worldPosition.y};
    const platform::Camera* camera = GameManager::Instance().uiCamera.get();
    return PositionUtility::WorldToCanvasLocalPosition(*canvas, camera, worldPosition);
}

void KindFlyer::Fly(const platform::Vector3& target) {
    platform::Handle<KindFlyer> self = handle<KindFlyer>();
    platform::tween::moveLocal(object(), target, kFlightSeconds).onComplete([self] {
        if (KindFlyer* f = self.get())
            f->Arrive();
    });
}

void KindFlyer::Remove() {
    onArrive = nullptr;
    if (!markedForDestroy())
        object().destroy();
}

void KindFlyer::Arrive() {
    // Read before the call: the callback may remove this flyer.
    auto arrive = std::move(onArrive);
    Remove();
    if (arrive)
        arrive();
}

} // namespace morvane
