/*
 * Lets the player replace skills of a class's pool by dragging pieces from the skill list onto
 * pool places, within a limited number of changes. The tab keeps the count: Init starts it from
 * the class less the replacements already made, a lift from the list takes one, and a piece coming
 * to rest in the list gives one back. The pool entry's dragableId records the replacement; it is
 * cleared at the lift and set again in OnDrop, or in OnEndDrag when the piece returns. Pieces and
 * targets reach the tab through its static instance.
 */
#include "ui/edit/UISkillTabController.h"

#include "foundation/core/Debug.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/records/ClassInfo.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/edit/EditWorkingClass.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

platform::SingleInstance<UISkillTabController> UISkillTabController::instance;

namespace {

// The type value that counts as active. OfferedSkills and BuildSkillTab both test it, which keeps
// the number of list cells at or above the number of skills offered.
constexpr int kActiveSkill = 1;

// The working class's pool entry whose own skill is `skillId`, or null.
SkillPoolInfo* PoolEntry(int skillId) {
    // Matches the entry's own skill and not its replacement, so the same id finds the entry before
    // and after a swap.
    UnlockedClassInfo* working = edit_working::Class();
    if (!working)
        return nullptr;
    for (const auto& entry : working->skillPool)
        if (entry && entry->id == skillId)
            return entry.get();
    return nullptr;
}

bool IsReplacement(int skillId) {
    if (UnlockedClassInfo* working = edit_working::Class())
        for (const auto& entry : working->skillPool)
            if (entry && entry->dragableId == skillId)
                return true;
    return false;
}

// Changes the tab's running count only; the class's own availableSkillChanges is not written.
// Without a tab the call does nothing.
void ChangeCounter(int by) {
    if (UISkillTabController* tab = UISkillTabController::instance.get())
        tab->availableSkillChanges += by;
}

std::string SkillSprite(int skillId) {
    const auto row = DataManager::Instance().TryGetSkillData(skillId);
    return row ? row->sprite_name : std::string();
}

} // namespace

// ---- drop target

void UISkillDroppable::Awake() {
    rect = object().component<platform::RectTransform>();
    image = object().component<platform::Image>();
    if (!cell)
        cell = object().componentInParent<Edit_UISkillCell>();
}

UISkillDraggable* UISkillDroppable::Held() const {
    return edit_piece::Held<UISkillDraggable>(object());
}

bool UISkillDroppable::Accepts(const UISkillDraggable& piece) const {
    if (dropableType == eDropableType::Bottom && piece.id != id)
        return false; // a skill goes back only to its own list cell
    if (Held())
        return false; // a replaced skill is not swapped
    // OnBeginDrag has already taken one change for a piece from the list, so the test is for below
    // zero and not for zero. With 1 left the count is 0 in flight and the drop is allowed; with
    // none left it is -1 and refused. A lift from a place takes no change, so that piece can move
    // to another place even at a count of 0.
    const UISkillTabController* tab = UISkillTabController::instance.get();
    if (tab && tab->availableSkillChanges < 0)
        return false; // no replacement left
    const int fixed = UISkillTabController::FixedSkill();
    return !(fixed != -1 && id == fixed); // the class's own first skill stays
}

void UISkillDroppable::OnDrop(platform::PointerEventData& e) {
    UISkillDraggable* piece = e.pointerDrag ? e.pointerDrag->getComponent<UISkillDraggable>() : nullptr;
    if (!piece || !edit_piece::Carried(piece->object(), piece->canvas.get()) || !Accepts(*piece))
        return;
    // A place's target carries the id of the pool entry's own skill, which is how the entry to
    // change is found. A drop on a list cell writes nothing, as the lift from the pool has already
    // cleared the entry.
    if (SkillPoolInfo* entry = PoolEntry(id); entry && dropableType == eDropableType::Upper)
        entry->dragableId = piece->id;
    edit_piece::PutUnder(piece->object(), object());
}

// ---- piece

void UISkillDraggable::Awake() {
    rect = object().component<platform::RectTransform>();
    canvasGroup = object().component<platform::CanvasGroup>();
    image = object().component<platform::Image>();
}

