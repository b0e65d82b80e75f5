#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/ui/Canvas.h"
#include "ui/screens/ScreenKit.h"

namespace morvane::test {

// The edit screen's tabs on their own: a saved game with the Adventurer, the Ranger and the
// Warrior unlocked, the Warrior the class being edited (level 9, slots 1 to 3 open), and the
// slot events of the edit screen written down in the order they were sent.
class EditTabsWorld : public ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        auto info = std::make_shared<GameInfo>();
        info->unlockedClassInfos.clear();
        for (eClassType type : {eClassType::Adventurer, eClassType::Ranger, eClassType::Warrior}) {
            auto entry = std::make_shared<UnlockedClassInfo>();
            entry->CreateNew(type);
            info->unlockedClassInfos.push_back(entry);
        }
        warrior = info->unlockedClassInfos[2];
        warrior->level = 9;
        for (int slot = 1; slot < 4; ++slot)
            warrior->flaskInfos[size_t(slot)]->isLock = false;
        GameManager::Instance().SetGameInfo(info);
        GameManager::Instance().tempUnlockedClassInfo = warrior;
        Events::Subscribe<eUIEventType::MOUNT_FLASK>(EventHandler<const UIMountFlaskEventParam&>::Keyed(
            this, &kMountTag,
            [this](short, const UIMountFlaskEventParam& p) { sent.push_back(Said("M", p)); }));
        Events::Subscribe<eUIEventType::UNMOUNT_FLASK>(EventHandler<const UIMountFlaskEventParam&>::Keyed(
            this, &kUnmountTag,
            [this](short, const UIMountFlaskEventParam& p) { sent.push_back(Said("U", p)); }));
    }

    // The tab built by `build` under a screen's canvas, as the edit screen makes it.
    template <class Tab> Tab& OpenTab(Tab& (*build)(platform::Object&)) {
        Tab* made = nullptr;
        Open("EditScene", [&] {
            platform::Object& root = kit::ScreenRoot("EditScene");
            canvas = root.component<platform::Canvas>();
            made = &build(root);
        });
        made->Init(canvas);
        step();
        return *made;
    }

    UnlockedClassInfo& Working() { return *GameManager::Instance().tempUnlockedClassInfo; }
    FlaskInfo& SlotRecord(int slot) { return *Working().flaskInfos[size_t(slot)]; }
    // A point of the tab where no cell lies: its guide text.
    template <class Tab> platform::Vector2 Background(const Tab& tab) {
        return UiDriver::screenPoint(R(tab.txtDefault).object());
    }

    static std::string Said(const char* what, const UIMountFlaskEventParam& p) {
        return std::string(what) + " " + std::to_string(p.SlotIndex) +
               (p.FlaskCellType == eFlaskCellType::Perk ? " perk " : " flaw ") + std::to_string(p.Id);
    }

    static constexpr char kMountTag = 0, kUnmountTag = 0;
    std::shared_ptr<UnlockedClassInfo> warrior;
    platform::Handle<platform::Canvas> canvas;
    std::vector<std::string> sent;
};

} // namespace morvane::test
