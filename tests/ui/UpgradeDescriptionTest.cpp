/*
 * Runs a table of description templates through UpgradeDescriptionText and compares each result
 * with the exact text expected. The rows cover two outcomes: the carried value and the next one
 * joined by >>, or the plain form with only {0} filled in.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ui/popups/UpgradeDescription.h"

namespace morvane {
namespace {

struct Case {
    const char* name;
    const char* desc;
    // Stands for x in the expression; nullopt means nothing is carried yet, which selects the
    // plain form.
    std::optional<float> carried;
    float val;
    const char* shown;
};

// For the Luck row, x is 2 and {0} is 3, so 2+2*3 gives 8. The plain form drops the x>>x and keeps
// the rest, so a failed x>>x/{0} with 0 reads /0.
const Case kCases[] = {
    {"a fresh upgrade shows the plain value", "Armour piercing x>>x+{0}", std::nullopt, 1,
     "Armour piercing +1"},
    {"a carried one shows the value and the next", "Armour piercing x>>x+{0}", 2, 1, "Armour piercing 2>>3"},
    {"whole numbers stay whole", "Base damage x>>x+{0}", 2, 3, "Base damage 2>>5"},
    {"a decimal operand keeps its places", "Gold per coin x>>x+{0}", 0.5f, 0.5f, "Gold per coin 0.5>>1.0"},
    {"the label's own x is no value", "Max armour x>>x+{0}", 2, 3, "Max armour 2>>5"},
    {"every x of the expression is the value", "Luck x>>x+x*{0}", 2, 3, "Luck 2>>8"},
    {"a fresh one keeps the label's x", "Max armour x>>x+{0}", std::nullopt, 3, "Max armour +3"},
    {"a text without the marker only fills {0}", "Exactly {0} more", 2, 4, "Exactly 4 more"},
    {"a division that does not end takes 28 digits", "Third x>>x/{0}", 1, 3,
     "Third 1>>0.3333333333333333333333333333"},
    {"a syntax error falls back to the plain form", "Broken x>>x+{0})", 2, 1, "Broken +1)"},
    {"a division by zero falls back", "Split x>>x/{0}", 1, 0, "Split /0"},
    {"words after the expression fall back", "Thorns x>>x+{0} damage", 1, 2, "Thorns +2 damage"},
};

TEST(UpgradeDescription, ShowsTheCurrentAndNextValueOrThePlainValue) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UpgradeDescriptionText(c.desc, c.carried, c.val), c.shown);
    }
}

} // namespace
} // namespace morvane
