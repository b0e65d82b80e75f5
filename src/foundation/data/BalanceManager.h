#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/EnumTypes.h"

namespace morvane {

// The balance curves: one list of reals per difficulty and key, read from the packaged
// resources "Balances/<d>/0/<d>_<key>_0" (one number per line).
class BalanceManager {
public:
    static BalanceManager& Instance();

    // Loads the curves of Easy, Normal, Hard and VeryHard.
    void InitializeAllDifficulties();
    void LoadBalance(eDifficulty difficulty);
    // The stored curve itself (a reload refills the same list). A difficulty or key that was
    // not loaded is reported and answered with an empty curve.
    const std::vector<double>& GetList(std::string_view key, eDifficulty difficulty) const;
    // Reads one curve resource; lines that do not read as a number are skipped with a warning.
    std::vector<double> LoadCSV(const std::string& resourcePath);

    // The curve rules without logging: every comma read as a full stop, one number per line
    // ("\n", "\r\n" or "\r" ends a line; a final line break adds none). Each line that does not
    // read as a number is skipped and passed to onFailure with its number (from 1) and text.
    struct LineFailure {
        int line;
        std::string text;
    };
    static std::vector<double> ParseCurve(std::string_view text,
                                          std::vector<LineFailure>* failures = nullptr);

    // The resource path of a curve: "Balances/easy/0/easy_enemy_armor_0".
    static std::string CurvePath(eDifficulty difficulty, std::string_view key);

    const std::array<std::string, 14> dataDictionaryKey{
        "enemy_armor",
        "enemy_armor_piercing",
        "enemy_damage",
        "enemy_durability",
        "enemy_health",
        "exp_goal",
        "gold_goal",
        "special_enemy_appearance",
        "special_enemy_armor",
        "special_enemy_armor_piercing",
        "special_enemy_damage",
        "special_enemy_durability",
        "special_enemy_health",
        "upgrade_goal",
    };
    std::map<eDifficulty, std::map<std::string, std::vector<double>, std::less<>>> difficultyDataDictionary;

    static void ResetForTests();
};

} // namespace morvane
