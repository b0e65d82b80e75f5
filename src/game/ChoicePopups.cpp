/*
 * Draws the random offers of three in-game choices, keeps what the player picks and runs the end
 * of each popup. An Open call builds new offers from the hero's equipment or skills and the data
 * tables; the selection calls store cell indexes into those offers, and OnOkClicked passes a
 * confirmation on to onClose. The Close calls clear the selection, so a caller has to read the
 * choice first. FinishClose waits out the slide, restores the time scale, marks the popup closed
 * and sends its event. The time scale and the player's input lock are shared with the rest of the
 * game.
 */
#include "game/ChoicePopups.h"

#include <algorithm>
#include <set>
#include <utility>

#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/InterfaceEnums.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SkillEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "hero/items/Item.h"
#include "hero/skills/Skill.h"
#include "hero/skills/SkillRegistry.h"
#include "hero/skills/SkillSlotManager.h"
#include "hero/upgrades/Upgrade.h"
#include "hero/upgrades/UpgradeRegistry.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Runtime.h"
#include "platform/services/Audio.h"

namespace morvane {
namespace {

void playSound(GameSceneLibrarySounds sound) {
    platform::Audio::Instance().PlaySound(int(sound));
}

// Without a player instance there is nothing to lock, so the call does nothing.
void lockInput() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(true);
}

void unlockInput() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(false);
}

// A scale of zero halts everything that runs on scaled time, which is why the slide in FinishClose
// waits in real seconds.
void stopTime() {
    platform::Runtime::Instance().setTimeScale(0.0f);
}

// Goes back to the game's own speed setting instead of a fixed 1, so a changed game speed survives
// a popup.
void resumeTime() {
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
}

struct SlotRange {
    int low, high; // ids, inclusive
};

// The id range of each slot's new items, helmet to accessory.
constexpr SlotRange kItemIds[] = {{100, 147}, {148, 195}, {196, 243}, {244, 291}, {292, 339}};

// The one stat an item of its slot carries, moved by `step` (five health for an accessory).
void raiseMainStat(IItem& item, int step) {
    morvane::ItemInfo& info = *item.ItemInfo();
    switch (item.GetItemType()) {
    case eItemType::weapon:
        info.damage += step;
        break;
    case eItemType::accessory:
        info.health += 5 * step;
        break;
    case eItemType::helmet:
    case eItemType::armor:
    case eItemType::shield:
        info.defense += step;
        break;
    default:
        break;
    }
}

// Draws a position and walks the table to it, then fetches the shared row by its id. An empty
// table gives null, which callers have to check.
std::shared_ptr<const UpgradeData> randomUpgradeRow() {
    const auto& table = DataManager::Instance().dicUpgradeDatas;
    if (table.empty())
        return nullptr;
    const int k = platform::Random::Range(0, int(table.size()));
    int i = 0;
    for (const UpgradeData& row : table)
        if (i++ == k)
            return table.Get(row.id);
    return nullptr;
}

// A new level-1 upgrade of a random kind for the item, its main stat lowered by one step.
std::shared_ptr<Upgrade> addNewUpgrade(IItem& item) {
    // The stat pays for the upgrade first, so it is lowered even when no row can be drawn and null
    // comes back.
    raiseMainStat(item, -1);
    std::shared_ptr<const UpgradeData> row = randomUpgradeRow();
    return row ? UpgradeRegistry::CreateUpgrade(item.GetItemType(), row->id) : nullptr;
}

// An offer: the equipped item of the slot with one step more and a copy of its upgrades.
std::shared_ptr<IItem> makeOffer(const IItem& equipped, platform::RandomSource& r, int slot) {
    const SlotRange range = kItemIds[slot];
    // Next leaves out its upper bound, hence the + 1: a helmet draws from Next(100, 148), which
    // gives 100 to 147.
    auto info = std::make_shared<morvane::ItemInfo>(r.Next(range.low, range.high + 1));
    const morvane::ItemInfo& from = *equipped.ItemInfo();
    // The slot number doubles as the item type, so the order of kItemIds has to match the values
    // of eItemType.
    switch (eItemType(slot)) {
    case eItemType::weapon:
        info->damage = from.damage + 1;
        break;
    case eItemType::accessory:
        info->health = from.health + 5;
        break;
    default:
        info->defense = from.defense + 1;
        break;
    }
    std::shared_ptr<Item> item = ItemFactory::CreateItem(info);
    if (!item)
        return nullptr;
    // Each copied upgrade gets its own UpgradeInfo object, so the offer and the equipped item do
    // not share one. Upgrades without info are passed over.
    for (const auto& upgrade : equipped.GetUpgrades())
        if (upgrade && upgrade->info)
            if (auto copy = UpgradeRegistry::CreateUpgrade(std::make_shared<UpgradeInfo>(*upgrade->info)))
                item->Upgrade(copy);
    return item;
}

