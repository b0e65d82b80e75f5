// The upgrade descriptions' expressions: a result, printed, evaluates to itself.
#include "FuzzSupport.h"
#include "platform/DecimalExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    std::optional<platform::Decimal> value = platform::evaluateDecimal(text);
    // Text that does not evaluate ends the run here without a finding.
    if (!value)
        return 0;
    const std::string printed = value->toString();
    std::optional<platform::Decimal> again = platform::evaluateDecimal(printed);
    // The printed texts are compared, not the decimals, so an equal number printed in another form
    // is a finding too.
    if (!again || again->toString() != printed)
        fuzz::Fail("a printed result does not evaluate to itself", printed);
    return 0;
}
