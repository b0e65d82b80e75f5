/*
 * Checks that dotted versions are compared piece by piece as numbers, and that malformed pieces
 * are refused.
 */
#include <gtest/gtest.h>

#include "foundation/core/VersionComparer.h"

using morvane::VersionComparer;

TEST(VersionComparer, Table) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // Numbers decide, so 1.10 beats 1.9; absent pieces count as 0; and 2.x wins on its first piece
    // before x matters.
    const Case kCases[] = {
        {"1.0.6", "1.0.6", 0},  {"1.0.5", "1.0.6", -1}, {"1.1", "1.0.9", 1}, {"1.0", "1.0.0", 0},
        {"1.10", "1.9", 1},     {"1.10.0", "1.9.9", 1}, {"2", "1.9.9", 1},   {" 1 .+2", "1.2", 0},
        {"0.9.5", "1.0.6", -1}, {"1.0.0.1", "1.0", 1},  {"-1", "0", -1},     {"2.x", "1.0", 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(VersionComparer::CompareVersions(c.a, c.b), c.result);
    }
}

TEST(VersionComparer, MalformedPieces) {
    for (const char* bad : {"1..0", "1.a", "", "1.0.99999999999", "1,0", "0x1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VersionComparer::TryCompareVersions(bad, "1.0.0").has_value());
        // Here the malformed text comes second, so both argument positions are covered.
        EXPECT_THROW(VersionComparer::CompareVersions("1.0.0", bad), std::invalid_argument);
    }
    EXPECT_EQ(VersionComparer::Main(), "0.9.5 is less than 1.0.6");
}
