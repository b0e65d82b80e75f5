/*
 * Exercises the stats popup and the detail panels around it against a running game. Most tests
 * start a run through the fixture, open the popup directly or through its buttons, and compare the
 * displayed texts with the hero's getters, the class table and the localisation rows added here.
 * Text builders such as StatValueText and StatBreakdownText are also called on their own. The
 * developers' offsets are static state shared by the hero's statistics, the rows and the editor,
 * so they are reset after each test. Opening has to be followed by a wait, since the panel appears
 * only after the dim.
 */
#include "PopupWindowsFixture.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/screen/PositionUtility.h"
#include "game/GameDebugHooks.h"
#include "hero/StatOffsets.h"
#include "hero/items/Item.h"
#include "hero/skills/SkillRegistry.h"
#include "platform/Version.h"
#include "platform/render/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIGame.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/stats/StatsPanels.h"
#include "ui/stats/UIDetailPanels.h"
#include "ui/stats/UIEquipmentDetail.h"
#include "ui/stats/UIStats.h"

namespace morvane::test {
namespace {

// Both are opening tags only; expectations add the value and the closing tag, or check just that a
// text starts with the tag.
const char* const kGreen = "<color=#3FFF00>";
const char* const kRed = "<color=#E41E3F>";
const char* const kSwords = "wwwwww";
// Three coins at the bottom row's right: the move the fixture plays.
const std::array<std::string, 6> kCoinBoard = {kSwords, kSwords, kSwords, kSwords, "pppppp", "pppccc"};

// The fixture's texts and the panels' own.
std::string panelTexts() {
    // The fixture's text is a JSON array. Its closing bracket is taken off, each new row brings
    // its own leading comma, and the bracket returns at the end; this needs a base array with at
    // least one row.
    std::string rows = localisation();
    rows.pop_back();
    auto row = [&rows](const std::string& id, const std::string& en) {
        rows += ",{\"id\":\"" + id + "\",\"en\":\"" + en + "\"}";
    };
    row("edit_flask_select_desc_init", "Adventurers start without flasks");
    // The value differs from its key, so a panel that printed the bare key would be noticed.
    row("None", "Nobody");
    row("edit_mortal_enemy", "Mortal enemy");
    row("racial_bonus_desc_100", "No bonus");
    row("racial_bonus_desc_103", "Undead bonus");
    // Effect texts are added for races 100 and 103 only. The tooltip test counts on race 105
    // having none.
    row("mortal_enemy_effect_100", "Hated by {0}");
    row("mortal_enemy_effect_103", "{0} burns you");
    row("race_type_100", "Human");
    row("special_enemy_name_100", "Acidic");
    row("special_enemy_name_137", "Pumpkin King");
    row("special_enemy_name_138", "Dark Santa");
    row("special_enemy_desc_100", "{0} melts armour");
    row("special_enemy_desc_137", "{0} rules the patch");
    row("special_enemy_desc_138", "{0} brings coal");
    row("skill_id_2010", "Scroll Ten");
    row("skill_desc_2010", "Does ten things");
    row("home_static_normal", "Normal");
    // Twenty flask texts, 1000 to 1019, with the id in the text, so an expected line names its
    // flask directly.
    for (int id = 1000; id <= 1019; ++id)
        row("flask_desc_" + std::to_string(id), "Flask " + std::to_string(id));
    row("race_type_101", "Elf");
    row("racial_bonus_desc_101", "Elf bonus");
    return rows + "]";
}

class StatsPopupTest : public PopupWindowsTest {
protected:
    // The base comes first, because the extended table has to be loaded over whatever texts the
    // fixture set up; the language is chosen once the new rows are in.
    void SetUp() override {
        PopupWindowsTest::SetUp();
        LocalizationManager::Instance().LoadLocalizationDataFromText(panelTexts());
        LocalizationManager::Instance().SetLanguage("en");
    }
    // Offsets are static and would otherwise leak into the next test, and into the next case of
    // tests that restart the world themselves.
    void TearDown() override {
        StatOffsets::ResetForTests();
        PopupWindowsTest::TearDown();
    }
    // Looked up anew on each call. Some tests tear the world down and build it again, and a
    // reference kept across that would dangle.
    UIStats& Stats() { return *platform::Runtime::Instance().findObjectOfType<UIStats>(true); }
    UIGame& Display() { return *platform::Runtime::Instance().findObjectOfType<UIGame>(true); }
    Character& Hero() { return *main->GetCharacter(); }
    // The enum's number is the index into the popup's rows.
    std::string Row(eStatRow row) { return Text(R(Stats().rows[size_t(int(row))]).value); }
    // Opens the popup without its HUD button, then waits a little longer than the dim takes, so
    // callers find the main panel visible.
    void OpenStats() {
        Stats().Open(Hero());
        stepSeconds(UIStats::kDimSeconds + 0.05);
    }
};

// ---- the rows -----------------------------------------------------------------------------

TEST(StatValueText, ColoursAValueAgainstItsClassValue) {
    // The rule in full: above the class value is green in any form, equal is plain, and below is
    // red only if redBelow is set. The percent sign belongs inside the tag: 15 against 10 gives
    // "15%" in green.
    struct Case {
        const char* name;
        double value, classValue;
        eStatForm form;
        bool redBelow;
        std::string shown;
    };
    const Case kCases[] = {
        {"equal", 4, 4, eStatForm::Whole, true, "4"},
        {"above", 5, 4, eStatForm::Whole, false, "<color=#3FFF00>5</color>"},
        {"below where a fall matters", 3, 4, eStatForm::Whole, true, "<color=#E41E3F>3</color>"},
        {"below elsewhere", 3, 4, eStatForm::Whole, false, "3"},
        {"percent above", 15, 10, eStatForm::Percent, false, "<color=#3FFF00>15%</color>"},
        {"percent below, red", 5, 10, eStatForm::Percent, true, "<color=#E41E3F>5%</color>"},
        {"percent equal", 10, 10, eStatForm::Percent, true, "10%"},
        {"real above", 1.5, 1, eStatForm::Real, false, "<color=#3FFF00>1.5</color>"},
        {"real whole and equal", 2, 2, eStatForm::Real, false, "2"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatValueText(c.value, c.classValue, c.form, c.redBelow), c.shown);
    }
}

// Each row reads its own getter against its own class column, in its own form, and turns red
// only where a fall matters: every offset entry is set to put its statistic on, above and
// below the class value.
TEST_F(StatsPopupTest, EveryRowIsPlainOnItsClassValueGreenAboveAndRedBelowOnlyWhereItMatters) {
    OpenWithWindows(true);
    // The hero and the class row stay the same objects throughout; only the offsets change between
    // the readings.
    const Character& hero = Hero();
    const ClassData& row = *hero.classData;
    struct Case {
        int entry;
        eStatRow row;
        double (*value)(const Character&);
        int classValue;
        eStatForm form;
        bool redBelow;
    };
// The getters return different number types. Wrapping each in a lambda without captures gives them
// one signature that fits a plain function pointer.
#define V(getter) [](const Character& c) { return double(c.getter()); }
    // The number in front is the developers' entry, the same index that ApplyStatOffset and the
    // editor's fields take. The returned row is compared as well, so an entry wired to a
    // neighbouring row is caught.
    const Case kCases[] = {
        {0, eStatRow::BaseDamage, V(GetBaseDamage), row.base_damage, eStatForm::Whole, false},
        {1, eStatRow::WeaponDamage, V(GetWeaponDamage), row.weapon_damage, eStatForm::Whole, false},
        {2, eStatRow::MaxHealth, V(GetMaxHealth), row.max_health, eStatForm::Whole, true},
        {3, eStatRow::Defense, V(GetMaxArmor), row.max_armor, eStatForm::Whole, false},
        {4, eStatRow::ArmorDurability, V(GetArmorDurability), row.armor_durability, eStatForm::Percent,
         false},
        {5, eStatRow::ArmorPiercing, V(GetArmorPiercing), row.armor_piercing, eStatForm::Percent, true},
        {6, eStatRow::HealthPerPotion, V(GetHealthPerPotion), row.health_per_potion, eStatForm::Whole, false},
        {7, eStatRow::BonusCoinChance, V(GetBonusCoinChance), row.bonus_coin_chance, eStatForm::Percent,
         false},
        {8, eStatRow::BonusPotionChance, V(GetBonusPotionChance), row.bonus_potion_chance, eStatForm::Percent,
         false},
        {9, eStatRow::DefensePerShield, V(GetArmorPerShield), row.defense_per_shield, eStatForm::Real, false},
        {10, eStatRow::BonusShieldChance, V(GetBonusShieldChance), row.bonus_shield_chance,
         eStatForm::Percent, true},
        {11, eStatRow::BonusXPChance, V(GetBonusXPChance), row.bonus_xp_chance, eStatForm::Percent, false},
        {12, eStatRow::ReduceEnemiesAttack, V(GetReduceEnemiesAttack), row.reduce_enemies_attack,
         eStatForm::Whole, false},
        {13, eStatRow::GoldPerCoin, V(GetGoldPerCoin), row.gold_per_coin, eStatForm::Real, false},
        {14, eStatRow::UpgradePerShield, V(GetUpgradePerShield), row.upgrade_per_shield, eStatForm::Real,
         false},
        {15, eStatRow::XpPerSkull, V(GetExperiencePerSkull), row.experience_per_skull, eStatForm::Real,
         false},
        {16, eStatRow::AttackingGivesHealth, V(GetAttackingGivesHealth), row.attacking_gives_health,
         eStatForm::Percent, false},
        {17, eStatRow::PoisonFor3Turns, V(GetPoisonFor3Turns), row.poison_for_3_turns, eStatForm::Whole,
         false},
        {18, eStatRow::RecoverHealthEachTurn, V(GetRecoverHealthEachTurn), row.recover_health_per_turn,
         eStatForm::Whole, false},
        {19, eStatRow::DamageAttackers, V(GetDamageAttackers), row.damage_attackers, eStatForm::Whole, false},
        {20, eStatRow::ReduceCooldown, V(GetReduceCooldown), row.reduce_cooldown, eStatForm::Whole, false},
    };
#undef V
    OpenStats();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.entry);
        eStatRow refreshed{};
        // A zero offset comes first, so that base is the statistic as skills and equipment alone
        // make it.
        ASSERT_TRUE(ApplyStatOffset(c.entry, "0", refreshed));
        EXPECT_EQ(refreshed, c.row);
        const int base = int(c.value(hero));
        const std::string unit = c.form == eStatForm::Percent ? "%" : "";
        // Three readings per statistic: on the class value, one above it and one below. Rows in
        // Real form also show whole numbers here, because the class value and the shifts are
        // whole.
        const struct {
            int shift;
            std::string shown;
        } kShifts[] = {
            {0, std::to_string(c.classValue) + unit},
            {1, kGreen + std::to_string(c.classValue + 1) + unit + "</color>"},
            {-1, c.redBelow ? kRed + std::to_string(c.classValue - 1) + unit + "</color>"
                            : std::to_string(c.classValue - 1) + unit},
        };
        for (const auto& s : kShifts) {
            SCOPED_TRACE(s.shift);
            // The offset cancels what the hero has beyond the class value and then adds the shift.
            // With a class value of 10 and a base of 13, the offsets are -3, -2 and -4, which show
            // 10, 11 and 9.
            ASSERT_TRUE(ApplyStatOffset(c.entry, std::to_string(c.classValue - base + s.shift), refreshed));
            // Applying an offset does not redraw the popup in this test; the row has to be updated
            // before it is read.
            Stats().UpdateRow(c.row);
            EXPECT_EQ(Row(c.row), s.shown);
        }
        // Cleared again, so the next entry is measured without this one still in force.
        ASSERT_TRUE(ApplyStatOffset(c.entry, "0", refreshed));
    }
}

