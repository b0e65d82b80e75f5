#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>

#include "foundation/app/ScreenControllers.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/core/RunEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"

namespace morvane::platform {
class Button;
class Camera;
class Canvas;
class Image;
class InputField;
class Label;
} // namespace morvane::platform

namespace morvane {

class BubblePickerHelper;
class Home_UIFlaskCell;
class Home_UIJobCell;
class UIBubblePicker;

// The home screen, where every new run begins: the hero's name, the difficulty and one of the
// unlocked classes with its race, flask slots and first skill; from here the dungeon (through
// the story), the edit screen of the class, or back to the menu. It works on the working
// class, the live entry of the saved game.
class HomeMain : public platform::Component, public IHomeMain {
public:
    static constexpr const char* kObjectName = "HomeMain";
    static constexpr int kClasses = 10;
    static constexpr int kRandomNicknames = 100;
    static constexpr float kToastSeconds = 1.5f;
    struct TutorialStep {
        const char* key;
        platform::Vector3 worldPosition;
        bool reposition; // a frame later through the helper, else fitted at once
    };
    static const std::array<TutorialStep, 5> kTutorial;

    static HomeMain* instance;

    std::string nickname;
    eDifficulty difficulty = eDifficulty::Easy;

    platform::Handle<platform::Label> characterNameText, ramdomText, difficultyText, easyText, normalText,
        hardText, veryhardText, characterClassText, characterPropertiesText, editText, backText,
        enterDungeonText, versionText;
    platform::Handle<platform::Button> btnBack, btnStart, btnEdit, btnRandomName, btnForTest, btnAdmin;
    platform::Handle<platform::InputField> inputNickName;
    platform::Handle<platform::Image> imgJob, imgRace, imgSkill;
    std::array<platform::Handle<platform::Button>, 4> btnDifficulties; // by eDifficulty
    std::array<platform::Handle<Home_UIJobCell>, kClasses> uiJobCells; // class type - 100
    std::array<platform::Handle<Home_UIFlaskCell>, 4> uIFlaskCells;
    platform::Handle<UIBubblePicker> uiBubblePicker;
    platform::Handle<BubblePickerHelper> bubblePickerHelper;
    platform::Handle<platform::Canvas> canvas;
    platform::Handle<platform::Camera> uiCamera;

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Init(std::shared_ptr<HomeSceneParam> param) override;
    void SetNickname(const std::string& name);
    void SelectClass(eClassType classType);
    void UpdateClassCellListUI();
    void UpdatePropertyClassUI();
    void UpdatePropertyRaceUI();
    void UpdatePropertyFlaskUI();
    void UpdatePropertySkillUI();
    void SelectDifficulty(eDifficulty diff);
    void GenerateRandomNickname();

    void OnClickJobCell(eClassType classType);
    void OnClickStart();
    void OnClickBack();
    void OnClickEdit();
    // The class editor closed with the class it left chosen.
    void OnCloseClassEditor(eClassType selectedClassType);

private:
    void ShowTutorial(size_t step);
    platform::Co WaitForReposition(platform::Vector3 worldPosition);
    void UpdateProperties();
    bool leaving = false;
};

// Builds "HomeScene".
void BuildHomeScene();

} // namespace morvane
