/*
 * Plays a whole run unattended and names how it ended. A watcher object that survives scene
 * changes waits for the title screen, signs in to the rank server if a token is needed, then
 * continues the saved run or prepares a new hero, and from there compares snapshots of the game
 * frame by frame until it can record an end. The watcher and the free functions share one report
 * and one network-wait flag, both reset by StartAutoRunAtTitle before the watcher is created. The
 * remaining functions turn enum values into readable names and typed names back into values.
 */
#include "boot/AutoRun.h"

#include <cstdio>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "boot/NewRun.h"
#include "foundation/app/SceneParams.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/GameConstants.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/SavedRunCheck.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/records/GameInfo.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "online/NetworkManager.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/SavedFile.h"
#include "platform/Scenes.h"
#include "platform/Storage.h"
#include "platform/Task.h"
#include "platform/Text.h"

namespace morvane {
namespace {

// One object for the whole process, built on first use. A new run assigns over it in place, so a
// reference obtained through AutoRunState stays valid and shows the new run's state.
AutoRunReport& report() {
    static AutoRunReport state;
    return state;
}

// Rewritten at each poll of the sign-in and later of the submission, so it drops back to false on
// the frame the wait is over.
bool& waitingForNetwork() {
    static bool waiting = false;
    return waiting;
}

// The tables' names where the code spells a kind otherwise (kept for the saved files).
struct TableName {
    int value;
    const char* name;
};
constexpr TableName kClassTableNames[] = {{int(eClassType::Rouge), "Rogue"}};
constexpr TableName kRaceTableNames[] = {{int(eRaceType::Drawf), "Dwarf"},
                                         {int(eRaceType::WoodElf), "Wood Elf"}};

// An enum without a table gets an empty span, which sends tableName straight to the code's own
// spelling; difficulties take this way.
template <class E> std::span<const TableName> tableNames() {
    if constexpr (std::is_same_v<E, eClassType>)
        return kClassTableNames;
    else if constexpr (std::is_same_v<E, eRaceType>)
        return kRaceTableNames;
    else
        return {};
}

template <class E> std::string tableName(E value) {
    for (const TableName& t : tableNames<E>())
        if (t.value == int(value))
            return t.name;
    return platform::enumName(value);
}

// "Wood Elf", "wood elf" and "WoodElf" are one name.
std::string withoutSpaces(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != ' ')
            out += c;
    return out;
}

// Both sides are compared without case, and with the spaces taken out of the typed name and the
// table's name. "wood elf" becomes "woodelf" and matches WoodElf, while "dwarf" matches Drawf only
// through its table name. Entries with negative values are skipped, so they cannot be chosen by
// name.
template <class E> std::optional<E> fromName(const std::string& name) {
    const std::string given = withoutSpaces(name);
    for (const auto& entry : EnumNames<E>::entries)
        if (int(entry.value) >= 0 &&
            (platform::equalsIgnoreCase(entry.name, given) ||
             platform::equalsIgnoreCase(withoutSpaces(tableName(entry.value)), given)))
            return entry.value;
    return std::nullopt;
}

// Applies the same filter on negative values as fromName, so each name listed here is one that
// fromName accepts.
template <class E> std::string names() {
    std::string text;
    for (const auto& entry : EnumNames<E>::entries)
        if (int(entry.value) >= 0)
            text += (text.empty() ? "" : ", ") + tableName(entry.value);
    return text;
}

const char* endName(eAutoRunEnd end) {
    switch (end) {
    case eAutoRunEnd::Over:
        return "over";
    case eAutoRunEnd::Stuck:
        return "stuck";
    case eAutoRunEnd::Stall:
        return "stall";
    case eAutoRunEnd::Frames:
        return "frames";
    case eAutoRunEnd::Unplayable:
        return "unplayable";
    // None arrives here: a summary made before the run's end reads "ended=playing".
    default:
        return "playing";
    }
}

// Everything whose change means the run moved on; equal snapshots over a long stretch are a
// stall.
struct Progress {
    std::string scene;
    int turnCount = 0;
    int turn = 0;
    bool moving = false;
    int health = 0, armor = 0;
    float gold = 0, upgrade = 0, exp = 0;
    int movers = 0;
    size_t traced = 0;
    bool popup = false;
    bool over = false;

