#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SingleInstance.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "ui/edit/EditPieces.h"

namespace morvane::platform {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class Object;
class RectTransform;
struct Sprite;
} // namespace morvane::platform

namespace morvane {

struct SkillData;
class Edit_UISkillCell;
class UISkillDraggable;

// The drop target inside a skill cell.
class UISkillDroppable : public platform::Component, public platform::IDropHandler {
public:
    platform::Handle<platform::Image> image;
    platform::Handle<platform::RectTransform> rect;
    int id = -1; // the cell's skill: a pool place's own skill
    eDropableType dropableType = eDropableType::None;
    platform::Handle<Edit_UISkillCell> cell;

    void Awake() override;
    void OnDrop(platform::PointerEventData& e) override;
    UISkillDraggable* Held() const;
    bool Accepts(const UISkillDraggable& piece) const;
};

// A skill piece: a list skill the player drags onto a pool place to replace that place's skill.
class UISkillDraggable : public platform::Component,
                         public platform::IBeginDragHandler,
                         public platform::IDragHandler,
                         public platform::IEndDragHandler {
public:
    static constexpr float kLiftedSize = 180.0f;
    static constexpr float kPoolSize = 150.0f;
    static constexpr float kListSize = 120.0f;
    static constexpr float kLiftSeconds = 0.3f;
    static constexpr const char* kDefaultMaterial = "default";
    static constexpr const char* kWaveMaterial = "wave";

    platform::Handle<platform::Canvas> canvas;
    platform::Handle<UISkillDroppable> previousParent;
    platform::Handle<platform::RectTransform> rect;
    platform::Handle<platform::CanvasGroup> canvasGroup;
    std::string defaultMat = kDefaultMaterial, waveMat = kWaveMaterial;
    int id = -1;
    platform::Handle<platform::Image> image;
    platform::Tween tweener;

    void Awake() override;
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

    // Made from the template "UISkillDraggable" inside a drop target.
    static UISkillDraggable& Create(platform::Object& parent, platform::Canvas* canvas, int id,
                                    const std::string& material, float side);

private:
    bool lifted = false;
};

// A pool place or a list cell of the skill tab.
class Edit_UISkillCell : public platform::Component {
public:
    platform::Handle<platform::Image> skillIcon;
    platform::Handle<platform::RectTransform> rectTransform;
    platform::Handle<platform::CanvasGroup> canvasGroup;
    std::function<void(const SkillData&)> onClickSkill;
    platform::Handle<platform::Canvas> canvas;
    platform::ObjectHandle lockGo;
    platform::Handle<UISkillDraggable> dragable;
    platform::Handle<UISkillDroppable> dropable;
    platform::ObjectHandle debugText;
    bool isLock = false;
    int id = -1;
    platform::ObjectHandle fxFrame;
    std::shared_ptr<const SkillData> data;
    platform::Handle<platform::Button> btn;

    void Start() override;
    void Update() override;
    void Init(platform::Canvas* canvas, int id);
    void SetSkill(int id);
    void Lock();
    void UnLock();
};

// The skill tab of the edit screen: the pool of the class being edited and the other active
// skills; a list skill dragged onto a pool place replaces that place's skill in the run, as
// many times as the class level allows.
class UISkillTabController : public platform::Component {
public:
    static constexpr const char* kTemplateName = "UISkillTab";

    std::vector<platform::Handle<Edit_UISkillCell>> mySkillCells;
    std::vector<platform::Handle<Edit_UISkillCell>> filteredSkillCells;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Label> txtDefault;
    platform::ObjectHandle selectSkillGo;
    platform::Handle<platform::Image> imgSelectedSkillIcon;
    platform::Handle<platform::Label> txtSelectedSkillName, txtSelectedSkillDesc;
    // The tab open now: its pieces and drop targets reach the counter through it.
    static platform::SingleInstance<UISkillTabController> instance;
    int availableSkillChanges = 0;

    void Awake() override;
    void OnDestroy() override;
    void Init(const platform::Handle<platform::Canvas>& onCanvas);
    // The template's tree under the screen's canvas; answers its root.
    static platform::Object& Build(platform::Object& parent);
    // The replacements a class level allows: the level rounded down to an even number.
    static int GetSkillChangeCount(int level);
    void SelectSkill(const std::string& spriteName, const std::string& skillName,
                     const std::string& skillDesc);
    void Hide();
    void ChangeSkillEventHandler(short type, UISkillDraggable* draggable) { (void)type, (void)draggable; }

    // The skills offered in the list: active ones that are not the working class's own.
    static std::vector<std::shared_ptr<const SkillData>> OfferedSkills();
    // The working class's fixed skill (its first class skill), -1 when it has none.
    static int FixedSkill();

private:
    void OnPoolTap(const Edit_UISkillCell& place);
    void ShowSkill(int skillId);
};

// The template "UISkillTab": the tab's tree with its controller, under `parent`.
UISkillTabController& BuildSkillTab(platform::Object& parent);

} // namespace morvane
