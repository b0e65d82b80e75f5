#include <algorithm>
#include <memory>
#include <vector>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/UICheckbox.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "game/GameLoopServices.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillSlotManager.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"
#include "platform/services/ScreenSleep.h"

namespace morvane {
namespace {

using BlockRef = platform::Handle<BlockBehaviour>;

// Seconds of game time between the trophies the auto player uses (their unlock popups close
// in between), and between the blocks of a traced path.
constexpr float kTrophyInterval = 3.5f;
constexpr float kStepInterval = 0.1f;
constexpr int kMaxLooks = 3;
// Unscaled seconds the finger rests on the pressed block before semi-auto takes over.
constexpr float kSemiAutoHold = 0.4f;

bool isSwordOrEnemy(eBlockType type) {
    return type == eBlockType::sword || type == eBlockType::enemy;
}

bool isArrowSword(const BlockBehaviour& block) {
    const SwordBlock* sword = block.GetSwordBlock();
    return block.BlockType() == eBlockType::sword && sword && sword->GetWeaponType() == eWeaponType::arrow;
}

// The selection rules of a trace, step by step: after a chain anything but a trophy or a
// pumpkin, and it sets the kind; a chain anywhere; swords and skulls mixed; one block of any
// kind right after an arrow; otherwise the kind of the trace. False where the finger's trace
// would not take the block.
bool mayFollow(eBlockType& top, const BlockBehaviour& prev, const BlockBehaviour& next) {
    const eBlockType kind = next.BlockType();
    if (prev.BlockType() == eBlockType::chain) {
        if (kind == eBlockType::trophy || kind == eBlockType::pumpkin)
            return false;
        top = kind;
        return true;
    }
    if (kind == eBlockType::chain)
        return true;
    if (isSwordOrEnemy(top))
        return isSwordOrEnemy(kind) || isArrowSword(prev);
    return kind == top;
}

std::vector<BlockBehaviour*> blocksOfKind(eBlockType type) {
    std::vector<BlockBehaviour*> out;
    for (BlockBehaviour* view : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (view && view->GetBlock() && view->BlockType() == type)
            out.push_back(view);
    return out;
}

std::vector<BlockRef> handlesOf(const std::vector<BlockBehaviour*>& blocks) {
    std::vector<BlockRef> out;
    for (BlockBehaviour* b : blocks)
        out.push_back(b->handle<BlockBehaviour>());
    return out;
}

// The skill bar's slots in slot order: the first ready skill, of the given kinds when any.
int firstReadySlot(std::initializer_list<eSkill> kinds) {
    const auto& skills = SkillSlotManager::Instance().skills;
    for (int slot = 0; slot < int(skills.size()); ++slot) {
        const std::shared_ptr<Skill>& skill = skills[size_t(slot)];
        if (!skill)
            continue;
        // The slot's own readiness test: a charge above the cooldown in effect is stored as it.
        skill->ClampCool();
        if (!skill->IsReady())
            continue;
        if (kinds.size() == 0 || std::find(kinds.begin(), kinds.end(), eSkill(skill->Id())) != kinds.end())
            return slot;
    }
    return -1;
}

} // namespace

void PlayerManager::StartAutoTurn() {
    autoCorutine.stop();
    autoStuck = false;
    autoCorutine = StartRoutine(CoAuto());
}

void PlayerManager::InitializeUICheckboxAuto() {
    UICheckbox* box = uiCheckboxAuto.get();
    platform::Button* button = box ? box->btn.get() : nullptr;
    if (!button)
        return;
    platform::Handle<PlayerManager> self = handle<PlayerManager>();
    button->onClick().add([self] {
        if (PlayerManager* manager = self.get())
            manager->ToggleAutoMode();
    });
}

void PlayerManager::UpdateUICheckboxAUTO(int uiShake) {
    if (UICheckbox* box = uiCheckboxAuto.get())
        box->SetChecked(uiShake == 1);
}

void PlayerManager::ToggleAutoMode() {
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::click1));
    GameManager& game = GameManager::Instance();
    UICheckbox* box = uiCheckboxAuto.get();
    // The marker holds the switch when there is one.
    const bool on = box && box->checkedGo ? !box->IsChecked() : !game.isAuto;
    game.isAuto = on;
    platform::ScreenSleep::Instance().SetTimeout(on ? platform::SleepTimeout::NeverSleep
                                                    : platform::SleepTimeout::SystemSetting);
    UpdateUICheckboxAUTO(game.isAuto ? 1 : 0);
    // Switched on while the player's turn is open: this turn is played too.
    if (game.isAuto && IsInputOpen() && !autoCorutine.running())
        StartAutoTurn();
}

