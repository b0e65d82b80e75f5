/*
 * Walks the version string once, accepting nothing but decimal digits and dots, and requires
 * exactly two dots in it.
 */
#include <gtest/gtest.h>

#include "platform/Version.h"

namespace morvane::platform {

TEST(Version, ComesFromTheBuildAsThreeNumbers) {
    const std::string& v = version();
    int dots = 0;
    for (char c : v) {
        if (c == '.')
            ++dots;
        else
            EXPECT_TRUE(c >= '0' && c <= '9') << v;
    }
    EXPECT_EQ(dots, 2) << v;
}

} // namespace morvane::platform