// Strength, dexterity, vitality and luck have no offsets: their upgrades raise them.
TEST_F(StatsPopupTest, TheFourAttributesShowGreenWhenTheirUpgradesRaiseThem) {
    OpenWithWindows(true);
    Character& hero = Hero();
    struct Case {
        eStatRow row;
        int upgradeId;
        // A member pointer lets the loop read each attribute from the hero instead of repeating
        // its number.
        int (Character::*value)() const;
    };
    const Case kCases[] = {
        {eStatRow::Strength, 1007, &Character::GetStrength},
        {eStatRow::Dexterity, 1004, &Character::GetDexterity},
        {eStatRow::Vitality, 1009, &Character::GetVitality},
        {eStatRow::Luck, 1006, &Character::GetLuck},
    };
    // First pass, without the upgrades: comparing with the bare number also rules out a colour
    // tag.
    OpenStats();
    for (const Case& c : kCases)
        EXPECT_EQ(Row(c.row), std::to_string((hero.*c.value)())) << int(c.row);
    auto weapon = hero.GetEquipment(eItemType::weapon);
    for (const Case& c : kCases)
        weapon->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, c.upgradeId));
    // The rows are filled when the popup opens, so it is opened again after the upgrades.
    OpenStats();
    for (const Case& c : kCases)
        EXPECT_EQ(Row(c.row).rfind(kGreen, 0), 0u) << Row(c.row);
}

