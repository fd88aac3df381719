/*
 * Emits images from emitters that follow display objects, then moves, scales and fades them until
 * their life ends. Types are kept by name, and attach() ties one to an emitter with a rate,
 * duration and delay; start() resets the schedule, and update(), called once a frame, first
 * advances living particles and then emits those that have come due. Emitters refer to their
 * object and layer weakly, so neither is kept alive by an effect. Each particle points into the
 * type table, which therefore has to keep its entries at fixed addresses.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/FrameTrace.h"
#include "engine/display/TextureCache.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// The lower of the two fades wins where they overlap. With a life of 1000 and a fade-out of 300,
// an age of 850 leaves 150 ms and gives 0.5.
float alphaAt(const ParticleType& t, uint64_t age) {
    float a = 1;
    if (t.fadeInMs > 0 && age < t.fadeInMs)
        a = t.startAlpha + (1 - t.startAlpha) * (static_cast<float>(age) / t.fadeInMs);
    if (t.fadeOutMs > 0 && age + t.fadeOutMs > t.lifeMs) {
        // The ages are unsigned, so the test keeps an age past the life from wrapping round to a
        // huge remainder.
        uint64_t left = t.lifeMs > age ? t.lifeMs - age : 0;
        a = std::min(a, static_cast<float>(left) / static_cast<float>(t.fadeOutMs));
    }
    return std::clamp(a, 0.0f, 1.0f);
}
}  // namespace

ParticleSystem::ParticleSystem(const FrameClock& clock, TextureCache* textures, uint64_t seed)
    : m_clock(clock), m_textures(textures), m_random(seed), m_lastMs(clock.nowMs()) {}

ParticleSystem::~ParticleSystem() {
    clear();
}

void ParticleSystem::defineType(const ParticleType& type) {
    ParticleType t = type;
    // update() divides by the life, so it must not be zero. Redefining a type also changes its
    // living particles from their next update, since they read it through their pointer.
    t.lifeMs = std::max<uint64_t>(t.lifeMs, 1);
    // Particles point at their type, so a type is replaced in place, never moved.
    m_types[t.name] = t;
}

const ParticleType* ParticleSystem::type(const std::string& name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : &it->second;
}

ParticleSystem::EmitterId ParticleSystem::createEmitter(const DisplayObjectPtr& follow,
                                                        const GroupPtr& layer) {
    EmitterId id = m_nextId++;
    Emitter e;
    e.follow = follow;
    e.layer = layer;
    m_emitters.emplace(id, std::move(e));
    return id;
}

bool ParticleSystem::attach(EmitterId emitter, const std::string& typeName, float perSecond,
                            uint64_t durationMs, uint64_t delayMs) {
    auto it = m_emitters.find(emitter);
    // The rate must be positive because update() divides by it to find when each particle is due.
    if (it == m_emitters.end() || !type(typeName) || perSecond <= 0) return false;
    it->second.attachments.push_back({typeName, perSecond, durationMs, delayMs});
    return true;
}

void ParticleSystem::start(EmitterId emitter) {
    auto it = m_emitters.find(emitter);
    if (it == m_emitters.end()) return;
    Emitter& e = it->second;
    // Starting again while running restarts the schedule but leaves the particles already in
    // flight.
    e.emitting = true;
    e.startMs = m_clock.nowMs();
    for (auto& a : e.attachments) a.emitted = 0;
    // The first particles of an undelayed burst appear on the frame it starts.
    const uint64_t now = e.startMs;
    for (auto& a : e.attachments) {
        if (a.delayMs > 0) continue;
        if (const ParticleType* t = type(a.type)) {
            emit(e, *t, now);
            // Counted here so that update() does not emit the particle due at 0 ms a second time.
            a.emitted = 1;
        }
    }
}

// The empty image also marks the particle as dead, which update() relies on to erase it
// afterwards.
void ParticleSystem::retire(Particle& p) {
    if (p.image) p.image->removeSelf();
    p.image.reset();
}

void ParticleSystem::stop(EmitterId emitter) {
    auto it = m_emitters.find(emitter);
    if (it == m_emitters.end()) return;
    it->second.emitting = false;
    for (auto& p : it->second.particles) retire(p);
    it->second.particles.clear();
}

void ParticleSystem::removeEmitter(EmitterId emitter) {
    stop(emitter);
    m_emitters.erase(emitter);
}

void ParticleSystem::clear() {
    for (auto& [id, e] : m_emitters) {
        e.emitting = false;
        for (auto& p : e.particles) retire(p);
        e.particles.clear();
    }
}

bool ParticleSystem::isEmitting(EmitterId emitter) const {
    auto it = m_emitters.find(emitter);
    return it != m_emitters.end() && it->second.emitting;
}

size_t ParticleSystem::particleCount() const {
    size_t n = 0;
    for (const auto& [id, e] : m_emitters) n += e.particles.size();
    return n;
}

size_t ParticleSystem::particleCount(EmitterId emitter) const {
    auto it = m_emitters.find(emitter);
    return it == m_emitters.end() ? 0 : it->second.particles.size();
}

void ParticleSystem::emit(Emitter& e, const ParticleType& t, uint64_t now) {
    DisplayObjectPtr follow = e.follow.lock();
    // Without a followed object, or a layer or parent to draw in, no particle is made, though the
    // callers still count it as emitted.
    if (!follow) return;
    GroupPtr layer = e.layer.lock();
    Group* into = layer ? layer.get() : follow->parent();
    if (!into) return;
    // The emitter's place in the layer's coordinates, whatever lies between them.
    Point origin = follow->localToContent(0, 0);
    Point at = into->contentToLocal(origin.x, origin.y);

    // With direction 90 and spread 40, a draw of 0 gives 70 degrees and a draw of 0.5 gives 90.
    float angle =
        (t.direction + (static_cast<float>(m_random.random()) - 0.5f) * t.spread) * kPi / 180.0f;
    // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at half
    // the radius, which encloses a quarter of the disc. Without it they would crowd the centre.
    float r = t.emissionRadius * std::sqrt(static_cast<float>(m_random.random()));
    float ra = static_cast<float>(m_random.random()) * 2 * kPi;
    float speed = t.speed + t.speedVariation * static_cast<float>(m_random.random());

    std::shared_ptr<Image> img;
    if (t.sheet && t.sheet->frame(t.frame)) {
        img = std::make_shared<Image>(t.sheet, t.frame, t.width, t.height);
    } else {
        TexturePtr texture = m_textures && !t.image.empty() ? m_textures->load(t.image) : nullptr;
        img = std::make_shared<Image>(texture, t.width, t.height);
    }
    img->name = t.name;
    img->x = at.x + r * std::cos(ra);
    img->y = at.y + r * std::sin(ra);
    img->xScale = img->yScale = t.startScale;
    img->alpha = alphaAt(t, 0);
    img->blendMode = t.blend;
    into->insert(img);
    ++trace::counts().particlesEmitted;
    // The pointer to the type stays valid because std::map never moves its elements. Velocity is
    // kept as x and y parts so that gravity can simply be added.
    e.particles.push_back({img, &t, speed * std::cos(angle), speed * std::sin(angle), now});
}

void ParticleSystem::update() {
    const uint64_t now = m_clock.nowMs();
    const float dt = static_cast<float>(now - m_lastMs) / 1000.0f;
    m_lastMs = now;
    for (auto& [id, e] : m_emitters) {
        for (auto& p : e.particles) {
            const ParticleType& t = *p.type;
            uint64_t age = now - p.bornMs;
            // A particle whose layer was taken away by its screen is simply forgotten.
            if (age >= t.lifeMs || !p.image->parent()) {
                // Only marked here; erasing inside the loop would invalidate the iteration over
                // the vector.
                retire(p);
                continue;
            }
            // Gravity changes the velocity before the velocity moves the image, and both are
            // scaled by the frame's time, so speed does not depend on the frame rate.
            p.vx += t.gravityX * dt;
            p.vy += t.gravityY * dt;
            p.image->x += p.vx * dt;
            p.image->y += p.vy * dt;
            // The share of life used up: at 250 of 1000 ms, a scale going from 1 to 0 stands at
            // 0.75.
            float f = static_cast<float>(age) / static_cast<float>(t.lifeMs);
            float s = t.startScale + (t.endScale - t.startScale) * f;
            p.image->xScale = p.image->yScale = s;
            p.image->alpha = alphaAt(t, age);
        }
        std::erase_if(e.particles, [](const Particle& p) { return !p.image; });

        if (!e.emitting) continue;
        bool pending = false;
        for (auto& a : e.attachments) {
            const ParticleType* t = type(a.type);
            if (!t) continue;
            // A burst of d ms at n per second gives ceil(d * n / 1000) particles, evenly spread.
            const int total =
                std::max(1, static_cast<int>(std::ceil(a.durationMs * a.perSecond / 1000.0f)));
            const uint64_t since = now - e.startMs;
            // At 20 per second after a delay of 100, the third particle (emitted is 2) is due at
            // 200 ms. A long frame emits all that are overdue at once, each born now. They are
            // first moved on the next update, since the movement loop has already run.
            while (a.emitted < total) {
                uint64_t due = a.delayMs + static_cast<uint64_t>(a.emitted * 1000.0f / a.perSecond);
                if (due > since) break;
                emit(e, *t, now);
                ++a.emitted;
            }
            if (a.emitted < total) pending = true;
        }
        // This ends only the emission; particles already out live on to their own end.
        if (!pending) e.emitting = false;
        if (e.follow.expired()) e.emitting = false;
    }
}

}  // namespace engine
