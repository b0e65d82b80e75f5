/*
 * Moves pieces between cells and the canvas during a drag, and builds two widgets for the edit
 * tabs. A drag runs Lift, then Follow for each pointer move, then PutUnder for the place it ends
 * in. No state is kept here: whether a piece is being carried is read from its parent.
 */
#include "ui/edit/EditPieces.h"

#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/screens/ScreenKit.h"

namespace morvane::edit_piece {

// The canvas group is added on first use, so a piece need not be built with one.
void TakeHits(platform::Object& piece, bool on) {
    platform::CanvasGroup* group = piece.getComponent<platform::CanvasGroup>();
    if (!group)
        group = &piece.addComponent<platform::CanvasGroup>();
    group->setBlocksRaycasts(on);
}

// Without a canvas the piece stays in its cell but still stops taking hits.
void Lift(platform::Object& piece, platform::Canvas* canvas) {
    if (canvas) {
        piece.setParent(&canvas->object(), true);
        piece.setAsLastSibling();
    }
    TakeHits(piece, false);
}

// The point is worked out in the parent's space, so Lift has to come first. If there is no parent
// rectangle or the conversion fails, the piece stays where it was.
void Follow(platform::Object& piece, const platform::PointerEventData& e) {
    const platform::Object* parent = piece.parent();
    const platform::RectTransform* rect = parent ? parent->getComponent<platform::RectTransform>() : nullptr;
    platform::Vector2 local;
    if (rect && platform::screenPointToLocalPointInRectangle(*rect, e.position, e.pressEventCamera, local))
        piece.transform().setLocalPosition({local.x, local.y, 0});
}

// Does not turn hits back on after Lift; the caller does that with TakeHits, or the piece could
// not be picked up again.
void PutUnder(platform::Object& piece, platform::Object& target) {
    piece.setParent(&target, false);
    piece.transform().setLocalPosition({0, 0, 0});
}

void SetSize(platform::Object& piece, platform::Vector2 size) {
    if (auto* rect = piece.getComponent<platform::RectTransform>())
        rect->setSizeDelta(size);
}

bool Carried(const platform::Object& piece, const platform::Canvas* canvas) {
    return canvas && piece.parent() == &canvas->object();
}

// The guide and the panel share one place and size, so only one should be active at a time. The
// icon spans -490 to -350 and the texts -330 to 490, inside the panel's 500 on either side.
GuideAndDetails MakeGuideAndDetails(platform::Object& tab, float y, const char* panelName,
                                    const char* iconName, const char* nameName, const char* detailName) {
    GuideAndDetails out;
    platform::Label& guide = kit::Text("TxtDefault", tab, {0, y}, {1000, 160}, 32);
    guide.setWordWrap(true);
    out.guide = guide.handle<platform::Label>();
    platform::Object& panel = kit::Box(panelName, tab, {0, y}, {1000, 160});
    out.panel = panel.handle();
    out.icon = kit::Picture(iconName, panel, {-420, 0}, {140, 140}).handle<platform::Image>();
    out.name = kit::Text(nameName, panel, {80, 45}, {820, 50}, 36, platform::HorizontalAlign::Left)
                   .handle<platform::Label>();
    platform::Label& detail =
        kit::Text(detailName, panel, {80, -30}, {820, 90}, 28, platform::HorizontalAlign::Left);
    detail.setWordWrap(true);
    out.detail = detail.handle<platform::Label>();
    panel.setActive(false);
    return out;
}

platform::ObjectHandle MakeLockMark(platform::Object& cell, platform::Vector2 size, float padlockSide) {
    platform::Object& lock = kit::Box("LockGo", cell, {0, 0}, size);
    kit::Tint("Shade", lock, {0, 0}, size, {0.05f, 0.06f, 0.09f, 0.75f});
    // Made after the shade so that it is drawn over it.
    kit::Picture("Mark", lock, {0, 0}, {padlockSide, padlockSide}, "lock_mark");
    lock.setActive(false);
    return lock.handle();
}

} // namespace morvane::edit_piece
