// preferences.json and settings.json, read from a data folder of the fuzzer's own: what the
// store writes of a file it read reads back to the same file.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FuzzSupport.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Storage.h"

namespace {

namespace fs = std::filesystem;

// The static initialiser makes the folder and points the storage at it on the first call only; the
// process id in the name keeps fuzzers running side by side apart.
fs::path Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("morvane-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(p);
        morvane::platform::Storage::Instance().SetDataFolder(p);
        return p;
    }();
    return folder;
}

// Empties the folder before writing, so nothing saved for an earlier input can be read with this
// one.
void Place(const char* name, std::string_view text) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        fs::remove_all(entry.path(), ec);
    std::ofstream(Folder() / name, std::ios::binary) << text;
}

std::string Read(const char* name) {
    std::ifstream in(Folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads the file, marks the store changed without changing it, saves: the file's new text.
std::optional<std::string> LoadAndSave() {
    auto& prefs = morvane::platform::Preferences::Instance();
    // Without this, the second pass would work on values still in memory and not on the text just
    // saved.
    prefs.Unload();
    // An input that already holds this key loses it in the first pass. That is no finding, since
    // the two saved texts are compared with each other and not with the input.
    prefs.SetInt("fuzz-probe", 1);
    prefs.DeleteKey("fuzz-probe");
    if (!prefs.Save())
        return std::nullopt;
    return Read(morvane::platform::Preferences::kFileName);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    const std::optional<fuzz::Choice> input = fuzz::Choose(data, size);
    if (!input)
        return 0;
    const std::string_view text = input->text;
    if (input->loader & 1) {
        Place(platform::Settings::kFileName, text);
        platform::Settings::Instance().Unload();
        (void)platform::Settings::Instance().Get(platform::Settings::kRankServerUrl);
        (void)platform::Settings::Instance().RequestTimeoutSeconds();
        return 0;
    }
    Place(platform::Preferences::kFileName, text);
    std::optional<std::string> once = LoadAndSave();
    if (!once)
        return 0;
    std::optional<std::string> twice = LoadAndSave();
    // A first save that fails ends the run quietly, but a second one that fails is a finding: the
    // empty result differs from the first text.
    if (twice != once)
        fuzz::Fail("the preferences changed on their way through the file", *once + "\n---\n" + twice.value_or("<not saved>"));
    return 0;
}
