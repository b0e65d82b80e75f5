#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Storage.h"

namespace morvane::platform {

// The preference store: string, int and float values by key, kept in one JSON file in the
// data folder ("preferences.json", mode 0600, written atomically). Values are never logged
// (the content-server token lives here).
//
// The file is read on first use. A damaged file is reported, kept aside as
// "preferences.json.damaged" and the store starts empty; a file that exists but cannot be
// read is never overwritten (Save fails instead). Changes reach the file on Save(); the
// front end calls Save() at a normal quit.
class Preferences {
public:
    static Preferences& Instance();
    static void ResetForTests();
    static constexpr const char* kFileName = "preferences.json";

    // Every get takes the caller's default, which is also the answer when the key holds
    // another type.
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    void SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t fallback = 0);
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0);

    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the store when it has unsaved changes.
    IoResult Save();
    bool HasUnsavedChanges() const;

    // Forgets the loaded state; the next use reads the file again (tests, data-folder change).
    void Unload();

private:
    using Entry = std::variant<std::string, int32_t, float>;
    void ensureLoaded();
    template <class T> T get(std::string_view key, T fallback);
    void put(std::string_view key, Entry value);

    mutable std::recursive_mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::string blockedReason_; // why saving would destroy a file we could not read
};

} // namespace morvane::platform
