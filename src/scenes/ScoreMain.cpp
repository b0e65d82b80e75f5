/*
 * Builds and runs the high score screen, four pages on one wide strip that slides sideways.
 * BuildScoresScene lays out the parts and fills the controller's handles; Init then loads the
 * scores, fills a page per difficulty and slides to the requested one. The arrows go through Step,
 * which moves the strip by one page width and keeps index in line with it. Both kinds of slide
 * share isMoving, which holds off further arrow clicks until the tween completes.
 */
#include "scenes/ScoreMain.h"

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/game/ScoreManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "scenes/ScreenCommon.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"
#include "ui/screens/UIScoreCellView.h"

namespace morvane {

// The listeners capture this directly, so the ids kept here matter: OnDisable uses them to take
// the same listeners off again. Without that, a second enable would make one click run its handler
// twice.
void ScoreMain::OnEnable() {
    SetText(staticReturnText, Localized("result_scene_return"));
    SetText(staticHighScoresText, Localized("score_scene_high_scores"));
    if (platform::Button* b = btnReturns.get())
        returnListener = b->onClick().add([this] { BtnReturnClickHandler(); });
    if (platform::Button* b = btnLeft.get())
        leftListener = b->onClick().add([this] { BtnLeftClickHandler(); });
    if (platform::Button* b = btnRight.get())
        rightListener = b->onClick().add([this] { BtnRightClickHandler(); });
    UpdateArrow();
}

void ScoreMain::OnDisable() {
    if (platform::Button* b = btnReturns.get())
        b->onClick().remove(returnListener);
    if (platform::Button* b = btnLeft.get())
        b->onClick().remove(leftListener);
    if (platform::Button* b = btnRight.get())
        b->onClick().remove(rightListener);
}

void ScoreMain::Update() {
    if (BackKeyPressed())
        BtnReturnClickHandler();
}

// The scores must be loaded and sorted before the pages are built, because BuildPage reads the
// list for its difficulty straight from ScoreManager. Rows are added without clearing old ones, so
// a second call would append to the pages.
void ScoreMain::Init(eDifficulty difficulty) {
    Debug::Log("ScoreMain.Init " + std::to_string(int(difficulty)));
    platform::Runtime::Instance().setTimeScale(1.0f);
    SetText(versionText, platform::version());
    ScoreManager& scores = ScoreManager::Instance();
    scores.LoadHighScore();
    scores.SortScoresByDifficulty();
    for (eDifficulty d : arrDiff)
        BuildPage(d);
    // Keeps the page within arrDiff and contents: a difficulty of 7 opens page 3, a negative one
    // page 0.
    index = std::clamp(int(difficulty), 0, 3);
    SlideTo(index);
}

void ScoreMain::BuildPage(eDifficulty difficulty) {
    const auto list = ScoreManager::Instance().GetScoreInfoListInDifficulty(difficulty);
    // The cap counts list entries, not rows made, so an entry skipped below still uses up one of
    // the places.
    for (size_t i = 0; i < list.size() && i < size_t(kRowsPerPage); ++i) {
        const ScoreInfo& entry = *list[i];
        const int page = int(entry.difficulty);
        // The page comes from the entry's own difficulty, and a value outside 0 to 3 gives no
        // content, so the entry is skipped rather than indexing past the array.
        platform::Object* content = page >= 0 && page < 4 ? contents[size_t(page)].get() : nullptr;
        if (!content || !cellviewPrefab)
            continue;
        UIScoreCellView& row = cellviewPrefab(*content);
        // The child count is read after the row was created, so a row parented to the content
        // counts itself: the first on an empty page is given 1.
        row.Init(int(content->childCount()), entry.turnCount, entry.gp, entry.xp, entry.up, entry.score,
                 entry.skillIds, entry.classType, entry.raceType, entry.currentTime);
    }
}

void ScoreMain::UpdateArrow() {
    SetShown(btnLeft, index > 0);
    SetShown(btnRight, index < 3);
}

// Moves to an absolute position, so it is right wherever the strip stands: page 2 gives -2160. The
// caption is set even when there is no strip, but then nothing moves and isMoving stays false.
void ScoreMain::SlideTo(int page) {
    SetText(difficultyText, Localized(DifficultyKey(int(arrDiff[size_t(page)]))));
    platform::RectTransform* strip = container.get();
    if (!strip)
        return;
    isMoving = true;
    slide = platform::tween::anchorPosX(*strip, -kPageWidth * float(page), duration)
                .onComplete([self = handle<ScoreMain>()] {
                    self.with([](ScoreMain& main) {
                        main.isMoving = false;
                        main.UpdateArrow();
                    });
                });
}

// Callers check the range first: index + direction must stay within 0 to 3, since it indexes
// arrDiff below. Without a strip nothing changes, index included.
void ScoreMain::Step(int direction) {
    platform::RectTransform* strip = container.get();
    if (!strip)
        return;
    kit::PlayClick();
    isMoving = true;
    // A relative move, so it has to start from a strip at rest. From page 1 at -1080, a step of +1
    // adds -1080 and ends at -2160, the same place SlideTo(2) would reach.
    slide = platform::tween::anchorPosX(*strip, -kPageWidth * float(direction), duration)
                .relative()
                .onComplete([self = handle<ScoreMain>()] {
                    self.with([](ScoreMain& main) {
                        main.isMoving = false;
                        main.UpdateArrow();
                    });
                });
    // Changed at once, not on completion, so the caption and arrows already show the target page
    // during the slide.
    index += direction;
    SetText(difficultyText, Localized(DifficultyKey(int(arrDiff[size_t(index)]))));
    UpdateArrow();
}

void ScoreMain::BtnLeftClickHandler() {
    if (isMoving || index <= 0)
        return;
    Step(-1);
}

void ScoreMain::BtnRightClickHandler() {
    if (isMoving || index >= 3)
        return;
    Step(+1);
}

void ScoreMain::BtnReturnClickHandler() {
    // The back key is seen every frame the screen lasts: one press, one change of screen.
    if (leaving)
        return;
    // Not cleared again, so this instance asks for the menu once, whether by button or back key.
    leaving = true;
    SetShown(btnReturns, false);
    kit::PlayClick();
    SceneTransitionManager::Instance().LoadScene("MenuScene", true);
}

void BuildScoresScene() {
    using platform::HorizontalAlign;
    platform::Object& root = kit::ScreenRoot("ScoresScene");
    platform::Object& controller = platform::Object::Create(ScoreMain::kObjectName, &root);
    auto& main = controller.addComponent<ScoreMain>();
    main.cellviewPrefab = &UIScoreCellView::Create;
    main.staticHighScoresText =
        kit::Text("StaticHighScoresText", root, {0, 850}, {1000, 90}, 64).handle<platform::Label>();
    main.difficultyText =
        kit::Text("DifficultyText", root, {0, 740}, {600, 80}, 52).handle<platform::Label>();
    main.btnLeft = kit::Arrow("BtnLeft", root, {-420, 740}, true);
    main.btnRight = kit::Arrow("BtnRight", root, {420, 740}, false);
    // The strip holds the four pages side by side; the ones off the page lie off the screen.
    platform::Object& viewport = kit::Box("Pages", root, {0, -60}, {ScoreMain::kPageWidth, 1400});
    platform::Object& strip = kit::Box("Container", viewport, {0, 0}, {ScoreMain::kPageWidth * 4, 1400});
    auto& stripRect = *strip.getComponent<platform::RectTransform>();
    // With anchor and pivot both on the left edge, position 0 shows page 0 and each further page
    // lies one page width to the left.
    stripRect.setAnchors({0, 0.5f}, {0, 0.5f});
    stripRect.setPivot({0, 0.5f});
    stripRect.setAnchoredPosition({0, 0});
    main.container = stripRect.handle<platform::RectTransform>();
    for (int page = 0; page < 4; ++page) {
        // The x values come to 540, 1620, 2700 and 3780, the middles of the four page slots; each
        // list is 40 narrower than its slot.
        platform::ScrollView& list =
            kit::List("Page" + std::to_string(page), strip, {ScoreMain::kPageWidth * (float(page) + 0.5f), 0},
                      {ScoreMain::kPageWidth - 40, 1400});
        main.contents[size_t(page)] = kit::ContentOf(list).handle();
    }
    main.staticReturnText =
        kit::ReturnButton(root, "BtnReturns", "StaticReturnText", main.btnReturns).handle<platform::Label>();
    main.versionText = kit::VersionLabel(root);
}

} // namespace morvane
