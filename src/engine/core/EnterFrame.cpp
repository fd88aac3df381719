/*
 * Keeps callbacks in a map keyed by rising ids, so walking the map gives the order of adding.
 * dispatch works from a copied list of ids and looks each one up again, which lets callbacks add
 * or remove others while it runs. A group wraps its callbacks in a pause check and remembers their
 * ids.
 */
#include "engine/core/EnterFrame.h"

#include <algorithm>

namespace engine {

FrameCallbackId EnterFrame::add(Callback fn) {
    FrameCallbackId id = m_nextId++;
    m_callbacks.emplace(id, std::move(fn));
    return id;
}

void EnterFrame::dispatch(const FrameEvent& e) {
    const FrameCallbackId firstNew = m_nextId;
    std::vector<FrameCallbackId> ids;
    for (const auto& [id, fn] : m_callbacks)
        if (id < firstNew) ids.push_back(id);
    for (FrameCallbackId id : ids) {
        auto it = m_callbacks.find(id);
        if (it == m_callbacks.end()) continue;
        auto fn = it->second;  // the callback may remove itself
        fn(e);
    }
}

FrameCallbackId FrameGroup::add(EnterFrame::Callback fn) {
    std::erase_if(m_ids, [this](FrameCallbackId id) { return !m_frames.has(id); });
    // The lambda shares the flag itself, so pauseAll also takes effect on callbacks already added.
    FrameCallbackId id = m_frames.add([paused = m_paused, fn = std::move(fn)](const FrameEvent& e) {
        if (!*paused) fn(e);
    });
    m_ids.push_back(id);
    return id;
}

void FrameGroup::remove(FrameCallbackId id) {
    m_frames.remove(id);
    std::erase(m_ids, id);
}

void FrameGroup::removeAll() {
    for (FrameCallbackId id : m_ids) m_frames.remove(id);
    m_ids.clear();
}

size_t FrameGroup::count() const {
    return static_cast<size_t>(std::count_if(
        m_ids.begin(), m_ids.end(), [this](FrameCallbackId id) { return m_frames.has(id); }));
}

}  // namespace engine
