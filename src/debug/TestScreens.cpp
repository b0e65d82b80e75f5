/*
 * Builds small test scenes in code, each around one debug tool or a few scratch components. Tools
 * that just report go through LogScreen and Carry, which give them a titled screen and an object
 * of their own. Tools that draw in the world get a camera from MainCamera and a title from
 * Overlay, and some also get sprites from Dot. The builders then fill in the handles a tool needs,
 * and from there the tool's own component does the work.
 */
#include "debug/TestScreens.h"

#include <string>

#include "debug/AspectTestViews.h"
#include "debug/LineGraphManager.h"
#include "debug/SpecialEnemyAppearanceJsonGenerator.h"
#include "debug/TestInsidePath.h"
#include "debug/simulators/BlockSelectSimulation.h"
#include "debug/simulators/MonsterStatsSimulator.h"
#include "debug/simulators/ScratchTests.h"
#include "debug/simulators/Test.h"
#include "debug/simulators/TestBlockGeneratorByWeight.h"
#include "debug/simulators/TestEnemyDamage.h"
#include "debug/simulators/TestGoldBalanceCurve.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {
namespace {

// A canvas over the world with the screen's name at the top: the world stays visible under it.
platform::Object& Overlay(const char* title) {
    platform::Object& root = platform::Object::Create("Canvas");
    root.addComponent<platform::RectTransform>();
    root.addComponent<platform::Canvas>();
    kit::Text("Title", root, {0, 880}, {1000, 80}, 44);
    // The label is looked up by the object name given on the line before, so the two names must
    // stay the same; the result is dereferenced unchecked.
    root.findChild("Title")->getComponent<platform::Label>()->setText(title);
    return root;
}

// A screen that only logs: its name over a plain background.
platform::Object& LogScreen(const char* title) {
    platform::Object& root = kit::ScreenRoot("TestScreen");
    kit::Text("Title", root, {0, 880}, {1000, 80}, 44).setText(title);
    kit::Text("Hint", root, {0, 0}, {1000, 80}, 32).setText("See the debug log");
    return root;
}

// The size is half the visible height in world units: 5 shows y from -5 to 5 around the camera.
// The width follows from the screen's aspect.
platform::Camera& MainCamera(platform::Vector3 at, float halfHeight) {
    platform::Object& o = platform::Object::Create("Main Camera");
    o.setTag("MainCamera");
    auto& camera = o.addComponent<platform::Camera>();
    camera.setOrthographicSize(halfHeight);
    o.transform().setPosition(at);
    return camera;
}

platform::Object& Dot(const char* name, platform::Vector3 at, const char* sprite) {
    platform::Object& o = platform::Object::Create(name);
    o.addComponent<platform::SpriteRenderer>().setSprite("game", sprite);
    o.transform().setPosition(at);
    o.transform().setLocalScale({0.4f, 0.4f, 1.0f});
    return o;
}

// Puts the tool on a new child of root and returns the component itself, so a caller can still set
// its fields, as BuildEnemyDamageScene does with diff.
template <class Tool> Tool& Carry(platform::Object& root, const char* name) {
    return platform::Object::Create(name, &root).addComponent<Tool>();
}

// A world of blocks to see the camera's fit against: the layout's width of six blocks.
void AspectWorld() {
    // The half-unit offsets centre the grid on the origin: x runs from -2.5 to 2.5 and y from -3.5
    // to 3.5. For negative odd sums the remainder is -1, which still counts as true, so the
    // checkerboard holds below zero. The scale set here replaces the 0.4 that Dot applies.
    for (int col = 0; col < 6; ++col)
        for (int row = -4; row < 4; ++row)
            Dot("Block", {float(col) - 2.5f, float(row) + 0.5f, 0}, (col + row) % 2 ? "coin" : "sword")
                .transform()
                .setLocalScale({0.9f, 0.9f, 1.0f});
}

} // namespace

void BuildBlockSelectSimulationScene() {
    Carry<BlockSelectSimulation>(LogScreen("BlockSelectSimulation"), "BlockSelectSimulation");
}

void BuildBlockGeneratorByWeightScene() {
    Carry<TestBlockGeneratorByWeight>(LogScreen("TestBlockGeneratorByWeight"), "TestBlockGeneratorByWeight");
}

void BuildMonsterStatsScene() {
    Carry<MonsterStatsSimulator>(LogScreen("MonsterStatsSimulator"), "MonsterStatsSimulator");
}

