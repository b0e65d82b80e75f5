/*
 * Drives the game screen from its construction through each turn to the end of the run. Init
 * checks the saved hero, builds or restores the run and subscribes the handlers, and Start fills
 * the display on the first frame. After that the turns go round: OnPlayerTurnState waits for the
 * board to settle, OnPlayerTurnReady saves and opens input, and OnPlayerEndTurn starts
 * CoUpdateTurn, which hands over to the enemies, the special enemies or the player again. The
 * flags turnPending and specialTurnRunning keep input shut in between, and isGameOver is tested
 * again after steps that may have ended the run.
 */
#include "game/GameMain.h"

#include <cmath>
#include <utility>

#include "board/Block.h"
#include "board/BlockTypeSelector.h"
#include "board/Board.h"
#include "board/UIBlockGenerator.h"
#include "enemies/EnemyBlock.h"
#include "enemies/EnemyBlockFactory.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyServices.h"
#include "enemies/SpecialEnemyManager.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/RunEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/data/FormulaManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameLogAnalytics.h"
#include "foundation/game/GameLogger.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/SavedRunCheck.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/game/TurnManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/SystemMessages.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "foundation/storage/SavedBounds.h"
#include "game/ChoicePopups.h"
#include "game/GameDebugHooks.h"
#include "game/GameLoopServices.h"
#include "game/GameTutorials.h"
#include "game/TurnStates.h"
#include "hero/Character.h"
#include "hero/StatOffsets.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Numbers.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Audio.h"

