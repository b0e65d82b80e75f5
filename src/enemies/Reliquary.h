#pragma once
#include <memory>
#include <string>

#include "board/BlockBehaviour.h"
#include "board/BoardServices.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace morvane {

// Stands on the coin a dead Lich left. It counts the announced player turns and, on the
// second one after it was made, the Lich rises in the same cell one generation further.
class Reliquary : public platform::Component {
public:
    int cooldown = 1; // not saved: a restored reliquary counts again
    platform::Handle<BlockBehaviour> behaviour;

    // Places the reliquary coin of the record in its cell with its look and this component.
    static BlockBehaviour* CreateReliquary(std::shared_ptr<CoinBlockInfo> record);
    // This component on the coin, added when it has none yet.
    static Reliquary& Attach(BlockBehaviour& coin);

    void Start() override;
    void OnDestroy() override;
    void UpdateTurnEventHandler(short type, const std::string& text);

private:
    void BringBackLich();
};

// Every reliquary coin the board places (a saved one rebuilt, a Lich killed by a board effect)
// gets its reliquary here.
class ReliquaryRebuilder : public IReliquaryRebuilder {
public:
    void AttachReliquary(BlockBehaviour& coin) override { Reliquary::Attach(coin); }
};

// A Lich the board killed next to a coin leaves its reliquary, counting down sooner.
class LichReliquaries : public ILichReliquaries {
public:
    void BecomeReliquary(BlockBehaviour& lich, int cooldownReduction) override;
};

} // namespace morvane
