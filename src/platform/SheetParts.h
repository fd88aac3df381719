// Pieces of the sheets our desktop services draw in the stage's system layer (the store's
// purchase sheet, the social login, the leaderboards): one veil and one kind of label.
#pragma once

#include <string>

#include "engine/display/Color.h"
#include "engine/display/Display.h"

namespace quivera {

// Over the whole visible screen, swallowing every touch: the game waits for the sheet.
engine::RectPtr addTouchVeil(engine::Display& d, engine::Group* parent, engine::Color color,
                             float margin = 0);

// A label that takes no touch; a left or right aligned one is placed by that edge.
engine::TextPtr addSheetText(engine::Display& d, engine::Group* parent, const std::string& text,
                             float x, float y, float size, const char* font, engine::Color color,
                             engine::TextAlign align = engine::TextAlign::Center, float width = 0);

}  // namespace quivera
