// Avatars on screen: the figure model mirrored into 17 part layers and the underwear, tinted
// multiplicatively, and saved as the two pictures every other screen shows (full figure, face).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "catalog/AvatarFigure.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace engine {
class Display;
class Random;
}  // namespace engine

namespace quivera {

class Avatar : public engine::Group {
public:
    static constexpr float WIDTH = 205, HEIGHT = 333;
    // The face picture's square, in the figure's points from its top-left corner.
    static constexpr float FACE_X = 10, FACE_Y = 30, FACE_SIZE = 186;

    Avatar(engine::Display& display, AvatarFigure figure, std::filesystem::path documentsDir);

    void addItem(const std::string& category, int index);
    void removeItem(const std::string& category);
    void tint(const std::string& category, const Colour& colour);
    bool isComplete() const { return m_figure.isComplete(); }
    void randomize(engine::Random& random);
    // Writes "<base>.png" and "<base>_face.png" in the documents folder; the base is "avatar"
    // for the player, else the avatar's name. False when a file could not be written.
    bool save(bool isPlayer);

    const AvatarFigure& figure() const { return m_figure; }
    const std::map<std::string, int>& items() const { return m_figure.items(); }
    const std::map<std::string, Colour>& tints() const { return m_figure.tints(); }
    const std::string& gender() const { return m_figure.gender(); }
    // The part layer's image, or nullptr while it shows nothing.
    engine::Image* layerImage(const std::string& layer) const;
    engine::Group* layer(const std::string& layer) const;
    bool showsLowerUnderwear() const;
    bool showsUpperUnderwear() const;
    // How many part and underwear pictures the figure holds now.
    int loadedImages() const;

private:
    // Brings the layers in line with the model: images of a removed item go at once.
    void sync();

    engine::Display& m_display;
    AvatarFigure m_figure;
    std::filesystem::path m_documentsDir;
    std::map<std::string, std::shared_ptr<engine::Group>> m_layers;
    std::map<std::string, std::string> m_shown;  // layer -> file now loaded
    std::shared_ptr<engine::Group> m_nude;
    engine::ImagePtr m_nudeLower, m_nudeUpper;
};

using AvatarPtr = std::shared_ptr<Avatar>;

class AvatarManager {
public:
    AvatarManager(engine::Display& display, engine::Random& random,
                  std::filesystem::path documentsDir);

    int getRandomItem(const std::string& category, const std::string& gender);
    // With a name a random figure (a housemate), without one the gender's basic figure. The
    // avatar is not on any group yet.
    AvatarPtr createAvatar(const std::optional<std::string>& name, const std::string& gender);

    // The base name of the player's own pictures; a housemate's are under the housemate's name.
    static constexpr const char* PLAYER_FIGURE = "avatar";

    // The pictures a saved figure is shown by.
    std::filesystem::path figurePath(const std::string& base) const;
    std::filesystem::path facePath(const std::string& base) const;

private:
    engine::Display& m_display;
    engine::Random& m_random;
    std::filesystem::path m_documentsDir;
};

}  // namespace quivera
