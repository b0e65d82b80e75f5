/*
 * Builds the game screen together with its display and lets tests read labels and gauges as a
 * player sees them. BuildScreen loads the scene, steps one frame and then keeps a handle to the
 * display for the tests to use.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameScreenFixture.h"
#include "platform/Runtime.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "ui/GameDisplay.h"
#include "ui/UIGame.h"

namespace morvane::test {

// The game screen with its display, loaded as the screen table loads it: its objects wake
// only once the whole screen is built.
class DisplayWorld : public GameScreenWorld {
protected:
    void BuildScreen() override {
        platform::SceneManager& scenes = platform::SceneManager::Instance();
        // Scenes are registered with a singleton, so a later test in the same process may find the
        // name already there.
        if (!scenes.IsRegistered("GameScene"))
            scenes.RegisterScene("GameScene", BuildGameSceneWithDisplay);
        scenes.LoadScene("GameScene");
        step();
        platform::Object* o = platform::Runtime::Instance().find(UIGame::kObjectName);
        ASSERT_NE(o, nullptr);
        display = o->component<UIGame>();
    }

    UIGame& Display() {
        EXPECT_TRUE(display.alive());
        return *display.get();
    }
    platform::Handle<UIGame> display;
    // A missing label gives a marker text, so a comparison fails instead of crashing.
    static std::string Text(const platform::Handle<platform::Label>& label) {
        const platform::Label* l = label.get();
        return l ? l->text() : "<no label>";
    }
    static bool Shown(const platform::Handle<platform::Label>& label) {
        const platform::Label* l = label.get();
        return l && l->object().activeInHierarchy();
    }
    static float Fill(const platform::Handle<platform::Image>& gauge) {
        // -1 lies outside the 0 to 1 of a fill, so a missing gauge cannot match.
        const platform::Image* g = gauge.get();
        return g ? g->fillAmount() : -1.0f;
    }
    std::shared_ptr<Character> Hero() { return main->GetCharacter(); }
};

} // namespace morvane::test
