/*
 * Turns one picture by a fixed angle on a repeating timer whose id doubles as the running flag, so
 * a second start or stop does nothing.
 */
#include "engine/widget/Spinner.h"

#include <cmath>

namespace engine {

Spinner::Spinner(const WidgetContext& ctx, const SpinnerOptions& o)
    : m_ctx(ctx), m_delta(o.deltaAngle), m_every(o.incrementEvery > 0 ? o.incrementEvery : 1) {
    x = o.x;
    y = o.y;
    if (o.sheet && o.sheet->frame(o.frame)) {
        m_image = o.width > 0 && o.height > 0
                      ? std::make_shared<Image>(o.sheet, o.frame, o.width, o.height)
                      : std::make_shared<Image>(o.sheet, o.frame);
    } else {
        TexturePtr tex = o.file.empty() ? nullptr : ctx.display.textures().load(o.file);
        m_image = o.width > 0 && o.height > 0 ? std::make_shared<Image>(tex, o.width, o.height)
                                              : std::make_shared<Image>(tex);
    }
    insert(m_image);
}

Spinner::~Spinner() {
    stop();
}

void Spinner::start() {
    if (m_timer) return;
    // The callback holds a bare this, so the destructor has to cancel the timer. With a step of
    // 40, a picture at 320 reaches 360, which fmod brings back to 0.
    m_timer = m_ctx.timers.every(
        m_every, [this] { m_image->rotation = std::fmod(m_image->rotation + m_delta, 360.0f); });
}

void Spinner::stop() {
    if (!m_timer) return;
    m_ctx.timers.cancel(m_timer);
    m_timer = 0;
}

}  // namespace engine
