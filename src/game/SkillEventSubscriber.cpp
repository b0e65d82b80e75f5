/*
 * Answers the board-wide skill events: four handlers change every matching block on the board, and
 * one opens the upgrade choice behind an input lock. The four board handlers are static and reach
 * the blocks through the Board singleton, so they are bound without an object, while the
 * enchantment handler is bound to this subscriber and works through its context. SubscribeEvents
 * raises a flag, and UnsubscribeEvents, which the destructor also calls, does nothing unless that
 * flag is up.
 */
#include "game/SkillEventSubscriber.h"

#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EventEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameServices.h"

namespace morvane {

namespace {

// The walk is over a copy of the board, so the replacements do not disturb it.
template <class Fn> void ForEachOnBoard(eBlockType type, Fn&& fn) {
    // The type is tested when the walk reaches a block, not beforehand; null entries are passed
    // over.
    for (BlockBehaviour* b : Board::Instance().GetAllBlockBehavioursOnBoard())
        if (b && b->BlockType() == type)
            fn(*b);
}

} // namespace

SkillEventSubscriber::SkillEventSubscriber(SkillEventSubscriberContext context)
    : context(std::move(context)) {}

SkillEventSubscriber::~SkillEventSubscriber() {
    UnsubscribeEvents();
}

void SkillEventSubscriber::SubscribeEvents() {
    Events::Subscribe<eEventType::ENCHANTMENT_ITEM>(bind<&SkillEventSubscriber::OnEnchantmentItem>(this));
    Events::Subscribe<eEventType::CONVERT_ALL_SWORD_TO_COIN>(
        bind<&SkillEventSubscriber::OnConvertAllSwordToCoin>());
    Events::Subscribe<eEventType::CONVERT_ALL_COIN_TO_SWORD>(
        bind<&SkillEventSubscriber::OnConvertAllCoinToSword>());
    Events::Subscribe<eEventType::CONVERT_WEAKEN_ALL_ENEMIES>(
        bind<&SkillEventSubscriber::OnConvertWeakenAllEnemies>());
    Events::Subscribe<eEventType::CONVERT_ALL_SHIELD_TO_SWORD>(
        bind<&SkillEventSubscriber::OnConvertAllShieldToSword>());
    subscribed = true;
}

void SkillEventSubscriber::UnsubscribeEvents() {
    // The static handlers carry no object in their binding. Without this test, a subscriber that
    // never subscribed would on its destruction ask for the removal of handlers that another run
    // may have put there.
    if (!subscribed)
        return;
    subscribed = false;
    Events::Unsubscribe<eEventType::ENCHANTMENT_ITEM>(bind<&SkillEventSubscriber::OnEnchantmentItem>(this));
    // The shared board handlers go with the run that subscribed them last.
    Events::Unsubscribe<eEventType::CONVERT_ALL_SWORD_TO_COIN>(
        bind<&SkillEventSubscriber::OnConvertAllSwordToCoin>());
    Events::Unsubscribe<eEventType::CONVERT_ALL_COIN_TO_SWORD>(
        bind<&SkillEventSubscriber::OnConvertAllCoinToSword>());
    Events::Unsubscribe<eEventType::CONVERT_WEAKEN_ALL_ENEMIES>(
        bind<&SkillEventSubscriber::OnConvertWeakenAllEnemies>());
    Events::Unsubscribe<eEventType::CONVERT_ALL_SHIELD_TO_SWORD>(
        bind<&SkillEventSubscriber::OnConvertAllShieldToSword>());
}

void SkillEventSubscriber::OnEnchantmentItem(short) {
    // The callback below captures this pointer and not `this`, so it does not need the subscriber
    // to be alive, but the loop service must outlive the popup.
    IGameLoopService* loop = context.UiUpgrade;
    if (!loop) {
        Debug::LogWarning("No upgrade choice on this screen; the enchantment does nothing.");
        return;
    }
    // The lock is taken before the popup opens. Taken afterwards, it would stay on for good if the
    // callback had already run inside the call.
    loop->SetIgnoreInput(true);
    const bool opened = loop->OpenUpgradeForSkill([loop] { loop->SetIgnoreInput(false); });
    // If nothing opened, there is no choice whose end would release the lock, so it is released
    // here.
    if (!opened)
        loop->SetIgnoreInput(false);
}

void SkillEventSubscriber::OnConvertAllSwordToCoin(short) {
    ForEachOnBoard(eBlockType::sword, [](BlockBehaviour& b) { b.ConvertSwordToCoin(); });
}

void SkillEventSubscriber::OnConvertAllCoinToSword(short) {
    ForEachOnBoard(eBlockType::coin, [](BlockBehaviour& b) { b.ConvertCoinToSword(); });
}

void SkillEventSubscriber::OnConvertAllShieldToSword(short) {
    ForEachOnBoard(eBlockType::shield, [](BlockBehaviour& b) { b.ConvertShieldToSword(); });
}

void SkillEventSubscriber::OnConvertWeakenAllEnemies(short) {
    ForEachOnBoard(eBlockType::enemy, [](BlockBehaviour& b) {
        EnemyBlockBase* enemy = b.GetEnemyBlock();
        if (!enemy)
            return;
        // The values are set, not scaled: an enemy with armor 7 and damage 4 gets 1 and 1. The
        // maximum armor in its record follows, so that it agrees with the new armor, and
        // UpdateStats comes last to work from all the new values.
        enemy->SetArmor(1);
        if (auto info = enemy->GetBlockInfo())
            info->maxArmor = 1;
        enemy->SetDamage(1);
        b.UpdateStats();
    });
}

} // namespace morvane
