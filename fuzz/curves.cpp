// The balance curves: one number a line, a comma read as a full stop.
#include "FuzzSupport.h"
#include "foundation/data/BalanceManager.h"
#include "platform/Numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    std::vector<BalanceManager::LineFailure> failures;
    const std::vector<double> curve = BalanceManager::ParseCurve(text, &failures);
    // Written back one value a line, the curve reads the same.
    std::string written;
    for (double v : curve)
        written += platform::shortForm(v) + "\n";
    std::vector<BalanceManager::LineFailure> again;
    if (BalanceManager::ParseCurve(written, &again) != curve || !again.empty())
        fuzz::Fail("a curve does not read back", written);
    return 0;
}