platform::Co PlayerManager::CoAuto() {
    Board& board = Board::Instance();
    // Nothing is used while input is shut: a skill locks it while it changes the board, and a
    // popup opened by a gain holds it until the popup has closed.
    auto inputOpen = [] {
        PlayerManager* self = PlayerManager::Instance();
        return !self || self->IsInputOpen() || GameManager::Instance().isGameOver;
    };
    auto settle = [&board, &inputOpen]() -> platform::Co {
        co_await board.WaitForAllMoveCompleteBlockAndMovers(nullptr);
        if (!inputOpen())
            co_await platform::until(inputOpen);
    };
    auto skillDone = inputOpen;
    // A board changed by what was used may hold a path again; a few looks, never for ever (a
    // skill without cooldown is always ready).
    for (int look = 0;; ++look) {
        co_await settle();
        bool acted = false;
        const bool sealed = board.AnySpecialBlocksOnBoard(eEnemyType::Sealer);
        // The Spiked reflects every hit: a skill that moves it away comes first.
        if (board.AnySpecialBlocksOnBoard(eEnemyType::Spiked) && !sealed) {
            const int slot = firstReadySlot({eSkill::TELEPORT, eSkill::BANISH, eSkill::EXORCISE});
            if (slot >= 0) {
                acted = true;
                UseSlotSkill(slot);
                co_await platform::until(skillDone);
            }
            co_await settle();
        }
        if (!board.AnySpecialBlocksOnBoard(eEnemyType::Sealer)) {
            const int slot = firstReadySlot({});
            if (slot >= 0) {
                acted = true;
                UseSlotSkill(slot);
                co_await platform::until(skillDone);
            }
            co_await settle();
        }
        if (GameManager::Instance().isGameOver)
            co_return;
        for (const BlockRef& trophy : handlesOf(blocksOfKind(eBlockType::trophy))) {
            if (!trophy)
                continue;
            acted = true;
            currentBlockBehaviour = trophy;
            HandleFirstBlockSelection();
            co_await platform::seconds(kTrophyInterval);
            if (IGamePrompts* prompts = GameLoopServices::Prompts().Get())
                prompts->CloseClassUnlock();
        }
        for (eBlockType kind : {eBlockType::pumpkin, eBlockType::dark_gift})
            for (const BlockRef& gift : handlesOf(blocksOfKind(kind))) {
                BlockBehaviour* block = gift.get();
                if (!block || !block->GetBlock())
                    continue;
                acted = true;
                currentBlockBehaviour = gift;
                if (kind == eBlockType::pumpkin)
                    PlayerActionCompleteSelectPumpkinBlock(*block);
                else
                    PlayerActionCompleteSelectDarkGiftBlock(*block);
                SetIgnoreInput(true);
                co_await board.WaitForAllMoveCompleteBlockAndMovers(nullptr);
                SetIgnoreInput(false);
                ResetPlayerAction();
                co_await settle();
            }
        if (GameManager::Instance().isGameOver)
            co_return;
        platform::Routine move = StartRoutine(FindLongestPathCoroutine());
        co_await platform::finished(move);
        if (didPlayerAction || GameManager::Instance().isGameOver)
            co_return;
        // No move: the turn stays with the player. When something else was used the board
        // changed, so look again; otherwise there is nothing left to do.
        if (!acted || look >= kMaxLooks) {
            autoStuck = true;
            co_return;
        }
    }
}

void PlayerManager::UseSlotSkill(int slot) {
    std::shared_ptr<Skill> skill = SkillSlotManager::Instance().skills[size_t(slot)];
    if (!skill)
        return;
    Debug::Log(platform::format("Slot {0} uses {1}.", slot, skill->data->name));
    skill->SetCool(0);
    skill->Execute();
    // A Demon breathes fire on one enemy of the board with every skill it uses.
    if (hero && hero->GetRaceType() == eRaceType::Demon) {
        const std::vector<BlockBehaviour*> enemies = Board::Instance().GetAllEnemyBlockBehaviours();
        if (!enemies.empty()) {
            BlockBehaviour* target = enemies[size_t(platform::Random::fresh()->Next(0, int(enemies.size())))];
            target->AddDebuff(eDebuff::FireBreath);
            target->FireBreath(true);
        }
    }
    if (eSkill(skill->Id()) == eSkill::TELEPORT)
        ResetPlayerAction();
    // The slot shows the spent charge, whether a tap or full-auto play used it.
    SkillSlotManager& slots = SkillSlotManager::Instance();
    if (slots.skills[size_t(slot)] == skill)
        slots.UpdateUISlot(skill->Id());
}

