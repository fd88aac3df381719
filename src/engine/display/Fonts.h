// The game's named fonts: one alias table from the names screens use ("Orbitron-Bold", the
// system font...) to font files, looked up in the asset folder first, then in the source tree's
// npm fonts and the system's DejaVu folder. Opened fonts are kept by file and pixel size.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Names for the platform fonts, as screens pass them.
namespace fonts {
inline constexpr const char* SYSTEM = "systemFont";
inline constexpr const char* SYSTEM_BOLD = "systemFontBold";
}  // namespace fonts

class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path assetDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file name an alias stands for (unknown names fall back to the system font).
    static std::string fileFor(const std::string& fontName);
    // The font file found on this machine, or empty.
    std::filesystem::path locate(const std::string& fontName);
    // A font at a pixel size; nullptr when no file can be opened (logged once).
    TTF_Font* get(const std::string& fontName, int pixelSize);

    // Pixels per point of the display; text is rasterised at this density so it stays sharp.
    float pixelScale() const { return m_pixelScale; }
    void setPixelScale(float s) { m_pixelScale = s; }

private:
    std::vector<std::filesystem::path> m_dirs;
    std::map<std::string, std::filesystem::path> m_located;
    std::map<std::pair<std::string, int>, TTF_Font*> m_open;
    std::set<std::string> m_unreadable;
    float m_pixelScale = 1;
};

}  // namespace engine
