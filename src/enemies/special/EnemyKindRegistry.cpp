/*
 * Maps each listed enemy type to a function that builds its block from a saved or new record. The
 * table holds only functions, so no enemy exists until a caller looks up a type and invokes its
 * entry with a record. Most entries go through `make`, which hands the record on as it is; the two
 * rare kinds go through `makeRare`, which first checks the record's class. Either way the caller
 * gets a shared pointer to the common base, so it needs no knowledge of the concrete class.
 */
#include "enemies/special/EnemyKindRegistry.h"

#include <memory>
#include <stdexcept>

#include "enemies/RegularEnemyBlock.h"
#include "enemies/special/SpecialEnemyAcidic.h"
#include "enemies/special/SpecialEnemyAlchemist.h"
#include "enemies/special/SpecialEnemyAlpha.h"
#include "enemies/special/SpecialEnemyArmoured.h"
#include "enemies/special/SpecialEnemyAssessin.h"
#include "enemies/special/SpecialEnemyBlitter.h"
#include "enemies/special/SpecialEnemyBloodSeeker.h"
#include "enemies/special/SpecialEnemyBoss.h"
#include "enemies/special/SpecialEnemyBrute.h"
#include "enemies/special/SpecialEnemyChaotic.h"
#include "enemies/special/SpecialEnemyCorrosive.h"
#include "enemies/special/SpecialEnemyDarkSanta.h"
#include "enemies/special/SpecialEnemyDefiler.h"
#include "enemies/special/SpecialEnemyDevourer.h"
#include "enemies/special/SpecialEnemyDoppelganger.h"
#include "enemies/special/SpecialEnemyFlame.h"
#include "enemies/special/SpecialEnemyFleeing.h"
#include "enemies/special/SpecialEnemyFreezing.h"
#include "enemies/special/SpecialEnemyGolden.h"
#include "enemies/special/SpecialEnemyGreasy.h"
#include "enemies/special/SpecialEnemyHealer.h"
#include "enemies/special/SpecialEnemyInvisible.h"
#include "enemies/special/SpecialEnemyKamikaze.h"
#include "enemies/special/SpecialEnemyLich.h"
#include "enemies/special/SpecialEnemyMage.h"
#include "enemies/special/SpecialEnemyMagnetic.h"
#include "enemies/special/SpecialEnemyMeatShield.h"
#include "enemies/special/SpecialEnemyMimicGrove.h"
#include "enemies/special/SpecialEnemyOverseer.h"
#include "enemies/special/SpecialEnemyPoisonous.h"
#include "enemies/special/SpecialEnemyPumpkinKing.h"
#include "enemies/special/SpecialEnemySealer.h"
#include "enemies/special/SpecialEnemySpiked.h"
#include "enemies/special/SpecialEnemyThief.h"
#include "enemies/special/SpecialEnemyTrampling.h"
#include "enemies/special/SpecialEnemyUnfortunate.h"
#include "enemies/special/SpecialEnemyUnstable.h"
#include "enemies/special/SpecialEnemyVampire.h"
#include "enemies/special/SpecialEnemyVengeful.h"
#include "foundation/core/EnemyEnums.h"

