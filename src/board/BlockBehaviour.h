#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Buff.h"
#include "board/Debuff.h"
#include "foundation/core/EnumTypes.h"
#include "foundation/records/EffectInfo.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Vector.h"
#include "platform/ui/Color.h"

namespace morvane::platform {
class SpriteRenderer;
class TextMesh;
class CircleCollider;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Block;
class PotionBlock;
class SwordBlock;
class EnemyBlockBase;
struct EnemyBlockInfo;

// The scene object of one block: its picture, colour, selection and dimming, the state the
// fall writes, and the enemy numbers shown on it. Made from the template "Block" by
// Block::CreateBlockBehaviour only. The model (block) is kept alive by this object.
class BlockBehaviour : public platform::Component {
public:
    // Heights (board units) where a falling block fades in: transparent above the start,
    // opaque below the end; enemy numbers are hidden above the end.
    static constexpr float kFadeStart = 7.43f;
    static constexpr float kFadeEnd = 5.81f;
    static constexpr double kFragmentsLifetime = 0.68;

    // Template parts, bound by child name ("Sprite", "Canvas", "Hp", "Damage", "Armor",
    // "Countdown", "Coord", "FxTrophy" and the markers); any may be absent.
    platform::Handle<platform::SpriteRenderer> sr;
    platform::ObjectHandle freezeGo;
    platform::ObjectHandle fireGo;
    platform::ObjectHandle fireBreath;
    platform::ObjectHandle shackles;
    platform::ObjectHandle confusion;
    platform::ObjectHandle xMarkGo;
    platform::ObjectHandle readyToAttackGo;
    platform::ObjectHandle specialBgGo;
    platform::ObjectHandle hitGo;
    platform::ObjectHandle effectGo;
    platform::Handle<platform::SpriteRenderer> arrEyeLightGo[2];
    // Material roles of the picture and the eye lights.
    std::string matDefault = "default";
    std::string matOutline = "outline";
    std::string specialEnemyStanby = "specialEnemyStanby";
    std::string specialEnemyReady = "specialEnemyReady";
    std::string eyeMaterial = "eye";
    std::string immuneMaterial = "immune";
    platform::ObjectHandle canvasGo;
    platform::Handle<platform::TextMesh> txtHp;
    platform::Handle<platform::TextMesh> txtDamage;
    platform::Handle<platform::TextMesh> txtArmor;
    platform::Handle<platform::TextMesh> txtCountdown;
    platform::Handle<platform::TextMesh> coordText;
    platform::Handle<platform::TextMesh> txtUppercut;
    platform::ObjectHandle fxTrophyGo;

    std::string hexColor = "616161"; // dimming colour
    eBlockState blockState{};        // ready
    bool isSelected = false;
    bool isDimmed = false;
    bool willDie = false;
    bool isUppercut = false;      // the uppercut mark shows
    float armorDurability = 0.0f; // effective against the hero, set with the state
    float armorPiercing = 0.0f;
    std::string spriteName;
    platform::Color originalColor = platform::Color::white();
    std::shared_ptr<Block> block;

    // The block's effects, each on its saved record; at most one of a kind through the
    // adding forms (a second raises the stack), any number through the restoring forms.
    std::vector<std::shared_ptr<Debuff>> debuffs;
    std::vector<std::shared_ptr<Buff>> buffs;

    // Typed views of the model; null when it is of another kind.
    Block* GetBlock() const { return block.get(); }
    PotionBlock* GetPotionBlock() const;
    SwordBlock* GetSwordBlock() const;
    EnemyBlockBase* GetEnemyBlock() const;

    int Row() const;
    int Col() const;
    eBlockType BlockType() const;

    // Set-up, once, by the model.
    void Init(std::shared_ptr<Block> model);

    const std::string& GetSpriteName() const { return spriteName; }
    // From the atlas "game"; an unknown name keeps the old picture.
    void SetSprite(std::string_view name);
    // From another atlas ("special_enemy"); an unknown name keeps the old picture.
    void SetSprite(const char* atlas, std::string_view name);
    // Shows a picture of the atlas "game" without recording its name (broken looks, arrows).
    void ShowSprite(std::string_view name);
    // An HTML colour ("#FFFFFF"); all four channels. An unparsable text changes nothing.
    void SetColor(std::string_view htmlColor);
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void RotateBlockRandomly();
    void Select();
    void UnSelect();
    bool IsDimmed() const { return isDimmed; }
    void Dim(bool active);
    // The uppercut mark of a traced enemy.
    void ShowUppercutText(bool visible);

    void RePosition(int row, int col);
    void UpdatePosition();
    // The record only; the fall moves the object.
    void SetCoord(int row, int col);

    // Enemy blocks (callers test the kind first).
    eEnemyState EnemyState() const;
    void SetEnemyState(eEnemyState value);
    int GetHealth() const;
    bool IsDead() const;
    // The damage, armour and health texts (and the countdown of the counting kinds).
    void ShowStatTexts(bool visible, bool countdown);
    void UpdateStats();
    // The countdown text of a counting kind ("{0}").
    void ShowCountdown(int count);