namespace morvane {
namespace {

// The screen that last ran Awake. OnDestroy empties it only while it still names the screen being
// destroyed, so a newer screen that woke earlier keeps its entry.
platform::Handle<GameMain> newest;

IGameScreenHud* hud() {
    return GameLoopServices::Hud().Get();
}

void playSound(GameSceneLibrarySounds sound) {
    platform::Audio::Instance().PlaySound(int(sound));
}

// Single-precision mean, halves to even; 0 without values.
int roundedMean(long long sum, size_t count) {
    // Without this test 0 / 0 would give a NaN, whose conversion to int is undefined.
    if (count == 0)
        return 0;
    return int(std::nearbyint(float(sum) / float(count)));
}

} // namespace

GameMain* GameMain::instance() {
    return newest.get();
}

// Null until Init has made the hero; a refused Init may leave it that way.
std::shared_ptr<ClassInfo> GameMain::GetClassInfo() const {
    return character ? character->characterInfo->classInfo : nullptr;
}

void GameMain::Awake() {
    platform::Application::setTargetFrameRate(60);
    platform::Application::setRunInBackground(true);
    newest = handle<GameMain>();
    // A player who never stored a speed gets 1.5. OnDisable hands this same value back to the
    // runtime.
    GameManager::timeScale = PlayerPrefsManager::Instance().GetFloat("game_speed", 1.5f);
}

// ---- building or restoring the run --------------------------------------------------------

void GameMain::Init(std::shared_ptr<GameSceneParam> gameSceneParam) {
    // The checks up to SavedHeroProblem come before the hero, the service tokens and the event
    // handlers exist, so a refusal there leaves none of them behind. RestoreRun is the one step
    // that can still refuse later, and initialised is set only after all of them have passed.
    GameManager& game = GameManager::Instance();
    const std::shared_ptr<GameInfo>& gameInfo = game.GetGameInfo();
    // Drops the reason left by an earlier refusal, so that it is not taken for one of this visit.
    game.runRefusal.clear();
    if (!gameSceneParam) {
        Debug::LogError(
            "GameMain.Init: the game screen was opened without its GameSceneParam; a new run starts.");
        gameSceneParam = std::make_shared<GameSceneParam>(true);
    }
    if (!gameInfo) {
        Refuse("the saved game holds no hero record"); // there is none
        return;
    }
    // Only a continued run needs a dungeon record already; a new one gets its own from
    // CreateDungeonInfo below.
    if (!gameSceneParam->isNewGame && !gameInfo->dungeonInfo) {
        Refuse("there is no saved run to continue");
        return;
    }
    // A hero the tables cannot build would stop the screen at its first frame, every time the
    // file is opened: the file goes aside and the run is not played.
    if (std::optional<std::string> problem = SavedHeroProblem(*gameInfo, gameSceneParam->isNewGame)) {
        // Only a continued run is set aside. When a new run is refused there is no run in progress
        // to move away.
        if (!gameSceneParam->isNewGame)
            SetAsideUnplayableRun(*gameInfo, *problem);
        Refuse(*problem);
        return;
    }
    if (gameInfo->characterInfo->difficulty == eDifficulty::Easy)
        GameManager::showEscapeFromBeginner = false;
    playSound(GameSceneLibrarySounds::start1);
    isNewGame = gameSceneParam->isNewGame;
    // May be null. A new run then goes on without the class level, while RestoreRun refuses to
    // continue.
    std::shared_ptr<UnlockedClassInfo> unlocked = game.GetUnlockedClassInfoFromSelectedClassType();
    character = std::make_shared<Character>(gameInfo->characterInfo);
    game.character = character;
    // The damage log lives across screens; it is made here at the latest, so every hit is kept.
    GameLogger::Instance();
    if (isNewGame)
        game.CreateDungeonInfo();

    // The services and both tokens are members, so they stay in place while this screen lives;
    // OnDestroy gives them up.
    enemyServices = std::make_unique<EnemyGameServices>();
    gameLoopToken = game.services.gameLoop.Install(*this);
    moversToken = EnemyTurnServices::Movers().Install(rewardMovers);
    // The handlers are in place before the board and the run are built, so events sent during the
    // building reach them. The hero must exist by now, because the health handlers use it without
    // a null check.
    AddEventHandlers();

    platform::Object* board = container.get();
    // Uses a container of its own, under this object, when the scene supplied none.
    if (!board)
        board = &platform::Object::Create("Container", &object());
    Board::Instance().Initialize(kMaxRow, kMaxCol, *board, cellPrefab, character);
    if (PlayerManager* player = playerManager.get()) {
        Board::Instance().SetRoutineHost(player->handle<platform::Component>());
        SpecialEnemyManager::Instance().SetRoutineHost(player->handle<platform::Component>());
        Board::Instance().SetMoverGenerator(player->uiBlockGenerator);
    }
    // A false result means RestoreRun has already asked for the menu, so Init stops here with
    // initialised unset and no turn state installed.
    if (isNewGame)
        StartNewRun(unlocked);
    else if (!RestoreRun(unlocked))
        return;
    if (unlocked) {
        // The class level comes from the unlocked class and overwrites the one in the hero's
        // record, for new and continued runs alike.
        character->characterInfo->classInfo->level = unlocked->level;
        // Game over adds the run's kills to these.
        SavedBound(unlocked->killedEnemyCount, savedRange::kKillCount, "unlocked class", "killedEnemyCount");
        SavedBound(unlocked->playCount, savedRange::kKillCount, "unlocked class", "playCount");
    }
    // The developers' offsets outlive runs: a run that starts with one set is not a clean run.
    if (StatOffsets::AnyNonZero())
        GameDebugHooks::MarkRun();

    // The managers are set up only now, when the hero and the board are both complete.
    if (PlayerManager* player = playerManager.get())
        player->Init(character);
    if (EnemyManager* enemies = enemyManager.get())
        enemies->Init(character);
    game.Init(character);
    game.gameMain = handle<platform::Component>();
    if (GameTutorials* tutorials = gameTutorials.get())
        if (TutorialBubble* bubble = tutorials->Bubble())
            bubble->Init(game.canvas, game.uiCamera);
    EnemyBlockFactory::Instance().Init();
    // Both block-change toggles start switched off on each visit, before the debug buttons are
    // wired. The hooks handle is empty outside development builds.
    game.useChangeBlockToggle = false;
    game.useChangeBlockToggle2 = false;
    if (GameDebugHooks* hooks = debugHooks.get())
        hooks->Wire(character);
    ScoreManager::Instance().UpdateTotalScore();
    // The restored slots show their charge, capped to the cooldown in effect.
    SkillSlotManager::Instance().UpdateAllCooldownTextUI();
    character->PlayHeartBeatSound();
    // OnClickReset does nothing until this is set, so a half-built screen cannot be left by the
    // Escape key.
    initialised = true;

    // The first turn of a visit is not announced: no settle wait and no save here; the save of
    // the first frame and the open input stand in for them.
    TurnManager& turns = TurnManager::Instance();
    turns.SetState(std::make_shared<PlayerTurnState>(false, !isNewGame));
    turns.Update();
}

// Only records the reason and asks for the menu scene; it does not stop the caller, which has to
// return by itself. The reason is kept in GameManager because this screen goes away with the scene
// change.
void GameMain::Refuse(const std::string& reason) {
    Debug::LogError("GameMain.Init: " + reason + "; back to the menu.");
    GameManager::Instance().runRefusal = reason;
    SceneTransitionManager::Instance().LoadScene("MenuScene", true, nullptr, true);
}

void GameMain::StartNewRun(const std::shared_ptr<UnlockedClassInfo>& unlocked) {
    (void)unlocked;
    // The difficulty is copied first because the block type selector is set up from it, and the
    // cells are made before the blocks that fill them. TurnManager.Init is called on this path and
    // not in RestoreRun.
    GameManager& game = GameManager::Instance();
    game.isGameOver = false;
    game.Difficulty = character->characterInfo->difficulty;
    TurnManager::Instance().Init();
    BlockTypeSelector::Instance().Init(game.Difficulty);
    character->Init();
    Board& board = Board::Instance();
    board.CreateCells();
    board.CreateBoardForNewbie();
    GameLogAnalytics::Instance().InitializeNewLog();
}

bool GameMain::RestoreRun(const std::shared_ptr<UnlockedClassInfo>& unlocked) {
    // Returns false when the hero's class is not unlocked. By then the cells and blocks have been
    // made, but the hero has not been restored and the managers have not been set up.
    GameManager& game = GameManager::Instance();
    // A saved run is one that has not ended.
    game.isGameOver = false;
    game.Difficulty = character->characterInfo->difficulty;
    Board& board = Board::Instance();
    board.CreateCells();
    BlockTypeSelector::Instance().Init(game.Difficulty);
    board.CreateBoardFromGameInfo();
    if (!unlocked) {
        Refuse("the hero's class is not unlocked; the run cannot be continued");
        return false;
    }
    if (DungeonInfo* run = game.GetDungeonInfo()) {
        // These counters come from the save file and pass through SavedBound before Start and
        // WriteSpecialCountdownText compute with the first two.
        SavedBound(run->specialEnemyAppearence, savedRange::kSpecialEnemyCount, "run",
                   "specialEnemyAppearence");
        SavedBound(run->specialEnemyAppearenceCountDown, savedRange::kSpecialEnemyCountdown, "run",
                   "specialEnemyAppearenceCountDown");
        SavedBound(run->killedEnemyCount, savedRange::kKillCount, "run", "killedEnemyCount");
    }
    character->Restore();
    GameLogAnalytics::Instance().LoadFromFile();
    return true;
}

// ---- the screen's lifecycle ---------------------------------------------------------------

void GameMain::Start() {
    // The listener is added ahead of the readiness test, so a screen that stops there has one too.
    // The toast is remembered so that OnDestroy can tell whether the installed toast is still the
    // same.
    if (ISystemMessage* toast = SystemMessages::Toast().Get()) {
        messageClosedSource = toast;
        messageClosedListener = toast->OnAllMessagesProcessed().add([this] { HandleMessageClosed(); });
    }
    // Everything below uses the hero and the dungeon record without null checks, so this test has
    // to stay ahead of it.
    if (!ReadyForFirstFrame())
        return;
    GameManager& game = GameManager::Instance();
    PlayerPrefsManager& prefs = PlayerPrefsManager::Instance();
    platform::Audio::Instance().SetMusicVolume(prefs.GetFloat("music_vol", 0.0f));
    platform::Audio::Instance().SetSoundVolume(prefs.GetFloat("sfx_vol", 0.0f));
    CharacterInfo& hero = *character->characterInfo;
    const int difficulty = int(hero.difficulty);
    FormulaManager& formulas = FormulaManager::Instance();
    // The three goals are worked out again from the levels and the difficulty, which replaces
    // whatever the record held. The casts drop any fraction.
    hero.goldGoal = int(formulas.GetNextGoldGoal(hero.goldLevel, difficulty));
    hero.expGoal = int(formulas.GetNextExpGoal(hero.expLevel, difficulty));
    hero.upgradeGoal = int(formulas.GetNextUpgradeGoal(hero.upgradeLevel, difficulty));
    if (IGameScreenHud* display = hud())
        display->UpdateBottomUI();

    DungeonInfo& run = *game.GetDungeonInfo();
    txtTurnState = LocalizationManager::Instance().GetLocalizedText("ingame_player_turn");
    textScore = std::to_string(int(run.scoreGp + run.scoreXp + run.scoreUp));
    if (IGameScreenHud* display = hud()) {
        display->SetTurnStateText(txtTurnState);
        display->SetScoreText(int(run.scoreGp + run.scoreXp + run.scoreUp));
    }
    if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
        tutorials->CheckNewGameStartTutorial();
    game.isGameStart = true;
    // The display has already received the goals, the turn text and the score at this point, so an
    // implementation must accept those calls before its own Init.
    if (IGameScreenHud* display = hud())
        display->Init();

    TurnManager& turns = TurnManager::Instance();
    // Remembered so that the end of Start can compare it with the count in the dungeon record.
    firstFrameTurnCount = turns.GetTurnCount();
    txtTurnCount = std::to_string(firstFrameTurnCount);
    if (IGameScreenHud* display = hud())
        display->SetTurnCountText(firstFrameTurnCount);
    // At count 0 no move has been finished yet, so the countdown is set afresh. At any later count
    // the restored countdown is kept.
    if (firstFrameTurnCount == 0)
        run.specialEnemyAppearenceCountDown =
            int(game.GetNextSpecialEnemyAppearanceTurn(run.specialEnemyAppearence));
    // The record holds the waiting special enemy's data only, so its block is created again from
    // the id. This comes before the countdown text, which may show the same enemy's portrait.
    if (run.waitingSpecialEnemyInfo)
        EnemyBlockFactory::Instance().CreateSpecialEnemyBlock(run.waitingSpecialEnemyInfo->id);
    WriteSpecialCountdownText();
    ScoreManager::Instance().UpdateTotalScore();
    Events::Send<eEventType::UPDATE_TOTAL_SCORE>();
    // The first turn of a visit is not announced, so full-auto play starts it here.
    if (game.isAuto)
        if (PlayerManager* player = playerManager.get())
            player->StartAutoTurn();
    // Saves only when the record's count differs from the turn manager's, so coming back at an
    // already recorded turn writes no file.
    if (run.turnCount != firstFrameTurnCount) {
        try {
            game.SaveGame();
        } catch (const SaveFileError&) {
            // Logged by the save; the run goes on and the next turn saves again.
        }
    }
}

void GameMain::WriteSpecialCountdownText() {
    GameManager& game = GameManager::Instance();
    DungeonInfo* run = game.GetDungeonInfo();
    if (!run)
        return;
    // The ordinal is that of the next special enemy. With specialEnemyAppearence at 3 and a
    // countdown of 5, the text speaks of the 4th monster and 5 turns.
    const int ordinal = run->specialEnemyAppearence + 1;
    std::string thumb;
    // At 0 or below the enemy is due and waiting. A portrait is named only if there is a waiting
    // enemy and the table has its row; otherwise the name stays empty, which hides the portrait.
    if (run->specialEnemyAppearenceCountDown <= 0) {
        SetNextSpecialAppearTurnText(platform::format("{0}번째 스페셜 몬스터 등장 대기중", ordinal));
        if (run->waitingSpecialEnemyInfo)
            if (auto row =
                    DataManager::Instance().dicSpecialEnemyDatas.TryGet(run->waitingSpecialEnemyInfo->id))
                thumb = row->sprite_name;
    } else {
        SetNextSpecialAppearTurnText(platform::format("The {0}th special monster will appear in {1} turns.",
                                                      ordinal, run->specialEnemyAppearenceCountDown));
    }
    if (IGameScreenHud* display = hud())
        display->ShowWaitingSpecialEnemyThumb(thumb);
}

// Escape goes through the same method as the menu button, and so under the same limits on when the
// screen may be left.
void GameMain::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape))
        OnClickReset();
}

