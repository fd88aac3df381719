// A small scene that shows the engine's pieces together: a tappable button that pulses, a
// sideways scroll view of pictures, a bitmap title whose letters drop in, a looping tween and
// a few physics balls in a box. Everything it draws is made here, so it needs no assets.
#pragma once

#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Charset.h"
#include "engine/widget/Widgets.h"

namespace engine::samples {

class SampleScene : public Scene {
public:
    static constexpr int BALLS = 8;

    void create(const Params& params) override;
    void willEnter(const Params& params) override;
    void exit() override;
    void destroy() override;

    int taps() const { return m_taps; }
    PhysicsWorld* world() { return m_world.get(); }

private:
    void buildButton();
    void buildStrip();
    void buildBox();
    void dropBall(float x, float y);
    void breathe(bool dim);

    std::unique_ptr<Widgets> m_widgets;
    std::unique_ptr<PhysicsWorld> m_world;
    CharsetLibrary m_charsets;
    std::shared_ptr<BitmapText> m_title;
    std::shared_ptr<Group> m_button;
    std::shared_ptr<Text> m_counter;
    std::shared_ptr<Rect> m_glow;
    TexturePtr m_ballTexture, m_tileTexture;
    int m_taps = 0;
    int m_ballsDropped = 0;
};

// A charset drawn from a TrueType font at run time (capitals, digits and a few signs), for
// samples and tests that run without the game's built font.
CharsetPtr makeCharsetFromFont(Display& display, const std::string& fontName, int pixelSize);

}  // namespace engine::samples
