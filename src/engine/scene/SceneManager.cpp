/*
 * Moves the app between scenes and overlays, one change at a time. A request runs the phases of
 * the scenes concerned and hands their views to runTransition(), whose callback ends the change
 * and calls finish(). m_busy is set meanwhile, so further requests wait in m_queue and purges of
 * the scenes involved in m_pendingPurges until finish() takes them up. A goto also rests the
 * textures of hidden scenes and wakes those of the scene being entered.
 */
#include "engine/scene/SceneManager.h"

#include <SDL2/SDL_log.h>
#include <SDL2/SDL_surface.h>

#include <unordered_set>

#include "engine/app/App.h"
#include "engine/display/Image.h"
#include "engine/display/TextureCache.h"

namespace engine {

namespace {
// Big enough to cover any screen around the content area.
RectPtr makeTouchSink(const char* name) {
    auto r = std::make_shared<Rect>(20000.f, 20000.f);
    r->x = Display::contentCenterX;
    r->y = Display::contentCenterY;
    r->name = name;
    r->fillColor = {0, 0, 0, 0};
    r->isHitTestable = true;
    r->onTouch = [](const TouchEvent&) { return true; };
    r->onTap = [](const TapEvent&) { return true; };
    return r;
}
}  // namespace

SceneManager::SceneManager(App& app)
    : m_app(app),
      m_sceneLayer(std::make_shared<Group>()),
      m_overlayLayer(std::make_shared<Group>()),
      m_veil(makeTouchSink("overlayVeil")),
      m_blocker(makeTouchSink("transitionBlocker")) {
    m_sceneLayer->name = "sceneLayer";
    m_overlayLayer->name = "overlayLayer";
    Stage& stage = app.display().stage();
    stage.insert(1, m_sceneLayer);
    stage.insert(2, m_overlayLayer);
}

SceneManager::~SceneManager() {
    // The frame callback and the transition tweens hold this, so they are removed before the
    // scenes are torn down.
    if (m_preparer) m_app.enterFrame().remove(m_preparer);
    m_app.tweens().cancelTarget(this);
    m_app.tweens().cancelTarget(m_veil.get());
    m_queue.clear();
    if (m_overlay) {
        m_overlay->cancelOwned();
        m_overlay->destroy();
        m_overlay.reset();
    }
    for (auto& [name, e] : m_entries)
        if (e.scene) destroyScene(e);
    m_sceneLayer->removeSelf();
    m_overlayLayer->removeSelf();
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    m_entries[name].factory = std::move(factory);
}

Scene* SceneManager::currentScene() const {
    return getScene(m_current);
}

Scene* SceneManager::getScene(const std::string& name) const {
    if (m_overlay && m_overlayName == name) return m_overlay.get();
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : it->second.scene.get();
}

std::unique_ptr<Scene> SceneManager::make(const std::string& name, bool overlay) {
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->second.factory) return nullptr;
    std::unique_ptr<Scene> s = it->second.factory();
    if (s) s->attach(m_app, name, overlay);
    return s;
}

// Undoes what the transitions animate, since a zoom, for one, leaves the view it hides at scale 0.
// Values the scene itself set on these fields are lost too.
void SceneManager::resetView(Group& v) {
    v.alpha = 1;
    v.xScale = v.yScale = 1;
    v.x = v.y = 0;
}

void SceneManager::enqueue(std::function<void()> request) {
    m_queue.push_back(std::move(request));
}

void SceneManager::gotoScene(const std::string& name, SceneOptions o) {
    if (!isRegistered(name)) {
        SDL_Log("gotoScene: no scene named %s", name.c_str());
        return;
    }
    if (m_busy) {
        enqueue([this, name, o] { doGoto(name, o); });
        return;
    }
    doGoto(name, o);
}

// Wakes the resting pictures of a scene built earlier, so that they are made over the coming
// frames. One frame callback serves all calls.
void SceneManager::prepare(const std::string& name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->second.scene) return;
    it->second.scene->view().forEachPicture([this](const TexturePtr& t) {
        if (!t->isResting()) return;
        t->wake();
        m_preparing.push_back(t);
    });
    if (m_preparing.empty() || m_preparer) return;
    m_preparer = m_app.enterFrame().add([this](const FrameEvent&) { makePreparedTextures(); });
}

