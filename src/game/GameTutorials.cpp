/*
 * Decides when a first-time explanation is due and where its bubble points. A check asks Offered,
 * finds its block or fixed display point, calls Fire to set the flag and fetch the text, and
 * passes both to ShowTutorial or ShowBubble, which lock input and place the bubble. A check that
 * finds no target returns before Fire, so its explanation can still come later. The sword and
 * skull check starts a chain: closing its bubble leads to base damage, and closing that one to
 * weapon damage.
 */
#include "game/GameTutorials.h"

#include <utility>
#include <vector>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/PlayerManager.h"
#include "platform/Object.h"
#include "platform/Random.h"

namespace morvane {
namespace {

using eMoveType = TutorialBubble::eMoveType;

// Fixed points of the display (world units) the explanations of its parts point at.
constexpr platform::Vector3 kBaseDamagePoint{1.505f, -1.539f};
constexpr platform::Vector3 kWeaponDamagePoint{2.234f, -1.539f};
constexpr platform::Vector3 kGoldPoint{0.43f, -1.09f};
constexpr platform::Vector3 kUpgradePoint{3.584f, -1.49f};
constexpr platform::Vector3 kRepairArmorPoint{2.96f, -1.539f};
constexpr platform::Vector3 kXpPoint{2.597f, -1.274f};
constexpr platform::Vector3 kMonstersAttackPoint{2.44f, 4.155f};
constexpr platform::Vector3 kBrokenArmorPoint{2.93f, -1.539f};
constexpr platform::Vector3 kHealthPoint{4.45f, -1.04f};
constexpr float kMonstersAttackHole = 460.0f;

// One block type whose first collection is explained. The flag key and the text key differ here,
// while many other tutorials use one key for both.
struct CollectTutorial {
    eBlockType type;
    const char* flagKey;
    const char* textKey;
};
// A type that is not listed, such as enemy, gets no collection explanation.
constexpr CollectTutorial kCollectTutorials[] = {
    {eBlockType::coin, "tutorial_first_collect_coins", "tutorial_first_collect_coin_blocks"},
    {eBlockType::potion, "tutorial_first_collect_potions", "tutorial_first_collect_potion_blocks"},
    {eBlockType::shield, "tutorial_first_collect_shields", "tutorial_first_collect_shield_blocks"},
    {eBlockType::sword, "tutorial_first_collect_swords", "tutorial_first_collect_sword_blocks"},
};

// Also false while there is no GameInfo, so callers need no null test of their own.
bool isTutorialRun() {
    const std::shared_ptr<GameInfo>& info = GameManager::Instance().GetGameInfo();
    return info && info->isTutorial;
}

// The traced blocks still alive, first traced first.
std::vector<BlockBehaviour*> tracedBlocks() {
    // The pointers do not own the blocks: use them within the same call and do not keep them
    // across a wait.
    std::vector<BlockBehaviour*> out;
    for (const BlockRef& ref : Board::Instance().GetList())
        if (BlockBehaviour* view = ref.get(); view && view->GetBlock())
            out.push_back(view);
    return out;
}

} // namespace

// The bubble is added to this same object. Installing in both slots lets the game loop and the
// enemy turn reach the tutorials through their own interfaces, and the tokens are kept for
// OnDestroy.
void GameTutorials::Awake() {
    bubble = object().addComponent<TutorialBubble>().handle<TutorialBubble>();
    gameToken = GameLoopServices::Tutorials().Install(*this);
    enemyToken = EnemyTurnServices::Tutorials().Install(*this);
}

// Gives up both installations, so that neither slot goes on pointing at a destroyed component.
void GameTutorials::OnDestroy() {
    gameToken.Reset();
    enemyToken.Reset();
}

bool GameTutorials::IsTutorialBubbleShown() const {
    const TutorialBubble* shown = bubble.get();
    return shown && shown->IsShown();
}

// ---- the common steps ---------------------------------------------------------------------

bool GameTutorials::Offered(const std::string& flagKey, bool tutorialRunOnly) {
    // Only asks and changes nothing, so a check may call it as often as it likes. The flag is set
    // by Fire alone.
    GameManager& game = GameManager::Instance();
    if (game.isAuto)
        return false;
    if (tutorialRunOnly && !isTutorialRun())
        return false;
    // Without a GameInfo there is no record of fired tutorials, so nothing is offered.
    return game.GetGameInfo() && game.DidNotTutorial(flagKey);
}

// Call this only once the target is known: nothing in this class takes the flag back.
std::string GameTutorials::Fire(const std::string& flagKey, const std::string& textKey) {
    GameManager::Instance().DoneTutorial(flagKey);
    return LocalizationManager::Instance().GetLocalizedText(textKey);
}

void GameTutorials::ShowTutorial(const platform::Vector3& worldPosition, eMoveType moveType,
                                 const std::string& message, std::function<void()> nextTutorialAction) {
    // Callers often pass the result of Fire as the message, so the flag is already set when this
    // test turns the bubble down.
    if (!isTutorialRun())
        return;
    ShowBubble(worldPosition, moveType, message, std::move(nextTutorialAction));
}

void GameTutorials::ShowBubble(const platform::Vector3& worldPosition, eMoveType moveType,
                               const std::string& message, std::function<void()> next) {
    TutorialBubble* shown = bubble.get();
    // Returns before input is locked; otherwise input would be shut with no bubble whose closing
    // could open it.
    if (!shown)
        return;
    // The lock lasts while the bubble shows, because PlayerManager::SetIgnoreInput(false) refuses
    // to open input under a shown bubble.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->SetIgnoreInput(true);
        player->isDown = false;
    }
    shown->Show(worldPosition, moveType, TutorialBubble::eTextSort::Left, message, std::move(next));
    // An earlier placement may still be waiting for its frame. Left running, it would move the new
    // bubble back to the old point.
    repositionRoutine.stop();
    repositionRoutine = StartRoutine(WaitForReposition(worldPosition));
}

