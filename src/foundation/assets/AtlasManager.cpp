/*
 * Indexes the screen's atlases by short name when the component wakes and answers lookups from
 * that index. A reset registered at start-up empties the static instance pointer.
 */
#include "foundation/assets/AtlasManager.h"

#include "foundation/assets/ShortNames.h"
#include "platform/Singletons.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane {

AtlasManager* AtlasManager::instance = nullptr;

namespace {
const bool registered =
    platform::Singletons::Register("AtlasManager", [] { AtlasManager::instance = nullptr; });
}

std::string AtlasManager::ShortName(std::string_view atlasName) {
    return RemoveEvery(atlasName, "_atlas");
}

std::vector<const platform::SpriteAtlas*> AtlasManager::RegisteredAtlases() {
    std::vector<const platform::SpriteAtlas*> out;
    for (const char* name : kUsedAtlases)
        if (const platform::SpriteAtlas* atlas = platform::SpriteAtlases::Instance().get(name))
            out.push_back(atlas);
    return out;
}

void AtlasManager::Awake() {
    (void)registered;
    instance = this;
    RegisterByShortName(dicAtlas, arrAtlas, ShortName, "atlas");
}

// An older manager destroyed after a newer one woke leaves the newer one's pointer in place.
void AtlasManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

// The argument is not shortened here, so "skill_atlas" does not match the key "skill".
const platform::SpriteAtlas* AtlasManager::GetAtlasByName(const std::string& name) const {
    return FindByShortName(dicAtlas, name);
}

} // namespace morvane
