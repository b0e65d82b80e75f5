// The window front end's drawing, off screen: a software renderer paints the models into a
// surface whose pixels the tests read.
#ifdef MORVANE_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "World.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "boot/GameScreens.h"
#include "desktop/Renderer.h"
#include "desktop/SoundSynth.h"
#include "desktop/TextRenderer.h"
#include "desktop/Window.h"
#include "enemies/flyers/UISkull.h"
#include "foundation/data/BalanceManager.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/records/EventParams.h"
#include "platform/Object.h"
#include "platform/Scenes.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Audio.h"
#include "platform/services/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace morvane::desktop {
namespace {

using platform::Color;
using platform::Object;
using platform::Vector2;

// The reference layout is 1080 x 1920, so ten canvas units make one pixel and the canvas centre
// falls at pixel (54, 96). A 600-unit image centred there covers x 24 to 84 and y 66 to 126. The
// pixel positions in the canvas tests below are worked out this way.
constexpr int kWidth = 108, kHeight = 192; // a tenth of the reference resolution

// Each test builds objects, calls draw() and compares the surface with backdrop_, the frame SetUp
// took of the empty canvas. "Changed" therefore means different from that frame, not from the
// previous draw.
class DesktopDraw : public test::World {
protected:
    void SetUp() override {
        World::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        // The platform's screen has the surface's size, so a layout pixel and a surface pixel are
        // the same thing.
        platform::Screen::Instance().SetSize(kWidth, kHeight);
        platform::Screen::Instance().SetSafeArea({0, 0, float(kWidth), float(kHeight)});
        // The software renderer writes straight into this surface. Four bytes a pixel in ARGB
        // order let pixel() read each one as a single uint32_t.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        fonts_ = std::make_unique<FontLibrary>();
        fontsFound_ = fonts_->load();
        // Tests that need no text still run on a machine without the fonts; those that depend on
        // glyphs check fontsFound_ themselves.
        if (!fontsFound_)
            allowErrors();
        text_ = std::make_unique<TextRenderer>(renderer_, *fonts_);
        platform::TextMeasurer::Install(std::make_unique<FontMeasurer>(*fonts_));
        scene_ = std::make_unique<SceneRenderer>(renderer_, text_.get());
        canvas_ = &Object::Create("Canvas");
        canvas_->addComponent<platform::Canvas>();
        // The backdrop is taken while the canvas is empty. Anything a test creates must come after
        // this, or it would count as background.
        draw();
        backdrop_ = pixels();
    }
    // The order matters: the installed measurer was built on fonts_, and the scene and text
    // renderers on renderer_, so each user goes before what it uses. The fonts go before TTF_Quit,
    // as SDL_ttf needs its fonts closed while it is still initialised, and the surface outlives
    // the renderer that draws into it.
    void TearDown() override {
        platform::TextMeasurer::Install(nullptr);
        scene_.reset();
        text_.reset();
        fonts_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        World::TearDown();
    }

    // One frame for the layout, then the drawing.
    void draw() {
        step();
        scene_->draw();
        // SDL may queue render commands. The tests read the surface's memory directly, so the
        // queue has to be carried out first.
        SDL_RenderFlush(renderer_);
    }
    // Rows are stored from the bottom up, the same indexing that changed() uses on backdrop_.
    std::vector<uint32_t> pixels() const {
        std::vector<uint32_t> out(size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                out[size_t(y) * kWidth + x] = pixel(x, y);
        return out;
    }
    // A pixel at platform screen coordinates (origin bottom-left), as 0xRRGGBB.
    uint32_t pixel(int x, int y) const {
        // Surface rows run from the top down, so y = 0 reads row 191. The pitch is in bytes, hence
        // the byte pointer until the row is found.
        const auto* row =
            static_cast<const uint8_t*>(surface_->pixels) + size_t(kHeight - 1 - y) * surface_->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    }
    bool changed(int x, int y) const { return pixel(x, y) != backdrop_[size_t(y) * kWidth + x]; }
    // The upper bounds are exclusive: (0, 0, kWidth, kHeight) covers the whole surface.
    // Coordinates are not clamped, so they must stay within it.
    int changedIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += changed(x, y) ? 1 : 0;
        return n;
    }

