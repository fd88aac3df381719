// The device's alert on the desktop: the engine's system-style alert above every scene and
// overlay. The back key dismisses it, which reports index 0.
#pragma once

#include "engine/widget/Alert.h"
#include "engine/widget/WidgetContext.h"
#include "platform/alert/NativeAlert.h"

namespace quivera {

class DesktopNativeAlert : public NativeAlert {
public:
    explicit DesktopNativeAlert(const engine::WidgetContext& widgets) : m_widgets(widgets) {}
    ~DesktopNativeAlert() override;

    // A second alert while one is showing replaces it; the first reports index 0.
    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons, Done done) override;
    bool isShowing() const override { return m_alert && m_alert->isShown(); }

private:
    engine::WidgetContext m_widgets;
    engine::AlertPtr m_alert;
};

}  // namespace quivera