// Adds the upgrade; an upgrade of its kind already carried levels up instead.
void addUpgrade(IItem& item, const std::shared_ptr<Upgrade>& upgrade) {
    if (!upgrade)
        return;
    // Looking for the kind first keeps an item from carrying the same kind twice through this
    // path.
    if (auto carried = item.FindUpgradeByID(upgrade->Id())) {
        carried->LevelUp();
        return;
    }
    item.Upgrade(upgrade);
}

// Changes one random offer by a roll of 0 to 4. A 2 raises the main stat by one more step, a 1
// trades a step for an added upgrade, and a 0 trades a step for swapping an upgrade, but only on
// an item with at least three. A 3 or 4 changes nothing. The cell and the roll are recorded in
// each case, so the window can tell what happened.
void rollLuckyDice(std::vector<std::shared_ptr<IItem>>& offers, platform::RandomSource& r,
                   ItemShopChoice::LuckyDice& dice) {
    // Clears the result of the previous shop first, so with no offers the cell and roll stay at
    // -1.
    dice = {};
    if (offers.empty())
        return;
    dice.cell = r.Next(0, int(offers.size()));
    IItem& target = *offers[size_t(dice.cell)];
    const int d = r.Next(0, 5);
    dice.roll = d;
    if (d == 2) {
        raiseMainStat(target, 1);
    } else if (d == 1) {
        std::shared_ptr<Upgrade> added = addNewUpgrade(target);
        // The id noted is that of the drawn kind, also when addUpgrade then levels up a carried
        // one instead; 0 means that nothing was drawn.
        dice.addedUpgradeId = added ? added->Id() : 0;
        addUpgrade(target, added);
    } else if (d == 0 && target.GetUpgrades().size() >= 3) {
        // The step is taken before the draws below, so it stays taken if one of them comes back
        // null.
        raiseMainStat(target, -1);
        const auto& upgrades = target.GetUpgrades();
        // Held by its own shared pointer, not by a reference into the list, so it stays valid
        // while RemoveUpgrade changes that list.
        std::shared_ptr<Upgrade> replaced =
            upgrades[size_t(platform::Random::Range(0, int(upgrades.size())))];
        std::shared_ptr<const UpgradeData> row = randomUpgradeRow();
        if (!replaced || !row)
            return;
        dice.replacedUpgradeId = replaced->Id();
        dice.newUpgradeId = row->id;
        // Drawing the same kind again levels the upgrade up; removing it and adding a new one
        // would throw away its level.
        if (row->id == replaced->Id()) {
            replaced->LevelUp();
            return;
        }
        target.RemoveUpgrade(replaced);
        target.Upgrade(UpgradeRegistry::CreateUpgrade(target.GetItemType(), row->id));
    }
}

std::vector<std::shared_ptr<const SkillData>> rowsOfType(eSkillType type) {
    std::vector<std::shared_ptr<const SkillData>> rows;
    const auto& table = DataManager::Instance().dicSkillDatas;
    for (const SkillData& row : table)
        if (row.type == int(type))
            rows.push_back(table.Get(row.id));
    return rows;
}

// Shuffles by giving each element a random key and sorting on the keys. The key function is called
// exactly once per element, in list order, so the sort never sees a key change between
// comparisons. Comparing only the keys means T needs no ordering of its own, and elements with
// equal keys keep their order.
template <class T> void shuffleByKeys(std::vector<T>& list, const std::function<double()>& key) {
    std::vector<std::pair<double, T>> keyed;
    for (T& item : list)
        keyed.emplace_back(key(), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (auto& [k, item] : keyed)
        list.push_back(std::move(item));
}

} // namespace

void ChoicePopup::OnOkClicked() {
    if (state == eState::close)
        return;
    // The state changes before the callback runs, so a press that arrives from inside onClose
    // already finds the popup closing and returns.
    state = eState::close;
    if (onClose)
        onClose();
}

// ---- the item shop ------------------------------------------------------------------------

