/*
 * Checks how the picture is fitted to the screen, how particles and camera shake react to time,
 * and how a saved game becomes a mail link. The first tests call static functions with tables of
 * inputs and need no scene. The ScreenComponents tests place the components in a test world,
 * change screen size, time scale or files, and step frames to see the effect. Viewports are given
 * as fractions of the screen, so {0, 0, 1, 1} is the full picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/device/EmailSender.h"
#include "foundation/effects/CameraShaker.h"
#include "foundation/effects/ParticleIgnoreTimeScale.h"
#include "foundation/screen/MyLetterBox.h"
#include "foundation/screen/ResolutionUI.h"
#include "foundation/screen/ScreenMath.h"
#include "platform/Object.h"
#include "platform/Settings.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/LinkOpener.h"
#include "support/World.h"

using namespace morvane;
using platform::Rect;

namespace {

// The sides come from float divisions such as 0.45 / 0.5625, so they are compared with a small
// tolerance.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.width, expected.width, 1e-6);
    EXPECT_NEAR(actual.height, expected.height, 1e-6);
}

TEST(ScreenRects, LetterboxNarrowsTheViewportToTheTargetAspect) {
    struct Case {
        const char* name;
        float screen;
        float target;
        Rect expected;
    };
    // The shorter ratio gives the size and the rest is split evenly. For 1.12 against 0.56 the
    // width is 0.56 / 1.12 = 0.5 and x is (1 - 0.5) / 2 = 0.25. For 0.45 against 0.5625 the height
    // is 0.8 and y is 0.1.
    const Case cases[] = {
        {"exact aspect", 0.56f, 0.56f, {0, 0, 1, 1}},
        {"wider screen: side bars", 1.12f, 0.56f, {0.25f, 0, 0.5f, 1}},
        {"narrower screen: top and bottom bars", 0.45f, 0.5625f, {0, 0.1f, 1, 0.8f}},
        {"landscape",
         16.0f / 9.0f,
         0.5625f,
         {(1 - 0.5625f / (16.0f / 9.0f)) / 2, 0, 0.5625f / (16.0f / 9.0f), 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRect(MyLetterBox::LetterboxRect(c.screen, c.target), c.expected);
    }
}

TEST(ScreenRects, ResolutionKeepsTheScreenShapeAndFitsTheTarget) {
    struct Case {
        int w, h;
        int requestedHeight;
        Rect viewport;
    };
    // The height follows from the target width and the screen's own shape: 540 x 1200 gives 1080 *
    // 1200 / 540 = 2400, and 1920 x 1080 gives 607.5, requested as 607. The viewport then fits
    // 1080 x 1920 into that shape.
    const Case cases[] = {
        {1080, 2400, 2400, {0, 0.1f, 1, 0.8f}}, // a tall phone
        {1080, 1920, 1920, {0, 0, 1, 1}},       // the target itself
        {1920, 1080, 607, {(1 - 0.5625f / (1920.0f / 1080.0f)) / 2, 0, 0.5625f / (1920.0f / 1080.0f), 1}},
        {540, 1200, 2400, {0, 0.1f, 1, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(ResolutionUI::RequestedHeight(c.w, c.h, 1080), c.requestedHeight);
        expectRect(ResolutionUI::ViewportFor(c.w, c.h, 1080, 1920), c.viewport);
    }
}

TEST(ScreenRects, AspectComparisonIsRelative) {
    EXPECT_TRUE(AspectApproximately(0.5625f, 0.5625f));
    EXPECT_TRUE(AspectApproximately(0.5625f, 0.5625001f));
    EXPECT_FALSE(AspectApproximately(0.5625f, 0.5626f));
    EXPECT_FALSE(AspectApproximately(0.0f, 0.5625f));
    // A purely relative tolerance shrinks to zero for two zeros, so equality itself has to count
    // as a match.
    EXPECT_TRUE(AspectApproximately(0.0f, 0.0f));
}

TEST(MailLink, EscapesOnlyWhatALinkCannotCarry) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A space becomes %20 and not a plus, and a real plus is escaped so that it cannot be taken
    // for a space. An unescaped & would start a new field of the link. Text beyond ASCII is
    // escaped byte by byte in UTF-8, hence three groups for one Korean syllable.
    const Case cases[] = {
        {"Morvane GameInfo", "Morvane%20GameInfo"},
        {"a+b c", "a%2Bb%20c"},
        {"{\"turn\":3}", "%7B%22turn%22%3A3%7D"},
        {"keep-_.~*()", "keep-_.~*()"},
        {"한", "%ED%95%9C"},
        {"line\nbreak&x=1", "line%0Abreak%26x%3D1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EmailSender::MyEscapeURL(c.text), c.escaped);
    }
    // The address goes in as it is, with its @ sign; only subject and body are escaped.
    EXPECT_EQ(EmailSender::MailLink("help@example.org", "Morvane GameInfo", "{}"),
              "mailto:help@example.org?subject=Morvane%20GameInfo&body=%7B%7D");
}

TEST(ParticleSpeed, FollowsTheInverseTimeScaleAndHoldsAtZero) {
    // The second argument is the current speed. It is ignored while 1 / scale is finite, so 3
    // becomes 1 here, and returned unchanged otherwise.
    EXPECT_FLOAT_EQ(ParticleIgnoreTimeScale::SpeedFor(1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(ParticleIgnoreTimeScale::SpeedFor(0.5f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ(ParticleIgnoreTimeScale::SpeedFor(2.5f, 1.0f), 0.4f);
    EXPECT_FLOAT_EQ(ParticleIgnoreTimeScale::SpeedFor(0.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(ParticleIgnoreTimeScale::SpeedFor(1e-45f, 2.0f), 2.0f); // 1/x overflows
}

class ScreenComponents : public test::World {};

TEST_F(ScreenComponents, ParticlesKeepTheLastFiniteSpeedWhileTheGameIsStopped) {
    platform::Object& o = platform::Object::Create("Fx");
    auto& particles = o.addComponent<platform::ParticleSystem>();
    auto& keeper = o.addComponent<ParticleIgnoreTimeScale>();
    keeper.particleSystem = particles.handle<platform::ParticleSystem>();
    runtime().setTimeScale(0.5f);
    stepFrames(2);
    EXPECT_FLOAT_EQ(particles.simulationSpeed(), 2.0f);
    runtime().setTimeScale(0.0f);
    stepFrames(2);
    // The 2 dates from the scale of 0.5. At scale 0 there is no finite inverse, so the last speed
    // stays in force.
    EXPECT_FLOAT_EQ(particles.simulationSpeed(), 2.0f);
    EXPECT_TRUE(std::isfinite(particles.simulationSpeed()));
    runtime().setTimeScale(1.0f);
    stepFrames(2);
    EXPECT_FLOAT_EQ(particles.simulationSpeed(), 1.0f);
}

TEST_F(ScreenComponents, LetterboxFollowsARotationInTheSameFrame) {
    platform::Object& camObject = platform::Object::Create("Camera");
    auto& camera = camObject.addComponent<platform::Camera>();
    platform::Screen::Instance().SetSize(560, 1000);
    platform::Object& o = platform::Object::Create("LetterBox");
    // The object is inactive while it is put together, so the camera is already assigned when the
    // component wakes up.
    o.setActive(false);
    auto& box = o.addComponent<MyLetterBox>();
    box.cam = camera.handle<platform::Camera>();
    o.setActive(true);
    expectRect(camera.rect(), {0, 0, 1, 1});
    platform::Screen::Instance().SetSize(1120, 1000);
    step();
    // The width has doubled against the same height, so half of it is used, centred at 0.25. One
    // step has to be enough.
    expectRect(camera.rect(), {0.25f, 0, 0.5f, 1});
}

TEST_F(ScreenComponents, ResolutionAsksForTheTargetWidthAndSetsTheMainCamera) {
    platform::Object& camObject = platform::Object::Create("Main Camera");
    // The component is given no camera, so the tag is what lets it find this one.
    camObject.setTag("MainCamera");
    auto& camera = camObject.addComponent<platform::Camera>();
    platform::Screen::Instance().SetSize(1080, 2400);
    // The screen size is set beforehand because the component acts as soon as it is added; no
    // frame is stepped before the checks.
    platform::Object::Create("Resolution").addComponent<ResolutionUI>();
    EXPECT_EQ(platform::Screen::Instance().requestedWidth(), 1080);
    EXPECT_EQ(platform::Screen::Instance().requestedHeight(), 2400);
    EXPECT_TRUE(platform::Screen::Instance().requestedFullScreen());
    expectRect(camera.rect(), {0, 0.1f, 1, 0.8f});
}

TEST_F(ScreenComponents, SecondShakeReplacesTheFirstAndEndsAtRest) {
    platform::Object& o = platform::Object::Create("Cam");
    // The rest position is away from the origin, so a shake that ended at zero would be noticed.
    o.transform().setLocalPosition({1, 2, -10});
    o.setActive(false);
    auto& shaker = o.addComponent<CameraShaker>();
    shaker.shakeDuration = 0.5f;
    shaker.useSkake = true;
    o.setActive(true);
    shaker.TriggerShake();
    stepFrames(5);
    // The object is displaced at this moment. Taking its present place as the new rest position
    // would make the final checks fail.
    shaker.TriggerShake();
    EXPECT_TRUE(shaker.IsShaking());
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        step();
        const auto p = o.transform().localPosition();
        moved = moved || p.x != 1 || p.y != 2;
        const float dx = p.x - 1, dy = p.y - 2, dz = p.z + 10;
        // The offset stays within 0.7 of the rest position; the extra 1e-4 allows for float
        // rounding.
        EXPECT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 0.7f + 1e-4f);
    }
    EXPECT_TRUE(moved);
    stepSeconds(1.0);
    EXPECT_FALSE(shaker.IsShaking());
    const auto rest = o.transform().localPosition();
    // Exact comparison is intended: the stored position has to be put back, not approached.
    EXPECT_EQ(rest.x, 1);
    EXPECT_EQ(rest.y, 2);
    EXPECT_EQ(rest.z, -10);
}

// Cut short by disabling, a shake must not leave the object displaced: the next enable would
// take the displaced spot as the rest position.
TEST_F(ScreenComponents, DisablingMidShakeRestoresTheRestPosition) {
    platform::Object& o = platform::Object::Create("Cam");
    o.transform().setLocalPosition({1, 2, -10});
    o.setActive(false);
    auto& shaker = o.addComponent<CameraShaker>();
    // Five seconds are far more than the three frames stepped, so the shake cannot end by itself.
    shaker.shakeDuration = 5.0f;
    shaker.useSkake = true;
    o.setActive(true);
    // The second pass starts from what the first left behind, so a small displacement after the
    // first would show up as well.
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object deactivated" : "component disabled");
        shaker.TriggerShake();
        stepFrames(3);
        ASSERT_TRUE(shaker.IsShaking());
        if (wholeObject)
            o.setActive(false);
        else
            shaker.setEnabled(false);
        // No frame is stepped after disabling, so the restoring must happen in the disabling
        // itself.
        EXPECT_FALSE(shaker.IsShaking());
        const auto p = o.transform().localPosition();
        EXPECT_EQ(p.x, 1);
        EXPECT_EQ(p.y, 2);
        EXPECT_EQ(p.z, -10);
        if (wholeObject)
            o.setActive(true);
        else
            shaker.setEnabled(true);
        // Enabling records the rest position again, which is why the object had to be back in
        // place first.
        EXPECT_EQ(shaker.originalPos.x, 1);
        EXPECT_EQ(shaker.originalPos.y, 2);
        EXPECT_EQ(shaker.originalPos.z, -10);
    }
}

TEST_F(ScreenComponents, ShakeIsRefusedWhenNotAllowedAndPausesAtSpeedZero) {
    platform::Object& o = platform::Object::Create("Cam");
    auto& shaker = o.addComponent<CameraShaker>();
    shaker.shakeDuration = 0.25f;
    shaker.TriggerShake();
    // Without useSkake the trigger is ignored, and nothing is kept for later.
    EXPECT_FALSE(shaker.IsShaking());
    shaker.useSkake = true;
    runtime().setTimeScale(0);
    step();
    shaker.TriggerShake();
    stepSeconds(2.0);
    // Two seconds are well beyond the duration of 0.25, so the shake must be measuring scaled
    // time, which stands still at scale 0.
    EXPECT_TRUE(shaker.IsShaking());
    runtime().setTimeScale(1);
    stepSeconds(0.5);
    EXPECT_FALSE(shaker.IsShaking());
}

TEST_F(ScreenComponents, MailWithoutSavedGameOpensNothing) {
    // The missing file is reported as an error in the log, which this test has to announce as
    // expected.
    expectError("JSON 파일을 찾을 수 없습니다: ");
    platform::Object::Create("Mail").addComponent<EmailSender>().supportAddress = "help@example.org";
    step();
    EXPECT_TRUE(platform::LinkOpener::Instance().Opened().empty());
}

TEST_F(ScreenComponents, MailCarriesTheSavedGame) {
    dataFolder().Place("game_info.json", "{\"v\": 1}");
    platform::Object::Create("Mail").addComponent<EmailSender>().supportAddress = "help@example.org";
    step();
    ASSERT_EQ(platform::LinkOpener::Instance().Opened().size(), 1u);
    // The body is the file's text as stored: even the space after the colon survives, as %20.
    EXPECT_EQ(platform::LinkOpener::Instance().Opened()[0].url,
              "mailto:help@example.org?subject=Morvane%20GameInfo&body=%7B%22v%22%3A%201%7D");
}

} // namespace

TEST_F(ScreenComponents, TheSavedGameIsMailedToTheExportRecipientOfTheSettings) {
    platform::LinkOpener::Instance().SetMode(platform::LinkOpener::Mode::Scripted);
    EmailSender sender;
    // Neither the sender nor the settings name a recipient yet, so the call fails and no link is
    // opened.
    EXPECT_FALSE(sender.SendEmail("{}"));
    EXPECT_TRUE(platform::LinkOpener::Instance().Opened().empty());
    dataFolder().Place("settings.json", R"({"export_recipient": "support@example.org"})");
    // The settings may already be in memory from the first attempt, so they are unloaded to make
    // the new file count.
    platform::Settings::Instance().Unload();
    EXPECT_TRUE(sender.SendEmail("{}"));
    ASSERT_EQ(platform::LinkOpener::Instance().Opened().size(), 1u);
    // A backward search limited to position 0 tests for a prefix, so only the recipient is checked
    // and not the body.
    EXPECT_EQ(platform::LinkOpener::Instance().Opened()[0].url.rfind("mailto:support@example.org?", 0), 0u);
}