void GameMain::OnApplicationPause(bool paused) {
    // Acts only on the return to the application; going into the pause changes nothing here.
    if (!paused)
        ResetPlayerAction();
}

void GameMain::OnDisable() {
    // An open choice popup stops game time, so leaving the screen with one open would otherwise
    // carry the stopped clock into the next scene.
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    BlockTypeSelector::Instance().ClearBlockTypeDistributions();
    // Only this screen's own handlers go: other subscribers of these ids keep theirs.
    Events::Unsubscribe<eEventType::OPEN_ITEM_SHOP_POPUP>(bind<&GameMain::OnOpenItemShopPopup>(this));
    Events::Unsubscribe<eEventType::OPEN_SKILL_POPUP>(bind<&GameMain::OnOpenSkillPopup>(this));
    Events::Unsubscribe<eEventType::OPEN_UPGRADE_POPUP>(bind<&GameMain::OnOpenUpgradePopup>(this));
}

void GameMain::OnDestroy() {
    // Only from the toast it was added to (a newer one never had it).
    if (ISystemMessage* toast = SystemMessages::Toast().Get(); toast && toast == messageClosedSource)
        toast->OnAllMessagesProcessed().remove(messageClosedListener);
    messageClosedSource = nullptr;
    // The routines stop before the slots are emptied and the enemy services destroyed, because a
    // turn still in progress works with both.
    updateTurnRoutine.stop();
    playerTurnCoroutine.stop();
    gameLoopToken.Reset();
    moversToken.Reset();
    enemyServices.reset();
    SkillSlotManager::Instance().Clear();
    if (newest.get() == this)
        newest = {};
}

