/*
 * Keeps sprite atlases by name, each a table of sprite names and native sizes, filled from code or
 * from JSON. The first lookup reads the packaged atlases from the resource folder, and later
 * lookups use what is in memory. Atlases added before that first lookup win over packaged ones of
 * the same name. A sprite lookup goes through the atlas, and a missing name on either level gives
 * an empty result.
 */
#include "platform/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <limits>

#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Resources.h"

namespace morvane::platform {

void SpriteAtlas::add(std::string spriteName, Vector2 nativeSize) {
    sprites_[std::move(spriteName)] = nativeSize;
}

std::optional<Sprite> SpriteAtlas::getSprite(std::string_view spriteName) const {
    auto it = sprites_.find(spriteName);
    if (it == sprites_.end())
        return std::nullopt;
    return Sprite{name_, it->first, it->second};
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
    std::vector<std::string> out;
    for (const auto& [n, size] : sprites_)
        out.push_back(n);
    return out;
}

SpriteAtlases& SpriteAtlases::Instance() {
    return ProcessInstance<SpriteAtlases>::Get("SpriteAtlases");
}

void SpriteAtlases::ResetForTests() {
    if (SpriteAtlases* live = ProcessInstance<SpriteAtlases>::Peek()) {
        // Clearing loaded_ as well makes the next lookup read the resource folder again.
        live->atlases_.clear();
        live->loaded_ = false;
    }
}

void SpriteAtlases::add(SpriteAtlas atlas) {
    // Copied first, because the atlas is moved from below. Outside the lazy load, an atlas with
    // the same name is replaced.
    std::string key = atlas.name();
    // The packaged atlases, read late, do not replace what was added on purpose.
    if (lazyLoading_ && atlases_.count(key))
        return;
    atlases_[key] = std::move(atlas);
}

bool SpriteAtlases::addFromJson(std::string_view text, std::string_view origin) {
    // Parsed with exceptions off: bad text gives a discarded document, which is tested below.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& why) {
        Log::Write(LogLevel::Error, "Sprite atlas " + std::string(origin) + ": " + why);
        return false;
    };
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    if (!doc.contains("name") || !doc["name"].is_string())
        return fail("no \"name\"");
    // Built up locally and added only at the end, so one bad sprite rejects the whole document and
    // leaves the stored atlases as they were.
    SpriteAtlas atlas(doc["name"].get<std::string>());
    if (doc.contains("sprites")) {
        if (!doc["sprites"].is_array())
            return fail("\"sprites\" is not a list");
        for (const auto& s : doc["sprites"]) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                return fail("a sprite without a name");
            // A missing width or height keeps 100.
            float size[2] = {100.0f, 100.0f};
            const char* keys[2] = {"width", "height"};
            for (int k = 0; k < 2; ++k) {
                if (!s.contains(keys[k]))
                    continue;
                const auto& v = s[keys[k]];
                // A value that isn't a number becomes -1, so the range check below refuses it too.
                // The upper bound keeps the cast to float in range.
                const double d = v.is_number() ? v.get<double>() : -1.0;
                if (!(d >= 0.0 && d <= std::numeric_limits<float>::max()))
                    return fail("sprite " + s["name"].get<std::string>() + " has a bad " + keys[k]);
                size[k] = static_cast<float>(d);
            }
            atlas.add(s["name"].get<std::string>(), {size[0], size[1]});
        }
    }
    add(std::move(atlas));
    return true;
}

int SpriteAtlases::loadFolder(const std::string& resourcesRoot) {
    int read = 0;
    for (const auto& [file, text] :
         Resources::ReadFolder(std::filesystem::path(resourcesRoot) / "Atlases", ".json"))
        if (addFromJson(text, file))
            ++read;
    return read;
}

void SpriteAtlases::ensureLoaded() const {
    if (loaded_)
        return;
    // Set before loading, so an empty root or a failed file is not tried again on each lookup.
    loaded_ = true;
    const std::filesystem::path root = Resources::Instance().Root();
    if (root.empty())
        return;
    auto* self = const_cast<SpriteAtlases*>(this);
    // Tells add() to keep existing atlases, for the length of this load only.
    self->lazyLoading_ = true;
    self->loadFolder(root.string());
    self->lazyLoading_ = false;
}

const SpriteAtlas* SpriteAtlases::get(std::string_view name) const {
    ensureLoaded();
    auto it = atlases_.find(name);
    // Points into atlases_, so it is valid only while that entry exists; ResetForTests removes
    // them all.
    return it == atlases_.end() ? nullptr : &it->second;
}

std::optional<Sprite> SpriteAtlases::sprite(std::string_view atlas, std::string_view spriteName) const {
    const SpriteAtlas* a = get(atlas);
    return a ? a->getSprite(spriteName) : std::nullopt;
}

} // namespace morvane::platform
