#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::platform {

// Read-only resources by path without extension: "Data/class_data" is looked up as
// "Data/class_data.json", ".txt" and ".csv" in that order. The root is MORVANE_RESOURCES, else
// "resources/" next to the executable. Tests may set a root or give texts in memory, which are
// consulted before the root (and alone once the root is turned off).
//
// A miss answers none and logs nothing; a path that would leave the root is refused with an
// error. Never written at run time.
class Resources {
public:
    static Resources& Instance();
    static void ResetForTests();
    static constexpr const char* kExtensions[] = {".json", ".txt", ".csv"};

    // Text of the first existing candidate (a byte order mark dropped), or none.
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);
    // The files with this extension directly in a folder, in name order, as (file name, text);
    // nothing when there is no such folder.
    static std::vector<std::pair<std::string, std::string>> ReadFolder(const std::filesystem::path& folder,
                                                                       std::string_view extension);

    std::optional<std::string> Load(std::string_view path);
    bool Has(std::string_view path);

    // The folder read from: the one set, else the default. Empty when there is none.
    std::filesystem::path Root();
    static std::filesystem::path DefaultRoot();
    void SetRoot(std::filesystem::path root);
    // No folder at all: only the in-memory texts answer.
    void DisableRoot();
    // In-memory texts, keyed with or without the extension ("Data/items" or "Data/items.json").
    void Put(std::string path, std::string text);
    void PutAll(const std::map<std::string, std::string>& texts);
    void ClearMemory();
    // Back to the default root and no in-memory texts.
    void Reset();

private:
    std::optional<std::string> loadFromMemory(std::string_view path);
    std::recursive_mutex mutex_;
    std::optional<std::filesystem::path> root_; // unset: default; set but empty: disabled
    std::map<std::string, std::string, std::less<>> memory_;
};

} // namespace morvane::platform