// The position is taken by value, since a reference from the caller could be dead once the
// coroutine resumes.
platform::Co GameTutorials::WaitForReposition(platform::Vector3 worldPosition) {
    // The text is laid out by the next frame; the bubble then fits it and is placed again.
    co_await platform::nextFrame();
    if (TutorialBubble* shown = bubble.get()) {
        shown->Fit();
        shown->Reposition(worldPosition);
    }
}

// The common path for explanations with a fixed point. There is no target to look for, so Fire can
// follow Offered directly, and next goes to the bubble untouched.
void GameTutorials::ShowAtPoint(const std::string& flagKey, const std::string& textKey,
                                platform::Vector3 point, std::function<void()> next) {
    if (!Offered(flagKey))
        return;
    ShowTutorial(point, eMoveType::Up, Fire(flagKey, textKey), std::move(next));
}

// With kRaise at 0.25, a block centred at y 1.0 gives a point at y 1.25; x and z stay the same.
platform::Vector3 GameTutorials::Raised(const BlockBehaviour& block) {
    return block.transform().position() + platform::Vector3(0.0f, kRaise, 0.0f);
}

// Rows 0 and 1 answer Down, and row 2 is the first to answer Up.
eMoveType GameTutorials::SideOf(const BlockBehaviour& block) {
    return block.Row() < 2 ? eMoveType::Down : eMoveType::Up;
}

// ---- the tutorials ------------------------------------------------------------------------

void GameTutorials::CheckNewGameStartTutorial() {
    const std::string key = "tutorial_new_game_start";
    if (!Offered(key))
        return;
    // Filled cells are gathered first, so the random pick cannot land on an empty one. With 30
    // blocks the index runs from 0 to 29.
    std::vector<BlockBehaviour*> blocks;
    for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (view && view->GetBlock())
            blocks.push_back(view);
    // An empty board leaves the flag unset, and the next call can try again.
    if (blocks.empty())
        return;
    BlockBehaviour& block = *blocks[size_t(platform::Random::Range(0, int(blocks.size())))];
    ShowTutorial(block.transform().position(), eMoveType::Up, Fire(key, "tutorial_game_start"), nullptr);
}

void GameTutorials::CheckFirstSkullAppear() {
    const std::string key = "tutorial_first_skull_appear";
    if (!Offered(key))
        return;
    BlockBehaviour* skull = nullptr;
    // The assignment inside the condition is intended: it keeps the first enemy that has a view
    // and moves on past null entries and enemies without one.
    for (const auto& enemy : Board::Instance().GetAllRegularEnemyBlocks())
        if (enemy && (skull = enemy->GetBlockBehaviour()))
            break;
    if (!skull)
        return;
    const std::string message = Fire(key, key);
    if (IsTutorialBubbleShown())
        return;
    ShowTutorial(Raised(*skull), eMoveType::Up, message, nullptr);
}

void GameTutorials::CheckFirstMatchSwordAndSkull() {
    const std::string key = "tutorial_first_match_sword_and_skull";
    if (!Offered(key))
        return;
    // The target is the first enemy block in trace order. The method does not itself look for a
    // sword in the trace.
    BlockBehaviour* skull = nullptr;
    for (BlockBehaviour* view : tracedBlocks())
        if (view->BlockType() == eBlockType::enemy) {
            skull = view;
            break;
        }
    if (!skull)
        return;
    const std::string message = Fire(key, key);
    if (IsTutorialBubbleShown())
        return;
    // The closing action holds a handle instead of this, because the component may be destroyed
    // before the bubble closes.
    platform::Handle<GameTutorials> self = handle<GameTutorials>();
    ShowTutorial(Raised(*skull), eMoveType::Up, message,
                 [self] { with(self, [](GameTutorials& t) { t.CheckFirstDescBaseDamage(); }); });
}

// If this step has fired before, ShowAtPoint returns early and drops the action, so the weapon
// damage step is not reached from here.
void GameTutorials::CheckFirstDescBaseDamage() {
    platform::Handle<GameTutorials> self = handle<GameTutorials>();
    ShowAtPoint("tutorial_first_desc_base_damage", "tutorial_first_desc_base_damage", kBaseDamagePoint,
                [self] { with(self, [](GameTutorials& t) { t.CheckFirstDescWeaponDamage(); }); });
}

