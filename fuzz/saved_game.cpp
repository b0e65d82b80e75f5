// game_info.json: the saved game, with its polymorphic board cells.
#include "FuzzSupport.h"
#include "foundation/records/GameInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    morvane::fuzz::QuietLogs();
    morvane::fuzz::RoundTrip<morvane::GameInfo>(morvane::fuzz::Text(data, size));
    return 0;
}
