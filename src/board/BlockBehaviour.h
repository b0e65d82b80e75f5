#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/GameEnums.h"
#include "foundation/records/EffectInfo.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/Color.h"

namespace morvane::platform {
class SpriteRenderer;
class TextMesh;
class TemplateFields;
} // namespace morvane::platform

namespace morvane {

class Block;
class PotionBlock;
class SwordBlock;
class EnemyBlockBase;

// The scene object of one block: its picture, colour, selection and dimming, the state the
// fall writes, and the enemy numbers shown on it. Made from the template "Block" by
// Block::CreateBlockBehaviour only. The model (block) is kept alive by this object.
class BlockBehaviour : public platform::Component {
public:
    // Heights (board units) where a falling block fades in: transparent above the start,
    // opaque below the end; enemy numbers are hidden above the end.
    static constexpr float kFadeStart = 7.43f;
    static constexpr float kFadeEnd = 5.81f;

    // Template parts, bound by child name ("Sprite", "Canvas", "Hp", "Damage", "Armor",
    // "Countdown", "Coord", "FxTrophy"); any may be absent.
    platform::Handle<platform::SpriteRenderer> sr;
    platform::ObjectHandle canvasGo;
    platform::Handle<platform::TextMesh> txtHp;
    platform::Handle<platform::TextMesh> txtDamage;
    platform::Handle<platform::TextMesh> txtArmor;
    platform::Handle<platform::TextMesh> txtCountdown;
    platform::Handle<platform::TextMesh> coordText;
    platform::ObjectHandle fxTrophyGo;

    std::string hexColor = "616161"; // dimming colour
    eBlockState blockState = eBlockState::ready;
    bool isSelected = false;
    bool isDimmed = false;
    bool willDie = false;
    std::string spriteName;
    platform::Color originalColor = platform::Color::white();
    std::shared_ptr<Block> block;

    // The block's effects, each the very record the saved cell holds.
    std::vector<std::shared_ptr<DebuffInfo>> debuffs;
    std::vector<std::shared_ptr<BuffInfo>> buffs;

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
    // An HTML colour ("#FFFFFF"); all four channels. An unparsable text changes nothing.
    void SetColor(std::string_view htmlColor);
    void SetAlpha(float alpha);
    float GetAlpha() const;
    void RotateBlockRandomly();
    void Select();
    void UnSelect();
    bool IsDimmed() const { return isDimmed; }
    void Dim(bool active);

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

    bool HasDebuff(eDebuff type) const;
    void AddDebuff(std::shared_ptr<DebuffInfo> info);
    void AddBuff(std::shared_ptr<BuffInfo> info);
    void UpdateDebuffVisual() {}
    void ShowTrophyFx(bool visible);

    // The template's builder for "BlockBehaviour".
    static void Build(platform::Object& target, const platform::TemplateFields& fields);
};

using BlockRef = platform::Handle<BlockBehaviour>;

// Golden, Kamikaze, Unstable, Devourer and Blitter show a countdown.
bool IsCountingEnemyKind(int enemyType);

// Registers the board's template components once ("BlockBehaviour", "Cell").
void RegisterBoardTemplateComponents();

} // namespace morvane
