#pragma once
#include <array>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "foundation/app/ScreenControllers.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/core/RunEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "ui/UIBubblePicker.h"

namespace morvane::platform {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
} // namespace morvane::platform

namespace morvane {

class BubblePickerHelper;
class Edit_UITabButton;
class Home_UIFlaskCell;
class PrefabManager;
class UIMountFlaskEventParam;
struct UnlockedClassInfo;

// The edit screen: a summary of the working class at the top (class, race, four flask slots,
// the class's first skill) and one tab below, built when chosen and destroyed when another is.
// Every tab edits the working class, the live entry of the saved game; Back tidies half-filled
// flask slots of every class shown in the visit, saves and returns to the home screen.
class EditMain : public platform::Component, public IEditMain {
public:
    static constexpr const char* kObjectName = "EditMain";
    enum class eTabMenuType : int { None = -1, Job = 0, Race = 1, Flask = 2, Skill = 3 };
    struct TutorialStep {
        const char* key;
        platform::Vector3 worldPosition;
        UIBubblePicker::eMoveType move;
    };

    std::string nickname;
    eDifficulty difficulty = eDifficulty::Easy;
    eClassType selectedClassType = eClassType::None;
    eTabMenuType menuType = eTabMenuType::None;
    platform::ObjectHandle prevTabGo;

    platform::Handle<platform::Label> editStaticClassText, editStaticRaceText, editStaticFlaskText,
        editStaticSkillText, editBackText, versionText;
    platform::Handle<platform::Button> btnBack, btnClassTab, btnRaceTab, btnFlaskTab, btnSkillTab;
    std::array<platform::Handle<Edit_UITabButton>, 4> uiTabButtons;
    platform::Handle<platform::Image> imgJob, imgRace, imgSkill;
    std::array<platform::Handle<Home_UIFlaskCell>, 4> uIFlaskCells;
    platform::Handle<UIBubblePicker> uiBubblePicker;
    platform::Handle<BubblePickerHelper> bubblePickerHelper;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Camera> uiCamera;
    platform::Handle<PrefabManager> prefabManager; // the tab templates

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Init(std::shared_ptr<EditSceneParam> param) override;
    void SelectClass(eClassType classType);
    void UpdateRaceProperty();
    void UpdateAllProperties();
    void SelectTabMenu(eTabMenuType type);
    void OnClickBack();

    void MountFlaskEventHandler(short type, const UIMountFlaskEventParam& param);
    void UnMountFlaskEventHandler(short type, const UIMountFlaskEventParam& param);
    void SelectRaceEventHandler(short type, eRaceType raceType);

    // The tutorial chains: the class tab's (started by Init) and those of the other tabs.
    static std::span<const TutorialStep> TutorialChain(eTabMenuType tab);
    // The template each tab is made from.
    static const char* TemplateName(eTabMenuType tab);

private:
    void ShowTutorial(std::span<const TutorialStep> chain, size_t step);
    platform::Co WaitForReposition(platform::Vector3 worldPosition);
    void BindButtons();
    void InitTab(platform::Object& tab, eTabMenuType type);

    std::set<eClassType> shownClasses; // every class shown in this visit, tidied at Back
    bool buttonsBound = false;
    bool leaving = false;
};

// Builds "EditScene".
void BuildEditScene();

} // namespace morvane