UISkillDraggable& UISkillDraggable::Create(platform::Object& parent, platform::Canvas* canvas, int skillId,
                                           const std::string& material, float side) {
    platform::Object& o = platform::Object::Create("UISkillDraggable", &parent);
    o.addComponent<platform::RectTransform>().setSizeDelta({side, side});
    platform::Image& picture = o.addComponent<platform::Image>();
    picture.setSprite("skill", SkillSprite(skillId));
    picture.setMaterial(material);
    o.addComponent<platform::CanvasGroup>();
    auto& piece = o.addComponent<UISkillDraggable>();
    piece.canvas = canvas ? canvas->handle<platform::Canvas>() : platform::Handle<platform::Canvas>();
    piece.id = skillId;
    return piece;
}

void UISkillDraggable::OnBeginDrag(platform::PointerEventData&) {
    platform::Object* parent = object().parent();
    UISkillDroppable* from = parent ? parent->getComponent<UISkillDroppable>() : nullptr;
    if (!from)
        return;
    Edit_UISkillCell* cell = from->cell.get();
    // A skill the player has not unlocked stays where it is.
    if (from->dropableType == eDropableType::Bottom && cell && cell->isLock)
        return;
    lifted = true;
    previousParent = from->handle<UISkillDroppable>();
    const bool fromPool = from->dropableType == eDropableType::Upper;
    if (platform::RectTransform* r = rect.get())
        tweener = platform::tween::sizeDelta(*r, {kLiftedSize, kLiftedSize}, kLiftSeconds)
                      .ease(fromPool ? platform::Ease::InOutQuad : platform::Ease::OutQuad);
    // From a place the entry goes back to no replacement, but the change stays spent until the
    // piece rests in the list. Starting at 2: a lift from the list gives 1, a drop on a place
    // leaves 1, lifting it again leaves 1, and resting in the list gives 2.
    if (fromPool) {
        if (SkillPoolInfo* entry = PoolEntry(from->id))
            entry->dragableId = -1;
    } else {
        ChangeCounter(-1);
    }
    // The cell gives up its link while the piece is away; OnEndDrag sets it on whichever cell the
    // piece comes to rest in.
    if (cell)
        cell->dragable = {};
    if (platform::Image* img = image.get())
        img->setMaterial(waveMat);
    edit_piece::Lift(object(), canvas.get());
}

void UISkillDraggable::OnDrag(platform::PointerEventData& e) {
    if (lifted)
        edit_piece::Follow(object(), e);
}

void UISkillDraggable::OnEndDrag(platform::PointerEventData&) {
    if (!lifted)
        return;
    lifted = false;
    tweener.kill();
    UISkillDroppable* rest = nullptr;
    // Asked before PutUnder moves the piece and kept, since the pool branch below needs the answer
    // again. OnDrop must have run by now, because a piece still carried counts as refused.
    const bool wentBack = edit_piece::Carried(object(), canvas.get());
    if (wentBack) {
        rest = previousParent.get();
        if (rest)
            edit_piece::PutUnder(object(), rest->object());
    } else if (platform::Object* parent = object().parent()) {
        rest = parent->getComponent<UISkillDroppable>();
    }
    if (rest) {
        Edit_UISkillCell* cell = rest->cell.get();
        if (cell)
            cell->dragable = handle<UISkillDraggable>();
        if (rest->dropableType == eDropableType::Bottom) {
            edit_piece::SetSize(object(), {kListSize, kListSize});
            if (platform::Image* img = image.get())
                img->setMaterial(defaultMat);
            // Balances the -1 of a lift from the list. For a piece that came from a place, it
            // hands back the change its replacement had used.
            ChangeCounter(+1);
        } else {
            Debug::Log("UISkillDraggable: skill " + std::to_string(id) + " rests on the place of skill " +
                       std::to_string(rest->id));
            edit_piece::SetSize(object(), {kPoolSize, kPoolSize});
            // Only a returned piece needs this write: the lift cleared the entry and no OnDrop has
            // set it since. When a new place took the piece, OnDrop has already stored the id.
            if (SkillPoolInfo* entry = PoolEntry(rest->id); entry && wentBack)
                entry->dragableId = id;
        }
    }
    edit_piece::TakeHits(object(), true);
}

// ---- cell

void Edit_UISkillCell::Start() {
    if (platform::Button* b = btn.get())
        b->onClick().add([self = handle<Edit_UISkillCell>()] {
            self.with([](Edit_UISkillCell& c) {
                // Both the callback and the row are needed. The tab's Init gives the cell of a
                // locked skill neither, so a tap there has no effect.
                if (c.onClickSkill && c.data)
                    c.onClickSkill(*c.data);
            });
        });
}

