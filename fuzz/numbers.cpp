// The number texts of the files and the curves: whatever reads as a number reads back the
// same from the text the game writes of it.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "platform/Numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace morvane;
    using namespace morvane::platform;
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    if (std::optional<int32_t> v = parseInt32(text); v && parseInt32(std::to_string(*v)) != v)
        fuzz::Fail("an int32 does not read back", text);
    if (std::optional<int64_t> v = parseInt64(text); v && parseInt64(std::to_string(*v)) != v)
        fuzz::Fail("an int64 does not read back", text);
    if (std::optional<double> v = parseReal(text)) {
        if (!std::isfinite(*v))
            fuzz::Fail("a real read as not finite", text);
        if (parseReal(jsonReal(*v)) != v || parseReal(shortForm(*v)) != v)
            fuzz::Fail("a double does not read back", jsonReal(*v));
        (void)displayForm(*v);
        (void)roundHalfEven(*v, 2);
        (void)toInt32(*v);
    }
    if (std::optional<float> v = parseFloat(text)) {
        if (!std::isfinite(*v))
            fuzz::Fail("a float read as not finite", text);
        if (parseFloat(jsonReal(*v)) != v || parseFloat(shortForm(*v)) != v)
            fuzz::Fail("a float does not read back", jsonReal(*v));
        (void)displayForm(*v);
    }
    // Any bit pattern of a double: its file text reads back to it.
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        if (std::isfinite(d) && parseReal(jsonReal(d)) != d)
            fuzz::Fail("a double's text does not read back", jsonReal(d));
    }
    return 0;
}
