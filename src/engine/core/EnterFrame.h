// Per-frame callbacks: called once per update (60 a second) with the frame's time and the time
// since the previous frame. FrameGroup lets an owner remove all of its callbacks at once.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

using FrameCallbackId = uint64_t;

struct FrameEvent {
    uint64_t timeMs = 0;
    uint64_t deltaMs = 0;
    uint64_t frame = 0;
};

class EnterFrame {
public:
    using Callback = std::function<void(const FrameEvent&)>;

    FrameCallbackId add(Callback fn);
    bool remove(FrameCallbackId id) { return m_callbacks.erase(id) != 0; }
    void removeAll() { m_callbacks.clear(); }
    bool has(FrameCallbackId id) const { return m_callbacks.count(id) != 0; }
    size_t count() const { return m_callbacks.size(); }

    // Calls every callback in the order they were added; one added now waits for the next frame.
    void dispatch(const FrameEvent& e);

private:
    std::map<FrameCallbackId, Callback> m_callbacks;
    FrameCallbackId m_nextId = 1;
};

class FrameGroup {
public:
    explicit FrameGroup(EnterFrame& frames) : m_frames(frames) {}
    ~FrameGroup() { removeAll(); }
    FrameGroup(const FrameGroup&) = delete;
    FrameGroup& operator=(const FrameGroup&) = delete;

    FrameCallbackId add(EnterFrame::Callback fn);
    void remove(FrameCallbackId id);
    void removeAll();
    // While paused the group's callbacks are skipped (frames are not made up afterwards).
    void pauseAll() { *m_paused = true; }
    void resumeAll() { *m_paused = false; }
    size_t count() const;

private:
    EnterFrame& m_frames;
    std::vector<FrameCallbackId> m_ids;
    std::shared_ptr<bool> m_paused = std::make_shared<bool>(false);
};

}  // namespace engine
