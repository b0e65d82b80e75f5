#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiDriver.h"
#include "World.h"
#include "foundation/ToastRecorder.h"
#include "foundation/data/DataManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/render/Screen.h"
#include "platform/services/Audio.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace morvane::test {

// The out-of-game screens on the packaged tables, with a localisation that answers each key
// with the key in brackets ("[result_scene_score]"), so a test sees which text was asked for.
// Screens are loaded by name as the game loads them; the screens they lead to are stand-ins
// that count their loads. Toasts are recorded.
class ScreensWorld : public World {
protected:
    void SetUp() override {
        World::SetUp();
        DataManager::Instance().LoadAllData();
        std::string rows = "[";
        for (const LocalizationData& row : DataManager::Instance().dicLocalizationDatas)
            rows += (rows.size() > 1 ? "," : "") + std::string("{\"id\":\"") + row.id + "\",\"en\":\"[" +
                    row.id + "]\"}";
        LocalizationManager::Instance().LoadLocalizationDataFromText(rows + "]");
        LocalizationManager::Instance().SetLanguage("en");
        platform::Screen::Instance().SetSize(1080, 1920);
        toasts = std::make_unique<ToastRecorder>();
        for (const char* name :
             {"MenuScene", "ScoresScene", "GlobalRankScene", "GameLogScene", "LoadingScene"})
            StandIn(name);
    }
    void TearDown() override {
        toasts.reset();
        World::TearDown();
    }

    // A screen the test leads to: it counts how often it was built.
    void StandIn(const std::string& name) {
        platform::SceneManager::Instance().RegisterScene(name, [this, name] {
            ++loads[name];
            platform::Object::Create(name + "StandIn");
        });
    }
    // Loads a screen (replacing a stand-in of the same name) and steps until it is up.
    void Open(const std::string& name, std::function<void()> build) {
        platform::SceneManager::Instance().RegisterScene(name, std::move(build));
        platform::SceneManager::Instance().LoadScene(name);
        step();
    }
    // Steps until a screen change has reached `name` (through the loading screen).
    bool Reached(const std::string& name, int frames = 200) {
        return stepUntil([&] { return loads[name] > 0; }, frames);
    }

    UiDriver Ui() {
        return UiDriver([this] { step(); });
    }
    void PressBackKey() {
        platform::Input::QueueKeyDown(platform::KeyCode::Escape);
        step();
    }
    int Clicks() const {
        int n = 0;
        for (const platform::AudioCall& call : platform::Audio::Instance().Calls())
            n += call.call == "playSound";
        return n;
    }

    template <class T> static T& R(const platform::Handle<T>& h) {
        T* p = h.get();
        if (!p)
            throw std::runtime_error("an absent part");
        return *p;
    }
    template <class T> static bool Shown(const platform::Handle<T>& h) {
        return h && h.get()->object().activeInHierarchy();
    }
    static bool Shown(const platform::ObjectHandle& h) { return h && h.get()->activeInHierarchy(); }
    static std::string Text(const platform::Handle<platform::Label>& h) {
        return h ? h.get()->text() : std::string("<absent>");
    }
    static std::string Sprite(const platform::Handle<platform::Image>& h) {
        return h ? h.get()->spriteName() : std::string("<absent>");
    }
    static std::string Key(const std::string& key) { return "[" + key + "]"; }

    std::map<std::string, int> loads;
    std::unique_ptr<ToastRecorder> toasts;
};

} // namespace morvane::test
