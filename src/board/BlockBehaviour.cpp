#include "board/BlockBehaviour.h"

#include <mutex>

#include "board/Block.h"
#include "board/Cell.h"
#include "board/EnemyBlockBase.h"
#include "foundation/assets/AtlasManager.h"
#include "foundation/core/Debug.h"
#include "foundation/data/DataManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Templates.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane {

namespace {

// The screen's atlas of that name when an atlas manager is up, else the packaged one.
std::optional<platform::Sprite> FindSprite(const char* atlas, std::string_view name) {
    if (AtlasManager::instance)
        if (const platform::SpriteAtlas* a = AtlasManager::instance->GetAtlasByName(atlas))
            return a->getSprite(name);
    return platform::SpriteAtlases::Instance().sprite(atlas, name);
}

bool IsCountingKind(int enemyType) {
    switch (static_cast<eEnemyType>(enemyType)) {
    case eEnemyType::Golden:
    case eEnemyType::Kamikaze:
    case eEnemyType::Unstable:
    case eEnemyType::Devourer:
    case eEnemyType::Blitter:
        return true;
    default:
        return false;
    }
}

template <class T> platform::Handle<T> BindComponent(const platform::TemplateFields& f, const char* key) {
    platform::Object* o = f.getObject(key);
    return platform::Handle<T>(o ? o->getComponent<T>() : nullptr);
}

void SetTextVisible(const platform::Handle<platform::TextMesh>& text, bool visible) {
    if (platform::TextMesh* t = text.get())
        t->object().setActive(visible);
}

void SetText(const platform::Handle<platform::TextMesh>& text, int value) {
    if (platform::TextMesh* t = text.get())
        t->setText(std::to_string(value));
}

} // namespace

void RegisterBoardTemplateComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::Templates::RegisterComponent("BlockBehaviour", &BlockBehaviour::Build);
        platform::Templates::RegisterComponent("Cell", &Cell::Build);
        platform::Templates::RegisterComponent(
            "FxTeleporing", [](platform::Object& o, const platform::TemplateFields& f) {
                o.addComponent<FxTeleporing>().rotSpeed = f.getFloat("rotSpeed", 10.0f);
            });
    });
}

void BlockBehaviour::Build(platform::Object& target, const platform::TemplateFields& f) {
    BlockBehaviour& b = target.addComponent<BlockBehaviour>();
    b.sr = BindComponent<platform::SpriteRenderer>(f, "sr");
    if (platform::Object* o = f.getObject("canvasGo"))
        b.canvasGo = o->handle();
    b.txtHp = BindComponent<platform::TextMesh>(f, "txtHp");
    b.txtDamage = BindComponent<platform::TextMesh>(f, "txtDamage");
    b.txtArmor = BindComponent<platform::TextMesh>(f, "txtArmor");
    b.txtCountdown = BindComponent<platform::TextMesh>(f, "txtCountdown");
    b.coordText = BindComponent<platform::TextMesh>(f, "coordText");
    if (platform::Object* o = f.getObject("fxTrophyGo"))
        b.fxTrophyGo = o->handle();
    b.hexColor = f.getString("hexColor", b.hexColor);
}

PotionBlock* BlockBehaviour::GetPotionBlock() const {
    return dynamic_cast<PotionBlock*>(block.get());
}
SwordBlock* BlockBehaviour::GetSwordBlock() const {
    return dynamic_cast<SwordBlock*>(block.get());
}
EnemyBlockBase* BlockBehaviour::GetEnemyBlock() const {
    return dynamic_cast<EnemyBlockBase*>(block.get());
}

int BlockBehaviour::Row() const {
    return block->blockInfo->row;
}
int BlockBehaviour::Col() const {
    return block->blockInfo->col;
}
eBlockType BlockBehaviour::BlockType() const {
    return block ? block->GetBlockType() : eBlockType::none;
}

void BlockBehaviour::Init(std::shared_ptr<Block> model) {
    block = std::move(model);
    buffs.clear();
    debuffs.clear();
    object().setName(platform::format("({0},{1})", Row(), Col()));
    const eBlockType type = BlockType();
    const bool enemy = type == eBlockType::enemy;
    canvasGo.with([&](platform::Object& c) { c.setActive(enemy); });
    spriteName = platform::enumName(type);
    if (platform::SpriteRenderer* r = sr.get()) {
        r->setSprite(FindSprite("game", spriteName));
        originalColor = r->color;
    }
    if (enemy) {
        UpdateStats();
        EnemyBlockBase* e = GetEnemyBlock();
        auto info = e ? e->GetBlockInfo() : nullptr;
        if (info && info->enemyType != int(eEnemyType::Regular)) {
            if (auto row = DataManager::Instance().TryGetSpecialEnemyData(info->id))
                if (platform::SpriteRenderer* r = sr.get()) {
                    if (auto s = FindSprite("special_enemy", row->sprite_name)) {
                        r->setSprite(s);
                        spriteName = row->sprite_name;
                    }
                    originalColor = r->color;
                }
            if (platform::TextMesh* t = txtCountdown.get()) {
                t->setText(std::to_string(info->countdown));
                t->object().setActive(IsCountingKind(info->enemyType));
            }
        }
    }
    if (platform::TextMesh* t = coordText.get())
        t->setText(platform::format("{0},{1}", Row(), Col()));
    RotateBlockRandomly();
    if (transform().position().y > kFadeEnd)
        SetAlpha(0.0f);
    if (enemy && transform().localPosition().y >= kFadeEnd) {
        ShowStatTexts(false, false);
        SetTextVisible(txtCountdown, false);
    }
}

