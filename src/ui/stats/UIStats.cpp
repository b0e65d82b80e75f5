/*
 * Drives a popup that shows the hero's figures over a paused run. Build binds the parts and hides
 * the panels, MakeRows fills the row list and, with the debug hooks, the offset editor, Init sets
 * what stays the same between openings, and Open refreshes the rest. Open and Close work as a pair
 * through shown, inputWasIgnored and openedOverChoice: the first stops time and locks input, the
 * second gives back what the first took. MakeRows has to run before Init, which puts the labels on
 * the rows it made.
 */
#include "ui/stats/UIStats.h"

#include "foundation/core/Debug.h"
#include "foundation/core/ItemEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/records/GameInfo.h"
#include "game/GameDebugHooks.h"
#include "game/GameMain.h"
#include "game/PlayerManager.h"
#include "hero/Character.h"
#include "hero/items/IItem.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/services/Audio.h"
#include "platform/services/Templates.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/UiBinding.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/stats/UIDetailPanels.h"
#include "ui/stats/UIEquipmentDetail.h"

namespace morvane {
namespace {

// Sides of the two square pictures, applied by Init through sizePicture.
constexpr float kClassPictureSize = 140.0f;
constexpr float kRacePictureSize = 130.0f;

// Null when there is no GameMain, so callers test the result. The popup keeps no pointer to the
// hero: it is fetched anew for each refresh or tap.
std::shared_ptr<Character> runHero() {
    GameMain* main = GameMain::instance();
    return main ? main->GetCharacter() : nullptr;
}

void sizePicture(const platform::Handle<platform::Image>& image, float side) {
    if (platform::Image* img = image.get())
        img->rectTransform().setSizeDelta({side, side});
}

} // namespace

void UIStatsRow::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIStatsRow& row = target.addComponent<UIStatsRow>();
    row.label = BindComponent<platform::Label>(f, "label");
    row.value = BindComponent<platform::Label>(f, "value");
}

void UIStatsEditorEntry::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIStatsEditorEntry& entry = target.addComponent<UIStatsEditorEntry>();
    entry.label = BindComponent<platform::Label>(f, "label");
    entry.input = BindComponent<platform::InputField>(f, "input");
    entry.btnApply = BindComponent<platform::Button>(f, "btnApply");
    entry.btnShowDetail = BindComponent<platform::Button>(f, "btnShowDetail");
    entry.text = BindComponent<platform::Label>(f, "text");
    // Mirrors the typed text into the entry's label as it changes. The lambda copies the label's
    // handle, so it does not depend on the entry reference, which ends with this function.
    if (platform::InputField* field = entry.input.get())
        field->onValueChanged().add(
            [shown = entry.text](const std::string& typed) { SetText(shown, typed); });
}

void UIStats::Build(platform::Object& target, const platform::TemplateFields& f) {
    using platform::Button;
    using platform::Image;
    using platform::Label;
    UIStats& s = target.addComponent<UIStats>();
    s.mainGo = BindObject(f, "mainGo");
    s.dimGo = BindComponent<Image>(f, "dimGo");
    s.btn = BindComponent<Button>(f, "btn");
    s.txtNickname = BindComponent<Label>(f, "txtNickname");
    s.txtDifficulty = BindComponent<Label>(f, "txtDifficulty");
    s.txtScore = BindComponent<Label>(f, "txtScore");
    s.txtLevel = BindComponent<Label>(f, "txtLevel");
    s.txtClassLevel = BindComponent<Label>(f, "txtClassLevel");
    s.textJob = BindComponent<Label>(f, "textJob");
    s.textRace = BindComponent<Label>(f, "textRace");
    s.imgJob = BindComponent<Image>(f, "imgJob");
    s.imgRace = BindComponent<Image>(f, "imgRace");
    s.btnClass = BindComponent<Button>(f, "btnClass");
    s.btnRace = BindComponent<Button>(f, "btnRace");
    s.labelNickname = BindComponent<Label>(f, "labelNickname");
    s.labelDifficulty = BindComponent<Label>(f, "labelDifficulty");
    s.labelScore = BindComponent<Label>(f, "labelScore");
    s.labelLevel = BindComponent<Label>(f, "labelLevel");
    s.slotControllerGo = BindObject(f, "uiEquipmentSlotController");
    s.rowsGo = BindObject(f, "rows");
    // The member's own initial value is passed as the fallback, so a template without this field
    // still makes rows from "UIStatsRow".
    s.rowPrefab = f.getString("rowPrefab", s.rowPrefab);
    s.btnTestStats = BindComponent<Button>(f, "btnTestStats");
    s.mainEditor = BindObject(f, "mainEditor");
    s.editorEntriesGo = BindObject(f, "editorEntries");
    s.editorEntryPrefab = f.getString("editorEntryPrefab", s.editorEntryPrefab);
    s.detailGo = BindObject(f, "detailGo");
    s.detailText = BindComponent<Label>(f, "detailText");
    s.btnCloseDetail = BindComponent<Button>(f, "btnCloseDetail");
    // The popup starts hidden: Open shows the dim first and the main panel after it, while the
    // editor and the breakdown wait for a tap.
    SetActive(s.mainGo, false);
    SetShown(s.dimGo, false);
    SetActive(s.mainEditor, false);
    SetActive(s.detailGo, false);
}

