/*
 * Drives the in-run game screen: it binds the template's labels, gauges and panels, then rewrites
 * them when game code or events say a value changed. Build fills the handles from the template,
 * Awake resolves the panel components and installs this object as the screen's HUD services, and
 * Init writes the first values once the run's data can be read. From then on changes come by two
 * routes: direct calls through the installed interfaces, and events held between OnEnable and
 * OnDisable. The refresh methods keep no copy of the numbers but read the current hero, run or
 * score each time, so a repeated call is harmless. Tutorial calls pass through a small view object
 * to the tutorial bubble.
 */
#include "ui/UIGame.h"

#include <vector>

#include "board/Block.h"
#include "board/BlockTypeSelector.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/game/ScoreManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/screen/PositionUtility.h"
#include "game/GameDebugHooks.h"
#include "hero/Character.h"
#include "hero/effects/HeroDebuffs.h"
#include "platform/Text.h"
#include "platform/Version.h"
#include "platform/services/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/UIBottomContainer.h"
#include "ui/UIBubblePicker.h"
#include "ui/UIHudWidgets.h"
#include "ui/UISkillSlotController.h"
#include "ui/UiBinding.h"
#include "ui/stats/UIDetailPanels.h"
#include "ui/stats/UIStats.h"

namespace morvane {
namespace {

// Writes through the handle, so a label the template lacks, or one already destroyed, is passed
// over and callers need no test of their own.
void write(const platform::Handle<platform::Label>& label, const std::string& text) {
    label.with([&](platform::Label& l) { l.setText(text); });
}

// The amount is a share of the whole bar, 0 for empty and 1 for full; callers do the division.
void fill(const platform::Handle<platform::Image>& gauge, float amount) {
    gauge.with([amount](platform::Image& image) { image.setFillAmount(amount); });
}

// Shows or hides one line of the damage panel. Activity is set on each call, because the same
// labels serve successive previews and a line hidden by the last one must come back.
void writePanelText(const platform::Handle<platform::Label>& label, const DamagePanel::Text& text) {
    label.with([&](platform::Label& l) {
        l.object().setActive(text.visible);
        // A hidden line keeps its old string, which stays unseen until a later visible call
        // replaces it.
        if (text.visible)
            l.setText(text.text);
    });
}

// How far above the finger the trace's panel floats, in canvas units.
constexpr float kDamagePanelLift = 120.0f;

} // namespace

// Runs on the template's object: it adds the component and fills its handles by field name. Panels
// whose components are needed later are kept as plain objects here and resolved in Awake.
void UIGame::Build(platform::Object& target, const platform::TemplateFields& f) {
    UIGame& g = target.addComponent<UIGame>();
    using platform::Image;
    using platform::Label;
    g.textDiff = BindComponent<Label>(f, "textDiff");
    g.txtTurnState = BindComponent<Label>(f, "txtTurnState");
    g.txtTurnCount = BindComponent<Label>(f, "txtTurnCount");
    g.tutorialText = BindComponent<Label>(f, "tutorialText");
    g.txtDefense = BindComponent<Label>(f, "txtDefense");
    g.txtBaseDamage = BindComponent<Label>(f, "txtBaseDamage");
    g.txtWeaponDamage = BindComponent<Label>(f, "txtWeaponDamage");
    g.txtHealth = BindComponent<Label>(f, "txtHealth");
    g.txtCoin = BindComponent<Label>(f, "txtCoin");
    g.txtUpgradePoint = BindComponent<Label>(f, "txtUpgradePoint");
    g.txtExpPoint = BindComponent<Label>(f, "txtExpPoint");
    g.textScore = BindComponent<Label>(f, "textScore");
    g.killedEnemyCountText = BindComponent<Label>(f, "killedEnemyCountText");
    g.statusText = BindComponent<Label>(f, "statusText");
    g.versionText = BindComponent<Label>(f, "versionText");
    g.txtPoisonHealth = BindComponent<Label>(f, "txtPoisonHealth");
    g.txtNextSpecialAppearTurn = BindComponent<Label>(f, "txtNextSpecialAppearTurn");
    g.txtAverageDurabilityAndPiercing = BindComponent<Label>(f, "txtAverageDurabilityAndPiercing");
    g.txtDistributionPivot = BindComponent<Label>(f, "txtDistributionPivot");
    // A name with no matching child is skipped, so the labels after it move up one place: three
    // names with the second not found give two labels, and the third name's label has index 1.
    // Update pairs labels with distribution entries by that index.
    for (const std::string& name : f.getStrings("txtBlockDistributions"))
        if (platform::Object* o = f.instanceRoot().findChild(name))
            g.txtBlockDistributions.push_back(o->component<Label>());
    g.coinGauge = BindComponent<Image>(f, "coinGauge");
    g.expectedCoinGauge = BindComponent<Image>(f, "expectedCoinGauge");
    g.upgradeGauge = BindComponent<Image>(f, "upgradeGauge");
    g.expectedupgradeGauge = BindComponent<Image>(f, "expectedupgradeGauge");
    g.expGauge = BindComponent<Image>(f, "expGauge");
    g.expectedExpGauge = BindComponent<Image>(f, "expectedExpGauge");
    g.uiHpGaugeFront = BindComponent<Image>(f, "uiHpGaugeFront");
    g.expectedHealthGauge = BindComponent<Image>(f, "expectedHealthGauge");
    g.uiHpGaugeBack = BindComponent<Image>(f, "uiHpGaugeBack");
    g.imgWaitingSpecialEnemyThumb = BindComponent<Image>(f, "imgWaitingSpecialEnemyThumb");
    // Found by search, not by a field name. It places the damage panel and stands in for the
    // tooltip's canvas in Init when the game manager has none.
    g.canvas = f.instanceRoot().componentInChildren<platform::Canvas>(true);
    g.gridSpecialAppear = BindObject(f, "gridSpecialAppear");
    g.playerBoardFrame = BindObject(f, "playerBoardFrame");
    g.enemyBoardFrame = BindObject(f, "enemyBoardFrame");
    // The member's present value is passed as the fallback, so the default set in the class holds
    // when the template does not name this asset. The two gauge materials below work the same way.
    g.uiSpecialAppearPrefab = f.getString("uiSpecialAppearPrefab", g.uiSpecialAppearPrefab);
    g.matPoisonHealthGauge = f.getString("matPoisonHealthGauge", g.matPoisonHealthGauge);
    g.matDefaultGauge = f.getString("matDefaultGauge", g.matDefaultGauge);
    g.uiDamageGo = BindObject(f, "uiDamage");
    g.uiSkillSlotControllerGo = BindObject(f, "uiSkillSlotController");
    g.uiBottomContainerGo = BindObject(f, "uiBottomContainer");
    g.uiArmorControllerGo = BindObject(f, "uiArmorController");
    g.uiMonsterAttackForGo = BindObject(f, "uiMonsterAttackFor");
    g.btnStats = BindComponent<platform::Button>(f, "btnStats");
}

// Turns the objects bound by Build into component handles first and only then installs the HUD
// services, so a call arriving through a service already finds its panels.
void UIGame::Awake() {
    if (platform::Object* o = uiDamageGo.get())
        uiDamage = o->component<UIDamage>();
    if (platform::Object* o = uiSkillSlotControllerGo.get())
        uiSkillSlotController = o->component<UISkillSlotController>();
    if (platform::Object* o = uiBottomContainerGo.get())
        uiBottomContainer = o->component<UIBottomContainer>();
    if (platform::Object* o = uiArmorControllerGo.get())
        uiArmorController = o->component<UIArmorController>();
    // One display fills several roles: this object serves the screen, the game services and the
    // enemy turn, while its members enemyHud and tutorialView serve the other two. The tokens must
    // be kept as long as the display is to be reached; OnDestroy gives them up.
    screenHudToken = GameLoopServices::Hud().Install(*this);
    hudServiceToken = GameManager::Instance().services.hud.Install(*this);
    enemyHudToken = EnemyServices::HudSlot().Install(enemyHud);
    enemyTurnHudToken = EnemyTurnServices::Hud().Install(*this);
    tutorialViewToken = TutorialBubble::View().Install(tutorialView);
    // The developers' read-outs exist only where the debug hooks do.
    if (!GameDebugHooks::Available()) {
        // The loop goes over pointers, so it works on the members themselves and not on copies of
        // the handles.
        for (const auto* label : {&tutorialText, &txtDistributionPivot})
            label->with([](platform::Label& l) { l.object().destroy(); });
        for (const auto& label : txtBlockDistributions)
            label.with([](platform::Label& l) { l.object().destroy(); });
        // Handles to destroyed labels would still count as entries. Clearing the list lets the
        // early return in Update see that there is nothing to write.
        txtBlockDistributions.clear();
    }
}

// Each subscription here needs its twin in OnDisable, with the same event, method and instance. A
// handler added on one side only would either stay behind after disabling or be subscribed again
// at the next enable.
void UIGame::OnEnable() {
    Events::Subscribe<eEventType::UPDATE_UPGRADE_POINT_UI>(bind<&UIGame::OnUpdateUpgradePointUI>(this));
    Events::Subscribe<eEventType::UPDATE_COIN_UI>(bind<&UIGame::OnUpdateCoinUI>(this));
    Events::Subscribe<eEventType::UPDATE_EXP_UI>(bind<&UIGame::OnUpdateExpUI>(this));
    Events::Subscribe<eEventType::UPDATE_ALL_BOTTOM_UI>(bind<&UIGame::OnUpdateAllBottomUI>(this));
    Events::Subscribe<eEventType::GET_TROPHY>(bind<&UIGame::OnGetTrophy>(this));
    Events::Subscribe<eEventType::UPDATE_TOTAL_SCORE>(bind<&UIGame::OnUpdateTotalScore>(this));
}

// Only the display's own handlers go: the other listeners of these ids keep theirs.
void UIGame::OnDisable() {
    Events::Unsubscribe<eEventType::UPDATE_UPGRADE_POINT_UI>(bind<&UIGame::OnUpdateUpgradePointUI>(this));
    Events::Unsubscribe<eEventType::UPDATE_COIN_UI>(bind<&UIGame::OnUpdateCoinUI>(this));
    Events::Unsubscribe<eEventType::UPDATE_EXP_UI>(bind<&UIGame::OnUpdateExpUI>(this));
    Events::Unsubscribe<eEventType::UPDATE_ALL_BOTTOM_UI>(bind<&UIGame::OnUpdateAllBottomUI>(this));
    Events::Unsubscribe<eEventType::GET_TROPHY>(bind<&UIGame::OnGetTrophy>(this));
    Events::Unsubscribe<eEventType::UPDATE_TOTAL_SCORE>(bind<&UIGame::OnUpdateTotalScore>(this));
}

// The services were given pointers to this object and its members, so the tokens are released
// before it goes away. Disabling alone does not do this: a disabled display stops hearing events
// but keeps its service roles.
void UIGame::OnDestroy() {
    screenHudToken.Reset();
    hudServiceToken.Reset();
    enemyHudToken.Reset();
    enemyTurnHudToken.Reset();
    tutorialViewToken.Reset();
}

// May be null, for instance when no hero exists yet. Callers test the result and then leave the
// old text or gauge standing.
std::shared_ptr<Character> UIGame::GetCharacter() const {
    return Character::Current();
}

// Writes the screen's first state. The child panels are set up before the values are refreshed,
// and the run's canvas and camera are handed on last. The tutorials' bubble is not set up here; it
// gets its canvas and camera through TutorialView::Init.
void UIGame::Init() {
    write(versionText, platform::version());
    LocalizationManager& texts = LocalizationManager::Instance();
    write(textDiff, texts.GetDifficulty());
    write(statusText, texts.GetLocalizedText("ingame_status"));
    uiSkillSlotController.with([](UISkillSlotController& bar) { bar.Init(); });
    uiStats.with([](UIStats& stats) { stats.Init(); });
    UpdateKilledEnemyCountText();
    UpdateAllButtonUI();
    // The ordinary health refresh changes neither the gauge material nor the poison label, so a
    // hero who enters the screen already poisoned needs this separate call.
    if (std::shared_ptr<Character> hero = GetCharacter(); hero && hero->HasDebuff(eDebuff::Poison))
        PoisonedHealth(true);
    GameManager& game = GameManager::Instance();
    uiBubblePicker.with([&](UIBubblePicker& bubble) { bubble.Init(game.canvas, game.uiCamera); });
    uISpecialDescription.with([&](UISpecialDescription& tooltip) {
        // The game manager's canvas is preferred; the one found in the template is used only when
        // that is unset.
        tooltip.canvas = game.canvas ? game.canvas : canvas;
        tooltip.uiCamera = game.uiCamera;
    });
    if (GameDebugHooks::Available())
        if (const auto& info = game.GetGameInfo())
            write(tutorialText, info->isTutorial ? "True" : "False");
}

// Feeds the developers' block read-outs each frame. Where Awake removed those labels it returns
// before asking the selector for anything.
void UIGame::Update() {
    if (txtBlockDistributions.empty() && !txtDistributionPivot)
        return;
    BlockTypeSelector& selector = BlockTypeSelector::Instance();
    const std::vector<BlockTypeSelector::BlockTypeDistribution> list = selector.GetBlockTypeDistribution();
    if (list.empty())
        return;
    // Without a probability row for the current difficulty the pivot label keeps its last text,
    // while the distribution lines below are still written.
    if (auto row = DataManager::Instance().GetBlockProbabilityData(GameManager::Instance().Difficulty))
        write(txtDistributionPivot,
              platform::format("sword: {0} | shield: {1} | coin: {2} | potion: {3} | enemy: {4}", row->sword,
                               row->shield, row->coin, row->potion, row->enemy));
    // Stops at the shorter of the two lists, so surplus entries go unshown and surplus labels keep
    // their last text. Percentage is a fraction: 0.25 is shown as 25.00%.
    for (size_t i = 0; i < list.size() && i < txtBlockDistributions.size(); ++i)
        write(txtBlockDistributions[i], platform::format("{0} x {1}  ({2:F2}%)", list[i].BlockType,
                                                         list[i].Count, list[i].Percentage * 100));
}

// ---- refreshes ----------------------------------------------------------------------------

void UIGame::UpdateBaseDamageUI() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        write(txtBaseDamage, platform::format("+{0}", hero->GetBaseDamage()));
}

