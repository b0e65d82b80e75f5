/*
 * Adds the debug buttons and the class editor to the home screen in two steps.
 * BuildHomeDeveloperTools creates the widgets while the screen is being built and stores the
 * buttons in HomeMain. A helper component then connects them in its Start, when the home cells it
 * passes to the editor exist.
 */
#include "debug/classeditor/HomeDeveloperTools.h"

#include "debug/DebugWidgets.h"
#include "debug/HomeAdminGate.h"
#include "debug/UIDebugPopupAdmin.h"
#include "debug/classeditor/UIDebugPopupModifyClass.h"
#include "foundation/core/Debug.h"
#include "game/GameDebugHooks.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/ui/Selectable.h"
#include "scenes/HomeDebugTools.h"
#include "scenes/HomeMain.h"

namespace morvane {
namespace {

// Wires the editor to the home screen once the screen has started (its cells and handlers are
// in place).
class HomeDeveloperTools : public platform::Component {
public:
    // Set by BuildHomeDeveloperTools right after the component is added, and needed by the time
    // Start runs; without it Start wires nothing.
    platform::Handle<UIDebugPopupModifyClass> editor;

    void Start() override {
        HomeMain* home = platform::Runtime::Instance().findObjectOfType<HomeMain>(true);
        UIDebugPopupModifyClass* classEditor = editor.get();
        if (!home || !classEditor)
            return;
        classEditor->Init(home->uiJobCells, home);
        // The editor's close button only reports through this handler, so the popup is hidden
        // here. Closing resets the editor's own selection, but the class arrives by value and
        // still reaches the home screen afterwards.
        classEditor->onClose = [home = home->handle<HomeMain>(), editor = editor](eClassType selected) {
            Debug::Log("The class editor closed on " + platform::enumName(selected));
            editor.with([](UIDebugPopupModifyClass& e) { e.Close(); });
            home.with([selected](HomeMain& h) { h.OnCloseClassEditor(selected); });
        };
        // This button opens the editor directly, without going through the administrator tools.
        home->btnForTest.with([editor = editor](platform::Button& b) {
            debugui::OnClick(b, [editor] { editor.with([](UIDebugPopupModifyClass& e) { e.Open(); }); });
        });
        home->btnAdmin.with([](platform::Button& b) {
            debugui::OnClick(b, [] {
                // The installed tools are looked up at the click, so nothing happens if there are
                // none at that moment.
                if (IHomeDebugTools* tools = IHomeDebugTools::Installed().Get())
                    tools->OpenAdmin();
            });
        });
    }
};

} // namespace

void BuildHomeDeveloperTools() {
    // The screen is being built: its controller has not woken yet.
    HomeMain* home = platform::Runtime::Instance().findObjectOfType<HomeMain>(true);
    // Leaving before the first widget means that no half-built set of tools is left on the screen.
    if (!GameDebugHooks::Available() || !home)
        return;
    platform::Object* canvas = home->object().parent();
    if (!canvas)
        return;
    home->btnAdmin = debugui::Button("BtnAdmin", *canvas, {-400, -850}, {220, 90}, "관리자", 34)
                         .handle<platform::Button>();
    home->btnForTest = debugui::Button("BtnForTest", *canvas, {400, -850}, {220, 90}, "테스트", 34)
                           .handle<platform::Button>();
    UIDebugPopupModifyClass& editor = UIDebugPopupModifyClass::Build(*canvas);
    // The gate may be absent, and the editor is then still reachable through the test button.
    if (UIDebugPopupAdmin* gate = BuildHomeAdminGate(*canvas))
        gate->uiDebugPopupModifyClass = editor.handle<platform::Component>();
    platform::Object::Create("HomeDeveloperTools", canvas).addComponent<HomeDeveloperTools>().editor =
        editor.handle<UIDebugPopupModifyClass>();
}

} // namespace morvane
