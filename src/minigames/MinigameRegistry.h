// The minigame modules of this build by the catalogue's `filename`: the host builds the one a
// record names, and the chooser offers only what the build has.
#pragma once

#include <memory>
#include <string>

namespace quivera {

class Minigame;
struct MinigameServices;

// Whether the build has a module of this name.
bool hasMinigame(const std::string& filename);
// A new module, or null for a name the build does not have.
std::unique_ptr<Minigame> createMinigame(const std::string& filename,
                                         const MinigameServices& services);

}  // namespace quivera
