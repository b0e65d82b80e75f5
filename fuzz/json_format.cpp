// The JSON reader and writer under every saved file: a document read and written reads back
// to the same document, compact and indented alike.
#include "FuzzSupport.h"
#include "platform/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    namespace json = platform::json;
    fuzz::QuietLogs();
    json::Result first = json::parse(fuzz::Text(data, size));
    if (!first.hasValue())
        return 0;
    for (unsigned format : {unsigned(json::Compact), unsigned(json::Indented)}) {
        const std::string once = json::write(first.value(), format);
        json::Result second = json::parse(once);
        if (!second.hasValue())
            fuzz::Fail("a written document does not read back", once);
        if (json::write(second.value(), format) != once)
            fuzz::Fail("a document changed on its way through the text", once);
    }
    return 0;
}