void UIGame::UpdateWeaponDamageUI() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        write(txtWeaponDamage, platform::format("+{0}", hero->GetWeaponDamage()));
}

// One label carries both numbers, the current armor before the slash and its maximum after it.
void UIGame::UpdateArmorAndDefenseUI() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        write(txtDefense, platform::format("{0}/{1}", hero->GetArmor(), hero->GetMaxArmor()));
}

// Text and front bar are written together from the same hero, so they agree. This is also what
// puts the front bar back to the real health after ShowExpectedGauges has moved it for a preview.
void UIGame::UpdateHealthUI() {
    std::shared_ptr<Character> hero = GetCharacter();
    if (!hero)
        return;
    write(txtHealth, platform::format("{0}/{1}", hero->GetHealth(), hero->GetMaxHealth()));
    // The casts keep the fraction: 30 of 40 health fills 0.75 of the bar, where whole-number
    // division would give 0.
    fill(uiHpGaugeFront, float(hero->GetHealth()) / float(hero->GetMaxHealth()));
}

void UIGame::UpdateCoinPointText() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        write(txtCoin, platform::format("{0:F0}/{1}", hero->GoldPoint(), hero->GoldGoal()));
}

void UIGame::UpdateCoinPointGauge() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        fill(coinGauge, hero->GoldPoint() / float(hero->GoldGoal()));
}

