/*
 * Lays out the class tab and keeps it in step with the working class held by GameManager, which is
 * read afresh at each use. Build makes the widgets and stores their handles; Init must follow to
 * fill the captions, connect the cells and draw the first state. A tap on an open class goes
 * through SelectClass, which changes the working class, redraws the tab and then tells the edit
 * screen through selectJobEvent. A tap on a level cell changes only the description line.
 */
#include "scenes/edit/UIClassTabController.h"

#include <string>

#include "foundation/core/HeroEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/records/ClassInfo.h"
#include "foundation/records/GameInfo.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "scenes/WorkingClass.h"
#include "scenes/edit/EditMain.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/EditCells.h"
#include "ui/screens/HomeCells.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

namespace {

// Can be null, so callers check it. Ask again after working_class::Select, which may make another
// entry the working one.
UnlockedClassInfo* Working() {
    return GameManager::Instance().tempUnlockedClassInfo.get();
}

template <class T> T& R(const platform::Handle<T>& h) {
    return *h.get();
}

// The id becomes part of the text key: 3 gives "flask_name_3".
std::string FlaskName(int id) {
    return Localized("flask_name_" + std::to_string(id));
}

} // namespace

// Call it once for each tab built: the level buttons gain a listener here, and a second call would
// add another, so a tap would be handled twice.
void UIClassTabController::Init(EditMain& main) {
    editMain = main.handle<EditMain>();
    SetText(edit_static_level, Localized("edit_static_level"));
    SetText(edit_static_play_count, Localized("edit_static_play_count"));
    SetText(edit_static_kill_enemy_count, Localized("edit_static_kill_enemy_count"));
    SetText(edit_static_normal_high_score, Localized("edit_static_normal_high_score"));
    SetText(edit_static_hard_high_score, Localized("edit_static_hard_high_score"));
    SetText(edit_static_veryhard_high_score, Localized("edit_static_veryhard_high_score"));
    SetText(edit_static_init_unlock_desc, Localized("edit_static_init_unlock_desc"));
    const platform::Handle<UIClassTabController> self = handle<UIClassTabController>();
    for (const auto& cell : uiJobCells)
        cell.with([self](Home_UIJobCell& c) {
            c.onClickJobCell = [self](eClassType type) {
                self.with([type](UIClassTabController& tab) { tab.OnClickJobCell(type); });
            };
        });
    for (int i = 0; i < kLevels; ++i)
        uiLevelCells[size_t(i)].with([&](Edit_UILevelCell& cell) {
            // Cells count from 0 and levels from 1, so cell 0 stands for level 1; the tap handler
            // below adds the same 1.
            cell.Init(i + 1);
            if (platform::Button* button = cell.btn.get())
                button->onClick().add([self, i] {
                    self.with([i](UIClassTabController& tab) { tab.OnClickLevelCell(i + 1); });
                });
        });
    UpdateClassPanel();
    // Goes straight to SelectClass, because OnClickJobCell would turn away the class that is
    // already the working one.
    if (const UnlockedClassInfo* info = Working())
        SelectClass(info->classType);
    ShowRecords();
    // Must come after SelectClass, which puts the default description in this label.
    SetText(txtLevelDesc, Localized("edit_static_init_unlock_desc"));
    // When there is no working class SelectClass was skipped, and this call is what locks the ten
    // level cells.
    UpdateLevelUI();
    if (const UnlockedClassInfo* info = Working(); info && info->overrideRaceType != eRaceType::None)
        main.UpdateRaceProperty();
}

// Locks the ten cells first and then opens those the saved game has, so a class missing there
// stays locked. It sets the focus but does not clear an old one; SelectClass does that beforehand.
void UIClassTabController::UpdateClassPanel() {
    for (const auto& cell : uiJobCells)
        cell.with([](Home_UIJobCell& c) { c.Lock(); });
    if (const auto& info = GameManager::Instance().GetGameInfo())
        for (const auto& entry : info->unlockedClassInfos) {
            // Class types start at 100 here: 103 is cell 3. An empty entry gives -1 and a type of
            // 110 gives 10, and both are skipped.
            const int index = entry ? int(entry->classType) - 100 : -1;
            if (index < 0 || index >= kClasses)
                continue;
            uiJobCells[size_t(index)].with([&](Home_UIJobCell& c) {
                c.Init(entry->classType, entry->level);
                c.UnLock();
            });
        }
    if (const UnlockedClassInfo* working = Working())
        for (const auto& cell : uiJobCells)
            cell.with([&](Home_UIJobCell& c) {
                if (c.classType == working->classType)
                    c.Focus();
            });
}

