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

    void Start() override;
    void OnDestroy() override;
    void UpdateTurnEventHandler(short type, const std::string& text);

private:
    void BringBackLich();
};

// The board rebuilds saved reliquary coins through this.
class ReliquaryRebuilder : public IReliquaryRebuilder {
public:
    void CreateReliquary(std::shared_ptr<CoinBlockInfo> record) override {
        Reliquary::CreateReliquary(record);
    }
};

} // namespace morvane