void Edit_UISkillCell::Update() {
    // Asks the target at each update instead of being told of drops, and switches the frame only
    // on a change. List cells are built without an fxFrame child, so they stop at this test.
    if (platform::Object* frame = fxFrame.get()) {
        const UISkillDroppable* target = dropable.get();
        const bool holds = target && target->Held();
        if (frame->activeSelf() != holds)
            frame->setActive(holds);
    }
}

// An id missing from the table is reported, but the cell keeps it. Both children are optional;
// fxFrame has to match the name MakeCell gives the frame of a place.
void Edit_UISkillCell::Init(platform::Canvas* tabCanvas, int skillId) {
    canvas = tabCanvas ? tabCanvas->handle<platform::Canvas>() : platform::Handle<platform::Canvas>();
    id = skillId;
    if (!DataManager::Instance().TryGetSkillData(skillId))
        Debug::LogError("Skill " + std::to_string(skillId) + " is not in the skill table");
    if (platform::Object* frame = object().findChild("fxFrame"))
        fxFrame = frame->handle();
    if (platform::Object* text = object().findChild("debugText"))
        debugText = text->handle();
}

void Edit_UISkillCell::SetSkill(int skillId) {
    data = DataManager::Instance().TryGetSkillData(skillId);
    SetSprite(skillIcon, "skill", data ? data->sprite_name : std::string());
}

// A cell without a lock mark cannot be locked, and isLock keeps its value. MakeCell builds the
// pool places that way.
void Edit_UISkillCell::Lock() {
    if (!lockGo)
        return;
    isLock = true;
    SetShown(skillIcon, false);
    SetActive(lockGo, true);
}

void Edit_UISkillCell::UnLock() {
    if (!lockGo)
        return;
    isLock = false;
    SetShown(skillIcon, true);
    SetActive(lockGo, false);
}

// ---- tab

void UISkillTabController::Awake() {
    instance.claimNewest(this);
}

void UISkillTabController::OnDestroy() {
    instance.release(this);
}

// Rounds the level down to an even number for levels 1 to 10 and gives 0 outside that range: 1
// gives 0, 5 gives 4, 10 gives 10 and 11 gives 0.
int UISkillTabController::GetSkillChangeCount(int level) {
    return level >= 1 && level <= 10 ? level - level % 2 : 0;
}

int UISkillTabController::FixedSkill() {
    const UnlockedClassInfo* working = edit_working::Class();
    if (!working)
        return -1;
    // The first matching row wins, so the order of the table decides which of the class's skills
    // is fixed. A class without a row gets -1, which Accepts reads as nothing fixed.
    for (const ClassSkillGroupData& row : DataManager::Instance().jobSkillGroupDatas)
        if (row.job_id == int(working->classType))
            return row.skill_id;
    return -1;
}

// Collects the active skills outside the class's own group, in table order. Init walks the result
// twice by index and relies on cell i standing for offered[i] both times.
std::vector<std::shared_ptr<const SkillData>> UISkillTabController::OfferedSkills() {
    std::vector<std::shared_ptr<const SkillData>> out;
    const UnlockedClassInfo* working = edit_working::Class();
    const int classType = working ? int(working->classType) : -1;
    const auto& skills = DataManager::Instance().dicSkillDatas;
    for (size_t i = 0; i < skills.size(); ++i) {
        auto row = skills.At(i);
        if (row->type != kActiveSkill)
            continue;
        bool own = false;
        for (const ClassSkillGroupData& group : DataManager::Instance().jobSkillGroupDatas)
            own = own || (group.job_id == classType && group.skill_id == row->id);
        if (!own)
            out.push_back(std::move(row));
    }
    return out;
}