void UIGame::UpdateUpgradePointText() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        write(txtUpgradePoint, platform::format("{0:F0}/{1}", hero->UpgradePoint(), hero->UpgradeGoal()));
}

void UIGame::UpdateUpgradePointGauge() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        fill(upgradeGauge, hero->UpgradePoint() / float(hero->UpgradeGoal()));
}

void UIGame::UpdateExpPointText() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        write(txtExpPoint, platform::format("{0:F0}/{1}", hero->ExpPoint(), hero->ExpGoal()));
}

void UIGame::UpdatExpPointGauge() {
    if (std::shared_ptr<Character> hero = GetCharacter())
        fill(expGauge, hero->ExpPoint() / float(hero->ExpGoal()));
}

// Without a run there is no count to read, and the label stays as it is.
void UIGame::UpdateKilledEnemyCountText() {
    if (DungeonInfo* run = GameManager::Instance().GetDungeonInfo())
        write(killedEnemyCountText, std::to_string(run->killedEnemyCount));
}

// Refreshes the hero's numbers and bars in one go. The kill count, total score and poison look are
// outside it and have their own methods.
void UIGame::UpdateAllButtonUI() {
    UpdateBaseDamageUI();
    UpdateWeaponDamageUI();
    UpdateArmorAndDefenseUI();
    UpdateHealthUI();
    UpdateCoinPointText();
    UpdateCoinPointGauge();
    UpdateUpgradePointText();
    UpdateUpgradePointGauge();
    UpdateExpPointText();
    UpdatExpPointGauge();
}

