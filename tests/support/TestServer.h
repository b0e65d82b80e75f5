#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace morvane::test {

// One request as the loopback rank server recorded it.
struct RecordedRequest {
    std::string route; // create-user, submit-score, top-scores, ... ("unknown" for no route)
    std::string method;
    std::string path;
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string header(const std::string& name) const; // "" when absent (name in any case)
};

// The project's morvane-test-server, started for one test on a free port of 127.0.0.1 with
// its own state folder, and stopped (SIGTERM) when this goes:
//   TestServer server;                      // or TestServer(TestServer::Tls)
//   settings: rank_server_url = server.url(), rank_server_ca_file = server.caFile()
//   server.setFault("submit-score", R"({"mode": "status", "status": 500})");
//   server.requests()                       // in arrival order
class TestServer {
public:
    enum Mode { Plain, Tls };
    explicit TestServer(Mode mode = Plain, std::vector<std::string> extraArguments = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool running() const { return pid_ > 0 && !url_.empty(); }
    const std::string& url() const { return url_; } // "http://127.0.0.1:<port>/api/"
    const std::string& caFile() const { return caFile_; }
    // Every "name=value" settings line it printed (content_server_url, content_account ...).
    const std::map<std::string, std::string>& printedSettings() const { return printed_; }
    // The content settings it printed, as members of a settings.json object (no braces).
    std::string contentSettingsMembers() const;
    // The sample content folder that ships with the server; tests copy it and pass
    // {"--content", copy}.
    static std::filesystem::path SampleContent();
    const std::filesystem::path& stateFolder() const { return state_; }

    // A route's fault as faults.json holds it (a JSON object text); read at each request.
    void setFault(const std::string& route, const std::string& faultJson);
    void clearFaults();
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& route) const;
    // The server's own record of users, tokens and runs (state.json), as text.
    std::string stateText() const;
    void stop();

private:
    void writeFaults() const;
    int pid_ = -1;
    std::string url_;
    std::string caFile_;
    std::map<std::string, std::string> printed_;
    std::filesystem::path state_;
    std::vector<std::pair<std::string, std::string>> faults_;
};

} // namespace morvane::test
