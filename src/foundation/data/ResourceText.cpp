/*
 * Answers text by path from the installed source if there is one, otherwise from the platform's
 * resources. The one source is shared by the whole process.
 */
#include "foundation/data/ResourceText.h"

#include <memory>
#include <utility>

#include "platform/Resources.h"
#include "platform/Singletons.h"

namespace morvane {

namespace {

// Registers on first use a callback that clears the source. The callback re-enters this function,
// so it must not run during the registration itself.
ResourceText::Source& customSource() {
    static ResourceText::Source source;
    static const bool registered =
        platform::Singletons::Register("ResourceText", [] { ResourceText::SetSource({}); });
    (void)registered;
    return source;
}

} // namespace

std::optional<std::string> ResourceText::Load(const std::string& path) {
    const Source& source = customSource();
    // An installed source decides alone: its none is final and does not fall back.
    if (source)
        return source(path);
    return platform::Resources::LoadText(path);
}

void ResourceText::SetSource(Source source) {
    customSource() = std::move(source);
}

ResourceText::Source ResourceText::FolderSource(std::string root) {
    // A resource reader of its own, so the shared one keeps its root and in-memory texts.
    auto folder = std::make_shared<platform::Resources>();
    // The returned closure shares ownership of the reader, which therefore lives as long as any
    // copy of the source.
    folder->SetRoot(std::move(root));
    return [folder](const std::string& path) { return folder->Load(path); };
}

} // namespace morvane