void UIStats::Awake() {
    FindSlots();
}

// Called from both Awake and Init, so a controller that did not exist at the first call is picked
// up at the second. Once the handle is filled the lookup is skipped.
void UIStats::FindSlots() {
    if (platform::Object* o = slotControllerGo.get(); o && !uiEquipmentSlotController)
        uiEquipmentSlotController = o->component<UIEquipmentSlotController>();
    uiEquipmentSlotController.with([](UIEquipmentSlotController& slots) { slots.Awake(); });
}

// Makes up to 25 rows, "Row0" to "Row24", the index being the eStatRow value. A row whose template
// fails leaves its handle empty, and Init and UpdateRow pass over it.
void UIStats::MakeRows() {
    platform::Templates& templates = platform::Templates::Instance();
    if (platform::Object* under = rowsGo.get())
        for (int i = 0; i < kStatRowCount; ++i)
            if (platform::Object* made = templates.instantiate(rowPrefab, under)) {
                made->setName("Row" + std::to_string(i));
                rows[size_t(i)] = made->component<UIStatsRow>();
            }
    // The three lists are filled by push_back below, so they are emptied first, or a second call
    // would append to the old entries.
    inputFields.clear();
    arrBtnApply.clear();
    btnShowDetailFor.clear();
    // The offsets change the whole game: their editor exists only with the debug hooks.
    const bool developer = GameDebugHooks::Available();
    SetShown(btnTestStats, developer);
    platform::Object* under = editorEntriesGo.get();
    if (!developer || !under)
        return;
    // The taps keep a handle and the entry number instead of a raw pointer to the popup, and reach
    // it through with().
    auto self = handle<UIStats>();
    for (int i = 0; i < kStatOffsetCount; ++i) {
        platform::Object* made = templates.instantiate(editorEntryPrefab, under);
        UIStatsEditorEntry* entry = made ? made->getComponent<UIStatsEditorEntry>() : nullptr;
        if (!entry)
            continue;
        made->setName("Entry" + std::to_string(i));
        // With 21 offsets against 25 rows, an entry number cannot serve as a row number.
        // StatOffsetRow translates it, and the entry borrows that row's label.
        SetText(entry->label, Localized(StatRowLabelKey(StatOffsetRow(i))));
        inputFields.push_back(entry->input);
        arrBtnApply.push_back(entry->btnApply);
        btnShowDetailFor.push_back(entry->btnShowDetail);
        if (platform::Button* apply = entry->btnApply.get())
            apply->onClick().add([self, i] { self.with([i](UIStats& s) { s.ApplyOptionalStat(i); }); });
        OnTap(entry->btnShowDetail, [self, i] { self.with([i](UIStats& s) { s.ShowDetail(i); }); });
    }
}

