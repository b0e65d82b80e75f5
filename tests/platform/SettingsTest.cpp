#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include "World.h"
#include "platform/Log.h"
#include "platform/Settings.h"

using namespace morvane::platform;

namespace {

class SettingsTest : public morvane::test::World {
protected:
    void TearDown() override {
        for (const char* member :
             {Settings::kRankServerUrl, Settings::kRequestTimeoutSeconds, Settings::kLocalPlayerId})
            ::unsetenv(Settings::EnvironmentName(member).c_str());
        World::TearDown();
    }
    unsigned modeOf(const char* name) {
        struct stat info {};
        ::stat((dataFolder() / name).c_str(), &info);
        return info.st_mode & 0777;
    }
};

} // namespace

TEST_F(SettingsTest, TheEnvironmentWinsOverTheFileAndAMissingMemberIsNone) {
    dataFolder().Place("settings.json",
                       R"({"rank_server_url": "https://file.example/api/", "local_player_id": "p1",
        "request_timeout_seconds": 12, "export_recipient": ""})");
    ::setenv("MORVANE_LOCAL_PLAYER_ID", "from-env", 1);
    Settings& settings = Settings::Instance();
    EXPECT_EQ(Settings::EnvironmentName("rank_server_ca_file"), "MORVANE_RANK_SERVER_CA_FILE");
    EXPECT_EQ(settings.Get(Settings::kRankServerUrl), "https://file.example/api/");
    EXPECT_EQ(settings.Get(Settings::kLocalPlayerId), "from-env");
    EXPECT_DOUBLE_EQ(settings.RequestTimeoutSeconds(), 12.0);
    EXPECT_EQ(settings.Get(Settings::kExportRecipient), std::nullopt); // an empty text is unset
    EXPECT_EQ(settings.Get(Settings::kRankServerCaFile), std::nullopt);
    // An empty environment value unsets the member, whatever the file says.
    ::setenv("MORVANE_RANK_SERVER_URL", "", 1);
    EXPECT_EQ(settings.Get(Settings::kRankServerUrl), std::nullopt);
}

TEST_F(SettingsTest, WithoutAFileNothingIsSetAndNothingIsReported) {
    EXPECT_EQ(Settings::Instance().Get(Settings::kRankServerUrl), std::nullopt);
    EXPECT_DOUBLE_EQ(Settings::Instance().RequestTimeoutSeconds(), Settings::kDefaultRequestTimeoutSeconds);
    for (const LogEntry& e : Log::Captured())
        EXPECT_EQ(e.level, LogLevel::Debug) << e.text;
}

TEST_F(SettingsTest, ADamagedFileIsNamedOnceAndIgnoredWithoutItsContent) {
    dataFolder().Place("settings.json", R"({"rank_server_url": "https://user:hunter2@host/api/", )");
    expectError("settings.json is damaged");
    Settings& settings = Settings::Instance();
    EXPECT_EQ(settings.Get(Settings::kRankServerUrl), std::nullopt);
    EXPECT_EQ(settings.Get(Settings::kLocalPlayerId), std::nullopt);
    int reports = 0;
    for (const LogEntry& e : Log::Captured())
        reports += e.level == LogLevel::Error;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(anyLogLineHolds("hunter2"));
}

TEST_F(SettingsTest, TheFileIsOwnerOnlyWhenReadAndWhenStored) {
    dataFolder().Place("settings.json", R"({"local_player_id": "secret-player"})");
    ::chmod((dataFolder() / "settings.json").c_str(), 0644);
    EXPECT_EQ(Settings::Instance().Get(Settings::kLocalPlayerId), "secret-player");
    EXPECT_EQ(modeOf("settings.json"), 0600u);

    EXPECT_TRUE(Settings::Instance().Store(Settings::kRankServerUrl, "http://127.0.0.1:1/api/").ok());
    EXPECT_EQ(modeOf("settings.json"), 0600u);
    EXPECT_EQ(Settings::Instance().Get(Settings::kRankServerUrl), "http://127.0.0.1:1/api/");
    EXPECT_EQ(Settings::Instance().Get(Settings::kLocalPlayerId), "secret-player");
    EXPECT_FALSE(anyLogLineHolds("secret-player"));
}

TEST_F(SettingsTest, ATimeOutThatIsNoPositiveNumberFallsBackToThirtySeconds) {
    struct Case {
        const char* text;
        double seconds;
    };
    const Case cases[] = {{"2.5", 2.5}, {"0", 30}, {"-1", 30}, {"soon", 30}, {"1e9", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ::setenv("MORVANE_REQUEST_TIMEOUT_SECONDS", c.text, 1);
        Settings::Instance().Unload();
        EXPECT_DOUBLE_EQ(Settings::Instance().RequestTimeoutSeconds(), c.seconds);
    }
}
