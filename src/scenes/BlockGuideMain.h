#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/app/ScreenControllers.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace morvane::platform {
class Button;
class Label;
class Object;
class ScrollView;
} // namespace morvane::platform

namespace morvane {

class UIBlockGuideCellView;
class UISpecialEnemyBlockGuideCellView;

// The block guide: a page of the ordinary blocks and one of the special enemies; a tapped
// entry turns green and shows its description for 100 s of game time.
class BlockGuideMain : public platform::Component, public IBlockGuideMain {
public:
    static constexpr const char* kObjectName = "BlockGuideMain";
    static constexpr float kDescriptionSeconds = 100.0f;

    platform::Handle<platform::Label> versionText, returnText, descText;
    UISpecialEnemyBlockGuideCellView& (*specialEnemyCellViewPrefab)(platform::Object& parent) = nullptr;
    platform::Handle<platform::ScrollView> specialEnemyScrollRect;
    platform::ObjectHandle specialEnemyContent, defaultBlockContent;
    platform::Handle<platform::Button> btnReturn;
    std::vector<platform::Handle<UIBlockGuideCellView>> _blockGuideCellViews;
    std::array<platform::Handle<platform::Button>, 2> menuButtons;
    std::array<platform::Handle<platform::Label>, 2> menuButtonTexts;
    platform::ObjectHandle specialEnemyPanel, defaultPanel;
    platform::Routine displayCoroutine;

    void Start() override;
    void Update() override;
    void Init() override;
    void DisplayDescription(const std::string& description);

    void OnDefaultEntry(int i);
    void OnSpecialEntry(const platform::Object& entry, int id);
    void OnPage(int i);
    void OnReturn();

private:
    void HighlightMenu(int selected);
    void ClearSelection();
    platform::Co CoDisplay(std::string description);
    bool leaving = false;
};

// Builds "BlockGuideScene".
void BuildBlockGuideScene();

} // namespace morvane
