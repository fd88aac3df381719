/*
 * Gathers an App's display, frame clock, timers, frame callbacks and event bus into one
 * WidgetContext.
 */
#include "engine/widget/Widgets.h"

#include "engine/app/App.h"

namespace engine {

// The context's fields are references, so the app must outlive the context and whatever keeps a
// copy of it. The values stand in the order of the struct's fields.
WidgetContext Widgets::contextOf(App& app) {
    return WidgetContext{app.display(), app.frameClock(), app.timers(), app.enterFrame(),
                         app.events()};
}

}  // namespace engine
