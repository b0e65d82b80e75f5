#pragma once
#include <string>
#include <string_view>

#include "foundation/core/Debug.h"

namespace morvane {

// The text with every occurrence of `part` removed (registries key assets by a short name).
inline std::string RemoveEvery(std::string_view text, std::string_view part) {
    std::string out(text);
    if (part.empty())
        return out;
    for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at))
        out.erase(at, part.size());
    return out;
}

// The line the atlas and template registries log for a short name they do not have.
inline std::string NotFoundMessage(std::string_view name) {
    return "<color=red>key: " + std::string(name) + "를 찾을수 없습니다.</color>";
}

// Fills a registry from a design-time list, keyed by each entry's short name. Two entries of one
// short name cannot both be found: the first one stays, with a warning.
template <class Map, class List, class ShortName>
void RegisterByShortName(Map& registry, const List& entries, ShortName shortName, std::string_view kind) {
    registry.clear();
    for (const auto& entry : entries) {
        if (!entry)
            continue;
        std::string key = shortName(entry->name());
        if (!registry.emplace(key, entry).second)
            Debug::LogWarning("Duplicate " + std::string(kind) + " short name: " + key);
    }
}

// The entry of a short name, or null with the not-found line.
template <class Map> auto FindByShortName(const Map& registry, const std::string& name) {
    auto it = registry.find(name);
    if (it == registry.end()) {
        Debug::LogWarning(NotFoundMessage(name));
        return decltype(&*it->second)(nullptr);
    }
    return &*it->second;
}

} // namespace morvane
