#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

namespace platform {
template <class T> class ProcessInstance;
}

// Typed preferences over the platform store. Every value set here also records its type under
// "<key>_type" and joins the key index, stored in the store itself under "PlayerPrefsKeys" as
// {"keys":[...]}. Values written directly to the store (the content token, the random seed)
// are not in the index.
class PlayerPrefsManager {
public:
    enum class ValueType : int { String = 0, Int = 1, Float = 2 };
    static constexpr const char* KeyStore = "PlayerPrefsKeys";

    // Made on first use, reading the key index.
    static PlayerPrefsManager& Instance();
    static void ResetForTests();

    void LoadKeys();
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    int GetInt(const std::string& key, int defaultValue = 0);
    float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Joins the index (writing it, flushing the store, raising OnPreferencesUpdated) when new.
    void AddKey(const std::string& key);
    // Deletes the value (its type entry stays) and drops it from the index.
    void RemoveKey(const std::string& key);
    void SaveKeys();
    // Every entry of the store goes, indexed or not; then the empty index is written.
    void ClearAll();
    const std::vector<std::string>& GetAllKeys() const { return keys; }
    // The key's recorded type ("String" when none); throws std::invalid_argument for a type
    // entry that names no type.
    ValueType GetType(const std::string& key);
    void Save();
    bool HasKey(const std::string& key);

    // OnPreferencesUpdated: raised after the key index has been written.
    static void SubscribePreferencesUpdated(const void* owner, std::function<void()> handler);
    static void UnsubscribePreferencesUpdated(const void* owner);
    static void TriggerPreferencesUpdated();

private:
    friend class platform::ProcessInstance<PlayerPrefsManager>;
    PlayerPrefsManager() { LoadKeys(); }
    std::vector<std::string> keys; // in the order first added
};

// Answers whether the player is new.
class SaveManager {
public:
    static SaveManager& Instance();
    static void ResetForTests();
    // True exactly when the saved game file does not exist; a check that fails answers true.
    bool IsNewUser();
};

} // namespace morvane
