/*
 * Wraps the platform store with typed setters and an index of the keys set through them. A setter
 * writes the value, then its type entry, then calls AddKey; a new key makes SaveKeys write the
 * index, flush the store and notify subscribers, in that order. Reads go straight to the store and
 * do not consult the index or the recorded type.
 */
#include "foundation/storage/PlayerPrefsManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "foundation/core/Debug.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/ProcessInstance.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"
#include "platform/Preferences.h"
#include "platform/Storage.h"

namespace morvane {

namespace {
using platform::Preferences;
namespace json = platform::json;

// The stored form of the key index.
struct KeysWrapper {
    std::vector<std::string> keys;
    // The name is part of the stored text; changing it would leave indexes already saved unread.
    template <class Io> void Members(Io& io) { io("keys", keys); }
};

struct Subscriber {
    const void* owner;
    std::function<void()> handler;
};
// Kept outside the manager, so subscribing needs no instance and dropping the instance leaves the
// list alone. That is why ResetForTests clears it separately.
std::vector<Subscriber>& subscribers() {
    static std::vector<Subscriber> list;
    return list;
}

} // namespace

PlayerPrefsManager& PlayerPrefsManager::Instance() {
    return ProcessInstance<PlayerPrefsManager>::Get("PlayerPrefsManager");
}

void PlayerPrefsManager::ResetForTests() {
    ProcessInstance<PlayerPrefsManager>::Drop();
    subscribers().clear();
}

void PlayerPrefsManager::LoadKeys() {
    keys.clear();
    // A damaged index reads as none: the values themselves are still there.
    auto wrapper = json::readText<KeysWrapper>(Preferences::Instance().GetString(KeyStore, "{}"));
    if (!wrapper.hasValue())
        return;
    // Repeated entries are dropped and the first one keeps its place, so the index holds each key
    // once, as AddKey also ensures.
    for (const std::string& k : wrapper->keys)
        if (std::find(keys.begin(), keys.end(), k) == keys.end())
            keys.push_back(k);
}

void PlayerPrefsManager::SetString(const std::string& key, const std::string& value) {
    // Value and type go in before AddKey, because AddKey may flush the store and call subscribers,
    // who should find both in place. SetInt("lives", 3), for example, leaves lives = 3 and
    // lives_type = "Int".
    Preferences::Instance().SetString(key, value);
    Preferences::Instance().SetString(key + "_type", "String");
    AddKey(key);
}

void PlayerPrefsManager::SetInt(const std::string& key, int value) {
    Preferences::Instance().SetInt(key, value);
    Preferences::Instance().SetString(key + "_type", "Int");
    AddKey(key);
}

void PlayerPrefsManager::SetFloat(const std::string& key, float value) {
    Preferences::Instance().SetFloat(key, value);
    Preferences::Instance().SetString(key + "_type", "Float");
    AddKey(key);
}

std::string PlayerPrefsManager::GetString(const std::string& key, const std::string& defaultValue) {
    return Preferences::Instance().GetString(key, defaultValue);
}

int PlayerPrefsManager::GetInt(const std::string& key, int defaultValue) {
    return Preferences::Instance().GetInt(key, defaultValue);
}

float PlayerPrefsManager::GetFloat(const std::string& key, float defaultValue) {
    return Preferences::Instance().GetFloat(key, defaultValue);
}

void PlayerPrefsManager::AddKey(const std::string& key) {
    // Overwriting an indexed key ends here, with no flush and no notification; a caller that needs
    // them has to call Save or TriggerPreferencesUpdated itself.
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
        return;
    keys.push_back(key);
    SaveKeys();
}

void PlayerPrefsManager::RemoveKey(const std::string& key) {
    Preferences::Instance().DeleteKey(key);
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    // Runs even when the key was not in the index, so subscribers are notified in that case too.
    SaveKeys();
}

void PlayerPrefsManager::SaveKeys() {
    KeysWrapper wrapper{keys};
    Preferences::Instance().SetString(KeyStore, json::write(wrapper, json::Compact));
    // A failed flush is only logged, so subscribers are called either way.
    Save();
    TriggerPreferencesUpdated();
}

void PlayerPrefsManager::ClearAll() {
    Preferences::Instance().DeleteAll();
    keys.clear();
    // DeleteAll removed the stored index as well; this puts an empty one back and notifies
    // subscribers.
    SaveKeys();
}

PlayerPrefsManager::ValueType PlayerPrefsManager::GetType(const std::string& key) {
    // A removed key still reports its old type, since RemoveKey leaves this entry behind.
    const std::string name = Preferences::Instance().GetString(key + "_type", "String");
    if (name == "String")
        return ValueType::String;
    if (name == "Int")
        return ValueType::Int;
    if (name == "Float")
        return ValueType::Float;
    throw std::invalid_argument("Requested value '" + name + "' was not found.");
}

void PlayerPrefsManager::Save() {
    platform::IoResult r = Preferences::Instance().Save();
    if (!r)
        Debug::LogError("The preferences could not be saved: " + r.error());
}

bool PlayerPrefsManager::HasKey(const std::string& key) {
    // Asks the store, not the index, so it also finds values written there directly.
    return Preferences::Instance().HasKey(key);
}

void PlayerPrefsManager::SubscribePreferencesUpdated(const void* owner, std::function<void()> handler) {
    auto& list = subscribers();
    // One handler per owner: subscribing again replaces the handler and keeps its place in the
    // calling order. The owner pointer is only compared, not dereferenced.
    for (auto& s : list)
        if (s.owner == owner) {
            s.handler = std::move(handler);
            return;
        }
    list.push_back({owner, std::move(handler)});
}

void PlayerPrefsManager::UnsubscribePreferencesUpdated(const void* owner) {
    auto& list = subscribers();
    list.erase(
        std::remove_if(list.begin(), list.end(), [owner](const Subscriber& s) { return s.owner == owner; }),
        list.end());
}

void PlayerPrefsManager::TriggerPreferencesUpdated() {
    // Handlers may subscribe or unsubscribe while they run, which would invalidate iteration over
    // the live list. Such changes take effect from the next notification; a handler removed midway
    // is still called in this round.
    const std::vector<Subscriber> snapshot = subscribers();
    for (const auto& s : snapshot)
        if (s.handler)
            s.handler();
}

SaveManager& SaveManager::Instance() {
    return ProcessInstance<SaveManager>::Get("SaveManager");
}

void SaveManager::ResetForTests() {
    // Holds nothing: the saved game's file is the state.
}

bool SaveManager::IsNewUser() {
    // A check that cannot be made counts as no file, as the saved game's own check does.
    return !platform::Storage::Instance().Exists(GameConstants::GAME_INFO_PATH);
}

} // namespace morvane
