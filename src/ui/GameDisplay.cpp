/*
 * Registers the component builders behind the template names, assembles the game display from
 * those templates, and checks that the packaged content is complete. Registration has to come
 * before anything is instantiated, so BuildGameDisplay performs it itself. After the layout is
 * made, the bubbles and descriptions are created under its canvas and their handles are stored in
 * the parts that use them. The content check makes a real display, destroys it, and then collects
 * the problems that were found.
 */
#include "ui/GameDisplay.h"

#include <mutex>

#include "enemies/EnemyManager.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "game/GameMain.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/services/Templates.h"
#include "platform/ui/Canvas.h"
#include "ui/UIBottomContainer.h"
#include "ui/UIBubblePicker.h"
#include "ui/UIGame.h"
#include "ui/UIHudWidgets.h"
#include "ui/UILongPressButton.h"
#include "ui/UISkillDescription.h"
#include "ui/UISkillSlot.h"
#include "ui/UISkillSlotController.h"
#include "ui/UITutorialBox.h"
#include "ui/stats/StatsPanels.h"
#include "ui/stats/UIDetailPanels.h"

namespace morvane {
namespace {

// The fallback is read from the component just added, so a template without the field keeps the
// type's own default duration. T must have a longPressDuration member.
template <class T> void registerPlain(const char* name) {
    platform::Templates::RegisterComponent(name, [](platform::Object& o, const platform::TemplateFields& f) {
        T& button = o.addComponent<T>();
        button.longPressDuration = f.getFloat("longPressDuration", button.longPressDuration);
    });
}

// Gives an empty handle when the template cannot be made, so callers can store the result without
// a check of their own.
template <class T> platform::Handle<T> instantiateUnder(const char* name, platform::Object* parent) {
    platform::Object* made = platform::Templates::Instance().instantiate(name, parent);
    return made ? made->component<T>() : platform::Handle<T>();
}

} // namespace

// May be called as often as needed: the once flag lets the first call register and makes later
// ones return at once. BuildGameDisplay and UIBubblePicker::CreateClosable both rely on this.
void RegisterUiTemplateComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        using platform::Templates;
        Templates::RegisterComponent("UIGame", &UIGame::Build);
        Templates::RegisterComponent("UIDamage", &UIDamage::Build);
        Templates::RegisterComponent("UISpecialAppear", &UISpecialAppear::Build);
        Templates::RegisterComponent("UIMonsterAttackFor", &UIMonsterAttackFor::Build);
        Templates::RegisterComponent("UIMoverCountDisplayer", &UIMoverCountDisplayer::Build);
        Templates::RegisterComponent("UIAutoModeGauge", &UIAutoModeGauge::Build);
        // This part reads no template fields, so a lambda that just adds the component is enough.
        Templates::RegisterComponent("UIArmorController",
                                     [](platform::Object& o, const platform::TemplateFields&) {
                                         o.addComponent<UIArmorController>();
                                     });
        Templates::RegisterComponent("UISkillSlot", &UISkillSlot::Build);
        Templates::RegisterComponent("UISkillSlotController", &UISkillSlotController::Build);
        Templates::RegisterComponent("UISkillDescription", &UISkillDescription::Build);
        Templates::RegisterComponent("UIBottomContainer", &UIBottomContainer::Build);
        Templates::RegisterComponent("UIBubblePicker", &UIBubblePicker::Build);
        Templates::RegisterComponent("BubblePickerHelper", &BubblePickerHelper::Build);
        Templates::RegisterComponent("UITutorialBox", &UITutorialBox::Build);
        Templates::RegisterComponent("NewUITutorialBox", &NewUITutorialBox::Build);
        // The long press buttons differ only in type; the single field they read is handled by
        // registerPlain.
        registerPlain<UILongPressButton>("UILongPressButton");
        registerPlain<UILongPressButtonArmor>("UILongPressButtonArmor");
        registerPlain<UILongPressButtonBaseDamage>("UILongPressButtonBaseDamage");
        registerPlain<UILongPressButtonWeaponDamage>("UILongPressButtonWeaponDamage");
        registerPlain<UILongPressButtonUpgradePoint>("UILongPressButtonUpgradePoint");
        registerPlain<UILongPressButtonGoldPoint>("UILongPressButtonGoldPoint");
        registerPlain<UILongPressButtonHealth>("UILongPressButtonHealth");
        RegisterStatsTemplateComponents();
    });
}