    // A new field must be added to both tuples at the same position, or its changes will not count
    // as progress. The floats are compared exactly, so even the smallest gain of gold or
    // experience restarts the stall clock.
    bool operator==(const Progress& o) const {
        return std::tie(scene, turnCount, turn, moving, health, armor, gold, upgrade, exp, movers, traced,
                        popup, over) == std::tie(o.scene, o.turnCount, o.turn, o.moving, o.health, o.armor,
                                                 o.gold, o.upgrade, o.exp, o.movers, o.traced, o.popup,
                                                 o.over);
    }
};

// Without a player manager or a hero record the fields concerned keep their defaults, so snapshots
// can also be taken and compared outside the game screen.
Progress snapshot() {
    Progress p;
    p.scene = platform::SceneManager::Instance().activeSceneName();
    TurnManager& turns = TurnManager::Instance();
    p.turnCount = turns.GetTurnCount();
    p.turn = int(turns.CurrentTurn());
    GameManager& game = GameManager::Instance();
    p.over = game.isGameOver;
    p.popup = game.AnyPopupOpened();
    if (PlayerManager* player = PlayerManager::Instance())
        p.moving = player->didPlayerAction;
    if (auto hero = game.GetHeroRecord()) {
        p.health = hero->health;
        p.armor = hero->armor;
        p.gold = hero->goldPoint;
        p.upgrade = hero->upgradePoint;
        p.exp = hero->expPoint;
    }
    p.movers = Board::MoverCount();
    p.traced = Board::Instance().GetList().size();
    return p;
}

// Describes the moment of a stall in more detail than Progress does: pending turns, input state,
// queued popups and the time scale appear here but do not count as progress. The parts for
// GameMain and PlayerManager are left out when those do not exist.
std::string turnState() {
    TurnManager& turns = TurnManager::Instance();
    GameManager& game = GameManager::Instance();
    std::string state =
        platform::format("scene={0} turn={1} count={2}", platform::SceneManager::Instance().activeSceneName(),
                         turns.CurrentTurn(), turns.GetTurnCount());
    if (GameMain* main = GameMain::instance())
        state += platform::format(" pending={0} specialTurn={1}", int(main->IsTurnPending()),
                                  int(main->IsSpecialEnemyTurnRunning()));
    if (PlayerManager* player = PlayerManager::Instance())
        state += platform::format(" input={0} move={1} ignoreInput={2} queued={3}",
                                  player->IsInputOpen() ? "open" : "closed", int(player->didPlayerAction),
                                  int(player->ignoreInput), player->popupTypesQueue.size());
    state +=
        platform::format(" movers={0} traced={1} popup={2} gameOver={3} timeScale={4}", Board::MoverCount(),
                         Board::Instance().GetList().size(), int(game.AnyPopupOpened()), int(game.isGameOver),
                         platform::Runtime::Instance().timeScale());
    return state;
}

// Starts the run once the title screen is up, then watches it every frame until it ends.
class AutoRunWatcher : public platform::Component {
public:
    AutoRunChoice choice;
    double stallSeconds = kAutoRunStallSeconds;

    void Update() override {
        AutoRunReport& state = report();
        // The first end recorded is final: the watcher lives on but no longer touches the report.
        if (state.ended != eAutoRunEnd::None)
            return;
        if (!started) {
            // Both must hold in the same frame, because StartRun asks for a scene change and must
            // not do so while another is under way.
            if (platform::SceneManager::Instance().activeSceneName() != "TitleScene" ||
                SceneTransitionManager::Instance().IsBusy())
                return;
            // The stall check has not begun at this point, so time spent on the sign-in does not
            // count towards the stall limit.
            if (!SignedInToTheRankServer())
                return;
            // Set before the call, so that StartRun runs once whichever of its branches it leaves
            // by.
            started = true;
            StartRun();
        }
        // Also runs on the starting frame. Its first snapshot carries a scene name and so differs
        // from the empty `last`, which starts the stall clock now rather than at time zero.
        Watch(state);
    }

private:
    // The menu signs in to the rank server when token.json is missing; the full-auto path never
    // visits the menu, so it signs in here and waits for the answer (or its time-out), so that
    // the run's submission has a token.
    bool SignedInToTheRankServer() {
        NetworkManager& network = NetworkManager::Instance();
        // The request is sent at most once; later calls only poll. Its outcome is not examined, so
        // a sign-in that failed also lets the run start.
        if (!signInStarted) {
            signInStarted = true;
            if (network.IsConfigured() && !platform::Storage::Instance().Exists(NetworkManager::TOKEN_FILE))
                signIn = network.SignInRankServer();
        }
        waitingForNetwork() = signIn.pending() || network.PendingSignIns() > 0;
        return !waitingForNetwork();
    }

