/*
 * Places the children of vertical, horizontal and grid groups, and fits a container to what it
 * holds. A group's preferredSize and placeChildren both start from layoutChildren, so they agree
 * on which children count. Positions are worked out as distances right and down from the
 * container's top-left corner, and place converts them to anchored positions.
 * rebuildLayoutImmediate runs the fitter before the group because placement reads the container's
 * size. Each settingsChanged call remembers the values it saw, so a change is reported once.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane::platform {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    // Children that are skipped take up neither size nor spacing. activeSelf ignores the parents'
    // state, so a container can be laid out while it is hidden.
    for (Object* c : object().children())
        if (c->activeSelf() && !c->markedForDestroy())
            if (RectTransform* rt = c->getComponent<RectTransform>())
                out.push_back(rt);
    return out;
}

Vector2 LayoutGroup::innerSize() const {
    const RectTransform* rt = getComponent<RectTransform>();
    if (!rt)
        return {};
    // Not clamped: padding larger than the rectangle gives a negative size.
    return {rt->width() - padding.left - padding.right, rt->height() - padding.top - padding.bottom};
}

float LayoutGroup::alignOffsetX(float available, float used) const {
    // The enum's order matters, three columns to a row: MiddleRight is 5, so column 2 here and row
    // 1 in alignOffsetY.
    const int column = static_cast<int>(childAlignment) % 3;
    // With 300 available and 200 used, the offsets are 0, 50 and 100; a block too large for the
    // space gets a negative one unless it is aligned to the start.
    return column == 0 ? 0.0f : (column == 1 ? (available - used) * 0.5f : available - used);
}

float LayoutGroup::alignOffsetY(float available, float used) const {
    const int row = static_cast<int>(childAlignment) / 3;
    return row == 0 ? 0.0f : (row == 1 ? (available - used) * 0.5f : available - used);
}

void LayoutGroup::place(RectTransform& child, float left, float top) {
    child.setAnchors({0, 1}, {0, 1});
    const Vector2 pivot = child.pivot();
    // Converts the corner to the pivot's position, with y pointing up: a 100 by 40 child with a
    // centred pivot, placed at left 10 and top 20, gets (60, -40).
    child.setAnchoredPosition({left + pivot.x * child.width(), -top - (1.0f - pivot.y) * child.height()});
}

void LayoutGroup::settings(std::vector<float>& out) const {
    // Overrides call this and then append their own fields; a field left out can change without
    // settingsChanged noticing.
    out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom, float(childAlignment)});
}

bool LayoutGroup::settingsChanged() {
    std::vector<float> now;
    settings(now);
    // Comparing bytes lets a NaN setting match itself, where == would report a change on every
    // pass. The size test comes first so memcmp stays within both buffers.
    const bool same =
        now.size() == seenSettings_.size() &&
        (now.empty() || std::memcmp(now.data(), seenSettings_.data(), now.size() * sizeof(float)) == 0);
    if (!same)
        seenSettings_ = std::move(now);
    return !same;
}

// ---- Vertical ----

void VerticalLayoutGroup::settings(std::vector<float>& out) const {
    LayoutGroup::settings(out);
    out.insert(out.end(), {spacing, controlChildWidth ? 1.0f : 0.0f});
}

Vector2 VerticalLayoutGroup::preferredSize() const {
    float w = 0, h = 0;
    const auto children = layoutChildren();
    // Spacing goes only between children: heights 20, 30 and 50 with spacing 10 need 120. Without
    // children just the padding is left.
    for (size_t i = 0; i < children.size(); ++i) {
        w = std::max(w, children[i]->width());
        h += children[i]->height() + (i > 0 ? spacing : 0.0f);
    }
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::placeChildren() {
    const Vector2 inner = innerSize();
    const auto children = layoutChildren();
    // Widths are set before anything is measured, because the alignment below reads them.
    if (controlChildWidth)
        for (RectTransform* c : children)
            c->setSize({inner.x, c->height()});
    float used = 0;
    for (size_t i = 0; i < children.size(); ++i)
        used += children[i]->height() + (i > 0 ? spacing : 0.0f);
    // The column is aligned vertically as one block, while each child is aligned horizontally by
    // its own width.
    float top = padding.top + alignOffsetY(inner.y, used);
    for (RectTransform* c : children) {
        place(*c, padding.left + alignOffsetX(inner.x, c->width()), top);
        top += c->height() + spacing;
    }
}

// ---- Horizontal ----

void HorizontalLayoutGroup::settings(std::vector<float>& out) const {
    LayoutGroup::settings(out);
    out.insert(out.end(), {spacing, controlChildHeight ? 1.0f : 0.0f});
}

Vector2 HorizontalLayoutGroup::preferredSize() const {
    float w = 0, h = 0;
    const auto children = layoutChildren();
    // Widths add up and the tallest child sets the height: widths 40 and 60 with spacing 5 need
    // 105.
    for (size_t i = 0; i < children.size(); ++i) {
        w += children[i]->width() + (i > 0 ? spacing : 0.0f);
        h = std::max(h, children[i]->height());
    }
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::placeChildren() {
    const Vector2 inner = innerSize();
    const auto children = layoutChildren();
    if (controlChildHeight)
        for (RectTransform* c : children)
            c->setSize({c->width(), inner.y});
    float used = 0;
    for (size_t i = 0; i < children.size(); ++i)
        used += children[i]->width() + (i > 0 ? spacing : 0.0f);
    // The row is aligned horizontally as one block, while each child is aligned vertically by its
    // own height.
    float left = padding.left + alignOffsetX(inner.x, used);
    for (RectTransform* c : children) {
        place(*c, left, padding.top + alignOffsetY(inner.y, c->height()));
        left += c->width() + spacing;
    }
}

// ---- Grid ----

void GridLayoutGroup::settings(std::vector<float>& out) const {
    LayoutGroup::settings(out);
    out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, float(fixedColumnCount)});
}

int GridLayoutGroup::columnCount() const {
    if (fixedColumnCount > 0)
        return fixedColumnCount;
    const float inner = innerSize().x;
    // A step of zero or less cannot divide the width, so the grid falls back to one column.
    if (cellSize.x + spacing.x <= 0)
        return 1;
    // The last column needs no spacing after it, so one spacing is added to the width first: inner
    // 320, cell 100 and spacing 10 give 330 / 110 = 3. The minimum of 1 matters because callers
    // divide by the result.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

Vector2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(layoutChildren().size());
    // Asks for no more columns than there are children. An empty grid still asks for one cell's
    // width, but for no height.
    const int cols = std::max(1, std::min(columnCount(), std::max(n, 1)));
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = cols * cellSize.x + (cols - 1) * spacing.x;
    const float h = rows == 0 ? 0.0f : rows * cellSize.y + (rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::placeChildren() {
    const auto children = layoutChildren();
    const int n = static_cast<int>(children.size());
    const int cols = columnCount();
    // Used only to align the block; cells are still indexed by the full column count.
    const int usedCols = std::min(cols, std::max(n, 1));
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const Vector2 inner = innerSize();
    const float usedW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float usedH = rows == 0 ? 0.0f : rows * cellSize.y + (rows - 1) * spacing.y;
    const float left0 = padding.left + alignOffsetX(inner.x, usedW);
    const float top0 = padding.top + alignOffsetY(inner.y, usedH);
    for (int i = 0; i < n; ++i) {
        RectTransform* c = children[i];
        c->setAnchors({0, 1}, {0, 1});
        // The size is set before place, which needs the child's width and height to find its pivot
        // position.
        c->setSizeDelta(cellSize);
        const int col = i % cols, row = i / cols;
        place(*c, left0 + col * (cellSize.x + spacing.x), top0 + row * (cellSize.y + spacing.y));
    }
}

// ---- Fitter ----

namespace {

// A disabled group counts as absent, so the label or the object's own size answers instead.
const LayoutGroup* enabledGroup(const Object& o) {
    const LayoutGroup* g = o.getComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

Vector2 ownSize(const Object& o) {
    const RectTransform* rt = o.getComponent<RectTransform>();
    return rt ? rt->size() : Vector2{};
}

// Each axis on its own: a label lays its text out once per axis asked for.
float preferredWidthOf(const Object& o) {
    if (const LayoutGroup* g = enabledGroup(o))
        return g->preferredSize().x;
    if (const Label* l = o.getComponent<Label>())
        return l->preferredWidth();
    return ownSize(o).x;
}

float preferredHeightOf(const Object& o) {
    if (const LayoutGroup* g = enabledGroup(o))
        return g->preferredSize().y;
    const Vector2 own = ownSize(o);
    // Wraps at the rectangle's present width, so any new width has to be applied before this is
    // called.
    if (const Label* l = o.getComponent<Label>())
        return l->preferredHeight(own.x);
    return own.y;
}

} // namespace

Vector2 preferredSizeOf(const Object& o) {
    // A label's height here belongs to its present width, not to the preferred width returned
    // beside it.
    return {preferredWidthOf(o), preferredHeightOf(o)};
}

void ContentSizeFitter::fit() {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt || !enabled())
        return;
    Vector2 size = rt->size();
    if (horizontalFit == FitMode::PreferredSize) {
        // Width first: a label's height depends on it.
        size.x = preferredWidthOf(object());
        // Applied at once because preferredHeightOf reads the width back from the rectangle.
        rt->setSize(size);
    }
    if (verticalFit == FitMode::PreferredSize) {
        size.y = preferredHeightOf(object());
        rt->setSize(size);
    }
}

bool ContentSizeFitter::settingsChanged() {
    // seen_ makes the first call report a change even when both modes still have their defaults.
    if (seen_ && seenHorizontal_ == horizontalFit && seenVertical_ == verticalFit)
        return false;
    seen_ = true;
    seenHorizontal_ = horizontalFit;
    seenVertical_ = verticalFit;
    return true;
}

// Does not descend into nested containers; where this one's fit depends on their sizes, they have
// to be rebuilt first.
void rebuildLayoutImmediate(Object& container) {
    if (ContentSizeFitter* f = container.getComponent<ContentSizeFitter>())
        f->fit();
    if (LayoutGroup* g = container.getComponent<LayoutGroup>(); g && g->enabled())
        g->placeChildren();
}

} // namespace morvane::platform