platform::Object* BuildGameDisplay() {
    RegisterUiTemplateComponents();
    platform::Templates& templates = platform::Templates::Instance();
    // The name is tested first, so a missing layout ends in the log message below with a null
    // display.
    platform::Object* display =
        templates.exists(UIGame::kObjectName) ? templates.instantiate(UIGame::kObjectName) : nullptr;
    UIGame* game = display ? display->getComponent<UIGame>() : nullptr;
    // Covers two cases: no display at all, and a display whose root lacks UIGame. The caller gets
    // null in the first and the unfinished object in the second.
    if (!game) {
        Debug::LogError("The game screen's display layout \"UIGame\" is missing.");
        return display;
    }
    // New parts go under the canvas object; without a canvas they go directly under the display.
    platform::Canvas* canvas = game->canvas.get();
    platform::Object* parent = canvas ? &canvas->object() : display;
    // Over everything else the display draws. A loaded screen wakes only once it is built, so
    // the parts are reached through their objects, not through what the display's wake finds.
    platform::Object* barObject = game->uiSkillSlotControllerGo.get();
    if (UISkillSlotController* bar = barObject ? barObject->getComponent<UISkillSlotController>() : nullptr)
        bar->uISkillDescription = instantiateUnder<UISkillDescription>("UISkillDescription", parent);
    // Two bubbles from two templates, so the tooltip and the tutorial each have their own text,
    // queue of next steps and pause state.
    game->uiBubblePicker = instantiateUnder<UIBubblePicker>("UIBubblePicker", parent);
    game->uiBubblePickerForTutorial = instantiateUnder<UIBubblePicker>("UIBubblePickerForTutorial", parent);
    game->uISpecialDescription = instantiateUnder<UISpecialDescription>("UISpecialDescription", parent);
    // The helper sits on the tutorial bubble's own object, so it can be looked up only once that
    // bubble exists.
    if (UIBubblePicker* tutorial = game->uiBubblePickerForTutorial.get())
        game->bubblePickerHelper = tutorial->object().component<BubblePickerHelper>();
    // The enemy turn's hit number flies on the display, under its caption.
    platform::Object* enemyTurn = platform::Runtime::Instance().find("EnemyManager");
    // The enemy manager is found by name in the running scene, not in the display. When no such
    // object exists, as can happen if the display is built alone, this linking is skipped.
    if (EnemyManager* enemies = enemyTurn ? enemyTurn->getComponent<EnemyManager>() : nullptr) {
        enemies->canvas = parent->handle();
        enemies->monsterAttackForGo = game->uiMonsterAttackForGo;
        // Over the board, under the counters the hit flies to and the caption.
        if (platform::Object* dim = parent->findChild("EnemyTurnDim"))
            enemies->dimGo = dim->handle();
    }
    return display;
}

std::vector<std::string> CheckDisplayContent() {
    std::vector<std::string> problems;
    platform::Templates& templates = platform::Templates::Instance();
    // Without any packaged template the resources are missing, which the content check says.
    if (templates.names().empty())
        return problems;
    // All the names are tested before stopping, so a single run reports every missing template of
    // this list.
    for (const char* name : {UIGame::kObjectName, "UISpecialAppear", "UISkillDescription", "UIBubblePicker",
                             "UIBubblePickerForTutorial", "UITutorialBox"})
        if (!templates.exists(name))
            problems.push_back(std::string("The display's template \"") + name + "\" is missing");
    // The trial build needs these templates; going on without them would only add follow-on
    // problems.
    if (!problems.empty())
        return problems;
    if (platform::Object* display = BuildGameDisplay()) {
        // BuildGameDisplay itself creates neither the special appearance nor the tutorial box, so
        // both are made here to have their bindings tried as well.
        if (UIGame* game = display->getComponent<UIGame>())
            game->AddUISpecialAppear(int(eEnemyType::Boss));
        if (platform::Object* box = templates.instantiate("UITutorialBox", display))
            box->destroy();
        // The display was built only for the check and must not stay in the scene.
        display->destroy();
    }
    for (std::string& problem : CheckStatsContent())
        problems.push_back(std::move(problem));
    // Read last, because the builds above are what bring binding problems to light.
    for (const std::string& problem : templates.bindProblems())
        problems.push_back(problem);
    return problems;
}

// The scene comes first: BuildGameDisplay looks up the "EnemyManager" object to link it to the
// canvas, and finds it only if it already exists.
void BuildGameSceneWithDisplay() {
    BuildGameScene();
    BuildGameDisplay();
}

} // namespace morvane
