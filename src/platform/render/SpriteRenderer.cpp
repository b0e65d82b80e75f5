#include "platform/render/SpriteRenderer.h"

#include "platform/ui/RectTransform.h"

namespace morvane::platform {

void SpriteRenderer::setSprite(std::string_view atlas, std::string_view name) {
    sprite_ = SpriteAtlases::Instance().sprite(atlas, name);
}

void TextMesh::Awake() {
    Label::Awake();
    setRaycastTarget(false);
    // No box of its own: the text stands on the object's position, whatever its length.
    rectTransform().setSizeDelta({0.0f, 0.0f});
    setAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    setWordWrap(false);
    setFontSize(kDefaultFontSize);
}

} // namespace morvane::platform