// Performs the same refreshes as UpdateAllButtonUI, with upgrade points before coins; since each
// step writes its own widgets, the order makes no difference. A read-out added to one of the two
// methods would go stale for callers of the other.
void UIGame::UpdateBottomUI() {
    UpdateBaseDamageUI();
    UpdateWeaponDamageUI();
    UpdateArmorAndDefenseUI();
    UpdateHealthUI();
    UpdateUpgradePointText();
    UpdateUpgradePointGauge();
    UpdateCoinPointText();
    UpdateCoinPointGauge();
    UpdateExpPointText();
    UpdatExpPointGauge();
}

// Shares its label with SetScoreText, so whichever ran last decides what is shown.
void UIGame::UpdateTotalScoreText() {
    write(textScore, platform::format("{0}", ScoreManager::Instance().totalScore));
}

// Switches the health bars between the poisoned and the normal look and shows or hides the poison
// damage label. The number is worked out at the time of the call, so a changed stack appears only
// when this is called again with true.
void UIGame::PoisonedHealth(bool addicted) {
    const std::string& look = addicted ? matPoisonHealthGauge : matDefaultGauge;
    // Front and back bar change together, otherwise one of them would keep the other state's
    // material.
    for (const auto* gauge : {&uiHpGaugeFront, &uiHpGaugeBack})
        gauge->with([&](platform::Image& image) { image.setMaterial(look); });
    txtPoisonHealth.with([&](platform::Label& label) {
        if (!addicted) {
            label.object().setActive(false);
            return;
        }
        // Stays 0 when there is no hero or no poison on him; the label is then still shown, with
        // that 0.
        int damage = 0;
        if (std::shared_ptr<Character> hero = GetCharacter())
            if (std::shared_ptr<Debuff> poison = hero->GetDebuff(eDebuff::Poison))
                damage = int(unsigned(poison->info->damage) * unsigned(poison->Stack));
        label.setText(platform::format(
            "{0} {1}", LocalizationManager::Instance().GetLocalizedText("ingame_addiction"), damage));
        label.object().setActive(true);
    });
}