    // The saved file decides between three starts: with a dungeon the run continues, without one
    // the saved game is kept and given a new hero, and a file that does not parse is replaced by a
    // fresh game record.
    void StartRun() {
        GameManager& game = GameManager::Instance();
        auto saved = std::make_shared<GameInfo>();
        const bool parsed = platform::SavedFile::ReadRecord(GameConstants::GAME_INFO_PATH, *saved) ==
                            platform::SavedFile::Read::Parsed;
        // A run whose hero cannot play is kept aside and named; a new run is played instead.
        if (parsed && saved->dungeonInfo)
            if (std::optional<std::string> problem = SavedHeroProblem(*saved, false))
                SetAsideUnplayableRun(*saved, *problem);
        // Tested again because the record may have changed above: once it has no dungeonInfo,
        // control falls through to the new run.
        if (parsed && saved->dungeonInfo) {
            std::printf("Continuing the saved run%s\n", unusedChoices().c_str());
            game.UpdateGameInfo(saved);
            // The flag in GameSceneParam is what sets the two loads apart: false for a continued
            // run, true for a new one.
            SceneTransitionManager::Instance().LoadScene("GameScene", true,
                                                         std::make_shared<GameSceneParam>(false), true);
            return;
        }
        // The home screen's start, without its screen: the saved game keeps its classes and marks.
        if (parsed)
            game.UpdateGameInfo(saved);
        else
            game.CreateGameInfo();
        const eClassType classType = choice.classType.value_or(eClassType::Adventurer);
        const eDifficulty difficulty = choice.difficulty.value_or(eDifficulty::Normal);
        // The race is handed on still optional, since its default depends on the class and is
        // settled when the hero is set up.
        std::shared_ptr<CharacterInfo> hero = PrepareNewRun(classType, difficulty, choice.raceType, "Auto");
        if (!hero) {
            Refuse("the class " + ClassName(classType) + " could not be set up");
            return;
        }
        // The race is read from the finished hero and not from the choice, so the line is right
        // even when no race was given.
        std::printf("New run: %s, %s %s\n", platform::enumName(difficulty).c_str(),
                    RaceName(hero->classInfo->raceType).c_str(), ClassName(classType).c_str());
        SceneTransitionManager::Instance().LoadScene("GameScene", true,
                                                     std::make_shared<GameSceneParam>(true), true);
    }

    // Writes to the same object that Update and Watch hold as `state`, so the next Update already
    // sees the run as ended.
    void Refuse(const std::string& reason) {
        report().ended = eAutoRunEnd::Unplayable;
        report().refusal = reason;
    }

    // A saved run keeps its own hero: the options given for a new one are named as not used.
    std::string unusedChoices() const {
        std::string given;
        for (const auto& [option, set] : {std::pair{"--difficulty", choice.difficulty.has_value()},
                                          std::pair{"--class", choice.classType.has_value()},
                                          std::pair{"--race", choice.raceType.has_value()}})
            if (set)
                given += (given.empty() ? "" : ", ") + std::string(option);
        // With a difficulty and a race given, the text begins " (--difficulty, --race not used";
        // the leading space joins it to the printed sentence, and an empty string leaves that
        // sentence as it is.
        return given.empty()
                   ? std::string()
                   : " (" + given +
                         " not used: they choose a new run's hero, and the saved run keeps its own)";
    }

