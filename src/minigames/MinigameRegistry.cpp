/*
 * Resolves a module name to a factory through one fixed table, so the check for a name and the
 * building of its module always agree. A new minigame needs its header included here and a row in
 * the table.
 */
#include "minigames/MinigameRegistry.h"

#include <functional>
#include <utility>

#include "minigames/ChatGame.h"
#include "minigames/DinnerGame.h"
#include "minigames/DoorsGame.h"
#include "minigames/FashionGame.h"
#include "minigames/MemoryGame.h"
#include "minigames/TemplateGame.h"
#include "minigames/WinkGame.h"

namespace quivera {

namespace {

using Factory = std::unique_ptr<Minigame> (*)(const MinigameServices&);

// Gives each constructor the same plain function signature, so that a table of pointers can hold
// them all.
template <typename T>
std::unique_ptr<Minigame> make(const MinigameServices& services) {
    return std::make_unique<T>(services);
}

// The skeleton is listed so tests can host it; no catalogue record names it.
const std::pair<const char*, Factory> MODULES[] = {
    {"ChatGame", &make<ChatGame>},     {"DinnerGame", &make<DinnerGame>},
    {"DoorsGame", &make<DoorsGame>},   {"FashionGame", &make<FashionGame>},
    {"MemoryGame", &make<MemoryGame>}, {"TemplateGame", &make<TemplateGame>},
    {"WinkGame", &make<WinkGame>},
};

// Scans the table in order and compares the text exactly, case included; an empty or unknown name
// falls through to null.
Factory find(const std::string& filename) {
    for (const auto& [name, factory] : MODULES)
        if (filename == name) return factory;
    return nullptr;
}

}  // namespace

bool hasMinigame(const std::string& filename) {
    return find(filename) != nullptr;
}

std::unique_ptr<Minigame> createMinigame(const std::string& filename,
                                         const MinigameServices& services) {
    Factory f = find(filename);
    return f ? f(services) : nullptr;
}

}  // namespace quivera
