#pragma once
#include <functional>
#include <optional>
#include <string>

namespace morvane {

// Where the data tables and balance curves are read from: the platform's read-only resources
// (with whatever texts a test put there), unless a test installs a source of its own.
class ResourceText {
public:
    // Text by resource path without extension ("Data/class_data"); none when there is no
    // such resource.
    using Source = std::function<std::optional<std::string>(const std::string& path)>;

    static std::optional<std::string> Load(const std::string& path);
    // An empty source restores the packaged resources.
    static void SetSource(Source source);
    // A source reading "<root>/<path>" the way the platform's resources read their folder
    // (".json", ".txt", ".csv" in that order; paths never leave the root).
    static Source FolderSource(std::string root);
};

} // namespace morvane
