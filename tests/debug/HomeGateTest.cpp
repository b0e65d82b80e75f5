/*
 * Checks the gate that stands between the home screen and the class editor in a development build.
 * The fixture builds a small home scene in which a recording editor takes the place of the real
 * popup, so a test can read the order of the calls that the gate makes. Each round opens the gate
 * through the installed home tools, may enter the code and click the checkbox, and then closes it.
 * A second, bare fixture covers a build without development mode, where no gate may appear.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiDriver.h"
#include "World.h"
#include "debug/HomeAdminGate.h"
#include "debug/UIDebugPopupAdmin.h"
#include "foundation/screen/UICheckbox.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/Version.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace morvane::test {
namespace {

constexpr const char* kCode = "Abc123Def456Ghi";

// The class editor as the gate drives it.
class RecordingEditor : public platform::Component, public IClassEditorPopup {
public:
    // Grows through the whole test, so the expected lists below repeat the earlier calls.
    std::vector<std::string> calls;
    void Open() override { calls.push_back("open"); }
    void Close() override { calls.push_back("close"); }
};

// The home screen as far as the gate is concerned: a canvas with the gate and a class editor.
class HomeGateTest : public World {
protected:
    // The development flag and the access code are set before the scene loads, because
    // BuildHomeAdminGate makes nothing without development mode. The old flag is remembered for
    // TearDown.
    void SetUp() override {
        World::SetUp();
        wasDev = platform::isDevBuild();
        platform::setDevBuild(true);
        ::setenv(platform::Settings::EnvironmentName(UIDebugPopupAdmin::kAccessCodeSetting).c_str(), kCode,
                 1);
        platform::Screen::Instance().SetSize(1080, 1920);
        auto& scenes = platform::SceneManager::Instance();
        scenes.RegisterScene("HomeScene", [this] {
            platform::Object& canvas = platform::Object::Create("HomeCanvas");
            canvas.addComponent<platform::RectTransform>();
            canvas.addComponent<platform::Canvas>();
            // The editor is created before the gate, which is then given a handle to it.
            editor = &platform::Object::Create("ClassEditor", &canvas).addComponent<RecordingEditor>();
            // If no gate was made, the handle stays empty and the test stops at its first
            // assertion.
            if (UIDebugPopupAdmin* made = BuildHomeAdminGate(canvas)) {
                made->uiDebugPopupModifyClass = editor->handle<platform::Component>();
                gate = made->handle<UIDebugPopupAdmin>();
            }
        });
        scenes.LoadScene("HomeScene");
        stepFrames(2);
    }
    // The environment variable and the flag belong to the whole process, so leaving them set would
    // affect tests that run later.
    void TearDown() override {
        ::unsetenv(platform::Settings::EnvironmentName(UIDebugPopupAdmin::kAccessCodeSetting).c_str());
        platform::setDevBuild(wasDev);
        World::TearDown();
    }
    UiDriver Ui() {
        return UiDriver([this] { step(); });
    }
    UIDebugPopupAdmin& Gate() { return *gate.get(); }
    // The checkbox is clicked, not set: checkFirst toggles whatever state the previous round left.
    // The field is emptied first so that earlier text cannot mix with the code.
    void Close(bool checkFirst) {
        IHomeDebugTools::Installed()->OpenAdmin();
        ASSERT_TRUE(Gate().IsOpen());
        platform::InputField& field = *Gate().inputField.get();
        field.setText("");
        Ui().type(field, kCode, false);
        if (checkFirst)
            Ui().click(Gate().uiCheckbox.get()->btn.get()->object());
        Ui().click(Gate().btnClose.get()->object());
    }

    RecordingEditor* editor = nullptr;
    platform::Handle<UIDebugPopupAdmin> gate;
    bool wasDev = true;
};

// The home screen's gate pauses nothing; its close opens the class editor when checked and
// closes it when not.
TEST_F(HomeGateTest, TheCloseOpensTheClassEditorWhenCheckedAndClosesItWhenNot) {
    ASSERT_TRUE(gate);
    ASSERT_NE(IHomeDebugTools::Installed().Get(), nullptr);
    const float speed = platform::Runtime::Instance().timeScale();
    IHomeDebugTools::Installed()->OpenAdmin();
    EXPECT_EQ(platform::Runtime::Instance().timeScale(), speed) << "nothing to pause at home";
    // Closed without a code and with the checkbox untouched, the gate still tells the editor to
    // close.
    Ui().click(Gate().btnClose.get()->object());
    EXPECT_EQ(editor->calls, (std::vector<std::string>{"close"}));
    Close(true);
    EXPECT_EQ(editor->calls, (std::vector<std::string>{"close", "open"}));
    EXPECT_FALSE(Gate().IsOpen());
    Close(true); // unchecks
    EXPECT_EQ(editor->calls, (std::vector<std::string>{"close", "open", "close"}));
}

class HomeGateWithoutDevTest : public World {};

TEST_F(HomeGateWithoutDevTest, NoGateWithoutDevelopmentMode) {
    const bool was = platform::isDevBuild();
    // Set before the build call, which reads the flag to decide whether to make a gate.
    platform::setDevBuild(false);
    platform::Object& canvas = platform::Object::Create("HomeCanvas");
    EXPECT_EQ(BuildHomeAdminGate(canvas), nullptr);
    // Neither a child on the canvas nor an installed tool may be left behind when the gate is
    // refused.
    EXPECT_TRUE(canvas.children().empty());
    EXPECT_EQ(IHomeDebugTools::Installed().Get(), nullptr);
    platform::setDevBuild(was);
}

} // namespace
} // namespace morvane::test
