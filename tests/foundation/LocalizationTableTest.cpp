// The packaged localisation table against the catalogue of keys: every key present, every
// language filled, the placeholders and rich-text tags of every translation those of English.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/localization/LocalizationManager.h"
#include "platform/Json.h"

using namespace morvane;
namespace json = morvane::platform::json;

namespace {

// Binary mode keeps the bytes as they are, including carriage returns. A file that cannot be
// opened gives an empty string, not an error, so the asserts in the callers have to catch it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> catalogueKeys() {
    std::vector<std::string> keys;
    std::istringstream in(
        readFile(std::string(MORVANE_SOURCE_RESOURCES) + "/../tools/localization/catalogue.txt"));
    for (std::string line; std::getline(in, line);) {
        // Strips carriage returns left by the binary read and trailing spaces, so a line of spaces
        // counts as empty. Leading spaces stay, and a '#' starts a comment only in the first
        // column.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        keys.push_back(line);
    }
    return keys;
}

// A multiset ignores order but keeps counts: "{1} {0}" equals "{0} {1}", since a translation may
// reorder its arguments, while "{0} {0}" differs from "{0}".
std::multiset<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        out.insert(it->str());
    return out;
}

class PackagedTable : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the table is parsed a single time and
    // shared by all of them.
    static void SetUpTestSuite() {
        json::Result parsed =
            json::parse(readFile(std::string(MORVANE_SOURCE_RESOURCES) + "/Data/localization_data.json"));
        ASSERT_TRUE(parsed.hasValue()) << "the table does not parse";
        ASSERT_TRUE(parsed.value().isArray());
        for (const json::Value& row : parsed.value().items())
            rows()[row["id"].asString()] = row;
    }
    // The map is shared and can be changed: rows()[key] inserts an empty value for an unknown key.
    // Tests that index it by key therefore assert count() first.
    static std::map<std::string, json::Value>& rows() {
        static std::map<std::string, json::Value> r;
        return r;
    }
};