    // The blood splash for a second of game time.
    void ShowBlood();
    // Death effect of an enemy, under the board's container, gone after 0.68 s.
    void CreateFxFragments();
    void CreateFx(const std::string& templateName, const platform::Vector3& worldPosition);
    void SetDefaultMaterial();
    void SetOutlineMaterial();
    bool IsSpecialBlock() const;
    bool IsMortalEnemy(int id) const;

    // --- buffs and debuffs
    // The default effect of a kind (null for a kind a block cannot carry), or one built on
    // that very record.
    static std::shared_ptr<Debuff> CreateDebuff(eDebuff debuffType);
    static std::shared_ptr<Debuff> CreateDebuff(std::shared_ptr<DebuffInfo> debuffInfo);
    static std::shared_ptr<Buff> CreateBuff(eBuff buffType);
    static std::shared_ptr<Buff> CreateBuff(std::shared_ptr<BuffInfo> buffInfo);
    // A kind already held gains a stack and starts its duration again; else the debuff joins
    // and the markers are redrawn.
    void AddDebuff(std::shared_ptr<Debuff> debuff);
    void AddDebuff(eDebuff debuffType);
    // Restoring a saved cell: appended as it stands, no stacking and no redraw.
    void AddDebuff(std::shared_ptr<DebuffInfo> debuffInfo);
    // A kind already held gains a stack; the caller shows the boost (ApplyEffect).
    void AddBuff(std::shared_ptr<Buff> buff);
    void AddBuff(eBuff buffType);
    // Restoring a saved coin: appended as it stands.
    void AddBuff(std::shared_ptr<BuffInfo> buffInfo);
    // Takes the first buff of the kind off and shows the plain picture again.
    void RemoveBuff(eBuff buffType);
    void RemoveDebuff(eDebuff debuffType);
    // Takes off exactly this debuff (an effect ending itself).
    void RemoveDebuff(const Debuff& debuff);
    std::shared_ptr<Buff> GetBuff(eBuff type) const;
    std::shared_ptr<Debuff> GetDebuff(eDebuff type) const;
    bool HasBuff(eBuff type) const { return GetBuff(type) != nullptr; }
    bool HasDebuff(eDebuff type) const { return GetDebuff(type) != nullptr; }
    // Markers and tint are left as they are.
    void ClearDebuffs() { debuffs.clear(); }
    // The player turn's upkeep: each buff counts down and goes when it was 1 or fell below 0
    // (a buff made for 1 turn or for good lasts until the next player turn).
    void CountDownBuffs();
    // The player turn's snapshot: the saved lists become the live effects with their counters.
    void SaveEffectInfos();
    void UpdateDebuffVisual();
    // The look of one debuff.
    void Freeze(bool active);
    void Flame(bool active);
    void Poison(bool active);
    void Broken(bool active);
    void FireBreath(bool active);
    void Shackles(bool active);
    void Confusion(bool active);
    void CounterAttack(bool active) { (void)active; }
    // Regular skulls only: the immune flag and the eye lights' material.
    void SetActiveImmune(bool active);
    void ShowTrophyFx(bool visible);

    // --- conversions: a subtype change keeps the block; every other conversion replaces it
    // in its cell (fresh stats, no effects) and the old object goes at the end of the frame.
    void ConvertSwordToCoin();
    void ConvertCoinToSword();
    void ConvertShieldToSword();
    void ConvertSwordToShield();
    void ChangeToCoin();
    void ChangeToChain();
    BlockBehaviour& ChangeToPotion();
    BlockBehaviour& ChangeToShield();
    BlockBehaviour& ChangeToSword();
    BlockBehaviour& ChangeToPumpkin();
    BlockBehaviour& ChangeToManaPotion();
    BlockBehaviour& ChangeToDarkGift();
    void ChangeToSkull();
    void ChangeToSpecial(eEnemyType enemyType);
    void ChangeToTrophy();
    void ConvertHealthPotionToManaPotion();
    void ChangeToAcidicPotion();
    void ChangeToExplosionPotion();
    void ChangeToArrow();
    void ChangeToMagicSword();

    void OnDestroy() override;

    // The effect template of this enemy's death (the fallback when its own is missing).
    std::string FragmentsTemplateName() const;

    // The template's builder for "BlockBehaviour".
    static void Build(platform::Object& target, const platform::TemplateFields& fields);

private:
    platform::Co CoShowBlood();
    void InitSpecialEnemy(EnemyBlockInfo& info);
    BlockBehaviour& ReplaceBy(eBlockType kind);
    platform::Routine bloodRoutine;
};

using BlockRef = platform::Handle<BlockBehaviour>;

// Golden, Kamikaze, Unstable, Devourer and Blitter show a countdown.
bool IsCountingEnemyKind(int enemyType);

// Registers the board's template components once ("BlockBehaviour", "Cell").
void RegisterBoardTemplateComponents();

} // namespace morvane