// ---- events and the turn cycle ------------------------------------------------------------

void GameMain::AddEventHandlers() {
    AddSkillItemUpgradeHandlers();
    Events::Subscribe<eEventType::GAME_OVER>(bind<&GameMain::OnGameOver>(this));
    Events::Subscribe<eEventType::DECREASE_PLAYER_HEALTH>(bind<&GameMain::OnDecreasePlayerHealth>(this));
    Events::Subscribe<eEventType::INCREASE_PLAYER_HEALTH>(bind<&GameMain::OnIncreasePlayerHealth>(this));
    Events::Subscribe<eEventType::ENEMY_TURN_STATE>(bind<&GameMain::OnEnemyTurnState>(this));
    Events::Subscribe<eEventType::PLAYER_TURN_STATE>(bind<&GameMain::OnPlayerTurnState>(this));
    Events::Subscribe<eEventType::UPDATE_TURN_COUNT>(bind<&GameMain::OnUpdateTurnCount>(this));
    Events::Subscribe<eEventType::CREATE_UI_TEXT_SPIKE>(bind<&GameMain::OnCreateUITextSpike>(this));
    Events::Subscribe<eEventType::UPDATE_HEALTH>(bind<&GameMain::OnUpdateHealth>(this));
    Events::Subscribe<eEventType::BONUS>(bind<&GameMain::OnBonus>(this));

    Events::Subscribe<eEventType::ESCAPE_FROM_BEGINNER>(bind<&GameMain::OnEscapeFromBeginner>(this));
    Events::Subscribe<eEventType::OPEN_UPGRADE_POPUP>(bind<&GameMain::OnOpenUpgradePopup>(this));
    Events::Subscribe<eEventType::OPEN_SKILL_POPUP>(bind<&GameMain::OnOpenSkillPopup>(this));
    Events::Subscribe<eEventType::OPEN_ITEM_SHOP_POPUP>(bind<&GameMain::OnOpenItemShopPopup>(this));
    // The callbacks capture a handle and not a bare pointer, because their owners can outlive this
    // screen; SpecialEnemyManager, for one, is a singleton. Once the screen is gone,
    // turnAllowsInput answers false.
    platform::Handle<GameMain> self = handle<GameMain>();
    if (ChoicePopups* popups = choicePopups.get()) {
        popups->uiUpgrade.onClose = [self] { with(self, [](GameMain& g) { g.ApplyUpgradeChoice(); }); };
        popups->uiItemShop.onClose = [self] { with(self, [](GameMain& g) { g.ApplyItemShopChoice(); }); };
        popups->uiLevelUp.onClose = [self] { with(self, [](GameMain& g) { g.ApplyLevelUpChoice(); }); };
    }
    if (PlayerManager* player = playerManager.get()) {
        player->onEndTurn = [self] { with(self, [](GameMain& g) { g.OnPlayerEndTurn(); }); };
        player->turnAllowsInput = [self] {
            GameMain* g = self.get();
            return g && g->TurnAllowsInput();
        };
    }
    SpecialEnemyManager::Instance().onEndTurn = [self] {
        with(self, [](GameMain& g) { g.OnSpecialEnemyEndTurn(); });
    };
    if (EnemyManager* enemies = enemyManager.get())
        enemies->onEndTurn = [self] { with(self, [](GameMain& g) { g.OnEnemyEndTurn(); }); };
}

