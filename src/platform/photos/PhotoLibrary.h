// The device's photo library: a picture file handed over is kept among the player's photos.
// The desktop copies it into the user's pictures folder, under Quivera/, never over an earlier
// picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quivera {

class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;
    // Whether the picture is now in the library.
    virtual bool addPicture(const std::filesystem::path& file) = 0;
};

class DesktopPhotoLibrary : public PhotoLibrary {
public:
    using Now = std::function<int64_t()>;  // seconds since the epoch

    // folder: where the pictures go (Quivera/ is added); empty: picturesFolder().
    DesktopPhotoLibrary(std::filesystem::path folder, Now now);
    bool addPicture(const std::filesystem::path& file) override;

    const std::filesystem::path& folder() const { return m_folder; }
    // The user's pictures folder: XDG_PICTURES_DIR from the environment or from user-dirs.dirs
    // of the configuration folder, else ~/Pictures.
    static std::filesystem::path picturesFolder();
    // "qvcard-20260101-120000.png", then "qvcard-20260101-120000-2.png", ... (local time).
    static std::string pictureName(int64_t epochSec, int number);

private:
    std::filesystem::path m_folder;
    Now m_now;
};

}  // namespace quivera
