// game_log.json, written indented, and sent as it is with a score submission.
#include "FuzzSupport.h"
#include "foundation/records/HighScoreInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    fuzz::RoundTrip<GameLogInfo>(fuzz::Text(data, size), platform::json::Indented);
    return 0;
}
