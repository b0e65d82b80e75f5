/*
 * Keeps the debuffs and buffs held by one block and makes its picture match them. An effect is
 * made either from a kind, with starting numbers, or from an existing info record, and both routes
 * end in the lists debuffs and buffs. Adding a debuff object of a new kind, or removing a held
 * one, runs UpdateDebuffVisual, which reads the list again and sets markers, colour and sprites to
 * suit. SaveEffectInfos carries the live counts back into the block's record, so it has to run
 * before that record is read for its effects.
 */
#include <algorithm>

#include "board/Block.h"
#include "board/BlockBehaviour.h"
#include "board/BlockDebuffs.h"
#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/EnemyBlockBase.h"
#include "foundation/core/BlockEnums.h"
#include "foundation/core/Debug.h"
#include "foundation/core/EnemyEnums.h"
#include "platform/Object.h"
#include "platform/render/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace morvane {

namespace {

std::shared_ptr<DebuffInfo> Record(eDebuff type, int damage, int duration) {
    return std::make_shared<DebuffInfo>(type, damage, duration);
}

void ShowMarker(const platform::ObjectHandle& marker, bool visible) {
    marker.with([&](platform::Object& o) { o.setActive(visible); });
}

} // namespace

// Makes a debuff with the starting damage and duration of its kind. A kind without a case gives
// null, which AddDebuff ignores, so asking for one leaves the block unchanged.
std::shared_ptr<Debuff> BlockBehaviour::CreateDebuff(eDebuff debuffType) {
    switch (debuffType) {
    case eDebuff::CounterAttack:
        return std::make_shared<DebuffCounterAttack>(Record(debuffType, 0, DebuffCounterAttack::kDuration));
    case eDebuff::Flame:
        return std::make_shared<DebuffFlame>(
            Record(debuffType, DebuffFlame::kDamage, DebuffFlame::kDuration));
    case eDebuff::Freeze:
        return std::make_shared<DebuffFreeze>(Record(debuffType, 0, DebuffFreeze::kDuration));
    case eDebuff::Poison: {
        // Poison takes its damage from the hero at the moment the debuff is made, and the number
        // goes into the record. With no hero on the board the damage is 0.
        IBoardCharacter* hero = Board::Instance().GetCharacter();
        const int damage = hero ? hero->GetPoisonFor3Turns() : 0;
        return std::make_shared<DebuffPoison>(Record(debuffType, damage, DebuffPoison::kDuration));
    }
    case eDebuff::Broken:
        return std::make_shared<DebuffBroken>(Record(debuffType, 0, DebuffBroken::kDuration));
    case eDebuff::FireBreath:
        return std::make_shared<DebuffFireBreath>(
            Record(debuffType, DebuffFireBreath::kDamage, DebuffFireBreath::kDuration));
    case eDebuff::Cripple:
        return std::make_shared<DebuffCripple>(Record(debuffType, 0, DebuffCripple::kDuration));
    case eDebuff::Shackles:
        return std::make_shared<DebuffShackles>(Record(debuffType, 0, DebuffShackles::kDuration));
    case eDebuff::Lockdown:
        return std::make_shared<DebuffLockdown>(Record(debuffType, 0, DebuffLockdown::kDuration));
    default:
        return nullptr; // hero debuffs and None
    }
}

// Wraps the given record instead of making a new one, so the debuff starts from the record's own
// numbers and not from the constants of its kind. The switch reads the kind before a case moves
// the pointer away. A null record gives null.
std::shared_ptr<Debuff> BlockBehaviour::CreateDebuff(std::shared_ptr<DebuffInfo> debuffInfo) {
    if (!debuffInfo)
        return nullptr;
    switch (debuffInfo->debuffType) {
    case eDebuff::CounterAttack:
        return std::make_shared<DebuffCounterAttack>(std::move(debuffInfo));
    case eDebuff::Flame:
        return std::make_shared<DebuffFlame>(std::move(debuffInfo));
    case eDebuff::Freeze:
        return std::make_shared<DebuffFreeze>(std::move(debuffInfo));
    case eDebuff::Poison:
        return std::make_shared<DebuffPoison>(std::move(debuffInfo));
    case eDebuff::Broken:
        return std::make_shared<DebuffBroken>(std::move(debuffInfo));
    case eDebuff::FireBreath:
        return std::make_shared<DebuffFireBreath>(std::move(debuffInfo));
    case eDebuff::Cripple:
        return std::make_shared<DebuffCripple>(std::move(debuffInfo));
    case eDebuff::Shackles:
        return std::make_shared<DebuffShackles>(std::move(debuffInfo));
    case eDebuff::Lockdown:
        return std::make_shared<DebuffLockdown>(std::move(debuffInfo));
    default:
        return nullptr;
    }
}

// BoostGold is the one kind that can be made here. Any other gives null, and AddBuff then does
// nothing.
std::shared_ptr<Buff> BlockBehaviour::CreateBuff(eBuff buffType) {
    if (buffType != eBuff::BoostGold)
        return nullptr;
    return std::make_shared<BuffBoostGold>(std::make_shared<BuffInfo>(eBuff::BoostGold, -1, 0.0f));
}

