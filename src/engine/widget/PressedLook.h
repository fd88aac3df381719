// The kit's pressed look for tap listeners (tiles, rows, figures): while a finger that can still
// tap it is down, the object shrinks a little about its origin and everything in it darkens.
// The stage decides when (`DisplayObject::onPressed`); this only draws it.
#pragma once

#include "engine/display/DisplayObject.h"

namespace engine {

struct PressedLookOptions {
    float scale = 0.95f;  // 1 for objects whose origin is a corner (table rows)
    float shade = 0.78f;  // every colour inside is multiplied by this
};

void addPressedLook(DisplayObject& obj, PressedLookOptions options = {});

}  // namespace engine
