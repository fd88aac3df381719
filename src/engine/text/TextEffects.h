// Per-character entrances and exits for bitmap texts: each letter moves, scales and fades in
// (or out) on its own tween, one after another with a delay per letter, in either order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Tweens.h"
#include "engine/text/BitmapText.h"

namespace engine {

enum class CharOrder { LeftToRight, RightToLeft };

struct CharAnimation {
    uint64_t delayMs = 0;    // before the first character
    uint64_t perCharMs = 0;  // between one character and the next
    uint64_t timeMs = 300;   // of each character's tween
    Easing easing = Easing::OutQuad;
    CharOrder order = CharOrder::LeftToRight;
    // The far state, relative to a character's place: where an entrance starts and an exit
    // ends. Scale 4 and alpha 0 grow a letter in from four times its size.
    float scale = 1;
    float alpha = 1;
    float dx = 0, dy = 0;
    float rotation = 0;
    // Characters are hidden before their entrance starts, and after their exit ends.
    bool hideOutside = true;
    // After the last character's tween; at once for a text without characters.
    std::function<void()> onComplete{};
};

// Every character comes from the far state to its place, full size and opaque.
std::vector<TweenId> animateIn(Tweens& tweens, BitmapText& text, const CharAnimation& a);
// Every character goes from where it is to the far state.
std::vector<TweenId> animateOut(Tweens& tweens, BitmapText& text, const CharAnimation& a);

}  // namespace engine
