#pragma once
#include <cstdlib>
#include <string>
#include <string_view>

#include "debug/BlockDebugPopups.h"
#include "debug/GameDebugPopups.h"
#include "debug/RunStateDebugPopups.h"
#include "debug/SkillDebugPopups.h"
#include "debug/UIDebugPopupAdmin.h"
#include "debug/UpgradeDebugPopups.h"
#include "foundation/screen/UICheckbox.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/InputField.h"
#include "ui/PopupWindowsFixture.h"

namespace morvane::test {

// The game screen as the window builds it in a development build: the display, its popups and
// the developers' tools, on the fixture tables.
class DebugPopupsTest : public PopupWindowsTest {
protected:
    static constexpr const char* kCode = "Abc123Def456Ghi";

    void SetUp() override {
        PopupWindowsTest::SetUp();
        wasDev = platform::isDevBuild();
        platform::setDevBuild(true);
        SetAccessCode(kCode);
    }
    void TearDown() override {
        SetAccessCode("");
        platform::setDevBuild(wasDev);
        PopupWindowsTest::TearDown();
    }
    // Loaded by its name, as the tools read the active screen's.
    void BuildWindows() override {
        auto& scenes = platform::SceneManager::Instance();
        scenes.RegisterScene("GameScene", [this] {
            PopupWindowsTest::BuildWindows();
            BuildGameDebugPopups();
        });
        scenes.LoadScene("GameScene");
        step();
    }

    // Through the environment, which the settings read first.
    static void SetAccessCode(const std::string& code) {
        const std::string name = platform::Settings::EnvironmentName(UIDebugPopupAdmin::kAccessCodeSetting);
        if (code.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), code.c_str(), 1);
    }

    GameDebugPopups& Tools() {
        return *platform::Runtime::Instance().findObjectOfType<GameDebugPopups>(true);
    }
    GameDebugHooks& Hooks() { return *main->debugHooks.get(); }
    UIDebugPopupAdmin& Gate() { return R(Tools().uiDebugPopupAdmin); }
    DungeonInfo& Run() { return *GameManager::Instance().GetDungeonInfo(); }
    Character& Hero() { return *main->GetCharacter(); }

    // Replaces the field's text the way a player would: clear it, click it, type.
    void Enter(const platform::Handle<platform::InputField>& field, std::string_view text) {
        R(field).setText("");
        Ui().type(R(field), text, false);
    }
    void Click(const platform::Handle<platform::Button>& button) { Ui().click(R(button).object()); }

    bool wasDev = true;
};

} // namespace morvane::test
