/*
 * Applies a trophy's reward to the hero's class and shows the result in a panel. Show locks player
 * input, unlocks a random class or raises the class level, fills the texts and icon, activates the
 * panel and then saves the game. Close is the counterpart that hides the panel and schedules the
 * return of input.
 */
#include "ui/popups/UIPopupUnlockClass.h"

#include <algorithm>
#include <vector>

#include "foundation/core/Debug.h"
#include "foundation/core/GameUtils.h"
#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/GameInfo.h"
#include "game/PlayerManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "ui/popups/PopupWidgets.h"

namespace morvane {
namespace {

std::string classText(int id) {
    return Localized(platform::format("class_type_{0}", id));
}

constexpr int kFirstClass = int(eClassType::Adventurer);
// The ids are taken as consecutive: the loop in Show covers both ends, ten ids with the
// Adventurer's own among them.
constexpr int kLastClass = kFirstClass + 9;

} // namespace

void UIPopupUnlockClass::Awake() {
    const platform::Object& o = object();
    btnClose = FindPartComponent<platform::Button>(o, "BtnClose");
    textTitle = FindPartComponent<platform::Label>(o, "TextTitle");
    textDesc = FindPartComponent<platform::Label>(o, "TextDesc");
    imgClassIcon = FindPartComponent<platform::Image>(o, "ImgClassIcon");
    OnTap(btnClose, [self = handle<UIPopupUnlockClass>()] {
        if (UIPopupUnlockClass* popup = self.get())
            popup->Close();
    });
    object().setActive(false);
}

bool UIPopupUnlockClass::IsShown() const {
    return object().activeSelf();
}

void UIPopupUnlockClass::Show() {
    if (PlayerManager* player = PlayerManager::Instance())
        player->SetIgnoreInput(true);
    GameManager& game = GameManager::Instance();
    std::shared_ptr<CharacterInfo> hero = game.GetHeroRecord();
    if (!hero || !hero->classInfo)
        return;
    const int classId = int(hero->classInfo->classType);
    // Stays the hero's own class unless a new one is unlocked below; the icon at the end follows
    // this id.
    int shownId = classId;
    if (classId == kFirstClass) {
        std::vector<int> locked;
        for (int id = kFirstClass; id <= kLastClass; ++id)
            if (!game.GetUnlockedClassInfo(eClassType(id)))
                locked.push_back(id);
        if (!locked.empty()) {
            shownId = GameUtils::GenerateExclusiveRandom(locked);
            game.UnlockClass(eClassType(shownId));
            auto row = DataManager::Instance().TryGetClassData(shownId);
            // A class without a data row is still unlocked; its title is formatted with an empty
            // name.
            SetText(textTitle,
                    platform::format(Localized("trophy_popup_title_for_unlock"), row ? row->class_name : ""));
            SetText(textDesc,
                    platform::format(Localized("trophy_popup_desc_for_unlock"), classText(shownId)));
        } else {
            // Every class is unlocked already (only a block changed by the developers' tools gets
            // here): the Adventurer's own row, nothing unlocked.
            SetText(textTitle, classText(classId));
            SetText(textDesc, "");
        }
    } else {
        // Comes before the texts are built, because the description reads the level from the
        // hero's record.
        game.ClassLevelUp();
        const std::string name = classText(classId);
        SetText(textDesc,
                platform::format(Localized("trophy_popup_desc_for_levelup"), name, hero->classInfo->level));
        SetText(textTitle, platform::format(Localized("trophy_popup_title_for_levelup"), name));
    }
    if (auto row = DataManager::Instance().TryGetClassData(shownId))
        SetSprite(imgClassIcon, "class", row->sprite_name);
    object().setActive(true);
    Debug::Log("UIPopupUnlockClass.Show");
    // The panel is already active and the reward applied, so a failed save doesn't keep the player
    // from seeing or closing it.
    try {
        game.SaveGameInfo();
    } catch (const SaveFileError&) {
        // Logged by the save; the trophy's own save follows once the board settles.
    }
}

void UIPopupUnlockClass::Hide() {
    // Switches the panel off and nothing else; the input lock is left to Close.
    object().setActive(false);
}

void UIPopupUnlockClass::Close() {
    // A second tap on a panel already hidden ends here, so the return of input isn't scheduled
    // twice.
    if (!IsShown())
        return;
    GiveInputBackAfter(kInputWait);
    Hide();
}

} // namespace morvane
