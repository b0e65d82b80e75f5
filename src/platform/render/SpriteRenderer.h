#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane::platform {

// A sprite drawn in the world at its object's transform.
class SpriteRenderer : public Component {
public:
    const std::optional<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::optional<Sprite> s) { sprite_ = std::move(s); }
    // Looks the sprite up; an unknown name clears it.
    void setSprite(std::string_view atlas, std::string_view name);
    std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }

    Color color = Color::white();
    // By role: "default", "outline", "specialEnemyReady", "specialEnemyStanby", "eye", "immune".
    std::string material = "default";
    int sortingOrder = 0;

private:
    std::optional<Sprite> sprite_;
};

// Text drawn in the world (block numbers, floating texts): a label that takes no pointer,
// centred on its object's position and unwrapped, its font size in world units.
class TextMesh : public Label {
public:
    static constexpr float kDefaultFontSize = 0.3f; // about a third of a block
    void Awake() override;
};

} // namespace morvane::platform