TEST_F(StatsPopupTest, TheHeaderShowsTheHeroTheTruncatedScoreAndThePicturesAtTheirSizes) {
    OpenWithWindows(true);
    HeroRecord().nickname = "Vala";
    HeroRecord().classInfo->level = 4;
    OpenStats();
    // 12.9 tells truncation from rounding, which would give 13. The score is set after the opening
    // and therefore needs its own update call.
    ScoreManager::Instance().totalScore = 12.9f;
    Stats().UpdateScore();
    EXPECT_EQ(Text(Stats().txtScore), "12");
    EXPECT_EQ(Text(Stats().txtNickname), "Vala");
    EXPECT_EQ(Text(Stats().txtDifficulty), "Normal");
    EXPECT_EQ(Text(Stats().txtLevel), std::to_string(Hero().GetLevel()));
    EXPECT_EQ(Text(Stats().txtClassLevel), "4");
    EXPECT_EQ(Text(Stats().textJob), "Ranger") << "the fixture hero";
    EXPECT_EQ(Text(Stats().textRace), "Elf");
    EXPECT_EQ(R(Stats().imgJob).spriteName(), "job_ranger");
    EXPECT_EQ(R(Stats().imgJob).rectTransform().sizeDelta(), platform::Vector2(140, 140));
    EXPECT_EQ(R(Stats().imgRace).spriteName(), "race_101");
    EXPECT_EQ(R(Stats().imgRace).rectTransform().sizeDelta(), platform::Vector2(130, 130));
    // A slot must hold the very item the hero wears for that slot's type, not a copy; the pointers
    // are compared, then the icon against the item's id.
    for (const auto& slot : R(Stats().uiEquipmentSlotController).uiEquipmentSlots) {
        const UIEquipmentSlot& s = R(slot);
        ASSERT_TRUE(s.item);
        EXPECT_EQ(s.item, Hero().GetEquipment(s.itemType));
        EXPECT_EQ(R(s.icon).spriteName(), "item_" + std::to_string(s.item->ItemInfo()->id));
    }
}

// ---- opening and closing ------------------------------------------------------------------

TEST_F(StatsPopupTest, TheHudButtonPausesAndThePanelShowsOnceTheDimHasFadedInRealTime) {
    ContinueWithWindows(kCoinBoard);
    ASSERT_TRUE(player->IsInputOpen());
    Ui().click(R(Display().btnStats).object());
    // The pause and the input lock take effect with the click, before anything of the panel is
    // visible.
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(player->IgnoreInput());
    EXPECT_EQ(Stats().state, UIStats::eState::open);
    EXPECT_FALSE(Shown(Stats().mainGo)) << "the dim first";
    // The two waits close in on the fade: after 0.06 seconds the panel is still hidden, after 0.12
    // it is there. The time scale is 0 throughout, so a fade on game time would never finish.
    stepSeconds(0.06);
    EXPECT_FALSE(Shown(Stats().mainGo));
    stepSeconds(0.06);
    EXPECT_TRUE(Shown(Stats().mainGo));
    EXPECT_FLOAT_EQ(R(Stats().dimGo).alpha(), UIStats::kDimAlpha);
}

