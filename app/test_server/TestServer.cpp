// morvane-test-server: a small rank server on this machine (127.0.0.1) that answers the game's
// requests from what it was sent, for tests and for players without a server of their own.
// Every request is recorded; each route can be told to fail (see Usage below and the README).
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Printed to stdout for --help and to stderr after a bad option. The modes named here must match
// the ones parseFault accepts and route acts on, so a new mode needs a change in all three places.
const char* kUsage = R"(Usage: morvane-test-server [options]
  --port N            port on 127.0.0.1 (default 0: a free one, printed)
  --tls               HTTPS with a certificate it makes in the state folder (ca.pem)
  --state DIR         folder of its users, runs, request log and faults (default ./test-server-state)
  --token-seconds S   how long a token is accepted (default 3600); an expired one answers 401
  --season N          the current season (default 1)
  --content DIR       the content server's folder (balance manifest, patterns, tables, credits,
                      update feed); default the sample folder that ships with the server
  --content-account NAME      the content account (default "morvane")
  --content-password TEXT     its password (default 8 random lower-case letters, printed)
  --fault ROUTE=MODE  make a route fail: MODE is status:CODE, garbage, late:SECONDS, never or hangup;
                      ROUTE is create-user, submit-score, top-scores, my-rank, current-season,
                      user-rank, usage-statistics, content-login, balances-manifest,
                      balances-pattern, balances-table, credits, update-feed or * (every route).
                      faults.json in the state folder does the same while it runs:
                      {"submit-score": {"mode": "status", "status": 500}}
)";

// The one stop flag for the process: set by the signal handler or by the end of main, polled by
// the watcher thread and by requests that are sleeping out a fault.
std::atomic<bool> stopping{false};

// Does nothing but set the flag, because little else may be done inside a signal handler; the
// watcher thread in main sees the flag and makes the actual call to stop the server.
void onSignal(int) {
    stopping = true;
}

// The current time in UTC to the second. The text is a fixed 20 characters plus the terminator, so
// the buffer has room to spare; gmtime_r fills a local tm, so no static buffer is shared between
// threads.
std::string nowIso() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// 32 hex digits of 4 random bits each, 128 bits in all, for both rank tokens and content tokens.
std::string randomToken() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token += hex[device() % 16];
    return token;
}