    void Watch(AutoRunReport& state) {
        GameManager& game = GameManager::Instance();
        // The game screen would wait on the menu for a player: the run ends at once, saying why.
        if (!game.runRefusal.empty()) {
            Refuse(game.runRefusal);
            return;
        }
        // Game over alone is not the end: the settlement has to finish first, and only then is the
        // count of pending submissions consulted.
        const bool settled = game.isGameOver && !game.IsSettlementPending();
        // Requires that play was seen on the game screen, so a game-over flag already set before
        // that cannot end the run.
        if (settled && seenGameScreen) {
            // The submission's answer, or its time-out, ends the run.
            waitingForNetwork() = NetworkManager::Instance().PendingSubmissions() > 0;
            if (!waitingForNetwork())
                state.ended = eAutoRunEnd::Over;
            // Returning here keeps the stall check out of the wait for the submission.
            return;
        }
        const std::string scene = platform::SceneManager::Instance().activeSceneName();
        // The figures are copied only during play, so after game over the report keeps the last
        // ones read before it.
        if (scene == "GameScene" && !game.isGameOver) {
            seenGameScreen = true;
            state.turns = TurnManager::Instance().GetTurnCount();
            state.score = int(ScoreManager::Instance().totalScore);
            if (auto hero = game.GetHeroRecord())
                state.level = hero->expLevel;
            PlayerManager* player = PlayerManager::Instance();
            // Checked ahead of the snapshots, so a stuck board is reported at once and not as a
            // stall after the full limit.
            if (player && player->autoStuck) {
                state.ended = eAutoRunEnd::Stuck;
                return;
            }
        }
        const Progress now = snapshot();
        // Unscaled time runs on while the game's clock is stopped, so a freeze under a stopped
        // clock is measured too.
        const double t = platform::Runtime::Instance().unscaledTime();
        // With the default limit of 600, a snapshot that last changed at 1000 seconds ends the run
        // on the first frame at or after 1600.
        if (!(now == last)) {
            last = now;
            lastChange = t;
        } else if (t - lastChange >= stallSeconds) {
            state.stallState = turnState();
            state.ended = eAutoRunEnd::Stall;
        }
    }

    bool started = false;
    bool signInStarted = false;
    // Starts out finished, so pending() is false when no sign-in is needed.
    platform::Task<platform::Unit> signIn = platform::Task<platform::Unit>::FromValue(platform::Unit{});
    bool seenGameScreen = false;
    Progress last;
    double lastChange = 0.0;
};

} // namespace

std::optional<eDifficulty> DifficultyFromName(const std::string& name) {
    return fromName<eDifficulty>(name);
}
std::optional<eClassType> ClassFromName(const std::string& name) {
    return fromName<eClassType>(name);
}
std::optional<eRaceType> RaceFromName(const std::string& name) {
    return fromName<eRaceType>(name);
}
std::string DifficultyNames() {
    return names<eDifficulty>();
}
std::string ClassNames() {
    return names<eClassType>();
}
std::string RaceNames() {
    return names<eRaceType>();
}
std::string ClassName(eClassType type) {
    return tableName(type);
}
std::string RaceName(eRaceType type) {
    return tableName(type);
}

void StartAutoRunAtTitle(const AutoRunChoice& choice, double stallSeconds) {
    report() = AutoRunReport();
    waitingForNetwork() = false;
    auto& watcher = platform::Object::CreateWith<AutoRunWatcher>("AutoRun");
    watcher.choice = choice;
    watcher.stallSeconds = stallSeconds;
    // The watcher starts on the title screen and judges the run on the game screen, so it must
    // outlive the scene loads between them.
    watcher.object().dontDestroyOnLoad();
}

const AutoRunReport& AutoRunState() {
    return report();
}

bool AutoRunWaitsForNetwork() {
    return waitingForNetwork();
}

void MarkAutoRunStoppedByFrames() {
    // A run that ended by itself before the limit keeps its own reason.
    if (report().ended == eAutoRunEnd::None)
        report().ended = eAutoRunEnd::Frames;
}

// Reads the report it is given, not the shared one. Seed 7 with 12 turns, score 340 and level 3
// after a game over gives "run over: seed=7 turns=12 score=340 level=3 ended=over".
std::string AutoRunSummary(uint64_t seed, const AutoRunReport& state) {
    return platform::format("run over: seed={0} turns={1} score={2} level={3} ended={4}", seed, state.turns,
                            state.score, state.level, endName(state.ended));
}

} // namespace morvane
