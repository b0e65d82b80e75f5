#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace morvane::platform {
class SpriteAtlas;
}

namespace morvane {

// Hands out the screen's sprite atlases by short name: the atlas name with every "_atlas"
// removed ("skill_atlas" is found as "skill"). The newest manager to wake is the instance.
class AtlasManager : public platform::Component {
public:
    static AtlasManager* instance;

    // Design-time list, filled by the screen before the object wakes.
    std::vector<const platform::SpriteAtlas*> arrAtlas;

    void Awake() override;
    void OnDestroy() override;

    // None (with a log line) when no atlas has that short name.
    const platform::SpriteAtlas* GetAtlasByName(const std::string& name) const;

    static std::string ShortName(std::string_view atlasName);
    // The atlases the code asks for, as the sprite registry holds them (absent ones left out).
    static constexpr const char* kUsedAtlases[] = {"special_enemy", "skill", "game", "race",
                                                   "flask",         "class", "item", "ui"};
    static std::vector<const platform::SpriteAtlas*> RegisteredAtlases();

private:
    std::map<std::string, const platform::SpriteAtlas*, std::less<>> dicAtlas;
};

} // namespace morvane