// Sets names, captions, pictures and taps, which Open does not touch again. Without a hero it
// returns early, and then the taps below are not connected either.
void UIStats::Init() {
    FindSlots();
    std::shared_ptr<Character> hero = runHero();
    if (!hero)
        return;
    SetText(textJob, hero->GetClassName());
    SetText(textRace, hero->GetRaceName());
    SetText(labelNickname, Localized("home_static_character_name"));
    SetText(labelDifficulty, Localized("home_static_difficulty"));
    SetText(labelScore, Localized("menu_static_score"));
    SetText(labelLevel, Localized("stats_level"));
    for (int i = 0; i < kStatRowCount; ++i)
        if (UIStatsRow* row = rows[size_t(i)].get())
            SetText(row->label, Localized(StatRowLabelKey(eStatRow(i))));
    DataManager& data = DataManager::Instance();
    if (auto row = data.TryGetClassData(int(hero->GetClassType())))
        SetSprite(imgJob, "class", row->sprite_name);
    // The size is set whether or not a class row was found, so the picture keeps its 140 by 140
    // square even when its sprite was not changed.
    sizePicture(imgJob, kClassPictureSize);
    if (auto row = data.TryGetRaceData(int(hero->GetRaceType())))
        SetSprite(imgRace, "race", row->sprite_name);
    sizePicture(imgRace, kRacePictureSize);
    auto self = handle<UIStats>();
    if (UIEquipmentSlotController* slots = uiEquipmentSlotController.get()) {
        // The callback is in place before the controller's own Init runs. It leads a slot's
        // selection back to OnSelectEquipmentSlot.
        slots->onSelect = [self](UIEquipmentSlot& slot) {
            self.with([&slot](UIStats& s) { s.OnSelectEquipmentSlot(slot); });
        };
        slots->Init();
    }
    OnTap(btnClass, [self] {
        self.with([](UIStats& s) { s.uiClassDetail.with([](UIClassDetail& d) { d.Open(); }); });
    });
    OnTap(btnRace,
          [self] { self.with([](UIStats& s) { s.uiRaceDetail.with([](UIRaceDetail& d) { d.Open(); }); }); });
    OnTap(btnTestStats, [self] {
        self.with([](UIStats& s) {
            // The same button opens and closes the editor, going by the panel's present state.
            // Close hides it too, so each opening of the popup starts without it.
            if (platform::Object* editor = s.mainEditor.get())
                editor->setActive(!editor->activeSelf());
        });
    });
    OnTap(btnCloseDetail, [self] { self.with([](UIStats& s) { SetActive(s.detailGo, false); }); });
}

// Order matters here: the earlier input state is saved before the lock is set, and the panel
// appears when the dim's fade ends. Values are written meanwhile, so they are ready when it shows.
void UIStats::Open(Character& character) {
    PlayerManager* player = PlayerManager::Instance();
    // Saved on the first opening, not on a repeated Open while shown. A second call would read the
    // popup's own lock: input free at first gives false, but reading again would give true, and
    // Close would then leave input shut.
    if (!IsShown()) {
        inputWasIgnored = player && player->IgnoreInput();
        openedOverChoice = GameManager::Instance().AnyPopupOpened();
    }
    shown = true;
    state = eState::open;
    if (player)
        player->SetIgnoreInput(true);
    // Game time stands still from here until Close restores GameManager::timeScale.
    platform::Runtime::Instance().setTimeScale(0.0f);
    SetShown(dimGo, true);
    // The class level comes from the hero's record, while the level further down comes from the
    // character passed in. Without a record the label keeps its former text.
    if (std::shared_ptr<CharacterInfo> record = GameManager::Instance().GetHeroRecord();
        record && record->classInfo)
        SetText(txtClassLevel, std::to_string(record->classInfo->level));
    // Drops a selection left from the previous opening.
    if (UIEquipmentSlotController* slots = uiEquipmentSlotController.get())
        for (const auto& slot : slots->uiEquipmentSlots)
            slot.with([](UIEquipmentSlot& s) { s.UnSelect(); });
    fade.kill();
    // The fade runs unscaled because time has just been stopped: on game time its 0.1 seconds
    // would not pass and the panel would not appear. With no dim image the panel is shown at once.
    if (platform::Image* dim = dimGo.get())
        fade = platform::tween::alpha(*dim, kDimAlpha, kDimSeconds)
                   .ease(platform::Ease::OutQuad)
                   .unscaled()
                   .onComplete([self = handle<UIStats>()] {
                       self.with([](UIStats& s) {
                           // The popup may have been closed since the fade began, and a closed
                           // popup must not bring its panel back.
                           if (!s.shown)
                               return;
                           SetActive(s.mainGo, true);
                           Debug::Log("UIStats.Shown");
                       });
                   });
    else
        SetActive(mainGo, true);
    // Hands the worn items to the slots again at each opening, so changes made since the last one
    // are shown.
    if (UIEquipmentSlotController* slots = uiEquipmentSlotController.get())
        for (const auto& item : character.GetEquipments())
            slots->Equip(item);
    SetText(txtNickname, character.characterInfo ? character.characterInfo->nickname : std::string());
    SetText(txtDifficulty, LocalizationManager::Instance().GetDifficulty());
    UpdateScore();
    SetText(txtLevel, platform::format("{0}", character.GetLevel()));
    // UpdateRow reads the run's hero through runHero, not the character passed to Open.
    for (int i = 0; i < kStatRowCount; ++i)
        UpdateRow(eStatRow(i));
    UpdateScore();
}

