#pragma once
#include "board/BoardServices.h"
#include "enemies/EnemyTurnServices.h"
#include "foundation/core/Slot.h"
#include "game/GameLoopServices.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace morvane {

class UIDamageText;
class UIDefenceDamageText;
class UIShieldBroken;

// The display's combat texts and effects, as the board, the enemies and the game loop ask for
// them. Everything is made under the display's canvas (at the root without one) from its
// packaged template; the reused damage, defence and shield-broken objects are made once per
// canvas.
class CombatTexts : public IBlockCombatTexts, public IEnemyCombatTexts, public IMoveCombatTexts {
public:
    // Where the texts over the counters stand on the canvas.
    static inline const platform::Vector3 kHeroPoisonPoint{359.0f, -614.0f, 0.0f};
    static inline const platform::Vector3 kHealthTextPoint{364.0f, -553.0f, 0.0f};
    static inline const platform::Vector3 kDamageTextPoint{364.0f, -640.0f, 0.0f};
    static inline const platform::Vector3 kDefenceTextPoint{94.0f, -700.0f, 0.0f};
    static inline const platform::Vector3 kLifeLeechPoint{0.0f, 126.0f, 0.0f};
    static inline const platform::Vector3 kShieldBrokenPoint{94.0f, -743.0f, 0.0f};

    // Installs itself in the three slots until the tokens go.
    struct Installation {
        Slot<IBlockCombatTexts>::Token block;
        Slot<IEnemyCombatTexts>::Token enemy;
        Slot<IMoveCombatTexts>::Token move;
    };
    Installation Install();

    // Board and hero.
    void ShowPoisonDamage(BlockBehaviour& block, int damage) override;
    void ShowCounterAttackDamage(BlockBehaviour& block, int damage) override;
    void ShowFireBreathDamage(BlockBehaviour& block, int damage) override;
    void ShowExplosiveArmorDamage(BlockBehaviour& block, int damage) override;
    void ShowHeroPoisonDamage(int damage) override;

    // The enemies' turn.
    void ShowDefenceDamageText(const std::string& text) override;
    void PlayShieldBroken(int absorbedDamage) override;
    void ShowDamageText(const std::string& text, float seconds) override;
    void PlayFxDamageFromAssassin() override;
    void ShowDevourerText(BlockBehaviour& devourer, eItemType itemType, int upgradeId) override;
    void ShowBluntText(BlockBehaviour& enemy, int blunt) override;
    platform::ObjectHandle ShowBloodSeekerText(const platform::Vector3& start, int health,
                                               std::function<void()> onMoveComplete) override;

    // The move and the health events.
    void ShowSpecialSpikyText(const platform::Vector3& start, int damage) override;
    void ShowFlamingDamageText(const platform::Vector3& start, int damage) override;
    void ShowLifeLeechText(int health) override;
    void ShowBerserkText(const platform::Vector3& start, int health) override;
    void ShowSpikeText(BlockBehaviour& block, int damage) override;
    void ShowBonusText(const BlockBehaviour& block) override;
    void ShowHealthText(int amount) override;
    void ShowRegenHpText(int amount) override;
    int LifeLeechTextsInFlight() const override;

    // A block's place on the display's canvas.
    static platform::Vector3 CanvasPoint(const BlockBehaviour& block);
    static platform::Object* Canvas();

    UIDamageText& DamageText();
    UIDefenceDamageText& DefenceText();
    UIShieldBroken& ShieldBroken();

private:
    platform::Handle<UIDamageText> damageText;
    platform::Handle<UIDefenceDamageText> defenceText;
    platform::Handle<UIShieldBroken> shieldBroken;
    platform::ObjectHandle assassinFx;
};

} // namespace morvane