void ItemShopChoice::Open(Character& hero) {
    playSound(GameSceneLibrarySounds::shop1);
    state = eState::open;
    lockInput();
    stopTime();
    // Selection and scroll are cleared along with the offers, since the old cell indexes would
    // otherwise point into the new list.
    arrCellViews.clear();
    selectedItem.reset();
    selectedCell = -1;
    scroll.reset();
    scrollCell = -1;
    std::shared_ptr<platform::RandomSource> r = platform::Random::fresh();
    std::set<int> chosen;
    // Runs until three different slots have been drawn. A pass goes on only when a draw from 0 to
    // 99 is below 20, and a repeated slot is drawn again. The slot is recorded before its
    // equipment is looked up, so an empty slot uses up one of the three and the shop then shows
    // fewer offers; the loop still ends for a hero with no equipment.
    while (chosen.size() < 3) {
        if (r->Next(0, totalProbability) >= probabilityPerItem)
            continue;
        const int slot = r->Next(0, 5);
        if (!chosen.insert(slot).second)
            continue;
        std::shared_ptr<IItem> equipped = hero.GetEquipment(eItemType(slot));
        if (!equipped)
            continue;
        if (std::shared_ptr<IItem> offer = makeOffer(*equipped, *r, slot))
            arrCellViews.push_back(std::move(offer));
    }
    // The dice need the complete list, as they pick their target among all the offers.
    rollLuckyDice(arrCellViews, *r, dice);
    const int chance = hero.GetRaceType() == eRaceType::Undead ? 30 : 15;
    // The draw from 1 to 100 passes for 15 values, or 30 for an Undead hero. The second draw takes
    // one of 101 values and rejects 0, which lowers the chance slightly; it is made only when the
    // first has passed.
    if (chance >= r->Next(1, 101) && platform::Random::Range(0, 101) != 0 && !arrCellViews.empty()) {
        const int cell = platform::Random::Range(0, 3);
        std::vector<std::shared_ptr<const SkillData>> actives = rowsOfType(eSkillType::active);
        // The cell is drawn from three whatever the number of offers, so with two offers a drawn
        // cell of 2 brings no scroll.
        if (!actives.empty() && cell < int(arrCellViews.size())) {
            const auto& row = actives[size_t(platform::Random::Range(0, int(actives.size())))];
            if (std::shared_ptr<Skill> skill = SkillRegistry::CreateSkill(row->id)) {
                // The skill is created from an active row, then its own info is marked as a
                // scroll; the table row keeps its type.
                skill->info->skillType = eSkillType::scroll;
                scroll = std::move(skill);
                scrollCell = cell;
            }
        }
    }
}

void ItemShopChoice::SelectCellView(int cell) {
    // A cell outside the offers is ignored and the earlier selection stays.
    if (cell < 0 || cell >= int(arrCellViews.size()))
        return;
    selectedCell = cell;
    selectedItem = arrCellViews[size_t(cell)];
}

void ItemShopChoice::Close() {
    playSound(GameSceneLibrarySounds::shop1);
    // The scroll has to be tested too: with no scroll and no selection both cells are -1 and would
    // compare equal.
    if (scroll && selectedCell == scrollCell)
        GameManager::Instance().ReserveScroll(scroll);
    scroll.reset();
    scrollCell = -1;
    selectedItem.reset();
    selectedCell = -1;
}

// ---- the level-up -------------------------------------------------------------------------

