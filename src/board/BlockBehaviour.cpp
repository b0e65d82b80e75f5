/*
 * Shows one block on the board and reads and writes its record on the way. Build fills the handles
 * to the template's parts, Init then binds the model and sets the first picture, texts and tilt,
 * and later calls change sprite, colour, position and enemy state. Row, column, health and state
 * are kept in the shared record, not here, so Row, Col, SetCoord and the enemy methods need a
 * bound block. Part handles may be empty, and a step whose part is missing is skipped. OnDestroy
 * reports the end of an enemy as an event.
 */
#include "board/BlockBehaviour.h"

#include <mutex>

#include "board/Block.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/Cell.h"
#include "board/EnemyBlockBase.h"
#include "foundation/assets/AtlasManager.h"
#include "foundation/assets/PrefabManager.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "foundation/core/EventEnums.h"
#include "foundation/core/SoundEnums.h"
#include "foundation/data/DataManager.h"
#include "foundation/events/EventCatalogue.h"
#include "foundation/game/GameManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Audio.h"
#include "platform/services/Templates.h"
#include "platform/tween/TweenTargets.h"
#include "platform/ui/SpriteAtlas.h"

namespace morvane {

namespace {

// The screen's atlas of that name when an atlas manager is up, else the packaged one.
std::optional<platform::Sprite> FindSprite(const char* atlas, std::string_view name) {
    // An atlas the manager knows has the last word: a sprite missing from it is not looked for in
    // the packaged atlas.
    if (AtlasManager::instance)
        if (const platform::SpriteAtlas* a = AtlasManager::instance->GetAtlasByName(atlas))
            return a->getSprite(name);
    return platform::SpriteAtlases::Instance().sprite(atlas, name);
}

// The kinds whose countdown text is shown. A new kind that counts has to be added here, or
// InitSpecialEnemy hides its number.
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

// A missing object or component gives an empty handle, which the users of the handle check for.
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

platform::ObjectHandle BindObject(const platform::TemplateFields& f, const char* key) {
    platform::Object* o = f.getObject(key);
    return o ? o->handle() : platform::ObjectHandle();
}

bool TemplateExists(const std::string& name) {
    if (PrefabManager::instance && PrefabManager::instance->GetPrefabByName(name))
        return true;
    return platform::Templates::Instance().exists(name);
}

// Null, with a warning in the log, when neither the manager nor the packaged templates have the
// name, so callers check the result before using it.
platform::Object* MakeFx(const std::string& name, platform::Object* parent,
                         const platform::Placement& placement) {
    if (PrefabManager::instance)
        if (const VisualTemplate* t = PrefabManager::instance->GetPrefabByName(name))
            return t->Instantiate(parent, placement);
    if (!platform::Templates::Instance().exists(name)) {
        Debug::LogWarning("Template not found: " + name);
        return nullptr;
    }
    return platform::Templates::Instance().instantiate(name, parent, placement);
}

IBoardCharacter* Hero() {
    return Board::Instance().GetCharacter();
}

} // namespace

void RegisterBoardTemplateComponents() {
    static std::once_flag once;
    // Block creation calls this for each block, but the registration runs a single time.
    std::call_once(once, [] {
        platform::Templates::RegisterComponent("BlockBehaviour", &BlockBehaviour::Build);
        platform::Templates::RegisterComponent("Cell", &Cell::Build);
        platform::Templates::RegisterComponent(
            "FxTeleporing", [](platform::Object& o, const platform::TemplateFields& f) {
                o.addComponent<FxTeleporing>().rotSpeed = f.getFloat("rotSpeed", 10.0f);
            });
    });
}

// The factory of the "BlockBehaviour" template component. It only binds parts; there is no model
// until Init, so nothing here may ask for row, column or type.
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
    b.txtUppercut = BindComponent<platform::TextMesh>(f, "txtUppercut");
    if (platform::Object* o = f.getObject("fxTrophyGo"))
        b.fxTrophyGo = o->handle();
    b.freezeGo = BindObject(f, "freezeGo");
    b.fireGo = BindObject(f, "fireGo");
    b.fireBreath = BindObject(f, "fireBreath");
    b.shackles = BindObject(f, "shackles");
    b.confusion = BindObject(f, "confusion");
    b.xMarkGo = BindObject(f, "xMarkGo");
    b.readyToAttackGo = BindObject(f, "readyToAttackGo");
    b.specialBgGo = BindObject(f, "specialBgGo");
    b.hitGo = BindObject(f, "hitGo");
    b.effectGo = BindObject(f, "effectGo");
    b.arrEyeLightGo[0] = BindComponent<platform::SpriteRenderer>(f, "eyeLight0");
    b.arrEyeLightGo[1] = BindComponent<platform::SpriteRenderer>(f, "eyeLight1");
    // Keeps the default when the template names no colour. The text goes without a leading #,
    // which Dim puts in front.
    b.hexColor = f.getString("hexColor", b.hexColor);
}

