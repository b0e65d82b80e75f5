/*
 * Keeps string, int32 and float settings in memory by key and stores them as one JSON object in a
 * file. The first read or change of an entry loads the file; changes then only mark the store
 * dirty until Save writes the whole set. One mutex guards the entries, the load state and the
 * dirty flag. If the old file could not be read or moved aside, a blocked reason is kept and Save
 * refuses to write, so the file is not replaced by a set that lacks its contents.
 */
#include "platform/Preferences.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ProcessInstance.h"
#include "platform/SavedFile.h"

namespace morvane::platform {
Preferences& Preferences::Instance() {
    return ProcessInstance<Preferences>::Get("Preferences");
}

void Preferences::ResetForTests() {
    // Goes through Peek rather than Instance, and does nothing when there is no live store.
    if (Preferences* live = ProcessInstance<Preferences>::Peek())
        live->Unload();
}

void Preferences::Unload() {
    // Unsaved changes are dropped. The next access to an entry reads the file again, which also
    // gives a blocked store a new chance.
    std::lock_guard lock(mutex_);
    entries_.clear();
    loaded_ = false;
    dirty_ = false;
    blockedReason_.clear();
}

// The caller must hold mutex_. Failures are not returned: the store is simply empty, and
// blockedReason_ decides whether it may be saved.
void Preferences::ensureLoaded() {
    if (loaded_)
        return;
    // Set before the work, so a failed load is not repeated and logged again on each access.
    loaded_ = true;
    Storage& storage = Storage::Instance();
    if (IoResult folder = storage.EnsureDataFolder(); !folder) {
        blockedReason_ = folder.error();
        Log::Write(LogLevel::Error, "Preferences: " + blockedReason_ + "; starting empty");
        return;
    }
    IoValue<std::string> text = storage.ReadAllText(kFileName);
    if (!text) {
        // A missing file is the normal first start: empty, nothing logged, and saving stays
        // allowed.
        if (text.notFound())
            return;
        blockedReason_ = "the preference file could not be read: " + text.error();
        Log::Write(LogLevel::Error, "Preferences: " + blockedReason_ + "; starting empty, the file is kept");
        return;
    }
    json::Result doc = json::parse(*text);
    if (doc.isNull())
        return;
    if (doc.isError() || !doc.value().isObject()) {
        // The parser's message quotes the text near the fault: never log it, it may be a secret.
        std::string why = doc.isError() ? "JSON syntax error at offset " + std::to_string(doc.errorOffset())
                                        : "not a JSON object";
        // Numbered names, so an older kept-aside file is never replaced.
        IoValue<std::string> moved = SavedFile::KeepAside(kFileName, SavedFile::AsideName::Numbered);
        // Once the damaged file is out of the way its name is free, so saving stays allowed; only
        // a failed move blocks it.
        if (moved) {
            Log::Write(LogLevel::Error, "Preferences: the preference file is damaged (" + why +
                                            "); kept aside as \"" + *moved + "\", starting empty");
        } else {
            blockedReason_ = "the damaged preference file could not be kept aside: " + moved.error();
            Log::Write(LogLevel::Error, "Preferences: the preference file is damaged (" + why + ") and " +
                                            blockedReason_ + "; starting empty");
        }
        return;
    }
    for (const json::Member& m : doc.value().members()) {
        const json::Value& v = m.second;
        // The JSON type picks the stored type, and integers must fit int32, so 2147483648 is not
        // stored as one. A dropped entry is also gone from the file after the next Save that
        // writes.
        if (v.isString())
            entries_[m.first] = v.asString();
        else if (v.isInt() && v.asInt() >= INT32_MIN && v.asInt() <= INT32_MAX)
            entries_[m.first] = int32_t(v.asInt());
        else if (v.isReal())
            entries_[m.first] = v.asFloat();
        else
            Log::Write(LogLevel::Warning,
                       "Preferences: the entry \"" + m.first + "\" has no usable value; dropped");
    }
}

template <class T> T Preferences::get(std::string_view key, T fallback) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end())
        return fallback;
    // Types are not converted: after SetInt with 3, GetFloat on the same key returns its fallback,
    // not 3.
    if (const T* v = std::get_if<T>(&it->second))
        return *v;
    return fallback;
}

void Preferences::put(std::string_view key, Entry value) {
    std::lock_guard lock(mutex_);
    // Loading must come first: a later load could overwrite the new value, and Save would write a
    // set without the file's other entries.
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end())
        entries_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    // Marked dirty even when the new value equals the old one.
    dirty_ = true;
}

void Preferences::SetString(std::string_view key, std::string value) {
    put(key, std::move(value));
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return get<std::string>(key, std::string(fallback));
}
void Preferences::SetInt(std::string_view key, int32_t value) {
    put(key, value);
}
int32_t Preferences::GetInt(std::string_view key, int32_t fallback) {
    return get<int32_t>(key, fallback);
}
void Preferences::SetFloat(std::string_view key, float value) {
    put(key, value);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return get<float>(key, fallback);
}

bool Preferences::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    return entries_.find(key) != entries_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    auto it = entries_.find(key);
    // Deleting an unknown key changes nothing, so it does not cause a write.
    if (it == entries_.end())
        return;
    entries_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Loads even though everything is erased next; otherwise the first access afterwards would
    // bring the file's entries back.
    ensureLoaded();
    entries_.clear();
    dirty_ = true;
}

bool Preferences::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

IoResult Preferences::Save() {
    std::lock_guard lock(mutex_);
    // No load is needed here, since dirty_ is set only after ensureLoaded has run. With nothing
    // changed, even a blocked store reports Ok.
    if (!dirty_)
        return IoResult::Ok();
    if (!blockedReason_.empty()) {
        Log::Write(LogLevel::Error, "Preferences: not saved, " + blockedReason_);
        return IoResult::Fail("not saved: " + blockedReason_);
    }
    json::Value doc = json::Value::object();
    for (const auto& item : entries_) {
        const std::string& key = item.first; // a named reference: a lambda may capture it
        std::visit([&](const auto& v) { doc.set(key, json::Value(v)); }, item.second);
    }
    IoResult r = SavedFile::Write(kFileName, json::write(doc, json::Indented), 0600);
    // dirty_ stays set after a failed write, so a later Save tries again.
    if (!r)
        return r; // reported by the write
    dirty_ = false;
    return r;
}

} // namespace morvane::platform