// Closing gives back what the popup took and no more: the lock as it was when it opened, and
// the pause only when no choice popup still holds it.
TEST_F(StatsPopupTest, ClosingRestoresTheSpeedAndTheLockAsTheyWereAtOpening) {
    // A turn state that does nothing: it is not the player's, and since its Update never sets
    // another state, it does not end by itself while the popup is open.
    struct EnemyTurn : ITurnState {
        void Update(TurnManager&) override {}
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        bool timeBack, inputBack;
    };
    // The two flags say what closing gives back. The shop case is reached by earning the whole
    // gold goal, and there neither comes back, because the shop still needs the pause and the
    // lock.
    const Case kCases[] = {
        {"the player's open turn", [] {}, true, true},
        {"over the item shop", [this] { GameManager::Instance().IncreaseGold(float(HeroRecord().goldGoal)); },
         false, false},
        {"an enemy turn",
         [this] {
             // The lock is set before the popup opens, so closing has to find it as it was and
             // leave it on.
             player->SetIgnoreInput(true);
             TurnManager::Instance().SetState(std::make_shared<EnemyTurn>());
         },
         true, false},
        // The turn state is the player's while a move's movers land; input stays shut.
        {"a move's landings", [this] { ASSERT_TRUE(PlayCoinMove()); }, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A complete restart per case; the shop, the replaced turn state or the movers of one case
        // would disturb the next.
        TearDown();
        SetUp();
        ContinueWithWindows(kCoinBoard);
        ASSERT_TRUE(player->IsInputOpen());
        c.before();
        // Asked after the preparation, since that is what may open the shop. It decides which
        // button leads to the stats: the shop's own, or the one in the HUD.
        const bool shopOpen = Models().uiItemShop.IsOpen();
        if (shopOpen) {
            // The shop has to finish sliding in before its button is pressed.
            Slide();
            Ui().click(R(Shop().btnStats).object());
        } else {
            Ui().click(R(Display().btnStats).object());
        }
        stepSeconds(0.2);
        ASSERT_TRUE(Shown(Stats().mainGo));
        Ui().click(R(Stats().btn).object());
        EXPECT_FALSE(Shown(Stats().mainGo));
        EXPECT_FALSE(Shown(Stats().dimGo));
        // The running speed is GameManager::timeScale rather than a fixed 1, so the check holds
        // for any game speed.
        EXPECT_EQ(TimeScale(), c.timeBack ? GameManager::timeScale : 0.0f);
        EXPECT_EQ(player->IgnoreInput(), !c.inputBack);
        if (shopOpen) {
            EXPECT_TRUE(Models().uiItemShop.IsOpen());
            EXPECT_TRUE(Shown(Shop().dim)) << "the shop keeps its dim";
            EXPECT_EQ(Stats().state, UIStats::eState::open) << "the state stays for the shop";
        } else {
            EXPECT_EQ(Stats().state, UIStats::eState::close);
        }
    }
}

// ---- equipment ----------------------------------------------------------------------------

TEST_F(StatsPopupTest, ATappedSlotDescribesItsItemAtItsOwnPoint) {
    OpenWithWindows(true);
    OpenStats();
    const struct {
        eItemType type;
        platform::Vector2 at;
    } kSlots[] = {
        {eItemType::helmet, {-79, 380}}, {eItemType::armor, {81, 221}},     {eItemType::weapon, {-79, 218}},
        {eItemType::shield, {81, 383}},  {eItemType::accessory, {-79, 56}},
    };
    UIEquipmentDetail& detail = R(Stats().uiEquipmentDetail);
    for (const auto& s : kSlots) {
        SCOPED_TRACE(int(s.type));
        // The slot is found by item type, so the test does not depend on the order in which the
        // controller holds its slots.
        const UIEquipmentSlot* slot = nullptr;
        for (const auto& each : R(Stats().uiEquipmentSlotController).uiEquipmentSlots)
            if (R(each).itemType == s.type)
                slot = each.get();
        ASSERT_NE(slot, nullptr);
        Ui().click(slot->object());
        EXPECT_TRUE(detail.IsShown());
        EXPECT_EQ(detail.object().getComponent<platform::RectTransform>()->anchoredPosition(), s.at);
        EXPECT_EQ(Text(detail.txtName),
                  "Item " + std::to_string(Hero().GetEquipment(s.type)->ItemInfo()->id));
        EXPECT_TRUE(Shown(slot->selectedGo));
        // Counting over all slots shows that choosing one also deselects the slot tapped before
        // it.
        int selected = 0;
        for (const auto& each : R(Stats().uiEquipmentSlotController).uiEquipmentSlots)
            selected += Shown(R(each).selectedGo) ? 1 : 0;
        EXPECT_EQ(selected, 1);
        EXPECT_FALSE(Shown(detail.compareGo));
    }
    // Closing also puts the panel back at the origin, so no slot's position is carried over.
    Ui().click(R(detail.btnClose).object());
    EXPECT_FALSE(detail.IsShown());
    EXPECT_EQ(detail.object().getComponent<platform::RectTransform>()->anchoredPosition(),
              platform::Vector2(0, 0));
}

TEST_F(StatsPopupTest, TheComparisonShowsAHigherOfferedValueInGreenAndTheUpgradesInTheItemsOrder) {
    OpenWithWindows(true);
    Character& hero = Hero();
    // This panel belongs to UIStatsPanels and is a different lookup from the detail inside the
    // stats popup used in the previous test.
    UIEquipmentDetail& detail =
        *platform::Runtime::Instance().findObjectOfType<UIStatsPanels>(true)->uiEquipmentDetail.get();
    auto offered = ItemFactory::CreateItem(eItemType::weapon);
    offered->ItemInfo()->damage = 5;
    // Added with the higher id first: a list sorted by id would put 1000 on top and fail the check
    // below.
    offered->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1017));
    offered->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1000));
    // The offered weapon has 5 damage. Against a worn 3 it is green; against an equal 5 or a
    // better 7 it stays plain, so a worse offer gets no colour of its own.
    for (const auto& [worn, shown] : {std::pair{3, "Damage <color=#41FF00>+5</color>"},
                                      std::pair{5, "Damage +5"}, std::pair{7, "Damage +5"}}) {
        SCOPED_TRACE(worn);
        hero.GetEquipment(eItemType::weapon)->ItemInfo()->damage = worn;
        detail.OpenCompare(offered, hero);
        EXPECT_EQ(Text(detail.txtBaseStat), "Damage +" + std::to_string(worn));
        EXPECT_EQ(Text(detail.txtCompareBaseStat), shown);
        EXPECT_TRUE(Shown(detail.compareGo));
    }
    // The amounts are read from the upgrades themselves, so the check concerns the order and the
    // layout of the lines.
    const auto& ups = offered->GetUpgrades();
    EXPECT_EQ(Text(detail.txtCompareUpgrades),
              platform::format("Up1017 +{0}\nUp1000 +{1}\n", ups[0]->info->val, ups[1]->info->val));
    EXPECT_EQ(Text(detail.txtUpgrades), "") << "the worn weapon has none";

    // The same panel is used again for a single item, which has to clear away the comparison half.
    detail.Open(hero.GetEquipment(eItemType::helmet));
    EXPECT_FALSE(Shown(detail.compareGo)) << "alone after a comparison";
    EXPECT_EQ(Text(detail.txtBaseStat).rfind("Armour +", 0), 0u);

    auto* rect = detail.object().getComponent<platform::RectTransform>();
    rect->setAnchoredPosition({33, 0});
    // Only the height is taken from the argument: 120 + 10 = 130, while x stays at 33 and the 400
    // is ignored.
    detail.Reposition({400, 120});
    EXPECT_EQ(rect->anchoredPosition(), platform::Vector2(33, 130)) << "x kept, 10 above the height";
}

