/*
 * Indexes the templates in arrPrefabs by short name on waking and hands them out through
 * GetPrefabByName. AllDataTemplates wraps the name of each registered platform template in a
 * DataTemplate, which makes copies through the platform's registry.
 */
#include "foundation/PrefabManager.h"

#include "foundation/Debug.h"
#include "foundation/ShortNames.h"
#include "platform/Singletons.h"

namespace morvane {

PrefabManager* PrefabManager::instance = nullptr;

namespace {
const bool registered =
    platform::Singletons::Register("PrefabManager", [] { PrefabManager::instance = nullptr; });
}

// The name is resolved in the registry at this call, so the template must still be registered when
// a copy is made.
platform::Object* DataTemplate::Instantiate(platform::Object* parent,
                                            const platform::Placement& placement) const {
    return platform::Templates::Instance().instantiate(name_, parent, placement);
}

std::vector<std::shared_ptr<const VisualTemplate>> PrefabManager::AllDataTemplates() {
    std::vector<std::shared_ptr<const VisualTemplate>> out;
    for (const std::string& name : platform::Templates::Instance().names())
        out.push_back(std::make_shared<DataTemplate>(name));
    return out;
}

std::string PrefabManager::ShortName(std::string_view templateName) {
    return RemoveEvery(templateName, "Prefab");
}

void PrefabManager::Awake() {
    (void)registered;
    instance = this;
    dicPrefabs.clear();
    for (const auto& prefab : arrPrefabs) {
        if (!prefab)
            continue;
        std::string key = ShortName(prefab->name());
        // Two templates of one short name cannot both be found; the first one stays.
        if (!dicPrefabs.emplace(key, prefab).second)
            Debug::LogWarning("Duplicate template short name: " + key);
    }
}

// The comparison protects a newer manager that took over the instance before this one was
// destroyed.
void PrefabManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

// The result is borrowed from the shared pointers this manager holds; callers do not own it and
// must not delete it. A miss gives null, so check before instantiating.
const VisualTemplate* PrefabManager::GetPrefabByName(const std::string& name) const {
    auto it = dicPrefabs.find(name);
    if (it != dicPrefabs.end())
        return it->second.get();
    Debug::LogWarning(NotFoundMessage(name));
    return nullptr;
}

} // namespace morvane
