/*
 * Exercises a string-keyed preference wrapper that writes, for a new key, its value, a companion
 * entry named after the key plus "_type", and a JSON index of the known keys. Tests write through
 * the manager, then look at the raw Preferences store underneath to see what was really recorded.
 * The manager, the stores and the save manager are process-wide singletons, so they are reset
 * before and after each test. The last two tests turn to the save manager, whose new-user answer
 * depends on the saved game file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/core/GameConstants.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "platform/Json.h"
#include "platform/Preferences.h"
#include "platform/Singletons.h"
#include "platform/Storage.h"
#include "support/TempFolder.h"

using namespace morvane;
using platform::Preferences;

namespace {

// Resets before the temporary folder is installed.
struct FreshSingletons {
    FreshSingletons() { platform::Singletons::ResetAll(); }
};

// Base classes are built before members, so the reset in FreshSingletons runs ahead of folder. A
// reset in SetUp would run after it. TearDown still has the folder, as members are destroyed
// later.
class PlayerPrefsTest : public ::testing::Test, FreshSingletons {
protected:
    void TearDown() override { platform::Singletons::ResetAll(); }
    // What a later launch finds in the file.
    std::string storedIndex() {
        // Unload drops the copy held in memory, so the read below must go back to the file. The
        // fallback text tells a missing index from an empty one.
        Preferences::Instance().Unload();
        return Preferences::Instance().GetString(PlayerPrefsManager::KeyStore, "<absent>");
    }
    test::TempFolder folder;
    PlayerPrefsManager& prefs() { return PlayerPrefsManager::Instance(); }
};

TEST_F(PlayerPrefsTest, FirstSetWritesValueTypeAndIndex) {
    prefs().SetFloat("sfx_vol", 1.0f);
    EXPECT_EQ(storedIndex(), "{\"keys\":[\"sfx_vol\"]}");
    // storedIndex has just unloaded the store, so this read and the next also show that the value
    // and its type reached the file.
    EXPECT_EQ(Preferences::Instance().GetFloat("sfx_vol", 0.0f), 1.0f);
    EXPECT_EQ(Preferences::Instance().GetString("sfx_vol_type"), "Float");
    EXPECT_EQ(prefs().GetType("sfx_vol"), PlayerPrefsManager::ValueType::Float);

    // The same key again: new value and type, index unchanged.
    prefs().SetInt("sfx_vol", 3);
    prefs().SetString("music_vol", "x");
    EXPECT_EQ(prefs().GetInt("sfx_vol", 0), 3);
    EXPECT_EQ(prefs().GetType("sfx_vol"), PlayerPrefsManager::ValueType::Int);
    // The index keeps the order of first use, and the second set of sfx_vol adds no duplicate.
    EXPECT_EQ(prefs().GetAllKeys(), (std::vector<std::string>{"sfx_vol", "music_vol"}));
    EXPECT_EQ(storedIndex(), "{\"keys\":[\"sfx_vol\",\"music_vol\"]}");
}

TEST_F(PlayerPrefsTest, DefaultsAndTypes) {
    EXPECT_EQ(prefs().GetInt("never", 7), 7);
    EXPECT_EQ(prefs().GetFloat("game_speed", 1.5f), 1.5f);
    // A key with no type entry reports String; an entry holding an unknown type name throws, as
    // the next lines show.
    EXPECT_EQ(prefs().GetType("never"), PlayerPrefsManager::ValueType::String);
    Preferences::Instance().SetString("odd_type", "Double");
    EXPECT_THROW(prefs().GetType("odd"), std::invalid_argument);
    EXPECT_FALSE(prefs().HasKey("never"));
}

TEST_F(PlayerPrefsTest, ClearAllRemovesEntriesOutsideTheIndexToo) {
    prefs().SetInt("haptic_feedback", 1);
    // These two entries go straight into the store and never enter the index, so a ClearAll that
    // only walked the index would leave them behind.
    Preferences::Instance().SetString("JWT", "secret");
    Preferences::Instance().SetInt("random_seed", 5);
    prefs().SetString("Language", "en");
    prefs().ClearAll();
    EXPECT_FALSE(prefs().HasKey("JWT"));
    EXPECT_FALSE(prefs().HasKey("random_seed"));
    EXPECT_FALSE(prefs().HasKey("Language"));
    EXPECT_FALSE(prefs().HasKey("haptic_feedback_type"));
    EXPECT_TRUE(prefs().GetAllKeys().empty());
    // The index is written back as an empty list rather than deleted, otherwise the "<absent>"
    // fallback would show here.
    EXPECT_EQ(storedIndex(), "{\"keys\":[]}");
}

TEST_F(PlayerPrefsTest, RemoveKeyKeepsTheTypeEntry) {
    prefs().SetInt("semi-auto", 1);
    prefs().RemoveKey("semi-auto");
    EXPECT_FALSE(prefs().HasKey("semi-auto"));
    // Only the value and its index entry go, so a type entry alone does not prove that its key
    // exists.
    EXPECT_TRUE(prefs().HasKey("semi-auto_type"));
    EXPECT_EQ(storedIndex(), "{\"keys\":[]}");
}

TEST_F(PlayerPrefsTest, IndexIsReadBackAndBadIndexesGiveNone) {
    struct Case {
        const char* stored;
        std::vector<std::string> keys;
    };
    const Case kCases[] = {
        {"{\"keys\":[\"a\",\"b\"]}", {"a", "b"}},
        {"{}", {}},
        {"not json", {}},
        {"{\"keys\":null}", {}},
        {"[1,2]", {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored);
        Preferences::Instance().SetString(PlayerPrefsManager::KeyStore, c.stored);
        // Each load must replace the keys of the case before. The first case leaves "a" and "b",
        // so the second also proves that an index without a list clears them.
        prefs().LoadKeys();
        EXPECT_EQ(prefs().GetAllKeys(), c.keys);
    }
}

TEST_F(PlayerPrefsTest, UpdatedEventAfterTheIndexIsWritten) {
    int raised = 0;
    PlayerPrefsManager::SubscribePreferencesUpdated(this, [&] { ++raised; });
    prefs().SetInt("a", 1);
    prefs().SetInt("a", 2); // already indexed: no index write, no event
    EXPECT_EQ(raised, 1);
    // The handler refers to a local variable, so it has to be removed before the test returns.
    PlayerPrefsManager::UnsubscribePreferencesUpdated(this);
    prefs().SetInt("b", 1);
    EXPECT_EQ(raised, 1);
}

TEST_F(PlayerPrefsTest, NewUserFollowsTheSavedGameFile) {
    EXPECT_TRUE(SaveManager::Instance().IsNewUser());
    folder.Place(GameConstants::GAME_INFO_PATH, "{}");
    EXPECT_FALSE(SaveManager::Instance().IsNewUser());
    prefs().SetInt("x", 1);
    std::filesystem::remove(folder / GameConstants::GAME_INFO_PATH);
    // The answer follows the file at once, although a preference has been stored in the meantime.
    EXPECT_TRUE(SaveManager::Instance().IsNewUser());
}

// Unsets an environment variable while alive.
class UnsetEnv {
public:
    explicit UnsetEnv(const char* name) : name_(name) {
        // The value is copied before unsetenv, since the pointer from getenv need not survive a
        // change of the environment.
        if (const char* value = std::getenv(name))
            saved_ = value;
        ::unsetenv(name);
    }
    // A variable that was not set at the start stays unset, instead of coming back as an empty
    // one.
    ~UnsetEnv() {
        if (saved_)
            ::setenv(name_, saved_->c_str(), 1);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used
    // below do.
    const char* name_;
    std::optional<std::string> saved_;
};

// A check that cannot be made counts as no saved game, so the menu creates one.
TEST_F(PlayerPrefsTest, NewUserWhenTheFileCannotBeChecked) {
    auto& storage = platform::Storage::Instance();
    folder.Place(GameConstants::GAME_INFO_PATH, "{}");
    ASSERT_FALSE(SaveManager::Instance().IsNewUser());

    // The file system refuses the name.
    storage.SetDataFolder(folder.path() / std::string(300, 'n'));
    // A single name of 300 characters is over the usual limit of 255, so the lookup itself fails
    // instead of finding nothing.
    EXPECT_TRUE(SaveManager::Instance().IsNewUser());

    // No data folder can be named at all.
    UnsetEnv dataDir("MORVANE_DATA_DIR"), xdg("XDG_DATA_HOME"), home("HOME");
    storage.ClearDataFolder();
    // Confirms the precondition: with the three variables gone there is no folder left to look in.
    // They are restored when the test ends.
    ASSERT_TRUE(storage.DataFolder().empty());
    EXPECT_TRUE(SaveManager::Instance().IsNewUser());
}

} // namespace