// Sleeps up to `seconds`, ending early when the server stops.
void sleepUnlessStopping(double seconds) {
    // Polls a steady clock every 10 ms, so a change of the wall clock cannot stretch or cut the
    // wait, and a stop is noticed at the next poll rather than after the full time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Closes the connection of a request without answering: the socket whose peer is the client.
void hangUp(const httplib::Request& req, int port) {
    // The Request passed in carries no descriptor, so the process's descriptors are searched from
    // 3 up, past the standard streams. getpeername fails on files and on the listening socket,
    // which skips them.
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_storage peer{}, local{};
        socklen_t pl = sizeof peer, ll = sizeof local;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0)
            continue;
        // IPv4 and IPv6 addresses keep the port in different structures; ntohs turns it into host
        // order so that it can be compared with the plain integers below.
        auto portOf = [](const sockaddr_storage& a) {
            return a.ss_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port)
                                          : ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
        };
        // Both ports must match. On loopback a client inside this same process would own a socket
        // with the two ports swapped, and checking both sides picks the server's end.
        if (portOf(peer) == req.remote_port && portOf(local) == port) {
            // A linger time of zero makes the later close drop unsent data instead of waiting for
            // it. The descriptor is only shut down here, not closed, because the HTTP library
            // still owns it and closes it itself.
            linger hard{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// A self-signed certificate for 127.0.0.1 and localhost that is also its own CA.
bool makeCertificate(const fs::path& certFile, const fs::path& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert)
        return false;
    // Version numbers count from zero, so 2 means X.509 v3, the version that allows the extensions
    // added below.
    X509_set_version(cert, 2);
    // The mask keeps 31 bits, so the serial is never negative.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), long(std::random_device{}() & 0x7fffffff));
    // Valid from an hour ago, which tolerates a client clock that runs slightly behind, until 30
    // days from now. main makes a new certificate at each --tls start, so a client has to load the
    // current ca.pem again after a restart.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("morvane-test-server"), -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed. The name must be filled in before it is copied here.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject, since it vouches for itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // CA:TRUE and keyCertSign let a client use the file as its trust root, while digitalSignature
    // lets the same key serve the TLS handshake. Clients compare the host they connect to with
    // subjectAltName, so both the address and localhost are listed.
    const char* extensions[][2] = {{"basicConstraints", "critical,CA:TRUE"},
                                   {"keyUsage", "critical,digitalSignature,keyCertSign"},
                                   {"subjectAltName", "IP:127.0.0.1,DNS:localhost"}};
    for (auto& e : extensions) {
        X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &ctx, e[0], e[1]);
        if (!ext)
            return false;
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the fields and extensions set above; a
    // change made after it would invalidate the certificate.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certFile.c_str(), "w");
    FILE* k = std::fopen(keyFile.c_str(), "w");
    // The key is written without a cipher or passphrase, so the server can load it unattended.
    ok = ok && c && k && PEM_write_X509(c, cert) &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c)
        std::fclose(c);
    if (k)
        std::fclose(k);
    // Replaces the file's whole mode, leaving read and write for the owner alone (0600).
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

// How a route should misbehave. Status and body matter only to mode "status", seconds only to
// "late". The body can be set only through faults.json, since parseFault never fills it.
struct Fault {
    std::string mode; // status, garbage, late, never, hangup
    int status = 500;
    double seconds = 0;
    std::string body;
};

// Eight letters from 'a' + 0 to 'a' + 25, that is a to z. main calls it only when no password was
// given, and prints the result.
std::string randomPassword() {
    std::random_device device;
    std::string password;
    for (int i = 0; i < 8; ++i)
        password += char('a' + device() % 26);
    return password;
}

// Holds the server's state and answers its requests. A matched request goes to route, which
// records it, applies a fault if one is set, then takes the mutex and calls answer; content routes
// are split off there to answerContent. The JSON state and the content tokens are touched only
// under that mutex once requests are being served. The public fields are set by main before
// listening and only read afterwards, so they need no lock.
class RankServer {
public:
    fs::path state;
    fs::path content;
    std::string contentAccount = "morvane";
    std::string contentPassword;
    // Used when a token is issued, so it does not alter tokens already in the state file. A
    // negative value makes tokens that are expired from the start, which is a quick way to test
    // the 401 answer.
    long tokenSeconds = 3600;
    int season = 1;
    // The port actually bound, which hangUp needs to find a request's socket; main sets it after
    // binding and before listening.
    int port = 0;
    std::map<std::string, Fault> commandLineFaults;

    // Must run before requests are served, as it takes no lock. A missing or unparsable file
    // leaves the state an empty object, because a failed parse throws before the assignment; the
    // next save then overwrites the damaged file.
    void load() {
        std::ifstream in(state / "state.json");
        if (in) {
            try {
                data = json::parse(in);
            } catch (const std::exception&) {
                std::fprintf(stderr, "state.json is damaged; starting empty\n");
            }
        }
        // The other methods index these three lists without checking that they exist, and the
        // const ones cannot create them, so each is made an array here if it is missing or of
        // another type.
        for (const char* list : {"users", "tokens", "runs"})
            if (!data.contains(list) || !data[list].is_array())
                data[list] = json::array();
    }

    // Maps each path to a route name; the same names are used in the request log, in --fault and
    // in faults.json. The numbers captured by the patterns are read later through req.matches, so
    // the order of the groups matters to answer.
    void install(httplib::Server& server) {
        server.Post("/api/create-user",
                    [this](const auto& req, auto& res) { route("create-user", req, res); });
        server.Post("/api/rank/submit-score",
                    [this](const auto& req, auto& res) { route("submit-score", req, res); });
        // The groups are the difficulty and the largest number of rows. The optional minus sign
        // lets negative numbers reach the handler instead of ending as an unknown route.
        server.Get(R"(/api/rank/top-scores/(-?\d+)/(-?\d+))",
                   [this](const auto& req, auto& res) { route("top-scores", req, res); });
        server.Get("/api/rank/my-rank", [this](const auto& req, auto& res) { route("my-rank", req, res); });
        server.Get("/api/season/current-season",
                   [this](const auto& req, auto& res) { route("current-season", req, res); });
        // The groups are user id, difficulty and season, in that order.
        server.Get(R"(/api/rank/user-rank/(-?\d+)/(-?\d+)/(-?\d+))",
                   [this](const auto& req, auto& res) { route("user-rank", req, res); });
        server.Get(R"(/api/rank/combined-usage-statistics/(-?\d+))",
                   [this](const auto& req, auto& res) { route("usage-statistics", req, res); });
        // The content server: a login, then files of the content folder; patterns and tables
        // need the login's token.
        server.Post("/api/login", [this](const auto& req, auto& res) { route("content-login", req, res); });
        server.Get("/Balances/balances.json",
                   [this](const auto& req, auto& res) { route("balances-manifest", req, res); });
        // Each group matches a single path segment, so this two-level pattern overlaps neither
        // balances.json above nor the three-level table path below.
        server.Get(R"(/Balances/([^/]+)/([^/]+)\.json)",
                   [this](const auto& req, auto& res) { route("balances-pattern", req, res); });
        server.Get(R"(/Balances/([^/]+)/([^/]+)/([^/]+)\.csv)",
                   [this](const auto& req, auto& res) { route("balances-table", req, res); });
        server.Get("/Credits/credits.json",
                   [this](const auto& req, auto& res) { route("credits", req, res); });
        server.Get("/download/android-update.json",
                   [this](const auto& req, auto& res) { route("update-feed", req, res); });
        // Called for error answers from the routes as well. Those carry a body, so an empty 404
        // means that no route matched; without the body check a "no such file" answer would be
        // recorded twice and its message replaced. Unmatched paths bypass route, so a "*" fault
        // does not affect them.
        server.set_error_handler([this](const auto& req, auto& res) {
            if (res.status == 404 && res.body.empty()) {
                record("unknown", req);
                reply(res, 404, {{"message", "no such route"}});
            }
        });
    }

private:
    json data = json::object();
    std::mutex mutex;
    // Counts from 1 in each process, while requests.jsonl is appended to across runs, so the
    // numbers start over in the log after a restart.
    long requestNumber = 0;
    // Tokens given out by content-login. They live in memory only: they have no expiry, are lost
    // on restart, and are separate from the rank tokens in the state file.
    std::vector<std::string> contentTokens;

    // A file of the content folder by its request path; 404 when it is missing or would lie
    // outside the folder.
    void serveContent(const httplib::Request& req, httplib::Response& res, const char* type) {
        std::error_code ec;
        const fs::path root = fs::weakly_canonical(content, ec);
        // The leading slash is stripped first, because appending an absolute path would replace
        // the content folder altogether. weakly_canonical then resolves ".." and existing symbolic
        // links, so the comparison below sees the real location.
        const fs::path file = fs::weakly_canonical(content / fs::path(req.path).relative_path(), ec);
        // The trailing slash makes the prefix end at a folder boundary: with root /srv/content,
        // the path /srv/content2/a.json does not match, though it starts with the same letters.
        const std::string rootText = root.string() + "/";
        if (ec || file.string().rfind(rootText, 0) != 0 || !fs::is_regular_file(file))
            return reply(res, 404, {{"message", "no such file"}});
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.status = 200;
        res.set_content(bytes, type);
    }

    // Compares the text after "Bearer " with the content tokens. On false the 401 is already
    // written, so the caller must not answer again. Reads contentTokens and therefore relies on
    // the lock held by route.
    bool contentAuthorized(const httplib::Request& req, httplib::Response& res) {
        const std::string header = req.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        if (header.rfind(prefix, 0) == 0 && std::find(contentTokens.begin(), contentTokens.end(),
                                                      header.substr(prefix.size())) != contentTokens.end())
            return true;
        reply(res, 401, {{"message", "unauthorized"}});
        return false;
    }

    // Returns true when the name is a content route, even if the answer was an error, and false to
    // let answer go on. It runs before the rank token is checked, so content requests need no rank
    // login.
    bool answerContent(const std::string& name, const httplib::Request& req, httplib::Response& res) {
        if (name == "content-login") {
            json body = json::parse(req.body);
            // A missing member counts as empty text and so normally ends in the 401; a member that
            // is not a string throws and becomes the 400 written by route.
            if (body.value("username", "") != contentAccount ||
                body.value("password", "") != contentPassword) {
                reply(res, 401, {{"message", "wrong account or password"}});
                return true;
            }
            contentTokens.push_back(randomToken());
            reply(res, 200, {{"token", contentTokens.back()}});
            return true;
        }
        if (name == "balances-manifest" || name == "credits" || name == "update-feed") {
            serveContent(req, res, "application/json");
            return true;
        }
        if (name == "balances-pattern" || name == "balances-table") {
            if (contentAuthorized(req, res))
                serveContent(req, res, name == "balances-table" ? "text/csv" : "application/json");
            return true;
        }
        return false;
    }

    // Writes the whole state to a temporary file and renames it over the old one, so a crash
    // midway leaves the previous state.json in place. Call it with the mutex held, since two saves
    // at once would write the same temporary file.
    void save() {
        const fs::path tmp = state / "state.json.tmp";
        {
            // The inner scope closes the stream, and so flushes it, before the rename.
            std::ofstream out(tmp);
            out << data.dump(2);
        }
        fs::rename(tmp, state / "state.json");
    }

    // Appends one JSON line per request. It takes the mutex itself, and std::mutex is not
    // recursive, so calling it with the lock held would deadlock; route therefore calls it before
    // locking.
    void record(const std::string& route, const httplib::Request& req) {
        json headers = json::array();
        // The four names left out are entries the HTTP library adds to the headers for its own
        // use; the client did not send them.
        for (const auto& [name, value] : req.headers)
            if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" &&
                name != "LOCAL_PORT")
                headers.push_back(json::array({name, value}));
        std::string query;
        for (const auto& [name, value] : req.params)
            query += (query.empty() ? "" : "&") + name + "=" + value;
        // Covers both the counter and the append, so lines stay whole and their numbers rise in
        // file order.
        std::lock_guard lock(mutex);
        json line = {{"n", ++requestNumber}, {"route", route},     {"method", req.method}, {"path", req.path},
                     {"query", query},       {"headers", headers}, {"body", req.body}};
        std::ofstream out(state / "requests.jsonl", std::ios::app);
        // A body may hold bytes that are not valid UTF-8, on which dump would normally throw; the
        // replace handler writes a substitute character instead, so the request is still logged.
        out << line.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    }

    // Reads faults.json anew for each request, so an edit takes effect on the next one without a
    // restart. It needs no lock, as it works on a copy of the command-line faults, which do not
    // change after startup.
    std::optional<Fault> faultFor(const std::string& route) {
        std::map<std::string, Fault> faults = commandLineFaults;
        std::ifstream in(state / "faults.json");
        if (in) {
            try {
                json file = json::parse(in);
                for (auto& [name, f] : file.items()) {
                    Fault fault;
                    fault.mode = f.value("mode", "status");
                    fault.status = f.value("status", 500);
                    fault.seconds = f.value("seconds", 0.0);
                    fault.body = f.value("body", "");
                    // Entries from the file replace command-line entries of the same route.
                    faults[name] = fault;
                }
            } catch (const std::exception&) {
                std::fprintf(stderr, "faults.json is damaged; ignored\n");
            }
        }
        // A route's own fault wins over "*", and the two are not combined: with *=late:2 and
        // credits=status:503, credits answers 503 at once.
        if (auto it = faults.find(route); it != faults.end())
            return it->second;
        if (auto it = faults.find("*"); it != faults.end())
            return it->second;
        return std::nullopt;
    }

    static void reply(httplib::Response& res, int status, const json& body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
    }

    // The common path of the matched routes. Recording comes first, so requests that are then made
    // to fail are in the log too. A mode not handled below, possible through faults.json, falls
    // through to the normal answer.
    void route(const std::string& name, const httplib::Request& req, httplib::Response& res) {
        record(name, req);
        if (std::optional<Fault> fault = faultFor(name)) {
            if (fault->mode == "status") {
                res.status = fault->status;
                res.set_content(fault->body.empty() ? json{{"message", "fault"}}.dump() : fault->body,
                                "application/json");
                return;
            }
            // Success status and JSON type with a body that does not parse, to exercise the
            // client's parsing rather than its status check.
            if (fault->mode == "garbage") {
                res.status = 200;
                res.set_content("<html>this is not JSON", "application/json");
                return;
            }
            if (fault->mode == "never") {
                // About eleven and a half days, in effect until the server stops; the stop flag
                // ends the wait so that shutdown is not held up.
                sleepUnlessStopping(1e6);
                return;
            }
            if (fault->mode == "hangup") {
                hangUp(req, port);
                return;
            }
            // The only handled mode that goes on to the real answer, after the delay.
            if (fault->mode == "late")
                sleepUnlessStopping(fault->seconds);
        }
        // Taken only after the faults, so a stalled or delayed request does not block the others.
        // From here on answers run one at a time, which is what lets the methods below use the
        // state without locks of their own.
        std::lock_guard lock(mutex);
        try {
            answer(name, req, res);
        } catch (const std::exception& e) {
            // Malformed JSON, missing members, wrong types and numbers too large for stoi all
            // throw, and end here as a 400.
            reply(res, 400, {{"message", std::string("bad request: ") + e.what()}});
        }
    }

    // The user whose token the request carries; 0 (and a 401 written) when none is valid.
    long authenticate(const httplib::Request& req, httplib::Response& res) {
        const std::string header = req.get_header_value("Authorization");
        const std::string prefix = "Bearer ";
        if (header.rfind(prefix, 0) == 0) {
            const std::string token = header.substr(prefix.size());
            for (const json& t : data["tokens"])
                if (t["token"] == token) {
                    // The last second still counts: a token issued at time 1000 for 3600 seconds
                    // is accepted at 4600 and refused at 4601.
                    if (t["expires"].get<long>() >= long(std::time(nullptr)))
                        return t["user_id"].get<long>();
                    reply(res, 401, {{"message", "token expired"}});
                    return 0;
                }
        }
        reply(res, 401, {{"message", "unauthorized"}});
        return 0;
    }

    // The matching runs, best score first. The pointers refer into the state's run list, so they
    // are valid only until a run is added; callers use them within the same locked request.
    std::vector<const json*> runsOf(int difficulty, int inSeason) const {
        std::vector<const json*> runs;
        for (const json& r : data["runs"])
            if (r["difficulty"] == difficulty && r["season"] == inSeason)
                runs.push_back(&r);
        // The sort is stable, so among equal scores the run submitted earlier stays ahead and gets
        // the better rank.
        std::stable_sort(runs.begin(), runs.end(), [](const json* a, const json* b) {
            return (*a)["total_score"].get<long>() > (*b)["total_score"].get<long>();
        });
        return runs;
    }

    // The public form of a run: the log itself is left out and replaced by a 0 or 1 that tells
    // whether there is one. A stored run must have every member listed here.
    static json row(const json& run) {
        json out = json::object();
        for (const char* member :
             {"id", "user_id", "class_type", "race_type", "difficulty", "turn_count", "play_time", "score_xp",
              "score_gp", "score_up", "total_score", "active_skill_ids", "record_date", "season", "nickname"})
            out[member] = run[member];
        out["has_log_data"] = run["log_data"].get<std::string>().empty() ? 0 : 1;
        return out;
    }

    // A user's best run of a difficulty and season, with its rank among all runs there.
    std::pair<const json*, int> best(long user, int difficulty, int inSeason) const {
        std::vector<const json*> runs = runsOf(difficulty, inSeason);
        // The list is sorted, so the user's first run in it is the best. Ranks count runs, not
        // users: if one user has 900 and 800 and another has 700, the second user's rank is 3.
        // With no run the result is a null pointer and rank 0.
        for (size_t i = 0; i < runs.size(); ++i)
            if ((*runs[i])["user_id"] == user)
                return {runs[i], int(i) + 1};
        return {nullptr, 0};
    }

    // Dispatches by route name under the lock held by route. The order matters: content routes,
    // create-user and usage-statistics come before authenticate and need no rank token, while
    // everything after it does, even current-season.
    void answer(const std::string& name, const httplib::Request& req, httplib::Response& res) {
        if (answerContent(name, req, res))
            return;
        if (name == "create-user") {
            json body = json::parse(req.body);
            const std::string platform = body.at("platform").get<std::string>();
            const std::string platformId = body.at("platform_id").get<std::string>();
            if (platform.empty() || platformId.empty())
                return reply(res, 400, {{"message", "platform and platform_id are needed"}});
            long id = 0;
            // The pair of platform and platform_id identifies a user, so asking again returns the
            // same id.
            for (const json& u : data["users"])
                if (u["platform"] == platform && u["platform_id"] == platformId)
                    id = u["id"].get<long>();
            if (id == 0) {
                // With two users stored the next id is 3. This stays unique because users are
                // never removed.
                id = long(data["users"].size()) + 1;
                data["users"].push_back({{"id", id}, {"platform", platform}, {"platform_id", platformId}});
            }
            const std::string token = randomToken();
            // Each call adds a token and leaves the earlier ones valid until they expire, so one
            // user can be logged in from several clients.
            data["tokens"].push_back(
                {{"token", token}, {"user_id", id}, {"expires", long(std::time(nullptr)) + tokenSeconds}});
            save();
            return reply(res, 200, {{"message", "User created or found"}, {"userId", id}, {"token", token}});
        }
        if (name == "usage-statistics")
            return reply(res, 200, usage(std::stoi(req.matches[1])));
        const long user = authenticate(req, res);
        if (user == 0)
            return;
        if (name == "submit-score") {
            json body = json::parse(req.body);
            json run = json::object();
            run["id"] = long(data["runs"].size()) + 1;
            run["user_id"] = user;
            // at throws on a missing member, and the run joins the list only after all members are
            // read, so a rejected request stores nothing. A fractional number loses its fraction:
            // 12.9 is kept as 12.
            for (const char* member : {"class_type", "race_type", "difficulty", "turn_count", "play_time",
                                       "score_xp", "score_gp", "score_up", "total_score"})
                run[member] = body.at(member).get<long>();
            // Kept as JSON text, so [3,7] is stored as the string "[3,7]"; usage parses it again.
            run["active_skill_ids"] = body.at("active_skill_ids").dump();
            run["record_date"] = nowIso();
            // Season and date come from the server, not from the request, so a submitted run
            // belongs to the season set at startup.
            run["season"] = season;
            run["nickname"] = body.at("nickname").get<std::string>();
            run["log_data"] = body.at("log_data").get<std::string>();
            data["runs"].push_back(run);
            save();
            return reply(res, 200, {{"message", "Score submitted"}, {"id", run["id"]}});
        }
        if (name == "top-scores") {
            json list = json::array();
            const int limit = std::stoi(req.matches[2]);
            // Only runs of the current season are listed. A limit of zero or less gives an empty
            // list, since the size 0 is not below it.
            for (const json* run : runsOf(std::stoi(req.matches[1]), season))
                if (int(list.size()) < limit)
                    list.push_back(row(*run));
            return reply(res, 200, {{"topScores", list}});
        }
        if (name == "my-rank") {
            const int difficulty =
                req.has_param("difficulty") ? std::stoi(req.get_param_value("difficulty")) : 0;
            auto [run, rank] = best(user, difficulty, season);
            if (!run)
                return reply(res, 404, {{"message", "no ranked run"}});
            return reply(res, 200, {{"rank", rank}, {"totalScore", (*run)["total_score"]}});
        }
        if (name == "current-season")
            return reply(res, 200, {{"season", season}});
        if (name == "user-rank") {
            // Looks up the user in the path, who need not be the one whose token was sent, and
            // takes the season from the path as well.
            auto [run, rank] =
                best(std::stol(req.matches[1]), std::stoi(req.matches[2]), std::stoi(req.matches[3]));
            if (!run)
                return reply(res, 404, {{"message", "User not found"}});
            json out = row(*run);
            out.erase("has_log_data");
            // Stays null when the stored log is empty or is not JSON, so the rest of the run is
            // still returned.
            json log = nullptr;
            try {
                log = json::parse((*run)["log_data"].get<std::string>());
            } catch (const std::exception&) {
            }
            out["logData"] = log;
            out["rank"] = rank;
            out["currentSeason"] = season;
            return reply(res, 200, out);
        }
    }

    // Counts class, race and skill use over the runs of one difficulty in all seasons. Reads the
    // skills from the text that submit-score stored.
    json usage(int difficulty) const {
        std::map<long, long> classes, races, skills;
        long runs = 0, skillUses = 0;
        for (const json& r : data["runs"]) {
            if (r["difficulty"] != difficulty)
                continue;
            ++runs;
            ++classes[r["class_type"].get<long>()];
            ++races[r["race_type"].get<long>()];
            // A skill is counted each time it is listed, and skillUses sums them all, so skill
            // shares are parts of all skill uses, not of runs.
            for (const json& s : json::parse(r["active_skill_ids"].get<std::string>())) {
                ++skills[s.get<long>()];
                ++skillUses;
            }
        }
        // Turns counts into rows, most used first. The map yields ids in ascending order and the
        // stable sort keeps that order for equal counts. The share is text with two decimals: 2 of
        // 3 runs gives "66.67".
        auto list = [](const std::map<long, long>& counts, long total, const char* idMember) {
            std::vector<std::pair<long, long>> rows(counts.begin(), counts.end());
            std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
            json out = json::array();
            for (auto& [id, count] : rows) {
                char share[32];
                std::snprintf(share, sizeof share, "%.2f",
                              total ? 100.0 * double(count) / double(total) : 0.0);
                out.push_back({{idMember, id}, {"count", count}, {"percentage", share}});
            }
            return out;
        };
        return {{"classUsageStatistics", list(classes, runs, "classType")},
                {"raceUsageStatistics", list(races, runs, "raceType")},
                {"skillUsageStatistics", list(skills, skillUses, "skill")}};
    }
};

