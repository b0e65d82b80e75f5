// Pumpkins and dark gifts, used at the first touch: a draw, then the block goes and the
// board refills. The turn goes on.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/Block.h"
#include "board/Board.h"
#include "board/UIBlockGenerator.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/storage/PlayerPrefsManager.h"
#include "game/PlayerManager.h"
#include "platform/Random.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/services/Templates.h"

namespace morvane {
namespace {

// Under the board's container at the block's place, gone after the fragments' lifetime.
void ShowFragments(BlockBehaviour& block, const std::string& name) {
    // The prefab manager is tried first and the template registry second, so a visual missing from
    // both leaves fx null and nothing is shown. The block's position has to be read while it still
    // stands, which is why both callers show the fragments before they remove it.
    platform::Object* container = Board::Instance().Container();
    const platform::Placement at = platform::Placement::Local(block.transform().localPosition());
    platform::Object* fx = nullptr;
    if (PrefabManager::instance)
        if (const VisualTemplate* t = PrefabManager::instance->GetPrefabByName(name))
            fx = t->Instantiate(container, at);
    if (!fx && platform::Templates::Instance().exists(name))
        fx = platform::Templates::Instance().instantiate(name, container, at);
    if (fx)
        fx->destroy(BlockBehaviour::kFragmentsLifetime);
}

// The order matters: the cell must be vacated before empty spaces are searched, and the new blocks
// must exist before everything is set moving. The block should not be used by callers after this.
void RemoveAndRefill(BlockBehaviour& block) {
    Board& board = Board::Instance();
    board.RemoveBlock(block);
    board.FindEmptySpaceAndCreateNewBlocks(eBlockType::none);
    board.MoveAllBlocks();
}

// Up to five of the visible blocks of these kinds, in a random order of fresh keys.
std::vector<BlockBehaviour*> Pick(platform::RandomSource& random, const std::vector<eBlockType>& kinds,
                                  bool potionsOnly = false) {
    // Each candidate gets its own random key, and sorting by key shuffles them without touching
    // the board's own order. With fewer than five candidates all of them are returned, and with
    // none the result is empty, so the callers' loops simply do nothing.
    std::vector<std::pair<double, BlockBehaviour*>> keyed;
    for (const std::shared_ptr<Block>& model : Board::Instance().GetAllBlocks(kinds))
        if (BlockBehaviour* b = model ? model->GetBehaviour() : nullptr)
            if (!potionsOnly || b->GetPotionBlock())
                keyed.emplace_back(random.NextDouble(), b);
    // The comparison looks at the keys alone. Equal keys keep the board's order, so the same draws
    // over the same board give the same picks.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BlockBehaviour*> out;
    for (size_t i = 0; i < keyed.size() && i < 5; ++i)
        out.push_back(keyed[i].second);
    return out;
}

} // namespace

void PlayerManager::PlayerActionCompleteSelectPumpkinBlock(BlockBehaviour& block) {
    platform::Audio::Instance().PlaySound("pumpkin");
    if (PlayerPrefsManager::Instance().GetInt("haptic_feedback", 1) > 0)
        platform::Haptics::Instance().MediumTap();
    ShowFragments(block, "FxFragmentsPumpkin");
    // The landing handler is set before any reward starts, because the reward's movers report back
    // through it. Without a generator the rewards land by a direct call instead.
    if (UIBlockGenerator* generator = uiBlockGenerator.get())
        generator->onMoverMoveComplete = [this](MoverParam& p) { OnMoverMoveCompleteHandler(&p); };
    std::shared_ptr<platform::RandomSource> random = platform::Random::fresh();
    const double r = random->NextDouble();
    const int amount = random->Next(1, 6);
    // Five bands of width 0.1 share the lower half of the draw: r = 0.35 falls in the fourth and
    // gives exp. Above 0.5 no branch applies, and the pumpkin is removed without a reward.
    if (r <= 0.1)
        GetHugePotion(block, amount);
    else if (r <= 0.2)
        GetHugeShield(block, amount);
    else if (r <= 0.3)
        GetHugeGold(block, amount);
    else if (r <= 0.4)
        GetHugeExp(block, amount);
    else if (r <= 0.5)
        GetHugeManaPotion(block, amount);
    RemoveAndRefill(block);
}

void PlayerManager::PlayerActionCompleteSelectDarkGiftBlock(BlockBehaviour& block) {
    ShowFragments(block, "FxFragmentsDarkGift");
    if (UIBlockGenerator* generator = uiBlockGenerator.get())
        generator->onMoverMoveComplete = [this](MoverParam& p) { OnMoverMoveCompleteHandler(&p); };
    std::shared_ptr<platform::RandomSource> random = platform::Random::fresh();
    const double r = random->NextDouble();
    const std::vector<eBlockType> goods = {eBlockType::coin, eBlockType::potion, eBlockType::shield,
                                           eBlockType::sword};
    // The three rewards take about a fifteenth each, up to 0.2, and the four board effects a fifth
    // each. For example, r = 0.1 gives ten coins, while r = 0.5 breaks up to five shields or
    // swords.
    if (r <= 0.0667) {
        GetHugeShield(block, 10);
    } else if (r <= 0.1333) {
        GetHugeGold(block, 10);
    } else if (r <= 0.2) {
        GetHugeExp(block, 10);
    } else if (r <= 0.4) {
        // The same random source goes on to shuffle the candidates. The last argument keeps only
        // blocks that really have a potion part, since the change to acid is meant for those.
        for (BlockBehaviour* b : Pick(*random, {eBlockType::potion}, true))
            b->ChangeToAcidicPotion();
    } else if (r <= 0.6) {
        for (BlockBehaviour* b : Pick(*random, {eBlockType::shield, eBlockType::sword}))
            b->AddDebuff(eDebuff::Broken);
    } else if (r <= 0.8) {
        for (BlockBehaviour* b : Pick(*random, goods))
            b->AddDebuff(eDebuff::Flame);
    } else {
        for (BlockBehaviour* b : Pick(*random, goods))
            b->AddDebuff(eDebuff::Freeze);
    }
    // The gift goes last, so the effects above are dealt to the blocks that stood on the board at
    // the touch and not to the ones that refill it.
    RemoveAndRefill(block);
}

} // namespace morvane
