#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BezierUIObjectMover.h"
#include "board/MoverParam.h"
#include "foundation/core/EnumTypes.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Canvas;
class RectTransform;
class Object;
} // namespace morvane::platform

namespace morvane {

class BlockBehaviour;
class VisualTemplate;

// Makes the movers of collected resources on the game screen's display canvas, chooses their
// targets and curves, and hands every landing to the one handler set last.
class UIBlockGenerator : public platform::Component {
public:
    std::string uiAtlas = "game"; // the icons, named after the mover types
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::RectTransform> controlPoint;
    platform::Handle<platform::RectTransform> endPoint0; // gold
    platform::Handle<platform::RectTransform> endPoint1; // armour
    platform::Handle<platform::RectTransform> endPoint2; // health
    platform::Handle<platform::RectTransform> endPoint3; // experience
    // Without a template a bare mover object is made (a headless screen).
    std::shared_ptr<const VisualTemplate> uiBlockPrefab;
    std::shared_ptr<const VisualTemplate> uiExpPrefab;
    std::function<void(MoverParam&)> onMoverMoveComplete;
    std::vector<platform::Handle<platform::RectTransform>> arrSkillSlotTrans;

    // Bulk form from a cell, target chosen by the type.
    void Generate(int row, int col, eMoverType moverType);
    void Generate(int row, int col, eMoverType moverType, platform::RectTransform* endPoint);
    // From a block; `specificBlockType` none takes the block's own type.
    void Generate(BlockBehaviour& blockBehaviour, eBlockType specificBlockType);
    void Generate(BlockBehaviour& behaviour, eMoverType moverType, platform::RectTransform* endPoint);

    // Filled skill slots by index, from the hero's skill bar.
    static std::vector<int> FilledSkillSlots(int* slotCount = nullptr);

private:
    platform::Vector2 CellToCanvas(int row, int col) const;
    BezierUIObjectMover* MakeMover(eMoverType type, const platform::Vector2& start);
    void Fly(BezierUIObjectMover& mover, const platform::Vector2& start, const platform::Vector2& target,
             float scatter, std::function<void()> report);
    void Report(MoverParam& param);
};

} // namespace morvane