// Hides everything at once, without a fade. Time and input are handled last, since they depend on
// whether a choice popup is still up.
void UIStats::Close() {
    // Stopped first, so that a dim still fading in does not go on and show the panel after it is
    // hidden here.
    fade.kill();
    SetActive(mainGo, false);
    SetActive(mainEditor, false);
    SetActive(detailGo, false);
    // The popup's own dim goes; a choice popup under it keeps its own.
    if (platform::Image* dim = dimGo.get()) {
        // Back to zero so that the next Open fades from clear up to kDimAlpha again.
        dim->setAlpha(0.0f);
        dim->object().setActive(false);
    }
    // Kept because shown is cleared before the input decision below. A Close without an Open must
    // not touch the lock, as inputWasIgnored would then hold an old value.
    const bool wasShown = shown;
    shown = false;
    if (GameManager::Instance().AnyPopupOpened())
        return; // the choice popup under it keeps the pause and the lock
    state = eState::close;
    platform::Runtime::Instance().setTimeScale(GameManager::timeScale);
    // Input comes back only as it was when the popup opened: the turn state alone does not
    // tell a player's open turn from the movers of a move still landing.
    if (PlayerManager* player = PlayerManager::Instance(); player && wasShown && !openedOverChoice)
        player->SetIgnoreInput(inputWasIgnored);
}

bool UIStats::IsShown() const {
    return shown;
}

// Refreshes one value without touching its label. Open runs it for all 25 rows, ApplyOptionalStat
// for the one row its offset changed.
void UIStats::UpdateRow(eStatRow row) {
    std::shared_ptr<Character> hero = runHero();
    UIStatsRow* shownRow = rows[size_t(int(row))].get();
    if (hero && shownRow)
        SetText(shownRow->value, StatRowText(row, *hero));
}

void UIStats::UpdateScore() {
    // The cast to int keeps any fraction out of the label.
    SetText(txtScore, std::to_string(int(ScoreManager::Instance().totalScore)));
}

// The points form two columns, x -79 and x 81, with the accessory alone at y 56. A weapon slot,
// for example, puts the detail at (-79, 218). Other item types fall back to the origin.
platform::Vector2 UIStats::SlotDetailPoint(eItemType type) {
    switch (type) {
    case eItemType::helmet:
        return {-79.0f, 380.0f};
    case eItemType::armor:
        return {81.0f, 221.0f};
    case eItemType::weapon:
        return {-79.0f, 218.0f};
    case eItemType::shield:
        return {81.0f, 383.0f};
    case eItemType::accessory:
        return {-79.0f, 56.0f};
    default:
        return {0.0f, 0.0f};
    }
}

// Clears the mark on all slots before setting the new one, so at most one of the controller's
// slots stays marked, also when the same slot is tapped twice.
void UIStats::OnSelectEquipmentSlot(UIEquipmentSlot& slot) {
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::click1));
    if (UIEquipmentSlotController* slots = uiEquipmentSlotController.get())
        for (const auto& each : slots->uiEquipmentSlots)
            each.with([](UIEquipmentSlot& s) { s.UnSelect(); });
    slot.Select();
    std::shared_ptr<Character> hero = runHero();
    UIEquipmentDetail* detail = uiEquipmentDetail.get();
    if (!hero || !detail)
        return;
    // Open comes first with the item worn in that slot, then the panel is moved to the point that
    // belongs to the slot's type.
    detail->Open(hero->GetEquipment(slot.itemType));
    detail->FixReposition(SlotDetailPoint(slot.itemType));
    Debug::Log(platform::format("UIStats.OnSelectEquipmentSlot {0}", int(slot.itemType)));
}

// Accepts entries from 0 up to the number of fields made, which is 0 to 20 when all templates
// succeed. Without the debug hooks nothing is applied.
void UIStats::ApplyOptionalStat(int entry) {
    if (!GameDebugHooks::Available() || entry < 0 || entry >= int(inputFields.size()))
        return;
    platform::InputField* field = inputFields[size_t(entry)].get();
    if (!field)
        return;
    // Filled in by ApplyStatOffset, and read only when that call returns true.
    eStatRow row{};
    if (ApplyStatOffset(entry, field->text(), row)) {
        // An offset changes the run's statistics: the run no longer counts.
        GameDebugHooks::MarkRun();
        UpdateRow(row);
    }
    // Emptied after a refused text as well, so the field is ready for the next number.
    field->setText("");
}

// The breakdown is worked out at the tap. Applying an offset refreshes the row alone, so an open
// breakdown keeps its text until the entry is tapped again.
void UIStats::ShowDetail(int entry) {
    std::shared_ptr<Character> hero = runHero();
    if (!GameDebugHooks::Available() || !hero)
        return;
    SetActive(detailGo, true);
    SetText(detailText, StatBreakdownText(entry, *hero));
}

} // namespace morvane
