// A vertical list of rows of given heights, each drawn by the screen's onRowRender callback,
// with touch events per row: press (held a moment), release after a press, tap (pressed and
// released at once) and cancelled (the touch became a scroll). Rows count from 1.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Params.h"
#include "engine/widget/ScrollView.h"

namespace engine {

class TableRow : public Group {
public:
    int index = 0;  // 1-based
    float rowWidth = 0, rowHeight = 0;
    Params params;
    std::shared_ptr<Rect> background;
    std::shared_ptr<Rect> line;
};

enum class RowPhase { Press, Release, Tap, Cancelled };

struct RowRenderEvent {
    TableRow& row;
};

struct RowTouchEvent {
    RowPhase phase;
    TableRow& row;
    float x, y;
};

struct RowOptions {
    float rowHeight = 40;
    Color rowColorDefault{1, 1, 1, 1};
    Color rowColorOver{0.12f, 0.56f, 1, 1};
    Color lineColor{0.86f, 0.86f, 0.86f, 1};
    Params params{};
};

struct TableViewOptions {
    std::string id{};
    float left = 0, top = 0, width = 320, height = 480;
    float topPadding = 0, bottomPadding = 0;
    bool noLines = false;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    bool isLocked = false;
    float friction = 0.972f;
    std::function<void(const RowRenderEvent&)> onRowRender{};
    std::function<void(const RowTouchEvent&)> onRowTouch{};
};

class TableView : public ScrollView {
public:
    // A finger held this long on a row, without scrolling, presses it.
    static constexpr uint64_t PRESS_DELAY_MS = 110;

    TableView(const WidgetContext& ctx, const TableViewOptions& options);
    ~TableView() override;

    // Appends a row and renders it at once; returns its index.
    int insertRow(const RowOptions& options = {});
    void deleteAllRows();
    int getNumRows() const { return static_cast<int>(m_rows.size()); }
    TableRow* getRowAtIndex(int index) const;
    // Brings the row's top to the top of the view (as far as the list allows).
    void scrollToIndex(int index, uint64_t timeMs = 0, std::function<void()> onComplete = nullptr);
    // Renders every row again (after the screen's data changed).
    void reloadData();

    std::function<void(const RowRenderEvent&)> onRowRender;
    std::function<void(const RowTouchEvent&)> onRowTouch;

protected:
    void touchBegan(const TouchEvent& e, bool stoppedAGlide) override;
    void dragStarted() override;
    void touchEndedInPlace(const TouchEvent& e) override;
    void touchCancelled() override;

private:
    TableRow* rowUnder(float cx, float cy) const;
    void render(TableRow& row);
    void highlight(TableRow* row, bool on);
    void fire(RowPhase phase, float x, float y);
    void clearTouch();

    struct RowInfo {
        std::shared_ptr<TableRow> row;
        RowOptions options;
        float top;
    };
    std::vector<RowInfo> m_rows;
    float m_totalHeight = 0;
    bool m_noLines;
    std::weak_ptr<TableRow> m_touchRow;
    bool m_pressed = false;
    TimerId m_pressTimer = 0;
    float m_touchX = 0, m_touchY = 0;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace engine
