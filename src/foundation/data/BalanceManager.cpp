/*
 * Loads number curves from text resources and keeps them by difficulty and key. Initialisation
 * goes through the real difficulties; for each key, a path is built, its resource read and parsed,
 * and the stored list refilled. GetList then looks up what was loaded and does not load anything
 * itself, so loading has to come first. Missing resources and bad lines are logged and do not stop
 * the loading.
 */
#include "foundation/data/BalanceManager.h"

#include <memory>

#include "foundation/core/Debug.h"
#include "foundation/core/ProcessInstance.h"
#include "foundation/core/RunEnums.h"
#include "foundation/data/ResourceText.h"
#include "platform/Numbers.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

namespace morvane {

namespace {} // namespace

BalanceManager& BalanceManager::Instance() {
    return ProcessInstance<BalanceManager>::Get("BalanceManager");
}

void BalanceManager::ResetForTests() {
    ProcessInstance<BalanceManager>::Drop();
}

// The difficulty appears twice, in lower case: VeryHard with key K gives
// "Balances/veryhard/0/veryhard_K_0".
std::string BalanceManager::CurvePath(eDifficulty difficulty, std::string_view key) {
    const std::string d = platform::toLower(EnumToString(difficulty));
    return "Balances/" + d + "/0" + "/" + d + "_" + std::string(key) + "_0";
}

void BalanceManager::InitializeAllDifficulties() {
    // Ascending unsigned order puts None (-1) last.
    for (eDifficulty difficulty : {eDifficulty::Easy, eDifficulty::Normal, eDifficulty::Hard,
                                   eDifficulty::VeryHard, eDifficulty::None}) {
        // LoadBalance does not filter None itself; without this test it would look for curves
        // under "Balances/none".
        if (difficulty == eDifficulty::None) {
            Debug::Log("Skipping 'None' difficulty.");
            continue;
        }
        Debug::Log("Loading balance for difficulty: " + EnumToString(difficulty));
        LoadBalance(difficulty);
    }
}

void BalanceManager::LoadBalance(eDifficulty difficulty) {
    auto& keyMap = difficultyDataDictionary[difficulty];
    for (const std::string& key : dataDictionaryKey) {
        const std::string path = CurvePath(difficulty, key);
        Debug::Log("<color=lime>" + path + "</color>");
        // A missing resource comes back as an empty vector. On a reload this empties the stored
        // list too, and the key stays present, so GetList returns the empty list without logging
        // an error.
        std::vector<double> values = LoadCSV(path);
        // The list object stays the same across reloads, so a reader that keeps it sees the
        // new values.
        std::vector<double>& list = keyMap[key];
        list.clear();
        list.insert(list.end(), values.begin(), values.end());

        Debug::Log("Key '" + key + "' contains " + std::to_string(list.size()) + " items.");
        std::string first;
        // Only the log preview stops at ten values; the stored list keeps them all.
        for (size_t i = 0; i < list.size() && i < 10; ++i) {
            if (i)
                first += ", ";
            first += platform::shortForm(list[i]);
        }
        Debug::Log("Difficulty: " + EnumToString(difficulty) + ", Key: " + key +
                   ", First 10 items: " + first);
    }
}

std::vector<double> BalanceManager::LoadCSV(const std::string& resourcePath) {
    Debug::Log("<color=yellow>" + resourcePath + "</color>");
    std::vector<double> values;
    std::optional<std::string> text = ResourceText::Load(resourcePath);
    if (!text) {
        Debug::LogError("Failed to load resource: " + resourcePath);
        return values;
    }
    std::vector<LineFailure> failed;
    values = ParseCurve(*text, &failed);
    for (const LineFailure& f : failed)
        Debug::LogWarning("Failed to parse line " + std::to_string(f.line) + " as double: " + f.text);
    const size_t failures = failed.size();
    if (failures > 0)
        Debug::LogWarning("Total " + std::to_string(failures) + " lines failed to parse in " + resourcePath +
                          ".");
    return values;
}

std::vector<double> BalanceManager::ParseCurve(std::string_view s, std::vector<LineFailure>* failures) {
    std::vector<double> values;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < s.size()) {
        size_t end = s.find_first_of("\r\n", pos);
        std::string line(s.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        // A "\r\n" pair is skipped as one break, otherwise it would add an empty line and shift
        // the line numbers. A break at the very end of the text starts no further line.
        if (end == std::string_view::npos)
            pos = s.size();
        else
            pos = end + ((s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') ? 2 : 1);
        ++lineNumber;
        // A comma is taken as a decimal sign, never as a separator, so "2,5" is read as 2.5. A
        // reported failure shows the line after this replacement.
        for (char& c : line)
            if (c == ',')
                c = '.';
        if (std::optional<double> value = platform::parseReal(line))
            values.push_back(*value);
        else if (failures)
            failures->push_back({lineNumber, std::move(line)});
    }
    return values;
}

// Returns a reference, not a copy, so a later load of the same curve shows through it. An unknown
// difficulty or key logs an error and gives an empty list, so callers must check the size before
// indexing.
const std::vector<double>& BalanceManager::GetList(std::string_view key, eDifficulty difficulty) const {
    auto d = difficultyDataDictionary.find(difficulty);
    if (d != difficultyDataDictionary.end()) {
        auto k = d->second.find(key);
        if (k != d->second.end())
            return k->second;
    }
    Debug::LogError("<color=red>Key '" + std::string(key) + "' not found for difficulty '" +
                    EnumToString(difficulty) + "'.</color>");
    // Readers only read; the shared empty curve is never filled.
    static const std::vector<double> empty;
    return empty;
}

} // namespace morvane