// ---- the class, race, scroll and special-enemy panels -------------------------------------

TEST_F(StatsPopupTest, TheClassPanelListsEachSlotsPerkBeforeItsFlawAndSkipsEmptySlots) {
    // A perk or flaw of -1 means none. The four slots cover a full one, one with both missing, a
    // null pointer and one with a perk only.
    ClassInfo info;
    info.flaskInfos = std::array<std::shared_ptr<FlaskInfo>, 4>{};
    auto slot = [](int perk, int flaw) {
        auto s = std::make_shared<FlaskInfo>();
        s->perkId = perk;
        s->flawId = flaw;
        return s;
    };
    info.flaskInfos[0] = slot(1001, 1012);
    info.flaskInfos[1] = slot(-1, -1);
    info.flaskInfos[3] = slot(1003, -1);
    // The same flasks are passed in both calls. For the Adventurer the fixed sentence replaces the
    // list; for class 101 each flask gives one line.
    EXPECT_EQ(ClassDetailText(int(eClassType::Adventurer), info), "Adventurers start without flasks");
    EXPECT_EQ(ClassDetailText(101, info), "Flask 1001\nFlask 1012\nFlask 1003\n");
    // With nothing left in any slot the result is an empty text, not the Adventurer's sentence.
    info.flaskInfos[0] = slot(-1, -1);
    info.flaskInfos[3] = nullptr;
    EXPECT_EQ(ClassDetailText(101, info), "");
}

TEST_F(StatsPopupTest, TheRacePanelNamesTheMortalEnemyOrNoneForAHuman) {
    EXPECT_EQ(RaceDetailText(100), "No bonus\n\n<color=#ff4f42>Mortal enemy : Nobody</color>\n"
                                   "<color=#ff4f42>Hated by Nobody</color>\n");
    // The enemy's id comes from the race table, so the expected name follows the data and the test
    // holds if another enemy is assigned.
    const int enemy = DataManager::Instance().TryGetRaceData(103)->mortal_enemy_id;
    const std::string name = Localized("special_enemy_name_" + std::to_string(enemy));
    EXPECT_EQ(RaceDetailText(103), "Undead bonus\n\n<color=#ff4f42>Mortal enemy : " + name +
                                       "</color>\n<color=#ff4f42>" + name + " burns you</color>\n");
}

