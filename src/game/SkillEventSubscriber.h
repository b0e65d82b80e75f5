#pragma once
#include <memory>

#include "foundation/core/Slot.h"
#include "platform/Object.h"

namespace morvane {

class Character;
class IGameLoopService;
class IGameScreenHud;

// What the board-wide skill events need of the game screen; filled by the driver.
struct SkillEventSubscriberContext {
    std::shared_ptr<morvane::Character> Character;
    platform::ObjectHandle Canvas; // the in-game canvas
    Slot<IGameScreenHud>* UiGame = nullptr;
    // Opens the upgrade choice and holds the input lock (the game screen's driver); the three
    // choice popups are served through it.
    IGameLoopService* UiUpgrade = nullptr;
};

// The board-wide skill events: the item enchantment and four conversions of the whole board.
// It lives with the game screen because the enchantment opens a popup; the four board
// handlers are shared by every run. Subscribed from SubscribeEvents until it goes.
class SkillEventSubscriber {
public:
    explicit SkillEventSubscriber(SkillEventSubscriberContext context);
    ~SkillEventSubscriber();
    SkillEventSubscriber(const SkillEventSubscriber&) = delete;
    SkillEventSubscriber& operator=(const SkillEventSubscriber&) = delete;

    void SubscribeEvents();
    void UnsubscribeEvents();

    void OnEnchantmentItem(short eventType);
    static void OnConvertAllSwordToCoin(short eventType);
    static void OnConvertAllCoinToSword(short eventType);
    static void OnConvertWeakenAllEnemies(short eventType);
    static void OnConvertAllShieldToSword(short eventType);

    SkillEventSubscriberContext context;

private:
    bool subscribed = false;
};

} // namespace morvane