void SceneManager::makePreparedTextures() {
    // A few megabytes a frame keep the frame smooth; none is waited for.
    constexpr double BUDGET_BYTES = 4 << 20;
    // The budget is checked before each texture, so one of 2048 x 2048 (16 MB at 4 bytes a pixel)
    // still gets its turn. Of 512 x 512 ones, 1 MB each, four are made and the fifth waits.
    double made = 0;
    std::erase_if(m_preparing, [&](const std::weak_ptr<Texture>& weak) {
        TexturePtr t = weak.lock();
        if (!t || !t->isDecoding() || t->isResting()) return true;  // gone, made, or let go again
        if (made >= BUDGET_BYTES || !t->isDecoded()) return false;
        t->ready();
        made += 4.0 * t->pixelWidth * t->pixelHeight;
        return true;
    });
    if (m_preparing.empty()) {
        m_app.enterFrame().remove(m_preparer);
        m_preparer = 0;
    }
}

// The leaving and entering scenes are exempt, so a scene rests one change after it was left: going
// from menu to game to shop, the menu's textures rest on the way to the shop.
void SceneManager::restHiddenScenes(const std::string& leaving, const std::string& entering) {
    std::unordered_set<const Group*> resting;
    for (auto& [name, e] : m_entries)
        if (e.scene && name != leaving && name != entering && !e.scene->view().isVisible)
            resting.insert(&e.scene->view());
    if (resting.empty()) return;
    // A picture that anything else on the stage holds stays: it may show at any moment.
    std::unordered_set<const Texture*> kept;
    auto keep = [&](const TexturePtr& t) { kept.insert(t.get()); };
    for (const DisplayObjectPtr& layer : m_app.display().stage().children()) {
        if (layer != m_sceneLayer) {
            layer->forEachPicture(keep);
            continue;
        }
        for (const DisplayObjectPtr& view : m_sceneLayer->children())
            if (!resting.count(static_cast<const Group*>(view.get()))) view->forEachPicture(keep);
    }
    for (const Group* view : resting)
        view->forEachPicture([&](const TexturePtr& t) {
            if (!kept.count(t.get())) t->rest();
        });
}

void SceneManager::doGoto(const std::string& name, const SceneOptions& o) {
    m_busy = true;
    // m_busy is already set, so what the parent asks for in overlayEnded() is queued behind this
    // change.
    if (m_overlay) closeOverlayNow();
    restHiddenScenes(m_current, name);
    prepare(name);

    Entry& entry = m_entries[name];
    Scene* prev = currentScene();
    GroupPtr still;
    // With dropLeaving the old scene is destroyed before the next one's create(), and for an
    // animated effect a picture taken beforehand stands in for its view. prev becomes null, so the
    // exit below is not run twice.
    if (o.dropLeaving && prev && m_current != name) {
        if (o.effect != Effect::None && o.time > 0) still = stillOf(*prev);
        prev->m_active = false;
        prev->exit();
        destroyScene(m_entries[m_current]);
        prev = nullptr;
    }
    if (!entry.scene) {
        entry.scene = make(name, false);
        if (!entry.scene) {
            SDL_Log("gotoScene: the factory of %s made nothing", name.c_str());
            finish();
            return;
        }
        entry.scene->view().isVisible = false;
        m_sceneLayer->insert(entry.scene->viewPtr());
    }
    Scene* next = entry.scene.get();
    if (!next->m_created) {
        next->m_created = true;
        next->create(o.params);
    }
    // Without dropLeaving the old scene exits after the next one's create() and before its
    // willEnter(). Its timers and listeners stop here, while its view stays for the transition.
    if (prev) {
        prev->m_active = false;
        prev->exit();
        prev->cancelOwned();
    }
    if (prev == next) {
        // Re-entering the scene in front: no transition, the phases again.
        next->m_active = true;
        next->willEnter(o.params);
        next->enter(o.params);
        finish();
        return;
    }
    // From here until the transition ends, purgeScene() puts off purges of both the leaving and
    // the entering scene, whose views are still in use.
    m_previous = m_current;
    m_current = name;
    m_leaving = prev ? prev->sceneName() : "";
    GroupPtr in = next->viewPtr();
    GroupPtr out = prev ? prev->viewPtr() : still;
    resetView(*in);
    in->isVisible = true;
    in->toFront();
    next->m_active = true;
    next->willEnter(o.params);
    // Copied, because o may belong to a queued request that is gone before the transition ends.
    Params params = o.params;
    std::string nextName = name;
    runTransition(out, in, o.effect, o.time, [this, out, still, nextName, params] {
        if (out == still && still) {
            still->removeSelf();
        } else if (out) {
            out->isVisible = false;
            resetView(*out);
        }
        // Cleared ahead of enter(), so a scene that purges its predecessor there has it destroyed
        // at once, not in finish().
        m_leaving.clear();
        if (Scene* s = getScene(nextName)) s->enter(params);
        finish();
    });
}