// ---- the waiting row and the frames -------------------------------------------------------

void UIGame::AddUISpecialAppear(int id) {
    platform::Object* row = gridSpecialAppear.get();
    if (!row)
        return;
    platform::Object* made = platform::Templates::Instance().instantiate(uiSpecialAppearPrefab, row);
    UISpecialAppear* icon = made ? made->getComponent<UISpecialAppear>() : nullptr;
    if (!icon)
        return;
    // Stays empty when the id has no data row; the icon is still set up with its id, so
    // RemoveSpecialAppear can find it.
    std::string sprite;
    if (auto data = DataManager::Instance().TryGetSpecialEnemyData(id))
        sprite = data->sprite_name;
    icon->Init(id, "special_enemy", sprite);
}

// Removes the first icon with this id and leaves any further one with the same id in place, which
// matches one call here to one call of the adding method. An unknown id changes nothing.
void UIGame::RemoveSpecialAppear(int id) {
    platform::Object* row = gridSpecialAppear.get();
    if (!row)
        return;
    for (platform::Object* child : row->children()) {
        UISpecialAppear* icon = child->getComponent<UISpecialAppear>();
        if (icon && icon->id == id) {
            // Detached first, so the row no longer counts the icon as a child whenever the
            // destruction itself takes effect.
            child->setParent(nullptr);
            child->destroy();
            // Leaving at once also ends the walk over the children, whose list has just been
            // changed.
            return;
        }
    }
}

// The two frame methods are mirror images: each sets both frames, so at most one is lit whatever
// the state before.
void UIGame::ShowPlayerBoardFrame() {
    SetActive(playerBoardFrame, true);
    SetActive(enemyBoardFrame, false);
}

void UIGame::ShowEnemyBoardFrame() {
    SetActive(playerBoardFrame, false);
    SetActive(enemyBoardFrame, true);
}

