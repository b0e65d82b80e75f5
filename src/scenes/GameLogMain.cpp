/*
 * Replays a ranked run from its stored log lines. Init keeps the answer, looks up the class's base
 * values, fills the header and gives the slider one step per line. A slider change then goes
 * through ShowLine, which parses the line and hands the result to UpdateUI for the statistics and
 * the header. Captions, values and the calls in UpdateUI are matched by position alone, so the
 * three must keep one order. The builder has to create the labels and the slider before Init runs.
 */
#include "scenes/GameLogMain.h"

#include <stdexcept>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "online/RankRecords.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/GlobalRankMain.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"
#include "ui/screens/UIGlobalRankCellView.h"

namespace morvane {

// Entry i captions the value that UpdateUI writes at position i. A key added, removed or moved
// here needs the same change in UpdateUI, and a new count needs kStatistics changed too.
const char* const GameLogMain::kCaptionKeys[kStatistics] = {
    "stats_level",
    "stats_stength",
    "stats_dexterity",
    "stats_vitality",
    "stats_luck",
    "stats_base_damage",
    "stats_weapon_damage",
    "stats_max_health",
    "stats_max_armor",
    "stats_armor_durability",
    "stats_armor_piercing",
    "stats_health_per_potion",
    "stats_bonus_coin_chance",
    "stats_bonus_potion_chance",
    "stats_armor_per_shield",
    "stats_bonus_shield_chance",
    "stats_bonus_xp_chance",
    "stats_reduce_enemies_attack",
    "stats_gold_per_coin",
    "stats_upgrade_per_shield",
    "stats_xp_per_skull",
    "stats_attacking_gives_health",
    "stats_poison_for_3_turns",
    "stats_recover_health_each_turn",
    "stats_damage_attackers",
    "stats_reduce_cool_down",
};

GameLogCharacterStats GameLogCharacterStats::ParseFromString(const std::string& input) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = input.find(',', start);
        // Empty fields are kept: "a,,b" gives three, and a trailing comma adds an empty last one.
        // Positions therefore never shift because a value is blank.
        fields.push_back(input.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // This check keeps the fixed reads below in range: 1 turn, 4 scores, 14 + 1 + 3 + 3 + 5
    // statistics and the date make 32. The helpers index fields without a check of their own.
    if (fields.size() < size_t(kFixedFields))
        throw std::invalid_argument(kInvalidInput);
    size_t at = 0;
    auto whole = [&](int& out) {
        std::optional<int32_t> v = platform::parseInt32(fields[at++]);
        if (!v)
            throw std::invalid_argument(kInvalidInput);
        out = *v;
    };
    auto real = [&](float& out) {
        std::optional<float> v = platform::parseFloat(fields[at++]);
        if (!v)
            throw std::invalid_argument(kInvalidInput);
        out = *v;
    };
    GameLogCharacterStats s;
    whole(s.TurnCount);
    real(s.ScoreGp);
    real(s.ScoreXp);
    real(s.ScoreUp);
    real(s.ScoreTurn);
    // The order of these reads is the order of the fields in the line, so the list cannot be
    // rearranged for looks.
    for (int* field : {&s.Level, &s.Strength, &s.Dexterity, &s.Vitality, &s.Luck, &s.BaseDamage,
                       &s.WeaponDamage, &s.MaxHealth, &s.MaxArmor, &s.ArmorDurability, &s.ArmorPiercing,
                       &s.HealthPerPotion, &s.BonusCoinChance, &s.BonusPotionChance})
        whole(*field);
    real(s.ArmorPerShield);
    whole(s.BonusShieldChance);
    whole(s.BonusXPChance);
    whole(s.ReduceEnemiesAttack);
    real(s.GoldPerCoin);
    real(s.UpgradePerShield);
    real(s.ExperiencePerSkull);
    for (int* field : {&s.AttackingGivesHealth, &s.PoisonFor3Turns, &s.RecoverHealthEachTurn,
                       &s.DamageAttackers, &s.ReduceCooldown})
        whole(*field);
    // Taken as it stands. A comma inside the date would push its tail into the skill ids.
    s.RecordedDate = fields[at++];
    // Whatever follows the fixed fields is a skill id: 35 fields give three slots, exactly 32 give
    // none.
    while (at < fields.size()) {
        int id = 0;
        whole(id);
        s.SkillSlots.push_back(id);
    }
    return s;
}

void GameLogMain::Start() {
    if (platform::Button* b = btnReturn.get())
        b->onClick().add([this] { OnReturn(); });
}

void GameLogMain::Update() {
    if (BackKeyPressed())
        OnReturn();
}

const std::vector<std::string>* GameLogMain::Lines() const {
    // No answer, no log data and an empty log all give null, so a caller with a pointer can take
    // size() - 1 without wrapping. The pointer refers into res and must not outlive it.
    if (!res || !res->LogData || res->LogData->Logs().empty())
        return nullptr;
    return &res->LogData->Logs();
}

void GameLogMain::Init(std::shared_ptr<UserRankResponse> answer) {
    Debug::Log(answer ? "GameLogMain.Init" : "GameLogMain.Init without an answer");
    platform::Slider* bar = slider.get();
    if (bar)
        bar->setWholeNumbers(true);
    SetText(staticReturnText, Localized("result_scene_return"));
    res = std::move(answer);
    for (size_t i = 0; i < captions.size() && i < size_t(kStatistics); ++i)
        SetText(captions[i], Localized(kCaptionKeys[i]));
    // Comes before the early return, so the time scale is 1 even without an answer.
    platform::Runtime::Instance().setTimeScale(1.0f);
    if (!res)
        return;
    // Has to be set before the first ShowLine, because UpdateUI colours the values against it.
    _classData = DataManager::Instance().TryGetClassData(res->ClassType);
    _raceData = DataManager::Instance().TryGetRaceData(res->RaceType);
    if (UIGlobalRankCellView* header = cellView.get())
        header->Init(res->Rank, res->UserId, res->Nickname, res->TurnCount, res->ScoreGp, res->ScoreXp,
                     res->ScoreUp, res->TotalScore, GlobalRankMain::ReadSkillIds(res->ActiveSkillIds),
                     eClassType(res->ClassType), eRaceType(res->RaceType), res->RecordDate);
    const std::vector<std::string>* lines = Lines();
    if (!bar)
        return;
    // A run without lines shows its header and nothing to slide through.
    if (!lines) {
        bar->setMinValue(0);
        bar->setMaxValue(0);
        bar->setInteractable(false);
        bar->object().setActive(false);
        return;
    }
    bar->setMinValue(0);
    bar->setMaxValue(float(lines->size() - 1));
    // Added after the range is set, so the two calls above cannot reach OnSliderChanged.
    bar->onValueChanged().add([self = handle<GameLogMain>()](float v) {
        self.with([v](GameLogMain& main) { main.OnSliderChanged(v); });
    });
    // Shows the line at the bar's present value directly, without waiting for a change event; with
    // a single line the range is 0 to 0. If that line cannot be read the bar stays put, otherwise
    // it moves to the last line, 39 for a log of 40.
    if (!ShowLine(int(bar->value())))
        return;
    bar->setValue(float(lines->size() - 1));
}

bool GameLogMain::ShowLine(int index) {
    const std::vector<std::string>* lines = Lines();
    if (!lines || index < 0 || size_t(index) >= lines->size())
        return false;
    try {
        // The whole line is parsed before UpdateUI starts, so a malformed one leaves the previous
        // values on screen instead of a mixture.
        UpdateUI(GameLogCharacterStats::ParseFromString((*lines)[size_t(index)]));
        Debug::Log("GameLogMain: line " + std::to_string(index)); // the window tests wait for it
        return true;
    } catch (const std::invalid_argument& e) {
        Debug::LogWarning(std::string("GameLogMain: line ") + std::to_string(index) + ": " + e.what());
        return false;
    }
}

void GameLogMain::OnSliderChanged(float value) {
    ShowLine(int(value));
}

void GameLogMain::UpdateTextWithColor(platform::Label* label, int currentValue,
                                      std::optional<int> referenceValue, const std::string& sufix) {
    if (!label)
        return;
    // Against a reference of 10, a value of 12 gets #3FFF00, 8 gets #E41E3F and 10 stays white.
    const char* colour = !referenceValue || currentValue == *referenceValue ? "#FFFFFF"
                         : currentValue > *referenceValue                   ? "#3FFF00"
                                                                            : "#E41E3F";
    label->setText(platform::format("<color={0}>{1}{2}</color>", colour, currentValue, sufix));
}

void GameLogMain::UpdateTextWithColor(platform::Label* label, double currentValue,
                                      std::optional<double> referenceValue, const std::string& sufix) {
    if (!label)
        return;
    // The comparison uses the unrounded value while the text shows two decimals, so 1.004 against
    // 1 reads "1.00" and is still coloured as higher.
    const char* colour = !referenceValue || currentValue == *referenceValue ? "#FFFFFF"
                         : currentValue > *referenceValue                   ? "#3FFF00"
                                                                            : "#E41E3F";
    label->setText(platform::format("<color={0}>{1:F2}{2}</color>", colour, currentValue, sufix));
}

void GameLogMain::UpdateUI(const GameLogCharacterStats& s) {
    const ClassData* c = _classData.get();
    // Without class data the reference is empty, which makes UpdateTextWithColor show white.
    auto ref = [c](int ClassData::*field) { return c ? std::optional<int>(c->*field) : std::nullopt; };
    auto refReal = [c](int ClassData::*field) {
        return c ? std::optional<double>(double(c->*field)) : std::nullopt;
    };
    size_t i = 0;
    auto whole = [&](int value, int ClassData::*field, const char* suffix = "") {
        if (i < values.size())
            UpdateTextWithColor(values[i].get(), value, ref(field), suffix);
        // Advances even when there is no label for this position, so the later values stay beside
        // their captions.
        ++i;
    };
    auto real = [&](float value, int ClassData::*field) {
        if (i < values.size())
            UpdateTextWithColor(values[i].get(), double(value), refReal(field), "");
        ++i;
    };
    whole(s.Level, &ClassData::level);
    whole(s.Strength, &ClassData::strength);
    whole(s.Dexterity, &ClassData::dexterity);
    whole(s.Vitality, &ClassData::vitality);
    whole(s.Luck, &ClassData::luck);
    whole(s.BaseDamage, &ClassData::base_damage);
    whole(s.WeaponDamage, &ClassData::weapon_damage);
    whole(s.MaxHealth, &ClassData::max_health);
    whole(s.MaxArmor, &ClassData::max_armor);
    whole(s.ArmorDurability, &ClassData::armor_durability, "%");
    whole(s.ArmorPiercing, &ClassData::armor_piercing, "%");
    whole(s.HealthPerPotion, &ClassData::health_per_potion);
    whole(s.BonusCoinChance, &ClassData::bonus_coin_chance, "%");
    whole(s.BonusPotionChance, &ClassData::bonus_potion_chance, "%");
    real(s.ArmorPerShield, &ClassData::defense_per_shield);
    whole(s.BonusShieldChance, &ClassData::bonus_shield_chance, "%");
    whole(s.BonusXPChance, &ClassData::bonus_xp_chance, "%");
    whole(s.ReduceEnemiesAttack, &ClassData::reduce_enemies_attack);
    real(s.GoldPerCoin, &ClassData::gold_per_coin);
    real(s.UpgradePerShield, &ClassData::upgrade_per_shield);
    real(s.ExperiencePerSkull, &ClassData::experience_per_skull);
    whole(s.AttackingGivesHealth, &ClassData::attacking_gives_health, "%");
    whole(s.PoisonFor3Turns, &ClassData::poison_for_3_turns);
    whole(s.RecoverHealthEachTurn, &ClassData::recover_health_per_turn);
    whole(s.DamageAttackers, &ClassData::damage_attackers);
    whole(s.ReduceCooldown, &ClassData::reduce_cooldown);

    UIGlobalRankCellView* header = cellView.get();
    if (!header)
        return;
    // Each part is cut to a whole number before the sum, so the total agrees with the parts shown:
    // 100 turns with 10.7, 5.6 and 2.9 give 100 + 10 + 5 + 2 = 117, not 119.
    const int gp = int(s.ScoreGp), xp = int(s.ScoreXp), up = int(s.ScoreUp);
    header->SetTimeText(s.RecordedDate);
    header->UpdateGp(gp);
    header->UpdateXp(xp);
    header->UpdateUp(up);
    header->UpdateScoreTurn(s.TurnCount);
    header->UpdateTotalScore(s.TurnCount + up + xp + gp);
    header->UpdateSkills(s.SkillSlots);
}

void GameLogMain::OnReturn() {
    // Once set, leaving stays set, so a back key press after a tap on the button does not load the
    // ranking a second time.
    if (leaving)
        return;
    leaving = true;
    kit::PlayClick();
    SceneTransitionManager::Instance().LoadScene("GlobalRankScene", true);
}

void BuildGameLogScene() {
    platform::Object& root = kit::ScreenRoot("GameLogScene");
    platform::Object& controller = platform::Object::Create(GameLogMain::kObjectName, &root);
    auto& main = controller.addComponent<GameLogMain>();
    platform::Object& headerArea = kit::Box("Header", root, {0, 780}, {1000, 170});
    main.cellView = UIGlobalRankCellView::Create(headerArea).handle<UIGlobalRankCellView>();
    // Two columns of thirteen statistics, caption left and value right.
    for (int i = 0; i < GameLogMain::kStatistics; ++i) {
        // Entry 14 is the second of the right column: x = 260 and y = 600 - 92 = 508, with its
        // caption at 180 and its value at 430. The last row ends up at 600 - 92 x 12 = -504, above
        // the slider at -690.
        const float x = i < 13 ? -260.0f : 260.0f;
        const float y = 600.0f - 92.0f * float(i % 13);
        main.captions.push_back(kit::Text("Caption" + std::to_string(i), root, {x - 80, y}, {330, 80}, 28,
                                          platform::HorizontalAlign::Left)
                                    .handle<platform::Label>());
        main.values.push_back(kit::Text("Value" + std::to_string(i), root, {x + 170, y}, {170, 80}, 34,
                                        platform::HorizontalAlign::Right)
                                  .handle<platform::Label>());
    }
    main.slider = kit::Bar("Slider", root, {0, -690}, {900, 40}, true).handle<platform::Slider>();
    main.staticReturnText =
        kit::ReturnButton(root, "BtnReturn", "StaticReturnText", main.btnReturn).handle<platform::Label>();
}

} // namespace morvane
