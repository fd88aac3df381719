#include "engine/app/InstallPaths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

namespace engine {

std::optional<std::filesystem::path> installedDataDirBeside(const std::filesystem::path& binDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = (binDir / ".." / "share" / "quivera").lexically_normal();
    // The sprites are what every screen needs; a folder without them is not an install.
    if (!fs::is_directory(dir / "sprites", ec)) return std::nullopt;
    return dir;
}

std::optional<std::filesystem::path> installedDataDir() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path bin(base);
    SDL_free(base);
    return installedDataDirBeside(bin);
}

}  // namespace engine