void UISkillTabController::Init(const platform::Handle<platform::Canvas>& onCanvas) {
    canvas = onCanvas;
    Debug::Log("UISkillTabController.Init");
    platform::Canvas* tabCanvas = canvas.get();
    UnlockedClassInfo* working = edit_working::Class();
    if (!working) {
        Debug::LogError("The skill tab opened without a class to edit");
        return;
    }
    // Starts from the class's number and loses one for each replacement piece made below: with 4
    // in the class and two replacements laid out, the tab begins at 2.
    availableSkillChanges = working->availableSkillChanges;

    // The pool places, one per pool entry; a replacement already made lies in its place.
    const auto& pool = working->skillPool;
    // Places beyond the pool are hidden: a pool of 3 leaves the last two of five switched off. A
    // null entry hides its place as well.
    for (size_t i = 0; i < mySkillCells.size(); ++i) {
        Edit_UISkillCell* place = mySkillCells[i].get();
        if (!place)
            continue;
        const SkillPoolInfo* entry = i < pool.size() ? pool[i].get() : nullptr;
        place->object().setActive(entry != nullptr);
        if (!entry)
            continue;
        // The row passed in is the place's own skill, which may not be the one lying there.
        // OnPoolTap therefore gets the place itself and looks for a piece in it.
        place->onClickSkill = [this, h = place->handle<Edit_UISkillCell>()](const SkillData&) {
            if (const Edit_UISkillCell* p = h.get())
                OnPoolTap(*p);
        };
        place->Init(tabCanvas, entry->id);
        place->UnLock();
        place->SetSkill(entry->id);
        UISkillDroppable* target = place->dropable.get();
        if (entry->dragableId != -1 && target && !target->Held()) {
            UISkillDraggable& piece =
                UISkillDraggable::Create(target->object(), tabCanvas, entry->dragableId,
                                         UISkillDraggable::kWaveMaterial, UISkillDraggable::kPoolSize);
            place->dragable = piece.handle<UISkillDraggable>();
            --availableSkillChanges;
        }
        // Accepts, OnDrop and OnBeginDrag go by this id, so it has to be the entry's own skill and
        // not the replacement.
        if (target)
            target->id = entry->id;
    }

    // The list: the common skills open, the others locked; every skill not placed in the pool
    // has its piece in its cell.
    const auto offered = OfferedSkills();
    for (size_t i = 0; i < filteredSkillCells.size(); ++i) {
        Edit_UISkillCell* cell = filteredSkillCells[i].get();
        if (!cell)
            continue;
        cell->object().setActive(i < offered.size());
        if (i >= offered.size())
            continue;
        const SkillData& skill = *offered[i];
        if (skill.common) {
            cell->onClickSkill = [this](const SkillData& row) {
                kit::PlayClick();
                ShowSkill(row.id);
            };
            cell->Init(tabCanvas, skill.id);
            cell->UnLock();
            cell->SetSkill(skill.id);
            if (UISkillDraggable* piece = cell->dragable.get()) {
                piece->canvas = canvas;
                piece->id = skill.id;
                SetSprite(piece->image, "skill", skill.sprite_name);
            }
            if (UISkillDroppable* target = cell->dropable.get())
                target->id = skill.id;
        } else {
            // Its own piece may still come back to it (a replacement kept from earlier).
            cell->Init(tabCanvas, skill.id);
            if (UISkillDroppable* target = cell->dropable.get())
                target->id = skill.id;
            cell->Lock();
        }
    }
    const bool adventurer = working->classType == eClassType::Adventurer;
    SetText(txtDefault, adventurer ? Localized("edit_skill_select_desc_init")
                                   : platform::format(Localized("edit_available_skill_change"),
                                                      working->availableSkillChanges));
    SetShown(txtDefault, true);
    SetActive(selectSkillGo, false);
    // Locked cells get a piece too, which OnBeginDrag refuses to lift. A skill in use as a
    // replacement gets none, since its piece was laid in a pool place above; its cell stays empty
    // until that piece is brought back. The Held test prevents a second piece in one cell.
    for (size_t i = 0; i < filteredSkillCells.size() && i < offered.size(); ++i) {
        Edit_UISkillCell* cell = filteredSkillCells[i].get();
        UISkillDroppable* target = cell ? cell->dropable.get() : nullptr;
        if (!target || IsReplacement(offered[i]->id) || target->Held())
            continue;
        UISkillDraggable& piece =
            UISkillDraggable::Create(target->object(), tabCanvas, offered[i]->id,
                                     UISkillDraggable::kDefaultMaterial, UISkillDraggable::kListSize);
        cell->dragable = piece.handle<UISkillDraggable>();
    }
}

void UISkillTabController::OnPoolTap(const Edit_UISkillCell& place) {
    kit::PlayClick();
    const UISkillDroppable* target = place.dropable.get();
    const UISkillDraggable* piece = target ? target->Held() : nullptr;
    ShowSkill(piece ? piece->id : place.id);
}

void UISkillTabController::ShowSkill(int skillId) {
    SelectSkill(SkillSprite(skillId), Localized("skill_id_" + std::to_string(skillId)),
                Localized("skill_desc_" + std::to_string(skillId)));
}

void UISkillTabController::SelectSkill(const std::string& spriteName, const std::string& skillName,
                                       const std::string& skillDesc) {
    // The guide and the details panel take turns: the first selection replaces the guide, and the
    // next Init brings it back.
    SetShown(txtDefault, false);
    SetSprite(imgSelectedSkillIcon, "skill", spriteName);
    SetText(txtSelectedSkillName, skillName);
    SetText(txtSelectedSkillDesc, skillDesc);
    SetActive(selectSkillGo, true);
}