void UIClassTabController::SelectClass(eClassType classType) {
    // The result is not used: Select may have fallen back to another class, so the steps below
    // read the working class instead of the argument.
    working_class::Select(classType);
    for (const auto& cell : uiJobCells)
        cell.with([](Home_UIJobCell& c) { c.UnFocus(); });
    ShowRecords();
    UpdateLevelUI();
    SetText(txtLevelDesc, Localized("edit_default_desc"));
    UpdateClassPanel();
    // Raised last, with the class really selected, so the edit screen redraws its summary from a
    // settled state.
    if (selectJobEvent)
        if (const UnlockedClassInfo* info = Working())
            selectJobEvent(info->classType);
}

void UIClassTabController::OnClickJobCell(eClassType classType) {
    kit::PlayClick();
    // A locked class only makes the click sound. Passing it on would let Select fall back to the
    // Adventurer and change the class unasked.
    if (!GameManager::Instance().GetUnlockedClassInfo(classType))
        return;
    const UnlockedClassInfo* info = Working();
    // Tapping the current class again keeps the level description that is on show.
    if (info && info->classType == classType)
        return;
    SelectClass(classType);
}

// Resets the ten cells and then opens those up to the class's level: at level 3, cells 0, 1 and 2
// open. Without a working class the level counts as 0 and all stay locked.
void UIClassTabController::UpdateLevelUI() {
    const UnlockedClassInfo* info = Working();
    const int level = info ? info->level : 0;
    for (int i = 0; i < kLevels; ++i)
        uiLevelCells[size_t(i)].with([&](Edit_UILevelCell& cell) {
            cell.UnSelect();
            cell.Lock();
            if (i < level)
                cell.UnLock();
        });
}

void UIClassTabController::OnClickLevelCell(int level) {
    kit::PlayClick();
    const UnlockedClassInfo* info = Working();
    // A class at level 3 answers a tap on level 4 with the locked text; having no working class
    // counts as locked too.
    if (!info || level > info->level) {
        SetText(txtLevelDesc, Localized("ingame_locked"));
        return;
    }
    SelectLevel(level);
}

void UIClassTabController::SelectLevel(int level) {
    const UnlockedClassInfo* info = Working();
    auto row = info ? DataManager::Instance().TryGetClassData(int(info->classType)) : nullptr;
    // Without a working class or a data row the previous description stays.
    if (!row)
        return;
    // Levels 1 and 5 have texts with gaps to fill: the names of the class's perk and flaw flasks,
    // and the name of its race.
    if (level == 1) {
        SetText(txtLevelDesc, platform::format(Localized("edit_level_1_desc"), FlaskName(row->perks_id),
                                               FlaskName(row->flaws_id)));
    } else if (level == 5) {
        // A race missing from the table leaves the gap empty, and the text is still shown.
        auto race = DataManager::Instance().TryGetRaceData(row->race_type);
        SetText(txtLevelDesc, platform::format(Localized("edit_level_5_desc"), race ? race->race_name : ""));
    } else if (level >= 2 && level <= 10) {
        // Level 7, for example, reads "edit_level_7_desc". Level 5 never gets here, as the branch
        // above takes it.
        SetText(txtLevelDesc, Localized("edit_level_" + std::to_string(level) + "_desc"));
    }
}

