/*
 * Builds the block guide scene and runs it. The builder creates the widgets and stores handles to
 * them in the controller; Start then binds the return button, while Init fills the texts, binds
 * the ordinary entries, creates one cell per special enemy row and binds the page buttons. A tap
 * on an entry repaints the names of its page and restarts the timed description, and a page change
 * clears both. The builder has to run before Init, which works on the handles it stored.
 */
#include "scenes/BlockGuideMain.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "platform/Object.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"
#include "ui/screens/UIBlockGuideCellView.h"

namespace morvane {

namespace {

const platform::Color kPicked{0, 1, 0, 1};

// Every entry name of one page white, except the picked entry's, green.
void paintNames(const platform::ObjectHandle& content, const platform::Object* picked) {
    const platform::Object* page = content.get();
    if (!page)
        return;
    // A null picked matches no cell, so every name turns white; ClearSelection relies on this.
    // Cells are compared by object address, not by name or id.
    for (UIBlockGuideCellView* cell : page->getComponentsInChildren<UIBlockGuideCellView>(true))
        if (platform::Label* name = cell->nameText.get())
            name->setColor(&cell->object() == picked ? kPicked : platform::Color::white());
}

} // namespace

void BlockGuideMain::Start() {
    if (platform::Button* b = btnReturn.get())
        b->onClick().add([this] { OnReturn(); });
}

void BlockGuideMain::Update() {
    if (BackKeyPressed())
        OnReturn();
}

void BlockGuideMain::Init() {
    Debug::Log("BlockGuideMain.Init");
    SetText(versionText, platform::version());
    SetText(returnText, Localized("result_scene_return"));
    SetText(menuButtonTexts[0], Localized("block_guide_scene_default_block"));
    SetText(menuButtonTexts[1], Localized("block_guide_scene_special_enemy_block"));
    // The index is the cell's position and its topic at once: OnDefaultEntry turns the same i back
    // into a block type to find the description. The order of _blockGuideCellViews must therefore
    // follow the topics.
    for (size_t i = 0; i < _blockGuideCellViews.size() && i < size_t(kBlockGuideTopics); ++i) {
        UIBlockGuideCellView* cell = _blockGuideCellViews[i].get();
        if (!cell)
            continue;
        cell->BlockType = eBlockGuideDefaultBlockType(i);
        cell->Init("block_guide_" + std::string(BlockGuideTopicName(cell->BlockType)));
        OnTap(cell->btn, [self = handle<BlockGuideMain>(), i] {
            self.with([i](BlockGuideMain& main) { main.OnDefaultEntry(int(i)); });
        });
    }
    if (platform::Object* content = specialEnemyContent.get(); content && specialEnemyCellViewPrefab)
        for (const SpecialEnemyData& row : DataManager::Instance().dicSpecialEnemyDatas) {
            UISpecialEnemyBlockGuideCellView& cell = specialEnemyCellViewPrefab(*content);
            cell.Init(row.id);
            platform::Button* button = cell.btn.get();
            if (!button)
                continue;
            // The sound is the handler's own, as for the ordinary entries.
            button->onClick().add(
                [self = handle<BlockGuideMain>(), entry = cell.object().handle(), id = row.id] {
                    // Both handles are resolved at the time of the tap, and the tap is dropped if
                    // either the controller or the entry's object is gone.
                    if (BlockGuideMain* main = self.get())
                        if (const platform::Object* o = entry.get())
                            main->OnSpecialEntry(*o, id);
                });
        }
    for (size_t i = 0; i < menuButtons.size(); ++i)
        if (platform::Button* b = menuButtons[i].get())
            b->onClick().add([self = handle<BlockGuideMain>(), i] {
                self.with([i](BlockGuideMain& main) { main.OnPage(int(i)); });
            });
    HighlightMenu(0);
}

void BlockGuideMain::OnDefaultEntry(int i) {
    const UIBlockGuideCellView* cell = _blockGuideCellViews[size_t(i)].get();
    paintNames(defaultBlockContent, cell ? &cell->object() : nullptr);
    DisplayDescription(
        Localized("block_guide_desc_" + std::string(BlockGuideTopicName(eBlockGuideDefaultBlockType(i)))));
}

void BlockGuideMain::OnSpecialEntry(const platform::Object& entry, int id) {
    kit::PlayClick();
    paintNames(specialEnemyContent, &entry);
    DisplayDescription(Localized("special_enemy_desc_" + std::to_string(id)));
}

void BlockGuideMain::OnPage(int i) {
    kit::PlayClick();
    HighlightMenu(i);
    // Runs even when the tapped page is already showing, so tapping it again clears the picked
    // entry and its description.
    ClearSelection();
    SetActive(defaultPanel, i == 0);
    SetActive(specialEnemyPanel, i == 1);
}

void BlockGuideMain::HighlightMenu(int selected) {
    kit::HighlightChoice(menuButtonTexts, selected);
}

void BlockGuideMain::ClearSelection() {
    SetText(descText, "");
    displayCoroutine.stop();
    paintNames(defaultBlockContent, nullptr);
    paintNames(specialEnemyContent, nullptr);
}

void BlockGuideMain::DisplayDescription(const std::string& description) {
    // The old countdown must end first, or it would blank the new text early. With taps at 0 s and
    // 60 s, the first would clear the second description at 100 s, after only 40 s; restarted, it
    // stays until 160 s.
    displayCoroutine.stop();
    displayCoroutine = StartRoutine(CoDisplay(description));
}

// The text is taken by value because a coroutine can outlive its caller's string, and a reference
// could dangle once it suspends.
platform::Co BlockGuideMain::CoDisplay(std::string description) {
    SetText(descText, description);
    co_await platform::seconds(kDescriptionSeconds);
    SetText(descText, "");
    displayCoroutine = {};
}

void BlockGuideMain::OnReturn() {
    // The button and the back key both end here, and leaving is not reset, so the menu is loaded
    // once and the click sounds once.
    if (leaving)
        return;
    leaving = true;
    kit::PlayClick();
    SceneTransitionManager::Instance().LoadScene("MenuScene", true);
}

void BuildBlockGuideScene() {
    platform::Object& root = kit::ScreenRoot("BlockGuideScene");
    platform::Object& controller = platform::Object::Create(BlockGuideMain::kObjectName, &root);
    auto& main = controller.addComponent<BlockGuideMain>();
    // Stored as a plain function pointer; Init calls it once per special enemy row and skips the
    // whole list when it is null.
    main.specialEnemyCellViewPrefab = &UISpecialEnemyBlockGuideCellView::Create;
    for (int i = 0; i < 2; ++i) {
        platform::Button& page =
            kit::Button(i == 0 ? "MenuButton0" : "MenuButton1", root, {i == 0 ? -250.0f : 250.0f, 840},
                        {460, 120}, "btn_screen", "MenuButtonText", 32);
        main.menuButtons[size_t(i)] = page.handle<platform::Button>();
        main.menuButtonTexts[size_t(i)] = kit::CaptionOf(page)->handle<platform::Label>();
    }
    // The ordinary blocks: 28 entries placed in the design, four to a row.
    platform::Object& defaultPanel = kit::Box("DefaultPanel", root, {0, 110}, {1040, 1300});
    main.defaultPanel = defaultPanel.handle();
    platform::Object& grid = kit::Fill("DefaultBlockContent", defaultPanel);
    auto& layout = grid.addComponent<platform::GridLayoutGroup>();
    // Four columns take 4 x 250 + 3 x 10 = 1030 of the panel's 1040 units, and seven rows take 7 x
    // 170 + 6 x 10 = 1250 of its 1300. A larger cell or another row needs these sums checked
    // again.
    layout.cellSize = {250, 170};
    layout.spacing = {10, 10};
    layout.fixedColumnCount = 4;
    layout.childAlignment = platform::ChildAlignment::UpperCenter;
    main.defaultBlockContent = grid.handle();
    for (int i = 0; i < kBlockGuideTopics; ++i) {
        UIBlockGuideCellView& cell =
            UIBlockGuideCellView::Create(grid, "UIBlockGuideCellView" + std::to_string(i));
        cell.object().getComponent<platform::RectTransform>()->setSizeDelta({250, 170});
        main._blockGuideCellViews.push_back(cell.handle<UIBlockGuideCellView>());
    }
    platform::Object& specialPanel = kit::Box("SpecialEnemyPanel", root, {0, 110}, {1040, 1300});
    main.specialEnemyPanel = specialPanel.handle();
    platform::ScrollView& list =
        kit::List("SpecialEnemyScrollRect", specialPanel, {0, 0}, {1040, 1300}, 20, 3, {320, 200});
    platform::Object& content = kit::ContentOf(list);
    main.specialEnemyScrollRect = list.handle<platform::ScrollView>();
    main.specialEnemyContent = content.handle();
    // Init highlights page 0 without switching panels, so the special enemy page has to start
    // hidden here.
    specialPanel.setActive(false);
    platform::Label& desc = kit::Text("DescText", root, {0, -670}, {1000, 260}, 36);
    desc.setWordWrap(true);
    main.descText = desc.handle<platform::Label>();
    main.returnText =
        kit::ReturnButton(root, "BtnReturn", "ReturnText", main.btnReturn).handle<platform::Label>();
    main.versionText = kit::VersionLabel(root);
}

} // namespace morvane