// Splits ROUTE=MODE[:ARG]: "submit-score=status:503" gives route submit-score, mode status and
// status 503. Returns false, leaving the map unchanged, when the form or mode is wrong. The route
// name is not checked against the known ones, and a repeated route keeps the last fault given.
bool parseFault(const std::string& text, std::map<std::string, Fault>& faults) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos)
        return false;
    Fault f;
    std::string mode = text.substr(eq + 1);
    const size_t colon = mode.find(':');
    const std::string arg = colon == std::string::npos ? "" : mode.substr(colon + 1);
    f.mode = mode.substr(0, colon);
    // A missing number leaves arg empty, on which stoi and stod throw, so "late" without seconds
    // is rejected like "late:abc".
    try {
        if (f.mode == "status")
            f.status = std::stoi(arg);
        else if (f.mode == "late")
            f.seconds = std::stod(arg);
        else if (f.mode != "garbage" && f.mode != "never" && f.mode != "hangup")
            return false;
    } catch (const std::exception&) {
        return false;
    }
    faults[text.substr(0, eq)] = f;
    return true;
}

} // namespace

// Exits with 2 for wrong options, 1 when the certificate, server or port cannot be set up, and 0
// after --help or a normal stop.
int main(int argc, char** argv) {
    RankServer rank;
    rank.state = "test-server-state";
    rank.content = MORVANE_TEST_SERVER_CONTENT;
    bool tls = false;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the option's value and advances the loop's own index, so the value is not read as
        // an option in the next round.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n%s", arg.c_str(), kUsage);
                std::exit(2);
            }
            return argv[++i];
        };
        try {
            if (arg == "--port")
                port = std::stoi(next());
            else if (arg == "--tls")
                tls = true;
            else if (arg == "--state")
                rank.state = next();
            else if (arg == "--token-seconds")
                rank.tokenSeconds = std::stol(next());
            else if (arg == "--season")
                rank.season = std::stoi(next());
            else if (arg == "--content")
                rank.content = next();
            else if (arg == "--content-account")
                rank.contentAccount = next();
            else if (arg == "--content-password")
                rank.contentPassword = next();
            else if (arg == "--fault") {
                if (!parseFault(next(), rank.commandLineFaults)) {
                    std::fprintf(stderr, "--fault takes ROUTE=MODE\n%s", kUsage);
                    return 2;
                }
            } else if (arg == "--help") {
                std::printf("%s", kUsage);
                return 0;
            } else {
                std::fprintf(stderr, "unknown option %s\n%s", arg.c_str(), kUsage);
                return 2;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "%s: not a number\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    std::error_code ec;
    // The folder has to exist before the certificate, the state and the request log are written to
    // it.
    fs::create_directories(rank.state, ec);
    rank.state = fs::absolute(rank.state);
    rank.content = fs::absolute(rank.content);
    if (rank.contentPassword.empty())
        rank.contentPassword = randomPassword();
    rank.load();

    std::unique_ptr<httplib::Server> server;
    const fs::path cert = rank.state / "ca.pem", key = rank.state / "key.pem";
    if (tls) {
        if (!makeCertificate(cert, key)) {
            std::fprintf(stderr, "the certificate could not be made\n");
            return 1;
        }
        server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    } else
        server = std::make_unique<httplib::Server>();
    // Catches a TLS server that could not load the certificate or key.
    if (!server->is_valid()) {
        std::fprintf(stderr, "the server could not be set up\n");
        return 1;
    }
    // Stalled routes hold a thread each until the server stops.
    server->new_task_queue = [] { return new httplib::ThreadPool(128); };
    // A connection holds its thread while it idles: a mirror's hundreds of parallel requests
    // would wait seconds for a free one.
    server->set_keep_alive_timeout(1);
    rank.install(*server);
    // Binding is separate from listening, so the chosen port is known and can be printed before
    // the first request is served. Both ways of failing end as a port of -1 for the check below.
    if (port == 0)
        port = server->bind_to_any_port("127.0.0.1");
    else if (!server->bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    rank.port = port;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    // Without this, writing to a client that has already closed its connection would kill the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Calls stop from an ordinary thread while main is blocked in listen_after_bind; a signal
    // takes at most about 20 ms to be noticed.
    std::thread watcher([&] {
        while (!stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        server->stop();
    });
    const std::string url =
        std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + "/api/";
    std::printf("morvane-test-server on %s (state in %s)\n", url.c_str(), rank.state.c_str());
    std::printf(
        "Settings to use (settings.json in the game's data folder, or MORVANE_<NAME> in the environment):\n");
    std::printf("rank_server_url=%s\n", url.c_str());
    if (tls)
        std::printf("rank_server_ca_file=%s\n", cert.c_str());
    // The content and update addresses are given without /api/, because their paths start at the
    // root, as in /Balances/ and /download/.
    const std::string origin = std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
    std::printf("content_server_url=%s\n", origin.c_str());
    std::printf("content_login_path=/api/login\n");
    std::printf("content_account=%s\n", rank.contentAccount.c_str());
    std::printf("content_password=%s\n", rank.contentPassword.c_str());
    if (tls)
        std::printf("content_server_ca_file=%s\n", cert.c_str());
    std::printf("update_feed_url=%s\n", origin.c_str());
    std::printf("local_player_id=<any name for the local player>\n");
    // Output to a pipe is buffered in full, and the next call blocks until the server stops;
    // without the flush a script that started the server would not see the port.
    std::fflush(stdout);
    server->listen_after_bind();
    // Listening can also end without a signal; the watcher would then loop forever and join would
    // never return.
    stopping = true;
    watcher.join();
    return 0;
}