// Null when the model is of another class or not bound yet; the same holds for the two getters
// below.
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
// Unlike Row and Col, this can be asked before a model is bound and then answers none.
eBlockType BlockBehaviour::BlockType() const {
    return block ? block->GetBlockType() : eBlockType::none;
}

void BlockBehaviour::Init(std::shared_ptr<Block> model) {
    // Bound first, because the name, the type and the stats below are all read through the model.
    block = std::move(model);
    buffs.clear();
    debuffs.clear();
    object().setName(platform::format("({0},{1})", Row(), Col()));
    if (platform::TextMesh* t = txtUppercut.get())
        t->setText(LocalizationManager::Instance().GetLocalizedText("ingame_uppercut"));
    const eBlockType type = BlockType();
    const bool enemy = type == eBlockType::enemy;
    canvasGo.with([&](platform::Object& c) { c.setActive(enemy); });
    // The sprite is looked up by the name of the enum value, so the names in the \"game\" atlas
    // have to match those of eBlockType.
    spriteName = platform::enumName(type);
    if (platform::SpriteRenderer* r = sr.get()) {
        r->setSprite(FindSprite("game", spriteName));
        originalColor = r->color;
    }
    if (enemy) {
        // The stats are written before the special setup, which replaces the picture chosen above
        // and adds the countdown.
        UpdateStats();
        EnemyBlockBase* e = GetEnemyBlock();
        auto info = e ? e->GetBlockInfo() : nullptr;
        if (info && info->enemyType != int(eEnemyType::Regular))
            InitSpecialEnemy(*info);
    }
    if (platform::TextMesh* t = coordText.get())
        t->setText(platform::format("{0},{1}", Row(), Col()));
    RotateBlockRandomly();
    // A block that starts above the fade line is transparent from the beginning.
    if (transform().position().y > kFadeEnd)
        SetAlpha(0.0f);
    // SetAlpha reaches the sprite only, so the enemy's texts have to be switched off separately.
    if (enemy && transform().localPosition().y >= kFadeEnd) {
        ShowStatTexts(false, false);
        SetTextVisible(txtCountdown, false);
    }
}

void BlockBehaviour::InitSpecialEnemy(EnemyBlockInfo& info) {
    platform::Audio::Instance().PlaySound(int(GameSceneLibrarySounds::appear1));
    const auto kind = static_cast<eEnemyType>(info.enemyType);
    if (kind == eEnemyType::PumpkinKing) {
        // The king's stats at this moment are kept as the amounts to distribute. The cast skips a
        // record that names this kind but is of another class.
        if (auto* king = dynamic_cast<PumpkinKingEnemyBlockInfo*>(&info)) {
            king->distributeDamage = info.damage;
            king->distributeArmor = info.armor;
            king->distributeHealth = info.health;
        }
        MakeFx("FxPumpkinKing", &object(), {});
    } else if (kind == eEnemyType::DarkSanta) {
        MakeFx("FxDarkSanta", &object(), {});
    }
    // Without a table row the picture that Init chose stays.
    if (auto row = DataManager::Instance().TryGetSpecialEnemyData(info.id))
        SetSprite("special_enemy", row->sprite_name);
    if (platform::SpriteRenderer* r = sr.get())
        originalColor = r->color;
    // These two effects strike the hero as soon as the enemy appears, and only if it is the mortal
    // enemy of the hero's race. The HUD is refreshed after the hero has changed, so it shows the
    // new values.
    if (IsMortalEnemy(info.id)) {
        IGameHudService* hud = GameManager::Instance().services.hud.Get();
        IBoardCharacter* hero = Hero();
        if (kind == eEnemyType::Corrosive && hero) {
            hero->SetArmor(0.0f);
            if (hud)
                hud->UpdateArmorAndDefenseUI();
        } else if (kind == eEnemyType::Freeze && hero) {
            hero->AddWeakDebuff();
            if (hud)
                hud->UpdateBaseDamageUI();
        }
    }
    // Needs no mortal enemy match: a Sealer seals a slot for a hero of any race.
    if (kind == eEnemyType::Sealer)
        if (IBoardCharacter* hero = Hero())
            hero->SealSkillSlot();
    if (platform::TextMesh* t = txtCountdown.get()) {
        t->setText(std::to_string(info.countdown));
        // The number is written for each special kind but shown only for those that count.
        t->object().setActive(IsCountingKind(info.enemyType));
    }
    SetEnemyState(eEnemyState::stand_by);
}

