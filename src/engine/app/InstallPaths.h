// Where an installed copy keeps its data: <prefix>/share/quivera beside <prefix>/bin/quivera.
// Found from the running program's own place, so a prefix copied elsewhere still works.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// <folder of the program>/../share/quivera when it holds built assets, else nothing (a run
// from the build folder).
std::optional<std::filesystem::path> installedDataDir();

// The same rule for a given program folder.
std::optional<std::filesystem::path> installedDataDirBeside(const std::filesystem::path& binDir);

}  // namespace engine
