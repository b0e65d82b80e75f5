/*
 * Checks how JSON templates become live object trees. The fixture registers a builder for one game
 * component, loads an atlas and three templates from the fixture folder and creates a canvas to
 * build under. Tests then instantiate a loaded template, or one added as inline JSON, and inspect
 * the resulting objects, components and layout. Further tests feed in broken, mistyped or misspelt
 * JSON and a builder that throws, and expect a logged error or a recorded problem while the rest
 * of the tree is still built.
 */
#include "platform/services/Templates.h"

#include <gtest/gtest.h>

#include "UiDriver.h"
#include "World.h"
#include "platform/Object.h"
#include "platform/render/Animator.h"
#include "platform/render/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SpriteAtlas.h"

using namespace morvane::platform;
using morvane::test::UiDriver;

namespace {

// A game component whose design-time fields the template binds by child name.
struct CardView : Component {
    Label* title = nullptr;
    Button* ok = nullptr;
    Object* glow = nullptr;
    bool wokeWithFields = false;
    // Awake records whether the bound fields were already set. Had the component woken while the
    // tree was still being built, the flag would stay false even though the pointers were filled
    // in later.
    void Awake() override { wokeWithFields = title && ok && glow; }
};

class TemplatesTest : public morvane::test::World {
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on with a missing
    // atlas or template. The base class sets up its world first because objects are created
    // further down.
    void SetUp() override {
        World::SetUp();
        // The builder runs once for a component entry of this type and must be registered before
        // such a template is built, since a type without a builder is reported as unknown. A field
        // that names no child comes back null, so the pointer is tested before a component is read
        // from it.
        Templates::RegisterComponent("CardView", [](Object& o, const TemplateFields& f) {
            CardView& v = o.addComponent<CardView>();
            if (Object* t = f.getObject("title"))
                v.title = t->getComponent<Label>();
            if (Object* b = f.getObject("ok"))
                v.ok = b->getComponent<Button>();
            v.glow = f.getObject("glow");
        });
        ASSERT_EQ(SpriteAtlases::Instance().loadFolder(MORVANE_TEST_FIXTURES), 1);
        ASSERT_EQ(Templates::Instance().loadFolder(MORVANE_TEST_FIXTURES), 3);
        canvas = &Object::Create("Canvas");
        canvas->addComponent<Canvas>();
    }
    Object* canvas = nullptr;
};

} // namespace

TEST_F(TemplatesTest, InstantiatesATreeUnderAParentWithFieldsBoundByName) {
    EXPECT_TRUE(Templates::Instance().exists("TestCard"));
    EXPECT_FALSE(Templates::Instance().exists("SteamCard"));
    Object* card = Templates::Instance().instantiate("TestCard", canvas, Placement::Anchored({100, -50}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), canvas);
    EXPECT_EQ(card->getComponent<RectTransform>()->anchoredPosition(), (Vector2{100, -50}));
    EXPECT_EQ(card->childCount(), 3u);

    CardView* view = card->getComponent<CardView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->wokeWithFields); // the whole tree existed before it woke
    // The markup stays in the text as written; the label does not strip the tags when the template
    // is read.
    EXPECT_EQ(view->title->text(), "<b>Sword</b>");
    EXPECT_EQ(view->title->fontSize(), 40.0f);
    EXPECT_TRUE(hasStyle(view->title->fontStyle(), FontStyle::Bold));
    EXPECT_EQ(view->title->getComponent<RectTransform>()->width(), 300.0f); // stretched across the card

    Image* frame = card->getComponent<Image>();
    EXPECT_EQ(frame->spriteName(), "card_frame");
    EXPECT_EQ(frame->material(), "wave");
    EXPECT_FLOAT_EQ(frame->color().a, 0.8f);
    // The frame's own alpha is 0.8 and the effective one 0.4, so a further factor of 0.5 is
    // applied on top of the colour: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(frame->effectiveAlpha(), 0.4f);
    EXPECT_EQ(card->findChild("Ok")->getComponent<RectTransform>()->size(), (Vector2{200, 80}));

    // An inactive child is not woken until shown; its effect then plays on wake.
    Object* glow = card->findChild("Glow");
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(ParticleLog::Instance().plays().empty());
    glow->setActive(true);
    EXPECT_TRUE(glow->getComponent<ParticleSystem>()->isPlaying());

    // The button works through the same input path as any other.
    int clicks = 0;
    view->ok->onClick().add([&] { ++clicks; });
    // The driver is handed the fixture's step, so that a click can run the frames it needs to pass
    // through the input code.
    UiDriver driver([this] { step(); });
    driver.click(*card->findChild("Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TemplatesTest, WorldTemplatesAndPlacement) {
    Object& board = Object::Create("Board");
    board.transform().setPosition({10, 0, 0});
    // World placement gives the position in world space even under a parent. The board stands at x
    // = 10, so a block at world (12, 3, 0) must get the local position (2, 3, 0).
    Object* block = Templates::Instance().instantiate("TestBlock", &board, Placement::World({12, 3, 0}));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->transform().localPosition(), (Vector3{2, 3, 0}));
    EXPECT_EQ(block->transform().localScale(), (Vector3{0.9f, 0.9f, 1}));
    SpriteRenderer* sr = block->getComponent<SpriteRenderer>();
    EXPECT_EQ(sr->material, "outline");
    EXPECT_FLOAT_EQ(sr->color.a, 128.0f / 255.0f);
    EXPECT_FALSE(sr->sprite().has_value()); // no "game" atlas loaded here
    EXPECT_EQ(block->findChild("Count")->getComponent<TextMesh>()->text(), "3");
    EXPECT_TRUE(block->getComponent<Animator>()->hasState("ui_shield_broken"));
    // Collider radius scales with the object.
    EXPECT_EQ(Physics2D::OverlapPoint({12.4f, 3}), block->getComponent<CircleCollider>());
    EXPECT_EQ(Physics2D::OverlapPoint({12.41f, 3}), nullptr);
}