void BlockBehaviour::ShowCountdown(int count) {
    if (platform::TextMesh* t = txtCountdown.get())
        t->setText(std::to_string(count));
}

// False as well when there is no hero or the race has no table row.
bool BlockBehaviour::IsMortalEnemy(int id) const {
    IBoardCharacter* hero = Hero();
    if (!hero)
        return false;
    auto race = DataManager::Instance().TryGetRaceData(int(hero->GetRaceType()));
    return race && race->mortal_enemy_id == id;
}

bool BlockBehaviour::IsSpecialBlock() const {
    return block && Board::IsSpecialEnemyBlock(*block);
}

void BlockBehaviour::SetDefaultMaterial() {
    if (platform::SpriteRenderer* r = sr.get())
        r->material = matDefault;
}

void BlockBehaviour::SetOutlineMaterial() {
    if (platform::SpriteRenderer* r = sr.get())
        r->material = matOutline;
}

void BlockBehaviour::ShowBlood() {
    // A second hit restarts the second. After hits at 0 and 0.6 the mark goes at 1.6; the first
    // routine, left running, would hide it at 1.0.
    bloodRoutine.stop();
    bloodRoutine = StartRoutine(CoShowBlood());
}

platform::Co BlockBehaviour::CoShowBlood() {
    hitGo.with([](platform::Object& o) { o.setActive(true); });
    co_await platform::seconds(1.0);
    hitGo.with([](platform::Object& o) { o.setActive(false); });
}

void BlockBehaviour::CreateFx(const std::string& templateName, const platform::Vector3& worldPosition) {
    // Made without a parent at a world position, so the effect does not go away with the block.
    MakeFx(templateName, nullptr, platform::Placement::World(worldPosition));
}

std::string BlockBehaviour::FragmentsTemplateName() const {
    EnemyBlockBase* e = GetEnemyBlock();
    auto info = e ? e->GetBlockInfo() : nullptr;
    if (!info)
        return "FxEnemyDestruction";
    // A special enemy with id 135 asks for FxFragments135. Among regular enemies the clone mark is
    // tested before the minion mark, so a record with both counts as a clone.
    std::string name;
    if (info->enemyType != int(eEnemyType::Regular))
        name = platform::format("FxFragments{0}", info->id);
    else if (info->isMimicGroveClone)
        name = "FxFragments135_Clone";
    else if (info->isPumpkinKingMinion)
        name = "FxFragments137_Minion";
    else
        name = "FxEnemyDestruction";
    // Not every id needs fragments of its own: a name without a template falls back to the common
    // effect.
    return TemplateExists(name) ? name : "FxEnemyDestruction";
}

void BlockBehaviour::CreateFxFragments() {
    platform::Object* container = Board::Instance().Container();
    // Placed under the board's container and not under the block, so the fragments outlast it. The
    // block's local position fits because the block was made in a container's local space too.
    platform::Object* fx =
        MakeFx(FragmentsTemplateName(), container, platform::Placement::Local(transform().localPosition()));
    if (fx)
        fx->destroy(kFragmentsLifetime);
}

void BlockBehaviour::OnDestroy() {
    // Blocks that are not enemies, and enemies removed after the game is over, go without an
    // event.
    EnemyBlockBase* e = GetEnemyBlock();
    if (!e || GameManager::Instance().isGameOver)
        return;
    e->StopAction();
    // With the game loop gone there is nobody left to handle the event, as when the whole scene is
    // torn down.
    if (!GameManager::Instance().services.gameLoop.Get()) {
        Debug::LogWarning("PlayerManager가 이미 파괴되어 이벤트를 처리하지 않았습니다.");
        return;
    }
    auto info = e->GetBlockInfo();
    // The id decides which event goes out: 0 is a regular enemy, anything else a special one.
    if (info && info->id != 0)
        Events::Send<eEventType::SPECIAL_ENEMY_BLOCK_BEHAVIOUR_DESTROY>(block.get());
    else
        Events::Send<eEventType::ENEMY_BLOCK_BEHAVIOUR_DESTROY>(block.get());
}

void BlockBehaviour::SetSprite(std::string_view name) {
    SetSprite("game", name);
}

void BlockBehaviour::SetSprite(const char* atlas, std::string_view name) {
    // The name is stored even when no sprite is found; the picture then stays as it was.
    spriteName = std::string(name);
    if (auto s = FindSprite(atlas, name))
        if (platform::SpriteRenderer* r = sr.get())
            r->setSprite(s);
}

// Changes the picture but leaves spriteName alone, so the block's own sprite can still be told
// after a passing one.
void BlockBehaviour::ShowSprite(std::string_view name) {
    if (auto s = FindSprite("game", name))
        if (platform::SpriteRenderer* r = sr.get())
            r->setSprite(s);
}

