/*
 * Indexes the atlases in arrAtlas by short name on waking, so that GetAtlasByName is a single map
 * lookup. RegisteredAtlases gathers those names of kUsedAtlases that the platform knows and
 * silently leaves out the rest.
 */
#include "foundation/AtlasManager.h"

#include "foundation/Debug.h"
#include "foundation/ShortNames.h"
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
    // Clearing first lets a repeated Awake rebuild the index without reporting its own entries as
    // duplicates.
    dicAtlas.clear();
    for (const platform::SpriteAtlas* atlas : arrAtlas) {
        if (!atlas)
            continue;
        std::string key = ShortName(atlas->name());
        // Two atlases of one short name cannot both be found; the first one stays.
        if (!dicAtlas.emplace(key, atlas).second)
            Debug::LogWarning("Duplicate atlas short name: " + key);
    }
}

// An older manager destroyed after a newer one woke must leave the newer instance in place.
void AtlasManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

// The name is looked up as given: an atlas called "hero_atlas" is found as "hero", and the full
// name misses.
const platform::SpriteAtlas* AtlasManager::GetAtlasByName(const std::string& name) const {
    auto it = dicAtlas.find(name);
    if (it != dicAtlas.end())
        return it->second;
    Debug::LogWarning(NotFoundMessage(name));
    return nullptr;
}

} // namespace morvane
