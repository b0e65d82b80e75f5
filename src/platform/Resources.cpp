/*
 * Serves text by relative path from an in-memory map first, then from a folder on disk. The static
 * calls forward to one process-wide instance, whose map and root override share one mutex. Load
 * and Has refuse a bad path before taking that lock, then work out the folder afresh, so a changed
 * root or environment variable takes effect at the next lookup. ReadFolder stands apart: it takes
 * its folder from the caller and uses neither the instance nor the lock.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/Storage.h"

namespace fs = std::filesystem;

namespace morvane::platform {
namespace {

std::string withoutBom(std::string text) {
    // A text shorter than three bytes compares unequal and comes back unchanged.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}
} // namespace

Resources& Resources::Instance() {
    return ProcessInstance<Resources>::Get("Resources");
}

void Resources::ResetForTests() {
    // Peek may answer null, and then there is nothing to reset.
    if (Resources* live = ProcessInstance<Resources>::Peek())
        live->Reset();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return Instance().Load(path);
}
bool Resources::Exists(std::string_view path) {
    return Instance().Has(path);
}

std::vector<std::pair<std::string, std::string>> Resources::ReadFolder(const fs::path& folder,
                                                                       std::string_view extension) {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return out;
    std::vector<fs::path> files;
    // The extension is compared with its dot and by exact case: ".json" matches, "json" and
    // ".JSON" do not.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the result the same on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto data = Storage::ReadFile(file);
        if (!data) {
            Log::Write(LogLevel::Error, "Resources: " + data.error());
            continue;
        }
        out.emplace_back(file.filename().string(), std::move(data.value()));
    }
    return out;
}

fs::path Resources::DefaultRoot() {
    // An empty variable counts as unset. A non-empty one is taken as it is, without checking that
    // the folder exists.
    if (const char* env = std::getenv("MORVANE_RESOURCES"); env && *env)
        return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path next = exe.parent_path() / "resources";
        if (fs::is_directory(next, ec))
            return next;
    }
    return {};
}

fs::path Resources::Root() {
    std::lock_guard lock(mutex_);
    return root_ ? *root_ : DefaultRoot();
}

void Resources::SetRoot(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
}

void Resources::DisableRoot() {
    std::lock_guard lock(mutex_);
    // An empty path is stored on purpose: an unset root_ would bring the default folder back.
    root_ = fs::path();
}

void Resources::Put(std::string path, std::string text) {
    std::lock_guard lock(mutex_);
    memory_[std::move(path)] = std::move(text);
}

void Resources::PutAll(const std::map<std::string, std::string>& texts) {
    std::lock_guard lock(mutex_);
    for (const auto& [path, text] : texts)
        memory_[path] = text;
}

void Resources::ClearMemory() {
    std::lock_guard lock(mutex_);
    memory_.clear();
}

void Resources::Reset() {
    std::lock_guard lock(mutex_);
    memory_.clear();
    root_.reset();
}

// The caller must hold mutex_. For "Data/items" the keys tried are "Data/items.json", ".txt",
// ".csv" and last the bare "Data/items".
std::optional<std::string> Resources::loadFromMemory(std::string_view path) {
    for (const char* ext : kExtensions) {
        auto it = memory_.find(std::string(path) + ext);
        if (it != memory_.end())
            return withoutBom(it->second);
    }
    if (auto it = memory_.find(path); it != memory_.end())
        return withoutBom(it->second);
    return std::nullopt;
}

std::optional<std::string> Resources::Load(std::string_view path) {
    // Checked ahead of the memory texts too, so a refused path finds nothing even if it was Put
    // under that key.
    if (IoResult check = Storage::CheckRelative(path); !check) {
        Log::Write(LogLevel::Error, "Resources: " + check.error());
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    if (auto text = loadFromMemory(path))
        return text;
    fs::path root = root_ ? *root_ : DefaultRoot();
    if (root.empty())
        return std::nullopt;
    for (const char* ext : kExtensions) {
        fs::path file = root / (std::string(path) + ext);
        auto data = Storage::ReadFile(file);
        if (data)
            return withoutBom(std::move(data.value()));
        // A missing file lets the next extension be tried. A .json that exists but cannot be read
        // ends the lookup, so a .txt does not silently take its place.
        if (!data.notFound()) {
            // Present but unreadable is not a miss: say so.
            Log::Write(LogLevel::Error, "Resources: " + data.error());
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Follows the order of Load but logs nothing and does not open files, so true does not promise
// that the file can be read.
bool Resources::Has(std::string_view path) {
    if (!Storage::CheckRelative(path))
        return false;
    std::lock_guard lock(mutex_);
    if (loadFromMemory(path))
        return true;
    fs::path root = root_ ? *root_ : DefaultRoot();
    if (root.empty())
        return false;
    std::error_code ec;
    for (const char* ext : kExtensions)
        if (fs::is_regular_file(root / (std::string(path) + ext), ec))
            return true;
    return false;
}

} // namespace morvane::platform
