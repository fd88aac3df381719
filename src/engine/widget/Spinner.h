// A busy spinner: a picture turned by a step every few milliseconds while it runs.
#pragma once

#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

struct SpinnerOptions {
    float x = 0, y = 0;
    std::string file{};  // or a sheet frame
    ImageSheetPtr sheet{};
    int frame = 0;
    float width = 0, height = 0;
    float deltaAngle = 40;         // degrees per step
    uint64_t incrementEvery = 70;  // ms between steps
};

class Spinner : public Group {
public:
    Spinner(const WidgetContext& ctx, const SpinnerOptions& options);
    ~Spinner() override;

    void start();
    void stop();
    bool isRunning() const { return m_timer != 0; }
    Image& picture() { return *m_image; }

private:
    WidgetContext m_ctx;
    std::shared_ptr<Image> m_image;
    float m_delta;
    uint64_t m_every;
    TimerId m_timer = 0;
};

using SpinnerPtr = std::shared_ptr<Spinner>;

}  // namespace engine
