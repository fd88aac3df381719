#include "engine/display/Fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Orbitron comes from the npm package @expo-google-fonts/orbitron; the others from DejaVu,
// which Debian installs with fonts-dejavu-core and fonts-dejavu-extra.
const std::map<std::string, std::string>& aliases() {
    static const std::map<std::string, std::string> table = {
        {"Orbitron-Light", "Orbitron_400Regular.ttf"},
        {"Orbitron-Regular", "Orbitron_400Regular.ttf"},
        {"Orbitron-Medium", "Orbitron_500Medium.ttf"},
        {"Orbitron-Bold", "Orbitron_700Bold.ttf"},
        {"Orbitron-Black", "Orbitron_900Black.ttf"},
        {fonts::SYSTEM, "DejaVuSans.ttf"},
        {fonts::SYSTEM_BOLD, "DejaVuSans-Bold.ttf"},
        {"HelveticaNeue", "DejaVuSans.ttf"},
        {"HelveticaNeue-Bold", "DejaVuSans-Bold.ttf"},
        {"HelveticaNeue-Light", "DejaVuSans-ExtraLight.ttf"},
    };
    return table;
}
}  // namespace

FontLibrary::FontLibrary(fs::path assetDir) {
    TTF_Init();  // SDL_ttf counts its users; the destructor gives this one back
    m_dirs.push_back(assetDir / "fonts");
    if (const char* src = std::getenv("QUIVERA_SOURCE_DIR"))
        m_dirs.push_back(fs::path(src) / "node_modules/@expo-google-fonts/orbitron");
    // The default asset folder is build/assets inside the source tree.
    m_dirs.push_back(assetDir.parent_path().parent_path() /
                     "node_modules/@expo-google-fonts/orbitron");
    m_dirs.push_back("/usr/share/fonts/truetype/dejavu");
}

FontLibrary::~FontLibrary() {
    for (auto& [k, f] : m_open)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

std::string FontLibrary::fileFor(const std::string& fontName) {
    auto it = aliases().find(fontName);
    if (it != aliases().end()) return it->second;
    if (fontName.size() > 4 && fontName.ends_with(".ttf")) return fontName;
    return aliases().at(fonts::SYSTEM);
}

fs::path FontLibrary::locate(const std::string& fontName) {
    std::string file = fileFor(fontName);
    auto it = m_located.find(file);
    if (it != m_located.end()) return it->second;
    fs::path found;
    for (const fs::path& d : m_dirs) {
        std::error_code ec;
        if (fs::is_regular_file(d / file, ec)) {
            found = d / file;
            break;
        }
    }
    if (found.empty())
        logWarning("font " + fontName + ": " + (m_dirs.front() / file).string() + " is missing");
    m_located[file] = found;
    return found;
}

TTF_Font* FontLibrary::get(const std::string& fontName, int pixelSize) {
    fs::path file = locate(fontName);
    if (file.empty()) {
        // Better the system font than no text at all.
        file = locate(fonts::SYSTEM);
        if (file.empty()) return nullptr;
    }
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(file.string(), pixelSize);
    auto it = m_open.find(key);
    if (it != m_open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    // Each size opens the file anew: a damaged one is reported once.
    if (!f && m_unreadable.insert(file.string()).second)
        logWarning("font " + file.string() + " cannot be opened: " + TTF_GetError());
    m_open[key] = f;
    return f;
}

}  // namespace engine
