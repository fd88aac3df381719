// Small particle effects: particle types (picture, size, speed, spread, opacity and scale over
// a life time) and emitters that follow a display object and burst their attached types for a
// while. Particles are images in a layer, moved each frame and removed when their life ends.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/ImageSheet.h"

namespace engine {

class FrameClock;
class TextureCache;

struct ParticleType {
    std::string name{};
    std::string image{};  // relative to the asset folder; no picture draws nothing
    // Or a frame of a sheet (1-based), taken before `image`: particles of one sheet drawn in a
    // row go out as one draw call.
    ImageSheetPtr sheet{};
    int frame = 0;
    float width = 20, height = 20;
    // Points per second: each particle gets speed plus up to speedVariation more.
    float speed = 50, speedVariation = 0;
    // Directions in degrees (0 to the right, 90 down); 360 leaves in any direction.
    float direction = 0, spread = 360;
    // Particles start anywhere within this distance of the emitter.
    float emissionRadius = 0;
    uint64_t lifeMs = 1000;
    // Opacity goes from startAlpha to 1 over fadeInMs, and to 0 over the last fadeOutMs.
    float startAlpha = 1;
    uint64_t fadeInMs = 200, fadeOutMs = 300;
    // Scale goes from startScale to endScale over the whole life.
    float startScale = 1, endScale = 1;
    // Points per second squared, y down.
    float gravityX = 0, gravityY = 0;
    BlendMode blend = BlendMode::Normal;
};

class ParticleSystem {
public:
    using EmitterId = uint64_t;

    // `textures` may be null (tests): particles are then laid out but draw nothing.
    ParticleSystem(const FrameClock& clock, TextureCache* textures, uint64_t seed = 1);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void defineType(const ParticleType& type);
    const ParticleType* type(const std::string& name) const;

    // An emitter at the object's position; its particles go into `layer`, or into the object's
    // parent when no layer is given. It follows the object while the object lives.
    EmitterId createEmitter(const DisplayObjectPtr& follow, const GroupPtr& layer = nullptr);
    // Bursts the type at `perSecond` for `durationMs` after `delayMs` each time the emitter
    // starts; false for an unknown emitter or type.
    bool attach(EmitterId emitter, const std::string& typeName, float perSecond,
                uint64_t durationMs, uint64_t delayMs = 0);
    void start(EmitterId emitter);
    // Stops emitting and removes the emitter's particles at once.
    void stop(EmitterId emitter);
    // Stops it and forgets it.
    void removeEmitter(EmitterId emitter);
    // Every particle of every emitter off the screen (a minigame closing).
    void clear();

    bool isEmitting(EmitterId emitter) const;
    size_t particleCount() const;
    size_t particleCount(EmitterId emitter) const;

    // Moves, fades and retires particles and emits what is due; once a frame.
    void update();

private:
    struct Attachment {
        std::string type;
        float perSecond;
        uint64_t durationMs, delayMs;
        int emitted = 0;
    };
    struct Particle {
        std::shared_ptr<Image> image;
        const ParticleType* type;
        float vx, vy;
        uint64_t bornMs;
    };
    struct Emitter {
        std::weak_ptr<DisplayObject> follow;
        std::weak_ptr<Group> layer;
        std::vector<Attachment> attachments;
        bool emitting = false;
        uint64_t startMs = 0;
        std::vector<Particle> particles;
    };

    void emit(Emitter& e, const ParticleType& type, uint64_t now);
    static void retire(Particle& p);

    const FrameClock& m_clock;
    TextureCache* m_textures;
    Random m_random;
    std::map<std::string, ParticleType> m_types;
    std::map<EmitterId, Emitter> m_emitters;
    EmitterId m_nextId = 1;
    uint64_t m_lastMs = 0;
};

}  // namespace engine
