/*
 * Lists the templates declared as data, indexes those given to the component by short name on
 * waking, and makes copies through the platform's template service. A DataTemplate carries only
 * its name, so the service is asked again at each Instantiate.
 */
#include "foundation/assets/PrefabManager.h"

#include "foundation/assets/ShortNames.h"
#include "platform/Singletons.h"

namespace morvane {

PrefabManager* PrefabManager::instance = nullptr;

namespace {
const bool registered =
    platform::Singletons::Register("PrefabManager", [] { PrefabManager::instance = nullptr; });
}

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

// The word is cut wherever it stands, so "PrefabCoinPrefab" and "CoinPrefab" both become "Coin";
// on waking, the first one listed keeps the key.
std::string PrefabManager::ShortName(std::string_view templateName) {
    return RemoveEvery(templateName, "Prefab");
}

void PrefabManager::Awake() {
    (void)registered;
    instance = this;
    RegisterByShortName(dicPrefabs, arrPrefabs, ShortName, "template");
}

void PrefabManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

// The pointer is borrowed: the registry's shared_ptr keeps its share of ownership, and Awake
// clears that registry before refilling it.
const VisualTemplate* PrefabManager::GetPrefabByName(const std::string& name) const {
    return FindByShortName(dicPrefabs, name);
}

} // namespace morvane
