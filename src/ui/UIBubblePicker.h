#pragma once
#include <deque>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// A speech bubble with a pointer at a spot of the screen and one message. The game screen has
// two: the long-press tooltips of the bottom bar and the tutorials (which pause and carry a
// highlight hole). A step may chain the next: the action given to Show is queued and runs when
// the close button is pressed.
//
// A bubble gives back only what its own Show took: the pause it set and the input lock it
// took, and never while a pausing popup is open or a move is under way (so a tooltip released
// over a popup, or mid-move, leaves the game as it found it).
class UIBubblePicker : public platform::Component {
public:
    enum class eMoveType : int { Up = 0, Down = 1 };
    enum class eTextSort : int { Left = 0, Center = 1, Right = 2 };
    static constexpr float kHoleSeconds = 0.3f;
    static constexpr float kHoleRestSize = 260.0f;

    static void Build(platform::Object& target, const platform::TemplateFields& f);
    // The tutorial bubble of a screen outside the run, from the tooltip's template under
    // `parent`: a tap on the bubble is its close button, and a helper places its pointer.
    // Hidden; null (with an error) without the template.
    static UIBubblePicker* CreateClosable(platform::Object& parent);

    platform::Handle<platform::Label> text;
    platform::Handle<platform::Image> bg;
    platform::Handle<platform::Image> picker;
    float pickerOffsetY = 10.0f;
    float bgWidth = 800.0f;
    float textWidth = 760.0f;
    float textFontSize = 30.0f;
    float horizontalPadding = 20.0f;
    float verticalPadding = 20.0f;
    float paragraphSpacing = 0.0f;
    float lineSpacing = 0.0f;
    eMoveType moveType = eMoveType::Up;
    eTextSort textSort = eTextSort::Left;
    std::deque<std::function<void()>> nextTutorialActionQueue;
    platform::Handle<platform::Button> btnClose;
    bool useTimeScale = false;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Camera> uiCamera;
    platform::Handle<platform::Image> hole;

    void Awake() override;
    void Start() override;

    void Init(platform::Handle<platform::Canvas> onCanvas, platform::Handle<platform::Camera> camera);
    void Show(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort,
              const std::string& message, std::function<void()> nextTutorialAction);
    void Fit();
    void Hide();
    void UpdateHole(float width, float height);
    // The pointer at a local point of its parent and the background above it.
    void Reposition(const platform::Vector3& localPosition);
    // The close button: the next queued step, or the bubble hides.
    void OnClickClose();
    bool IsShown() const;
    // Brings a pointer placed beyond the canvas back inside it, `margin` from the edge, and fits
    // the bubble there (an anchor far off the screen would show nothing).
    void KeepOnCanvas(float margin = 160.0f);

private:
    // The canvas point under a world position, seen through the main camera.
    platform::Vector2 CanvasPointOf(const platform::Vector3& worldPosition) const;
    void SizeBackground();
    void PlaceBackground(float y);
    void StyleMessage();

    bool pausedTime = false;  // this bubble's Show stopped game time
    bool lockedInput = false; // this bubble's Show took the input lock
};

// Places a bubble's pointer at a world position one frame after the bubble showed, and fits it.
class BubblePickerHelper : public platform::Component {
public:
    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Image> picker;
    platform::Handle<UIBubblePicker> uiBubblePicker;

    void Reposition(const platform::Vector3& worldPosition);
};

} // namespace morvane
