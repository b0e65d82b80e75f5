// Visual templates and screen layouts, as the resources or a content download hold them.
#include "FuzzSupport.h"
#include "platform/services/Templates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    platform::Templates templates;
    if (templates.addFromJson(fuzz::Text(data, size), "fuzz")) {
        (void)templates.names();
        (void)templates.loadProblems();
    }
    return 0;
}
