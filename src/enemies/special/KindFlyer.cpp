/*
 * Places template objects that fly across the enemy display and turns world positions into the
 * coordinates they start from. The kinds first ask CanvasPosition for a point, then build a flyer
 * there. Both builders and the conversion use the same canvas lookup, so a flyer's position and
 * its parent agree.
 */
#include "enemies/special/KindFlyer.h"

#include "enemies/EnemyManager.h"
#include "enemies/EnemyServices.h"
#include "enemies/flyers/FlyerTemplates.h"
#include "enemies/flyers/TransformWithAnimCurve.h"
#include "enemies/flyers/UISkull.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/PositionUtility.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace morvane {
namespace {

// The cast gives null both when no action host is set and when the host is of another type, so
// callers must cope with a null canvas.
platform::Object* EnemyCanvas() {
    auto* manager = dynamic_cast<EnemyManager*>(EnemyServices::Instance().actionHost.get());
    return manager ? manager->canvas.get() : nullptr;
}

} // namespace

TransformWithAnimCurve& KindFlyer::Create(const std::string& templateName, const platform::Vector2& start,
                                          const platform::Vector3& end) {
    const platform::Vector3 at{start.x, start.y, 0.0f};
    TransformWithAnimCurve& flyer = TransformWithAnimCurve::Make(templateName, EnemyCanvas(), at, "");
    // Only sets the path, which leaves the caller time to attach its callback before it calls
    // MoveToEnemy.
    flyer.InitToEnemy(at, end);
    return flyer;
}

UISkull& KindFlyer::CreateSkull(const platform::Vector2& start) {
    // Comes before the template is built, so that UISkull is registered by then; the addComponent
    // below covers an object that comes without one.
    UISkull::RegisterTemplateComponents();
    const platform::Vector3 at{start.x, start.y, 0.0f};
    platform::Object& o = MakeFromTemplate("UISkull", EnemyCanvas(), at);
    UISkull* skull = o.getComponent<UISkull>();
    return skull ? *skull : o.addComponent<UISkull>();
}

platform::Vector2 KindFlyer::CanvasPosition(const platform::Vector3& worldPosition) {
    platform::Object* canvasObject = EnemyCanvas();
    const platform::Canvas* canvas = canvasObject ? canvasObject->getComponent<platform::Canvas>() : nullptr;
    if (!canvas)
        return {worldPosition.x, worldPosition.y};
    const platform::Camera* camera = GameManager::Instance().uiCamera.get();
    return PositionUtility::WorldToCanvasLocalPosition(*canvas, camera, worldPosition);
}

} // namespace morvane
