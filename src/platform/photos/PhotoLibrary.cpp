/*
 * Copies a picture file into a Quivera folder under the user's pictures folder, with a name made
 * from the local time. The pictures folder is settled once, at construction, while the Quivera
 * folder is made sure of on each call. The clock is read once per call and only the number changes
 * from try to try, so pictures of the same second take the first free number. Failures are logged
 * and come back as false.
 */
#include "platform/photos/PhotoLibrary.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace quivera {

namespace {
constexpr int MAX_NUMBER = 1000;  // pictures of one second

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file ("$HOME/Immagini"), or empty.
std::string fromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        // Only a line that starts with the key counts, so a commented-out line is passed over; the
        // first match is the answer.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With home /home/u, $HOME/Immagini becomes /home/u/Immagini; substr(5) drops the five
        // characters of $HOME.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return {};
}
}  // namespace

DesktopPhotoLibrary::DesktopPhotoLibrary(std::filesystem::path folder, Now now)
    : m_folder(folder.empty() ? picturesFolder() : std::move(folder)), m_now(std::move(now)) {}

std::filesystem::path DesktopPhotoLibrary::picturesFolder() {
    const std::string home = env("HOME");
    std::string dir = env("XDG_PICTURES_DIR");
    if (dir.empty()) {
        std::string config = env("XDG_CONFIG_HOME");
        if (config.empty() && !home.empty()) config = home + "/.config";
        if (!config.empty())
            dir = fromUserDirs(std::filesystem::path(config) / "user-dirs.dirs", home);
    }
    // A relative answer is not a folder of the user's; the default is.
    if (dir.empty() || dir.front() != '/')
        dir = (home.empty() ? std::string(".") : home) + "/Pictures";
    return dir;
}

std::string DesktopPhotoLibrary::pictureName(int64_t epochSec, int number) {
    std::time_t t = static_cast<std::time_t>(epochSec);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = std::string("qvcard-") + stamp;
    if (number > 1) name += "-" + std::to_string(number);
    return name + ".png";
}

bool DesktopPhotoLibrary::addPicture(const std::filesystem::path& file) {
    const std::filesystem::path dir = m_folder / "Quivera";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories also returns false when the folder is already there, so ec decides, not
    // the return value.
    if (ec) {
        engine::logWarning("photos: cannot make " + dir.string() + ": " + ec.message());
        return false;
    }
    const int64_t now = m_now ? m_now() : static_cast<int64_t>(std::time(nullptr));
    for (int n = 1; n <= MAX_NUMBER; ++n) {
        const std::filesystem::path target = dir / pictureName(now, n);
        // Copying without overwrite fails on a name already taken, even one taken meanwhile.
        if (std::filesystem::copy_file(file, target, std::filesystem::copy_options::none, ec))
            return true;
        // A taken name moves on to the next number; another error, such as a full disk, would most
        // likely meet the next number too, so it ends the search.
        if (ec != std::errc::file_exists) {
            engine::logWarning("photos: cannot copy " + file.string() + " to " + target.string() +
                               ": " + ec.message());
            // Clears away what a broken copy may have left. ec is reused here, so the log line has
            // to come first.
            std::filesystem::remove(target, ec);
            return false;
        }
    }
    engine::logWarning("photos: every name of this second is taken in " + dir.string());
    return false;
}

}  // namespace quivera
