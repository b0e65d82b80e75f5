/*
 * Starts a server program as a child process, learns its settings from its standard output and
 * afterwards talks to it through files in one state folder. The constructor fills url_, caFile_
 * and printed_. Later calls rewrite faults.json or read back requests.jsonl and state.json. The
 * destructor stops the child before it decides whether the folder goes.
 */
#include "TestServer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Json.h"

extern char** environ;

namespace morvane::test {

namespace fs = std::filesystem;
using namespace morvane::platform;

std::string RecordedRequest::header(const std::string& name) const {
    // The cast matters because std::tolower is undefined for negative char values. With a repeated
    // header, the first recorded one wins.
    auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name))
            return v;
    return {};
}

TestServer::TestServer(Mode mode, std::vector<std::string> extraArguments) {
    // The process id and a random number keep folders apart between parallel test programs and
    // between servers of one program.
    state_ = fs::temp_directory_path() / ("morvane-test-server-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(std::random_device{}()));
    fs::create_directories(state_);
    std::vector<std::string> args = {MORVANE_TEST_SERVER, "--port", "0", "--state", state_.string()};
    if (mode == Tls)
        args.push_back("--tls");
    args.insert(args.end(), extraArguments.begin(), extraArguments.end());
    // argv points into the strings of args, so args must be complete by now: a later insertion
    // could move them.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "no pipe for the test server";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end. The parent closes its own copy
    // after the spawn, or read() would not report the end when the child exits.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // posix_spawn returns the error number itself. pid_ stays -1 here, so stop() has nothing to
    // do.
    if (spawned != 0) {
        ::close(out[0]);
        ADD_FAILURE() << "the test server could not be started: " << MORVANE_TEST_SERVER;
        return;
    }
    pid_ = pid;
    // Its settings lines come first; it listens once they are printed.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           text.find("local_player_id=") == std::string::npos) {
        pollfd p{out[0], POLLIN, 0};
        // The short wait lets the loop look at the deadline again even when the child stays
        // silent.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // End of output before the marker means the child has gone. Whatever it printed is still
        // parsed, and a missing address is reported below with that text.
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    ::close(out[0]);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("rank_server_url=", 0) == 0)
            url_ = line.substr(16);
        if (line.rfind("rank_server_ca_file=", 0) == 0)
            caFile_ = line.substr(20);
        // Splits at the first '=', so "a=b=c" gives "a" and "b=c". A line with a space is taken as
        // a message, not a setting.
        if (const size_t eq = line.find('='); eq != std::string::npos && line.find(' ') == std::string::npos)
            printed_[line.substr(0, eq)] = line.substr(eq + 1);
    }
    if (url_.empty())
        ADD_FAILURE() << "the test server printed no address:\n" << text;
}

TestServer::~TestServer() {
    stop();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!::testing::Test::HasFailure())
        fs::remove_all(state_, ec);
    else
        std::printf("The test server's state is kept in %s\n", state_.c_str());
}

fs::path TestServer::SampleContent() {
    return MORVANE_TEST_SERVER_CONTENT;
}

std::string TestServer::contentSettingsMembers() const {
    std::string members;
    for (const char* name : {"content_server_url", "content_login_path", "content_account",
                             "content_password", "content_server_ca_file", "update_feed_url"}) {
        // Settings that were not printed are left out, and the separator depends on what was
        // already added, so no stray comma appears.
        auto it = printed_.find(name);
        if (it == printed_.end())
            continue;
        members += (members.empty() ? "\"" : ", \"") + std::string(name) +
                   "\": " + json::write(json::Value(it->second));
    }
    return members;
}

void TestServer::stop() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    // Gives the child about 3 seconds (300 waits of 10 ms) before SIGKILL. waitpid also reaps it,
    // and pid_ = -1 then makes a second call harmless.
    for (int i = 0; i < 300; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void TestServer::writeFaults() const {
    // Each fault is inserted as it stands, so it must already be valid JSON; route names are not
    // escaped either.
    std::string text = "{";
    for (size_t i = 0; i < faults_.size(); ++i)
        text += (i ? ", \"" : "\"") + faults_[i].first + "\": " + faults_[i].second;
    text += "}";
    // Written aside and renamed within one folder, so a reader finds the old or the new file,
    // never half of one. The temporary stream closes at the end of its statement, before the
    // rename.
    const fs::path tmp = state_ / "faults.json.tmp";
    std::ofstream(tmp) << text;
    fs::rename(tmp, state_ / "faults.json");
}

void TestServer::setFault(const std::string& route, const std::string& faultJson) {
    // Replacing the entry in place keeps one key per route in the object.
    for (auto& f : faults_)
        if (f.first == route) {
            f.second = faultJson;
            writeFaults();
            return;
        }
    faults_.emplace_back(route, faultJson);
    writeFaults();
}

void TestServer::clearFaults() {
    faults_.clear();
    writeFaults();
}

std::vector<RecordedRequest> TestServer::requests() const {
    std::vector<RecordedRequest> list;
    std::ifstream in(state_ / "requests.jsonl");
    for (std::string line; std::getline(in, line);) {
        json::Result parsed = json::parse(line);
        // A line that does not parse, such as one still being written, is skipped. A file that
        // does not exist gives an empty list.
        if (!parsed.hasValue())
            continue;
        const json::Value& v = parsed.value();
        RecordedRequest r;
        r.route = v["route"].asString();
        r.method = v["method"].asString();
        r.path = v["path"].asString();
        r.query = v["query"].asString();
        r.body = v["body"].asString();
        for (const json::Value& h : v["headers"].items())
            r.headers.emplace_back(h[0].asString(), h[1].asString());
        list.push_back(std::move(r));
    }
    return list;
}

std::vector<RecordedRequest> TestServer::requestsTo(const std::string& route) const {
    std::vector<RecordedRequest> list;
    for (RecordedRequest& r : requests())
        if (r.route == route)
            list.push_back(std::move(r));
    return list;
}

std::string TestServer::stateText() const {
    std::ifstream in(state_ / "state.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace morvane::test
