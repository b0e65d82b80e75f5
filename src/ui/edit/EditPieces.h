#pragma once
#include <string_view>

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Canvas;
class Image;
class Label;
struct PointerEventData;
} // namespace morvane::platform

namespace morvane {

// Where a drop target of the edit screen's tabs sits: a slot or pool place above, or a cell of
// the list below.
enum class eDropableType : int { None = 0, Upper = 1, Bottom = 2 };

// What the flask and skill pieces share while the player drags them.
namespace edit_piece {

// Out of its cell, on top of everything under the canvas, letting pointer hits through to the
// drop targets beneath it.
void Lift(platform::Object& piece, platform::Canvas* canvas);
// Under the pointer, in its parent's local space.
void Follow(platform::Object& piece, const platform::PointerEventData& e);
// Under `target`, at its centre.
void PutUnder(platform::Object& piece, platform::Object& target);
// Whether the piece takes pointer hits (it lets them through while it is carried).
void TakeHits(platform::Object& piece, bool on);
// The piece's picture size.
void SetSize(platform::Object& piece, platform::Vector2 size);
// Whether the object is the canvas the piece is carried on (still there at the end of a drag:
// its drop was refused or fell on no target).
bool Carried(const platform::Object& piece, const platform::Canvas* canvas);

// The piece lying in a drop target (at most one), or null.
template <class Piece> Piece* Held(const platform::Object& target) {
    for (platform::Object* child : target.children())
        if (!child->markedForDestroy())
            if (auto* piece = child->getComponent<Piece>())
                return piece;
    return nullptr;
}

// A tab's guide text and, in its place, the hidden details panel of what was tapped: picture,
// name and description, each part named as the tab names it.
struct GuideAndDetails {
    platform::Handle<platform::Label> guide;
    platform::ObjectHandle panel;
    platform::Handle<platform::Image> icon;
    platform::Handle<platform::Label> name, detail;
};
GuideAndDetails MakeGuideAndDetails(platform::Object& tab, float y, const char* panelName,
                                    const char* iconName, const char* nameName, const char* detailName);

// A cell's lock mark, hidden: a shade over the whole cell with a padlock in its middle.
platform::ObjectHandle MakeLockMark(platform::Object& cell, platform::Vector2 size, float padlockSide);

} // namespace edit_piece

} // namespace morvane
