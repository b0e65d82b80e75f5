#pragma once
#include <filesystem>
#include <string>

namespace morvane::test {

struct CommandResult {
    int exitCode = -1;  // -1 when the command could not start or ended by a signal
    std::string output; // what it wrote to standard output (and whatever the command redirects there)
};

// Runs a shell command line to its end and keeps its output and exit code.
CommandResult RunCommand(const std::string& command);

// Whether a program of that name is on the PATH.
bool HaveTool(const std::string& tool);
// A whole file's text; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);

} // namespace morvane::test