TEST_F(TemplatesTest, ScreenLayoutsAreTemplatesToo) {
    Object* screen = Templates::Instance().instantiate("TestScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->getComponent<Canvas>(), nullptr);
    step(); // layout runs every frame
    Object* list = screen->findChild("List");
    // Two rows of 100 with a gap of 10 between them and a padding of 30 at top and bottom give a
    // height of 270.
    EXPECT_EQ(list->getComponent<RectTransform>()->height(), 30 + 100 + 10 + 100 + 30);
    // Row1 is the second row. Its centre lies below the top padding (30), the first row with its
    // gap (110) and half its own height (50), so y is -190; x is the left padding of 20 plus half
    // the row's width, 300.
    EXPECT_EQ(screen->findChild("Row1")->getComponent<RectTransform>()->anchoredPosition(),
              (Vector2{20 + 280, -(30 + 110 + 50)}));
    EXPECT_FLOAT_EQ(screen->findChild("Volume")->getComponent<Slider>()->value(), 0.3f);
}

TEST_F(TemplatesTest, BadTemplatesAreReportedNotFatal) {
    // The expected errors are announced before the calls that log them.
    expectError("Template not found: Missing");
    expectError("Template Broken.json: not valid JSON");
    expectError("unknown component type \"NoSuchThing\"");
    expectError("Template nameless: no \"name\"");
    EXPECT_EQ(Templates::Instance().instantiate("Missing", canvas), nullptr);
    // The text breaks off after "root", so parsing fails. The second argument names the source in
    // the message, because a template that cannot be read has no name of its own to report.
    EXPECT_FALSE(Templates::Instance().addFromJson(R"({"name": "Broken", "root": )", "Broken.json"));
    EXPECT_FALSE(Templates::Instance().addFromJson(R"({"root": {}})", "nameless"));
    // Adding succeeds although one component type has no builder: an unknown type costs that
    // component, not the template.
    ASSERT_TRUE(Templates::Instance().addFromJson(
        R"({"name": "Odd", "root": {"name": "Odd", "components": [{"type": "NoSuchThing"}, {"type": "Image"}]}})",
        "odd"));
    Object* odd = Templates::Instance().instantiate("Odd", canvas);
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(odd->getComponent<Image>(), nullptr); // the rest of the template still builds
}

// Members of the wrong type read as their defaults instead of throwing out of the build.
TEST_F(TemplatesTest, MistypedMembersReadAsDefaults) {
    // A numeric "type" reads as an empty string, hence the empty quotes in the message.
    expectError("unknown component type \"\"");
    // Besides wrong types, this holds numbers of the right kind that do not fit their target:
    // 1e300 is beyond a float and 99999999999 beyond a 32-bit integer. Both must fall back to the
    // default, not overflow in the conversion.
    ASSERT_TRUE(Templates::Instance().addFromJson(R"({"name": "Mistyped", "root": {"name": 7,
        "components": [{"type": 3}, 5, {"type": "Label", "fontSize": 1e300, "text": 12, "margins": [1e300, 1, 2, 3]},
                       {"type": "Canvas", "sortingOrder": 99999999999},
                       {"type": "Animator", "states": {"hit": "long", "idle": 0.5}}],
        "children": [{"name": ["x"], "scale": [1e300, 1, 1]}]}})",
                                                  "mistyped"));
    Object* o = Templates::Instance().instantiate("Mistyped", canvas);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), "GameObject");
    EXPECT_EQ(o->getComponent<Label>()->fontSize(), 30.0f);
    EXPECT_EQ(o->getComponent<Label>()->text(), "");
    EXPECT_EQ(o->getComponent<Label>()->margins().left, 0.0f); // a number beyond a float is no margin
    EXPECT_EQ(o->getComponent<Canvas>()->sortingOrder(), 0);
    // A state whose length is not a number is left out entirely, while its well-formed neighbour
    // is kept.
    EXPECT_FALSE(o->getComponent<Animator>()->hasState("hit"));
    EXPECT_TRUE(o->getComponent<Animator>()->hasState("idle"));
    ASSERT_EQ(o->childCount(), 1u);
    // Scale falls back to 1, where a fallback of 0 would have collapsed the child.
    EXPECT_EQ(o->children()[0]->transform().localScale(), (Vector3{1, 1, 1}));
    // Still a working runtime: the next frame runs.
    step();
}