std::vector<BlockBehaviour*> PlayerManager::FindAutoPath() const {
    std::vector<BlockBehaviour*> path = Board::Instance().FindLongestPath();
    if (path.empty())
        return path;
    const eBlockType first = path.front()->BlockType();
    if (first == eBlockType::trophy || first == eBlockType::pumpkin || first == eBlockType::dark_gift)
        return {};
    // Only as far as the finger's rules take it.
    eBlockType top = first;
    for (size_t i = 1; i < path.size(); ++i)
        if (!mayFollow(top, *path[i - 1], *path[i])) {
            path.resize(i);
            break;
        }
    return path;
}

platform::Co PlayerManager::FindLongestPathCoroutine() {
    ResetPlayerAction();
    co_await Board::Instance().WaitForAllMoveCompleteBlockAndMovers(nullptr);
    auto inputOpen = [] {
        PlayerManager* self = PlayerManager::Instance();
        return !self || self->IsInputOpen() || GameManager::Instance().isGameOver;
    };
    if (!inputOpen())
        co_await platform::until(inputOpen);
    if (GameManager::Instance().isGameOver)
        co_return;
    const std::vector<BlockRef> path = handlesOf(FindAutoPath());
    if (path.size() < 3)
        co_return;
    currentBlockBehaviour = path.front();
    HandleFirstBlockSelection();
    for (size_t i = 1; i < path.size(); ++i) {
        BlockBehaviour* block = path[i].get();
        if (!block || !block->GetBlock())
            break;
        PlayerActionCompleteNewBlockSelected(*block);
        UpdateLine();
        co_await platform::seconds(kStepInterval);
    }
    co_await platform::seconds(kStepInterval);
    // Fewer than three traced (the board changed under the trace): no move.
    if (TracedBlocks().size() < 3) {
        ResetPlayerAction();
        co_return;
    }
    PlayerActionCompleteConnect3MoreBlocks();
}

void PlayerManager::PlayerActionCompleteNewBlockSelected(BlockBehaviour& block) {
    UpdateUIDamage();
    if (&block == currentBlockBehaviour.get())
        return;
    BlockBehaviour* prev = currentBlockBehaviour.get();
    currentBlockBehaviour = block.handle<BlockBehaviour>();
    const std::vector<BlockBehaviour*> traced = TracedBlocks();
    if (std::find(traced.begin(), traced.end(), &block) != traced.end())
        HandleRevisitedBlock(prev, block);
    else
        HandleNewBlockSelection(prev);
}

void PlayerManager::PlayerActionCompleteConnect3MoreBlocks() {
    ResetPressState();
    if (!BeginMove()) {
        ResetPlayerAction();
        return;
    }
    ProcessSuccessfulSelection();
    currentBlockBehaviour = {};
}

void PlayerManager::UpdatePressDurationForSemiAuto() {
    if (!isSemiAutoEnabled || isAutoModeActive || !lastPressedBlock)
        return;
    if (GetBlockUnderMouse() != lastPressedBlock.get() || pressDuration < kSemiAutoHold)
        return;
    isAutoModeActive = true;
    semiAutoCoroutine.stop();
    semiAutoCoroutine = StartRoutine(AutoSelectLongestPath());
}

platform::Co PlayerManager::AutoSelectLongestPath() {
    BlockBehaviour* start = lastPressedBlock.get();
    if (!start) {
        Debug::LogError("자동 선택 모드 실패: lastPressedBlock이 null입니다.");
        co_return;
    }
    const std::vector<BlockRef> path = handlesOf(Board::Instance().FindLongestPath(start));
    if (path.empty()) {
        Debug::LogError("자동 선택 모드 실패: 가장 긴 경로를 찾을 수 없습니다.");
        co_return;
    }
    for (const BlockRef& ref : path) {
        BlockBehaviour* block = ref.get();
        if (!block || !block->GetBlock())
            break;
        const std::vector<BlockBehaviour*> traced = TracedBlocks();
        if (std::find(traced.begin(), traced.end(), block) != traced.end())
            continue;
        AddList(*block);
        block->Select();
        PlaySelectedBlockTypeSound(block->BlockType());
        UpdateLine();
        UpdateDimBlock();
        CheckEnemyBlocks();
        DebugList();
        co_await platform::seconds(kStepInterval);
    }
}

} // namespace morvane
