#include "platform/render/SpriteRenderer.h"

namespace morvane::platform {

void SpriteRenderer::setSprite(std::string_view atlas, std::string_view name) {
    sprite_ = SpriteAtlases::Instance().sprite(atlas, name);
}

void TextMesh::Awake() {
    Label::Awake();
    setRaycastTarget(false);
}

} // namespace morvane::platform
