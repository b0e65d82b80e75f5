#pragma once
#include <string>
#include <vector>

namespace morvane {

// Checks the packaged content as a whole: every table parses, every id range is complete,
// the tables' cross-references hold, and every balance curve exists, parses without a
// warning, is finite and keeps its limits. Reads through ResourceText, so a test can point it
// at a fixture. Loads the data tables into DataManager as a side effect.
class ContentCheck {
public:
    // One line per problem; empty when the content is sound.
    static std::vector<std::string> Run();
};

} // namespace morvane
