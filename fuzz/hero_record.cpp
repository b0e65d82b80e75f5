// The saved hero (characterInfo) and the saved run (dungeonInfo) read alone, as the cloud copy
// and the menu's repairs handle them; the first byte chooses which.
#include "FuzzSupport.h"
#include "foundation/records/GameInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    if (size == 0)
        return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    if (data[0] & 1)
        fuzz::RoundTrip<DungeonInfo>(text);
    else
        fuzz::RoundTrip<CharacterInfo>(text);
    return 0;
}
