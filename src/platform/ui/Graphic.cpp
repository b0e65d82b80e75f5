/*
 * Gives every graphic a rectangle and works out its drawn alpha and an image's sprite, size and
 * fill. Awake adds the rectangle, and rectTransform adds a missing one on demand, so its callers
 * get a reference even before Awake.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace morvane::platform {

void Graphic::Awake() {
    if (!getComponent<RectTransform>())
        object().addComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rt = getComponent<RectTransform>())
        return *rt;
    return object().addComponent<RectTransform>();
}

float Graphic::effectiveAlpha() const {
    float a = color_.a;
    // Starts at the graphic's own object, so a group beside it counts too: colour alpha 0.8 under
    // two groups of 0.5 gives 0.2.
    for (const Object* o = &object(); o; o = o->parent())
        for (CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled())
                a *= g->alpha();
    return a;
}

void Image::setSprite(std::string_view atlas, std::string_view name) {
    sprite_ = SpriteAtlases::Instance().sprite(atlas, name);
}

void Image::setNativeSize() {
    if (sprite_)
        rectTransform().setSize(sprite_->nativeSize);
}

void Image::setFillAmount(float amount) {
    // NaN fails both comparisons below and would be stored unchanged.
    if (std::isnan(amount))
        amount = 0.0f;
    fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

} // namespace morvane::platform