namespace morvane {
namespace {

using Info = std::shared_ptr<EnemyBlockInfo>;

// Each Kind must derive from EnemyBlock and have a constructor that accepts the shared record, or
// its row in the table does not compile. The record's class is not checked here, so a kind that
// needs fields beyond EnemyBlockInfo belongs with makeRare.
template <class Kind> std::shared_ptr<EnemyBlock> make(const Info& info) {
    return std::make_shared<Kind>(info);
}

// The rare kinds take their own record class; another record cannot carry their state.
template <class Kind, class Record> std::shared_ptr<EnemyBlock> makeRare(const Info& info) {
    // The cast shares ownership with `info` instead of copying the record, so the enemy and the
    // caller work on the same data. It gives null when the object is not a Record or derived from
    // one.
    auto typed = std::dynamic_pointer_cast<Record>(info);
    // Fails when the enemy is built, not when the table is filled. A DarkSanta entry given a plain
    // EnemyBlockInfo throws here, with the expected record name and the type number in the
    // message; given a DarkSantaBlockInfo it goes on.
    if (!typed)
        throw std::invalid_argument("잘못된 레코드 타입입니다: " + std::string(Record::JsonStaticTypeName()) +
                                    " expected for enemy type " + std::to_string(info->enemyType));
    // Passes the typed pointer, so the kind's constructor can take its own record class and needs
    // no cast.
    return std::make_shared<Kind>(typed);
}

} // namespace

// The map is const, so look types up with find or at; operator[] would not compile. A type without
// a row has no entry, and the caller has to handle that.
const std::map<eEnemyType, EnemyBlock::EnemyBlockBuilder::Constructor>& EnemyKindRegistry() {
    // Built on the first call and kept until the program ends, which makes the returned reference
    // lasting and avoids depending on the start-up order of other globals. The language guarantees
    // a single initialisation even when threads call together. A new kind needs its include and
    // one row here; a type listed twice would still give one entry, with no error. Some keys and
    // classes differ in name, such as Flaming with SpecialEnemyFlame and Freeze with
    // SpecialEnemyFreezing.
    static const std::map<eEnemyType, EnemyBlock::EnemyBlockBuilder::Constructor> table = {
        {eEnemyType::Regular, make<RegularEnemyBlock>},
        {eEnemyType::Boss, make<SpecialEnemyBoss>},
        {eEnemyType::Spiked, make<SpecialEnemySpiked>},
        {eEnemyType::Golden, make<SpecialEnemyGolden>},
        {eEnemyType::Healer, make<SpecialEnemyHealer>},
        {eEnemyType::Invisible, make<SpecialEnemyInvisible>},
        {eEnemyType::Acidic, make<SpecialEnemyAcidic>},
        {eEnemyType::Flaming, make<SpecialEnemyFlame>},
        {eEnemyType::Freeze, make<SpecialEnemyFreezing>},
        {eEnemyType::Poisonous, make<SpecialEnemyPoisonous>},
        {eEnemyType::Kamikaze, make<SpecialEnemyKamikaze>},
        {eEnemyType::Overseer, make<SpecialEnemyOverseer>},
        {eEnemyType::Corrosive, make<SpecialEnemyCorrosive>},
        {eEnemyType::Thief, make<SpecialEnemyThief>},
        {eEnemyType::Chaotic, make<SpecialEnemyChaotic>},
        {eEnemyType::Mage, make<SpecialEnemyMage>},
        {eEnemyType::Assassin, make<SpecialEnemyAssessin>},
        {eEnemyType::Doppelganger, make<SpecialEnemyDoppelganger>},
        {eEnemyType::Alchemist, make<SpecialEnemyAlchemist>},
        {eEnemyType::Unstable, make<SpecialEnemyUnstable>},
        {eEnemyType::Vampire, make<SpecialEnemyVampire>},
        {eEnemyType::Vengeful, make<SpecialEnemyVengeful>},
        {eEnemyType::Trampling, make<SpecialEnemyTrampling>},
        {eEnemyType::Greasy, make<SpecialEnemyGreasy>},
        {eEnemyType::Alpha, make<SpecialEnemyAlpha>},
        {eEnemyType::Magnetic, make<SpecialEnemyMagnetic>},
        {eEnemyType::Brute, make<SpecialEnemyBrute>},
        {eEnemyType::Armoured, make<SpecialEnemyArmoured>},
        {eEnemyType::Devourer, make<SpecialEnemyDevourer>},
        {eEnemyType::Defiler, make<SpecialEnemyDefiler>},
        {eEnemyType::MeatShield, make<SpecialEnemyMeatShield>},
        {eEnemyType::Fleeing, make<SpecialEnemyFleeing>},
        {eEnemyType::Lich, make<SpecialEnemyLich>},
        {eEnemyType::Sealer, make<SpecialEnemySealer>},
        {eEnemyType::BloodSeeker, make<SpecialEnemyBloodSeeker>},
        {eEnemyType::Unfortunate, make<SpecialEnemyUnfortunate>},
        {eEnemyType::MimicGrove, make<SpecialEnemyMimicGrove>},
        {eEnemyType::Blitter, make<SpecialEnemyBlitter>},
        {eEnemyType::PumpkinKing, makeRare<SpecialEnemyPumpkinKing, PumpkinKingEnemyBlockInfo>},
        {eEnemyType::DarkSanta, makeRare<SpecialEnemyDarkSanta, DarkSantaBlockInfo>},
    };
    return table;
}

} // namespace morvane