    // An image of `size` reference units, centred `offset` units from the canvas centre.
    platform::Image& image(const char* name, Vector2 offset, Vector2 size, Color colour,
                           Object* parent = nullptr) {
        // Without a parent the image becomes a child of the canvas, after those already there,
        // which is what gives later images their place on top.
        Object& o = Object::Create(name, parent ? parent : canvas_);
        auto& img = o.addComponent<platform::Image>();
        img.rectTransform().setSizeDelta(size);
        img.rectTransform().setAnchoredPosition(offset);
        img.setColor(colour);
        return img;
    }

    // The surface and the renderer are raw SDL handles that TearDown releases by hand.
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneRenderer> scene_;
    bool fontsFound_ = false;
    Object* canvas_ = nullptr;
    std::vector<uint32_t> backdrop_;
};

TEST_F(DesktopDraw, ImagesDrawInSiblingOrderAndHiddenOnesDoNot) {
    image("red", {0, 0}, {600, 600}, {1, 0, 0, 1});
    image("blue", {300, 0}, {600, 600}, {0, 0, 1, 1}); // the later sibling covers the right half
    // This image and the faded one below would cover the whole canvas, so either of them being
    // drawn would show at (5, 5) too.
    image("inactive", {0, 0}, {1080, 1920}, {0, 1, 0, 1}).object().setActive(false);
    Object& group = Object::Create("group", canvas_);
    group.addComponent<platform::CanvasGroup>().setAlpha(0.0f);
    image("faded", {0, 0}, {1080, 1920}, {1, 1, 0, 1}, &group);
    draw();
    // Red covers x 24 to 84. Blue is centred at pixel 84 and starts at x 54. So x = 40 is red
    // alone, while x = 70 lies in both and must show the later sibling.
    EXPECT_EQ(pixel(40, 96), 0xFF0000u);
    EXPECT_EQ(pixel(70, 96), 0x0000FFu);
    EXPECT_FALSE(changed(5, 5)) << "nothing outside the two images";
}

TEST_F(DesktopDraw, AHorizontalFillDrawsOnlyTheFilledPart) {
    // 800 units make 80 pixels, x 14 to 94. Half filled from the left, the bar ends at x 54, so 20
    // is inside the filled part and 80 is in the bar's empty half.
    auto& bar = image("bar", {0, 0}, {800, 200}, {0, 1, 0, 1});
    bar.setType(platform::ImageType::Filled);
    bar.setFillAmount(0.5f);
    draw();
    EXPECT_EQ(pixel(20, 96), 0x00FF00u);
    EXPECT_FALSE(changed(80, 96));
}

TEST_F(DesktopDraw, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    Object& view = Object::Create("scroll", canvas_);
    view.addComponent<platform::RectTransform>().setSizeDelta({400, 400});
    view.addComponent<platform::ScrollView>();
    // The cell is as large as the canvas, so without clipping all 108 x 192 pixels would change
    // instead of the viewport's 1600.
    image("cell", {0, 0}, {1080, 1920}, {0, 1, 0, 1}, &view);
    draw();
    EXPECT_EQ(pixel(54, 96), 0x00FF00u);
    EXPECT_EQ(changedIn(0, 0, kWidth, kHeight), 40 * 40) << "only the viewport's 40 x 40 pixels";
}

TEST_F(DesktopDraw, WorldSpritesDrawThroughTheMainCamera) {
    Object& cam = Object::Create("Main Camera");
    cam.setTag("MainCamera");
    // The orthographic size is half the view's height: 2 units over 192 pixels give the 96.
    cam.addComponent<platform::Camera>().setOrthographicSize(1.0f); // 96 pixels per unit
    cam.transform().setPosition({0, 0, -10});
    Object& coin = Object::Create("coin");
    coin.transform().setPosition({0.3f, 0, 0});
    coin.addComponent<platform::SpriteRenderer>().setSprite(platform::Sprite{"game", "coin", {50, 50}});
    draw();
    // Half a unit wide at x = 54 + 0.3 * 96.
    EXPECT_GT(changedIn(78, 90, 88, 102), 100);
    // A sprite drawn at the screen's centre, with its position ignored, would change pixels here.
    EXPECT_EQ(changedIn(0, 0, 60, 192), 0);
}

TEST_F(DesktopDraw, AParticleEffectShowsWhileItIsAlive) {
    Object& cam = Object::Create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<platform::Camera>().setOrthographicSize(1.0f);
    Object& fx = Object::Create("FxSparks");
    auto& ps = fx.addComponent<platform::ParticleSystem>();
    ps.duration = 0.5f;
    // The first draw comes before play(): adding the component alone must show nothing.
    draw();
    EXPECT_EQ(changedIn(0, 0, kWidth, kHeight), 0) << "not playing";
    ps.play();
    draw();
    EXPECT_GT(changedIn(4, 46, 104, 146), 20) << "sparks around the effect's object";
    // One second is twice the effect's duration, and must also outlast the particles it sent out.
    stepSeconds(1.0);
    draw();
    EXPECT_EQ(changedIn(0, 0, kWidth, kHeight), 0) << "gone once its particles are";
}

TEST_F(DesktopDraw, LabelsDrawTheirTextWithTheSystemFonts) {
    if (!fontsFound_)
        GTEST_SKIP() << "no DejaVu Sans under /usr/share/fonts";
    Object& o = Object::Create("label", canvas_);
    auto& label = o.addComponent<platform::Label>();
    label.rectTransform().setSizeDelta({1000, 400});
    label.setText("<color=red>MW</color>");
    label.setFontSize(200);
    label.setAlignment(platform::HorizontalAlign::Center, platform::VerticalAlign::Middle);
    draw();
    int red = 0;
    // The label's rectangle is x 4 to 104 and y 76 to 116. The low 16 bits are compared as one
    // number, in which green weighs most: 0xFF2010 counts, while white and the half-blended edges
    // of glyphs do not.
    for (int y = 76; y < 116; ++y)
        for (int x = 4; x < 104; ++x)
            red += (pixel(x, y) >> 16) > 0xC0 && (pixel(x, y) & 0xFFFF) < 0x4040 ? 1 : 0;
    EXPECT_GT(red, 40) << "the glyphs show in the rich-text colour";
    EXPECT_EQ(changedIn(0, 0, kWidth, 70), 0) << "nothing below the label's rectangle";
}

TEST_F(DesktopDraw, EverySpriteNameDrawsAPicture) {
    const char* names[] = {"sword",         "sword_boost",      "broken_sword",  "magic_sword", "arrow",
                           "arrow_broken",  "shield",           "broken_shield", "potion",      "mana_potion",
                           "acidic_potion", "explosive_potion", "coin",          "coin_boost",  "enemy",
                           "special_101",   "pumpkin",          "chain",         "trophy",      "dark_gift",
                           "reliquary",     "job_warrior",      "race_100",      "skill_2001",  "item_100",
                           "flask_1000",    "upgrade_1000",     "btn_ok",        "popup_bg",    "hp_bar",
                           "block_sword",   "something_else"};
    // One image is reused for every name. Each picture is compared with the empty backdrop, so the
    // test asks that something is drawn, not that the pictures differ from one another.
    auto& img = image("icon", {0, 0}, {600, 600}, {1, 1, 1, 1});
    for (const char* name : names) {
        SCOPED_TRACE(name);
        img.setSprite(platform::Sprite{"game", name, {100, 100}});
        draw();
        EXPECT_GT(changedIn(34, 76, 74, 116), 200);
        EXPECT_EQ(changedIn(0, 0, kWidth, 60), 0);
    }
}

// The Brute's thrown skull flies in one of three looks (a skull, a grove clone, a pumpkin
// minion), each its own picture.
TEST_F(DesktopDraw, TheThrownSkullDrawsEachOfItsThreeLooks) {
    // The registration comes before the instantiation, so that the object made from the template
    // carries the UISkull component asked for below.
    UISkull::RegisterTemplateComponents();
    Object* made = platform::Templates::Instance().instantiate("UISkull", canvas_);
    ASSERT_NE(made, nullptr);
    UISkull* skull = made->getComponent<UISkull>();
    ASSERT_NE(skull, nullptr);
    // Enlarged six times, so that the picture fills enough of the middle square to be counted.
    made->transform().setLocalScale({6.0f, 6.0f, 1.0f});
    std::vector<std::vector<uint32_t>> looks;
    // The null entry stands for the look the skull starts with. It needs the cast because all the
    // elements of a braced list in a range-for must have the same type.
    for (void (UISkull::*look)() :
         {static_cast<void (UISkull::*)()>(nullptr), &UISkull::ChangeSpriteToGroveClone,
          &UISkull::ChangeSpriteToPumpkinMinion}) {
        if (look)
            (skull->*look)();
        draw();
        EXPECT_GT(changedIn(34, 76, 74, 116), 200) << looks.size();
        looks.push_back(pixels());
    }
    auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    };
    // All three pairs are compared: a change that did nothing would leave its picture equal to the
    // one before it.
    EXPECT_GT(differing(looks[0], looks[1]), 100);
    EXPECT_GT(differing(looks[0], looks[2]), 100);
    EXPECT_GT(differing(looks[1], looks[2]), 100);
}

