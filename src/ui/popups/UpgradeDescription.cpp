/*
 * Turns an upgrade's localised text into the description on an offer. Text without an arrow only
 * gets its value filled in; text with one is either stripped of its marker or split at the first
 * arrow into a label and an expression to evaluate.
 */
#include "ui/popups/UpgradeDescription.h"

#include "foundation/core/Debug.h"
#include "platform/DecimalExpression.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace morvane {
namespace {

constexpr std::string_view kArrow = ">>";
constexpr std::string_view kMarker = "x>>x";

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text isn't replaced again. The searched text must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string freshForm(const std::string& desc, const std::string& value) {
    return platform::format(replaceAll(desc, kMarker, ""), value);
}

} // namespace

std::string UpgradeDescriptionText(const std::string& desc, std::optional<float> carried, float val) {
    const std::string value = platform::displayForm(val);
    const size_t arrow = desc.find(kArrow);
    if (arrow == std::string::npos)
        return platform::format(desc, value);
    if (!carried)
        return freshForm(desc, value);
    const std::string current = platform::displayForm(*carried);
    // With \"Armour piercing x>>x+{0}\", carried 2 and value 3, the label becomes \"Armour
    // piercing 2\", the expression \"2+3\" and the result \"Armour piercing 2>>5\".
    std::string label = desc.substr(0, arrow);
    if (!label.empty() && label.back() == 'x')
        label.replace(label.size() - 1, 1, current);
    const std::string expression =
        replaceAll(replaceAll(desc.substr(arrow + kArrow.size()), "x", current), "{0}", value);
    const std::optional<platform::Decimal> next = platform::evaluateDecimal(expression);
    if (!next) {
        Debug::LogWarning("upgrade text: the expression \"" + expression + "\" of \"" + desc +
                          "\" does not evaluate; the plain value is shown");
        return freshForm(desc, value);
    }
    return label + std::string(kArrow) + next->toString();
}

} // namespace morvane