void BlockBehaviour::SetColor(std::string_view htmlColor) {
    platform::Color c;
    // A text that is no colour changes nothing.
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
    // Drawn before the renderer is checked, so a block without one uses up a random number all the
    // same.
    const int angle = platform::Random::Range(-5, 6);
    if (platform::SpriteRenderer* r = sr.get())
        r->transform().setLocalEulerAngles({0.0f, 0.0f, float(angle)});
}

void BlockBehaviour::Select() {
    isSelected = true;
    platform::tween::scale(object(), 0.85f, 0.1f).unscaled();
}

// Selection leaves marks in the model too: the loop capture flag and, for an enemy, the expected
// damage are cleared here along with the scale.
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
    // A repeated call must not touch the colour, or undimming a block that was never dimmed would
    // wipe a colour set elsewhere.
    if (active == isDimmed)
        return;
    isDimmed = active;
    if (active) {
        SetColor("#" + hexColor);
        return;
    }
    // The live debuffs: the saved records lag behind until the next player turn.
    const bool poisoned = BlockType() == eBlockType::enemy && HasDebuff(eDebuff::Poison);
    SetColor(poisoned ? "#DA67FF" : "#FFFFFF");
}

void BlockBehaviour::ShowUppercutText(bool visible) {
    isUppercut = visible;
    if (platform::TextMesh* t = txtUppercut.get())
        t->object().setActive(visible);
}

// Changes the record and the position together, whereas UpdatePosition only moves the object to
// where the record says. Columns run along x and rows along y: row 2, column 5 is (5, 2, 0).
void BlockBehaviour::RePosition(int row, int col) {
    SetCoord(row, col);
    transform().setLocalPosition({float(col), float(row), 0.0f});
}

void BlockBehaviour::UpdatePosition() {
    // Asked first because the transform must not be reached once the object is gone.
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

// Answers none for a block whose record is not an enemy's.
eEnemyState BlockBehaviour::EnemyState() const {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo);
    return info ? static_cast<eEnemyState>(info->state) : eEnemyState::none;
}

void BlockBehaviour::SetEnemyState(eEnemyState value) {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo);
    if (!info)
        return;
    info->state = static_cast<int>(value);
    IBoardCharacter* hero = Hero();
    // The hero's piercing lowers the enemy's durability, and the hero's durability lowers its
    // piercing: 5 against 2 leaves 3, and 2 against 5 leaves -3. Both are worked out only here, so
    // a change in the hero's values shows after the next state change. Without a hero the record's
    // values stand.
    armorDurability = float(info->armorDurability - (hero ? hero->GetArmorPiercing() : 0));
    armorPiercing = float(info->armorPiercing - (hero ? hero->GetArmorDurability() : 0));
    // Special enemies show their state through the material and return; regular ones use the ready
    // mark below. A state other than these two leaves either as it is.
    if (info->enemyType != int(eEnemyType::Regular)) {
        const bool mortal = IsMortalEnemy(info->id);
        specialBgGo.with([&](platform::Object& o) { o.setActive(mortal); });
        if (platform::SpriteRenderer* r = sr.get()) {
            if (value == eEnemyState::ready_for_attack)
                r->material = specialEnemyReady;
            else if (value == eEnemyState::stand_by)
                r->material = specialEnemyStanby;
        }
        return;
    }
    // A grove clone never shows the ready mark, whatever its state.
    if (info->isMimicGroveClone || value == eEnemyState::stand_by)
        readyToAttackGo.with([](platform::Object& o) { o.setActive(false); });
    else if (value == eEnemyState::ready_for_attack)
        readyToAttackGo.with([](platform::Object& o) { o.setActive(true); });
}

int BlockBehaviour::GetHealth() const {
    auto info = std::dynamic_pointer_cast<EnemyBlockInfo>(block->blockInfo);
    return info ? info->health : 0;
}

bool BlockBehaviour::IsDead() const {
    // willDie counts an enemy as dead while its health is still above 0. A block without an enemy
    // record has health 0 and so answers true as well.
    return GetHealth() <= 0 || willDie;
}

void BlockBehaviour::ShowStatTexts(bool visible, bool countdown) {
    SetTextVisible(txtHp, visible);
    SetTextVisible(txtDamage, visible);
    SetTextVisible(txtArmor, visible);
    // Hiding takes the countdown along, but showing brings it back only when asked, so kinds that
    // do not count get no number.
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

void BlockBehaviour::ShowTrophyFx(bool visible) {
    fxTrophyGo.with([&](platform::Object& o) { o.setActive(visible); });
}

// Gives other files the same list of kinds that InitSpecialEnemy uses, so the two cannot differ.
bool IsCountingEnemyKind(int enemyType) {
    return IsCountingKind(enemyType);
}

} // namespace morvane
