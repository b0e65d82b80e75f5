/*
 * Exercises the UI layer end to end: pointer events, drag and drop, layout, toggles, text entry,
 * scrolling, labels, images and draw order. A shared fixture builds a root canvas, and tests hang
 * widgets under it. Input is either queued by hand and advanced with step(), or sent through a
 * driver that steps frames itself; results are then read back from components or from journals
 * filled by listeners. At a screen of 1080 x 1920 one canvas unit is one pixel and the canvas
 * centre is pixel (540, 960), which the hard-coded click positions rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiDriver.h"
#include "World.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

using namespace morvane::platform;
using morvane::test::UiDriver;

namespace {

class UiTest : public morvane::test::World {
protected:
    void SetUp() override {
        World::SetUp();
        canvas = &Object::Create("Canvas");
        canvas->addComponent<Canvas>();
    }

    // A widget with an image as its raycast target, centred at `pos` in canvas units.
    Object& widget(const char* name, Vector2 pos, Vector2 size, Object* parent = nullptr) {
        // Without a parent the widget goes straight under the canvas, so positions count from the
        // screen centre: `pos` {50, 0} lies at pixel (590, 960) on a 1080 x 1920 screen.
        Object& o = Object::Create(name, parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        o.addComponent<Image>();
        return o;
    }

    // The driver gets frame stepping as a callback, so a click or drag made through it can run
    // frames between its pointer events. It captures this fixture and must not be used beyond it.
    UiDriver driver{[this] { step(); }};
    Object* canvas = nullptr;
};

// Records the events a widget receives, in order.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    // The journal is borrowed, not owned, and must stay alive while events can still arrive.
    // Several components can share one, which is what makes the order between different widgets
    // visible.
    explicit Recorder(std::vector<std::string>* journal) : journal(journal) {}
    void OnPointerDown(PointerEventData&) override { journal->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(name() + ":up"); }
    void OnBeginDrag(PointerEventData&) override { journal->push_back(name() + ":begin"); }
    // Consecutive drag events of one widget collapse into a single entry, so expected journals
    // don't depend on how many moves a drag was split into. The empty check has to come first,
    // since back() on an empty vector is undefined.
    void OnDrag(PointerEventData&) override {
        if (journal->empty() || journal->back() != name() + ":drag")
            journal->push_back(name() + ":drag");
    }
    void OnEndDrag(PointerEventData&) override { journal->push_back(name() + ":end"); }
    void OnDrop(PointerEventData& e) override {
        // A null pointerDrag is written as "?", which lets a test tell a drop whose source is gone
        // from an ordinary one.
        journal->push_back(name() + ":drop from " + (e.pointerDrag ? e.pointerDrag->name() : "?"));
    }
    std::vector<std::string>* journal;
};

// Only a drop target.
struct DropTarget : Component, IDropHandler {
    // With no other handler implemented, a drag that merely passes over this widget leaves no
    // trace in the journal.
    explicit DropTarget(std::vector<std::string>* journal) : journal(journal) {}
    void OnDrop(PointerEventData&) override { journal->push_back(name() + ":drop"); }
    std::vector<std::string>* journal;
};

} // namespace

TEST_F(UiTest, PressesGoToTheTopmostInteractableWidget) {
    Object& under = widget("under", {0, 0}, {200, 200});
    Object& over = widget("over", {50, 0}, {200, 200});
    int underClicks = 0, overClicks = 0;
    under.addComponent<Button>().onClick().add([&] { ++underClicks; });
    Button& overButton = over.addComponent<Button>();
    overButton.onClick().add([&] { ++overClicks; });
    // The first widget spans -100 to 100 in x and the second -50 to 150, so 25 units right of the
    // centre lies inside both.
    const Vector2 overlap{540 + 25, 960};

    const auto hits = EventSystem::RaycastAll(overlap);
    ASSERT_EQ(hits.size(), 2u); // the canvas itself has no graphic
    // Hits come front to back: the later sibling is drawn on top and is therefore listed first.
    EXPECT_EQ(hits[0].object, &over);
    EXPECT_EQ(hits[1].object, &under);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        int under, over;
    };
    // The table separates blocking from skipping. A top widget that is only non-interactable still
    // swallows the press, so neither counter moves; one that is inactive or lets raycasts through
    // hands the press to the widget below.
    const Case kCases[] = {
        {"the topmost takes it", [] {}, 0, 1},
        {"a non-interactable top blocks", [&] { overButton.setInteractable(false); }, 0, 0},
        {"an inactive top is skipped", [&] { over.setActive(false); }, 1, 0},
        {"a group not blocking raycasts is skipped",
         [&] { over.addComponent<CanvasGroup>().setBlocksRaycasts(false); }, 1, 0},
        {"a group not interactable blocks",
         [&] {
             auto& g = over.addComponent<CanvasGroup>();
             g.setInteractable(false);
         },
         0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        underClicks = overClicks = 0;
        overButton.setInteractable(true);
        over.setActive(true);
        // Groups added by earlier cases stay on the object, since a case adds a new one and none
        // is removed. Disabling them here, before arrange() runs, keeps one case from deciding the
        // next.
        for (CanvasGroup* g : over.getComponents<CanvasGroup>())
            g->setEnabled(false);
        c.arrange();
        driver.clickAt(overlap);
        EXPECT_EQ(underClicks, c.under);
        EXPECT_EQ(overClicks, c.over);
        // The pointer itself is seen by polling code whatever the widgets did.
        EXPECT_TRUE(Input::GetMouseButtonDown());
    }
    // A press released elsewhere is no click.
    overClicks = 0;
    Input::QueuePointerDown(overlap);
    step();
    Input::QueuePointerUp({10, 10});
    step();
    EXPECT_EQ(overClicks, 0);
}

TEST_F(UiTest, DragAndDropDeliversBeginDragDropEndInOrder) {
    std::vector<std::string> journal;
    Object& piece = widget("piece", {-300, 0}, {100, 100});
    piece.addComponent<Recorder>(&journal);
    Object& near = widget("near", {0, 0}, {100, 100});
    // This target lies on the straight path from the piece at -300 to the slot at 300, so a drop
    // wrongly given to a widget that was only crossed would show up in the journal.
    near.addComponent<DropTarget>(&journal);
    Object& slot = widget("slot", {300, 0}, {100, 100});
    slot.addComponent<DropTarget>(&journal);

    driver.dragAndDrop(piece, slot, 6);
    // The release is reported to the dragged piece first, then the drop to the target, and the end
    // of the drag last. An end handler can therefore count on the drop having been handled
    // already.
    EXPECT_EQ(journal, (std::vector<std::string>{"piece:down", "piece:begin", "piece:drag", "piece:up",
                                                 "slot:drop", "piece:end"}));
    // Released over nothing: no drop, still an end.
    journal.clear();
    // Pixel (540, 1800) is 840 units above the centre, while the three widgets reach only 50 units
    // up, so nothing lies under the release.
    driver.dragAndDrop(UiDriver::screenPoint(piece), {540, 1800}, 3);
    EXPECT_EQ(journal.back(), "piece:end");
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& s) { return s.find("drop") != std::string::npos; }),
              0);
}

// The dragged piece is removed mid-drag (a screen rebuilding its rows): the drop still comes,
// and its event data no longer points at the freed piece.
TEST_F(UiTest, ADragWhosePieceWasRemovedDropsWithoutIt) {
    std::vector<std::string> journal;
    Object& piece = widget("piece", {-300, 0}, {100, 100});
    piece.addComponent<Recorder>(&journal);
    Object& slot = widget("slot", {300, 0}, {100, 100});
    slot.addComponent<Recorder>(&journal);
    // Both points are taken up front because the piece can't be asked for its position once it has
    // been destroyed.
    const Vector2 from = UiDriver::screenPoint(piece), to = UiDriver::screenPoint(slot);
    Input::QueuePointerDown(from);
    step();
    // This move has to turn the press into a drag while the piece still exists; the begin and drag
    // entries expected below come from here.
    Input::QueuePointerMove(from + Vector2{50, 0});
    step();
    // Destruction is deferred to the frame flush, so the reference must not be used after the next
    // step.
    piece.destroy();
    step(); // gone at this frame's flush
    Input::QueuePointerMove(to);
    step();
    Input::QueuePointerUp(to);
    step();
    // The piece gets no up or end entry, as its recorder went with it. The slot records only the
    // drop, because the press did not start on it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"piece:down", "piece:begin", "piece:drag", "slot:drop from ?"}));
}

TEST_F(UiTest, SliderFiresOnlyOnChangeSynchronouslyAlsoFromCode) {
    Object& o = widget("slider", {0, 0}, {400, 40});
    Slider& s = o.addComponent<Slider>();
    std::vector<float> seen;
    s.onValueChanged().add([&](float v) { seen.push_back(v); });
    s.setValue(0.5f);
    ASSERT_EQ(seen, std::vector<float>{0.5f}); // inside the setter
    // Of these three calls only the middle one changes the value: 0.5 is already set, 7 becomes 1,
    // and then 1 is already set. Hence a single new entry.
    s.setValue(0.5f);
    s.setValue(7.0f); // clamped to 1
    s.setValue(1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    s.setValueWithoutNotify(0.25f);
    EXPECT_EQ(seen.size(), 2u);
    s.setMaxValue(10.0f);
    s.setWholeNumbers(true);
    s.setValue(3.4f);
    EXPECT_EQ(s.value(), 3.0f);
    // Clears whatever the range and rounding changes above reported, so that the next check sees
    // only the driver's change.
    seen.clear();
    driver.setSlider(s, 8.0f);
    EXPECT_EQ(seen, std::vector<float>{8.0f});
    // A press sets the value from where it lands: a quarter of the way along.
    seen.clear();
    // The slider is 400 wide and starts at -200. Landing at -100 is 100 / 400 = 0.25 of the way,
    // which on a range up to 10 gives 2.5 before rounding.
    driver.clickAt({540 - 100, 960});
    EXPECT_EQ(s.value(), 2.0f); // 2.5 rounds half to even
    EXPECT_EQ(seen, std::vector<float>{2.0f});
}

TEST_F(UiTest, LayoutGroupsPlaceChildren) {
    Object& column = widget("column", {0, 0}, {300, 600});
    auto& v = column.addComponent<VerticalLayoutGroup>();
    v.padding = {10, 10, 20, 0};
    v.spacing = 5;
    // The starting position is deliberately off: the group must overwrite it.
    Object& a = widget("a", {99, 99}, {100, 50}, &column);
    Object& hidden = widget("hidden", {0, 0}, {100, 500}, &column);
    // An inactive child takes neither its 500 units of height nor a gap, so the next one follows
    // directly after the first.
    hidden.setActive(false);
    Object& b = widget("b", {0, 0}, {200, 30}, &column);
    Canvas::ForceUpdateCanvases();
    // The rect is relative to the object's own pivot, so adding the local position gives the
    // corner in the parent's space. Y points up, which makes yMax the top edge.
    auto topLeft = [](Object& o) {
        const Rect r = o.getComponent<RectTransform>()->rect();
        const Vector3 p = o.transform().localPosition();
        return Vector2{p.x + r.x, p.y + r.yMax()};
    };
    // The column's top-left corner is (-150, 300) in its own space.
    EXPECT_EQ(topLeft(a), (Vector2{-140, 280}));
    // 300 less 20 of top padding puts the first child at 280; its height of 50 and the spacing of
    // 5 bring the second to 225.
    EXPECT_EQ(topLeft(b), (Vector2{-140, 225}));

    Object& row = widget("row", {0, 0}, {600, 100});
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    h.childAlignment = ChildAlignment::MiddleCenter;
    Object& c = widget("c", {0, 0}, {100, 40}, &row);
    Object& d = widget("d", {0, 0}, {200, 60}, &row);
    Canvas::ForceUpdateCanvases();
    // 310 wide in 600, centred: starts at 145 from the left edge (-300).
    EXPECT_EQ(topLeft(c), (Vector2{-155, 20}));
    // The second child starts after the first one's 100 and the gap of 10: -155 + 110 = -45. Both
    // are centred vertically, so a height of 60 puts the top at 30.
    EXPECT_EQ(topLeft(d), (Vector2{-45, 30}));

    Object& grid = widget("grid", {0, 0}, {400, 400});
    auto& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {100, 50};
    g.spacing = {10, 20};
    g.fixedColumnCount = 2;
    std::vector<Object*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&widget("cell", {0, 0}, {1, 1}, &grid));
    auto& fit = grid.addComponent<ContentSizeFitter>();
    // Only the height is fitted. The width stays at 400, so the left edge the cells are measured
    // from remains at -200.
    fit.verticalFit = FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    // 50 + 20 + 50 = 120, and the grid shrinks about its centre, so its top moves from 200 to 60.
    // The cell positions below are measured from that new top.
    EXPECT_EQ(grid.getComponent<RectTransform>()->height(), 120.0f); // two rows and one gap
    EXPECT_EQ(cells[2]->getComponent<RectTransform>()->size(), (Vector2{100, 50}));
    EXPECT_EQ(topLeft(*cells[1]), (Vector2{-90, 60}));
    // The third cell wraps to the first column of the second row: 60 - 50 - 20 = -10.
    EXPECT_EQ(topLeft(*cells[2]), (Vector2{-200, -10}));
}

TEST_F(UiTest, WorldToCanvasThroughAKnownCamera) {
    Object& camObj = Object::Create("Main Camera");
    // The tag is what lets Camera::main() find this camera.
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({1, 2, -10});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setOrthographicSize(5);
    ASSERT_EQ(Camera::main(), &cam);
    RectTransform& root = *canvas->getComponent<RectTransform>();

    // One row gives the same point in three spaces: world units, screen pixels from the
    // bottom-left corner, and canvas units from the canvas centre. The viewport is a fraction of
    // the screen.
    struct Case {
        const char* name;
        int screenW, screenH;
        Rect viewport;
        Vector3 world;
        Vector2 screen;
        Vector2 canvasLocal;
    };
    // Half width at 1080 x 1920 is 5 x 1080 / 1920 = 2.8125 world units.
    const Case kCases[] = {
        {"centre", 1080, 1920, {0, 0, 1, 1}, {1, 2, 0}, {540, 960}, {0, 0}},
        {"top-right corner", 1080, 1920, {0, 0, 1, 1}, {3.8125f, 7, 0}, {1080, 1920}, {540, 960}},
        {"lower half viewport", 1080, 1920, {0, 0, 1, 0.5f}, {1, 2, 0}, {540, 480}, {0, -480}},
        {"half-size screen keeps canvas units",
         540,
         960,
         {0, 0, 1, 1},
         {3.8125f, 7, 0},
         {540, 960},
         {540, 960}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Screen::Instance().SetSize(c.screenW, c.screenH);
        cam.setRect(c.viewport);
        // The canvas takes its scale from the screen size, so it is refreshed after the resize and
        // before any conversion.
        canvas->getComponent<Canvas>()->refresh();
        const Vector3 s = cam.worldToScreenPoint(c.world);
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
        // Depth is the distance along the view: the camera stands at z = -10 and the points at z =
        // 0. The way back passes the same 10 to land on the original plane.
        EXPECT_FLOAT_EQ(s.z, 10.0f);
        Vector2 local;
        ASSERT_TRUE(worldToLocalPointInRectangle(root, c.world, cam, local));
        EXPECT_FLOAT_EQ(local.x, c.canvasLocal.x);
        EXPECT_FLOAT_EQ(local.y, c.canvasLocal.y);
        // And back.
        const Vector3 w = cam.screenToWorldPoint({s.x, s.y, 10});
        EXPECT_FLOAT_EQ(w.x, c.world.x);
        EXPECT_FLOAT_EQ(w.y, c.world.y);
    }
    EXPECT_TRUE(root.containsScreenPoint({540, 960}));
    EXPECT_FALSE(root.containsScreenPoint({541, 961})); // the half-size screen ends at 540 x 960
}

TEST_F(UiTest, TogglesInAGroupKeepOneOn) {
    Object& groupObj = widget("group", {0, 0}, {600, 100});
    ToggleGroup& group = groupObj.addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> journal;
    for (int i = 0; i < 3; ++i) {
        Object& o = widget("t", {-200.0f + 200.0f * i, 0}, {100, 100}, &groupObj);
        Toggle& t = o.addComponent<Toggle>();
        t.setGroup(&group);
        // The index is captured by value because the loop variable is gone when the listener runs.
        t.onValueChanged().add(
            [&journal, i](bool on) { journal.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->setIsOn(true);
    driver.click(toggles[2]->object());
    // Switching on the third toggle first turns the first one off, so listeners briefly see none
    // on, but not two.
    EXPECT_EQ(journal, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_EQ(group.activeToggle(), toggles[2]);
    // Clicking the one that is on would leave the group empty, so the click has no effect until
    // switching off is allowed.
    driver.click(toggles[2]->object()); // no switch-off in this group
    EXPECT_TRUE(toggles[2]->isOn());
    group.setAllowSwitchOff(true);
    driver.click(toggles[2]->object());
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(UiTest, InputFieldCountsUtf16UnitsAndFiltersIntegers) {
    Object& o = widget("field", {0, 0}, {400, 80});
    InputField& f = o.addComponent<InputField>();
    std::vector<std::string> changes, ends;
    f.onValueChanged().add([&](const std::string& t) { changes.push_back(t); });
    f.onEndEdit().add([&](const std::string& t) { ends.push_back(t); });
    f.setCharacterLimit(4);
    driver.type(f, "가😀나다");
    // 가 (1) + 😀 (2) + 나 (1) reach 4 units; 다 is refused.
    EXPECT_EQ(f.text(), "가😀나");
    // One change for each accepted character; the refused one raises none. The end-edit event
    // comes once, with the final text.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(ends, std::vector<std::string>{"가😀나"});
    f.setText("abc😀");
    EXPECT_EQ(f.text(), "abc"); // the pair would pass the limit: not split, dropped

    // Zero means no limit: the five characters accepted at the end would not fit in the earlier
    // four.
    f.setCharacterLimit(0);
    f.setContentType(ContentType::IntegerNumber);
    // Changing the content type filters the text already there, and "abc" holds nothing an integer
    // may contain.
    EXPECT_EQ(f.text(), "");
    f.setText("-12a3-4");
    // A minus sign is kept only at the front; the letter and the second minus are dropped and the
    // remaining digits close up.
    EXPECT_EQ(f.text(), "-1234");
}

TEST_F(UiTest, ScrollViewPositionsItsContent) {
    Object& view = widget("view", {0, 0}, {400, 500});
    ScrollView& sv = view.addComponent<ScrollView>();
    Object& content = widget("content", {0, 0}, {400, 1500}, &view);
    sv.setContent(content.getComponent<RectTransform>());
    std::vector<float> seen;
    sv.onValueChanged().add([&](Vector2 n) { seen.push_back(n.y); });
    // The normalized position runs from 1 at the top to 0 at the bottom. With 1500 of content in a
    // view of 500 there are 1000 units to travel, so the offset is (1 - n) x 1000.
    EXPECT_EQ(sv.verticalNormalizedPosition(), 1.0f);
    driver.scrollTo(sv, 0.0f);
    EXPECT_EQ(content.getComponent<RectTransform>()->anchoredPosition().y, 1000.0f);
    sv.setVerticalNormalizedPosition(-3.0f);
    // -3 is clamped to 0, where the view already stands, so no second event is raised.
    EXPECT_EQ(seen, std::vector<float>{0.0f});
    sv.setVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(content.getComponent<RectTransform>()->anchoredPosition().y, 500.0f);
    // Dragging the content down by 100 pixels shows 100 units more of the top.
    driver.dragAndDrop({540, 960}, {540, 860}, 2);
    EXPECT_EQ(content.getComponent<RectTransform>()->anchoredPosition().y, 400.0f);
    EXPECT_FLOAT_EQ(sv.verticalNormalizedPosition(), 0.6f);
}

// A list screen: rows laid out by a vertical group, the content sized to them by a fitter, and
// a row pressed through the scroll view once it has been scrolled into view.
TEST_F(UiTest, ScrollViewWithLaidOutCells) {
    Object& view = widget("view", {0, 0}, {400, 500});
    ScrollView& sv = view.addComponent<ScrollView>();
    Object& content = Object::Create("content", &view);
    // The height starts at zero and is left to the fitter; only the width is given here.
    content.addComponent<RectTransform>().setSizeDelta({400, 0});
    content.addComponent<VerticalLayoutGroup>().spacing = 0;
    content.addComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    sv.setContent(content.getComponent<RectTransform>());
    std::vector<int> pressed;
    for (int i = 0; i < 10; ++i) {
        Object& row = widget("row", {0, 0}, {400, 100}, &content);
        row.addComponent<Button>().onClick().add([&pressed, i] { pressed.push_back(i); });
    }
    step(); // laid out at the late update
    EXPECT_EQ(content.getComponent<RectTransform>()->height(), 1000.0f);
    // 200 units above the centre is 50 below the view's top edge, the middle of a 100-high row.
    driver.clickAt({540, 960 + 250 - 50}); // the top row of the view
    driver.scrollTo(sv, 0.0f);
    step();
    // Ten rows of 100 in a view of 500 leave 500 to scroll, which hides exactly five rows above
    // the top edge.
    EXPECT_EQ(content.getComponent<RectTransform>()->anchoredPosition().y, 500.0f);
    driver.clickAt({540, 960 + 250 - 50}); // now the sixth row is on top
    EXPECT_EQ(pressed, (std::vector<int>{0, 5}));
}

TEST_F(UiTest, LabelMeasuresAndLaysOutGlyphs) {
    Object& o = Object::Create("label", canvas);
    Label& l = o.addComponent<Label>();
    l.rectTransform().setSizeDelta({300, 100});
    l.setFontSize(40);
    l.setText("<color=red>ab</color> cd");
    // 20 per code point: "ab cd" is 100 wide on one line of 48.
    EXPECT_FLOAT_EQ(l.preferredHeight(), 48);
    // At a width of 60 the 100 wide text breaks at the space into two lines, 2 x 48 = 96.
    EXPECT_FLOAT_EQ(l.preferredHeight(60), 96);
    EXPECT_EQ(l.plainText(), "ab cd");
    ASSERT_EQ(l.glyphCount(), 5);
    const GlyphInfo& c = l.glyph(3);
    // Source indices count the markup: 11 units for the opening tag, 2 for "ab", 8 for the closing
    // tag and 1 for the space put "c" at 22, though it is only the fourth glyph.
    EXPECT_EQ(c.sourceIndex, 22);
    EXPECT_TRUE(c.visible);
    // A space keeps its place among the glyphs, so indices match the plain text, but it has
    // nothing to draw.
    EXPECT_FALSE(l.glyph(2).visible);
    EXPECT_EQ(l.glyph(0).color, (Color{1, 0, 0, 1}));
    // Top-left aligned in a 300 x 100 rectangle about its centre.
    EXPECT_EQ(c.corners[1], (Vector2{-150 + 60, 50}));
    EXPECT_EQ(c.corners[2], (Vector2{-150 + 80, 50}));
    // Corner 0 is bottom-left, 1 top-left and 2 top-right. Three glyphs of 20 come before this
    // one, and the line is 48 high, so it reaches from 50 down to 2.
    EXPECT_EQ(c.corners[0], (Vector2{-150 + 60, 2}));
    l.setGlyphScale(3, 0.5f);
    // Scaling is about the glyph's own centre, (-80, 26) here: half of 20 x 48 leaves 5 to the
    // left and 12 upwards.
    EXPECT_EQ(l.glyph(3).corners[1], (Vector2{-85, 38}));
    // Glyphs popping in one after another: each grows from nothing while the rest stay hidden.
    for (int i = 0; i < 5; ++i)
        l.setGlyphScale(i, 0.0f);
    l.setGlyphScale(3, 1.0f);
    EXPECT_EQ(l.glyph(3).corners[1], (Vector2{-150 + 60, 50}));
    EXPECT_EQ(l.glyph(4).scale, 0.0f);
    // At scale zero the opposite corners meet, so the quad covers no area.
    EXPECT_EQ(l.glyph(4).corners[0], l.glyph(4).corners[2]);
    l.setRichText(false);
    l.forceMeshUpdate();
    // With rich text off the tags are ordinary characters: 11 + 2 + 8 + 3 = 24.
    EXPECT_EQ(l.glyphCount(), 24);
    // The 16-bit view counts the emoji twice, as the source indices do.
    l.setText("가😀b");
    EXPECT_EQ(l.textUtf16(), u"가😀b");
    ASSERT_EQ(l.glyphCount(), 3);
    // There is one glyph per code point, but the emoji takes two units in the source, so "b" is
    // glyph 2 at index 3.
    EXPECT_EQ(l.glyph(2).sourceIndex, 3);
}

TEST_F(UiTest, AFittedLabelTakesItsWidthBeforeItsHeight) {
    Object& o = Object::Create("label", canvas);
    Label& l = o.addComponent<Label>();
    l.rectTransform().setSizeDelta({60, 10});
    l.setFontSize(40);
    l.setText("ab cd");
    auto& fit = o.addComponent<ContentSizeFitter>();
    fit.horizontalFit = FitMode::PreferredSize;
    fit.verticalFit = FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    // At the old width of 60 the text would wrap onto two lines (96 high).
    EXPECT_EQ(l.rectTransform().size(), (Vector2{100, 48}));
    EXPECT_EQ(preferredSizeOf(o), (Vector2{100, 48}));
}

TEST_F(UiTest, ImagesClampFillAndTakeNativeSize) {
    SpriteAtlases::Instance().addFromJson(
        R"({"name":"ui","sprites":[{"name":"btn","width":120,"height":60}]})", "test");
    Object& o = widget("img", {0, 0}, {10, 10});
    Image& img = *o.getComponent<Image>();
    img.setSprite("ui", "btn");
    img.setNativeSize();
    EXPECT_EQ(o.getComponent<RectTransform>()->size(), (Vector2{120, 60}));
    EXPECT_EQ(UiDriver::spriteName(o), "btn");
    img.setSprite("ui", "missing");
    // An unknown name clears the sprite instead of leaving the previous one showing.
    EXPECT_FALSE(img.sprite().has_value());
    // The fill is kept within 0 to 1. NaN fails every ordered comparison, so a plain clamp could
    // let it through; it must come out as 0.
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}}) {
        img.setFillAmount(in);
        EXPECT_EQ(img.fillAmount(), out);
    }
}

TEST_F(UiTest, DamagedAtlasesAreReportedAndSkipped) {
    // The messages name the source label passed as the second argument, not the atlas's own name,
    // which is "bad" in all three.
    expectError("Sprite atlas bad-width: sprite btn has a bad width");
    expectError("Sprite atlas huge: sprite btn has a bad height");
    expectError("Sprite atlas nameless: a sprite without a name");
    EXPECT_FALSE(SpriteAtlases::Instance().addFromJson(
        R"({"name":"bad","sprites":[{"name":"btn","width":"wide"}]})", "bad-width"));
    EXPECT_FALSE(SpriteAtlases::Instance().addFromJson(
        R"({"name":"bad","sprites":[{"name":"btn","height":1e300}]})", "huge"));
    EXPECT_FALSE(
        SpriteAtlases::Instance().addFromJson(R"({"name":"bad","sprites":[{"width":3}]})", "nameless"));
    // One bad sprite rejects the whole atlas, so nothing is registered under its name.
    EXPECT_EQ(SpriteAtlases::Instance().get("bad"), nullptr);
}

TEST_F(UiTest, ButtonListenersCanBeRemoved) {
    Object& o = widget("b", {0, 0}, {100, 100});
    Button& b = o.addComponent<Button>();
    int first = 0, second = 0;
    const auto id = b.onClick().add([&] { ++first; });
    b.onClick().add([&] { ++second; });
    // Clicking from code runs the listeners at once, with no frame in between: both counters reach
    // 1 before the first listener is removed.
    EXPECT_TRUE(b.click());
    b.onClick().remove(id);
    driver.click(o);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    b.onClick().removeAll();
    driver.click(o);
    EXPECT_EQ(second, 2);
}

TEST_F(UiTest, SafeAreaInCanvasUnits) {
    Screen::Instance().SetSize(540, 960);
    Screen::Instance().SetSafeArea({0, 50, 540, 860});
    Canvas& c = *canvas->getComponent<Canvas>();
    c.refresh();
    // The screen is half the 1080 x 1920 at which the scale is 1, so one canvas unit covers half a
    // pixel.
    EXPECT_FLOAT_EQ(c.scaleFactor(), 0.5f);
    const Rect safe = c.safeArea();
    EXPECT_FLOAT_EQ(safe.x, -540);
    // Pixels are taken from the screen centre and divided by the scale: (50 - 480) / 0.5 = -860.
    // The height is 860 / 0.5 = 1720.
    EXPECT_FLOAT_EQ(safe.y, -860);
    EXPECT_FLOAT_EQ(safe.width, 1080);
    EXPECT_FLOAT_EQ(safe.height, 1720);
}

TEST_F(UiTest, DrawOrderFollowsCanvasOrderAndSiblings) {
    Object& a = widget("a", {0, 0}, {10, 10});
    widget("b", {0, 0}, {10, 10});
    widget("child", {0, 0}, {10, 10}, &a);
    Object& top = Object::Create("Top");
    // The higher sorting order puts everything on this canvas after the default one, whatever the
    // sibling order.
    top.addComponent<Canvas>().setSortingOrder(5);
    Object& popup = widget("popup", {0, 0}, {10, 10}, &top);
    Object& hidden = widget("hidden", {0, 0}, {10, 10});
    hidden.setActive(false);
    std::vector<std::string> names;
    for (Graphic* g : Canvas::GraphicsInDrawOrder())
        names.push_back(g->object().name());
    // Within a canvas the walk is depth first, a parent before its children and those before the
    // next sibling, so "child" precedes "b" although it was created later. Inactive widgets are
    // left out.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "child", "b", "popup"}));
    // Moving a parent takes its whole subtree along, so "child" still follows directly after "a".
    a.setAsLastSibling();
    names.clear();
    for (Graphic* g : Canvas::GraphicsInDrawOrder())
        names.push_back(g->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "child", "popup"}));
    // All the widgets share the centre, so the front hit must be the one drawn last.
    EXPECT_EQ(EventSystem::RaycastAll({540, 960}).front().object, &popup);
}