bool GameMain::TurnAllowsInput() const {
    // The turn type alone is not enough. It still reads Player while CoUpdateTurn runs and during
    // a special enemies' turn that directly follows the player's move, so turnPending and
    // specialTurnRunning cover those two stretches.
    TurnManager& turns = TurnManager::Instance();
    return !turnPending && !specialTurnRunning && !GameManager::Instance().isGameOver &&
           turns.CurrentTurn() == eTurnType::Player &&
           dynamic_cast<PlayerTurnState*>(turns.GetState().get()) != nullptr;
}

void GameMain::OnPlayerTurnState(short, const std::string& text) {
    // A second event replaces a wait still running, so OnPlayerTurnReady is not reached twice for
    // one turn.
    playerTurnCoroutine.stop();
    struct Ready {
        // The handle and the text are parameters taken by value, so they are copied into the
        // coroutine's frame and outlive this call. The captures of a coroutine lambda would end
        // with the lambda object.
        static platform::Co Wait(platform::Handle<GameMain> self, std::string text) {
            co_await Board::Instance().WaitForAllMoveCompleteBlockAndMovers(nullptr);
            // The save holds what the upkeep gave, the regeneration included.
            auto healed = [self] {
                // A missing screen or player counts as healed, so the wait can end after either
                // has been destroyed.
                GameMain* g = self.get();
                PlayerManager* player = g ? g->playerManager.get() : nullptr;
                return !player || !player->RegenerationInFlight();
            };
            if (!healed())
                co_await platform::until(healed);
            with(self, [&text](GameMain& g) { g.OnPlayerTurnReady(text); });
        }
    };
    playerTurnCoroutine = StartRoutine(Ready::Wait(handle<GameMain>(), text));
}

void GameMain::WriteAverageDurabilityAndPiercing() {
    long long durability = 0, piercing = 0;
    size_t count = 0;
    // Only blocks whose record is an EnemyBlockInfo are summed and counted, so others do not pull
    // the mean down. Durabilities of 2 and 3 average 2.5 and show as 2; 3 and 4 average 3.5 and
    // show as 4.
    if (auto enemies = Board::Instance().GetAllEnemyBlocks())
        for (const auto& enemy : *enemies)
            if (auto info = enemy ? std::dynamic_pointer_cast<EnemyBlockInfo>(enemy->blockInfo) : nullptr) {
                durability += info->armorDurability;
                piercing += info->armorPiercing;
                ++count;
            }
    avgDurationAndPiercingText = platform::format(
        "적의 평균 내구도 : {0}, 관통력 : {1}", roundedMean(durability, count), roundedMean(piercing, count));
    if (IGameScreenHud* display = hud())
        display->SetAverageDurabilityAndPiercingText(avgDurationAndPiercingText);
}

void GameMain::OnPlayerTurnReady(const std::string& text) {
    GameManager& game = GameManager::Instance();
    if (game.isGameOver)
        return;
    WriteAverageDurabilityAndPiercing();
    // The settling blocks, movers and regeneration have all been waited for, so this is the health
    // the turn would really start with. The run ends here before poison is applied and before
    // anything is saved.
    if (character->characterInfo->health <= 0) {
        Events::Send<eEventType::GAME_OVER>();
        return;
    }
    txtTurnState = text;
    if (IGameScreenHud* display = hud())
        display->SetTurnStateText(text);
    // Poison works before the save, so loading the file does not put it off. If it ends the run,
    // the test below returns and the turn is not saved.
    character->ExecutePoison();
    if (game.isGameOver)
        return;
    // Must come before SaveGame, so that the file holds the debuffs as they stand after the
    // poison.
    character->SaveDebuffInfos();
    try {
        game.SaveGame();
    } catch (const SaveFileError&) {
        // Logged by the save; the turn is still played and the next one saves again.
    }
    // Cleared before ProcessInput, because TurnAllowsInput refuses input while it is set. A failed
    // save gets here as well, so it cannot lock the player out.
    turnPending = false;
    if (PlayerManager* player = playerManager.get())
        player->ProcessInput();
    Debug::Log(
        platform::format("GameMain: turn {0} is the player's", TurnManager::Instance().GetTurnCount()));
}

