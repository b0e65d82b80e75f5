/*
 * Builds the result screen and fills it from the record of one finished run. BuildResultScene
 * creates the labels, icons and buttons and stores their handles in the ResultMain component, so
 * it has to run before Init has anything to write to. Init takes the record, writes the texts and
 * picks the icons; the Shown functions scale three of the numbers for display and leave the record
 * as it is. The two buttons react only between OnEnable and OnDisable, which add and remove their
 * listeners.
 */
#include "scenes/ResultMain.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/app/SceneTransitionManager.h"
#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "foundation/records/EventParams.h"
#include "online/GameServiceManager.h"
#include "platform/Object.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Version.h"
#include "platform/services/Audio.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/ScreenCommon.h"
#include "ui/popups/PopupWidgets.h"
#include "ui/screens/ScreenKit.h"

namespace morvane {

// Rounds down rather than toward zero: 10 gives 3.33 and shows 3, while -1 would show -1 where
// integer division gives 0.
int ResultMain::ShownExperience(int xp) {
    return int(std::floor(float(xp) / 3.0f));
}
// An odd amount loses its half: 7 gives 3.5 and shows 3.
int ResultMain::ShownGold(int gp) {
    return int(std::floor(float(gp) * 0.5f));
}
// The float 1.2f is slightly above 1.2, so some exact multiples land just under a whole number: 6
// still shows 5, but 18 falls short of 15. Switching to double or integer arithmetic would change
// the numbers players see.
int ResultMain::ShownUpgradePoints(int up) {
    return int(std::floor(float(up) / 1.2f));
}

// The version does not depend on a run, so it is set here and appears even when Init gets no
// record.
void ResultMain::Awake() {
    SetText(versionText, platform::version());
}

// Keeps the id each add returns, because OnDisable needs it to remove exactly this listener.
// Without that pairing, enabling the screen again would make one click run the handler twice.
void ResultMain::OnEnable() {
    if (platform::Button* b = btnScore.get())
        scoreListener = b->onClick().add([this] { OnBtnScoreEventHandler(); });
    if (platform::Button* b = btnShare.get())
        shareListener = b->onClick().add([this] { OnBtnShareEventHandler(); });
}

void ResultMain::OnDisable() {
    if (platform::Button* b = btnScore.get())
        b->onClick().remove(scoreListener);
    if (platform::Button* b = btnShare.get())
        b->onClick().remove(shareListener);
}

namespace {

// An icon of a table row's sprite; an id without a row hides the icon rather than failing.
template <class Row>
void showRowIcon(const platform::Handle<platform::Image>& image, const char* atlas,
                 const std::shared_ptr<Row>& row) {
    ShowIcon(image, atlas, row ? row->sprite_name : std::string());
}

} // namespace

void ResultMain::Init(std::shared_ptr<GameResultParam> record) {
    // Comes before the record check, so normal time speed is restored even when there is no run to
    // show.
    platform::Runtime::Instance().setTimeScale(1.0f);
    param = std::move(record);
    // The window tests wait for these lines.
    Debug::Log(param ? "ResultMain.Init" : "ResultMain.Init without a record");
    // Without a record the labels and icons keep what they had; the buttons still work, as their
    // handlers do not read the record.
    if (!param)
        return;
    const GameResultParam& p = *param;
    SetText(staticScoresText, Localized("result_scene_score"));
    SetText(staticShareText, Localized("result_scene_share"));
    SetText(staticTopLevelText, platform::format("{0} {1}", Localized("result_scene_level"), p.level));
    SetText(staticTopRaceText, Localized(platform::format("race_type_{0}", int(p.raceType))));
    SetText(staticTopClassText, Localized(platform::format("class_type_{0}", int(p.classType))));
    // Only 0 to 3 are turned into a text key; with another value the label is left unchanged.
    if (int(p.difficulty) >= 0 && int(p.difficulty) <= 3)
        SetText(staticTopDifficultyText, Localized(DifficultyKey(int(p.difficulty))));

    SetText(staticTurnText, Localized("result_scene_turn"));
    SetText(staticLevelText, Localized("result_scene_level"));
    SetText(staticExperienceText, Localized("result_scene_experience"));
    SetText(staticGoldText, Localized("result_scene_gold"));
    SetText(staticUpgradePointText, Localized("result_scene_upgrade_point"));
    SetText(staticItemsText, Localized("result_scene_items"));
    SetText(staticSkillsText, Localized("result_scene_skills"));
    SetText(staticPerksText, Localized("result_scene_perks"));
    SetText(staticFlawsText, Localized("result_scene_flaws"));
    SetText(staticScoreText, Localized("result_scene_score"));

    // The nickname is free text, so its markup characters are escaped to appear as typed instead
    // of styling the label.
    SetText(nicknameText, platform::escapeRichText(p.nickname));
    SetText(turnCountText, std::to_string(p.turnCount));
    SetText(gameLevelText, std::to_string(p.level));
    SetText(experienceText, std::to_string(ShownExperience(p.xp)));
    SetText(goldText, std::to_string(ShownGold(p.gp)));
    SetText(upgradeText, std::to_string(ShownUpgradePoints(p.up)));
    SetText(scoreText, std::to_string(p.score));

    const DataManager& data = DataManager::Instance();
    // Runs over the icons, not the items, so spare icons are hidden: with 3 items and 5 icons the
    // last two get no row. Items beyond the last icon are not shown.
    for (size_t i = 0; i < itemImages.size(); ++i) {
        const ItemInfo* item = i < p.itemInfos.size() ? p.itemInfos[i].get() : nullptr;
        showRowIcon(itemImages[i], "item", item ? data.TryGetItemData(item->id) : nullptr);
    }
    for (size_t i = 0; i < skillImages.size(); ++i) {
        const SkillInfo* skill = i < p.skillInfos.size() ? p.skillInfos[i].get() : nullptr;
        showRowIcon(skillImages[i], "skill", skill ? data.TryGetSkillData(skill->id) : nullptr);
    }
    // More flask slots than icons stop at the last icon.
    for (size_t i = 0; i < p.flaskInfos.size(); ++i) {
        // One flask entry feeds both rows at the same index, its perk above and its flaw below. An
        // id of -1 means that half is empty and is not looked up.
        const FlaskInfo* flask = p.flaskInfos[i].get();
        if (i < perksImages.size())
            showRowIcon(perksImages[i], "flask",
                        flask && flask->perkId != -1 ? data.TryGetFlaskData(flask->perkId) : nullptr);
        if (i < flawsImages.size())
            showRowIcon(flawsImages[i], "flask",
                        flask && flask->flawId != -1 ? data.TryGetFlaskData(flask->flawId) : nullptr);
    }
    // The set drops repeats and sorts, so kills of 3, 0, 3, 1 show one icon each for 0, 1 and 3.
    const std::set<int> kinds(p.enemyIdList.begin(), p.enemyIdList.end());
    size_t k = 0;
    for (int kind : kinds) {
        // Stops when the icons run out; since kinds come in ascending order, the highest ids are
        // the ones left out.
        if (k >= specialEnemyImages.size() || k >= size_t(kEnemyImages))
            break;
        const platform::Handle<platform::Image>& image = specialEnemyImages[k++];
        // Kind 0 stands for the ordinary enemy, with its own sprite and a larger icon; kind 3, for
        // example, uses "special_3".
        const float side = kind == 0 ? 170.0f : 130.0f;
        ShowIcon(image, "special_enemy",
                 kind == 0 ? std::string("enemy") : platform::format("special_{0}", kind));
        if (platform::Image* img = image.get()) {
            img->rectTransform().setSizeDelta({side, side});
            img->object().setActive(true);
        }
    }
}

void ResultMain::OnBtnScoreEventHandler() {
    kit::PlayClick();
    // Hidden before the scene change starts, so a second click cannot request it again.
    SetShown(btnScore, false);
    SceneTransitionManager::Instance().LoadScene("ScoresScene", true);
}

void ResultMain::OnBtnShareEventHandler() {
    kit::PlayClick();
    if (SharingServiceManager* share = sharingServiceManager.get())
        share->ShareTextWithScreenshot();
}

void BuildResultScene() {
    using platform::HorizontalAlign;
    platform::Object& root = kit::ScreenRoot("ResultScene");
    platform::Object& share = platform::Object::Create("SharingServiceManager", &root);
    auto& shareComponent = share.addComponent<SharingServiceManager>();
    platform::Object& controller = platform::Object::Create(ResultMain::kObjectName, &root);
    auto& main = controller.addComponent<ResultMain>();
    main.sharingServiceManager = shareComponent.handle<SharingServiceManager>();
    auto label = [&root](const char* name, float x, float y, float w, float size,
                         HorizontalAlign align = HorizontalAlign::Center) {
        return kit::Text(name, root, {x, y}, {w, 70}, size, align).handle<platform::Label>();
    };
    // Lays icons out to the right with a gap of 20: the items, from x -80 with side 100, stand at
    // -80, 40, 160, 280 and 400. They start inactive, so nothing blank shows before Init.
    auto icons = [&root](const char* name, float x, float y, int count, float side) {
        std::vector<platform::Handle<platform::Image>> out;
        for (int i = 0; i < count; ++i) {
            platform::Image& image = kit::Picture(std::string(name) + std::to_string(i), root,
                                                  {x + (side + 20) * i, y}, {side, side});
            image.object().setActive(false);
            out.push_back(image.handle<platform::Image>());
        }
        return out;
    };
    main.nicknameText = label("NicknameText", 0, 820, 1000, 72);
    main.staticTopLevelText = label("StaticTopLevelText", -390, 720, 240, 40);
    main.staticTopRaceText = label("StaticTopRaceText", -130, 720, 260, 40);
    main.staticTopClassText = label("StaticTopClassText", 130, 720, 260, 40);
    main.staticTopDifficultyText = label("StaticTopDifficultyText", 390, 720, 240, 40);
    const float captionX = -260, valueX = 300, first = 600, line = 80;
    int row = 0;
    // Each call takes the next line down, at y 600, 520, 440 and so on, so the order of the calls
    // is the order on screen.
    auto stat = [&](const char* caption, const char* value, platform::Handle<platform::Label>& captionOut,
                    platform::Handle<platform::Label>& valueOut) {
        const float y = first - line * float(row++);
        captionOut = label(caption, captionX, y, 500, 42, HorizontalAlign::Left);
        valueOut = label(value, valueX, y, 380, 46, HorizontalAlign::Right);
    };
    stat("StaticTurnText", "TurnCountText", main.staticTurnText, main.turnCountText);
    stat("StaticLevelText", "GameLevelText", main.staticLevelText, main.gameLevelText);
    stat("StaticExperienceText", "ExperienceText", main.staticExperienceText, main.experienceText);
    stat("StaticGoldText", "GoldText", main.staticGoldText, main.goldText);
    stat("StaticUpgradePointText", "UpgradeText", main.staticUpgradePointText, main.upgradeText);
    main.staticItemsText = label("StaticItemsText", captionX, 160, 500, 42, HorizontalAlign::Left);
    main.itemImages = icons("ItemImage", -80, 160, 5, 100);
    main.staticSkillsText = label("StaticSkillsText", captionX, 40, 500, 42, HorizontalAlign::Left);
    main.skillImages = icons("SkillImage", -80, 40, 4, 100);
    main.staticPerksText = label("StaticPerksText", captionX, -80, 500, 42, HorizontalAlign::Left);
    main.perksImages = icons("PerkImage", -80, -80, 4, 100);
    main.staticFlawsText = label("StaticFlawsText", captionX, -200, 500, 42, HorizontalAlign::Left);
    main.flawsImages = icons("FlawImage", -80, -200, 4, 100);
    main.specialEnemyImages = icons("SpecialEnemyImage", -400, -360, ResultMain::kEnemyImages, 140);
    // This is the caption beside the score value; staticScoresText, one letter longer, is the
    // caption on the Scores button.
    main.staticScoreText = label("StaticScoreText", captionX, -520, 500, 56, HorizontalAlign::Left);
    main.scoreText = label("ScoreText", valueX, -520, 380, 64, HorizontalAlign::Right);
    platform::Button& score =
        kit::Button("BtnScore", root, {-220, -700}, {380, 130}, "btn_screen", "StaticScoresText");
    main.btnScore = score.handle<platform::Button>();
    main.staticScoresText = kit::CaptionOf(score)->handle<platform::Label>();
    platform::Button& shareButton =
        kit::Button("BtnShare", root, {220, -700}, {380, 130}, "btn_screen", "StaticShareText");
    main.btnShare = shareButton.handle<platform::Button>();
    main.staticShareText = kit::CaptionOf(shareButton)->handle<platform::Label>();
    main.versionText = label("VersionText", 380, -900, 300, 28, HorizontalAlign::Right);
}

} // namespace morvane