std::vector<std::shared_ptr<const SkillData>> LevelUpChoice::GetRandomSkills(Character& hero, int r, int m) {
    struct Mix {
        int levelUps, pool, passives;
        bool exclude;
    };
    // Each mix adds up to four offers. More filled slots move the offers from new pool skills
    // towards level-ups, and skills at their maximum move them on to passives. With three slots
    // filled and one at its maximum it is one level-up, one pool skill and two passives; with all
    // three at their maximum, one pool skill and three passives. A pair of counts outside the
    // table gives no offers.
    Mix mix{0, 0, 0, true};
    if (r == 0)
        mix = {0, 2, 2, false};
    else if (r == 1 || r == 2)
        mix = {0, 2, 2, true};
    else if (r == 3 && m < 3)
        mix = {1, 1, 2, true};
    else if (r == 3 && m == 3)
        mix = {0, 1, 3, true};
    else if (r == 4 && m < 3)
        mix = {2, 0, 2, true};
    else if (r == 4 && m == 3)
        mix = {1, 0, 3, true};
    else if (r == 4 && m == 4)
        mix = {0, 0, 4, true};
    else
        return {};

    DataManager& data = DataManager::Instance();
    const std::vector<std::shared_ptr<Skill>> slotted = hero.GetRegisteredActiveSkills();
    std::set<int> excluded;
    std::vector<std::shared_ptr<Skill>> open;
    for (const auto& skill : slotted)
        if (skill) {
            // Skills at their maximum level are excluded from the pool as well, but only those
            // below it can be offered as level-ups.
            excluded.insert(skill->Id());
            if (!skill->IsMaxLevel())
                open.push_back(skill);
        }
    std::vector<std::shared_ptr<const SkillData>> offers;

    // Level-ups of slotted skills that can still grow.
    shuffleByKeys(open, [] { return double(platform::Random::Range(0.0f, 1.0f)); });
    for (int i = 0; i < mix.levelUps && i < int(open.size()); ++i)
        offers.push_back(open[size_t(i)]->data);

    // New skills of the class's pool; a new active skill needs a free slot.
    std::vector<std::shared_ptr<const SkillData>> pool;
    std::set<int> seen;
    for (const auto& skill : hero.skillPool) {
        if (!skill)
            continue;
        const int id = skill->Id();
        // With exclude set, this drops the skills already in a slot and lets each remaining id
        // through once.
        if (mix.exclude && (excluded.count(id) || !seen.insert(id).second))
            continue;
        if (!SkillSlotManager::Instance().CanOfferSkill(id))
            continue;
        if (auto row = data.TryGetSkillData(id))
            pool.push_back(row);
    }
    std::shared_ptr<platform::RandomSource> keys = platform::Random::fresh();
    shuffleByKeys(pool, [&keys] { return double(keys->Next()); });
    for (int i = 0; i < mix.pool && i < int(pool.size()); ++i)
        offers.push_back(pool[size_t(i)]);

    // Passives not offered yet.
    std::vector<std::shared_ptr<const SkillData>> passives;
    std::set<int> taken;
    for (const auto& row : offers)
        taken.insert(row->id);
    // Inserting into the set both tests and marks the id, so a skill already offered above cannot
    // come a second time as a passive.
    for (const auto& row : rowsOfType(eSkillType::passive))
        if (taken.insert(row->id).second)
            passives.push_back(row);
    shuffleByKeys(passives, [] { return double(platform::Random::Range(0.0f, 1.0f)); });
    for (int i = 0; i < mix.passives && i < int(passives.size()); ++i)
        offers.push_back(passives[size_t(i)]);
    // A source that runs short is not made up from another, so the list can hold fewer than four.
    return offers;
}

void LevelUpChoice::Open(Character& hero) {
    playSound(GameSceneLibrarySounds::levelup1);
    state = eState::open;
    lockInput();
    stopTime();
    selectedCellViews.clear();
    arrCellViews.clear();
    const std::shared_ptr<CharacterInfo>& record = hero.characterInfo;
    if (!record) {
        Debug::LogError("activeSkillInfos is null.");
        return;
    }
    // Here r counts the filled slots and m those at their maximum level. A skill whose id has no
    // table row still counts as filled, but not as being at its maximum.
    int r = 0, m = 0;
    for (const auto& info : record->activeSkillInfos) {
        if (!info)
            continue;
        ++r;
        if (auto row = DataManager::Instance().TryGetSkillData(info->id);
            row && info->level == row->max_level)
            ++m;
    }
    arrCellViews = GetRandomSkills(hero, r, m);
    // The shuffles decide which skills are offered, and this sort only fixes the order in which
    // they are shown.
    std::stable_sort(arrCellViews.begin(), arrCellViews.end(),
                     [](const auto& a, const auto& b) { return a->id > b->id; });
    if (arrCellViews.size() > 4)
        arrCellViews.resize(4);
}

void LevelUpChoice::CellViewButtonClicked(int cell) {
    if (cell < 0 || cell >= int(arrCellViews.size()))
        return;
    // A second click on a selected cell takes it back. With two selected a further cell is ignored
    // until one is released: after 0 and 2, a click on 3 does nothing, but clicking 0 and then 3
    // leaves 2 and 3.
    auto at = std::find(selectedCellViews.begin(), selectedCellViews.end(), cell);
    if (at != selectedCellViews.end()) {
        selectedCellViews.erase(at);
        return;
    }
    if (selectedCellViews.size() >= 2)
        return;
    selectedCellViews.push_back(cell);
}

void LevelUpChoice::Close() {
    playSound(GameSceneLibrarySounds::levelup1);
    // Only the selection goes; the offers stay until the next Open, and the state changes when the
    // slide of FinishClose ends.
    selectedCellViews.clear();
}

// ---- the upgrade choice -------------------------------------------------------------------

