#pragma once
#include <string>
#include <string_view>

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

} // namespace morvane