void SceneManager::showOverlay(const std::string& name, OverlayOptions o) {
    if (!isRegistered(name)) {
        SDL_Log("showOverlay: no scene named %s", name.c_str());
        return;
    }
    if (m_busy) {
        enqueue([this, name, o] { doShowOverlay(name, o); });
        return;
    }
    doShowOverlay(name, o);
}

void SceneManager::doShowOverlay(const std::string& name, const OverlayOptions& o) {
    m_busy = true;
    if (m_overlay) closeOverlayNow();
    m_overlay = make(name, true);
    if (!m_overlay) {
        finish();
        return;
    }
    m_overlayName = name;
    m_overlay->m_parent = currentScene();
    if (o.isModal) {
        m_app.tweens().cancelTarget(m_veil.get());
        m_veil->fillColor = o.veilColor;
        m_veil->alpha = 1;
        // The veil goes in before the overlay's view and so lies between it and the scene. A fully
        // transparent veil is inserted as well, but without a fade.
        m_overlayLayer->insert(m_veil);
        if (o.veilColor.a > 0 && o.veilFadeMs > 0) {
            m_veil->alpha = 0;
            fadeVeil(1, o.veilFadeMs);
        }
    }
    m_overlayLayer->insert(m_overlay->viewPtr());
    m_overlay->m_created = true;
    m_overlay->create(o.params);
    m_overlay->m_active = true;
    m_overlay->willEnter(o.params);
    Scene* shown = m_overlay.get();
    Params params = o.params;
    runTransition(nullptr, m_overlay->viewPtr(), o.effect, o.time, [this, shown, params] {
        if (m_overlay.get() == shown) shown->enter(params);
        finish();
    });
}

void SceneManager::hideOverlay(Effect effect, uint64_t time) {
    if (m_busy) {
        enqueue([this, effect, time] { doHideOverlay(effect, time); });
        return;
    }
    doHideOverlay(effect, time);
}

// The overlay exits at the start of the transition and is destroyed at its end. With none shown
// this returns without setting m_busy, so the queue moves on.
void SceneManager::doHideOverlay(Effect effect, uint64_t time) {
    if (!m_overlay) return;
    m_busy = true;
    m_overlay->m_active = false;
    m_overlay->exit();
    m_overlay->cancelOwned();
    if (m_veil->parent() && effect != Effect::None && time > 0) fadeVeil(0, time);
    runTransition(m_overlay->viewPtr(), nullptr, effect, time, [this] {
        Scene* parent = m_overlay ? m_overlay->parentScene() : nullptr;
        std::string name = m_overlayName;
        if (m_overlay) {
            m_overlay->destroy();
            m_overlay->cancelOwned();
            m_overlay->view().removeSelf();
            m_overlay.reset();
        }
        m_overlayName.clear();
        m_app.tweens().cancelTarget(m_veil.get());
        m_veil->removeSelf();
        // The parent hears of it with the overlay gone, free to show another at once; what it
        // starts then keeps the manager busy and the queue waits for it.
        m_busy = false;
        if (parent && parent == currentScene()) parent->overlayEnded(name);
        if (!m_busy) finish();
    });
}