namespace {
// Shows whether a component was woken, as opposed to merely added.
struct Wakes : Component {
    bool woke = false;
    void Awake() override { woke = true; }
};
} // namespace

TEST_F(TemplatesTest, AFailingComponentBuilderDoesNotStopTheBuild) {
    // The message joins the template's name, the component's type and the text of the exception.
    expectError("Template Faulty: component \"Throws\" failed: bad field");
    Templates::RegisterComponent(
        "Throws", [](Object&, const TemplateFields&) { throw std::runtime_error("bad field"); });
    Templates::RegisterComponent("Wakes", [](Object& o, const TemplateFields&) { o.addComponent<Wakes>(); });
    ASSERT_TRUE(Templates::Instance().addFromJson(
        R"({"name": "Faulty", "root": {"name": "Faulty", "components": [{"type": "Throws"}, {"type": "Wakes"}]}})",
        "faulty"));
    Object* o = Templates::Instance().instantiate("Faulty", canvas);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->getComponent<Wakes>(), nullptr);
    EXPECT_TRUE(o->getComponent<Wakes>()->woke);
    // Objects made afterwards still wake at once.
    EXPECT_TRUE(Object::Create("later").addComponent<Wakes>().woke);
}

namespace {

TEST_F(TemplatesTest, MembersNoTemplateReadsAreReportedWithTheFile) {
    EXPECT_TRUE(Templates::Instance().loadProblems().empty()); // the fixtures read cleanly
    ASSERT_TRUE(Templates::Instance().addFromJson(
        R"({"name": "Odd", "author": "x", "root": {"name": "R", "colour": "red",
            "children": [{"name": "A"}, {"name": "B", "scael": [1, 1, 1]}]}})",
        "Odd.json"));
    // Problems come in document order with the full path to the member. Child indexes count from
    // zero, so children[1] is "B"; "A" has nothing to report.
    EXPECT_EQ(Templates::Instance().loadProblems(),
              (std::vector<std::string>{"Template Odd.json: unknown member author",
                                        "Template Odd.json: unknown member root.colour",
                                        "Template Odd.json: unknown member root.children[1].scael"}));
    EXPECT_TRUE(Templates::Instance().exists("Odd")); // read all the same
}

} // namespace
