// Rich text of the tables and the localisation: tags parsed, markup taken off; an escaped text
// shows exactly as it was written.
#include "FuzzSupport.h"
#include "platform/Text.h"
#include "platform/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    using namespace morvane::platform;
    fuzz::QuietLogs();
    const std::string text(fuzz::Text(data, size));
    for (bool rich : {true, false}) {
        (void)parseRichText(text, rich);
        (void)richTextPlain(text, rich);
    }
    const std::string escaped = escapeRichText(text);
    if (richTextPlain(escaped, true) != richTextPlain(text, false))
        fuzz::Fail("an escaped text does not show as written", text);
    return 0;
}
