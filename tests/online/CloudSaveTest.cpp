/*
 * Exercises the cloud save: collecting the local files into one record, uploading it, reading it
 * back, and the toast shown for each outcome. A test places local files or a stored cloud text,
 * creates a manager and steps frames while the scripted CloudStore confirms, refuses or stays
 * silent. Results are read from the recorded toasts and from the store's file in the data folder.
 * The manager has to be synchronised before it can read, and an upload waits for that, so the
 * fixture can hand out a manager in either state.
 */
#include <gtest/gtest.h>

#include "World.h"
#include "foundation/ToastRecorder.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/GameConstants.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/BlockInfo.h"
#include "foundation/records/DungeonInfo.h"
#include "online/CloudSaveManager.h"
#include "platform/Object.h"
#include "platform/services/CloudStore.h"

using namespace morvane;
using namespace morvane::platform;

namespace {

// English texts, which match because SetUp selects "en".
const char* kSaved = "Data saved to the cloud.";
const char* kLoaded = "Data loaded successfully.";

class CloudSaveTest : public morvane::test::World {
protected:
    // The language is set before any manager exists, so every toast is in English. The recorder is
    // made last and released first in TearDown, while the world is still up.
    void SetUp() override {
        World::SetUp();
        LocalizationManager::Instance().LoadLocalizationData();
        LocalizationManager::Instance().SetLanguage("en");
        recorder = std::make_unique<test::ToastRecorder>();
    }
    void TearDown() override {
        recorder.reset();
        World::TearDown();
    }
    // The settings popup's manager, enabled and synchronised once.
    CloudSaveManager& manager(bool synchronise = true) {
        CloudSaveManager& made = Object::CreateWith<CloudSaveManager>("CloudSaveManager");
        // With false the manager is returned before a frame has been stepped, so its first
        // synchronisation is still open. Tests that script a silent or failing start need that.
        if (synchronise)
            stepUntil([&] { return made.isCloudSynchronized; }, 10);
        return made;
    }
    // Also checks that each toast lasts two seconds, so every test that compares texts checks the
    // duration too.
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (const auto& [text, seconds] : recorder->posted) {
            EXPECT_EQ(seconds, 2.0f) << text;
            texts.push_back(text);
        }
        return texts;
    }
    // A missing file and an empty one both give "", so tests that care about the difference use
    // Exists instead.
    std::string stored() { return dataFolder().Read("cloud/cloud_save_info_v1").value_or(""); }
    // Waits until no upload is pending, which covers failed uploads and earlier ones of the same
    // manager; whether it succeeded shows in the toasts.
    void upload(CloudSaveManager& cloud, CloudSaveManager::CloudSaveInfo info) {
        cloud.Save(std::move(info));
        EXPECT_TRUE(stepUntil([&] { return cloud.PendingUploads() == 0; }, 1000));
    }

    // A saved game whose board holds every cell record the game writes, and a waiting king.
    static std::string fullGameInfo() {
        auto potion = std::make_shared<PotionBlockInfo>();
        potion->potionType = ePotionType::Mana;
        auto sword = std::make_shared<SwordBlockInfo>();
        // This float is one step above the one nearest to 3.6. Written with too few digits it
        // would read back as 3.6 and the round trip would differ.
        sword->buffInfos.push_back(std::make_shared<BuffInfo>(eBuff::BoostWeapon, 2, 3.6000001f));
        auto pumpkin = std::make_shared<PumpkinBlockInfo>();
        pumpkin->remainTurn = 4;
        auto enemy = std::make_shared<EnemyBlockInfo>();
        enemy->health = 12;
        auto king = std::make_shared<PumpkinKingEnemyBlockInfo>();
        king->distributeHealth = 7;
        GameInfo g;
        g.CreateNew();
        g.dungeonInfo = std::make_shared<DungeonInfo>();
        // One row of ten cells, each of a different record type, so losing any one subtype changes
        // the text.
        g.dungeonInfo->boardInfos.push_back({std::make_shared<BlockInfo>(), std::make_shared<CoinBlockInfo>(),
                                             potion, std::make_shared<ShieldBlockInfo>(), sword, pumpkin,
                                             std::make_shared<DarkGiftBlockInfo>(), enemy, king,
                                             std::make_shared<DarkSantaBlockInfo>()});
        // This king carries 3 and the one on the board 7, so mixing up the two would show.
        auto waiting = std::make_shared<PumpkinKingEnemyBlockInfo>();
        waiting->distributeHealth = 3;
        g.dungeonInfo->waitingSpecialEnemyInfo = waiting;
        return g.ToJson();
    }

    std::unique_ptr<test::ToastRecorder> recorder;
};

} // namespace

