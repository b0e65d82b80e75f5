#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "World.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"

namespace morvane::platform {
namespace {

class LayoutPass : public test::World {};

// The frame's layout pass runs only when something it reads has changed: each change below,
// made between frames by code, must show in the next frame's layout. A column fitted to its
// children, 10 apart: a 50, b 30, c 20 high, and a label fitted to its text at a width of 60.
TEST_F(LayoutPass, EveryChangeALayoutReadsShowsInTheNextFrame) {
    Object& canvas = Object::Create("Canvas");
    canvas.addComponent<Canvas>();
    auto rect = [](Object& o, Vector2 size) {
        auto& rt = o.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        return &rt;
    };
    Object& column = Object::Create("column", &canvas);
    RectTransform* columnRect = rect(column, {300, 10});
    auto& group = column.addComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    column.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    Object& a = Object::Create("a", &column);
    RectTransform* aRect = rect(a, {100, 50});
    Object& b = Object::Create("b", &column);
    rect(b, {100, 30});
    Object& c = Object::Create("c", &column);
    rect(c, {100, 20});
    Object& text = Object::Create("text", &column);
    Label& label = text.addComponent<Label>();
    label.rectTransform().setSizeDelta({60, 10});
    label.setFontSize(40);
    label.setText("ab");
    text.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    // Distance from the column's top edge to the top edge of c.
    auto cTop = [&] {
        const RectTransform& rt = *c.getComponent<RectTransform>();
        return columnRect->rect().yMax() - (c.transform().localPosition().y + rt.rect().yMax());
    };
    stepFrames(3);
    ASSERT_EQ(columnRect->height(), 50 + 10 + 30 + 10 + 20 + 10 + 48.0f);
    ASSERT_EQ(cTop(), 100.0f);

    struct Case {
        const char* change;
        std::function<void()> apply;
        float height;
        float cTop;
    };
    const std::vector<Case> cases = {
        {"a child's size",
         [&] {
             aRect->setSizeDelta({100, 70});
         },
         198, 120},
        {"a child switched off", [&] { b.setActive(false); }, 158, 80},
        {"and back on", [&] { b.setActive(true); }, 198, 120},
        {"the group's spacing field", [&] { group.spacing = 0; }, 168, 100},
        {"the order of the children", [&] { c.setAsFirstSibling(); }, 168, 0},
        {"a child put last", [&] { c.setAsLastSibling(); }, 168, 148},
        {"and first again", [&] { c.setAsFirstSibling(); }, 168, 0},
        {"a child moved by code",
         [&] {
             c.transform().setLocalPosition({0, 999, 0});
         },
         168, 0},
        {"a child destroyed", [&] { a.destroy(); }, 98, 0},
        {"a child added",
         [&] {
             rect(Object::Create("d", &column), {100, 40});
         },
         138, 0},
        {"a label's text", [&] { label.setText("ab cd"); }, 186, 0},
        {"the group switched off", [&] { group.setEnabled(false); }, 186, 0},
        {"a child's size with the group off",
         [&] {
             c.getComponent<RectTransform>()->setSizeDelta({100, 5});
         },
         186, 7.5f},
        {"the group back on", [&] { group.setEnabled(true); }, 171, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        // A pass that changed something runs again next frame; the change comes once one has not.
        stepFrames(2);
        k.apply();
        step();
        EXPECT_EQ(columnRect->height(), k.height);
        EXPECT_EQ(cTop(), k.cTop);
    }
}

// Glyphs half as wide as the headless measurer's.
class NarrowMeasurer : public TextMeasurer {
public:
    TextLayout layout(const std::vector<MeasureGlyph>& glyphs, const LayoutRules& rules) const override {
        return layoutGreedy(glyphs, rules, [](const MeasureGlyph& g) { return 0.25f * g.fontSize; });
    }
};

// What the pass reads from outside the laid-out tree: the screen, the camera a canvas is drawn
// through, the measurer, the fields of a fitter and the objects a canvas hangs under. A root
// canvas under a plain holder, a column in it not fitted yet, and in the column a 60-wide
// label "ab cd" at size 40, two lines with the headless measurer.
TEST_F(LayoutPass, ChangesAroundTheTreeShowInTheNextFrame) {
    Object& holder = Object::Create("holder");
    Object& canvasObject = Object::Create("Canvas", &holder);
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    RectTransform& canvasRect = *canvasObject.getComponent<RectTransform>();
    Camera& camera = Object::Create("camera").addComponent<Camera>();
    Object& column = Object::Create("column", &canvasObject);
    auto& columnRect = column.addComponent<RectTransform>();
    columnRect.setSizeDelta({300, 10});
    column.addComponent<VerticalLayoutGroup>();
    ContentSizeFitter& fitter = column.addComponent<ContentSizeFitter>();
    Object& text = Object::Create("text", &column);
    Label& label = text.addComponent<Label>();
    label.rectTransform().setSizeDelta({60, 10});
    label.setFontSize(40);
    label.setText("ab cd");
    text.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    stepFrames(3);
    ASSERT_EQ(columnRect.height(), 10.0f);
    ASSERT_EQ(canvasRect.height(), 1920.0f);

    auto canvasX = [&] { return canvasObject.transform().position().x; };
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<float()> read;
        float expected;
    };
    const std::vector<Case> cases = {
        {"the column's fit switched on", [&] { fitter.verticalFit = FitMode::PreferredSize; },
         [&] { return columnRect.height(); }, 96},
        {"a measurer with narrower glyphs", [] { TextMeasurer::Install(std::make_unique<NarrowMeasurer>()); },
         [&] { return columnRect.height(); }, 48},
        {"the screen made square", [] { Screen::Instance().SetSize(1080, 1080); },
         [&] { return canvasRect.height(); }, 1080},
        {"the canvas's holder moved",
         [&] {
             holder.transform().setLocalPosition({100, 0, 0});
         },
         canvasX, 540},
        {"the canvas drawn through the camera",
         [&] {
             canvas.setRenderMode(RenderMode::ScreenSpaceCamera);
             canvas.setWorldCamera(&camera);
         },
         canvasX, 540},
        {"the camera's viewport halved",
         [&] {
             camera.setRect({0, 0, 0.5f, 1});
         },
         canvasX, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        stepFrames(2);
        c.apply();
        step();
        EXPECT_EQ(c.read(), c.expected);
    }
    TextMeasurer::Install(std::make_unique<HeadlessTextMeasurer>());
}

} // namespace
} // namespace morvane::platform