TEST_F(DesktopDraw, TheLogoScreenDrawsTheLogoAndFadesItInAndOut) {
    RegisterGameScreens();
    platform::SceneManager::Instance().LoadScene("LogoScene");
    // How far the frame is from the bare background, summed over every channel of every pixel.
    auto drawnAway = [this] {
        // Each call also advances the game by a frame, so the times below are slightly longer than
        // the sums of stepSeconds.
        draw();
        long sum = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t now = pixel(x, y), was = backdrop_[size_t(y) * kWidth + x];
                // The shifts pick blue, green and red. The casts to int come before the
                // subtraction, since an unsigned difference would wrap when a channel got darker.
                for (int shift : {0, 8, 16})
                    sum += std::abs(int((now >> shift) & 0xFF) - int((was >> shift) & 0xFF));
            }
        return sum;
    };
    EXPECT_EQ(drawnAway(), 0) << "the logo starts fully transparent";
    stepSeconds(0.2);
    const long fading = drawnAway();
    stepSeconds(0.8);
    const long shown = drawnAway();
    EXPECT_GT(fading, 0);
    EXPECT_GT(shown, fading * 3 / 2) << "fading in, then fully shown";
    int gold = 0;
    // y runs upwards, so rows 70 to 95 lie just below the middle of the screen.
    for (int y = 70; y < 96; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = pixel(x, y);
            // Gold is strong red and green with weak blue: 0xFFE07A counts, white fails on its
            // blue.
            gold += (p >> 16) > 0xB0 && ((p >> 8) & 0xFF) > 0x90 && (p & 0xFF) < 0x80 ? 1 : 0;
        }
    if (fontsFound_) {
        EXPECT_GT(gold, 30) << "the name below the picture, in gold";
    }
    // About 2.3 s after loading, the logo is on its way out; half a second later the next scene
    // must be active.
    stepSeconds(1.3);
    EXPECT_LT(drawnAway(), shown) << "fading out";
    stepSeconds(0.5);
    EXPECT_EQ(platform::SceneManager::Instance().activeSceneName(), "TitleScene");
    // Gone with its screen: the title draws its own picture.
    EXPECT_EQ(runtime().find("Logo"), nullptr);
    EXPECT_NE(drawnAway(), shown);
}