TEST_F(CloudSaveTest, ARoundTripKeepsEveryPartAndEveryCellSubtype) {
    const std::string game = fullGameInfo();
    // The type name must be in the text, as the reader needs it to rebuild a cell as its subtype.
    // Without it the comparison below could pass on plain records.
    ASSERT_NE(game.find("PumpkinKingEnemyBlockInfo"), std::string::npos);
    dataFolder().Place(GameConstants::GAME_INFO_PATH, game);
    dataFolder().Place(GameConstants::APP_INFO_PATH, "{\n  \"version\": \"0.1.0\"\n}");
    dataFolder().Place(GameConstants::GAME_LOG_PATH,
                       "{\n  \"version\": 10,\n  \"Logs\": [\n    \"1,2\",\n    \"3,4\"\n  ]\n}");
    dataFolder().Place(GameConstants::HIGHSCORE_INFO_PATH, R"({"version":"0.1.0","scoreInfos":[]})");
    CloudSaveManager& cloud = manager();
    upload(cloud, cloud.CreateCloudSaveInfoFromLocalSavedFiles());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{kSaved});
    // Stops before the seconds, because the clock moves on while frames are stepped.
    EXPECT_NE(stored().find("\"createdAt\":\"2024-03-05T12:00:"), std::string::npos);

    // Cleared so that the next comparison sees only the toast of Read.
    recorder->posted.clear();
    std::optional<CloudSaveManager::CloudSaveInfo> back = cloud.Read();
    ASSERT_TRUE(back);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{kLoaded});
    // Writing the restored game out again and comparing whole texts covers every cell without
    // naming its fields.
    EXPECT_EQ(back->gameInfo->ToJson(), game);
    EXPECT_EQ(back->appInfo->version, "0.1.0");
    EXPECT_EQ(back->gameLogInfo->Logs(), (std::vector<std::string>{"1,2", "3,4"}));
    EXPECT_EQ(back->highScoreInfo->version, "0.1.0");
    EXPECT_NE(back->createdAt.Ticks(), 0);
}

TEST_F(CloudSaveTest, WithOnlyTheSavedGameTheOtherThreePartsAreNull) {
    dataFolder().Place(GameConstants::GAME_INFO_PATH, fullGameInfo());
    CloudSaveManager& cloud = manager();
    upload(cloud, cloud.CreateCloudSaveInfoFromLocalSavedFiles());
    const std::string text = stored();
    // rfind with position 0 can match only at the start, so this fixes the order of the first keys
    // and that a missing part is written as null rather than left out.
    EXPECT_EQ(text.rfind("{\"appInfo\":null,\"gameInfo\":{", 0), 0u) << text;
    EXPECT_NE(text.find("\"gameLogInfo\":null,\"highScoreInfo\":null,\"createdAt\":"), std::string::npos);
    std::optional<CloudSaveManager::CloudSaveInfo> back = cloud.Read();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->appInfo);
    EXPECT_TRUE(back->gameInfo);
    EXPECT_FALSE(back->gameLogInfo);
    EXPECT_FALSE(back->highScoreInfo);
}

TEST_F(CloudSaveTest, EachReadShowsOneToastForItsOutcome) {
    // cloudText without a value means no stored file, while "" stores an empty one. The record
    // flag says whether Read must return something.
    struct Case {
        const char* name;
        std::optional<std::string> cloudText;
        bool synchronised;
        const char* toast;
        bool record;
    };
    std::string unknownType = "{\"gameInfo\":" + fullGameInfo() + "}";
    // Both names are 18 characters long, so only the type name changes and the text stays valid
    // JSON. The failure then comes from the unknown type and not from the syntax.
    unknownType.replace(unknownType.find("DarkSantaBlockInfo, Morvane"), 18, "SomethingElseInfo!");
    const Case cases[] = {
        {"before the first synchronisation", std::nullopt, false, "Syncing...", false},
        {"nothing stored", std::nullopt, true, "No data found in the cloud.", false},
        {"an empty text", "", true, "No data found in the cloud.", false},
        {"a null record", "null", true, "There is no cloud data.", false},
        {"not JSON", "{\"appInfo\":", true, "Error loading data.", false},
        {"an unknown record type", unknownType, true, "Error loading data.", false},
        {"a record", "{\"appInfo\":{\"version\":\"0.1.0\"}}", true, kLoaded, true},
    };
    allowError("CloudSaveManager");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case, since a text left by the one before would turn "nothing stored"
        // into a found record.
        std::filesystem::remove_all(dataFolder() / "cloud");
        if (c.cloudText)
            dataFolder().Place("cloud/cloud_save_info_v1", *c.cloudText);
        CloudSaveManager& cloud = manager(c.synchronised);
        // Drops anything posted while the manager was starting, so that exactly one toast is
        // expected from Read.
        recorder->posted.clear();
        EXPECT_EQ(cloud.Read().has_value(), c.record);
        EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast});
        cloud.object().destroy();
        step();
    }
}

