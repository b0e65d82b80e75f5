/*
 * Answers settings by name, from the environment first and then from a JSON file in the data
 * folder, and writes changed members back to that file. The file is parsed into members_ at first
 * use and again when the data folder changes; Store rebuilds the whole file from members_ and then
 * marks the cache stale. The mutex guards this cache, and ensureLoaded and fileMember take no lock
 * themselves, so their callers must hold it.
 */
#include "platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/ProcessInstance.h"

namespace morvane::platform {

Settings& Settings::Instance() {
    return ProcessInstance<Settings>::Get("Settings");
}

void Settings::ResetForTests() {
    // Cleared in place, and only if an instance exists, so references held elsewhere stay valid.
    if (Settings* live = ProcessInstance<Settings>::Peek())
        live->Unload();
}

std::string Settings::EnvironmentName(std::string_view member) {
    std::string name = "MORVANE_";
    // toupper is undefined for negative values, hence the cast to unsigned char. Digits and
    // underscores pass unchanged: cloud_folder gives MORVANE_CLOUD_FOLDER.
    for (char c : member)
        name += char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Settings::Unload() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    loadedFrom_.clear();
    members_.clear();
    timeoutWarned_ = false;
}

void Settings::ensureLoaded() {
    Storage& storage = Storage::Instance();
    const std::string folder = storage.DataFolder().string();
    // The cache holds for one folder. A file edited from outside is not noticed until Unload, a
    // Store or a change of folder.
    if (loaded_ && loadedFrom_ == folder)
        return;
    // Marked as loaded before the file is read, so a missing or damaged file counts as an empty
    // one and is not read and logged again at every Get.
    loaded_ = true;
    loadedFrom_ = folder;
    members_.clear();
    if (folder.empty() || !storage.Exists(kFileName))
        return;
    IoValue<std::filesystem::path> path = storage.Resolve(kFileName);
    struct stat info {};
    // Secrets stay with their owner: a file that others may read loses those rights.
    if (path && ::stat(path->c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
        // Keeps the owner's bits and clears the rest: 0644 has 044 set for others and becomes
        // 0600.
        if (::chmod(path->c_str(), info.st_mode & 0700) == 0)
            Log::Write(LogLevel::Warning,
                       std::string(kFileName) + " could be read by others; it is now owner-only");
        else
            Log::Write(LogLevel::Warning, std::string(kFileName) + " can be read by others and could not be "
                                                                   "made owner-only");
    }
    IoValue<std::string> text = storage.ReadAllText(kFileName);
    // The reason never quotes the file: a damaged line may hold a secret.
    if (!text) {
        Log::Write(LogLevel::Error, std::string(kFileName) + " could not be read (" + text.error() +
                                        "); its settings are ignored");
        return;
    }
    json::Result parsed = json::parse(*text);
    if (!parsed.hasValue() || !parsed.value().isObject()) {
        const std::string why = parsed.isError()
                                    ? "a syntax error at byte " + std::to_string(parsed.errorOffset())
                                    : "it holds no object";
        Log::Write(LogLevel::Error,
                   std::string(kFileName) + " is damaged (" + why + "); its settings are ignored");
        return;
    }
    for (const json::Member& m : parsed.value().members()) {
        std::string value;
        // Values are kept as text whatever their JSON type, so a time-out given as 30 or "30" goes
        // through the same parsing later. A null counts as not set.
        if (m.second.isString())
            value = m.second.asString();
        else if (m.second.isNumber())
            value = m.second.numberText();
        else if (m.second.isNull())
            continue;
        else {
            Log::Write(LogLevel::Warning, std::string(kFileName) + ": the member " + m.first +
                                              " is neither a text nor a number; it is ignored");
            continue;
        }
        // Should a name come twice, the last value wins and the first place is kept, so fileMember
        // finds one entry for each name.
        bool replaced = false;
        for (Member& existing : members_)
            if (existing.name == m.first) {
                existing.value = value;
                replaced = true;
            }
        if (!replaced)
            members_.push_back({m.first, value});
    }
}

const Settings::Member* Settings::fileMember(std::string_view member) const {
    for (const Member& m : members_)
        if (m.name == member)
            return &m;
    return nullptr;
}

std::optional<std::string> Settings::Get(std::string_view member) {
    std::lock_guard lock(mutex_);
    // A variable that is set but empty answers none without looking at the file, which lets the
    // environment switch a file member off. The variable is read at each call, not cached.
    if (const char* env = std::getenv(EnvironmentName(member).c_str()))
        return *env ? std::optional<std::string>(env) : std::nullopt;
    ensureLoaded();
    const Member* m = fileMember(member);
    if (!m || m->value.empty())
        return std::nullopt;
    // Returned as a copy, since the pointer into members_ holds only while the lock does.
    return m->value;
}

std::string Settings::GetOr(std::string_view member, std::string_view fallback) {
    std::optional<std::string> value = Get(member);
    return value ? *value : std::string(fallback);
}

double Settings::RequestTimeoutSeconds() {
    std::optional<std::string> text = Get(kRequestTimeoutSeconds);
    if (!text)
        return kDefaultRequestTimeoutSeconds;
    std::optional<double> seconds = parseReal(*text);
    // Zero is refused and 86400 accepted: "0.5" gives 0.5, while "0" and "90000" warn and give the
    // default. An unset member gave the default above without a warning.
    if (seconds && *seconds > 0 && *seconds <= 86400)
        return *seconds;
    std::lock_guard lock(mutex_);
    if (!timeoutWarned_) {
        timeoutWarned_ = true;
        Log::Write(LogLevel::Warning, std::string(kRequestTimeoutSeconds) +
                                          " is not a number of seconds from 0 to 86400; 30 is used");
    }
    return kDefaultRequestTimeoutSeconds;
}

// Changes the file only: while the environment sets the same member, Get goes on answering the
// environment's value.
IoResult Settings::Store(std::string_view member, std::string_view value) {
    std::lock_guard lock(mutex_);
    ensureLoaded();
    json::Value document = json::Value::object();
    bool found = false;
    for (const Member& m : members_) {
        // The other members keep their order. An empty value leaves this one out, and a new member
        // is added after the loop.
        if (m.name == member) {
            found = true;
            if (!value.empty())
                document.set(m.name, std::string(value));
        } else
            document.set(m.name, m.value);
    }
    if (!found && !value.empty())
        document.set(member, std::string(value));
    IoResult written =
        Storage::Instance().WriteAllText(kFileName, json::write(document, json::Indented), 0600);
    // After a failed write the cache stays, as it still matches the file on disk.
    if (written)
        loaded_ = false; // read back on next use, as any other reader would see it
    return written;
}

} // namespace morvane::platform