// Level, play count and kills come from the class entry, the three high scores from ScoreManager.
// Without a working class the labels keep what they showed.
void UIClassTabController::ShowRecords() {
    const UnlockedClassInfo* info = Working();
    if (!info)
        return;
    const ScoreManager& scores = ScoreManager::Instance();
    SetText(txtJob, Localized("class_type_" + std::to_string(int(info->classType))));
    SetText(txtLevel, std::to_string(info->level));
    SetText(txtPlayCount, std::to_string(info->playCount));
    SetText(txtKillEnemies, std::to_string(info->killedEnemyCount));
    SetText(txtNormalHighScore, std::to_string(scores.GetNormalDifficultyHighScore(info->classType)));
    SetText(txtHardHighScore, std::to_string(scores.GetHardDifficultyHighScore(info->classType)));
    SetText(txtHarderHighScore, std::to_string(scores.GetVeryHardDifficultyHighScore(info->classType)));
}

platform::Object& UIClassTabController::Build(platform::Object& parent) {
    platform::Object& tab = kit::Fill(kTemplateName, parent);
    auto& c = tab.addComponent<UIClassTabController>();
    // Two rows of five: cell 7 is class type 107, in column 2 at x 0 and in the lower row at y
    // 230.
    for (int i = 0; i < kClasses; ++i)
        c.uiJobCells[size_t(i)] =
            Home_UIJobCell::Create(tab, eClassType(100 + i),
                                   {-360.0f + 180.0f * float(i % 5), i < 5 ? 400.0f : 230.0f}, 150)
                .handle<Home_UIJobCell>();
    c.txtJob = kit::Text("TxtJob", tab, {0, 115}, {1000, 60}, 44).handle<platform::Label>();
    R(c.txtJob).setFontStyle(platform::FontStyle::Bold);
    // The records: a caption on the left, its value on the right.
    struct Row {
        // The pointers lead to the component's own handles, so the loop below fills each caption
        // and value in place. The caption string serves as the object's name.
        const char* caption;
        platform::Handle<platform::Label>* captionLabel;
        const char* value;
        platform::Handle<platform::Label>* valueLabel;
    };
    const Row rows[] = {
        {"edit_static_level", &c.edit_static_level, "TxtLevel", &c.txtLevel},
        {"edit_static_play_count", &c.edit_static_play_count, "TxtPlayCount", &c.txtPlayCount},
        {"edit_static_kill_enemy_count", &c.edit_static_kill_enemy_count, "TxtKillEnemies",
         &c.txtKillEnemies},
        {"edit_static_normal_high_score", &c.edit_static_normal_high_score, "TxtNormalHighScore",
         &c.txtNormalHighScore},
        {"edit_static_hard_high_score", &c.edit_static_hard_high_score, "TxtHardHighScore",
         &c.txtHardHighScore},
        {"edit_static_veryhard_high_score", &c.edit_static_veryhard_high_score, "TxtHarderHighScore",
         &c.txtHarderHighScore},
    };
    // The six rows go down in steps of 52, from y 50 to -210, and end above the unlock text at
    // -275.
    float y = 50;
    for (const Row& row : rows) {
        *row.captionLabel =
            kit::Text(row.caption, tab, {-200, y}, {560, 50}, 32, platform::HorizontalAlign::Left)
                .handle<platform::Label>();
        *row.valueLabel = kit::Text(row.value, tab, {300, y}, {360, 50}, 34, platform::HorizontalAlign::Right)
                              .handle<platform::Label>();
        y -= 52;
    }
    c.edit_static_init_unlock_desc =
        kit::Text("edit_static_init_unlock_desc", tab, {0, -275}, {1000, 50}, 30).handle<platform::Label>();
    // The same five-column grid: cell 9 is level 10, at x 320 and y -500.
    for (int i = 0; i < kLevels; ++i)
        c.uiLevelCells[size_t(i)] =
            Edit_UILevelCell::Create(tab, "UILevelCell" + std::to_string(i + 1),
                                     {-320.0f + 160.0f * float(i % 5), i < 5 ? -365.0f : -500.0f}, 120)
                .handle<Edit_UILevelCell>();
    platform::Label& desc = kit::Text("TxtLevelDesc", tab, {0, -670}, {1000, 180}, 32);
    // The level descriptions can be longer than one line, so the label wraps within its width of
    // 1000.
    desc.setWordWrap(true);
    c.txtLevelDesc = desc.handle<platform::Label>();
    return tab;
}

} // namespace morvane
