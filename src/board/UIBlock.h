#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Image;
}

namespace morvane {

// The icon of a flying resource.
class UIBlock : public platform::Component {
public:
    platform::Handle<platform::Image> icon;
    platform::Tween tweener;

    // The icon takes the sprite's own size; the scale and duration are kept for the callers'
    // sake and change nothing.
    void Init(std::string_view atlas, std::string_view sprite, float scaleFactor, float duration);
};

class UIEnemyBlock : public UIBlock {};

} // namespace morvane
