#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane::platform {
class Button;
class Image;
class Label;
class Object;
} // namespace morvane::platform

namespace morvane {

class Skill;
class UIItemShopCellView;

// One skill of a debug list: its icon (white when the hero's pool held it at set-up, grey
// otherwise), its mark and its button.
class UIDebugPopupChangeSkillCellView : public platform::Component {
public:
    platform::Handle<platform::Image> skillIcon;
    platform::ObjectHandle selectGo;
    platform::Handle<platform::Button> btn;
    int SkillId = -1;

    void Init(int skillId, bool tinted);
    void Select();
    void UnSelect();
    bool IsSelected() const;
};

// A slot of the skill popup: the slotted skill's icon, or none.
class UIDebugPopupChangeRegSkillCellView : public platform::Component {
public:
    int slotIndex = 0;
    platform::Handle<platform::Image> skillIcon;
    platform::ObjectHandle selectGo;
    platform::Handle<platform::Button> btn;

    void Init(const std::shared_ptr<Skill>& skill);
    void Select();
    void UnSelect();
};

// Replaces a slotted skill by another active skill (or levels one the hero holds), or takes a
// slotted skill away. The popup only chooses; its callbacks make the change.
class UIDebugPopupChangeSkill : public platform::Component {
public:
    platform::ObjectHandle mainGo, dimGo;
    platform::ObjectHandle contentParent;
    std::vector<platform::Handle<UIDebugPopupChangeSkillCellView>> cellViews;
    platform::Handle<platform::Button> btnOk, btnRemove;
    platform::Handle<platform::Label> skillDescText1, skillDescText2;
    std::array<platform::Handle<UIDebugPopupChangeRegSkillCellView>, 4> regSkillCellViews;
    std::shared_ptr<Skill> selectedFromSkill;
    int selectedToSkillId = -1;
    std::function<void(const std::shared_ptr<Skill>&, int)> onChangeSkill;
    std::function<void(const std::shared_ptr<Skill>&)> onRemoveSkill;
    std::vector<std::shared_ptr<Skill>> regSkills;

    static UIDebugPopupChangeSkill& Build(platform::Object& parent);
    // The list, once per screen: the hero's pool first, then every other active skill.
    void Init();
    void Open(const std::vector<std::shared_ptr<Skill>>& skills);
    void Close();
    void OnSelectSlot(const std::shared_ptr<Skill>& skill);
    void OnSelectListCell(int skillId);
    void OnOk();
    void OnRemove();
    void UnSelectAllCellViews();
    void UnSelectAllRegSkillCellView();
    bool IsOpen() const;

private:
    void CreateCellView(int id);
};

// Replaces the scroll an item shop offer carries by another active skill.
class UIDebugPopupChangeScroll : public platform::Component {
public:
    platform::ObjectHandle mainGo, dimGo;
    platform::ObjectHandle contentParent;
    std::vector<platform::Handle<UIDebugPopupChangeSkillCellView>> cellViews;
    platform::Handle<platform::Button> btnOk;
    platform::Handle<UIDebugPopupChangeSkillCellView> fromScrollCellView;
    platform::Handle<platform::Label> skillDescText1, skillDescText2;
    int toScrollId = -1;
    std::shared_ptr<Skill> fromScroll;
    std::function<void(UIItemShopCellView&, int)> onChangeSkill;
    platform::Handle<UIItemShopCellView> uiItemShopCellView;

    static UIDebugPopupChangeScroll& Build(platform::Object& parent);
    void Init();
    void Open(const platform::Handle<UIItemShopCellView>& cellView);
    void Close();
    void OnSelectListCell(int skillId);
    void OnOk();
    void UnSelectAllCellViews();
    bool IsOpen() const;

private:
    void CreateCellView(int id);
};

// The game display's answers to the two popups: the skill change checks that the replacement
// can take the slot before it frees it, so a refused change loses no skill.
void ChangeSlottedSkill(const std::shared_ptr<Skill>& from, int toSkillId);
void RemoveSlottedSkill(const std::shared_ptr<Skill>& skill);

} // namespace morvane