std::shared_ptr<Buff> BlockBehaviour::CreateBuff(std::shared_ptr<BuffInfo> buffInfo) {
    if (!buffInfo || buffInfo->buffType != eBuff::BoostGold)
        return nullptr;
    return std::make_shared<BuffBoostGold>(std::move(buffInfo));
}

// When the kind is already held, the new object is dropped together with its damage, and the held
// one gains a stack. The picture is not refreshed in that case, because the set of held kinds has
// not changed.
void BlockBehaviour::AddDebuff(std::shared_ptr<Debuff> debuff) {
    if (!debuff)
        return;
    if (std::shared_ptr<Debuff> held = GetDebuff(debuff->DebuffType())) {
        // A second dose restarts the count, or the added turns would be lost.
        held->Stack += 1;
        held->ResetDuration();
        return;
    }
    debuffs.push_back(std::move(debuff));
    UpdateDebuffVisual();
}

void BlockBehaviour::AddDebuff(eDebuff debuffType) {
    AddDebuff(CreateDebuff(debuffType));
}

// Appends the debuff directly: it does not look for a held one of the same kind and does not
// refresh the picture. UpdateDebuffVisual has to run afterwards for the markers to show it.
void BlockBehaviour::AddDebuff(std::shared_ptr<DebuffInfo> debuffInfo) {
    if (std::shared_ptr<Debuff> debuff = CreateDebuff(std::move(debuffInfo)))
        debuffs.push_back(std::move(debuff));
}

// A kind already held gains a stack, as in AddDebuff, but its Duration stays as it is.
void BlockBehaviour::AddBuff(std::shared_ptr<Buff> buff) {
    if (!buff)
        return;
    if (std::shared_ptr<Buff> held = GetBuff(buff->BuffType())) {
        held->Stack += 1;
        return;
    }
    buffs.push_back(std::move(buff));
}

void BlockBehaviour::AddBuff(eBuff buffType) {
    AddBuff(CreateBuff(buffType));
}

void BlockBehaviour::AddBuff(std::shared_ptr<BuffInfo> buffInfo) {
    if (std::shared_ptr<Buff> buff = CreateBuff(std::move(buffInfo)))
        buffs.push_back(std::move(buff));
}

// Takes out the first buff of the kind, then puts the plain sprite back if a boosted one is
// showing. The buff is gone even when the sprite is left alone.
void BlockBehaviour::RemoveBuff(eBuff buffType) {
    auto it = std::find_if(buffs.begin(), buffs.end(),
                           [&](const auto& b) { return b && b->BuffType() == buffType; });
    if (it == buffs.end()) {
        Debug::LogFormat("제거할 버프가 없습니다: {0}", buffType);
        return;
    }
    buffs.erase(it);
    // A missing renderer counts as no boosted picture, so the method then ends with the buff
    // already erased.
    platform::SpriteRenderer* r = sr.get();
    const std::string shown = r ? r->spriteName() : std::string();
    if (shown.find("boost") == std::string::npos)
        return; // a broken or plain picture stays
    switch (buffType) {
    case eBuff::BoostGold:
        SetSprite("coin");
        break;
    case eBuff::BoostShield:
        SetSprite("shield");
        break;
    case eBuff::BoostPotion:
        SetSprite("potion");
        break;
    case eBuff::BoostWeapon:
        // The plain picture of a weapon depends on its type, so the sword block has to be asked. A
        // type without a case keeps the picture it has.
        if (SwordBlock* sword = GetSwordBlock()) {
            switch (sword->GetWeaponType()) {
            case eWeaponType::sword:
                SetSprite("sword");
                break;
            case eWeaponType::magic_sword:
                SetSprite("magic_sword");
                break;
            case eWeaponType::arrow:
                SetSprite("arrow");
                break;
            default:
                break;
            }
        }
        break;
    default:
        break;
    }
}

// Drops the whole entry whatever its Stack, then refreshes the picture from what is still held.
void BlockBehaviour::RemoveDebuff(eDebuff debuffType) {
    auto it = std::find_if(debuffs.begin(), debuffs.end(),
                           [&](const auto& d) { return d && d->DebuffType() == debuffType; });
    if (it == debuffs.end()) {
        Debug::LogFormat("제거할 디버프가 없습니다: {0}", debuffType);
        return;
    }
    debuffs.erase(it);
    UpdateDebuffVisual();
}

// Finds the debuff by address, not by kind, so an equal one held elsewhere does not match. The
// erase may free the object behind the reference, so the reference must not be used after it.
void BlockBehaviour::RemoveDebuff(const Debuff& debuff) {
    auto it = std::find_if(debuffs.begin(), debuffs.end(), [&](const auto& d) { return d.get() == &debuff; });
    if (it == debuffs.end())
        return;
    debuffs.erase(it);
    UpdateDebuffVisual();
}

