/*
 * Runs the player's side of a turn, from opening input to handing the turn on. BeginMove marks a
 * move, HandleEndTurn waits for the board to settle, and CoEndTurn clears the move's state and
 * calls onEndTurn. Popup closings open the next queued popup or give input back, and a reserved
 * scroll runs after the shop closes or at the end of the move. The flags didPlayerAction,
 * ignoreInput and scrollEndsMove tie these paths together. Rewards in flight run as routines on
 * the live PlayerManager.
 */
#include "game/PlayerManager.h"

#include <utility>

#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "game/GameLoopServices.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "platform/Object.h"

namespace morvane {
namespace {

// Empty until Awake and again after OnDestroy, so users of Instance() must test for null.
platform::Handle<PlayerManager> live;

// The one-move reservations dropped at the end of every move, in this order.
constexpr eSkill kOneMoveSkills[] = {eSkill::BOOST_GOLD,   eSkill::BOOST_ARMOR,  eSkill::BOOST_DAMAGE,
                                     eSkill::BOOST_HEALTH, eSkill::SKILL_ELIXIR, eSkill::STEAL,
                                     eSkill::RUNE};

bool anyPopupOpen() {
    return GameManager::Instance().AnyPopupOpened();
}

// Without tutorials installed no bubble can be shown, so the answer is false and nothing waits for
// one.
bool tutorialBubbleShown() {
    IGameTutorials* tutorials = GameLoopServices::Tutorials().Get();
    return tutorials && tutorials->IsTutorialBubbleShown();
}

bool promptHoldsInput() {
    IGamePrompts* prompts = GameLoopServices::Prompts().Get();
    return prompts && prompts->HoldsInput();
}

} // namespace

PlayerManager* PlayerManager::Instance() {
    return live.get();
}

void PlayerManager::Awake() {
    live = handle<PlayerManager>();
}

void PlayerManager::OnDestroy() {
    // Another PlayerManager may have woken in the meantime; its registration must survive the end
    // of this one.
    if (live.get() == this)
        live = {};
}

void PlayerManager::Init(std::shared_ptr<Character> runHero) {
    hero = std::move(runHero);
    // Only a stored 1 turns it on; a missing entry reads as 0.
    isSemiAutoEnabled = PlayerPrefsManager::Instance().GetInt("semi-auto", 0) == 1;
    Events::Subscribe<eEventType::CLOSED_LEVELUP>(bind<&PlayerManager::OnLevelUpClosed>(this));
    Events::Subscribe<eEventType::CLOSED_UPGRADE>(bind<&PlayerManager::OnUpgradeClosed>(this));
    Events::Subscribe<eEventType::CLOSED_ITEM_SHOP>(bind<&PlayerManager::OnItemShopClosed>(this));
    Events::Subscribe<eEventType::COMPLETED_SKILL>(bind<&PlayerManager::OnSkillCompleted>(this));
}

bool PlayerManager::IsInputOpen() const {
    if (ignoreInput || didPlayerAction || GameManager::Instance().isGameOver || anyPopupOpen())
        return false;
    // Without a driver there is no turn to play.
    return turnAllowsInput && turnAllowsInput();
}

bool PlayerManager::BeginMove() {
    if (!IsInputOpen())
        return false;
    // Both flags are set together, so a second BeginMove during the same move answers false.
    didPlayerAction = true;
    ignoreInput = true;
    return true;
}

void PlayerManager::HandleEndTurn() {
    if (!didPlayerAction) {
        Debug::LogWarning("HandleEndTurn: no move is in progress.");
        return;
    }
    StartRoutine(CoSettleThen(&PlayerManager::OnMoveSettled));
}

// Shared by the end of a move and the closing of the shop. The state may change during the wait,
// so the continuation has to test it again.
platform::Co PlayerManager::CoSettleThen(void (PlayerManager::*then)()) {
    co_await Board::Instance().WaitForAllMoveCompleteBlockAndMovers(nullptr);
    (this->*then)();
}

void PlayerManager::OnMoveSettled() {
    if (!didPlayerAction || GameManager::Instance().isGameOver)
        return;
    // A scroll bought during the move runs now; when it runs, its completion ends the move.
    if (GameManager::Instance().GetResevedScroll() && RunReservedScroll())
        return;
    // Reached when there is no scroll, or when it was only reserved on the board: nothing was
    // executed, so no completion would come to end the move.
    EndTurn();
}

void PlayerManager::EndTurn() {
    // A turn end that is still waiting is replaced, so that onEndTurn is not called twice for one
    // move.
    endTurnRoutine.stop();
    endTurnRoutine = StartRoutine(CoEndTurn());
}

platform::Co PlayerManager::CoEndTurn() {
    Board& board = Board::Instance();
    co_await board.WaitForAllMoveCompleteBlockAndMovers(nullptr);
    GameManager& game = GameManager::Instance();
    if (game.isGameOver)
        co_return;
    const auto specials = board.GetAllSpecialBlocksOnBoard();
    DungeonInfo* run = game.GetDungeonInfo();
    // Explained only while specialEnemyAppearence is 1, using the first special block on the
    // board. The bubble it may open is waited for below.
    if (!specials.empty() && specials.front() && run && run->specialEnemyAppearence == 1)
        if (IGameTutorials* tutorials = GameLoopServices::Tutorials().Get())
            tutorials->CheckFirstSpecialEnemy(specials.front()->Row(), specials.front()->Col());
    ClearList();
    blockTypeStack.clear();
    // The move is over, but endTurnRoutine still runs through the waits below, and that keeps
    // SetIgnoreInput(false) from opening input early.
    didPlayerAction = false;
    scrollEndsMove = false;
    // A scroll still reserved at this point is dropped with the move.
    game.reservedScroll.reset();
    for (eSkill skill : kOneMoveSkills)
        board.RemoveReservedSkill(skill);
    auto bubbleHidden = [] { return !tutorialBubbleShown(); };
    co_await platform::until(bubbleHidden);
    auto healLanded = [] { return GameLoopServices::TextsOrImmediate().LifeLeechTextsInFlight() == 0; };
    co_await platform::until(healLanded);
    // The game can end during either wait; then no turn is scored or handed on.
    if (game.isGameOver)
        co_return;
    // Not among kOneMoveSkills: this reservation outlasts the waits and is removed just before the
    // turn is counted.
    board.RemoveReservedSkill(eSkill::TRASURE_CHAMBER);
    ScoreManager::Instance().AddScoreTurn(1);
    if (onEndTurn)
        onEndTurn();
}

void PlayerManager::ProcessInput() {
    // Under a tutorial bubble or a popup input opens when it closes.
    ignoreInput = true;
    // Opens input only if all the tests in there pass; otherwise the true set just above stays.
    SetIgnoreInput(false);
    ClearList();
    blockTypeStack.clear();
    if (GameManager::Instance().isAuto)
        StartAutoTurn();
}

void PlayerManager::ClearList() {
    // The blocks are unselected while the list still names them; once it is cleared they could no
    // longer be found from here.
    for (const BlockRef& block : Board::Instance().GetList())
        with(block, [](BlockBehaviour& b) { b.UnSelect(); });
    Board::Instance().ClearBlockList();
    loopClosed = false;
    enclosedBlocks.clear();
    addHealth = 0;
    // A default panel has visible set to false, so passing it to the display hides the old one.
    damagePanel = DamagePanel{};
    if (IGameScreenHud* display = GameLoopServices::Hud().Get()) {
        display->ShowDamagePanel(damagePanel);
        display->UpdateBottomUI();
        display->UpdateHealthUI();
    }
    ClearUppercutText();
    DebugList();
}

void PlayerManager::SetIgnoreInput(bool ignore) {
    // Cleared whether input closes or opens, so a press held across the change does not carry on
    // as a trace.
    isDown = false;
    if (ignore) {
        ignoreInput = true;
        return;
    }
    // A popup or a bubble closing mid-move or mid-turn must not open input for a second move;
    // the move lasts until its end has handed the turn on.
    if (didPlayerAction || endTurnRoutine.running() || GameManager::Instance().isGameOver ||
        tutorialBubbleShown() || promptHoldsInput() || anyPopupOpen() || !turnAllowsInput ||
        !turnAllowsInput())
        return;
    ignoreInput = false;
}

// Opens one popup per call and relies on its close event to come back here. With two queued, the
// first closing opens one, the next opens the other, and the third finds the queue empty and asks
// for input.
void PlayerManager::OpenNextQueuedPopup() {
    // The last popup closed: the input it held back opens, unless a move still runs.
    if (popupTypesQueue.empty()) {
        SetIgnoreInput(false);
        return;
    }
    const ePopupType next = popupTypesQueue.front();
    // Taken off before Open, so anything that Open sets off sees only the popups still to come.
    popupTypesQueue.pop_front();
    if (IGamePopups* popups = GameLoopServices::Popups().Get())
        popups->Open(next);
}

void PlayerManager::OnLevelUpClosed(short) {
    OpenNextQueuedPopup();
}

void PlayerManager::OnUpgradeClosed(short) {
    OpenNextQueuedPopup();
}

void PlayerManager::OnItemShopClosed(short) {
    // Queued popups go first. Only the last closing waits for the board, after which a bought
    // scroll may run.
    if (!popupTypesQueue.empty()) {
        OpenNextQueuedPopup();
        return;
    }
    StartRoutine(CoSettleThen(&PlayerManager::OnShopClosedSettled));
}

void PlayerManager::OnShopClosedSettled() {
    isDown = false;
    // During a move the scroll waits for the move's end, which handles it.
    if (didPlayerAction)
        return;
    SetIgnoreInput(false);
    if (GameManager::Instance().GetResevedScroll())
        RunReservedScroll();
}

// Answers true only when the scroll was executed and its completion is still to be handled. False
// means there was none or it was merely reserved, so the caller carries on by itself.
bool PlayerManager::RunReservedScroll() {
    GameManager& game = GameManager::Instance();
    std::shared_ptr<Skill> scroll = game.GetResevedScroll();
    if (!scroll)
        return false;
    // The reservation is cleared before the scroll runs, so it cannot run twice; the local shared
    // pointer keeps it alive.
    game.reservedScroll.reset();
    const int id = scroll->Id();
    // TRASURE_CHAMBER counts here only as a scroll, while TRAP counts whatever its skill type.
    // Both wait on the board instead of executing.
    if ((id == int(eSkill::TRASURE_CHAMBER) && scroll->SkillType() == eSkillType::scroll) ||
        id == int(eSkill::TRAP)) {
        Board::Instance().ReserveSkill(eSkill(id), scroll);
        return false;
    }
    // Remembers whether a move was in progress, which tells OnSkillCompleted that this scroll's
    // completion must end it. It is set before Execute, which may complete at once.
    scrollEndsMove = didPlayerAction;
    scroll->Execute();
    return true;
}

void PlayerManager::OnSkillCompleted(short, Skill& skill) {
    // Outside a move there is no turn to end, so a completed skill only asks for input back.
    if (!didPlayerAction) {
        SetIgnoreInput(false);
        isDown = false;
        return;
    }
    // A scroll that finishes during a move without having been started at its end leaves the move
    // running.
    if (skill.SkillType() == eSkillType::scroll && !scrollEndsMove)
        return;
    // The move's own skill, or the scroll that ran at the move's end: the move ends now.
    scrollEndsMove = false;
    EndTurn();
}

void RewardMovers::Generate(int row, int col, eMoverType type) {
    (void)row;
    (void)col;
    PlayerManager* host = PlayerManager::Instance();
    if (!host) {
        // With nobody to host the flight it counts as finished at once and pays nothing; the mover
        // count still goes down by one, as it does in Fly.
        Board::SetMoverCount(Board::MoverCount() - 1);
        return;
    }
    // A static function receives type as a parameter, which the coroutine keeps in its frame.
    // Captures of a temporary lambda would be gone after the first wait.
    struct Flight {
        static platform::Co Fly(eMoverType type) {
            co_await platform::seconds(kFlightSeconds);
            // Lowered before the tests below, so the count goes down even when no reward is paid.
            Board::SetMoverCount(Board::MoverCount() - 1);
            // The hero is looked up on landing, so the reward uses the values of that moment.
            // Types other than coin and exp pay nothing.
            std::shared_ptr<Character> hero = Character::Current();
            GameManager& game = GameManager::Instance();
            if (!hero || game.isGameOver)
                co_return;
            if (type == eMoverType::coin)
                game.IncreaseGold(hero->GetGoldPerCoin());
            else if (type == eMoverType::exp)
                game.GetExpPoint(hero->GetExperiencePerSkull());
        }
    };
    host->StartRoutine(Flight::Fly(type));
}

} // namespace morvane