void BuildEnemyDamageScene() {
    Carry<TestEnemyDamage>(LogScreen("TestEnemyDamage"), "TestEnemyDamage").diff =
        TestEnemyDamage::Diff::Easy;
}

void BuildGoldBalanceCurveScene() {
    Carry<TestGoldBalanceCurve>(LogScreen("TestGoldBalanceCurve"), "TestGoldBalanceCurve");
}

void BuildScratchTestScene() {
    // The five scripts share one root and one log, so their output appears together on this
    // screen.
    platform::Object& root = LogScreen("Scratch tests");
    Carry<Test00>(root, "Test00");
    Carry<TestInventory>(root, "TestInventory");
    Carry<TestDragDropMain>(root, "TestDragDropMain");
    Carry<TestPlayerPrefsManager>(root, "TestPlayerPrefsManager");
    Carry<TestEdgeSort>(root, "TestEdgeSort");
}

void BuildBezierCurveScene() {
    MainCamera({0, 0, -10}, 5);
    Overlay("Bezier curve (drag per)");
    // The tool reaches its four dots and its line through handles set here. The dots are separate
    // objects without a parent, while the line is a child of the tool's object.
    platform::Object& o = platform::Object::Create("Test");
    auto& test = o.addComponent<Test>();
    test.start = Dot("start", {-2.5f, -2, 0}, "sword").handle();
    test.end = Dot("end", {2.5f, 1, 0}, "sword").handle();
    test.mid = Dot("mid", {}, "coin").handle();
    test.per = Dot("per", {}, "enemy").handle();
    auto& line = platform::Object::Create("Line", &o).addComponent<platform::LineRenderer>();
    line.color = {1.0f, 0.85f, 0.3f, 1.0f};
    test.lineRenderer = line.handle<platform::LineRenderer>();
}

void BuildLineGraphScene() {
    // The graph spans 13 units from its origin and 7 above it.
    MainCamera({6.75f, 3.5f, -10}, 12.5f);
    Overlay("Line graph");
    platform::Object::Create("LineGraphManager").addComponent<LineGraphManager>();
}

void BuildInsidePathScene() {
    // Block centres run from 0 to 5 on both axes, so 2.5 is the middle of the board. On a 9:16
    // screen a half height of 6 gives a width of 6.75, x from -0.875 to 5.875, which holds the
    // blocks' circles from -0.5 to 5.5.
    MainCamera({2.5f, 2.5f, -10}, 6);
    platform::Object& canvas = Overlay("Tap a loop; the first block again closes it");
    platform::Object& board = platform::Object::Create("Board");
    auto& path = platform::Object::Create("TestInsidePath").addComponent<quenby::TestInsidePath>();
    // TestInsidePath::Start reads both handles: the blocks become children of boardTrans, and
    // btnReset gets the listener that clears the board.
    path.boardTrans = board.handle();
    path.btnReset = kit::Button("BtnReset", canvas, {0, -760}, {380, 120}, "btn_screen", "ResetText")
                        .handle<platform::Button>();
    // "ResetText" is the name passed to kit::Button above; the lookup must use the same one.
    canvas.findChild("ResetText")->getComponent<platform::Label>()->setText("Reset");
}

void BuildExperienceDifferencesScene() {
    Carry<SpecialEnemyAppearanceJsonGenerator>(LogScreen("SpecialEnemyAppearanceJsonGenerator"),
                                               "SpecialEnemyAppearanceJsonGenerator");
}

void BuildExpandViewScene() {
    platform::Camera& camera = MainCamera({0, 0, -10}, 5);
    Overlay("TestExpandView");
    AspectWorld();
    // The view sits on the camera's own object and also gets a handle to that camera. AspectReport
    // joins them on the same object.
    auto& view = camera.object().addComponent<TestExpandView>();
    view.cam = camera.handle<platform::Camera>();
    camera.object().addComponent<AspectReport>();
}

// Same camera, overlay and block grid as BuildExpandViewScene, so the two ways of fitting the view
// can be compared on equal content.
void BuildLetterBoxScene() {
    platform::Camera& camera = MainCamera({0, 0, -10}, 5);
    Overlay("TestLetterBox");
    AspectWorld();
    auto& box = camera.object().addComponent<TestLetterBox>();
    box.cam = camera.handle<platform::Camera>();
    camera.object().addComponent<AspectReport>();
}

} // namespace morvane
