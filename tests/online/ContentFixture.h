#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestServer.h"
#include "World.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace morvane::test {

// A world whose settings point at a loopback content server serving its own copy of the sample
// content folder, which a test may change between runs.
class ContentTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        content = std::filesystem::temp_directory_path() /
                  ("morvane-content-" + std::to_string(std::random_device{}()));
        std::filesystem::copy(TestServer::SampleContent(), content, std::filesystem::copy_options::recursive);
        std::vector<std::string> arguments = {"--content", content.string()};
        server = std::make_unique<TestServer>(mode(), arguments);
        ASSERT_TRUE(server->running());
        configure();
    }
    void TearDown() override {
        server.reset();
        std::error_code ec;
        if (!HasFailure())
            std::filesystem::remove_all(content, ec);
        World::TearDown();
    }
    virtual TestServer::Mode mode() const { return TestServer::Plain; }

    // settings.json with the server's content settings, a short overall time-out and any extra
    // members (JSON text after a comma).
    void configure(const std::string& extra = "") {
        dataFolder().Place("settings.json", "{\"request_timeout_seconds\": 2, " +
                                                server->contentSettingsMembers() +
                                                (extra.empty() ? "" : ", " + extra) + "}");
        platform::Settings::Instance().Unload();
    }

    void writeServer(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((content / relative).parent_path());
        std::ofstream(content / relative, std::ios::binary) << text;
    }
    std::string readServer(const std::string& relative) const {
        std::ifstream in(content / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Every file below a folder with its bytes, by relative path.
    static std::map<std::string, std::string> tree(const std::filesystem::path& root) {
        std::map<std::string, std::string> files;
        if (!std::filesystem::exists(root))
            return files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream s;
                s << in.rdbuf();
                files[std::filesystem::relative(entry.path(), root).string()] = s.str();
            }
        return files;
    }

    // The paths of the requests to one route since `from` (an index into the log).
    std::vector<std::string> pathsTo(const std::string& route, size_t from = 0) const {
        std::vector<std::string> paths;
        std::vector<RecordedRequest> all = server->requests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].route == route)
                paths.push_back(all[i].path);
        return paths;
    }
    size_t requestCount() const { return server->requests().size(); }

    std::filesystem::path content;
    std::unique_ptr<TestServer> server;
};

} // namespace morvane::test
