/*
 * Launches the reward pieces that fly from a board cell to a target on the canvas and reports each
 * landing. The Generate overloads settle the kind and end point, then share one path: the cell
 * becomes a canvas point, a mover object is made there, and it is sent along a randomly bent
 * curve. When it lands, a closure builds the parameter and passes it to the handler set at that
 * moment. Mana potions are aimed at a randomly drawn filled skill slot; with none filled, the
 * report goes out at once and nothing flies.
 */
#include "board/UIBlockGenerator.h"

#include <algorithm>
#include <cmath>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/Board.h"
#include "board/UIBlock.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/PositionUtility.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace morvane {

namespace {

using platform::Vector2;

// A missing end point counts as the canvas origin, so the mover still flies and still reports.
Vector2 AnchoredOf(const platform::RectTransform* r) {
    return r ? r->anchoredPosition() : Vector2{0.0f, 0.0f};
}

std::string NameOf(const platform::RectTransform* r) {
    return r ? r->object().name() : std::string("none");
}

bool HasBuffOfType(const BlockBehaviour& b, eBuff type) {
    for (const auto& buff : b.buffs)
        if (buff && buff->BuffType() == type)
            return true;
    return false;
}

// Potions and pumpkins share one boost. Kinds that give None, such as mana and acidic potions, put
// no buff on the mover itself.
eBuff BoostOf(eMoverType type) {
    switch (type) {
    case eMoverType::coin:
        return eBuff::BoostGold;
    case eMoverType::shield:
        return eBuff::BoostShield;
    case eMoverType::potion:
    case eMoverType::pumpkin:
        return eBuff::BoostPotion;
    default:
        return eBuff::None;
    }
}

} // namespace

// Returns slot positions, not skill ids; a negative id marks an empty slot. Ids {-1, 12, -1, 7}
// give {1, 3} with a slot count of 4. Without a hero the result is empty and the count is 0.
std::vector<int> UIBlockGenerator::FilledSkillSlots(int* slotCount) {
    std::vector<int> ids;
    if (IHeroService* hero = GameManager::Instance().character.get())
        ids = hero->GetSkillSlotIds();
    if (slotCount)
        *slotCount = int(ids.size());
    std::vector<int> filled;
    for (int i = 0; i < int(ids.size()); ++i)
        if (ids[i] >= 0)
            filled.push_back(i);
    return filled;
}

Vector2 UIBlockGenerator::CellToCanvas(int row, int col) const {
    // The column is x and the row is y, one world unit per cell: row 2, column 5 is (5, 2).
    // Without a canvas these world coordinates are returned unconverted.
    const platform::Vector3 world{float(col), float(row), 0.0f};
    platform::Canvas* c = canvas.get();
    if (!c)
        return {world.x, world.y};
    const platform::Camera* camera = GameManager::Instance().uiCamera.get();
    return PositionUtility::WorldToCanvasLocalPosition(*c, camera, world);
}

// Uses the template when there is one and otherwise builds a bare object, adding whichever
// components are absent, so callers get a usable mover either way. Experience has its own template
// and gets no icon set.
BezierUIObjectMover* UIBlockGenerator::MakeMover(eMoverType type, const Vector2& start) {
    const bool exp = type == eMoverType::exp;
    const VisualTemplate* prefab = exp ? uiExpPrefab.get() : uiBlockPrefab.get();
    platform::Object* parent = canvas.get() ? &canvas.get()->object() : &object();
    platform::Object* o = prefab ? prefab->Instantiate(parent) : nullptr;
    if (!o)
        o = &platform::Object::Create(exp ? "UIExp" : "UIBlock", parent);
    BezierUIObjectMover* mover = o->getComponent<BezierUIObjectMover>();
    if (!mover)
        mover = &o->addComponent<BezierUIObjectMover>();
    if (!exp) {
        UIBlock* icon = o->getComponent<UIBlock>();
        if (!icon)
            icon = &o->addComponent<UIBlock>();
        // The sprite is looked up by the enumerator's own name, so renaming a mover type also
        // changes the sprite it asks for.
        icon->Init(uiAtlas, platform::enumName(type), 1.3f, 0.0f);
    }
    o->transform().setLocalScale({1.0f, 1.0f, 0.0f});
    o->transform().setLocalPosition({start.x, start.y, 0.0f});
    return mover;
}