TEST_F(DesktopDraw, TheFontMeasurerUsesTheGlyphsOwnAdvances) {
    if (!fontsFound_)
        GTEST_SKIP() << "no DejaVu Sans under /usr/share/fonts";
    // The downcast holds because SetUp installed a FontMeasurer as the current measurer.
    const FontMeasurer& m = static_cast<const FontMeasurer&>(platform::TextMeasurer::Current());
    auto width = [&](std::u32string s, float maxWidth) {
        std::vector<platform::MeasureGlyph> glyphs;
        for (char32_t c : s)
            glyphs.push_back({c, 30, false, false});
        platform::LayoutRules rules;
        rules.maxWidth = maxWidth;
        return m.layout(glyphs, rules);
    };
    // Both strings have four characters of one size, so a measurer giving every glyph the same
    // width would find them equal.
    EXPECT_LT(width(U"iiii", 0).width, width(U"WWWW", 0).width);
    const platform::TextLayout wrapped = width(U"one two three", 60);
    EXPECT_GT(wrapped.lineWidths.size(), 1u);
    EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineWidths.size() * 36.0f) << "lines of 1.2 x the font size";
}

TEST(DesktopInput, KeysAndPointerPositionsReachTheGameAsItReadsThem) {
    struct KeyCase {
        const char* name;
        int sym, scancode;
        std::optional<platform::KeyCode> key;
    };
    // The caret case is a keyboard layout where the key in the back quote's place types another
    // character: the scancode decides there. A key the game does not use gives an empty optional.
    const KeyCase keys[] = {
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, platform::KeyCode::Escape},
        {"back quote by its place", SDLK_CARET, SDL_SCANCODE_GRAVE, platform::KeyCode::BackQuote},
        {"p", SDLK_p, SDL_SCANCODE_P, platform::KeyCode::P},
        {"r", SDLK_r, SDL_SCANCODE_R, platform::KeyCode::R},
        {"s", SDLK_s, SDL_SCANCODE_S, platform::KeyCode::S},
        {"another key", SDLK_q, SDL_SCANCODE_Q, std::nullopt},
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(keyFromSdl(k.sym, k.scancode), k.key);
    }
    // Window coordinates run down from the top-left; the game's screen runs up from the
    // bottom-left of the view, in drawable pixels (twice the window's on a high-density display).
    const ViewRect full{0, 0, 540, 960};
    EXPECT_EQ(windowToScreen(0, 0, 540, 960, 540, 960, full), (Vector2{0, 960}));
    // The drawable is twice the window, so (10, 20) becomes (20, 40) from the top, and 1920 - 40 =
    // 1880 from the bottom.
    EXPECT_EQ(windowToScreen(10, 20, 540, 960, 1080, 1920, {0, 0, 1080, 1920}), (Vector2{20, 1880}));
    EXPECT_EQ(windowToScreen(540, 960, 540, 960, 540, 960, full), (Vector2{540, 0}));
    // Under a bar above the view, the pointer is above the game's screen.
    EXPECT_EQ(windowToScreen(10, 100, 443, 960, 443, 960, {0, 86, 443, 788}), (Vector2{10, 774}));
    // The view's own origin is taken off: 400 - 328 = 72 across, and 540 - 500 = 40 up from the
    // bottom.
    EXPECT_EQ(windowToScreen(400, 500, 960, 540, 960, 540, {328, 0, 304, 540}), (Vector2{72, 40}));
}

