/*
 * Brings the local balance files up to date through a chain of asynchronous answers, each starting
 * the next step: sign-in, manifest, patterns, then tables. Send counts the requests in
 * pendingRequests, which is how Finished knows when the chain has ended. Patterns are handled
 * independently, so a failure in one leaves the others running. Within a pattern, the table
 * answers share one PatternDownload, and the last of them calls FinishPattern. The pattern's local
 * file has to be written after its tables, since its versions decide what the next run fetches.
 */
#include "online/LoginManager.h"

#include <set>

#include "foundation/core/Debug.h"
#include "online/ContentServer.h"
#include "platform/Numbers.h"
#include "platform/Storage.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Reachability.h"

namespace morvane {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Task;

namespace {

constexpr const char* kWho = "LoginManager";

// Refuses (with a warning naming it) a server name that would not stay one path component.
bool checked(const char* what, const std::string& name) {
    // An empty reason means the name is acceptable; otherwise the text says why it is refused and
    // goes into the warning.
    std::string why = ContentServer::ComponentRefusal(name);
    if (why.empty())
        return true;
    Debug::LogWarning(std::string(kWho) + ": the " + what + " " + ContentServer::Quoted(name) +
                      " is neither requested nor written: " + why);
    return false;
}

// A failed write is logged and not reported back, so callers carry on as if it had worked.
void writeText(const std::string& path, const std::string& text) {
    if (platform::IoResult written = platform::Storage::Instance().WriteAllText(path, text); !written)
        Debug::LogError(std::string(kWho) + ": " + path + " could not be written: " + written.error());
}

} // namespace

// One pattern's tables in flight: what the local file will record once they have answered.
struct LoginManager::PatternDownload {
    std::string difficulty;
    std::string patternName;
    std::string serverJson;
    Pattern server;
    std::map<std::string, std::string> localVersions; // by file name
    // These three lists are indexed like server.csv_files, so position i always means the same
    // table.
    std::vector<bool> wanted;                         // per server entry: fetched now
    std::vector<bool> written;                        // per server entry: table written
    std::vector<bool> refused;                        // per server entry: file name refused
    // Tables requested and not yet answered, whether they succeed or fail. Reaching 0 is the
    // signal to write the local pattern.
    int remaining = 0;
    std::string localPath() const {
        return std::string(kFolder) + "/" + difficulty + "/" + patternName + ".json";
    }
};

// Sends a request and passes its answer to onAnswer, provided the manager still exists. Each call
// must go through here or keep the count itself, or Finished would report the end too early.
template <class Fn> void LoginManager::Send(HttpRequest request, Fn onAnswer) {
    ++pendingRequests;
    platform::Handle<LoginManager> self = handle<LoginManager>();
    platform::Http::Instance()
        .send(std::move(request))
        .then([self, onAnswer](const Task<HttpResponse>& done) mutable {
            if (LoginManager* manager = self.get()) {
                // Lowered before onAnswer, which may send more requests that add themselves to the
                // count. When the manifest answer starts four patterns, the count goes from 1 to 0
                // and then to 4 within the same callback.
                --manager->pendingRequests;
                onAnswer(*manager, done.value());
            }
        });
}

void LoginManager::Start() {
    Run();
}

void LoginManager::Run() {
    // Set before the early returns, so that Finished becomes true even for a run that sends
    // nothing.
    started = true;
    const std::string base = ContentServer::BaseUrl();
    if (base.empty()) {
        Debug::Log(
            "LoginManager: the content server is not configured (content_server_url); no balance mirror.");
        return;
    }
    if (!platform::Reachability::ReachableFor(base + "/")) {
        LoadLocalData();
        return;
    }
    LoginCoroutine();
}

// The sign-in does not pass through Send, so it is counted by hand here and taken off before the
// next step starts.
void LoginManager::LoginCoroutine() {
    ++pendingRequests;
    platform::Handle<LoginManager> self = handle<LoginManager>();
    ContentServer::SignIn(kLoginTimeoutSeconds, kWho)
        .then([self](const Task<ContentServer::SignInOutcome>& done) {
            LoginManager* manager = self.get();
            if (!manager)
                return;
            --manager->pendingRequests;
            if (done.value() == ContentServer::SignInOutcome::SignedIn)
                manager->CheckBalances();
            else
                manager->LoadLocalData();
        });
}

void LoginManager::CheckBalances() {
    Send(ContentServer::Get(kManifestPath, false, kManifestTimeoutSeconds),
         [](LoginManager& manager, const HttpResponse& response) {
             if (response.success())
                 return manager.ProcessBalanceResponse(response.text());
             Debug::LogError(std::string(kWho) + ": the manifest request failed: " + response.errorMessage());
             manager.LoadLocalData();
         });
}

// A missing manifest is normal before the first successful run and is passed over silently. A
// stored one takes the same path as a downloaded one, so its patterns are requested here too.
void LoginManager::LoadLocalData() {
    platform::IoValue<std::string> text = platform::Storage::Instance().ReadAllText(kManifestFile);
    if (text)
        ProcessBalanceResponse(*text);
    else if (!text.notFound())
        Debug::LogError(std::string(kWho) + ": " + text.error());
}

void LoginManager::ProcessBalanceResponse(const std::string& serverJson) {
    // Parsed before it is stored, so an unreadable or empty manifest leaves the previous file in
    // place.
    platform::json::ReadResult<Balances> balances = platform::json::readText<Balances>(serverJson);
    if (!balances) {
        Debug::LogError(std::string(kWho) + ": the manifest is not readable: " +
                        (balances.isError() ? balances.error() : std::string("it is empty")));
        return;
    }
    writeText(kManifestFile, serverJson);
    StartBalanceUpdates(balances.value());
}

// A refused difficulty drops all its patterns, while a refused pattern name drops only itself.
void LoginManager::StartBalanceUpdates(const Balances& balances) {
    for (const BalanceUpdate& update : balances.updates) {
        if (!checked("difficulty", update.difficulty))
            continue;
        for (const std::string& pattern : update.patterns)
            if (checked("pattern", pattern))
                DownloadPattern(update.difficulty, pattern);
    }
}

// The path argument is the difficulty folder. Both names are escaped for the address but used as
// they are on disk, which is why StartBalanceUpdates checks them first.
void LoginManager::DownloadPattern(const std::string& path, const std::string& filename) {
    const std::string address =
        "/Balances/" + platform::escapeUrl(path) + "/" + platform::escapeUrl(filename) + ".json";
    // No time-out of its own: the client's overall one applies.
    Send(ContentServer::Get(address, true, std::nullopt),
         [path, filename](LoginManager& manager, const HttpResponse& response) {
             if (!response.success()) {
                 Debug::LogError(std::string(kWho) + ": the pattern " + path + "/" + filename +
                                 " could not be fetched: " + response.errorMessage());
                 return;
             }
             platform::json::ReadResult<Pattern> pattern = platform::json::readText<Pattern>(response.text());
             if (!pattern) {
                 Debug::LogError(std::string(kWho) + ": the pattern " + path + "/" + filename +
                                 " is not readable: " +
                                 (pattern.isError() ? pattern.error() : std::string("it is empty")));
                 return;
             }
             manager.ProcessDownloadedPattern(path, filename, response.text(), pattern.value(),
                                              std::string(kFolder) + "/" + path + "/" + filename + ".json");
         });
}

// Decides which tables of one pattern to fetch by comparing the server's list with the local
// pattern file, then starts the downloads or, if none is needed, finishes at once. The folder in
// pattern.path comes from the server's text and is separate from the file name, so it needs its
// own check.
void LoginManager::ProcessDownloadedPattern(const std::string& path, const std::string& filename,
                                            const std::string& serverJson, const Pattern& pattern,
                                            const std::string& localPatternJsonPath) {
    if (!checked("pattern path", pattern.path))
        return; // no table can be fetched, so the local pattern keeps what it recorded
    // Shared, because every table's callback keeps using it after this method has returned.
    auto download = std::make_shared<PatternDownload>();
    download->difficulty = path;
    download->patternName = filename;
    download->serverJson = serverJson;
    download->server = pattern;
    const size_t count = pattern.csv_files.size();
    download->wanted.assign(count, false);
    download->written.assign(count, false);
    download->refused.assign(count, false);
    for (size_t i = 0; i < count; ++i)
        download->refused[i] = !checked("table", pattern.csv_files[i].filename);

    // Once set, every table is fetched without comparing versions. This is the fallback whenever
    // the local pattern cannot serve as a basis.
    bool all = false;
    platform::IoValue<std::string> localText =
        platform::Storage::Instance().ReadAllText(localPatternJsonPath);
    if (!localText) {
        // No local file simply means the pattern is new here; other read errors are worth a log
        // line.
        if (!localText.notFound())
            Debug::LogError(std::string(kWho) + ": " + localText.error());
        all = true;
    } else if (platform::json::ReadResult<Pattern> local = platform::json::readText<Pattern>(*localText);
               !local) {
        if (local.isError())
            Debug::LogError(std::string(kWho) + ": the local pattern " + localPatternJsonPath +
                            " is not readable: " + local.error());
        all = true;
    } else {
        for (const CSVFileData& entry : local.value().csv_files)
            download->localVersions[entry.filename] = entry.version;
        // A server list shorter than the local one, say 2 tables against 3, is not trusted for a
        // table by table comparison.
        if (count < local.value().csv_files.size()) {
            Debug::LogError(std::string(kWho) + ": the server's pattern " + path + "/" + filename +
                            " lists fewer tables than the local one; every table is fetched");
            all = true;
        }
        for (size_t i = 0; i < count && !all; ++i) {
            const CSVFileData& entry = pattern.csv_files[i];
            auto localVersion = download->localVersions.find(entry.filename);
            if (localVersion == download->localVersions.end()) {
                download->wanted[i] = true; // new on the server
                continue;
            }
            // Compared as numbers, since as text "9" would rank above "10". Local 9 against server
            // 10 is fetched; equal versions, or a higher local one, are not.
            std::optional<int32_t> mine = platform::parseInt32(localVersion->second);
            std::optional<int32_t> theirs = platform::parseInt32(entry.version);
            if (!mine || !theirs) {
                Debug::LogError(std::string(kWho) + ": a version of the pattern " + path + "/" + filename +
                                " is not a number; every table is fetched");
                all = true;
                break;
            }
            download->wanted[i] = *mine < *theirs;
        }
    }
    if (all)
        download->wanted.assign(count, true);
    // Comes after the step that may want everything, so that a refused name stays out even then.
    for (size_t i = 0; i < count; ++i)
        if (download->refused[i])
            download->wanted[i] = false;

    // The full count is made before the first request goes out. Counting while sending could let
    // an early answer reach 0 and finish the pattern with tables still to come.
    for (size_t i = 0; i < count; ++i)
        download->remaining += download->wanted[i] ? 1 : 0;
    // With nothing to fetch the local pattern is still written, which picks up other changes in
    // the server's text.
    if (download->remaining == 0)
        return FinishPattern(*download);
    for (size_t i = 0; i < count; ++i)
        if (download->wanted[i])
            DownloadCSVFile(download, i);
}

// Fetches one table and stores the body byte for byte. Success is noted only after the write, so a
// table that arrived but could not be saved counts as missing.
void LoginManager::DownloadCSVFile(const std::shared_ptr<PatternDownload>& download, size_t entry) {
    const std::string& table = download->server.csv_files[entry].filename;
    const std::string address = "/Balances/" + platform::escapeUrl(download->difficulty) + "/" +
                                platform::escapeUrl(download->server.path) + "/" +
                                platform::escapeUrl(table) + ".csv";
    const std::string local = std::string(kFolder) + "/" + download->difficulty + "/" +
                              download->server.path + "/" + table + ".csv";
    Send(ContentServer::Get(address, true, std::nullopt),
         [download, entry, local](LoginManager& manager, const HttpResponse& response) {
             if (!response.success())
                 Debug::LogError(std::string(kWho) + ": the table " + local +
                                 " could not be fetched: " + response.errorMessage());
             else if (platform::IoResult written =
                          platform::Storage::Instance().WriteAllBytes(local, response.body);
                      !written)
                 Debug::LogError(std::string(kWho) + ": " + local +
                                 " could not be written: " + written.error());
             else
                 download->written[entry] = true;
             // Failures count down as well; otherwise one lost table would keep the pattern from
             // ever being finished.
             if (--download->remaining == 0)
                 manager.FinishPattern(*download);
         });
}

// Writes the local pattern so that it claims only what is on disk. Take server versions A 3 and B
// 5 with local A 2 and B 4: if A is written and B fails, the file records A 3 and B 4, and the
// next run finds 4 below 5 and fetches B alone.
void LoginManager::FinishPattern(const PatternDownload& download) {
    bool complete = true;
    // A refused table was never requested, yet it makes the pattern incomplete, so the server's
    // text with that name in it is not stored.
    for (size_t i = 0; i < download.server.csv_files.size(); ++i)
        if (download.refused[i] || (download.wanted[i] && !download.written[i]))
            complete = false;
    if (complete)
        return writeText(download.localPath(), download.serverJson);
    // A table that did not arrive keeps its old entry (or none), so the next run fetches it again.
    Pattern recorded;
    recorded.path = download.server.path;
    for (size_t i = 0; i < download.server.csv_files.size(); ++i) {
        const CSVFileData& entry = download.server.csv_files[i];
        // Kept with the server's entry: tables already up to date and tables just written.
        if (!download.refused[i] && (!download.wanted[i] || download.written[i])) {
            recorded.csv_files.push_back(entry);
            continue;
        }
        // For a failed table the old version is looked up. One that had no local entry is left
        // out, so the next run sees it as new.
        auto old = download.localVersions.find(entry.filename);
        if (old != download.localVersions.end() && !download.refused[i])
            recorded.csv_files.push_back(CSVFileData{old->second, entry.filename});
    }
    writeText(download.localPath(), platform::json::write(recorded, platform::json::Indented));
}

} // namespace morvane