// Builds a three-point curve: a scattered start, a control point off to one side, and an end near
// the target. For a flight from (0, 0) to (300, 400) the length is 500; with r = 0.2 the base is
// (60, 80), the normal is (-0.8, 0.6), and a bend of 100 puts the control point at (-20, 140) or,
// on the other side, (140, 20).
void UIBlockGenerator::Fly(BezierUIObjectMover& mover, const Vector2& start, const Vector2& target,
                           float scatter, std::function<void()> report) {
    const Vector2 t = target + platform::Random::insideUnitCircle() * 10.0f;
    const Vector2 d = t - start;
    const float len = std::hypot(d.x, d.y);
    const float r = std::clamp(platform::Random::Range(0.1f, 0.3f), 0.0f, 1.0f);
    const Vector2 base = start + d * r;
    const float bend = platform::Random::Range(10.0f, len * 0.5f);
    const int side = platform::Random::Range(1, 101);
    // A flight of almost no length has no direction; the zero normal avoids dividing by zero and
    // leaves the control point on the base.
    const Vector2 normal = len <= 0.00001f ? Vector2{0.0f, 0.0f} : Vector2{-d.y / len, d.x / len};
    Vector2 control = side >= 50 ? base + normal * bend : base - normal * bend;
    if (platform::RectTransform* cp = controlPoint.get()) {
        cp->setAnchoredPosition(control);
        control = cp->anchoredPosition();
    }
    // Set before Move, so the report is in place when the flight starts.
    mover.onMoveComplete = std::move(report);
    platform::Transform& tr = mover.object().transform();
    tr.setLocalEulerAngles({0.0f, 0.0f, platform::Random::Range(-5.0f, 5.0f)});
    const Vector2 from = start + platform::Random::insideUnitCircle() * scatter;
    tr.setLocalPosition({from.x, from.y, 0.0f});
    // This is the second shift of up to 10 units, so a piece can land as far as 20 units from its
    // target.
    const Vector2 end = t + platform::Random::insideUnitCircle() * 10.0f;
    mover.Move(from, control, end);
}

void UIBlockGenerator::Report(MoverParam& param) {
    // Read at the landing: the handler set last gets it.
    if (onMoverMoveComplete)
        onMoverMoveComplete(param);
}

// Chooses the end point from the kind alone. Kinds without one of their own pass null; for a mana
// potion the next overload then replaces it with a skill slot.
void UIBlockGenerator::Generate(int row, int col, eMoverType moverType) {
    switch (moverType) {
    case eMoverType::coin:
        return Generate(row, col, moverType, endPoint0.get());
    case eMoverType::shield:
        return Generate(row, col, moverType, endPoint1.get());
    case eMoverType::potion:
        return Generate(row, col, moverType, endPoint2.get());
    case eMoverType::exp:
        return Generate(row, col, moverType, endPoint3.get());
    case eMoverType::none:
        return;
    default:
        return Generate(row, col, moverType, nullptr);
    }
}

void UIBlockGenerator::Generate(int row, int col, eMoverType moverType, platform::RectTransform* endPoint) {
    const Vector2 start = CellToCanvas(row, col);
    int slotIdx = -1;
    if (moverType == eMoverType::mana_potion) {
        // Drawn among the filled slots only, so a potion is never lost to an empty one.
        const std::vector<int> filled = FilledSkillSlots();
        // Reported before any object is made, so the parameter's mover handle stays empty and its
        // slot index stays -1.
        if (filled.empty()) {
            ManaPotionMoverParam param;
            param.moverType = moverType;
            Report(param);
            return;
        }
        // The upper bound is exclusive: with filled slots {1, 3} the draw is 0 or 1, giving slot 1
        // or 3.
        slotIdx = filled[size_t(platform::Random::Range(0, int(filled.size())))];
        endPoint =
            slotIdx < int(arrSkillSlotTrans.size()) ? arrSkillSlotTrans[size_t(slotIdx)].get() : nullptr;
    }
    BezierUIObjectMover* mover = MakeMover(moverType, start);
    platform::Handle<UIBlockGenerator> self(this);
    // The slot index is captured now, so the landing reports the slot the potion flew to even if
    // the skills change in flight. The handle covers a generator destroyed before then.
    std::function<void()> report = [self, moverType, slotIdx] {
        UIBlockGenerator* g = self.get();
        if (!g)
            return;
        if (moverType == eMoverType::mana_potion) {
            ManaPotionMoverParam param;
            param.moverType = moverType;
            param.slotIdx = slotIdx;
            g->Report(param);
        } else {
            MoverParam param;
            param.moverType = moverType;
            g->Report(param);
        }
    };
    Fly(*mover, start, AnchoredOf(endPoint), 100.0f, std::move(report));
    Debug::Log(
        platform::format("({0},{1})의 <color=lime>mover({2}) 가 생성되었습니다.</color>  endPoint: {3}", row,
                         col, moverType, NameOf(endPoint)));
}

