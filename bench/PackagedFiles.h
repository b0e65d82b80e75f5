#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The packaged resource files as the game ships them, read once for the benchmarks.
namespace morvane::bench {

struct PackagedFile {
    std::string path; // relative to resources/
    std::string text;
};

// Every file under resources/ with one of the extensions (".json", ".csv"), sorted by path.
inline std::vector<PackagedFile> ReadPackagedFiles(const std::string& extension) {
    namespace fs = std::filesystem;
    const fs::path root(MORVANE_SOURCE_RESOURCES);
    std::vector<PackagedFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(entry.path(), root).string(), text.str()});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

} // namespace morvane::bench