TEST_F(StatsPopupTest, TheTooltipColoursTheRareNamesAndAddsTheMortalEffectOnlyWhereItsKeyExists) {
    struct Case {
        int id;
        bool mortal;
        int race;
        std::string desc;
    };
    // The effect line needs both the mortal flag and a text for the race: 103 without the flag
    // adds nothing, and neither does 105 with it. The id in the trace is the enemy's, so three
    // cases share 100.
    const Case kCases[] = {
        {137, false, 100, "Pumpkin King rules the patch\n"},
        {138, false, 100, "Dark Santa brings coal\n"},
        {100, true, 103, "Acidic melts armour\n<color=#FF2400>{0} burns you</color>"},
        {100, true, 105, "Acidic melts armour\n"}, // a race without an effect text
        {100, false, 103, "Acidic melts armour\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SpecialEnemyDescription(c.id, c.mortal, c.race), c.desc);
    }
}

TEST_F(StatsPopupTest, TheClassRaceScrollAndTooltipPanelsOpenWithTheirTextsAndPictures) {
    OpenWithWindows(true);
    OpenStats();
    Ui().click(R(Stats().btnClass).object());
    UIClassDetail& classPanel = R(Stats().uiClassDetail);
    EXPECT_TRUE(Shown(classPanel.mainGo));
    EXPECT_EQ(Text(classPanel.classTypeText), "Class101");
    // The wording has its own test above; what counts here is that the panel passes the hero's
    // class and flasks to the same function.
    EXPECT_EQ(Text(classPanel.detailText), ClassDetailText(101, *HeroRecord().classInfo));
    EXPECT_EQ(Text(classPanel.detailText).rfind("Flask ", 0), 0u) << "the Ranger's flasks";
    EXPECT_EQ(classPanel.object().getComponent<platform::RectTransform>()->anchoredPosition(),
              platform::Vector2(82, 562));
    Ui().click(R(Stats().btnRace).object());
    UIRaceDetail& racePanel = R(Stats().uiRaceDetail);
    EXPECT_TRUE(Shown(racePanel.mainGo));
    EXPECT_EQ(Text(racePanel.raceTypeText), "Elf");
    EXPECT_EQ(Text(racePanel.detailText).rfind("Elf bonus\n\n<color=#ff4f42>Mortal enemy : ", 0), 0u)
        << Text(racePanel.detailText);
    // Closing hides the button along with the panel, so it cannot be pressed while nothing is
    // shown.
    Ui().click(R(racePanel.btnClose).object());
    EXPECT_FALSE(Shown(racePanel.mainGo));
    EXPECT_FALSE(Shown(racePanel.btnClose));

    UIScrollDetail& scroll =
        *platform::Runtime::Instance().findObjectOfType<UIStatsPanels>(true)->uiScrollDetail.get();
    std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(2010);
    // Opened through the installed interface, the way the other popups reach this panel without
    // knowing its class.
    IPopupPanels::Installed()->OpenScrollDetail(*skill, 40, 100);
    EXPECT_TRUE(Shown(scroll.mainGo));
    EXPECT_EQ(Text(scroll.textName), "Scroll Ten");
    EXPECT_EQ(Text(scroll.textDesc), "Does ten things");
    EXPECT_EQ(R(scroll.icon).spriteName(), skill->data->sprite_name);
    EXPECT_EQ(R(scroll.icon).rectTransform().sizeDelta(), platform::Vector2(150, 150));
    EXPECT_FLOAT_EQ(scroll.object().getComponent<platform::RectTransform>()->anchoredPosition().y, 250);
    IPopupPanels::Installed()->CloseScrollDetail();
    EXPECT_FALSE(Shown(scroll.mainGo));

    UISpecialDescription& tooltip = R(Display().uISpecialDescription);
    tooltip.Show(137, false);
    // In the title the rare name is coloured, while the description below repeats it plain.
    EXPECT_EQ(Text(tooltip.nameText), "<color=#34cceb>Pumpkin King</color>");
    EXPECT_EQ(Text(tooltip.txtDesc), "Pumpkin King rules the patch\n");
    EXPECT_TRUE(Shown(tooltip.mainGo));
    // Hiding empties the description too, so the text of one enemy does not linger until the next
    // is shown.
    tooltip.Hide();
    EXPECT_FALSE(Shown(tooltip.mainGo));
    EXPECT_EQ(Text(tooltip.txtDesc), "");
}

// The tooltip stands over the held block wherever the board's container is placed, not at the
// block's column and row.
TEST_F(StatsPopupTest, AHeldSpecialEnemyShowsItsTooltipThreeHundredUnitsAboveItsBlock) {
    // The last string is the bottom row, so the S stands in row 0, column 2, the block fetched
    // below.
    ContinueWithWindows({kSwords, kSwords, kSwords, kSwords, "pppppp", "ccSppp"});
    platform::Object& board = *main->container.get();
    // Scaling and moving the container separates the block's place in the world from its column
    // and row. On an untouched board the two could coincide, and a tooltip placed by cell would
    // pass unnoticed.
    board.transform().setLocalScale({1.2f, 1.2f, 1.0f});
    board.transform().setLocalPosition({-0.5f, -1.0f, 0.0f});
    step();
    BlockBehaviour& spiked = ViewAt(0, 2);
    const platform::Vector3 world = spiked.transform().position();
    // Pointer input is given in screen coordinates, so the block's world position goes through the
    // camera first.
    const platform::Vector3 screen = platform::Camera::main()->worldToScreenPoint(world);
    platform::Input::QueuePointerDown({screen.x, screen.y});
    // The pointer is down and not released; holding it is what brings up the tooltip.
    stepSeconds(0.8);
    UISpecialDescription& tooltip = R(Display().uISpecialDescription);
    ASSERT_TRUE(Shown(tooltip.mainGo));
    EXPECT_NE(Text(tooltip.txtDesc), "");
    // The expected height is computed with the tooltip's own canvas and camera, then raised by
    // 300. Sideways the panel stays centred at 0 whatever the block's column.
    const platform::Vector2 canvasPoint =
        PositionUtility::WorldToCanvasLocalPosition(*tooltip.canvas.get(), tooltip.uiCamera.get(), world);
    const platform::Vector2 at = tooltip.object().getComponent<platform::RectTransform>()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, canvasPoint.y + 300.0f);
    const platform::Vector2 cellPoint = PositionUtility::WorldToCanvasLocalPosition(
        *tooltip.canvas.get(), tooltip.uiCamera.get(), {2.0f, 0.0f, 0.0f});
    EXPECT_GT(std::abs(cellPoint.y + 300.0f - at.y), 10.0f) << "not at the column and row";
    platform::Input::QueuePointerUp({screen.x, screen.y});
    step();
    EXPECT_FALSE(Shown(tooltip.mainGo));
}

