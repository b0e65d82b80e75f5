/*
 * Declares the score screen's controller and the function that builds its scene. The handles are
 * public because the builder fills them from outside, while the slide and the listener ids stay
 * private to the controller.
 */
#pragma once
#include <array>

#include "foundation/app/ScreenControllers.h"
#include "foundation/core/RunEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/Tween.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
class RectTransform;
} // namespace morvane::platform

namespace morvane {

class UIScoreCellView;

// The local high scores, one page per difficulty (20 runs at most), slid between with the
// arrows; Return and the back key go to the menu, once.
class ScoreMain : public platform::Component, public IScoreMain {
public:
    static constexpr const char* kObjectName = "ScoreMain";
    // Serves both as the layout width of a page and as the distance of one slide, so the two
    // cannot drift apart.
    static constexpr float kPageWidth = 1080.0f;
    static constexpr int kRowsPerPage = 20;

    platform::Handle<platform::Label> staticHighScoresText, staticReturnText, difficultyText, versionText;
    platform::Handle<platform::Button> btnReturns, btnLeft, btnRight;
    // Makes one row under the given parent; while it is null, BuildPage adds no rows.
    UIScoreCellView& (*cellviewPrefab)(platform::Object& parent) = nullptr;
    // True from the start of a slide to its completion; the arrow handlers ignore clicks
    // meanwhile.
    bool isMoving = false;
    platform::Handle<platform::RectTransform> container;
    // Indexed by the numeric value of a score's difficulty, so the order must match arrDiff.
    std::array<platform::ObjectHandle, 4> contents;
    // The page shown or being slid to, 0 to 3.
    int index = 0;
    static constexpr std::array<eDifficulty, 4> arrDiff = {eDifficulty::Easy, eDifficulty::Normal,
                                                           eDifficulty::Hard, eDifficulty::VeryHard};
    float duration = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Init(eDifficulty difficulty) override;

    void BtnReturnClickHandler();
    void BtnLeftClickHandler();
    void BtnRightClickHandler();
    void UpdateArrow();

private:
    void BuildPage(eDifficulty difficulty);
    void SlideTo(int page);
    void Step(int direction);
    platform::Tween slide;
    bool leaving = false;
    // Ids returned when the click listeners were added, needed to remove them.
    uint64_t returnListener = 0, leftListener = 0, rightListener = 0;
};

// Builds "ScoresScene".
void BuildScoresScene();

} // namespace morvane