// A buff at 2 goes to 1 and stays; one at 1 goes to 0 and is spent; one at 0 goes below zero and
// is spent too.
void BlockBehaviour::CountDownBuffs() {
    // Spent kinds are collected first because RemoveBuff erases from buffs, which would invalidate
    // the iterators of the loop above it.
    std::vector<eBuff> spent;
    for (const auto& b : buffs) {
        const int was = b->Duration;
        b->Duration -= 1;
        if (was == 1 || b->Duration < 0)
            spent.push_back(b->BuffType());
    }
    for (eBuff kind : spent)
        RemoveBuff(kind);
}

// Clears both lists of the record before filling them, so saving twice does not double the
// effects. The block must have its record by now, as the pointer is followed unchecked.
void BlockBehaviour::SaveEffectInfos() {
    auto& record = *block->blockInfo;
    record.debuffInfos.clear();
    for (const auto& d : debuffs) {
        d->info->stack = d->Stack;
        // The duration is written back just for debuffs that count their own; for the others the
        // record keeps the number it had.
        if (d->CountsOwnDuration())
            d->info->duration = d->Duration;
        record.debuffInfos.push_back(d->info);
    }
    record.buffInfos.clear();
    for (const auto& b : buffs) {
        b->info->stack = b->Stack;
        record.buffInfos.push_back(b->info);
    }
}

std::shared_ptr<Buff> BlockBehaviour::GetBuff(eBuff type) const {
    for (const auto& b : buffs)
        if (b && b->BuffType() == type)
            return b;
    return nullptr;
}

std::shared_ptr<Debuff> BlockBehaviour::GetDebuff(eDebuff type) const {
    for (const auto& d : debuffs)
        if (d && d->DebuffType() == type)
            return d;
    return nullptr;
}

// Sets the picture from the list alone, so it can be called again at any time with the same
// result. Kinds without a line here, such as Cripple and Lockdown, change nothing in it.
void BlockBehaviour::UpdateDebuffVisual() {
    const bool freeze = HasDebuff(eDebuff::Freeze);
    const bool flame = HasDebuff(eDebuff::Flame);
    const bool poison = HasDebuff(eDebuff::Poison);
    const bool broken = HasDebuff(eDebuff::Broken);
    const bool fireBreathing = HasDebuff(eDebuff::FireBreath);
    const bool shackled = HasDebuff(eDebuff::Shackles);
    const bool counter = HasDebuff(eDebuff::CounterAttack);
    Freeze(freeze);
    Flame(flame);
    Poison(poison);
    Broken(broken);
    ShowMarker(fireBreath, fireBreathing);
    ShowMarker(shackles, shackled);
    CounterAttack(counter);
}

// With active false the collider is switched on, so a refresh of a block that holds no Freeze
// makes it touchable again.
void BlockBehaviour::Freeze(bool active) {
    // Frozen resources cannot be touched; enemies keep their collider.
    if (BlockType() != eBlockType::enemy)
        if (platform::CircleCollider* c = object().getComponent<platform::CircleCollider>())
            c->setEnabled(!active);
    ShowMarker(freezeGo, active);
}

void BlockBehaviour::Flame(bool active) {
    if (IsSpecialBlock())
        return;
    ShowMarker(fireGo, active);
}

// White is the untinted state, so ending the poison replaces whatever colour the block had.
void BlockBehaviour::Poison(bool active) {
    SetColor(active ? "#DA67FF" : "#FFFFFF");
}

void BlockBehaviour::Broken(bool active) {
    if (!active)
        return; // broken for life
    switch (BlockType()) {
    case eBlockType::shield:
        ShowSprite("broken_shield");
        break;
    case eBlockType::sword:
        if (SwordBlock* sword = GetSwordBlock()) {
            // A magic_sword has no broken picture: the name stays null and the sprite is kept.
            const char* name = sword->GetWeaponType() == eWeaponType::sword   ? "broken_sword"
                               : sword->GetWeaponType() == eWeaponType::arrow ? "arrow_broken"
                                                                              : nullptr;
            if (name)
                ShowSprite(name);
        }
        break;
    default:
        break;
    }
}

void BlockBehaviour::FireBreath(bool active) {
    ShowMarker(fireBreath, active);
}

void BlockBehaviour::Shackles(bool active) {
    ShowMarker(shackles, active);
}

void BlockBehaviour::Confusion(bool active) {
    ShowMarker(confusion, active);
}

// Applies to Regular enemies alone; for other blocks and enemy types neither the flag nor the eyes
// change.
void BlockBehaviour::SetActiveImmune(bool active) {
    EnemyBlockBase* e = GetEnemyBlock();
    if (BlockType() != eBlockType::enemy || !e || e->GetEnemyType() != eEnemyType::Regular)
        return;
    e->immune = active;
    for (auto& eye : arrEyeLightGo)
        if (platform::SpriteRenderer* r = eye.get())
            r->material = active ? immuneMaterial : eyeMaterial;
}

} // namespace morvane