// The view keeps the layout's 9 : 16 whatever the window's shape, as large as fits, centred.
TEST(DesktopView, TheViewFitsTheWindowsWidthAndHeightWithBarsWhereNeeded) {
    struct Case {
        const char* shape;
        int w, h;
        ViewRect view;
    };
    // The size is rounded to the nearest pixel and the offset is cut down: a width of 300 gives
    // 300 x 16 / 9 = 533.3, so 533, and (960 - 533) / 2 = 213.5, so 213. An empty window gives an
    // all-zero view.
    const Case cases[] = {
        {"the layout's own shape", 540, 960, {0, 0, 540, 960}},
        {"a 9 : 19.5 phone", 443, 960, {0, 86, 443, 788}},
        {"narrower still", 300, 960, {0, 213, 300, 533}},
        {"landscape", 960, 540, {328, 0, 304, 540}},
        {"square", 800, 800, {175, 0, 450, 800}},
        {"nothing to show", 0, 960, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(fitView(c.w, c.h), c.view);
    }
}

// A pointer that jumps between two frames is handed over in short, equal steps, in order.
TEST(DesktopInput, ALongPointerMoveIsHandedOverInShortStepsEndingWhereThePointerIs) {
    // 100 units at no more than 30 a step need four steps, of 25 each. The start is left out and
    // the last step is the end point.
    const std::vector<Vector2> steps = pointerSteps({0, 0}, {100, 0}, 30);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], (Vector2{25, 0}));
    EXPECT_EQ(steps[1], (Vector2{50, 0}));
    EXPECT_EQ(steps[3], (Vector2{100, 0}));
    EXPECT_EQ(pointerSteps({5, 5}, {10, 10}, 30), (std::vector<Vector2>{{10, 10}}));
    // A pointer that has not moved still gives one step, so the list is not empty.
    EXPECT_EQ(pointerSteps({5, 5}, {5, 5}, 30), (std::vector<Vector2>{{5, 5}}));
}

TEST(SoundSynthTest, EveryEffectAndTrackIsAShortAudibleClip) {
    for (int id = 0; id < platform::Audio::kSoundCount; ++id) {
        SCOPED_TRACE(std::string(platform::Audio::SoundName(id)));
        const std::vector<float> s = SoundSynth::synthesiseEffect(id, 22050);
        ASSERT_FALSE(s.empty());
        // At 22050 samples a second, the sample count is the length in seconds times 22050.
        EXPECT_LE(s.size(), 22050u) << "at most a second";
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        // The peak is taken over absolute values. The lower bound rules out silence, the upper one
        // keeps samples within the -1 to 1 range of float audio.
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    for (int track = 0; track < platform::Audio::kMusicCount; ++track) {
        const std::vector<float> s = SoundSynth::synthesiseMusic(track, 8000);
        EXPECT_EQ(s.size(), 8u * 8000u);
        // Each track is compared with the next, the last with the first, which needs at least two
        // tracks: a single one would be compared with itself.
        EXPECT_NE(s, SoundSynth::synthesiseMusic((track + 1) % platform::Audio::kMusicCount, 8000));
    }
}

} // namespace
} // namespace morvane::desktop

#endif
