#pragma once
#include <optional>
#include <string>

namespace morvane {

// The description of an upgrade offer. The localised text carries its formula as the marker
// "x>>x" and an expression in x and {0} ("Armour piercing x>>x+{0}"): an upgrade the item
// already carries at value c shows "Armour piercing c>>" and the evaluated expression; a fresh
// one shows the text with the marker removed and {0} filled ("Armour piercing +v"). Only the
// marker's and the expression's x are the value: the label's own letters stay as written. An
// expression that does not evaluate is logged and falls back to the fresh form.
std::string UpgradeDescriptionText(const std::string& desc, std::optional<float> carried, float val);

} // namespace morvane
