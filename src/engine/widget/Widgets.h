// The controls kit, as screens call it: widgets.newButton(...), newSwitch, newScrollView,
// newTableView, newSpinner, newTextField and showAlert. Each builder inserts the control into
// the given parent (none: the stage) and returns it.
#pragma once

#include "engine/widget/Alert.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Spinner.h"
#include "engine/widget/Switch.h"
#include "engine/widget/TableView.h"
#include "engine/widget/TextField.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

class App;

class Widgets {
public:
    explicit Widgets(const WidgetContext& ctx) : m_ctx(ctx) {}
    // The context of a running app.
    static WidgetContext contextOf(App& app);

    const WidgetContext& context() const { return m_ctx; }

    ButtonPtr newButton(const ButtonOptions& o, Group* parent = nullptr) {
        return adopt(parent, std::make_shared<Button>(m_ctx, o));
    }
    SwitchPtr newSwitch(const SwitchOptions& o, Group* parent = nullptr) {
        return adopt(parent, std::make_shared<Switch>(m_ctx, o));
    }
    ScrollViewPtr newScrollView(const ScrollViewOptions& o, Group* parent = nullptr) {
        return adopt(parent, std::make_shared<ScrollView>(m_ctx, o));
    }
    TableViewPtr newTableView(const TableViewOptions& o, Group* parent = nullptr) {
        return adopt(parent, std::make_shared<TableView>(m_ctx, o));
    }
    // Already turning, as the game's busy spinner is.
    SpinnerPtr newSpinner(const SpinnerOptions& o, Group* parent = nullptr) {
        auto s = adopt(parent, std::make_shared<Spinner>(m_ctx, o));
        s->start();
        return s;
    }
    TextFieldPtr newTextField(const TextFieldOptions& o, Group* parent = nullptr) {
        return adopt(parent, std::make_shared<TextField>(m_ctx, o));
    }
    AlertPtr showAlert(const std::string& title, const std::string& message,
                       std::vector<std::string> buttons,
                       std::function<void(const AlertEvent&)> onComplete) {
        return engine::showAlert(m_ctx, title, message, std::move(buttons), std::move(onComplete));
    }

private:
    template <typename T>
    std::shared_ptr<T> adopt(Group* parent, std::shared_ptr<T> obj) {
        (parent ? *parent : static_cast<Group&>(m_ctx.display.stage())).insert(obj);
        return obj;
    }
    WidgetContext m_ctx;
};

}  // namespace engine