// Closes the overlay without a transition, for a change that replaces it. It is moved out first,
// so its own exit() and destroy() no longer find it through the manager; exit() is skipped if it
// has already run.
void SceneManager::closeOverlayNow() {
    if (!m_overlay) return;
    std::unique_ptr<Scene> o = std::move(m_overlay);
    std::string name = m_overlayName;
    m_overlayName.clear();
    if (o->m_active) {
        o->m_active = false;
        o->exit();
    }
    o->cancelOwned();
    o->destroy();
    o->cancelOwned();
    o->view().removeSelf();
    m_app.tweens().cancelTarget(m_veil.get());
    m_veil->removeSelf();
    if (Scene* parent = o->parentScene(); parent && parent == currentScene())
        parent->overlayEnded(name);
}

void SceneManager::fadeVeil(float to, uint64_t ms) {
    m_app.tweens().cancelTarget(m_veil.get());
    TweenOptions t;
    t.target = m_veil.get();
    RectPtr veil = m_veil;
    t.properties.push_back(
        {[veil] { return veil->alpha; }, [veil](float v) { veil->alpha = v; }, to});
    t.timeMs = ms;
    m_app.tweens().add(std::move(t));
}

// Destroys a built scene but keeps its entry, so the next goto builds it anew. During a change,
// purges of the scenes involved wait for finish(), and the one then in front stays.
void SceneManager::purgeScene(const std::string& name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end() || !it->second.scene) return;
    if (m_busy && (name == m_leaving || name == m_current)) {
        m_pendingPurges.insert(name);
        return;
    }
    if (name == m_current) {
        SDL_Log("purgeScene: %s is in front and stays", name.c_str());
        return;
    }
    destroyScene(it->second);
}

void SceneManager::purgeAll() {
    for (auto& [name, e] : m_entries)
        if (e.scene && name != m_current) purgeScene(name);
}

void SceneManager::destroyScene(Entry& e) {
    // Moved out first, so that lookups made from destroy() no longer find the scene. Its scope is
    // cancelled before destroy(), so nothing fires during the teardown, and again after it, for
    // anything destroy() started.
    std::unique_ptr<Scene> s = std::move(e.scene);
    s->m_active = false;
    s->cancelOwned();
    s->destroy();
    s->cancelOwned();
    s->view().removeSelf();
}

GroupPtr SceneManager::stillOf(Scene& scene) {
    Display& d = m_app.display();
    // The box covers the whole screen in content units, margins included: with an origin x of -20
    // and a width of 360 it runs from -20 to 340, and the picture is centred at 160.
    const Bounds box{d.screenOriginX(), d.screenOriginY(),
                     d.screenOriginX() + d.actualContentWidth(),
                     d.screenOriginY() + d.actualContentHeight()};
    // Drawn over black, the colours are those the screen showed, and the picture is opaque.
    TexturePtr texture = d.renderToPicture(box, scene.view());
    if (!texture) return nullptr;
    auto picture = std::make_shared<Image>(texture, box.width(), box.height());
    picture->x = (box.xMin + box.xMax) / 2;
    picture->y = (box.yMin + box.yMax) / 2;
    auto still = std::make_shared<Group>();
    still->name = "leavingScene";
    still->insert(picture);
    m_sceneLayer->insert(still);
    return still;
}