void GameMain::OnPlayerEndTurn() {
    if (GameManager::Instance().isGameOver)
        return;
    // Shuts input from the end of the move until OnPlayerTurnReady clears it, across the update
    // routine and whatever enemy turns follow.
    turnPending = true;
    if (IGameScreenHud* display = hud())
        display->HideDamagePreview();
    updateTurnRoutine.stop();
    updateTurnRoutine = StartRoutine(CoUpdateTurn());
}

platform::Co GameMain::CoUpdateTurn() {
    auto noPopup = [] { return !GameManager::Instance().AnyPopupOpened(); };
    // Rewards of the move may have opened choice popups, so the turn does not advance under them.
    // The run may end during this wait, hence the test that follows.
    co_await platform::until(noPopup);
    GameManager& game = GameManager::Instance();
    if (game.isGameOver)
        co_return;
    BringInWaitingFleeing();
    if (IGameScreenHud* display = hud())
        display->ClearExpectedGauges();
    Board& board = Board::Instance();
    // For a Werewolf hero every enemy on the board gets the debuff before the count rises and
    // before UpdateTurn, so this same turn's update already works with it.
    if (character->GetRaceType() == eRaceType::Werewolf)
        if (auto enemies = board.GetAllEnemyBlocks())
            for (const auto& enemy : *enemies)
                if (auto* model = dynamic_cast<EnemyBlock*>(enemy.get()))
                    model->View().AddDebuff(eDebuff::Cripple);
    TurnManager& turns = TurnManager::Instance();
    // The count rises before the enemies update and before the perk test below, so both see the
    // new turn's number.
    turns.IncreaseCount();
    if (auto enemies = board.GetAllEnemyBlocks())
        for (const auto& enemy : *enemies)
            if (auto* model = dynamic_cast<EnemyBlock*>(enemy.get()))
                model->UpdateTurn();
    if (game.isGameOver)
        co_return;

    // Tested against the raised count: the perk holds the enemies back while the count is 5 or
    // less, and from 6 on they act. It skips ordinary and special enemies alike and goes straight
    // to the player's turn.
    const bool heldBack =
        character->HasFlask(eFlaskType::Perk, eFlask::Unexpected) && turns.GetTurnCount() <= 5;
    if (!heldBack) {
        bool anyReady = false;
        // Has to follow the UpdateTurn calls, since a state an enemy changes there decides whether
        // there is an enemy turn at all. View and block are checked because a place on the board
        // may hold neither.
        for (BlockBehaviour* view : board.GetAllBlockBehavioursOnBoard())
            anyReady = anyReady || (view && view->GetBlock() && view->BlockType() == eBlockType::enemy &&
                                    view->EnemyState() == eEnemyState::ready_for_attack);
        // Ordinary enemies go first. The special enemies are not forgotten: OnEnemyEndTurn looks
        // for them when this turn is done.
        if (anyReady) {
            InstallEnemyTurn();
            co_return;
        }
        if (SpecialEnemyManager::Instance().AnySpecialEnemyOnBoard()) {
            StartSpecialEnemyTurn();
            co_return;
        }
    }
    InstallPlayerTurn();
    if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
        tutorials->CheckFirstSkullAppear();
}

void GameMain::InstallPlayerTurn() {
    TurnManager& turns = TurnManager::Instance();
    // The turn type is set before the state is installed and updated, so code reached from that
    // update already sees the player's turn. Input stays shut until OnPlayerTurnReady if
    // turnPending is set.
    turns.SetCurrentTurn(eTurnType::Player);
    auto state = std::make_shared<PlayerTurnState>(true);
    turns.SetState(state);
    turns.Update();
}

void GameMain::InstallEnemyTurn() {
    TurnManager& turns = TurnManager::Instance();
    turns.SetCurrentTurn(eTurnType::Enemy);
    auto state = std::make_shared<EnemyTurnState>();
    turns.SetState(state);
    turns.Update();
}

void GameMain::StartSpecialEnemyTurn() {
    // Set before the call, so that if the special enemies finish within it, OnSpecialEnemyEndTurn
    // clears the flag last and it does not stay stuck. The turn type is left unchanged here.
    specialTurnRunning = true;
    SpecialEnemyManager::Instance().StartSpecialEnemyTurn();
}

// The order of a full round is player, ordinary enemies, special enemies, player; the middle steps
// drop out when nobody is there to take them.
void GameMain::OnEnemyEndTurn() {
    if (GameManager::Instance().isGameOver)
        return;
    if (SpecialEnemyManager::Instance().AnySpecialEnemyOnBoard()) {
        StartSpecialEnemyTurn();
        return;
    }
    InstallPlayerTurn();
}

