#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/app/ScreenControllers.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
class Slider;
} // namespace morvane::platform

namespace morvane {

struct ClassData;
struct RaceData;
struct UserRankResponse;
class UIGlobalRankCellView;

// One line of a run's game log, read back: the turn, the score parts so far, the hero's
// statistics and the skill in each slot (-1 for an empty one).
struct GameLogCharacterStats {
    int TurnCount = 0;
    float ScoreGp = 0, ScoreXp = 0, ScoreUp = 0, ScoreTurn = 0;
    int Level = 0, Strength = 0, Dexterity = 0, Vitality = 0, Luck = 0, BaseDamage = 0, WeaponDamage = 0,
        MaxHealth = 0, MaxArmor = 0, ArmorDurability = 0, ArmorPiercing = 0, HealthPerPotion = 0,
        BonusCoinChance = 0, BonusPotionChance = 0;
    float ArmorPerShield = 0;
    int BonusShieldChance = 0, BonusXPChance = 0, ReduceEnemiesAttack = 0;
    float GoldPerCoin = 0, UpgradePerShield = 0, ExperiencePerSkull = 0;
    int AttackingGivesHealth = 0, PoisonFor3Turns = 0, RecoverHealthEachTurn = 0, DamageAttackers = 0,
        ReduceCooldown = 0;
    std::string RecordedDate;
    std::vector<int> SkillSlots;

    static constexpr int kFixedFields = 32;
    static constexpr const char* kInvalidInput = "입력 문자열이 잘못되었습니다.";
    // Reads a line as the game-log writer writes it; throws std::invalid_argument for fewer than
    // 32 fields or a field that does not read as its type (an empty one included).
    static GameLogCharacterStats ParseFromString(const std::string& input);
};

// Replays one ranked run turn by turn: the header row of the ranking and 26 statistics of the
// chosen line, each coloured against the class's base value; a slider picks the line.
class GameLogMain : public platform::Component, public IGameLogMain {
public:
    static constexpr const char* kObjectName = "GameLogMain";
    static constexpr int kStatistics = 26;

    platform::Handle<platform::Slider> slider;
    std::shared_ptr<UserRankResponse> res;
    platform::Handle<platform::Button> btnReturn;
    platform::Handle<UIGlobalRankCellView> cellView;
    platform::Handle<platform::Label> staticReturnText;
    std::vector<platform::Handle<platform::Label>> captions, values; // in the order of the statistics
    std::shared_ptr<const ClassData> _classData;
    std::shared_ptr<const RaceData> _raceData;

    void Start() override;
    void Update() override;
    void Init(std::shared_ptr<UserRankResponse> res) override;
    void UpdateUI(const GameLogCharacterStats& stats);
    // The coloured value; without a reference (a class the tables lack) the value shows white.
    static void UpdateTextWithColor(platform::Label* label, int currentValue,
                                    std::optional<int> referenceValue, const std::string& sufix);
    static void UpdateTextWithColor(platform::Label* label, double currentValue,
                                    std::optional<double> referenceValue, const std::string& sufix);
    void OnSliderChanged(float value);
    void OnReturn();

    // The caption keys of the 26 statistics, in their order.
    static const char* const kCaptionKeys[kStatistics];

private:
    const std::vector<std::string>* Lines() const;
    bool ShowLine(int index);
    bool leaving = false;
};

// Builds "GameLogScene".
void BuildGameLogScene();

} // namespace morvane
