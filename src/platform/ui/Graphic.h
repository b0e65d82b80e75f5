#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane::platform {

class RectTransform;

// Anything drawn on a canvas; a raycast target can receive pointer events.
class Graphic : public Component {
public:
    void Awake() override;

    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    const std::string& material() const { return material_; }
    void setMaterial(std::string name) { material_ = std::move(name); }

    RectTransform& rectTransform() const;
    // Alpha as drawn: its own times every canvas group above it.
    float effectiveAlpha() const;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::string material_ = "default";
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
public:
    const std::optional<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::optional<Sprite> s) { sprite_ = std::move(s); }
    // Looks the sprite up; an unknown name clears the sprite (the front end draws nothing).
    void setSprite(std::string_view atlas, std::string_view name);
    std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }
    // The rectangle takes the sprite's native size.
    void setNativeSize();

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void setFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }

private:
    std::optional<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    ImageType type_ = ImageType::Simple;
};

// Alpha, raycast blocking and interactability for a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

private:
    float alpha_ = 1.0f;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
};

} // namespace morvane::platform
