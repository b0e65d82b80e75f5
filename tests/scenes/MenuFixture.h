#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "World.h"
#include "foundation/ToastRecorder.h"
#include "foundation/app/SceneParams.h"
#include "foundation/app/SceneTransitionManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/MenuMain.h"

namespace morvane::test {

// The menu screen from its packaged layout over the packaged tables, in English, with the
// screens it opens standing in as empty ones: each change it asks for is recorded with its
// record.
class MenuWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        DataManager::Instance().LoadAllData();
        LocalizationManager::Instance().LoadLocalizationData();
        LocalizationManager::Instance().SetLanguage("en");
        auto& scenes = platform::SceneManager::Instance();
        scenes.RegisterScene("MenuScene", BuildMenuScene);
        for (const char* name : {"LoadingScene", "HomeScene", "GameScene", "ScoresScene", "BlockGuideScene",
                                 "GlobalRankScene", "UsageStatisticsScene"})
            scenes.RegisterScene(name, [] { platform::Object::Create("StandIn"); });
        SceneTransitionManager::Instance().onLoadComplete = [this](const std::string& name,
                                                                   SceneParameters param) {
            loaded.push_back(name);
            params.push_back(param);
        };
    }

    // The menu as the application opens it: loaded, Init, then its first frame.
    MenuMain& OpenMenu() {
        platform::SceneManager::Instance().LoadScene("MenuScene");
        step();
        MenuMain* menu = MenuMain::Instance();
        EXPECT_NE(menu, nullptr);
        menu->Init();
        step();
        return *menu;
    }
    static bool Interactable(const platform::Handle<platform::Button>& button) {
        return button && button.get()->interactable();
    }
    static bool Shown(const platform::Handle<platform::Button>& button) {
        return button && button.get()->object().activeInHierarchy();
    }
    static void Click(const platform::Handle<platform::Button>& button) {
        ASSERT_TRUE(button);
        button.get()->click();
    }
    static std::string Text(const platform::Handle<platform::Label>& label) {
        return label ? label.get()->text() : "<none>";
    }
    // Steps until the screen changes it asked for have completed.
    void SettleScreens() {
        stepUntil([] { return !SceneTransitionManager::Instance().IsBusy(); }, 400);
    }

    ToastRecorder toast;
    std::vector<std::string> loaded;
    std::vector<SceneParameters> params;
};

} // namespace morvane::test