TEST_F(PackagedTable, HoldsEveryCatalogueKeyInEveryLanguage) {
    const std::vector<std::string> keys = catalogueKeys();
    // Guards against a catalogue that was not read or only partly read, since the loop below would
    // pass on an empty list. The number has to change along with the catalogue.
    ASSERT_EQ(keys.size(), 1011u);
    // Problems are collected so that one run covers the whole table instead of stopping at the
    // first gap.
    std::vector<std::string> problems;
    for (const std::string& key : keys) {
        auto row = rows().find(key);
        if (row == rows().end()) {
            problems.push_back("missing key " + key);
            continue;
        }
        for (const char* code : LocalizationManager::kLanguages) {
            const json::Value* text = row->second.find(code);
            // A missing column, a value that is not a string and an empty text all count as
            // untranslated.
            if (!text || !text->isString() || text->asString().empty())
                problems.push_back(key + ": no text in " + code);
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

TEST_F(PackagedTable, TranslationsKeepThePlaceholdersAndTagsOfEnglish) {
    // Matches "{0}" or "{12}", but not a form such as "{0:N2}".
    const std::regex placeholder(R"(\{\d+\})");
    // The character after '<' must not be a space, so "a < b" is no tag. The whole tag is compared
    // with its attributes, so a changed colour value counts as a difference.
    const std::regex tag(R"(<[^<>\s][^<>]*>)");
    std::vector<std::string> problems;
    for (const auto& [key, row] : rows()) {
        const std::string english = row["en"].asString();
        for (const char* code : LocalizationManager::kLanguages) {
            const std::string text = row[code].asString();
            if (matches(text, placeholder) != matches(english, placeholder))
                problems.push_back(key + " (" + code + "): placeholders differ from English");
            if (matches(text, tag) != matches(english, tag))
                problems.push_back(key + " (" + code + "): tags differ from English");
        }
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

// Every language is a translation, not a copy: apart from the hero names (transliterated or
// kept) and a few shared words ("OK", "Discord"), its texts differ from the English ones.
TEST_F(PackagedTable, EveryLanguageIsATranslationOfEnglish) {
    for (const char* code : LocalizationManager::kLanguages) {
        if (std::string(code) == "en")
            continue;
        SCOPED_TRACE(code);
        int compared = 0, copies = 0;
        for (const auto& [key, row] : rows()) {
            // rfind with position 0 tests only the start of the key, so this is a prefix check.
            if (key.rfind("random_nickname_", 0) == 0)
                continue;
            ++compared;
            if (row[code].asString() == row["en"].asString())
                ++copies;
        }
        // Fewer than one text in ten may equal the English one: of 1000 compared, 99 copies pass
        // and 100 fail. An empty table fails too, since 0 is not less than 0.
        EXPECT_LT(copies * 10, compared) << copies << " of " << compared << " texts are the English ones";
    }
}

// The shop evaluates "x>>x<expression>" after putting the item's value for every "x".
TEST_F(PackagedTable, UpgradeFormulasSurviveTheShopsEvaluation) {
    // The label before "x>>x" may hold no other 'x', because the shop would replace that one as
    // well. After it only arithmetic characters and "{0}" may follow: "Armor x>>x+{0}" passes,
    // while "Max x>>x+1" and "x>>x+1 sec" fail.
    const std::regex formula(R"(^[^x>]*x>>x([-+*/(). 0-9]|\{0\})+$)");
    // 1018 is the number of eUpgradeType::ReduceCooldown; upgrades with higher ids need a larger
    // bound here.
    for (int id = 1000; id <= 1018; ++id) {
        const std::string key = "upgrade_desc_" + std::to_string(id);
        ASSERT_TRUE(rows().count(key)) << key;
        for (const char* code : LocalizationManager::kLanguages) {
            const std::string text = rows()[key][code].asString();
            EXPECT_TRUE(std::regex_match(text, formula)) << key << " (" << code << "): " << text;
        }
    }
}

TEST_F(PackagedTable, FillsTheFixedPlaceholdersTheCallersSupply) {
    struct Case {
        const char* key;
        int placeholders;
    };
    const Case cases[] = {{"game_log_type_took_damage", 3},
                          {"ingame_regen_hp", 1},
                          {"trophy_popup_desc_for_levelup", 2},
                          {"menu_scene_cloud_exists_dungeon", 2},
                          {"edit_level_1_desc", 2},
                          {"global_rank_your_rank_for_difficulty", 3},
                          {"global_rank_your_rank_not_registered", 2},
                          {"game_log_type_you_have_die", 0}};
    const std::regex placeholder(R"(\{\d+\})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(rows().count(c.key));
        // Counts occurrences, not distinct numbers, so "{0} {0}" would be two. English alone is
        // enough here, because the placeholder test above holds the other languages to it.
        EXPECT_EQ(matches(rows()[c.key]["en"].asString(), placeholder).size(), size_t(c.placeholders));
    }
}

} // namespace

#include "foundation/localization/LocalizationConstants.h"

namespace {

// A constant's value cannot always be had by lower-casing its name: some are "None" or "Equipped",
// and one stays in upper case. The spelling inside the string is part of the key.
TEST(LocalizationConstantsTest, NameTheKeysInUpperCase) {
    namespace K = morvane::LocalizationConstants;
    EXPECT_STREQ(K::MENU_STATIC_CONTINUE, "menu_static_continue");
    EXPECT_STREQ(K::SKILL_DESC_2007, "skill_desc_2007");
    EXPECT_STREQ(K::INAGEM_DAMAGE_ABSORPTION, "inagem_damage_absorption");
    EXPECT_STREQ(K::NONE, "None");
    EXPECT_STREQ(K::EQUIPPED, "Equipped");
    EXPECT_STREQ(K::DAMAGE_FROM_BLOOD_SEECKER, "DAMAGE_FROM_BLOOD_SEECKER");
}

} // namespace