// Translates a block into a mover kind and target. A specific type overrides the block's own, so
// an enemy can, for example, be made to yield a coin. Swords return early, and types without a
// case keep the kind none and launch nothing.
void UIBlockGenerator::Generate(BlockBehaviour& blockBehaviour, eBlockType specificBlockType) {
    const eBlockType type =
        specificBlockType == eBlockType::none ? blockBehaviour.BlockType() : specificBlockType;
    eMoverType moverType = eMoverType::none;
    platform::RectTransform* target = nullptr;
    switch (type) {
    case eBlockType::coin:
        moverType = eMoverType::coin;
        target = endPoint0.get();
        break;
    case eBlockType::enemy:
        moverType = eMoverType::exp;
        target = endPoint3.get();
        break;
    case eBlockType::shield:
        moverType = eMoverType::shield;
        target = endPoint1.get();
        break;
    case eBlockType::potion: {
        target = endPoint2.get();
        PotionBlock* potion = blockBehaviour.GetPotionBlock();
        // When the block has no potion model, as when the potion type was forced on another block,
        // it is treated as a health potion.
        switch (potion ? potion->GetPotionType() : ePotionType::Health) {
        case ePotionType::Acidic:
            moverType = eMoverType::acidic_potion;
            break;
        case ePotionType::Mana:
            moverType = eMoverType::mana_potion;
            break;
        case ePotionType::Exp:
            // An experience potion flies to the same end point as the experience from an enemy.
            moverType = eMoverType::exp;
            target = endPoint3.get();
            break;
        case ePotionType::Pumpkin:
            moverType = eMoverType::pumpkin;
            break;
        default:
            moverType = eMoverType::potion;
            break;
        }
        break;
    }
    case eBlockType::sword:
        return;
    default:
        break;
    }
    Debug::Log(
        platform::format("({0},{1})의 <color=lime>mover({2}) 가 생성되었습니다.</color>  endPoint: {3}",
                         blockBehaviour.Row(), blockBehaviour.Col(), moverType, NameOf(target)));
    if (moverType != eMoverType::none)
        Generate(blockBehaviour, moverType, target);
}

void UIBlockGenerator::Generate(BlockBehaviour& behaviour, eMoverType moverType,
                                platform::RectTransform* endPoint) {
    const Vector2 start = CellToCanvas(behaviour.Row(), behaviour.Col());
    // Copies of the lists, taken now because the landing comes later, when the block may have
    // changed or gone. The buff and debuff objects themselves stay shared.
    auto buffs = behaviour.buffs;
    auto debuffs = behaviour.debuffs;
    int slotIdx = -1;
    BezierUIObjectMover* mover = MakeMover(moverType, start);
    // A boosted experience piece shows its boost as text. For other kinds, only the buff matching
    // the mover's kind is attached to it, while the landing report carries the whole list.
    if (moverType == eMoverType::exp) {
        if (HasBuffOfType(behaviour, eBuff::BoostPotion))
            if (platform::Label* text = mover->object().getComponentInChildren<platform::Label>())
                text->setText("2xp");
    } else if (eBuff boost = BoostOf(moverType); boost != eBuff::None) {
        for (const auto& buff : behaviour.buffs)
            if (buff && buff->BuffType() == boost)
                mover->buffs.push_back(buff);
    }
    if (moverType == eMoverType::mana_potion) {
        int slotCount = 0;
        const std::vector<int> filled = FilledSkillSlots(&slotCount);
        Debug::Log(
            platform::format("스킬 슬롯에 장착된 스킬 카운트 : <color=cyan>{0}</color>", int(filled.size())));
        // Unlike in the cell overload, the mover already exists here. It goes out in the report
        // without Move being called, so no landing will follow for it.
        if (filled.empty()) {
            ManaPotionMoverParam param;
            param.moverType = moverType;
            param.mover = platform::Handle<BezierUIObjectMover>(mover);
            param.buffs = buffs;
            param.debuffs = debuffs;
            Report(param);
            return;
        }
        slotIdx = filled[size_t(platform::Random::Range(0, int(filled.size())))];
        Debug::Log(platform::format("랜덤 인덱스 : <color=cyan>{0}</color>", slotIdx));
        endPoint =
            slotIdx < int(arrSkillSlotTrans.size()) ? arrSkillSlotTrans[size_t(slotIdx)].get() : nullptr;
    }
    platform::Handle<UIBlockGenerator> self(this);
    std::function<void()> report = [self, moverType, slotIdx, buffs, debuffs] {
        UIBlockGenerator* g = self.get();
        if (!g)
            return;
        if (moverType == eMoverType::mana_potion) {
            Debug::Log("마나 포션의 이동을 완료 했습니다.");
            ManaPotionMoverParam param;
            param.moverType = moverType;
            param.slotIdx = slotIdx;
            param.buffs = buffs;
            param.debuffs = debuffs;
            g->Report(param);
        } else {
            MoverParam param;
            param.moverType = moverType;
            param.buffs = buffs;
            param.debuffs = debuffs;
            g->Report(param);
        }
    };
    // The start scatters by up to 10 units here against 100 in the cell overload, so pieces leave
    // close to their block.
    Fly(*mover, start, AnchoredOf(endPoint), 10.0f, std::move(report));
    // Must come after MakeMover, which sets the scale to 1; the piece starts at a fifth of that
    // size.
    mover->object().transform().setLocalScale({0.2f, 0.2f, 0.2f});
}

} // namespace morvane
