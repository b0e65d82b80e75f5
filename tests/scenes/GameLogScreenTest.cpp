/*
 * Checks the text format of a game-log line from both sides, writing and parsing, and then the
 * screen that shows such lines. Line makes a valid line, Run wraps lines in a rank answer as the
 * server would give it, and OpenLog hands that answer to the screen. The slider's value is the
 * index of the line shown, and moving it refills the header and the statistics. The parser and
 * colour tests need no open scene.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "ScreensFixture.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/GameServices.h"
#include "foundation/records/DungeonInfo.h"
#include "online/RankRecords.h"
#include "platform/ui/Selectable.h"
#include "scenes/GameLogMain.h"
#include "ui/screens/UIGlobalRankCellView.h"

using namespace morvane;

namespace {

// A line as the game writes it: turn, four score parts, the statistics, the stamp, the slots.
std::string Line(int turn, const std::string& stamp = "2024-03-05 12:00:00",
                 const std::string& slots = ",2000,-1,2044,-1", int level = 3) {
    // The turn, four score parts, the level, 25 more statistics and the stamp make 32 fields. The
    // slots text brings its own leading comma, so an empty one leaves exactly 32 and the default
    // one gives 36.
    return std::to_string(turn) + ",12.5,7.25,3.99,0," + std::to_string(level) +
           ",5,6,7,8,2,4,120,30,50,10,20,5,6,1.5,7,8,1,2.25,0.5,1.75,3,0,1,2,1," + stamp + slots;
}

class GameLogScreenTest : public test::ScreensWorld {
protected:
    // The stored turn count 77 and total 999 match no line made by Line, so a test can tell
    // whether a label was filled from the answer or from a log line. The nickname carries markup
    // to show that it is displayed as written.
    static std::shared_ptr<UserRankResponse> Run(std::vector<std::string> lines, int classType = 100) {
        auto res = std::make_shared<UserRankResponse>();
        res->Rank = 4;
        res->UserId = 9;
        res->Nickname = "<b>Dee</b>";
        res->ClassType = classType;
        res->RaceType = 100;
        res->TurnCount = 77;
        res->TotalScore = 999;
        res->ActiveSkillIds = "[2000]";
        res->RecordDate = "2024-03-01T08:00:00Z";
        res->LogData = std::make_shared<GameLogInfo>();
        res->LogData->SetLogs(std::move(lines));
        return res;
    }
    GameLogMain& OpenLog(std::shared_ptr<UserRankResponse> res) {
        Open("GameLogScene", BuildGameLogScene);
        GameLogMain* main = runtime().findObjectOfType<GameLogMain>();
        if (!main)
            throw std::runtime_error("no GameLogMain");
        main->Init(std::move(res));
        step();
        return *main;
    }
    static UIGlobalRankCellView& Header(GameLogMain& main) { return R(main.cellView); }
};

TEST_F(GameLogScreenTest, TheParserTakesWhatTheWriterWritesAndRefusesTheRest) {
    // The slot count is compared only for lines that read; a refused line has to throw.
    struct Case {
        const char* name;
        std::string line;
        bool reads;
        size_t slots;
    };
    const std::string fixed = Line(5, "2024-03-05 12:00:00", "");
    // The broken lines are cut from the valid one, which starts "5,12.5,7.25". Cutting at the last
    // comma drops the stamp and leaves 31 fields. Searching for a comma from position 2 finds the
    // one after 12.5, so the results start "5,x,7.25" and "5,,7.25". The last case adds only a
    // trailing comma, which counts as a slot with nothing in it.
    const Case cases[] = {
        {"32 fields, no slots", fixed, true, 0},
        {"36 fields", Line(5), true, 4},
        {"31 fields", fixed.substr(0, fixed.rfind(',')), false, 0},
        {"a real in an int field", "5.5" + fixed.substr(1), false, 0},
        {"a word in a real field", "5,x" + fixed.substr(fixed.find(',', 2)), false, 0},
        {"an empty field", fixed.substr(0, 2) + fixed.substr(fixed.find(',', 2)), false, 0},
        {"an empty slot field", fixed + ",", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.reads) {
            try {
                GameLogCharacterStats::ParseFromString(c.line);
                // Reached only if the parser did not throw. An exception of another type is not
                // caught below and fails the test by itself.
                ADD_FAILURE() << "read: " << c.line;
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), GameLogCharacterStats::kInvalidInput);
            }
            continue;
        }
        const GameLogCharacterStats s = GameLogCharacterStats::ParseFromString(c.line);
        EXPECT_EQ(s.TurnCount, 5);
        // The values checked lie far apart, with 7.25 third, 120 thirteenth and 1.5 twentieth, so
        // a field read one place off shows up.
        EXPECT_FLOAT_EQ(s.ScoreXp, 7.25f);
        EXPECT_EQ(s.MaxHealth, 120);
        EXPECT_FLOAT_EQ(s.ArmorPerShield, 1.5f);
        EXPECT_EQ(s.ReduceCooldown, 1);
        EXPECT_EQ(s.RecordedDate, "2024-03-05 12:00:00");
        EXPECT_EQ(s.SkillSlots.size(), c.slots);
    }
}

// What the game-log writer writes reads back field by field, also where the process's locale
// writes a decimal comma.
TEST_F(GameLogScreenTest, ALineOfTheWriterReadsBackUnderAGermanLocale) {
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // A default-constructed locale is a copy of the current global one, so it has to be taken
    // before the change below.
    const std::locale savedCpp;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // C formatting and C++ streams can take their locale from different places, so both are
    // switched. With a decimal comma, 0.5 would be written as "0,5" and split into two fields.
    std::locale::global(std::locale("de_DE.UTF-8"));
    DungeonInfo run;
    run.scoreGp = 12.345f;
    run.scoreXp = 0.5f;
    run.scoreUp = 100.0f;
    run.scoreTurn = 3.0f;
    HeroStatistics hero;
    hero.level = 4;
    hero.strength = 9;
    hero.maxHealth = 150;
    hero.armorPerShield = 1.25f;
    hero.goldPerCoin = 2.5f;
    hero.upgradePerShield = 0.75f;
    hero.experiencePerSkull = 1.125f;
    hero.reduceCooldown = 2;
    const std::string line =
        GameLogAnalytics::BuildLine(17, run, hero, {2001, -1, 2030, -1}, "2024-03-05 12:00:00");
    // Parsed while the German locale is still set, so the reader is tested under it as well as the
    // writer.
    const GameLogCharacterStats s = GameLogCharacterStats::ParseFromString(line);
    std::setlocale(LC_ALL, savedC.c_str());
    std::locale::global(savedCpp);
    EXPECT_EQ(s.TurnCount, 17);
    // 12.345f is stored slightly above 12.345 and so rounds up.
    EXPECT_FLOAT_EQ(s.ScoreGp, 12.35f); // two decimals, as written
    EXPECT_FLOAT_EQ(s.ScoreXp, 0.5f);
    EXPECT_FLOAT_EQ(s.ScoreUp, 100.0f);
    EXPECT_EQ(s.Level, 4);
    EXPECT_EQ(s.Strength, 9);
    EXPECT_EQ(s.MaxHealth, 150);
    EXPECT_FLOAT_EQ(s.ArmorPerShield, 1.25f);
    EXPECT_FLOAT_EQ(s.GoldPerCoin, 2.5f);
    // 1.125 is exact in binary and lies halfway between two results; the tie goes to the even
    // digit, giving 1.12 and not 1.13.
    EXPECT_FLOAT_EQ(s.ExperiencePerSkull, 1.12f);
    EXPECT_EQ(s.ReduceCooldown, 2);
    EXPECT_EQ(s.RecordedDate, "2024-03-05 12:00:00");
    EXPECT_EQ(s.SkillSlots, (std::vector<int>{2001, -1, 2030, -1}));
}

TEST_F(GameLogScreenTest, ValuesAreColouredAgainstTheClassAndRealsShowTwoDecimals) {
    platform::Object& holder = platform::Object::Create("Holder");
    platform::Label& label = holder.addComponent<platform::Label>();
    struct Case {
        std::string expected;
        std::function<void()> write;
    };
    // The first number is shown and the second is what it is compared with: greater is green,
    // smaller is red, and equal or nothing to compare with is white. Whole numbers stay plain
    // while reals get two decimals, and the suffix stands inside the colour tag.
    const Case cases[] = {
        {"<color=#3FFF00>5%</color>", [&] { GameLogMain::UpdateTextWithColor(&label, 5, 4, "%"); }},
        {"<color=#E41E3F>3</color>", [&] { GameLogMain::UpdateTextWithColor(&label, 3, 4, ""); }},
        {"<color=#FFFFFF>4</color>", [&] { GameLogMain::UpdateTextWithColor(&label, 4, 4, ""); }},
        {"<color=#3FFF00>1.50</color>", [&] { GameLogMain::UpdateTextWithColor(&label, 1.5, 1.0, ""); }},
        {"<color=#FFFFFF>2.00</color>", [&] { GameLogMain::UpdateTextWithColor(&label, 2.0, 2.0, ""); }},
        {"<color=#FFFFFF>7</color>", [&] { GameLogMain::UpdateTextWithColor(&label, 7, std::nullopt, ""); }},
    };
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(label.text(), c.expected);
    }
}

// The screen opens on the last line; the header shows that line's own stamp, score parts and
// slots, and a total of its turn and truncated parts.
TEST_F(GameLogScreenTest, TheScreenOpensOnTheLastLineAndTheSliderChoosesAnother) {
    // The three lines differ in turn, stamp, slots and level, so each label tells which line it
    // came from. The last has a stamp that is no date, which must be shown unchanged.
    auto res = Run({Line(1, "2024-03-05 11:00:00", ",2000,-1,-1,-1", 1), Line(2), Line(3, "late", "", 9)});
    GameLogMain& main = OpenLog(res);
    platform::Slider& slider = R(main.slider);
    EXPECT_EQ(slider.minValue(), 0.0f);
    // Three lines give the indices 0 to 2.
    EXPECT_EQ(slider.maxValue(), 2.0f);
    EXPECT_EQ(slider.value(), 2.0f);
    UIGlobalRankCellView& header = Header(main);
    EXPECT_EQ(R(header.nicknameText).plainText(), "<b>Dee</b>");
    EXPECT_EQ(Text(header.rankText), "4");
    EXPECT_EQ(Text(header.timeText), "late");
    EXPECT_EQ(Text(header.turnCountText), "3");
    // Fractions are cut off, not rounded: 12.5 gives 12, and 3.99 gives 3 where rounding would
    // give 4.
    EXPECT_EQ(Text(header.gpText), "12");
    EXPECT_EQ(Text(header.xpText), "7");
    EXPECT_EQ(Text(header.upText), "3");
    EXPECT_EQ(Text(header.totalScoreText), "25"); // 3 + 3 + 7 + 12, not the stored 999
    for (const auto& image : header.skillImages)
        EXPECT_FALSE(Shown(image));
    const auto& adventurer = *DataManager::Instance().TryGetClassData(100);
    // The colour is worked out from the class table, so the check does not depend on the table's
    // starting level.
    EXPECT_EQ(Text(main.values[0]),
              std::string(9 > adventurer.level ? "<color=#3FFF00>" : "<color=#E41E3F>") + "9</color>");
    EXPECT_EQ(Text(main.captions[1]), Key("stats_stength"));
    EXPECT_NE(Text(main.values[9]).find("%</color>"), std::string::npos);     // armour durability
    EXPECT_NE(Text(main.values[14]).find("1.50</color>"), std::string::npos); // armour per shield

    Ui().setSlider(slider, 0.0f);
    EXPECT_EQ(Text(header.timeText), "2024-03-05 11:00:00");
    EXPECT_EQ(Text(header.turnCountText), "1");
    // The first line's slots are 2000 and three times -1; a slot of -1 hides its image.
    EXPECT_TRUE(Shown(header.skillImages[0]));
    EXPECT_FALSE(Shown(header.skillImages[1]));
}

TEST_F(GameLogScreenTest, ALogWithoutLinesOrAnUnreadableLineLeavesTheScreenUsable) {
    {
        auto res = Run({});
        GameLogMain& main = OpenLog(res);
        EXPECT_FALSE(Shown(main.slider));
        // With no line to take values from, the header keeps the total stored in the answer.
        EXPECT_EQ(Text(Header(main).totalScoreText), "999");
    }
    {
        auto res = Run({});
        res->LogData = nullptr;
        GameLogMain& main = OpenLog(res);
        EXPECT_FALSE(Shown(main.slider));
    }
    {
        // A class the tables lack compares with nothing: every value is white.
        GameLogMain& main = OpenLog(Run({Line(1)}, 4242));
        EXPECT_EQ(Text(main.values[0]), "<color=#FFFFFF>3</color>");
        EXPECT_FALSE(Shown(Header(main).classImage));
    }
    {
        // The first line read does not parse: nothing is shown and the slider stays where it was.
        GameLogMain& main = OpenLog(Run({"1,2,3", Line(2)}));
        // With two lines the screen would otherwise open at 1.
        EXPECT_EQ(R(main.slider).value(), 0.0f);
        EXPECT_EQ(Text(main.values[0]), "");
        // The slider still works after the failed read: moving it to the second line fills the
        // header from that line.
        Ui().setSlider(R(main.slider), 1.0f);
        EXPECT_EQ(Text(Header(main).turnCountText), "2");
    }
}

TEST_F(GameLogScreenTest, ReturnAndTheBackKeyGoBackToTheRankingOnce) {
    OpenLog(Run({Line(1)}));
    PressBackKey();
    PressBackKey();
    ASSERT_TRUE(Reached("GlobalRankScene"));
    // Further frames give a load started by the second key press time to be counted.
    stepFrames(30);
    EXPECT_EQ(loads["GlobalRankScene"], 1);
}

} // namespace
