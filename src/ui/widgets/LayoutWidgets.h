#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Vector.h"

namespace morvane::platform {
class ContentSizeFitter;
class Image;
class Label;
class RectTransform;
class VerticalLayoutGroup;
} // namespace morvane::platform

namespace morvane {

// Layout helpers that screens attach at design time; none of them is called by code.

// Keeps its rectangle as tall as its label's text at the rectangle's width.
class AutoResizeHeight : public platform::Component {
public:
    platform::Handle<platform::RectTransform> rectTransform;
    platform::Handle<platform::Label> textLabel;

    void Awake() override;
    void Update() override;
};

// Anchors its rectangle to the screen's safe area.
class SafeAreaUI : public platform::Component {
public:
    void Update() override;
};

// Fits its image inside its rectangle with the sprite's aspect ratio.
class FitImageToSize : public platform::Component {
public:
    platform::Handle<platform::Image> imageComponent;

    void Start() override;
    // The size a sprite of `spriteAspect` (width / height) takes inside `box`.
    static platform::Vector2 FittedSize(float spriteAspect, const platform::Vector2& box);
};

// Moves a marker to the edge of a vertically filled image whenever the fill changes.
class UIImageFillPosition : public platform::Component {
public:
    platform::Handle<platform::Image> image;
    platform::Handle<platform::RectTransform> point;
    float lastFillAmount = 0.0f;

    void OnEnable() override;
    void Update() override;
};

// Centres a vertical layout's content on its tallest child through the top padding.
class UIMakeCenterDependOnChild : public platform::Component {
public:
    platform::Handle<platform::VerticalLayoutGroup> vertical;
    platform::Handle<platform::RectTransform> parentRectTransform;
    platform::Handle<platform::RectTransform> tallestChildRectTransform;

    void Start() override;
    // −round((parent − child) / 2), halves to even.
    static float TopPadding(float parentHeight, float childHeight);
};

// Sizes a background image to its text (a fixed width), and pins two nodes to its left corners.
class UIMatchTextSize : public platform::Component {
public:
    platform::Handle<platform::Label> text;
    platform::Handle<platform::Image> image;
    float fixedWidth = 0.0f;
    float offsetHight = 0.0f;
    platform::Handle<platform::ContentSizeFitter> fitter;
    platform::Vector2 useIfEmptyTextDefaultSize{};
    platform::ObjectHandle topTrans;
    platform::ObjectHandle bottomTrans;

    void Awake() override;
    void LateUpdate() override;
};

// A speech bubble sized to its text and placed against its pointer.
class UIMatchTextSize2 : public platform::Component {
public:
    enum class MoveType : int { Down = 0, Up = 1 };
    enum class TextSort : int { Left = 0, Center = 1, Right = 2 };

    platform::Handle<platform::Label> text;
    platform::Handle<platform::Image> image;
    platform::Handle<platform::RectTransform> picker;
    float pickerOffsetY = 0.0f;
    float imageWidth = 0.0f;
    float horizontalPadding = 10.0f;
    float verticalPadding = 10.0f;
    float paragraphSpacing = 0.0f;
    platform::Vector2 useIfEmptyTextDefaultSize{};
    MoveType moveType = MoveType::Down;
    TextSort textSort = TextSort::Left;
    platform::Handle<platform::ContentSizeFitter> fitter;

    void Awake() override;
    void Fit();
};

// A thin image stretched from one point to another.
class DrawLine : public platform::Component {
public:
    static constexpr float kThickness = 3.0f;

    platform::Handle<platform::Image> line;
    platform::Vector2 start{};
    platform::Vector2 end{};

    void Draw(const platform::Vector2& from, const platform::Vector2& to);
};

// Markers a screen may carry; they do nothing.
class UIPlayTimeText : public platform::Component {};
class InfiniteScroll : public platform::Component {};
class FxEyeLight : public platform::Component {};

} // namespace morvane
