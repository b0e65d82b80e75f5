/*
 * Draws the logo as parts under one CanvasGroup and runs a routine that takes the group's opacity
 * from 0 to 1 and back, then asks for the title screen. BuildLogoScene hands the logo to the
 * controller through mainGo; the routine started by Start looks the group up there once, so mainGo
 * has to be set before Start runs.
 */
#include "scenes/LogoSceneMain.h"

#include <algorithm>

#include "foundation/app/SceneTransitionManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BackKey.h"

namespace morvane {

using platform::Co;
using platform::Object;

void LogoSceneMain::Start() {
    StartRoutine(CoShowLogo());
}

Co LogoSceneMain::CoShowLogo() {
    // A handle, not a pointer: the fade spans many frames and the logo may go meanwhile.
    platform::Handle<platform::CanvasGroup> group;
    if (platform::Object* logo = mainGo.get())
        group = logo->component<platform::CanvasGroup>();
    auto setAlpha = [&group](float alpha) { with(group, [alpha](auto& g) { g.setAlpha(alpha); }); };
    // With no logo or no group on it, both fades and the hold are skipped and the title screen is
    // requested at once.
    if (group) {
        float elapsed = 0.0f;
        // A fadeDuration of zero skips the loop, so the division below is not reached; the line
        // after the loop then sets the end value.
        while (elapsed < fadeDuration) {
            // Time is added before the alpha is set: at 0.5 s and frames of 0.1 s, the first step
            // already shows 0.2, the next 0.4. The clamp holds the last step at 1 when a long
            // frame overshoots.
            elapsed += platform::Runtime::Instance().deltaTime();
            setAlpha(std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
            co_await platform::nextFrame();
        }
        setAlpha(1.0f);
        co_await platform::seconds(displayDuration);
        elapsed = 0.0f;
        while (elapsed < fadeDuration) {
            elapsed += platform::Runtime::Instance().deltaTime();
            setAlpha(1.0f - std::clamp(elapsed / fadeDuration, 0.0f, 1.0f));
            co_await platform::nextFrame();
        }
        setAlpha(0.0f);
    }
    SceneTransitionManager::Instance().LoadScene("TitleScene", true, nullptr, false);
}

namespace {

const platform::Color kLogoGold{0.96f, 0.77f, 0.31f, 1.0f};

// The logo is drawn, not loaded: a sword over a shield above the name in large bold capitals,
// all in one group whose opacity the logo screen fades.
void buildLogo(Object& logo) {
    logo.addComponent<platform::RectTransform>().setSizeDelta(
        {platform::Canvas::kReferenceWidth, platform::Canvas::kReferenceHeight});
    // Starts invisible, so the logo does not show at full strength before the routine takes its
    // first step.
    logo.addComponent<platform::CanvasGroup>().setAlpha(0.0f);
    auto picture = [&logo](const char* name, platform::Vector2 at, platform::Vector2 size) {
        auto& image = Object::Create(name, &logo).addComponent<platform::Image>();
        image.setSprite(platform::Sprite{"game", name, {100, 100}});
        image.rectTransform().setSizeDelta(size);
        image.rectTransform().setAnchoredPosition(at);
    };
    picture("shield", {0, 230}, {420, 420});
    picture("sword", {0, 250}, {300, 300});
    auto& name = Object::Create("Name", &logo).addComponent<platform::Label>();
    name.rectTransform().setSizeDelta({1000, 240});
    name.rectTransform().setAnchoredPosition({0, -150});
    name.setText("MORVANE");
    name.setFontSize(170);
    name.setFontStyle(platform::FontStyle::Bold);
    name.setColor(kLogoGold);
    name.setAlignment(platform::HorizontalAlign::Center, platform::VerticalAlign::Middle);
}

} // namespace

void BuildLogoScene() {
    Object& root = Object::Create("LogoScene");
    root.addComponent<platform::Canvas>();
    Object& logo = Object::Create("Logo", &root);
    buildLogo(logo);
    AddBackKeyHandler(root);
    auto& main = root.addComponent<LogoSceneMain>();
    main.mainGo = logo.handle();
}

} // namespace morvane
