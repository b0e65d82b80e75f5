// The saved hero (characterInfo) and the saved run (dungeonInfo) read alone, as the cloud copy
// and the menu's repairs handle them; the first byte chooses which.
#include "FuzzSupport.h"
#include "foundation/records/GameInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    if (std::optional<fuzz::Choice> input = fuzz::Choose(data, size)) {
        if (input->loader & 1)
            fuzz::RoundTrip<DungeonInfo>(input->text);
        else
            fuzz::RoundTrip<CharacterInfo>(input->text);
    }
    return 0;
}