void UpgradeChoice::Open(Character& hero) {
    state = eState::open;
    selectedCellView = -1;
    arrCellViews.clear();
    std::vector<std::shared_ptr<IItem>> items;
    for (const auto& item : hero.GetEquipments())
        if (item)
            items.push_back(item);
    std::vector<std::shared_ptr<const UpgradeData>> kinds;
    const auto& table = DataManager::Instance().dicUpgradeDatas;
    for (const UpgradeData& row : table)
        kinds.push_back(table.Get(row.id));
    // Both lists are shuffled on their own and then paired by position, so no entry of either list
    // is used twice. The shorter list sets the limit: three equipped items give three offers
    // however many kinds there are.
    shuffleByKeys(items, [] { return double(platform::Random::Range(0.0f, 1.0f)); });
    shuffleByKeys(kinds, [] { return double(platform::Random::Range(0.0f, 1.0f)); });
    for (size_t i = 0; i < 4 && i < items.size() && i < kinds.size(); ++i)
        arrCellViews.push_back({items[i], kinds[i]});
}

void UpgradeChoice::SelectCellView(int cell) {
    if (cell >= 0 && cell < int(arrCellViews.size()))
        selectedCellView = cell;
}

void UpgradeChoice::Close() {
    selectedCellView = -1;
}

// ---- the three together -------------------------------------------------------------------

void ChoicePopups::Awake() {
    // The windows of the interface (or a test's stand-in) take precedence when installed.
    if (!GameLoopServices::Popups().Get())
        token = GameLoopServices::Popups().Install(*this);
}

void ChoicePopups::OnDestroy() {
    token.Reset();
}

bool ChoicePopups::IsOpen(ePopupType type) const {
    // The range test guards the array, as the type is turned into an index. A sliding popup counts
    // as open whatever its state says.
    if (int(type) >= 0 && int(type) < 3 && sliding[int(type)])
        return true;
    switch (type) {
    case ePopupType::ITEM_SHOP:
        return uiItemShop.IsOpen();
    case ePopupType::LEVEL_UP:
        return uiLevelUp.IsOpen();
    case ePopupType::UPGRADE:
        return uiUpgrade.IsOpen();
    default:
        return false;
    }
}

void ChoicePopups::Open(ePopupType type) {
    // Opening goes through GameMain instead of straight to the choices here; without an instance
    // the request is dropped.
    GameMain* main = GameMain::instance();
    if (!main)
        return;
    switch (type) {
    case ePopupType::ITEM_SHOP:
        main->OpenItemShop();
        break;
    case ePopupType::LEVEL_UP:
        main->OpenLevelup();
        break;
    case ePopupType::UPGRADE:
        main->OpenUpgrade();
        break;
    default:
        break;
    }
}

void ChoicePopups::FinishClose(ePopupType type) {
    if (type == ePopupType::LEVEL_UP)
        unlockInput(); // the board takes touches again while the panel slides out
    // Set before the routine starts, so there is no moment between the confirmation and the end of
    // the slide at which IsOpen answers false.
    if (int(type) >= 0 && int(type) < 3)
        sliding[int(type)] = true;
    struct Slide {
        // The routine outlives this call, so it takes a handle and the type by value and looks the
        // component up again after the wait.
        static platform::Co Run(platform::Handle<ChoicePopups> self, ePopupType type) {
            co_await platform::realSeconds(kSlideSeconds);
            ChoicePopups* popups = self.get();
            // If the component is gone after the wait, there is no state left to update and the
            // routine ends without sending an event.
            if (!popups)
                co_return;
            // The sliding flag and the state below are both cleared before the closing event is
            // sent, so a listener that asks IsOpen gets false and can open the next popup.
            if (int(type) >= 0 && int(type) < 3)
                popups->sliding[int(type)] = false;
            resumeTime();
            switch (type) {
            case ePopupType::ITEM_SHOP:
                popups->uiItemShop.state = ChoicePopup::eState::close;
                Events::Send<eEventType::UPDATE_ALL_BOTTOM_UI>();
                Events::Send<eEventType::CLOSED_ITEM_SHOP>();
                break;
            case ePopupType::LEVEL_UP:
                popups->uiLevelUp.state = ChoicePopup::eState::close;
                if (IGameScreenHud* hud = GameLoopServices::Hud().Get())
                    hud->UpdateBottomUI();
                Events::Send<eEventType::CLOSED_LEVELUP>();
                break;
            default:
                popups->uiUpgrade.state = ChoicePopup::eState::close;
                unlockInput();
                Events::Send<eEventType::CLOSED_UPGRADE>();
                break;
            }
        }
    };
    StartRoutine(Slide::Run(handle<ChoicePopups>(), type));
}

} // namespace morvane