void GameMain::OnSpecialEnemyEndTurn() {
    // Cleared ahead of the game-over test, so the flag is not left set when the run ended during
    // the special enemies' turn.
    specialTurnRunning = false;
    if (GameManager::Instance().isGameOver)
        return;
    // The last stand held in reserve is spent with the special enemies' turn only.
    Board::Instance().RemoveReservedSkill(eSkill::LAST_STAND);
    InstallPlayerTurn();
}

// Unlike the player's turn this only changes the text; it neither waits for the board nor touches
// input.
void GameMain::OnEnemyTurnState(short, const std::string& text) {
    txtTurnState = text;
    if (IGameScreenHud* display = hud())
        display->SetTurnStateText(text);
}

void GameMain::OnUpdateTurnCount(short, int count) {
    txtTurnCount = std::to_string(count);
    if (IGameScreenHud* display = hud())
        display->SetTurnCountText(count);
}

void GameMain::OnGameOver(short) {
    // Once per run: a second fatal hit in the same turn changes nothing.
    if (gameOverHandled)
        return;
    gameOverHandled = true;
    // Stopping both routines keeps a pending update or wait from opening another turn after the
    // end.
    updateTurnRoutine.stop();
    playerTurnCoroutine.stop();
    specialTurnRunning = false;
    EnterGameOver();
}

void GameMain::EnterGameOver() {
    const int heartbeat = int(GameSceneLibrarySounds::heartbeat);
    // The heartbeat would otherwise go on sounding over the end of the run.
    if (platform::Audio::Instance().IsSoundPlaying(heartbeat))
        platform::Audio::Instance().StopSound(heartbeat);
    GameManager::Instance().GameOver();
}

void GameMain::StopPlayerRoutines() {
    if (PlayerManager* player = playerManager.get())
        player->StopRoutines();
}

void GameMain::StartAnnouncedPlayerTurn() {
    // Without this reset the next GAME_OVER would be ignored as a repeat. isGameOver is not
    // touched here and has to be clear already, because OnPlayerTurnReady returns at once while it
    // is set.
    gameOverHandled = false;
    turnPending = false;
    InstallPlayerTurn();
}

void GameMain::OnEscapeFromBeginner(short) {
    // The installed prompts take precedence and the display is only the fallback, so the prompt is
    // not shown twice. With neither installed the event has no effect.
    if (IGamePrompts* prompts = GameLoopServices::Prompts().Get())
        prompts->ShowEscapeFromBeginner();
    else if (IGameScreenHud* display = hud())
        display->ShowEscapeFromBeginner();
}

void GameMain::OnClickReset() {
    // Only between moves of the player's own turn: leaving mid-move or mid-turn would let the
    // turn-start save undo what was played.
    PlayerManager* player = playerManager.get();
    if (!initialised || !player || !player->IsInputOpen())
        return;
    playSound(GameSceneLibrarySounds::click1);
    // The mover count is static and would survive the scene change; a leftover count could make
    // the next screen wait for movers that no longer exist.
    Board::SetMoverCount(0);
    SceneTransitionManager::Instance().LoadScene("MenuScene", true, nullptr, true);
}

void GameMain::OnDecreasePlayerHealth(short, const DecreasePlayerHealthParam& param) {
    // The text below shows the damage carried by the event, whatever DecreaseHealth makes of it.
    character->DecreaseHealth(param.Damage, param.GameLogType());
    if (IGameScreenHud* display = hud())
        display->UpdateHealthUI();
    GameLoopServices::TextsOrImmediate().ShowHealthText(-param.Damage);
}

void GameMain::OnIncreasePlayerHealth(short, int health) {
    character->IncreaseHealth(health);
    if (IGameScreenHud* display = hud())
        display->UpdateHealthUI();
    GameLoopServices::TextsOrImmediate().ShowHealthText(health);
}

void GameMain::OnUpdateHealth(short, int health) {
    IGameScreenHud* display = hud();
    // Tested before the heal, because afterwards the hero may be full. At 48 of 50 a heal of 5
    // shows its text; at 50 of 50 it shows none.
    if (character->GetHealth() < character->GetMaxHealth())
        GameLoopServices::TextsOrImmediate().ShowHealthText(health);
    character->IncreaseHealth(health);
    if (display)
        display->UpdateHealthUI();
}

void GameMain::OnCreateUITextSpike(short, const CreateUITextSpikeEventParam& param) {
    if (BlockBehaviour* block = param.blockBehaviour)
        GameLoopServices::TextsOrImmediate().ShowSpikeText(*block, param.spikeDamage);
}

void GameMain::OnBonus(short, const BlockBehaviour& block) {
    GameLoopServices::TextsOrImmediate().ShowBonusText(block);
}

// ---- popups -------------------------------------------------------------------------------

void GameMain::OnOpenItemShopPopup(short) {
    OpenPopup(ePopupType::ITEM_SHOP);
}

void GameMain::OnOpenUpgradePopup(short) {
    OpenPopup(ePopupType::UPGRADE);
}

