#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunCommand.h"
#include "platform/Version.h"

namespace {

using RunResult = morvane::test::CommandResult;

RunResult run(const std::string& args, const char* errors = "2>&1") {
    return morvane::test::RunCommand("timeout 300 " + std::string(MORVANE_EXECUTABLE) + " --headless " +
                                     args + " " + errors);
}

std::filesystem::path freshFolder(const char* name) {
    auto p =
        std::filesystem::temp_directory_path() / ("morvane-auto-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

// "yyyy-MM-dd" of an instant on this machine's clock, as the game stamps its records.
std::string localDate(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name the run cannot use is refused before anything starts, with the names it knows.
TEST(AutoRun, UnknownNamesAndOptionsWithoutAutoAreRefusedWithExitCode2) {
    struct Case {
        const char* args;
        const char* said;
    };
    const Case cases[] = {
        {"--auto --difficulty Impossible", "\"Impossible\" is not one of Easy, Normal, Hard, VeryHard"},
        {"--auto --class Knight", "\"Knight\" is not one of Adventurer, Ranger"},
        {"--auto --race Gnome", "\"Gnome\" is not one of Human, Elf"},
        {"--auto --race 101", "\"101\" is not one of Human"},
        {"--difficulty Easy", "--difficulty requires --auto"},
        {"--auto --stall-seconds soon", "--stall-seconds: \"soon\" is not a whole number"},
        // A healthy run sits still for seconds at a time: a shorter limit would call it stalled.
        {"--auto --stall-seconds 0", "\"0\" is not a whole number from 10 to 100000"},
        {"--auto --stall-seconds 9", "\"9\" is not a whole number from 10 to 100000"},
        {"--auto --stall-seconds 100001", "\"100001\" is not a whole number from 10 to 100000"},
        {"--auto --class Rouges",
         "is not one of Adventurer, Ranger, Raider, Priest, Barbarian, Mage, Rogue,"},
        {"--auto --race Dwarves", "is not one of Human, Elf, Dwarf, Undead, Wood Elf, Orc"},
        {"--no-such-option", "--no-such-option"},
    };
    auto dir = freshFolder("refused");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = run(std::string("--data-dir ") + dir.string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("Ran "), std::string::npos) << r.output;
    }
    std::filesystem::remove_all(dir);
}

// A fresh folder gets a new hero of the chosen kind; the same folder later continues that run.
TEST(AutoRun, StartsTheChosenNewRunAndContinuesItOnTheSameFolder) {
    auto dir = freshFolder("new");
    RunResult first =
        run("--auto --seed 4 --frames 200 --difficulty hard --class Ranger --race Orc --data-dir " +
            dir.string());
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("New run: Hard, Orc Ranger"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Screen: GameScene"), std::string::npos) << first.output;
    const std::string saved = readFile(dir / "game_info.json");
    EXPECT_NE(saved.find("\"dungeonInfo\":{"), std::string::npos) << saved.substr(0, 300);
    EXPECT_NE(saved.find("\"nickname\":\"Auto\""), std::string::npos) << saved.substr(0, 300);

    // The saved run keeps its hero: the options that would choose a new one are named as not used.
    RunResult again =
        run("--auto --seed 4 --frames 200 --difficulty easy --race Elf --data-dir " + dir.string());
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("Continuing the saved run (--difficulty, --race not used"), std::string::npos)
        << again.output;
    EXPECT_EQ(again.output.find("New run:"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("Screen: GameScene"), std::string::npos) << again.output;
    std::filesystem::remove_all(dir);

    auto plain = freshFolder("plain");
    RunResult defaults = run("--auto --seed 4 --frames 200 --data-dir " + plain.string());
    EXPECT_NE(defaults.output.find("New run: Normal, Human Adventurer"), std::string::npos)
        << defaults.output;
    std::filesystem::remove_all(plain);
}

// The tables name a class Rogue and a race Dwarf and Wood Elf, where the code spells them
// Rouge, Drawf and WoodElf: both are taken, in any case, and the lines use the tables' names.
TEST(AutoRun, ClassesAndRacesGoByTheTablesNamesAndTheCodesSpellings) {
    struct Case {
        const char* args;
        const char* said;
    };
    const Case cases[] = {
        {"--class Rogue --race Dwarf", "New run: Normal, Dwarf Rogue"},
        {"--class ROUGE --race drawf", "New run: Normal, Dwarf Rogue"},
        {"--class rogue --race 'wood elf'", "New run: Normal, Wood Elf Rogue"},
        {"--class Mage --race WoodElf", "New run: Normal, Wood Elf Mage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto dir = freshFolder("names");
        RunResult r =
            run(std::string("--auto --seed 4 --frames 200 ") + c.args + " --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        std::filesystem::remove_all(dir);
    }
}

// Standard output goes line by line: its lines keep their places among the log's when both go
// into one pipe, and a run cut by --frames before its end still says how far it came.
TEST(AutoRun, OutputLinesComeInOrderAndARunStoppedByFramesPrintsItsLine) {
    auto dir = freshFolder("frames");
    RunResult r = run("--auto --seed 4 --frames 600 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const size_t version = r.output.find("Morvane "), seed = r.output.find("Seed: 4\n"),
                 newRun = r.output.find("New run: "), ran = r.output.find("Ran 600 frames");
    ASSERT_NE(newRun, std::string::npos) << r.output;
    EXPECT_LT(version, seed) << r.output;
    EXPECT_LT(seed, r.output.find("[log]")) << r.output;
    // The game screen's set-up logs after the run is chosen.
    EXPECT_LT(newRun, r.output.find("[log] GetNextGoldGoal")) << r.output;
    EXPECT_LT(newRun, ran) << r.output;
    const size_t line = r.output.find("run over: seed=4 turns=");
    ASSERT_NE(line, std::string::npos) << r.output;
    EXPECT_LT(ran, line);
    EXPECT_NE(r.output.find(" ended=frames\n", line), std::string::npos) << r.output.substr(line);
    std::filesystem::remove_all(dir);
}

// A data folder that is a file: the game says once that nothing will be saved, and that is all
// it has to say about it, however many files the run would read or write there.
TEST(AutoRun, ADataFolderThatIsAFileIsReportedOnceAndNothingElse) {
    auto parent = freshFolder("file");
    const auto file = parent / "not-a-folder";
    std::ofstream(file) << "x";
    RunResult r = run("--auto --seed 3 --frames 1500 --data-dir " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> errors;
    std::istringstream lines(r.output);
    for (std::string l; std::getline(lines, l);)
        if (l.find(file.string()) != std::string::npos || l.find("kept aside") != std::string::npos ||
            l.find("cannot") != std::string::npos || l.find("saved") != std::string::npos)
            errors.push_back(l);
    ASSERT_EQ(errors.size(), 1u) << r.output.substr(0, 4000);
    EXPECT_NE(errors[0].find("is not a folder; nothing will be saved this run"), std::string::npos)
        << errors[0];
    EXPECT_EQ(readFile(file), "x");
    std::filesystem::remove_all(parent);
}

// Past a file-size limit (ulimit -f) every larger save fails: the game is not killed by the
// signal in the middle of one, and it says once per file that it could not write it, not at
// every turn.
TEST(AutoRun, AFileSizeLimitFailsTheSavesWithoutKillingTheGame) {
    auto dir = freshFolder("file-size");
    RunResult r = morvane::test::RunCommand(
        "bash -c 'ulimit -f 4; timeout 300 " + std::string(MORVANE_EXECUTABLE) +
        " --headless --auto --seed 3 --frames 1500 --data-dir " + dir.string() + "' 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    EXPECT_NE(r.output.find(" ended=frames"), std::string::npos);
    int said = 0;
    std::istringstream lines(r.output);
    for (std::string l; std::getline(lines, l);)
        said += l.find("Could not write game_info.json: ") != std::string::npos;
    EXPECT_EQ(said, 1) << r.output.substr(0, 4000);
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// The fixture run with one text replaced, as a hand edit or a damaged disk leaves it.
void placeEditedRun(const std::filesystem::path& dir, const std::string& from, const std::string& to) {
    std::ofstream(dir / "app_info.json") << "{\n  \"version\": \"" << morvane::platform::version() << "\"\n}";
    std::string saved = readFile(std::string(MORVANE_TEST_FIXTURES) + "/SavedRun/game_info.json");
    const size_t at = saved.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    saved.replace(at, from.size(), to);
    std::ofstream(dir / "game_info.json") << saved;
}

// A saved run whose hero cannot play (the tables do not know it, it has no health, or its
// record is missing) would stop every start at the game screen, or be written over without a
// word: it is kept aside whole and named, and a new run is played.
TEST(AutoRun, ASavedRunWhoseHeroCannotPlayIsKeptAsideAndANewRunPlayed) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* said;
    };
    const Case cases[] = {
        {"class 999", "\"classType\": 101,\n   \"raceType\": 101,\n   \"level\": 1",
         "\"classType\": 999,\n   \"raceType\": 101,\n   \"level\": 1",
         "class 999 is not in the class table"},
        {"no health", "\"health\": 17", "\"health\": 0", "the saved hero's health is 0"},
        {"a class not unlocked", "\"classType\": 101", "\"classType\": 105", "class 101 is not unlocked"},
        {"an empty hero record", "\"characterInfo\": {", "\"characterInfo\": {}, \"unused\": {",
         "the saved hero has no class record"},
        {"a repeated key that nulls it", "\"dungeonInfo\": {", "\"characterInfo\": null, \"dungeonInfo\": {",
         "the saved game holds no hero record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = freshFolder("unplayable");
        placeEditedRun(dir, c.from, c.to);
        const std::string original = readFile(dir / "game_info.json");
        RunResult r = run("--auto --seed 2 --frames 400 --data-dir " + dir.string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("game_info.json: the saved run cannot be played (the saved "),
                  std::string::npos)
            << r.output.substr(0, 3000);
        EXPECT_NE(r.output.find(c.said), std::string::npos);
        EXPECT_NE(r.output.find("it was kept aside as game_info.json."), std::string::npos);
        EXPECT_NE(r.output.find("New run: Normal, Human Adventurer"), std::string::npos);
        EXPECT_EQ(r.output.find("Continuing the saved run"), std::string::npos);
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().ends_with(".damaged"))
                aside.push_back(entry.path().string());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original) << "kept whole";
        // The same folder now starts from the new run it saved.
        EXPECT_NE(readFile(dir / "game_info.json").find("\"nickname\":\"Auto\""), std::string::npos);
        std::filesystem::remove_all(dir);
    }
    // --continue names the same problem and stays on the title screen.
    auto dir = freshFolder("unplayable-continue");
    placeEditedRun(dir, "\"health\": 17", "\"health\": -5");
    RunResult r = run("--continue --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("The saved run cannot be continued: the saved hero's health is -5; it was kept "
                            "aside as game_info.json."),
              std::string::npos)
        << r.output.substr(0, 3000);
    EXPECT_NE(r.output.find("Screen: TitleScene"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// A whole full-auto run to game over: the same seed plays the same run, its summary line and
// its game log the same byte for byte, without a sanitizer report.
TEST(AutoRun, TheSameSeedPlaysTheSameRunToGameOver) {
    auto a = freshFolder("same-a"), b = freshFolder("same-b");
    const std::string today = localDate(std::time(nullptr));
    RunResult first = run("--auto --seed 9 --data-dir " + a.string());
    RunResult second = run("--auto --seed 9 --data-dir " + b.string());
    for (const RunResult* r : {&first, &second}) {
        EXPECT_EQ(r->exitCode, 0) << r->output.substr(r->output.size() > 3000 ? r->output.size() - 3000 : 0);
        EXPECT_EQ(r->output.find("runtime error"), std::string::npos);
        EXPECT_EQ(r->output.find("Sanitizer"), std::string::npos);
    }
    const auto line = [](const std::string& out) {
        const size_t at = out.find("run over: ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    ASSERT_NE(line(first.output), "");
    EXPECT_NE(line(first.output).find("run over: seed=9 turns="), std::string::npos) << line(first.output);
    EXPECT_NE(line(first.output).find(" ended=over"), std::string::npos) << line(first.output);
    EXPECT_EQ(line(first.output), line(second.output));
    // The skill bar charges in a run without a window too: a used skill comes back.
    EXPECT_EQ(first.output.find("this.onAssign is null."), std::string::npos);
    size_t uses = 0;
    for (size_t at = first.output.find(" uses "); at != std::string::npos;
         at = first.output.find(" uses ", at + 1))
        ++uses;
    EXPECT_GE(uses, 3u) << "skills used in the run";
    // The files carry the real date and time of each run; apart from those they are the same.
    const std::regex stamp("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d");
    const auto masked = [&](const std::string& text) { return std::regex_replace(text, stamp, "<date>"); };
    for (const char* name : {"game_log.json", "highscore_info.json"}) {
        SCOPED_TRACE(name);
        const std::string text = readFile(a / name);
        std::smatch date;
        ASSERT_TRUE(std::regex_search(text, date, stamp)) << text.substr(0, 500);
        EXPECT_TRUE(date.str().starts_with(today) || date.str().starts_with(localDate(std::time(nullptr))))
            << date.str() << " is not the date of the run";
        EXPECT_EQ(masked(text), masked(readFile(b / name)));
    }
    EXPECT_NE(readFile(a / "game_log.json").find("\"Logs\""), std::string::npos);
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

} // namespace
