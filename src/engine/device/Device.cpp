/*
 * Settles the two folders once, in the constructor, and looks up the rest when asked, with nothing
 * cached. The name, identifier and language lookups step through fallbacks, so they still return
 * text when the system reports nothing. Links are noted in a list before any attempt to open them,
 * and a headless run stops there.
 */
#include "engine/device/Device.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

Device::Device(const DeviceOptions& o) : m_headless(o.headless) {
    std::error_code ec;
    if (o.dataDir) {
        m_documents = *o.dataDir;
    } else if (char* pref = SDL_GetPrefPath("Quivera", "Quivera")) {
        m_documents = pref;
        SDL_free(pref);
    } else {
        m_documents = fs::current_path(ec) / "data";
    }
    fs::create_directories(m_documents, ec);
    // With a chosen data folder, temporary files stay beside it so test runs do not meet.
    m_temporary = o.dataDir ? *o.dataDir / "tmp"
                            : fs::temp_directory_path(ec) / ("quivera-" + std::to_string(getuid()));
    fs::create_directories(m_temporary, ec);
    if (ec) SDL_Log("folder could not be made: %s", ec.message().c_str());
}

std::string Device::platformName() const {
    return SDL_GetPlatform();
}

std::string Device::platformVersion() const {
    struct utsname u;
    if (uname(&u) == 0) return u.release;
    return "";
}

std::string Device::model() const {
    return "Desktop";
}

std::string Device::name() const {
    // The zeroed array and the size less one keep a final zero byte, even if a long host name is
    // cut without one.
    char host[256] = {0};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) return host;
    return "desktop";
}

std::string Device::deviceId() const {
    std::ifstream in("/etc/machine-id");
    std::string id;
    if (in >> id && !id.empty()) return id;
    return name();
}

std::string Device::language() const {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied into a string first, because freeing the list frees the language text too.
        std::string lang = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!lang.empty()) return lang;
    }
    // LANG=it_IT.UTF-8 gives "it"; "C" and "POSIX" say nothing.
    if (const char* env = std::getenv("LANG")) {
        std::string s = env;
        // With no separator the whole value stays; "C.UTF-8" is cut to "C" and so rejected below.
        s = s.substr(0, s.find_first_of("_.@"));
        if (!s.empty() && s != "C" && s != "POSIX") return s;
    }
    return "en";
}

bool Device::openURL(const std::string& url) {
    // Recorded before any check, so empty and failed links are listed too.
    m_opened.push_back(url);
    if (m_headless || url.empty()) return !url.empty();
    if (SDL_OpenURL(url.c_str()) != 0) {
        SDL_Log("%s could not be opened: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
