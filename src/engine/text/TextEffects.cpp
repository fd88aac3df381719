/*
 * Builds the tweens that carry each glyph image of a bitmap text between its home and the far
 * state of a CharAnimation. Both public functions share one loop, which picks a glyph by reading
 * order, staggers its delay and hands the tween getters and setters for six of the image's fields.
 * An entrance first puts the glyph in the far state; an exit leaves it as it stands.
 */
#include "engine/text/TextEffects.h"

namespace engine {

namespace {

TweenProperty prop(float* field, float to) {
    return TweenProperty{[field] { return *field; }, [field](float v) { *field = v; }, to};
}

std::vector<TweenId> animate(Tweens& tweens, BitmapText& text, const CharAnimation& a, bool in) {
    std::vector<TweenId> ids;
    const int n = text.numGlyphs();
    if (n == 0) {
        if (a.onComplete) a.onComplete();
        return ids;
    }
    for (int k = 0; k < n; ++k) {
        // Glyph indices are 1-based while k counts from 0: with 5 glyphs, left to right visits 1
        // to 5 and right to left 5 to 1.
        const int index = a.order == CharOrder::LeftToRight ? k + 1 : n - k;
        std::shared_ptr<Image> g = text.glyphAt(index);
        Image* raw = g.get();
        const Point home = text.homeOf(index);
        TweenOptions options;
        options.target = raw;
        options.alive = g;
        options.watchAlive = true;
        options.timeMs = a.timeMs;
        // With delayMs 100 and perCharMs 50, the third glyph (k = 2) starts at 200 ms.
        options.delayMs = a.delayMs + a.perCharMs * k;
        options.easing = a.easing;
        if (in) {
            raw->x = home.x + a.dx;
            raw->y = home.y + a.dy;
            raw->xScale = raw->yScale = a.scale;
            raw->alpha = a.alpha;
            raw->rotation = a.rotation;
            if (a.hideOutside) raw->isVisible = false;
            options.onStart = [raw] { raw->isVisible = true; };
            options.properties = {prop(&raw->x, home.x), prop(&raw->y, home.y),
                                  prop(&raw->xScale, 1), prop(&raw->yScale, 1),
                                  prop(&raw->alpha, 1),  prop(&raw->rotation, 0)};
        } else {
            options.properties = {prop(&raw->x, home.x + a.dx), prop(&raw->y, home.y + a.dy),
                                  prop(&raw->xScale, a.scale),  prop(&raw->yScale, a.scale),
                                  prop(&raw->alpha, a.alpha),   prop(&raw->rotation, a.rotation)};
        }
        // All tweens last equally long and start in order of k, so the final k ends last and alone
        // carries the callback.
        const bool last = k == n - 1;
        const bool hideAfter = !in && a.hideOutside;
        std::function<void()> done = last ? a.onComplete : nullptr;
        options.onComplete = [raw, hideAfter, done] {
            if (hideAfter) raw->isVisible = false;
            if (done) done();
        };
        ids.push_back(tweens.add(std::move(options)));
    }
    return ids;
}

}  // namespace

std::vector<TweenId> animateIn(Tweens& tweens, BitmapText& text, const CharAnimation& a) {
    return animate(tweens, text, a, true);
}

std::vector<TweenId> animateOut(Tweens& tweens, BitmapText& text, const CharAnimation& a) {
    return animate(tweens, text, a, false);
}

}  // namespace engine
