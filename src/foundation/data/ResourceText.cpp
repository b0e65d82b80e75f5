#include "foundation/data/ResourceText.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/Resources.h"
#include "platform/Singletons.h"

namespace morvane {

namespace {

ResourceText::Source& customSource() {
    static ResourceText::Source source;
    static const bool registered =
        platform::Singletons::Register("ResourceText", [] { ResourceText::SetSource({}); });
    (void)registered;
    return source;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0)
        s.erase(0, 3);
    return s;
}

} // namespace

std::optional<std::string> ResourceText::Load(const std::string& path) {
    const Source& source = customSource();
    if (source)
        return source(path);
    return platform::Resources::LoadText(path);
}

void ResourceText::SetSource(Source source) {
    customSource() = std::move(source);
}

ResourceText::Source ResourceText::FolderSource(std::string root) {
    return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
        // Resource paths are relative and never climb out of the root.
        if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
            return std::nullopt;
        const std::filesystem::path base = std::filesystem::path(root) / path;
        for (const char* ext : {".json", ".txt", ".csv", ""}) {
            auto text = readFile(base.string() + ext);
            if (text)
                return text;
        }
        return std::nullopt;
    };
}

std::string ResourceText::PackagedRoot() {
    return platform::Resources::DefaultRoot().string();
}

} // namespace morvane
