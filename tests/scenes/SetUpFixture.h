#pragma once
#include <map>
#include <memory>
#include <string>

#include "ScreensFixture.h"
#include "foundation/app/SceneParams.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Storage.h"
#include "platform/ui/Canvas.h"

namespace morvane::test {

// The hero's set-up screens (home, edit and its tabs) over a saved game the test writes in
// memory; the texts answer their keys in brackets, except those a test gives a format.
class SetUpWorld : public ScreensWorld {
protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        for (const char* name : {"HomeScene", "EditScene", "StoryScene"})
            StandIn(name);
        GameManager::Instance().CreateGameInfo();
        Unlock(eClassType::Adventurer, 1);
    }

public:
    GameInfo& Saved() { return *GameManager::Instance().GetGameInfo(); }
    // A class unlocked and risen to `level` with every level's gift, as play gives them.
    std::shared_ptr<UnlockedClassInfo> Unlock(eClassType type, int level) {
        auto info = GameManager::Instance().GetUnlockedClassInfo(type);
        if (!info) {
            info = std::make_shared<UnlockedClassInfo>();
            if (!info->CreateNew(type))
                throw std::runtime_error("no such class");
            Saved().unlockedClassInfos.push_back(info);
        }
        while (info->level < level)
            GameManager::Instance().ClassLevelUp(*info);
        return info;
    }

protected:
    // The localisation again, with these keys answering their formats instead of their names.
    void Texts(const std::map<std::string, std::string>& formats) {
        std::string rows = "[";
        for (const LocalizationData& row : DataManager::Instance().dicLocalizationDatas) {
            auto given = formats.find(row.id);
            rows += (rows.size() > 1 ? "," : "") + std::string("{\"id\":\"") + row.id + "\",\"en\":\"" +
                    (given != formats.end() ? given->second : "[" + row.id + "]") + "\"}";
        }
        LocalizationManager::Instance().LoadLocalizationDataFromText(rows + "]");
    }
    // The saved game as game_info.json holds it now.
    GameInfo SavedFile() {
        // Read through the storage, which waits for the pending save.
        auto text = platform::Storage::Instance().ReadAllText(GameManager::GAME_INFO_FILE);
        if (!text.ok())
            throw std::runtime_error("no game_info.json");
        auto read = GameInfo::FromJson(text.value());
        if (!read.hasValue())
            throw std::runtime_error("game_info.json does not read: " + read.error());
        return read.value();
    }
    static std::shared_ptr<UnlockedClassInfo> ClassIn(const GameInfo& info, eClassType type) {
        for (const auto& entry : info.unlockedClassInfos)
            if (entry && entry->classType == type)
                return entry;
        return nullptr;
    }
    UnlockedClassInfo* Working() { return GameManager::Instance().tempUnlockedClassInfo.get(); }
    // The record the last screen change carried to `name`.
    template <class P> std::shared_ptr<P> ParamTo(const std::string& name) {
        SceneTransitionManager& screens = SceneTransitionManager::Instance();
        return screens.sceneName == name ? std::dynamic_pointer_cast<P>(screens.parameters) : nullptr;
    }
};

} // namespace morvane::test
