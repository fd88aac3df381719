// The screen tutorials: the first time the player reaches the avatar creator, the house or the
// activities, a few pictures laid over the screen point at its controls, one per touch. A
// tutorial is recorded as seen only once its last picture has been passed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "engine/core/Tweens.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace engine {
class Display;
class SceneManager;
}  // namespace engine

namespace quivera {

class PersistentDataManager;
class SpritesManager;

class HelpManager {
public:
    static constexpr uint64_t FADE_IN_MS = 200;
    static constexpr uint64_t FADE_OUT_MS = 250;
    static constexpr float PICTURE_SCALE = 4.f / 3.f;
    // The sheet of a step's picture. Each screen's tutorial has its own, so a tutorial holds only
    // its own pictures and lets them go when it ends; the house's large pages have one each, so
    // only the page on screen is held.
    static std::string sheetFor(const std::string& sceneId, int step);

    // Where a step's picture is centred, in content points.
    struct Position {
        float x = 0, y = 0;
    };

    HelpManager(engine::Display& display, engine::Tweens& tweens, engine::EventBus& events,
                const engine::SceneManager& scenes, SpritesManager& sprites,
                PersistentDataManager& store);
    ~HelpManager();
    HelpManager(const HelpManager&) = delete;
    HelpManager& operator=(const HelpManager&) = delete;

    // Starts the current screen's tutorial, unless it has none or it was completed before.
    void showOverlay();
    // A touch ended on the tutorial: the next picture, or the end of the tutorial.
    void goToNextStep();
    // The step's group: the blank layer over the visible screen with the picture on it.
    engine::GroupPtr createStep(const std::string& sceneId, int step);
    // Builds the step, puts it above everything and fades the picture in.
    void showStep(const std::string& sceneId, int step);
    // Takes the tutorial off the screen at once.
    void destroyOverlay();
    // Fades the tutorial out, then destroys it.
    void hideOverlay();

    // The screens that have a tutorial and the positions of their steps (from step 1). Worked
    // out once for the screen's shape, and again only if the window changes shape.
    const std::map<std::string, std::vector<Position>>& helpSteps();

    engine::Group* overlay() const { return m_overlay.get(); }
    engine::Image* picture() const { return m_picture.get(); }
    int step() const { return m_step; }
    const std::string& sceneId() const { return m_sceneId; }
    bool isFadingOut() const { return m_fadingOut; }

private:
    struct Shape {
        float left = 0, top = 0, width = 0, height = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape currentShape() const;
    void computeSteps(const Shape& s);

    engine::Display& m_display;
    const engine::SceneManager& m_scenes;
    SpritesManager& m_sprites;
    PersistentDataManager& m_store;
    std::map<std::string, std::vector<Position>> m_helpSteps;
    Shape m_stepsShape;
    bool m_stepsReady = false;
    engine::GroupPtr m_overlay;
    engine::ImagePtr m_picture;
    engine::TweenGroup m_tweens;
    std::string m_sceneId;
    int m_step = 0;
    bool m_fadingOut = false;
    bool m_finished = false;  // the last step was passed: the overlay is fading out for good
    engine::Subscription m_resized;
};

}  // namespace quivera