// Animates out, in or both, where either may be null. One tween carries finishAll, so done is
// called once: the tween of in, or without it one on the leaving side.
void SceneManager::runTransition(GroupPtr out, GroupPtr in, Effect effect, uint64_t time,
                                 std::function<void()> done) {
    // Here done runs before this returns, so the caller must have its state in place by the time
    // of the call.
    if (effect == Effect::None || time == 0) {
        if (in) in->alpha = 1;
        done();
        return;
    }
    // Inserted last, the blocker lies over scene and overlay alike until finishAll removes it.
    m_overlayLayer->insert(m_blocker);
    Tweens& tw = m_app.tweens();
    std::function<void()> finishAll = [this, done] {
        m_blocker->removeSelf();
        done();
    };
    std::function<void()> nothing;
    auto alphaOf = [](GroupPtr g, float to) {
        return TweenProperty{[g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to};
    };
    // Scales about the content centre, not the group's origin.
    auto zoomOf = [](GroupPtr g, float to) {
        // A point p of the group shows at x + p * s. With a centre of 160 and s = 0.5, x becomes
        // 80, and 80 + 160 * 0.5 = 160, so the centre stays put.
        return TweenProperty{[g] { return g->xScale; },
                             [g](float s) {
                                 g->xScale = g->yScale = s;
                                 g->x = Display::contentCenterX * (1 - s);
                                 g->y = Display::contentCenterY * (1 - s);
                             },
                             to};
    };
    auto tween = [&](std::vector<TweenProperty> props, uint64_t delay, uint64_t ms,
                     std::function<void()> onDone) {
        TweenOptions s;
        s.target = this;
        s.properties = std::move(props);
        s.delayMs = delay;
        s.timeMs = ms;
        s.onComplete = std::move(onDone);
        tw.add(std::move(s));
    };
    float width = m_app.display().actualContentWidth();
    uint64_t half = time / 2;
    switch (effect) {
        case Effect::CrossFade:
            if (out) tween({alphaOf(out, 0)}, 0, time, nullptr);
            if (in)
                in->alpha = 0, tween({alphaOf(in, 1)}, 0, time, finishAll);
            else
                tween({}, 0, time, finishAll);
            break;
        case Effect::Fade:
            // Hidden first, as it waits while out fades. The second half takes time - half so that
            // odd times add up: 501 ms gives 250 for out and 251 for in.
            if (in) in->alpha = 0;
            if (out) tween({alphaOf(out, 0)}, 0, half, nullptr);
            if (in)
                tween({alphaOf(in, 1)}, out ? half : 0, out ? time - half : time, finishAll);
            else
                tween({}, 0, half, finishAll);
            break;
        case Effect::ZoomOutIn:
        case Effect::ZoomOutInFade: {
            bool fade = effect == Effect::ZoomOutInFade;
            if (out) {
                std::vector<TweenProperty> p{zoomOf(out, 0)};
                if (fade) p.push_back(alphaOf(out, 0));
                tween(p, 0, in ? half : time, in ? nothing : finishAll);
            }
            if (in) {
                // The property's setter is called directly to put in at scale 0; otherwise it
                // would show at full size while out shrinks.
                zoomOf(in, 0).set(0);
                if (fade) in->alpha = 0;
                std::vector<TweenProperty> p{zoomOf(in, 1)};
                if (fade) p.push_back(alphaOf(in, 1));
                tween(p, out ? half : 0, out ? time - half : time, finishAll);
            }
            break;
        }
        case Effect::SlideLeft:
        case Effect::SlideRight: {
            // With a width of 320, SlideLeft sends out to -320 while in starts at 320 and moves to
            // 0; SlideRight mirrors this.
            float dir = effect == Effect::SlideLeft ? -1.f : 1.f;
            auto xOf = [](GroupPtr g, float to) {
                return TweenProperty{[g] { return g->x; }, [g](float v) { g->x = v; }, to};
            };
            if (out) tween({xOf(out, dir * width)}, 0, time, in ? nothing : finishAll);
            if (in) in->x = -dir * width, tween({xOf(in, 0)}, 0, time, finishAll);
            break;
        }
        case Effect::None:
            break;
    }
}

// Ends a change, then runs what had to wait: purges first, then queued requests in the order they
// came.
void SceneManager::finish() {
    m_busy = false;
    m_leaving.clear();
    if (!m_pendingPurges.empty()) {
        auto purges = std::move(m_pendingPurges);
        m_pendingPurges.clear();
        for (const std::string& n : purges) purgeScene(n);
    }
    // A request without an effect completes inside next() and calls finish() again; m_draining
    // makes that inner call return and leaves the rest to the outer loop. An animated request
    // leaves m_busy set, which stops the loop until its own finish().
    if (m_draining) return;
    m_draining = true;
    while (!m_busy && !m_queue.empty()) {
        auto next = std::move(m_queue.front());
        m_queue.pop_front();
        next();
    }
    m_draining = false;
}

}  // namespace engine
