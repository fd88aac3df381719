// What an interface element draws, hears and touches with: the display, the sheets, the controls
// kit, the event bus and the scene manager. Every field is a reference, so a kit is passed and
// captured by value.
#pragma once

#include "engine/core/Events.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/Widgets.h"

namespace quivera {

class SpritesManager;

namespace ui {

struct Kit {
    engine::Display& display;
    SpritesManager& sprites;
    engine::Widgets& widgets;
    engine::EventBus& events;
    engine::SceneManager& scenes;
};

}  // namespace ui
}  // namespace quivera