// ---- the developers' panel ----------------------------------------------------------------

TEST_F(StatsPopupTest, TheEditorAppliesWholeAndRealOffsetsRefreshesTheRowAndMarksTheRun) {
    OpenWithWindows(true);
    OpenStats();
    UIStats& stats = Stats();
    ASSERT_TRUE(Shown(stats.btnTestStats));
    Ui().click(R(stats.btnTestStats).object());
    ASSERT_TRUE(Shown(stats.mainEditor));
    // One field for each offset entry, 0 to 20, which makes the entry number the index into the
    // fields and the apply buttons.
    ASSERT_EQ(stats.inputFields.size(), 21u);
    const int health = Hero().GetMaxHealth();
    const int classHealth = Hero().classData->max_health;
    // The colours expected below rest on these two conditions: 5 more must exceed the class value,
    // and 20 less must fall under it.
    ASSERT_GT(health + 5, classHealth);
    ASSERT_LT(health - 20, classHealth);
    struct Case {
        int entry;
        const char* typed;
        std::function<bool()> stored;
        std::string row;
    };
    const std::string lowered = kRed + std::to_string(health - 20) + "</color>";
    // The order matters, since refused input has to leave the earlier value standing: after -20,
    // both "ten" and a number too large for an int change nothing. Entry 13 takes whole numbers
    // only, so 1.5 is refused and 2 accepted, while entry 9 takes 0.5.
    const Case kCases[] = {
        {2, "5", [] { return StatOffsets::optionalMaxHealth == 5; },
         kGreen + std::to_string(health + 5) + "</color>"},
        {2, "-20", [] { return StatOffsets::optionalMaxHealth == -20; }, lowered},
        {2, "ten", [] { return StatOffsets::optionalMaxHealth == -20; }, lowered},
        {2, "99999999999", [] { return StatOffsets::optionalMaxHealth == -20; }, lowered},
        {13, "1.5", [] { return StatOffsets::optionalGoldPerCoin == 0.0f; }, ""},
        {13, "2", [] { return StatOffsets::optionalGoldPerCoin == 2.0f; }, ""},
        {9, "0.5", [] { return StatOffsets::optionalArmorPerShield == 0.5f; }, ""},
    };
    DungeonInfo& run = *GameManager::Instance().GetDungeonInfo();
    // Checked before the first change; otherwise the mark found at the end would prove nothing.
    ASSERT_FALSE(run.usedDebugHooks);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.entry));
        platform::InputField& field = R(stats.inputFields[size_t(c.entry)]);
        field.setText(c.typed);
        Ui().click(R(stats.arrBtnApply[size_t(c.entry)]).object());
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(field.text(), "") << "emptied, also when the text was refused";
        // An empty expectation means that the health row is not looked at for this entry.
        if (!c.row.empty()) {
            EXPECT_EQ(Row(eStatRow::MaxHealth), c.row);
        }
    }
    // The later entries for other statistics have not disturbed the last accepted health offset.
    EXPECT_EQ(Hero().GetMaxHealth(), health - 20);
    EXPECT_TRUE(run.usedDebugHooks) << "a change marks the run";
    EXPECT_EQ(Row(eStatRow::GoldPerCoin),
              kGreen + platform::format("{0}", Hero().GetGoldPerCoin()) + "</color>");
    Ui().click(R(stats.btn).object());
    EXPECT_FALSE(Shown(stats.mainEditor)) << "closing hides the editor";
}

TEST_F(StatsPopupTest, ARunThatStartsWithAnOffsetSetIsMarked) {
    for (int offset : {0, 3}) {
        SCOPED_TRACE(offset);
        // The restart resets the offsets, so the value is set after SetUp and before the run
        // opens; the mark is made when the run starts.
        TearDown();
        SetUp();
        StatOffsets::optionalReduceCooldown = offset;
        OpenWithWindows(true);
        EXPECT_EQ(GameManager::Instance().GetDungeonInfo()->usedDebugHooks, offset != 0);
    }
}

TEST_F(StatsPopupTest, WithoutTheHooksThePopupHasNoDeveloperPanel) {
    // In force before the run opens and until the end of the test, because the panel's presence is
    // settled while the windows are built.
    DevBuildOff off;
    OpenWithWindows(true);
    OpenStats();
    EXPECT_FALSE(Shown(Stats().btnTestStats));
    EXPECT_TRUE(Stats().inputFields.empty());
    // Called directly, as no button leads here. With no input fields at all, both calls must
    // return without touching an entry, opening the detail or marking the run.
    Stats().ApplyOptionalStat(2);
    Stats().ShowDetail(2);
    EXPECT_FALSE(Shown(Stats().detailGo));
    EXPECT_FALSE(GameManager::Instance().GetDungeonInfo()->usedDebugHooks);
}