// The sprite is set before the image is made active, so the previous enemy's picture is not
// brought up again. Returns false when there is no image to show it on.
bool UIGame::ShowWaitingThumb(const std::string& spriteName) {
    return imgWaitingSpecialEnemyThumb.with([&](platform::Image& image) {
        image.setSprite("special_enemy", spriteName);
        image.object().setActive(true);
    });
}

void UIGame::HideWaitingSpecialEnemyThumb() {
    imgWaitingSpecialEnemyThumb.with([](platform::Image& image) { image.object().setActive(false); });
}

// ---- IGameScreenHud -----------------------------------------------------------------------

void UIGame::SetTurnStateText(const std::string& text) {
    write(txtTurnState, text);
}

void UIGame::SetTurnCountText(int turnCount) {
    write(txtTurnCount, std::to_string(turnCount));
}

void UIGame::SetScoreText(int score) {
    write(textScore, std::to_string(score));
}

void UIGame::SetNextSpecialAppearTurnText(const std::string& text) {
    write(txtNextSpecialAppearTurn, text);
}

// Opens only when three things hold: a popup provider is installed, the debug hooks are available
// and this popup's own toggle is on. The method below follows the same pattern but reads a
// different toggle.
void UIGame::ShowDebugChangeToOtherPopup(BlockBehaviour& block) {
    IGameDebugPopups* popups = GameDebugHooks::Popups().Get();
    if (popups && GameDebugHooks::Available() && GameManager::Instance().useChangeBlockToggle2)
        popups->OpenChangeToOther(block);
}

void UIGame::ShowDebugChangeToSpecialPopup(BlockBehaviour& block) {
    IGameDebugPopups* popups = GameDebugHooks::Popups().Get();
    if (popups && GameDebugHooks::Available() && GameManager::Instance().useChangeBlockToggle)
        popups->OpenChangeToSpecial(block);
}

// An empty name is the caller's way of saying that no enemy is waiting, so it hides the thumb
// instead of loading a sprite.
void UIGame::ShowWaitingSpecialEnemyThumb(const std::string& spriteName) {
    if (spriteName.empty())
        HideWaitingSpecialEnemyThumb();
    else
        ShowWaitingThumb(spriteName);
}

void UIGame::SetAverageDurabilityAndPiercingText(const std::string& text) {
    write(txtAverageDurabilityAndPiercing, text);
}

void UIGame::ShowSpecialDescription(int specialEnemyId, bool mortalEnemy,
                                    const platform::Vector3& worldPosition) {
    uISpecialDescription.with([&](UISpecialDescription& tooltip) {
        tooltip.Show(specialEnemyId, mortalEnemy);
        tooltip.Reposition(worldPosition);
    });
}

void UIGame::HideSpecialDescription() {
    uISpecialDescription.with([](UISpecialDescription& tooltip) { tooltip.Hide(); });
}

// Hides the panel as a whole and leaves its lines alone, since ShowDamagePanel sets each of them
// again before the next use.
void UIGame::HideDamagePreview() {
    uiDamage.with([](UIDamage& panel) { panel.object().setActive(false); });
}

// Empties the four preview bars only. The front health bar, which a preview may also have moved,
// keeps its fill until UpdateHealthUI runs.
void UIGame::ClearExpectedGauges() {
    for (const auto* gauge :
         {&expectedCoinGauge, &expectedHealthGauge, &expectedupgradeGauge, &expectedExpGauge})
        fill(*gauge, 0.0f);
}

// Shows the trace's preview from a ready-made description; no damage is computed here. The lines
// are filled first and the panel is then placed near the pointer.
void UIGame::ShowDamagePanel(const DamagePanel& panel) {
    UIDamage* damage = uiDamage.get();
    if (!damage)
        return;
    // A hidden panel needs neither texts nor a position, so the method ends right after switching
    // it off.
    damage->object().setActive(panel.visible);
    if (!panel.visible)
        return;
    writePanelText(damage->txtDamage, panel.damage);
    writePanelText(damage->txtDamageToAttacker, panel.reflection);
    writePanelText(damage->txtLifeLeech, panel.lifeLeech);
    writePanelText(damage->txtFlameDamage, panel.flame);
    writePanelText(damage->txtCoin, panel.coin);
    writePanelText(damage->txtShield, panel.shield);
    writePanelText(damage->txtPotion, panel.potion);
    platform::Canvas* onCanvas = canvas.get();
    platform::RectTransform* rect = damage->object().getComponent<platform::RectTransform>();
    // Without a canvas or a rect the panel still shows its texts, at the place it last had.
    if (onCanvas && rect) {
        const platform::Vector2 at = PositionUtility::WorldToCanvasLocalPosition(
            *onCanvas, GameManager::Instance().uiCamera.get(), panel.pointerWorld);
        // Only the height is shifted: a pointer at (50, 200) on the canvas puts the panel at (50,
        // 320), where the finger does not cover it.
        rect->setAnchoredPosition({at.x, at.y + kDamagePanelLift});
    }
}

