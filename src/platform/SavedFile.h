#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/JsonRecord.h"
#include "platform/Storage.h"

namespace morvane::platform {

// The one policy of the game's saved files (the saved game, the scores, the application
// record, the preferences, the game log): read the whole file and parse it; a file that cannot
// be read or parsed is renamed aside with a free name, never overwritten by the next save, and
// reported with its reason; a write replaces the file atomically (Storage), so a crash leaves
// the old file or the new one.
class SavedFile {
public:
    enum class AsideName {
        Stamped,  // "<file>.<yyyyMMdd_HHmmss>.damaged", then "..._1.damaged" ...
        Numbered, // "<file>.damaged", then "<file>.damaged.1" ...
    };
    // Renames the file to the first free name of its kind; answers the name.
    static IoValue<std::string> KeepAside(const std::string& path, AsideName naming = AsideName::Stamped);
    // Keeps a damaged file aside (stamped) and logs the error with its reason; answers the new
    // name, "" when it could not be kept aside (also logged).
    static std::string KeepDamagedFileAside(const std::string& path, const std::string& reason);

    enum class [[nodiscard]] Read{Absent, Parsed, Damaged};
    // Reads a saved record with T::FromJson. A file that cannot be read, or that parses to an
    // error or to nothing (`emptyReason`), is kept aside and reported. Members that no field
    // takes are reported as warnings naming the file (when FromJson takes json::Options).
    template <class T>
    static Read ReadRecord(const std::string& path, T& out,
                           const char* emptyReason = "the file holds no record") {
        IoValue<std::string> text = Storage::Instance().ReadAllText(path);
        if (!text) {
            if (text.notFound())
                return Read::Absent;
            KeepDamagedFileAside(path, text.error());
            return Read::Damaged;
        }
        std::vector<std::string> unknown;
        auto parsed = parse<T>(*text, unknown);
        if (!parsed.hasValue()) {
            KeepDamagedFileAside(path, parsed.isError() ? parsed.error() : std::string(emptyReason));
            return Read::Damaged;
        }
        ReportUnknownMembers(path, unknown);
        out = std::move(parsed.value());
        return Read::Parsed;
    }

    // One warning per member: "<path>: unknown member <member>".
    static void ReportUnknownMembers(const std::string& path, const std::vector<std::string>& members);

    // The whole text, atomically. A failure is logged as an error ("Could not write <path>:
    // <reason>") once while it lasts: a full disk or a size limit fails every save of a turn,
    // and repeating the line each turn says nothing new. The first write that goes through
    // again says so.
    static IoResult Write(const std::string& path, std::string_view text, unsigned mode = 0644);
    // Reports the outcome of a write of `path` made elsewhere, by the same rule.
    static void ReportWrite(const std::string& path, const IoResult& result);

    // Moves a saved file into `folder` as its BackupName; answers the new name, "" when it
    // could not (logged).
    static std::string MoveToBackup(const std::string& path, const std::string& folder);
    // "<folder>/<name>_back_<yyyyMMdd_HHmmss><extension>" of the stamp clock's local time, with
    // "_1", "_2" ... before the extension while that name is taken: a backup never replaces one.
    static std::string BackupName(const std::string& path, const std::string& folder);

private:
    template <class T> static auto parse(const std::string& text, std::vector<std::string>& unknown) {
        if constexpr (requires { T::FromJson(text, json::Options{}); })
            return T::FromJson(text, json::Options{.unknownMembers = &unknown});
        else
            return T::FromJson(text);
    }
};

} // namespace morvane::platform