void GameTutorials::CheckFirstDescWeaponDamage() {
    ShowAtPoint("tutorial_first_desc_weapon_damage", "tutorial_first_desc_weapon_damage", kWeaponDamagePoint);
}

void GameTutorials::CheckFirstCollectBlocks() {
    const std::vector<BlockBehaviour*> traced = tracedBlocks();
    if (traced.empty())
        return;
    // The whole trace must be of one type: coin, coin, coin goes on, while coin, coin, potion ends
    // here with no flag set.
    const eBlockType type = traced.front()->BlockType();
    for (BlockBehaviour* view : traced)
        if (view->BlockType() != type)
            return;
    const CollectTutorial* tutorial = nullptr;
    for (const CollectTutorial& each : kCollectTutorials)
        if (each.type == type)
            tutorial = &each;
    // Asked only now because each type has its own flag; explaining coins leaves potions still to
    // be explained.
    if (!tutorial || !Offered(tutorial->flagKey))
        return;
    // The block under the finger as it let go.
    PlayerManager* player = PlayerManager::Instance();
    BlockBehaviour* finger = player ? player->currentBlockBehaviour.get() : nullptr;
    // Without a block to point at the flag stays unset, and a later trace can be explained.
    if (!finger)
        return;
    ShowTutorial(finger->transform().position(), eMoveType::Up, Fire(tutorial->flagKey, tutorial->textKey),
                 nullptr);
}

void GameTutorials::CheckFirstGetGoldPoint() {
    ShowAtPoint("tutorial_first_get_gold_point", "tutorial_first_get_gold_point", kGoldPoint);
}

void GameTutorials::CheckFirstGetUpgradePoint() {
    ShowAtPoint("tutorial_first_get_upgrade_point", "tutorial_first_get_upgrade_point", kUpgradePoint);
}

void GameTutorials::CheckFirstRepairArmor() {
    ShowAtPoint("tutorial_first_repair_armor", "tutorial_first_repair_armor", kRepairArmorPoint);
}

void GameTutorials::CheckFirstCollectXp() {
    ShowAtPoint("tutorial_first_collect_xp", "tutorial_first_collect_xp_blocks", kXpPoint);
}

void GameTutorials::CheckFirstMonstersAttackFor() {
    const std::string key = "tutorial_first_monsters_attack_for";
    if (!Offered(key))
        return;
    const std::string message = Fire(key, key);
    if (IsTutorialBubbleShown())
        return;
    // The hole is resized only after the bubble is known to be free, or it would change under the
    // text being read. It must precede the call that shows the bubble.
    if (TutorialBubble* shown = bubble.get())
        shown->UpdateHole(kMonstersAttackHole, kMonstersAttackHole);
    ShowTutorial(kMonstersAttackPoint, eMoveType::Up, message, nullptr);
}

void GameTutorials::CheckFirstBrokenArmorPieces() {
    // Marked in every run, explained only in a tutorial run: a later tutorial run never
    // explains it.
    const std::string key = "tutorial_first_broken_armor_pieces";
    if (!Offered(key, false))
        return;
    ShowTutorial(kBrokenArmorPoint, eMoveType::Up, Fire(key, key), nullptr);
}

void GameTutorials::CheckFirstDecreaseHealth() {
    ShowAtPoint("tutorial_first_decrease_health", "tutorial_first_decrease_health", kHealthPoint);
}

void GameTutorials::CheckFirstSpecialEnemy(int row, int col) {
    const std::string key = "tutorial_first_special_appear";
    if (!Offered(key))
        return;
    BlockBehaviour* special = Board::Instance().GetBlockBehaviour(row, col);
    // The cell may be empty by now; then the flag is left for a later special enemy.
    if (!special || !special->GetBlock())
        return;
    const std::string message = Fire(key, key);
    if (IsTutorialBubbleShown())
        return;
    ShowTutorial(Raised(*special), SideOf(*special), message, nullptr);
}

void GameTutorials::CheckFirstPumpkinAppear() {
    // In every run: the first pumpkin is explained to everyone.
    const std::string key = "tutorial_first_pumpkin_appear";
    if (!Offered(key, false))
        return;
    const auto pumpkins = Board::Instance().GetBlocksOnBoard(eBlockType::pumpkin);
    // Only the first pumpkin in the list is tried. An empty list, a null entry or a missing view
    // all end as null and leave the flag unset.
    BlockBehaviour* pumpkin =
        pumpkins.empty() || !pumpkins.front() ? nullptr : pumpkins.front()->GetBehaviour();
    if (!pumpkin)
        return;
    const std::string message = Fire(key, key);
    if (IsTutorialBubbleShown())
        return;
    // Goes to ShowBubble directly, since ShowTutorial would drop the message outside a tutorial
    // run.
    ShowBubble(Raised(*pumpkin), SideOf(*pumpkin), message, nullptr);
}

} // namespace morvane
