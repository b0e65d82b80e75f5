/*
 * Runs the preference store against a file in a temporary folder that is good, damaged, partly
 * usable, unreadable or impossible to write. Setters change only memory, Save writes the file, and
 * Unload drops the loaded state so that the next access reads the file again, which stands for a
 * new process. The store is one shared instance, while each test has its own folder. Captured log
 * entries show which problems were reported and that stored values stay out of the messages.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace morvane::platform {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override { Log::StopCapture(); }
    // A new process start: the store reads the file again.
    void restart() { prefs.Unload(); }
    bool logged(const std::string& text) {
        for (const LogEntry& e : Log::Captured())
            if (e.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    test::TempFolder folder;
    Preferences& prefs = Preferences::Instance();
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
    prefs.SetString("Language", "ko");
    prefs.SetString("JWT", "secret-token-value");
    prefs.SetInt("haptic_feedback", 1);
    prefs.SetFloat("game_speed", 1.5f);
    // This float needs eight digits, 3.6000001, so a shorter text in the file would read back as a
    // different value.
    prefs.SetFloat("sfx_vol", 3 * 1.2f);
    // Spells the smallest int: 2147483648 does not fit an int, and the minus sign would be applied
    // only after the literal.
    prefs.SetInt("random_seed", -2147483647 - 1);
    EXPECT_FALSE(folder.Exists(Preferences::kFileName)); // nothing until saved
    ASSERT_TRUE(prefs.Save());
    restart();
    EXPECT_EQ(prefs.GetString("Language", "en"), "ko");
    EXPECT_EQ(prefs.GetInt("haptic_feedback", 0), 1);
    EXPECT_EQ(prefs.GetFloat("game_speed", 0), 1.5f);
    EXPECT_EQ(prefs.GetFloat("sfx_vol", 0), 3 * 1.2f);
    EXPECT_EQ(prefs.GetInt("random_seed", 0), -2147483647 - 1);
    // A float that happens to be integral stays a float.
    prefs.SetFloat("music_vol", 1.0f);
    ASSERT_TRUE(prefs.Save());
    restart();
    EXPECT_EQ(prefs.GetFloat("music_vol", 0.5f), 1.0f);
    // Reading does not convert between types: the stored 1.0 answers GetInt with the default 7,
    // not with 1.
    EXPECT_EQ(prefs.GetInt("music_vol", 7), 7);

    struct stat st {};
    ASSERT_EQ(stat((folder / Preferences::kFileName).c_str(), &st), 0);
    // The mask leaves just the permission bits; 0600 lets the owner alone read and write, as the
    // file holds a token.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const LogEntry& e : Log::Captured())
        EXPECT_EQ(e.text.find("secret-token-value"), std::string::npos);
}

TEST_F(PreferencesTest, DefaultsAnswerMissingKeysAndOtherTypes) {
    // The string "1" is not parsed as a number, so both numeric getters return their defaults.
    // HasKey is still true, and so does not promise that a given getter will find a value.
    prefs.SetString("semi-auto", "1");
    EXPECT_EQ(prefs.GetInt("semi-auto", 5), 5);
    EXPECT_EQ(prefs.GetFloat("semi-auto", 0.25f), 0.25f);
    EXPECT_EQ(prefs.GetString("absent", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("absent", -3), -3);
    EXPECT_TRUE(prefs.HasKey("semi-auto"));
    prefs.DeleteKey("semi-auto");
    EXPECT_FALSE(prefs.HasKey("semi-auto"));
}

TEST_F(PreferencesTest, DeleteAllRemovesSavedAndUnsavedEntries) {
    prefs.SetInt("Test", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("PlayerPrefsKeys", 2);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("Test"));
    EXPECT_FALSE(prefs.HasKey("PlayerPrefsKeys"));
    // Saving has to write the emptied store out, or the restart would bring the saved Test entry
    // back.
    ASSERT_TRUE(prefs.Save());
    restart();
    EXPECT_FALSE(prefs.HasKey("Test"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    Log::SetEcho(false);
    // The text breaks off inside a string, so it cannot be parsed. As ".damaged" is already taken,
    // this copy must go to ".damaged.1" and leave the older one alone.
    const std::string damaged = "{\"Language\": \"ko\", \"JWT\": \"tok";
    folder.Place(Preferences::kFileName, damaged);
    folder.Place(std::string(Preferences::kFileName) + ".damaged", "an older damaged copy");
    // This first read is what loads the file and moves it aside.
    EXPECT_EQ(prefs.GetString("Language", "en"), "en");
    EXPECT_TRUE(logged("damaged"));
    // "tok" is the start of a stored value, which the message about the damage must not quote.
    EXPECT_FALSE(logged("tok"));
    EXPECT_FALSE(folder.Exists(Preferences::kFileName));
    EXPECT_EQ(folder.Read(std::string(Preferences::kFileName) + ".damaged"), "an older damaged copy");
    EXPECT_EQ(folder.Read(std::string(Preferences::kFileName) + ".damaged.1"), damaged);
    prefs.SetString("Language", "ja");
    ASSERT_TRUE(prefs.Save());
    restart();
    EXPECT_EQ(prefs.GetString("Language", "en"), "ja");
    Log::SetEcho(true);
}

TEST_F(PreferencesTest, UnusableEntriesAreDroppedWithoutTheirValues) {
    // One bad entry does not cost the others: b survives, while an array, a boolean and a number
    // above the int limit of 2147483647 are dropped. The log names the key but not the value.
    folder.Place(Preferences::kFileName, "{\"a\": [1], \"b\": 5, \"c\": 99999999999, \"d\": true}");
    EXPECT_EQ(prefs.GetInt("b", 0), 5);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_TRUE(logged("\"d\" has no usable value"));
    EXPECT_FALSE(logged("99999999999"));
}

TEST_F(PreferencesTest, UnreadableFileIsNeverOverwritten) {
    // A folder where the file should be cannot be read, nor replaced by saving.
    folder.Place(std::string(Preferences::kFileName) + "/inside", "x");
    Log::SetEcho(false);
    EXPECT_EQ(prefs.GetInt("Test", 4), 4);
    prefs.SetInt("Test", 1);
    IoResult r = prefs.Save();
    Log::SetEcho(true);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(folder.Exists(std::string(Preferences::kFileName) + "/inside"));
}

TEST_F(PreferencesTest, SaveFailureKeepsTheChangesPendingAndTheOldFile) {
    prefs.SetInt("Test", 1);
    ASSERT_TRUE(prefs.Save());
    const auto before = folder.Read(Preferences::kFileName);
    Log::SetEcho(false);
    prefs.SetInt("Test", 2);
    {
        test::FailingWrites failing;
        EXPECT_FALSE(prefs.Save().ok());
    }
    // If the failed Save cleared this mark, the next one could take the store as written and the 2
    // would be lost.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(folder.Read(Preferences::kFileName), before);
    EXPECT_TRUE(prefs.Save().ok());
    Log::SetEcho(true);
    restart();
    EXPECT_EQ(prefs.GetInt("Test", 0), 2);
}

} // namespace
} // namespace morvane::platform
