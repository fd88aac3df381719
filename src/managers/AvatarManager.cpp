/*
 * Draws a figure model as a stack of picture layers and writes it out as two PNG files. Avatar
 * passes each change to its AvatarFigure and then runs sync(), which compares the model with what
 * the layers hold and loads or drops pictures to match. Saving renders the group itself, then cuts
 * the face out of the file just written. AvatarManager supplies the display, the random generator
 * and the folder, and builds the same file names that save() writes.
 */
#include "managers/AvatarManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "catalog/AvatarCatalog.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"

namespace quivera {

namespace {
engine::Color toColor(const Colour& c) {
    return {float(c[0]), float(c[1]), float(c[2]), 1};
}
const engine::Color WHITE{1, 1, 1, 1};
}  // namespace

Avatar::Avatar(engine::Display& display, AvatarFigure figure, std::filesystem::path documentsDir)
    : m_display(display), m_figure(std::move(figure)), m_documentsDir(std::move(documentsDir)) {
    // A clear sheet the size of the canvas: the figure keeps its 205 x 333 bounds (for saving and
    // for taps) even where a part picture is missing.
    auto sheet = m_display.newRect(this, 0, 0, WIDTH, HEIGHT);
    sheet->name = "sheet";
    sheet->setFillColor(0, 0, 0, 0);
    // Made before the loop, which inserts it halfway through the layers. Its place in the stack
    // depends on that moment, since groups inserted later are drawn above it.
    m_nude = std::make_shared<engine::Group>();
    m_nude->name = "nude";
    for (const std::string& name : AvatarFigure::layerOrder()) {
        auto layerGroup = std::make_shared<engine::Group>();
        layerGroup->name = name;
        insert(layerGroup);
        m_layers[name] = layerGroup;
        // Underwear is worn on the skin: above the body, under every garment.
        if (name == AvatarFigure::UNDERWEAR_BELOW) insert(m_nude);
    }
    m_nudeLower = m_display.newImageRect(m_nude.get(), AvatarCatalog::NUDE_LOWER, WIDTH, HEIGHT);
    // For other genders m_nudeUpper stays null, so each use of it checks first.
    if (m_figure.gender() == "F")
        m_nudeUpper =
            m_display.newImageRect(m_nude.get(), AvatarCatalog::NUDE_UPPER, WIDTH, HEIGHT);
    sync();
}

// Pictures are reloaded only where the wanted file differs from the one shown, while tints and
// visibility are set again on each call. Whatever changes m_figure has to call this afterwards, or
// the screen keeps the old figure.
void Avatar::sync() {
    for (const std::string& name : AvatarFigure::layerOrder()) {
        auto& group = *m_layers[name];
        const std::string& wanted = m_figure.layerImage(name);
        std::string& shown = m_shown[name];
        if (wanted != shown) {
            group.removeAll();  // the old picture's texture goes with its last user
            shown.clear();
            // The name is recorded only once the picture has loaded. After a failed load the layer
            // stays empty and the next sync tries again.
            if (!wanted.empty() && m_display.newImageRect(&group, wanted, WIDTH, HEIGHT))
                shown = wanted;
        }
        if (group.numChildren() > 0) {
            auto tint = m_figure.layerTint(name);
            // Children count from 1. White multiplies to no change, so a layer whose tint is gone
            // returns to its picture's own colours.
            group.child(1)->setFillColor(tint ? toColor(*tint) : WHITE);
        }
        // An empty group would count as a point at the origin in the figure's bounds.
        group.isVisible = group.numChildren() > 0;
    }
    if (m_nudeLower) m_nudeLower->isVisible = m_figure.showsLowerUnderwear();
    if (m_nudeUpper) m_nudeUpper->isVisible = m_figure.showsUpperUnderwear();
    // Has to follow the two lines above, whose results it reads: with neither piece showing, the
    // whole group is hidden.
    m_nude->isVisible = showsLowerUnderwear() || showsUpperUnderwear();
}

void Avatar::addItem(const std::string& category, int index) {
    m_figure.addItem(category, index);
    sync();
}

void Avatar::removeItem(const std::string& category) {
    m_figure.removeItem(category);
    sync();
}

void Avatar::tint(const std::string& category, const Colour& colour) {
    m_figure.tint(category, colour);
    sync();
}

void Avatar::randomize(engine::Random& random) {
    m_figure.randomize(random);
    sync();
}

engine::Image* Avatar::layerImage(const std::string& layerName) const {
    auto it = m_layers.find(layerName);
    if (it == m_layers.end() || it->second->numChildren() == 0) return nullptr;
    return dynamic_cast<engine::Image*>(it->second->child(1));
}

engine::Group* Avatar::layer(const std::string& layerName) const {
    auto it = m_layers.find(layerName);
    return it == m_layers.end() ? nullptr : it->second.get();
}

bool Avatar::showsLowerUnderwear() const {
    return m_nudeLower && m_nudeLower->isVisible;
}
bool Avatar::showsUpperUnderwear() const {
    return m_nudeUpper && m_nudeUpper->isVisible;
}

// Counts the underwear pictures even while they are hidden, but not the clear sheet.
int Avatar::loadedImages() const {
    int n = 0;
    for (const auto& [name, group] : m_layers) n += group->numChildren();
    return n + m_nude->numChildren();
}

// The face is cut from the finished figure file, so a failure on the figure ends the work before
// any face is written. A false result can therefore leave a new figure beside an old or absent
// face.
bool Avatar::save(bool isPlayer) {
    // A figure without a name falls back to the player's base name and writes over the player's
    // pictures.
    const std::string base = isPlayer ? std::string("avatar") : m_figure.name().value_or("avatar");
    std::error_code ec;
    std::filesystem::create_directories(m_documentsDir, ec);
    const auto figureFile = m_documentsDir / (base + ".png");
    const auto faceFile = m_documentsDir / (base + "_face.png");

    // The figure is written as drawn, at full size whatever the screen does with it.
    const float sx = xScale, sy = yScale, rot = rotation, a = alpha;
    const bool visible = isVisible;
    xScale = yScale = 1;
    rotation = 0;
    alpha = 1;
    isVisible = true;
    // The clear sheet spans the canvas, so the figure's bounds are exactly 205 x 333 points.
    bool ok = m_display.save(*this, figureFile);
    // Restored before the result is looked at, so a failed write doesn't leave the figure on
    // screen at full size and unrotated.
    xScale = sx, yScale = sy, rotation = rot, alpha = a, isVisible = visible;
    if (!ok) {
        engine::logWarning("avatar: cannot write " + figureFile.string());
        return false;
    }

    SDL_Surface* full = IMG_Load(figureFile.string().c_str());
    if (!full) {
        engine::logWarning("avatar: cannot read back " + figureFile.string());
        return false;
    }
    // The file may hold more than one pixel per point, so the scale is measured from its width. At
    // 410 pixels the scale is 2, and the face becomes a 372-pixel square at (20, 60). Adding 0.5
    // rounds to the nearest pixel.
    const float perPoint = float(full->w) / WIDTH;
    SDL_Rect src{int(FACE_X * perPoint + 0.5f), int(FACE_Y * perPoint + 0.5f),
                 int(FACE_SIZE * perPoint + 0.5f), int(FACE_SIZE * perPoint + 0.5f)};
    SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_RGBA32);
    bool faceOk = false;
    if (face) {
        // With blending off the blit copies pixels together with their alpha, so the clear parts
        // of the figure stay clear in the face picture.
        SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(full, &src, face, nullptr);
        faceOk = IMG_SavePNG(face, faceFile.string().c_str()) == 0;
        SDL_FreeSurface(face);
    }
    SDL_FreeSurface(full);
    if (!faceOk) engine::logWarning("avatar: cannot write " + faceFile.string());
    return faceOk;
}

AvatarManager::AvatarManager(engine::Display& display, engine::Random& random,
                             std::filesystem::path documentsDir)
    : m_display(display), m_random(random), m_documentsDir(std::move(documentsDir)) {}

int AvatarManager::getRandomItem(const std::string& category, const std::string& gender) {
    return AvatarFigure::getRandomItem(m_random, category, gender);
}

AvatarPtr AvatarManager::createAvatar(const std::optional<std::string>& name,
                                      const std::string& gender) {
    return std::make_shared<Avatar>(m_display, AvatarFigure::create(m_random, name, gender),
                                    m_documentsDir);
}

std::filesystem::path AvatarManager::figurePath(const std::string& base) const {
    return m_documentsDir / (base + ".png");
}

std::filesystem::path AvatarManager::facePath(const std::string& base) const {
    return m_documentsDir / (base + "_face.png");
}

}  // namespace quivera