void UIGame::ShowExpectedGauges(const ExpectedGauges& gauges) {
    fill(expectedCoinGauge, gauges.gold);
    fill(expectedHealthGauge, gauges.health);
    fill(expectedupgradeGauge, gauges.upgrade);
    fill(expectedExpGauge, gauges.exp);
    // The front health bar is optional in a preview. When no value is given it is left alone,
    // unlike the four bars above, which are written each time.
    if (gauges.healthFront)
        fill(uiHpGaugeFront, *gauges.healthFront);
}

// ---- IGameHudService ----------------------------------------------------------------------

void UIGame::ClearExpectedCoinGauge() {
    fill(expectedCoinGauge, 0.0f);
}

void UIGame::ClearExpectedUpgradeGauge() {
    fill(expectedupgradeGauge, 0.0f);
}

void UIGame::ClearExpectedExpGauge() {
    fill(expectedExpGauge, 0.0f);
}

// ---- events -------------------------------------------------------------------------------

void UIGame::OnUpdateUpgradePointUI(short) {
    UpdateUpgradePointText();
    UpdateUpgradePointGauge();
}

void UIGame::OnUpdateCoinUI(short) {
    UpdateCoinPointText();
    UpdateCoinPointGauge();
}

void UIGame::OnUpdateExpUI(short) {
    UpdateExpPointText();
    UpdatExpPointGauge();
}

void UIGame::OnUpdateAllBottomUI(short) {
    UpdateAllButtonUI();
}

// The popup callback is optional, so it is tested before the call; the trophy itself is not passed
// on.
void UIGame::OnGetTrophy(short, const TrophyBlock&) {
    if (showUnlockClassPopup)
        showUnlockClassPopup();
}

void UIGame::OnUpdateTotalScore(short) {
    UpdateTotalScoreText();
}

// ---- the tutorials' bubble ----------------------------------------------------------------

void UIGame::TutorialView::Init(platform::Handle<platform::Canvas> onCanvas,
                                platform::Handle<platform::Camera> camera) {
    display.uiBubblePickerForTutorial.with([&](UIBubblePicker& b) { b.Init(onCanvas, camera); });
}

// Move and sort arrive as plain integers and are cast unchecked, so they must match the bubble's
// enums: 0 is up and 1 is down for the move; 0, 1 and 2 are left, center and right for the text.
// No next step is handed over, so this call chains nothing behind the close button.
void UIGame::TutorialView::ShowTutorial(const platform::Vector3& worldPosition, int moveType, int textSort,
                                        const std::string& message) {
    display.uiBubblePickerForTutorial.with([&](UIBubblePicker& b) {
        b.Show(worldPosition, UIBubblePicker::eMoveType(moveType), UIBubblePicker::eTextSort(textSort),
               message, nullptr);
    });
}

void UIGame::TutorialView::FitTutorial() {
    display.uiBubblePickerForTutorial.with([](UIBubblePicker& b) { b.Fit(); });
}

// Goes through the helper because the position is in world space, while the bubble's own
// Reposition expects a local point of the pointer's parent.
void UIGame::TutorialView::RepositionTutorial(const platform::Vector3& worldPosition) {
    display.bubblePickerHelper.with([&](BubblePickerHelper& h) { h.Reposition(worldPosition); });
}

void UIGame::TutorialView::UpdateTutorialHole(float width, float height) {
    display.uiBubblePickerForTutorial.with([&](UIBubblePicker& b) { b.UpdateHole(width, height); });
}

void UIGame::TutorialView::HideTutorial() {
    display.uiBubblePickerForTutorial.with([](UIBubblePicker& b) { b.Hide(); });
}

} // namespace morvane
