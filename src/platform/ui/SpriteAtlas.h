#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Vector.h"

namespace morvane::platform {

// There are no bitmaps: a sprite is a name with a native size; the front end draws it.
struct Sprite {
    std::string atlas;
    std::string name;
    Vector2 nativeSize{100, 100};
    bool operator==(const Sprite&) const = default;
};

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void add(std::string spriteName, Vector2 nativeSize);
    // None when the atlas has no sprite of that name.
    std::optional<Sprite> getSprite(std::string_view spriteName) const;
    size_t spriteCount() const { return sprites_.size(); }
    std::vector<std::string> spriteNames() const;

private:
    std::string name_;
    std::map<std::string, Vector2, std::less<>> sprites_;
};

// Atlases by short name ("ui", "class", "game", ...), declared as data:
//   {"name": "ui", "sprites": [{"name": "btn_ok", "width": 120, "height": 60}, ...]}
class SpriteAtlases {
public:
    static SpriteAtlases& Instance();
    static void ResetForTests();

    void add(SpriteAtlas atlas);
    // Parses one atlas document; false (with an error logged) when it is not one.
    bool addFromJson(std::string_view text, std::string_view origin);
    // Every "Atlases/*.json" under a resources folder; answers how many were read. The
    // packaged resources are read on the first lookup.
    int loadFolder(const std::string& resourcesRoot);

    const SpriteAtlas* get(std::string_view name) const;
    // "atlas/sprite" or a sprite name looked up in `atlas`.
    std::optional<Sprite> sprite(std::string_view atlas, std::string_view spriteName) const;

private:
    void ensureLoaded() const;
    std::map<std::string, SpriteAtlas, std::less<>> atlases_;
    mutable bool loaded_ = false;
    bool lazyLoading_ = false;
};

} // namespace morvane::platform
