#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
class RectTransform;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

// A tutorial message box with a body and two arrows (above or below it) that pauses the game
// while shown and chains steps through a queue of actions, as the speech bubble does.
class UITutorialBox : public platform::Component {
public:
    enum class eArrowDir : int { None = 0, Up = 1, Down = 2 };
    using RoutineMaker = std::function<platform::Co(UITutorialBox&)>;

    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::ObjectHandle parent, bodyTrans, upArrow, downArrow, upBodyPoint, downBodyPoint;
    eArrowDir arrowDir = eArrowDir::None;
    platform::Handle<platform::Label> messageText;
    platform::Handle<platform::Button> btnClose;
    std::deque<std::function<void()>> nextTutorialActionQueue;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Camera> uiCamera;
    // The steps ExecuteMethodsSequentially runs, by name; the screen that holds the box fills it.
    std::map<std::string, RoutineMaker, std::less<>> routines;

    void Awake() override;
    void Init(platform::Handle<platform::Canvas> onCanvas, platform::Handle<platform::Camera> camera);
    void Show(const platform::Vector3& worldPosition, eArrowDir dir, const std::string& message,
              std::function<void()> nextTutorialAction);
    void MoveUpArrow(const platform::Vector3& worldPos);
    void MoveDownArrow(const platform::Vector3& worldPos);
    void MoveBody();
    void Hide();
    // The named routines one after another, each waited for; an unknown name is logged and
    // skipped.
    platform::Co ExecuteMethodsSequentially(std::vector<std::string> methodNames);
    void OnClickClose();

private:
    void PlaceArrow(const platform::ObjectHandle& arrow, const platform::Vector3& worldPos);
};

// A speech bubble that lays itself out around its pointer, with fixed offsets of its own.
class NewUITutorialBox : public platform::Component {
public:
    enum class eMoveType : int { Up = 0, Down = 1 };
    enum class eTextSort : int { Left = 0, Center = 1, Right = 2 };
    static constexpr float kDownPointerDrop = 145.0f;

    static void Build(platform::Object& target, const platform::TemplateFields& f);

    platform::Handle<platform::Label> text;
    platform::Handle<platform::Image> bg, picker;
    float pickerOffsetY = 10.0f;
    float bgWidth = 800.0f;
    float horizontalPadding = 20.0f;
    float verticalPadding = 20.0f;
    float paragraphSpacing = 0.0f;
    float lineSpacing = 0.0f;
    eMoveType moveType = eMoveType::Up;
    eTextSort textSort = eTextSort::Left;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Camera> uiCamera;

    void Awake() override;
    void Start() override;
    void Init(platform::Handle<platform::Canvas> onCanvas, platform::Handle<platform::Camera> camera);
    void Show(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort,
              const std::string& message);
    void Fit(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort,
             const std::string& message);

private:
    struct Layout {
        platform::RectTransform* bg;
        platform::RectTransform* pointer;
        platform::Vector2 at;
    };
    Layout Begin(const platform::Vector3& worldPosition, eMoveType move, eTextSort sort, float pointerPivotY);
    platform::Vector2 CanvasPointOf(const platform::Vector3& worldPosition) const;
    void StyleMessage(const std::string& message);
};

} // namespace morvane