void UISkillTabController::Hide() {
    object().setActive(false);
}

// ---- template

namespace {

constexpr float kPlaceSide = 180.0f;
constexpr float kListSide = 122.0f;

// A place is 180 wide and has a focus frame but no lock mark; a list cell is 122 wide and has a
// lock mark but no frame. Lock, UnLock and Update depend on this difference.
Edit_UISkillCell& MakeCell(const std::string& name, platform::Object& parent, platform::Vector2 at,
                           bool place) {
    const float side = place ? kPlaceSide : kListSide;
    platform::Object& o = kit::Box(name, parent, at, {side, side});
    o.addComponent<platform::Image>().setSprite(kit::kAtlas, "row_panel");
    auto& button = o.addComponent<platform::Button>();
    auto& cell = o.addComponent<Edit_UISkillCell>();
    cell.btn = button.handle<platform::Button>();
    cell.rectTransform = o.component<platform::RectTransform>();
    const float iconSide = place ? 130.0f : 110.0f;
    platform::Image& icon = kit::Picture("SkillIcon", o, {0, 0}, {iconSide, iconSide});
    // In the list the icon marks the skill's home under its piece.
    if (!place)
        icon.setAlpha(0.35f);
    cell.skillIcon = icon.handle<platform::Image>();
    const float targetSide = place ? UISkillDraggable::kPoolSize : UISkillDraggable::kListSize;
    platform::Object& target = kit::Box("Droppable", o, {0, 0}, {targetSide, targetSide});
    // Transparent, but it gives the pointer a surface, so that a drop can reach the target.
    target.addComponent<platform::Image>().setColor(platform::Color::clear());
    auto& drop = target.addComponent<UISkillDroppable>();
    drop.dropableType = place ? eDropableType::Upper : eDropableType::Bottom;
    drop.cell = cell.handle<Edit_UISkillCell>();
    cell.dropable = drop.handle<UISkillDroppable>();
    if (place) {
        // Lit while the place holds a replacement.
        kit::Picture("fxFrame", o, {0, 0}, {side, side}, "frame_focus", "ui").object().setActive(false);
    } else {
        cell.lockGo = edit_piece::MakeLockMark(o, {side, side}, 56);
    }
    return cell;
}

} // namespace

UISkillTabController& BuildSkillTab(platform::Object& parent) {
    platform::Object& root = kit::Box(UISkillTabController::kTemplateName, parent, {0, -150}, {1040, 1180});
    kit::Picture("Panel", root, {0, 0}, {1040, 1180}, "popup_panel");
    auto& tab = root.addComponent<UISkillTabController>();
    // Five places: the largest class pool.
    for (int i = 0; i < 5; ++i)
        tab.mySkillCells.push_back(
            MakeCell("MySkill" + std::to_string(i), root, {-400.0f + 200.0f * float(i), 470}, true)
                .handle<Edit_UISkillCell>());
    const edit_piece::GuideAndDetails texts = edit_piece::MakeGuideAndDetails(
        root, 270, "SelectSkillGo", "ImgSelectedSkillIcon", "TxtSelectedSkillName", "TxtSelectedSkillDesc");
    tab.txtDefault = texts.guide;
    tab.selectSkillGo = texts.panel;
    tab.imgSelectedSkillIcon = texts.icon;
    tab.txtSelectedSkillName = texts.name;
    tab.txtSelectedSkillDesc = texts.detail;
    // One list cell per active skill of the table, eight to a row; the tab hides those past the
    // skills it offers.
    size_t actives = 0;
    for (const SkillData& row : DataManager::Instance().dicSkillDatas)
        actives += row.type == kActiveSkill;
    for (size_t i = 0; i < actives; ++i) {
        // Whole-number division picks the row: i = 10 is column 2 of row 1, so x = -192 and y =
        // -28.
        const platform::Vector2 at{-448.0f + 128.0f * float(i % 8), 100.0f - 128.0f * float(i / 8)};
        tab.filteredSkillCells.push_back(
            MakeCell("SkillCell" + std::to_string(i), root, at, false).handle<Edit_UISkillCell>());
    }
    return tab;
}

platform::Object& UISkillTabController::Build(platform::Object& parent) {
    return BuildSkillTab(parent).object();
}

} // namespace morvane
