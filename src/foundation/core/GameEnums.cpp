/*
 * Turns names into buff and debuff values and treats those values as bit sets: adding and
 * combining OR bits together, separating walks the EnumNames table and picks out the parts. The
 * public functions forward to shared templates, so buffs and debuffs follow the same rules.
 */
#include "foundation/core/GameEnums.h"

namespace morvane {
namespace GameEnums {
namespace {
template <class E> E fromStringDeclared(std::string_view text, E fallback) {
    auto parsed = ParseEnum<E>(text);
    // Parsing alone is not enough: a parsed value that is not declared also gives the fallback.
    if (!parsed || !IsDefined(*parsed))
        return fallback;
    return *parsed;
}
template <class E> std::vector<E> separate(E composite) {
    std::vector<E> out;
    for (const auto& e : EnumNames<E>::entries) {
        // A zero entry has no bit to test, so None is never listed as a part.
        if (int(e.value) == 0)
            continue;
        // One shared bit is enough. With entries 1, 2 and 4, composite 5 gives 1, then 4.
        if ((int(composite) & int(e.value)) != 0)
            out.push_back(e.value);
    }
    return out; // the tables are in ascending order of value
}
template <class E> E combine(const std::vector<E>& parts) {
    int v = 0;
    for (E p : parts)
        v |= int(p);
    return E(v);
}
} // namespace

eBuff GetBuffFromString(std::string_view buffName) {
    return fromStringDeclared(buffName, eBuff::None);
}
eDebuff GetDebuffFromString(std::string_view debuffName) {
    return fromStringDeclared(debuffName, eDebuff::None);
}
eBuff AddBuff(eBuff current, eBuff added) {
    return current | added;
}
eDebuff AddDebuff(eDebuff current, eDebuff added) {
    return current | added;
}
std::vector<eBuff> SeparateCompositeBuff(eBuff composite) {
    return separate(composite);
}
std::vector<eDebuff> SeparateCompositeDebuff(eDebuff composite) {
    return separate(composite);
}
eBuff CombineSeparateBuff(const std::vector<eBuff>& buffs) {
    return combine(buffs);
}
eDebuff CombineSeparateDebuff(const std::vector<eDebuff>& debuffs) {
    return combine(debuffs);
}
} // namespace GameEnums

GameSceneLibrarySounds SoundTypeConverter::ConvertString2eSoundType(std::string_view name) {
    auto parsed = ParseEnum<GameSceneLibrarySounds>(name);
    return parsed ? *parsed : GameSceneLibrarySounds::potionstart1;
}

} // namespace morvane