// The steps of 4.99 and 0.02 seconds end at 5.01, so the time-out must fall between the two
// checks. A timed-out upload is dropped: nothing stays pending and nothing is stored.
TEST_F(CloudSaveTest, AnUploadWaitsAtMostFiveSecondsForTheStore) {
    CloudStore::Instance().ScriptSilentSync(true);
    CloudSaveManager& cloud = manager(false);
    cloud.Save({});
    stepSeconds(4.99);
    EXPECT_TRUE(recorder->posted.empty());
    stepSeconds(0.02);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Sync timed out."});
    EXPECT_EQ(cloud.PendingUploads(), 0);
    EXPECT_FALSE(dataFolder().Exists("cloud/cloud_save_info_v1"));

    // A synchronisation that arrives within the wait lets the upload through at the next look.
    recorder->posted.clear();
    // The store answers 1.5 seconds into the wait. The file is still missing at 1.9 and present at
    // 2.1, so the waiting upload looks at intervals instead of reacting at once.
    cloud.Save({});
    stepSeconds(1.5);
    CloudStore::Instance().ScriptSilentSync(false);
    CloudStore::Instance().Synchronize();
    stepSeconds(0.4);
    EXPECT_FALSE(dataFolder().Exists("cloud/cloud_save_info_v1"));
    stepSeconds(0.2);
    EXPECT_TRUE(dataFolder().Exists("cloud/cloud_save_info_v1"));
    // The toast is checked a little after the file, as it depends on the store's confirmation and
    // not on the write.
    stepFrames(2);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{kSaved});
}

// The version text marks whose record is stored. The first upload begins against a silent store,
// and the second is saved shortly after the store has answered.
TEST_F(CloudSaveTest, TheLaterOfTwoUploadsWinsAndEachSaysSoOnce) {
    CloudStore::Instance().ScriptSilentSync(true);
    CloudSaveManager& cloud = manager(false);
    CloudSaveManager::CloudSaveInfo first;
    first.appInfo = std::make_shared<AppInfo>();
    first.appInfo->version = "first";
    cloud.Save(first);
    stepSeconds(0.5);
    CloudStore::Instance().ScriptSilentSync(false);
    CloudStore::Instance().Synchronize();
    stepFrames(2);
    CloudSaveManager::CloudSaveInfo second;
    second.appInfo = std::make_shared<AppInfo>();
    second.appInfo->version = "second";
    // Returns when neither upload is pending, so an older record written late would already have
    // replaced the second one here.
    upload(cloud, second);
    EXPECT_NE(stored().find("\"second\""), std::string::npos);
    stepUntil([&] { return cloud.PendingUploads() == 0; }, 200);
    EXPECT_NE(stored().find("\"second\""), std::string::npos);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{kSaved, kSaved}));
}

TEST_F(CloudSaveTest, AnUploadSaysSavedOnlyWhenTheStoreConfirmsIt) {
    CloudSaveManager& cloud = manager();
    // Scripted after the manager's first synchronisation, which has to succeed so that the upload
    // gets as far as the refused confirmation. The refusal also clears the synchronised flag.
    CloudStore::Instance().ScriptSyncAnswer(false);
    upload(cloud, {});
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Sync failed. Check your network connection."});
    EXPECT_FALSE(cloud.isCloudSynchronized);
}

TEST_F(CloudSaveTest, ADamagedLocalFileIsLeftNullAndNamedWhileTheRestIsRead) {
    // The text breaks off where a value should follow, so it cannot be parsed; app_info stays
    // readable beside it.
    dataFolder().Place(GameConstants::GAME_INFO_PATH, "{\"version\": \"0.1.0\", \"dungeonInfo\": ");
    dataFolder().Place(GameConstants::APP_INFO_PATH, "{\"version\": \"0.1.0\"}");
    expectError("game_info.json");
    CloudSaveManager& cloud = manager();
    CloudSaveManager::CloudSaveInfo info = cloud.CreateCloudSaveInfoFromLocalSavedFiles();
    // The damaged part is null just as a missing file would be; the toast and the logged error are
    // what tell them apart.
    EXPECT_FALSE(info.gameInfo);
    ASSERT_TRUE(info.appInfo);
    EXPECT_EQ(info.appInfo->version, "0.1.0");
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Error loading data. (game_info.json)"});
    // The file stays as it was for the cloud page to restore.
    EXPECT_EQ(dataFolder().Read(GameConstants::GAME_INFO_PATH), "{\"version\": \"0.1.0\", \"dungeonInfo\": ");
}

TEST_F(CloudSaveTest, SynchronisingFailsWhenTheCloudFolderCannotBeWritten) {
    // A file where the folder should be: no key can be written there.
    dataFolder().Place("cloud", "");
    // Not waited for through the helper, because the flag is expected to stay false; three frames
    // are enough for the failure to be reported.
    CloudSaveManager& cloud = manager(false);
    stepFrames(3);
    EXPECT_FALSE(cloud.isCloudSynchronized);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"Sync failed. Check your network connection."});
}
