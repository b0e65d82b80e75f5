#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace morvane::platform {

class Object;
class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Places its active children. Children hang from the container's top-left corner; their own
// sizes are kept unless the group controls them.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // The size the children need (padding included).
    virtual Vector2 preferredSize() const = 0;
    virtual void placeChildren() = 0;

    // Its public settings as numbers, and whether they differ from the ones the last layout
    // pass saw (the fields are written directly, so a pass compares them).
    virtual void settings(std::vector<float>& out) const;
    bool settingsChanged();

protected:
    std::vector<RectTransform*> layoutChildren() const;
    Vector2 innerSize() const;
    // Offset of a block of `used` inside `available` for this alignment (0 at the start).
    float alignOffsetX(float available, float used) const;
    float alignOffsetY(float available, float used) const;
    static void place(RectTransform& child, float left, float top); // top-left corner

private:
    std::vector<float> seenSettings_;
};

// Children top to bottom in sibling order.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false; // children take the inner width

    Vector2 preferredSize() const override;
    void placeChildren() override;
    void settings(std::vector<float>& out) const override;
};

// Children left to right in sibling order.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildHeight = false; // children take the inner height

    Vector2 preferredSize() const override;
    void placeChildren() override;
    void settings(std::vector<float>& out) const override;
};

// Cells of one size, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int fixedColumnCount = 0; // 0: as many columns as the width holds

    int columnCount() const;
    Vector2 preferredSize() const override;
    void placeChildren() override;
    void settings(std::vector<float>& out) const override;
};

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its rectangle to the preferred size of what it holds (a layout group or a label).
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void fit();
    // Whether the fit modes differ from the ones the last layout pass saw.
    bool settingsChanged();

private:
    bool seen_ = false;
    FitMode seenHorizontal_ = FitMode::Unconstrained;
    FitMode seenVertical_ = FitMode::Unconstrained;
};

// The preferred size of an object for layout: its layout group's, its label's, or its size.
Vector2 preferredSizeOf(const Object& o);
// Fits and lays out one container at once (its fitter, then its group).
void rebuildLayoutImmediate(Object& container);

} // namespace morvane::platform
