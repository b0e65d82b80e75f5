#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/DataRows.h"
#include "platform/Component.h"
#include "platform/Http.h"

namespace morvane {

// Mirrors the content server's balance files under "Balances/" in the data folder when its
// screen object starts: signs in, fetches the manifest, every pattern it lists and each table
// of a pattern whose server version is higher than the local one (tables paired by file name;
// one missing locally is fetched). Offline, or when the sign-in or the manifest fails, the
// stored manifest is processed again. Nothing reads the mirror in play, and the player sees
// nothing of it.
//
// A pattern's local file records a table's new version only once that table is written: it is
// the server's text when every table it needed arrived, else the server's pattern with the old
// local entry (or none) for a table that did not. Every name that becomes a path component
// (difficulty, pattern, path, file name) is checked: empty, ".", "..", or holding "/", "\",
// NUL or "%" is neither requested nor written, with a warning naming it; the address escapes
// the names.
class LoginManager : public platform::Component {
public:
    static constexpr const char* kFolder = "Balances";
    static constexpr const char* kManifestFile = "Balances/balances.json";
    static constexpr const char* kManifestPath = "/Balances/balances.json";
    static constexpr double kLoginTimeoutSeconds = 3.0;
    static constexpr double kManifestTimeoutSeconds = 3.0;

    void Start() override;

    // The whole run (Start calls it).
    void Run();
    void LoginCoroutine();
    void CheckBalances();
    void LoadLocalData();
    void ProcessBalanceResponse(const std::string& serverJson);
    void StartBalanceUpdates(const Balances& balances);
    void DownloadPattern(const std::string& path, const std::string& filename);
    void ProcessDownloadedPattern(const std::string& path, const std::string& filename,
                                  const std::string& serverJson, const Pattern& pattern,
                                  const std::string& localPatternJsonPath);

    // Requests sent and not answered yet; the run is over at 0 once it started.
    int PendingRequests() const { return pendingRequests; }
    bool Finished() const { return started && pendingRequests == 0; }

private:
    struct PatternDownload;
    void DownloadCSVFile(const std::shared_ptr<PatternDownload>& download, size_t entry);
    void FinishPattern(const PatternDownload& download);
    template <class Fn> void Send(platform::HttpRequest request, Fn onAnswer);

    int pendingRequests = 0;
    bool started = false;
};

} // namespace morvane