// The breakdown lists the class value, the passive skills, the items and the upgrades, in that
// order, with a total; a hero without sources gets the headings alone.
TEST_F(StatsPopupTest, TheBreakdownListsEachSourceOfAStatisticAndItsTotal) {
    OpenWithWindows(true);
    Character& hero = Hero();
    const ClassData& row = *hero.classData;
    const int accessoryHealth = hero.GetEquipment(eItemType::accessory)->GetMaxHealth();
    // The accessory is expected to be the only item with health. Any other would be listed under
    // "?" and make the comparison fail.
    std::string items;
    for (const auto& item : hero.GetEquipments())
        if (item->GetMaxHealth() > 0)
            items += std::string(item->GetItemType() == eItemType::accessory ? "악세사리" : "?") + " +" +
                     std::to_string(item->GetMaxHealth()) + "\n";
    EXPECT_EQ(StatBreakdownText(2, hero),
              "최대 체력<br>\n클래스 기본 최대 체력 +" + std::to_string(row.max_health) +
                  "<br>\n[패시브 스킬]\n\n[아이템]\n" + items + "\n[업그레이드]\n\n" +
                  "<color=yellow>최종 최대 체력 +" + std::to_string(row.max_health + accessoryHealth) +
                  "</color>\n");
    // Items cannot raise this statistic, so their section holds a fixed sentence instead of a
    // list, and the total equals the class value.
    EXPECT_EQ(StatBreakdownText(10, hero),
              "보너스 방패 획득 확률<br>\n보너스 방패 획득 확률 +" + std::to_string(row.bonus_shield_chance) +
                  "%<br>\n[패시브 스킬]\n\n[아이템]\n\t아이템으로 획득 불가<br>\n[업그레이드]\n\n"
                  "<color=yellow>보너스 방패 획득 확률 +" +
                  std::to_string(row.bonus_shield_chance) + "</color>%\n");

    // Sources: the vitality and charisma passives, and two upgrades on two items.
    hero.AddPassiveSkill(SkillRegistry::CreateSkill(2006));
    hero.AddPassiveSkill(SkillRegistry::CreateSkill(2000));
    // The same upgrade goes on two items, so the breakdown has to list it twice, each line headed
    // by the item's kind.
    hero.GetEquipment(eItemType::helmet)->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::helmet, 1004));
    hero.GetEquipment(eItemType::shield)->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::shield, 1004));
    const std::string text = StatBreakdownText(10, hero);
    const auto& skills = hero.GetRegisteredPassiveSkills();
    // The expected total starts from the class value and grows with each line built below, so the
    // listed sources and the sum are checked against each other.
    int total = row.bonus_shield_chance;
    std::string passives;
    for (const auto& s : skills) {
        if (s->data->id != 2003 && s->data->id != 2000)
            continue; // vitality raises no shield chance
        total += s->GetBonusShieldChance();
        passives += s->data->name + " +" + std::to_string(s->GetBonusShieldChance()) + "%\n";
    }
    std::string upgrades;
    for (eItemType type : {eItemType::helmet, eItemType::shield}) {
        // The last upgrade of each item is the one added above.
        const auto& up = hero.GetEquipment(type)->GetUpgrades().back();
        total += up->GetBonusShieldChance();
        upgrades += std::string(type == eItemType::helmet ? "투구" : "방패") + " : " + up->data->name + " +" +
                    std::to_string(up->GetBonusShieldChance()) + "%\n";
    }
    EXPECT_EQ(text, "보너스 방패 획득 확률<br>\n보너스 방패 획득 확률 +" +
                        std::to_string(row.bonus_shield_chance) + "%<br>\n[패시브 스킬]\n" + passives +
                        "\n[아이템]\n\t아이템으로 획득 불가<br>\n[업그레이드]\n" + upgrades +
                        "\n<color=yellow>보너스 방패 획득 확률 +" + std::to_string(total) + "</color>%\n");
    // The expected text is built from the same getters, so it would still match if they all
    // returned 0. This makes sure that the added sources contribute something.
    EXPECT_GT(total, row.bonus_shield_chance + 2) << "the sources count";

    // Regeneration has no passive and item sections at all; gold per coin adds in real numbers.
    EXPECT_EQ(StatBreakdownText(18, hero).find("[패시브 스킬]"), std::string::npos);
    // One upgrade on top of the class value is the whole expected sum, added as floats and
    // formatted without rounding to a whole number.
    hero.GetEquipment(eItemType::weapon)->Upgrade(UpgradeRegistry::CreateUpgrade(eItemType::weapon, 1005));
    const auto& gold = hero.GetEquipment(eItemType::weapon)->GetUpgrades().back();
    EXPECT_NE(
        StatBreakdownText(13, hero).find(platform::format("<color=yellow>동전당 골드 획득량 +{0}</color>",
                                                          float(row.gold_per_coin) + gold->GetGoldPerCoin())),
        std::string::npos)
        << StatBreakdownText(13, hero);

    OpenStats();
    Ui().click(R(Stats().btnTestStats).object());
    // The detail buttons use the entry numbers as well: 10 is the shield chance whose text was
    // checked above.
    Ui().click(R(Stats().btnShowDetailFor[10]).object());
    EXPECT_TRUE(Shown(Stats().detailGo));
    EXPECT_EQ(Text(Stats().detailText), StatBreakdownText(10, hero));
    Ui().click(R(Stats().btnCloseDetail).object());
    EXPECT_FALSE(Shown(Stats().detailGo));
}

} // namespace
} // namespace morvane::test
