/*
 * Gives a flying icon its picture; the sprite is set before the native size, which depends on it.
 */
#include "board/UIBlock.h"

#include "platform/ui/Graphic.h"

namespace morvane {

void UIBlock::Init(std::string_view atlas, std::string_view sprite, float scaleFactor, float duration) {
    (void)scaleFactor;
    (void)duration;
    if (platform::Image* image = icon.get()) {
        image->setSprite(atlas, sprite);
        image->setNativeSize();
    }
}

} // namespace morvane
