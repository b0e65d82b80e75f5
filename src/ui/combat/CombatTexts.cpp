/*
 * Turns requests from the board, the enemies' turn and the game loop into texts and effects on the
 * display's canvas. Install enters one object in three service slots, and the calls then take one
 * of three paths: a pop-up created per call, a flying text created per call, or a kept object that
 * is set up again. Pop-ups over a block go through CanvasPoint, texts over the counters use fixed
 * canvas points, and most flying texts start where the caller says.
 */
#include "ui/combat/CombatTexts.h"

#include "board/BlockBehaviour.h"
#include "enemies/flyers/FlyerTemplates.h"
#include "foundation/game/GameManager.h"
#include "foundation/screen/PositionUtility.h"
#include "platform/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "ui/combat/UIDamageTexts.h"
#include "ui/combat/UIFlyingText.h"
#include "ui/combat/UIPopUpText.h"

namespace morvane {
namespace {

using Pop = UIPopUpText::eKind;
using Fly = UIFlyingText::eKind;

UIPopUpText& PopUp(Pop kind, const platform::Vector3& at) {
    return UIPopUpText::Create(kind, CombatTexts::Canvas(), at);
}

// The reused object of that template under the canvas, made on first use with a label.
template <class T> T& Reused(platform::Handle<T>& kept, const char* name, const platform::Vector3& at) {
    // While the kept object is alive the point passed in has no effect; it matters just when the
    // object is made.
    if (T* live = kept.get())
        return *live;
    platform::Object& o = MakeFromTemplate(name, CombatTexts::Canvas(), at);
    T* component = o.getComponent<T>();
    if (!component) {
        // The search includes inactive children, so a hidden label in the template is used and not
        // doubled. The label is made before the component is added, so it is already there for the
        // component to find.
        if (!o.getComponentInChildren<platform::Label>(true))
            platform::Object::Create("Text", &o).addComponent<platform::Label>();
        component = &o.addComponent<T>();
    }
    // A new object starts out hidden; an object that is reused keeps the state it has.
    o.setActive(false);
    kept = component->template handle<T>();
    return *component;
}

} // namespace

CombatTexts::Installation CombatTexts::Install() {
    // The component types are registered before the slots are filled, so the first request for a
    // text already finds them.
    UIFlyingText::RegisterTemplateComponents();
    UIPopUpText::RegisterTemplateComponents();
    Installation out;
    // The slots refer to this object, so it must live at least as long as the returned tokens.
    out.block = BoardServices::combatTexts.Install(*this);
    out.enemy = EnemyTurnServices::Texts().Install(*this);
    out.move = GameLoopServices::Texts().Install(*this);
    return out;
}

platform::Object* CombatTexts::Canvas() {
    platform::Canvas* canvas = GameManager::Instance().canvas.get();
    return canvas ? &canvas->object() : nullptr;
}

platform::Vector3 CombatTexts::CanvasPoint(const BlockBehaviour& block) {
    const platform::Vector3 world = block.transform().position();
    const platform::Canvas* canvas = GameManager::Instance().canvas.get();
    // Without a canvas there is nothing to convert to, so the world x and y are used as they are:
    // (2, 3, -1) becomes (2, 3, 0).
    if (!canvas)
        return {world.x, world.y, 0.0f};
    const platform::Vector2 p =
        PositionUtility::WorldToCanvasLocalPosition(*canvas, GameManager::Instance().uiCamera.get(), world);
    return {p.x, p.y, 0.0f};
}

UIDamageText& CombatTexts::DamageText() {
    return Reused(damageText, "UIDamageText", kDamageTextPoint);
}

UIDefenceDamageText& CombatTexts::DefenceText() {
    return Reused(defenceText, "UIDefenceDamageText", kDefenceTextPoint);
}

UIShieldBroken& CombatTexts::ShieldBroken() {
    return Reused(shieldBroken, "UIShieldBroken", kShieldBrokenPoint);
}

void CombatTexts::ShowPoisonDamage(BlockBehaviour& block, int damage) {
    PopUp(Pop::Poison, CanvasPoint(block)).Init(damage);
}

void CombatTexts::ShowCounterAttackDamage(BlockBehaviour& block, int damage) {
    PopUp(Pop::Confusion, CanvasPoint(block)).Init(damage);
}

void CombatTexts::ShowFireBreathDamage(BlockBehaviour& block, int damage) {
    PopUp(Pop::DebuffFireBreath, CanvasPoint(block)).Init(damage);
}

void CombatTexts::ShowExplosiveArmorDamage(BlockBehaviour& block, int damage) {
    PopUp(Pop::SkillExplosiveArmor, CanvasPoint(block)).Init(damage, platform::Color::white());
}

void CombatTexts::ShowHeroPoisonDamage(int damage) {
    PopUp(Pop::Poison, kHeroPoisonPoint).Init(damage);
}

void CombatTexts::ShowDefenceDamageText(const std::string& text) {
    DefenceText().Init(text);
}

void CombatTexts::PlayShieldBroken(int absorbedDamage) {
    ShieldBroken().Play(absorbedDamage);
}

void CombatTexts::ShowDamageText(const std::string& text, float seconds) {
    // Two calls in a row share one object, so the second text takes the place of the first instead
    // of standing beside it.
    DamageText().Init(text, seconds);
}

void CombatTexts::PlayFxDamageFromAssassin() {
    platform::Object* fx = assassinFx.get();
    if (!fx) {
        fx = &MakeFromTemplate("FxDamageFromAssassin", Canvas(), {0.0f, 0.0f, 0.0f});
        if (!fx->getComponent<platform::Graphic>())
            fx->addComponent<platform::Image>().setColor({1.0f, 0.1f, 0.1f, 0.6f});
        assassinFx = fx->handle();
    }
    // A red flash across the display.
    fx->setActive(true);
    if (platform::Graphic* g = fx->getComponent<platform::Graphic>()) {
        // An earlier fade has to be stopped first: if the flash is replayed after 0.3 seconds, the
        // old fade would end 0.2 seconds later and switch the object off in the middle of the new
        // one. The alpha is then put back to 0.6, since a finished fade leaves it at 0.
        platform::tween::killTweensOf(*fx);
        g->setAlpha(0.6f);
        // The callback holds a handle because the object may be destroyed before the fade ends.
        platform::ObjectHandle handle = fx->handle();
        platform::tween::alpha(*g, 0.0f, 0.5f).ease(platform::Ease::Linear).onComplete([handle] {
            if (platform::Object* o = handle.get())
                o->setActive(false);
        });
    }
}

void CombatTexts::ShowDevourerText(BlockBehaviour& devourer, eItemType itemType, int upgradeId) {
    PopUp(Pop::Devourer, CanvasPoint(devourer)).Init(itemType, upgradeId);
}

void CombatTexts::ShowBluntText(BlockBehaviour& enemy, int blunt) {
    PopUp(Pop::Blunt, CanvasPoint(enemy)).Init(blunt);
}

platform::ObjectHandle CombatTexts::ShowBloodSeekerText(const platform::Vector3& start, int health,
                                                        std::function<void()> onMoveComplete) {
    // The handle lets the caller follow the text without owning it, and the callback is moved on
    // to the flying text.
    return UIFlyingText::Create(Fly::BloodSeeker, Canvas(), start, health, std::move(onMoveComplete))
        .object()
        .handle();
}

void CombatTexts::ShowSpecialSpikyText(const platform::Vector3& start, int damage) {
    UIFlyingText::Create(Fly::SpecialSpiky, Canvas(), start, damage);
}

void CombatTexts::ShowFlamingDamageText(const platform::Vector3& start, int damage) {
    UIFlyingText::Create(Fly::FlamingDamage, Canvas(), start, damage);
}

void CombatTexts::ShowLifeLeechText(int health) {
    UIFlyingText::Create(Fly::LifeLeech, Canvas(), kLifeLeechPoint, health);
}

void CombatTexts::ShowBerserkText(const platform::Vector3& start, int health) {
    UIFlyingText::Create(Fly::Berserk, Canvas(), start, health);
}

void CombatTexts::ShowSpikeText(BlockBehaviour& block, int damage) {
    PopUp(Pop::Spike, CanvasPoint(block)).Init(damage);
}

void CombatTexts::ShowBonusText(const BlockBehaviour& block) {
    PopUp(Pop::Bonus, CanvasPoint(block)).Init();
}

void CombatTexts::ShowHealthText(int amount) {
    PopUp(Pop::Health, kHealthTextPoint).Init(amount);
}

void CombatTexts::ShowRegenHpText(int amount) {
    PopUp(Pop::RegenHp, kHealthTextPoint).Init(amount);
}

int CombatTexts::LifeLeechTextsInFlight() const {
    // The number comes from UIFlyingText and is kept per kind, so this class has no counter to
    // keep in step.
    return UIFlyingText::InFlight(Fly::LifeLeech);
}

} // namespace morvane
