#pragma once
#include <string>

namespace morvane {

// The text of a difficulty's name key on the record screens; any other value gives Normal's.
const char* DifficultyKey(int difficulty);

} // namespace morvane
