#pragma once
#include <functional>
#include <string>

#include "foundation/core/Slot.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Camera;
class Canvas;
} // namespace morvane::platform

namespace morvane {

// How the display draws the tutorial bubble: the display's speech bubble installs it. The
// move and sort values are TutorialBubble's.
class ITutorialBubbleView {
public:
    virtual ~ITutorialBubbleView() = default;
    virtual void Init(platform::Handle<platform::Canvas> canvas,
                      platform::Handle<platform::Camera> camera) = 0;
    virtual void ShowTutorial(const platform::Vector3& worldPosition, int moveType, int textSort,
                              const std::string& message) = 0;
    virtual void FitTutorial() = 0;
    virtual void RepositionTutorial(const platform::Vector3& worldPosition) = 0;
    virtual void UpdateTutorialHole(float width, float height) = 0;
    virtual void HideTutorial() = 0;
};

// The tutorial speech bubble's rules: the message at a point of the board or the display, on
// one side of it, until a tap (a press and its release while it shows) closes it or leads on
// to the next. The display draws it through the view it installs; without one nothing shows.
class TutorialBubble : public platform::Component {
public:
    enum class eMoveType : int { Up = 0, Down = 1 };
    enum class eTextSort : int { Left = 0, Center = 1, Right = 2 };

    static Slot<ITutorialBubbleView>& View();

    void Update() override;

    void Init(platform::Handle<platform::Canvas> canvas, platform::Handle<platform::Camera> camera);
    // Shows the message with its arrow at the world position; `next` (or none) runs when it is
    // closed, in place of hiding it.
    void Show(const platform::Vector3& worldPosition, eMoveType moveType, eTextSort textSort,
              const std::string& message, std::function<void()> next);
    // Lays the shown bubble out around its text.
    void Fit();
    void UpdateHole(float width, float height);
    void Reposition(const platform::Vector3& worldPosition);
    // Hides it; a game speed of 0 is given back unless a choice popup holds it.
    void Hide();
    // The tap: the chained next tutorial, or (when there is none, or it showed nothing) the
    // bubble hides, game time runs at the game speed again and input opens.
    void Close();

    bool IsShown() const { return shown; }
    const std::string& Message() const { return message; }
    const platform::Vector3& Position() const { return position; }
    eMoveType MoveType() const { return moveType; }
    eTextSort TextSort() const { return textSort; }
    platform::Vector2 Hole() const { return hole; }
    bool IsFitted() const { return fitted; }

private:
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Camera> camera;
    std::function<void()> nextAction;
    std::string message;
    platform::Vector3 position;
    platform::Vector2 hole;
    eMoveType moveType = eMoveType::Up;
    eTextSort textSort = eTextSort::Left;
    bool shown = false;
    bool fitted = false;
    bool pressed = false; // the press of the tap began while the bubble showed
    int shows = 0;
};

} // namespace morvane
