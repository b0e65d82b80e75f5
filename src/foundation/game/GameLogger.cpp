/*
 * Collects a run's damage entries in memory and turns the latest of them into text. Instance makes
 * the component on an object that survives screen changes, Awake installs it in the damage-log
 * slot of GameServices, and OnDestroy releases that slot. Entries keep the order of the Log calls,
 * which PrintLogs relies on.
 */
#include "foundation/game/GameLogger.h"

#include "foundation/core/EnumNames.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Singletons.h"
#include "platform/Text.h"

namespace morvane {
namespace {
platform::Handle<GameLogger> instance;
constexpr size_t kShownEntries = 10;
} // namespace

GameLogger& GameLogger::Instance() {
    // The static is initialized once, so the callback that empties the handle is registered only
    // on the first call.
    static const bool registered = platform::Singletons::Register("GameLogger", [] { instance = {}; });
    (void)registered;
    if (GameLogger* live = instance.get())
        return *live;
    auto& made = platform::Object::CreateWith<GameLogger>("GameLogger");
    made.object().dontDestroyOnLoad();
    instance = made.handle<GameLogger>();
    return made;
}

GameLogger* GameLogger::Find() {
    return instance.get();
}

void GameLogger::Awake() {
    serviceToken = GameServices::Slots().damageLog.Install(*this);
}

void GameLogger::OnDestroy() {
    serviceToken.Reset();
    if (instance.get() == this)
        instance = {};
}

void GameLogger::Log(int turn, const std::string& message, int hp, int maxHp, int damage,
                     GameLogType gameLogType) {
    logList.emplace_back(turn, message, hp, maxHp, damage, gameLogType);
}

std::string GameLogger::PrintLogs() const {
    std::string text;
    // With 13 entries the walk starts at index 3; testing the size first keeps the unsigned
    // subtraction from wrapping.
    const size_t first = logList.size() > kShownEntries ? logList.size() - kShownEntries : 0;
    const LocalizationManager& texts = LocalizationManager::Instance();
    for (size_t i = first; i < logList.size(); ++i) {
        const GameLog& entry = logList[i];
        const std::string kind = EnumToString(entry.gameLogType);
        // Searching from position 0 tests the prefix alone. Entries of other kinds print nothing
        // but still count toward the ten.
        if (kind.rfind("DAMAGE_FROM_", 0) == 0) {
            text += platform::format(entry.log, entry.hp, entry.maxHp, entry.damage);
            text += " (" + texts.GetLocalizedText(kind) + ")\n";
        } else if (entry.gameLogType == GameLogType::DIE) {
            text += entry.log + "\n";
            break;
        }
    }
    return text;
}

} // namespace morvane