void BlockBehaviour::SetSprite(std::string_view name) {
    SetSprite("game", name);
}

void BlockBehaviour::SetSprite(const char* atlas, std::string_view name) {
    spriteName = std::string(name);
    if (auto s = FindSprite(atlas, name))
        if (platform::SpriteRenderer* r = sr.get())
            r->setSprite(s);
}

void BlockBehaviour::SetColor(std::string_view htmlColor) {
    platform::Color c;
    if (!platform::tryParseColor(htmlColor, c))
        return;
    if (platform::SpriteRenderer* r = sr.get())
        r->color = c;
}

void BlockBehaviour::SetAlpha(float alpha) {
    if (platform::SpriteRenderer* r = sr.get())
        r->color.a = alpha;
}

float BlockBehaviour::GetAlpha() const {
    platform::SpriteRenderer* r = sr.get();
    return r ? r->color.a : 1.0f;
}

void BlockBehaviour::RotateBlockRandomly() {
    const int angle = platform::Random::Range(-5, 6);
    if (platform::SpriteRenderer* r = sr.get())
        r->transform().setLocalEulerAngles({0.0f, 0.0f, float(angle)});
}

void BlockBehaviour::Select() {
    isSelected = true;
    platform::tween::scale(object(), 0.85f, 0.1f).unscaled();
}

void BlockBehaviour::UnSelect() {
    isSelected = false;
    if (block)
        block->isOuter = false;
    platform::tween::scale(object(), 1.0f, 0.01f).unscaled();
    if (BlockType() == eBlockType::enemy)
        if (EnemyBlockBase* e = GetEnemyBlock())
            e->ClearExpectedHitDamage();
}

void BlockBehaviour::Dim(bool active) {
    if (active == isDimmed)
        return;
    isDimmed = active;
    if (active) {
        SetColor("#" + hexColor);
        return;
    }
    bool poisoned = false;
    if (BlockType() == eBlockType::enemy)
        for (const auto& d : block->blockInfo->debuffInfos)
            if (d && d->debuffType == eDebuff::Poison)
                poisoned = true;
    SetColor(poisoned ? "#DA67FF" : "#FFFFFF");
}

void BlockBehaviour::RePosition(int row, int col) {
    SetCoord(row, col);
    transform().setLocalPosition({float(col), float(row), 0.0f});
}

void BlockBehaviour::UpdatePosition() {
    if (!alive()) {
        Debug::Log("BlockBehaviour object has been destroyed.");
        return;
    }
    transform().setLocalPosition({float(Col()), float(Row()), 0.0f});
}

void BlockBehaviour::SetCoord(int row, int col) {
    block->blockInfo->row = row;
    block->blockInfo->col = col;
}

eEnemyState BlockBehaviour::EnemyState() const {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo);
    return info ? static_cast<eEnemyState>(info->state) : eEnemyState::none;
}

void BlockBehaviour::SetEnemyState(eEnemyState value) {
    if (auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo))
        info->state = static_cast<int>(value);
}

int BlockBehaviour::GetHealth() const {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo);
    return info ? info->health : 0;
}

bool BlockBehaviour::IsDead() const {
    return GetHealth() <= 0 || willDie;
}

void BlockBehaviour::ShowStatTexts(bool visible, bool countdown) {
    SetTextVisible(txtHp, visible);
    SetTextVisible(txtDamage, visible);
    SetTextVisible(txtArmor, visible);
    if (countdown || !visible)
        SetTextVisible(txtCountdown, visible);
}

void BlockBehaviour::UpdateStats() {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo);
    if (!info)
        return;
    SetText(txtHp, info->health);
    SetText(txtDamage, info->damage);
    SetText(txtArmor, info->armor);
}

bool BlockBehaviour::HasDebuff(eDebuff type) const {
    for (const auto& d : debuffs)
        if (d && d->debuffType == type)
            return true;
    return false;
}

void BlockBehaviour::AddDebuff(std::shared_ptr<DebuffInfo> info) {
    if (info)
        debuffs.push_back(std::move(info));
}

void BlockBehaviour::AddBuff(std::shared_ptr<BuffInfo> info) {
    if (info)
        buffs.push_back(std::move(info));
}

void BlockBehaviour::ShowTrophyFx(bool visible) {
    fxTrophyGo.with([&](platform::Object& o) { o.setActive(visible); });
}

bool IsCountingEnemyKind(int enemyType) {
    return IsCountingKind(enemyType);
}

} // namespace morvane
