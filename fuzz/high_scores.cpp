// highscore_info.json, and app_info.json beside it.
#include "FuzzSupport.h"
#include "foundation/records/HighScoreInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    // Both record types try the same text independently: one refusing it does not keep the other
    // from running.
    fuzz::RoundTrip<HighScoreInfo>(text);
    fuzz::RoundTrip<AppInfo>(text, platform::json::Indented);
    return 0;
}