void GameMain::OnOpenSkillPopup(short) {
    OpenPopup(ePopupType::LEVEL_UP);
}

void GameMain::OpenPopup(ePopupType type) {
    IGamePopups* popups = GameLoopServices::Popups().Get();
    // With no popups installed the request is dropped and not queued.
    if (!popups)
        return;
    // One choice popup shows at a time; a further request waits in the player manager's queue in
    // order of arrival. Without a player manager there is no queue and the request is lost.
    if (AnyPopupOpened()) {
        if (PlayerManager* player = playerManager.get())
            player->popupTypesQueue.push_back(type);
        return;
    }
    popups->Open(type);
}

// ---- IGameLoopService ---------------------------------------------------------------------

void GameMain::HandleMessageClosed() {
    // Input is accepted again before the player's action is reset, so the reset works on a player
    // manager that is no longer ignoring input.
    SetIgnoreInput(false);
    ResetPlayerAction();
}

void GameMain::SetIgnoreInput(bool ignore) {
    if (PlayerManager* player = playerManager.get())
        player->SetIgnoreInput(ignore);
}

void GameMain::ResetPlayerAction() {
    if (PlayerManager* player = playerManager.get())
        player->ResetPlayerAction();
}

bool GameMain::AnyPopupOpened() const {
    IGamePopups* popups = GameLoopServices::Popups().Get();
    // With no popups installed this is false, so nothing waits for a popup that could never close.
    return popups && (popups->IsOpen(ePopupType::UPGRADE) || popups->IsOpen(ePopupType::ITEM_SHOP) ||
                      popups->IsOpen(ePopupType::LEVEL_UP));
}

void GameMain::SetNextSpecialAppearTurnText(const std::string& text) {
    // The text is kept in the member even when no display is installed.
    nextSpecialAppearTurnText = text;
    if (IGameScreenHud* display = hud())
        display->SetNextSpecialAppearTurnText(text);
}

void GameMain::CheckFirstDecreaseHealth() {
    if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
        tutorials->CheckFirstDecreaseHealth();
}

void GameMain::PlayMoverMoveCompleteSound(eMoverType type) {
    with(playerManager, [type](PlayerManager& player) { player.PlayMoverMoveCompleteSound(type); });
}

void GameMain::UpdateDefenseUI() {
    with(playerManager, [](PlayerManager& player) { player.UpdateDefenseUI(); });
}

// ---- the screen's objects -----------------------------------------------------------------

void BuildGameScene() {
    // The cells are made before any block, so the board's template parts are named here.
    RegisterBoardTemplateComponents();
    // Only makes the objects and links them through handles; no run starts here. Init does that
    // later, once it has the scene's parameter.
    platform::Object& root = platform::Object::Create(GameMain::kObjectName);
    GameMain& main = root.addComponent<GameMain>();
    platform::Object& camera = platform::Object::Create("Main Camera", &root);
    camera.setTag("MainCamera");
    // Six columns fit the portrait screen with a little room on either side.
    camera.addComponent<platform::Camera>().setOrthographicSize(6.0f);
    // 2.5 is the midpoint of columns 0 to 5, which centres the board horizontally.
    camera.transform().setPosition({2.5f, 2.5f, -10.0f});
    main.container = platform::ObjectHandle(&platform::Object::Create("Container", &root));
    main.cellPrefab = std::make_shared<DataTemplate>("Cell");
    PlayerManager& player = platform::Object::CreateWith<PlayerManager>("PlayerManager");
    main.playerManager = player.handle<PlayerManager>();
    // The trace's line and the arrow at its head, drawn over the blocks.
    platform::Object& line = platform::Object::Create("Line", &player.object());
    platform::LineRenderer& drawn = line.addComponent<platform::LineRenderer>();
    drawn.startWidth = drawn.endWidth = 0.18f;
    drawn.color = platform::Color{1.0f, 0.85f, 0.3f, 1.0f};
    player.line = drawn.handle<platform::LineRenderer>();
    platform::Object& arrow = platform::Object::Create("Arrow", &player.object());
    platform::SpriteRenderer& arrowSprite = arrow.addComponent<platform::SpriteRenderer>();
    arrowSprite.setSprite("game", "arrow");
    arrowSprite.sortingOrder = 20;
    arrow.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    // Starts hidden, as there is no trace to point along yet.
    arrow.setActive(false);
    player.arrowGo = arrow.handle();
    // The movers of the move's rewards fly on the display.
    player.uiBlockGenerator = platform::Object::Create("UIBlockGenerator", &root)
                                  .addComponent<UIBlockGenerator>()
                                  .handle<UIBlockGenerator>();
    main.enemyManager = platform::Object::CreateWith<EnemyManager>("EnemyManager").handle<EnemyManager>();
    main.choicePopups = platform::Object::CreateWith<ChoicePopups>("ChoicePopups").handle<ChoicePopups>();
    main.gameTutorials = platform::Object::CreateWith<GameTutorials>("Tutorials").handle<GameTutorials>();
    main.debugHooks = GameDebugHooks::Build();
}

} // namespace morvane
