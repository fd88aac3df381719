/*
 * Stacks rows from the top down and turns the scroll view's touch hooks into row events. A touch
 * on a row starts a timer: if it runs out the row is pressed, if the finger lifts sooner the touch
 * is a tap, and a drag or a cancel ends either. The touched row, the pressed flag and the timer
 * carry that state from hook to hook, and clearTouch resets them together.
 */
#include "engine/widget/TableView.h"

namespace engine {

namespace {
ScrollViewOptions scrollOptions(const TableViewOptions& o) {
    ScrollViewOptions s;
    s.id = o.id;
    s.left = o.left;
    s.top = o.top;
    s.width = o.width;
    s.height = o.height;
    s.topPadding = o.topPadding;
    s.bottomPadding = o.bottomPadding;
    s.horizontalScrollDisabled = true;
    s.hideBackground = o.hideBackground;
    s.backgroundColor = o.backgroundColor;
    s.isLocked = o.isLocked;
    s.friction = o.friction;
    return s;
}
}  // namespace

TableView::TableView(const WidgetContext& ctx, const TableViewOptions& o)
    : ScrollView(ctx, scrollOptions(o)),
      onRowRender(o.onRowRender),
      onRowTouch(o.onRowTouch),
      m_noLines(o.noLines) {}

// The pending timer's callback uses this, so it must not outlive the table.
TableView::~TableView() {
    if (m_pressTimer) m_ctx.timers.cancel(m_pressTimer);
}

int TableView::insertRow(const RowOptions& options) {
    auto row = std::make_shared<TableRow>();
    row->index = getNumRows() + 1;
    row->rowWidth = viewWidth();
    row->rowHeight = options.rowHeight;
    row->params = options.params;
    row->y = m_totalHeight;
    // Stored before render is called, because render finds the row's options by index. Rows of 40,
    // 60 and 40 get their tops at 0, 40 and 100, and a scroll height of 140.
    m_rows.push_back({row, options, m_totalHeight});
    m_totalHeight += options.rowHeight;
    // The list is as long as its rows, whatever the callback draws in them.
    setScrollHeight(m_totalHeight);
    add(row);
    render(*row);
    return row->index;
}

void TableView::render(TableRow& row) {
    // Emptied first, so that rendering a row again does not pile new objects on the old ones.
    row.removeAll();
    const RowOptions& o = m_rows[row.index - 1].options;
    row.background = std::make_shared<Rect>(row.rowWidth, row.rowHeight);
    row.background->anchorX = row.background->anchorY = 0;
    row.background->fillColor = o.rowColorDefault;
    row.insert(row.background);
    if (!m_noLines) {
        row.line = std::make_shared<Rect>(row.rowWidth, 1);
        row.line->anchorX = row.line->anchorY = 0;
        row.line->y = row.rowHeight - 1;
        row.line->fillColor = o.lineColor;
        row.insert(row.line);
    }
    if (onRowRender) onRowRender(RowRenderEvent{row});
}

void TableView::reloadData() {
    for (auto& info : m_rows) render(*info.row);
}

void TableView::deleteAllRows() {
    // Comes before the rows are cleared, while highlight can still look up the touched row's
    // options.
    clearTouch();
    for (auto& info : m_rows) info.row->removeSelf();
    m_rows.clear();
    m_totalHeight = 0;
    setScrollHeight(0);
    scrollToPosition(0, 0);
}

TableRow* TableView::getRowAtIndex(int index) const {
    if (index < 1 || index > getNumRows()) return nullptr;
    return m_rows[index - 1].row.get();
}

void TableView::scrollToIndex(int index, uint64_t timeMs, std::function<void()> onComplete) {
    if (index < 1 || index > getNumRows()) return;
    // The content moves up to show later rows, hence the minus: a row whose top is 100 asks for
    // -100. For an index out of range nothing moves and onComplete is not called.
    scrollToPosition(0, -m_rows[index - 1].top, timeMs, std::move(onComplete));
}

TableRow* TableView::rowUnder(float cx, float cy) const {
    for (const auto& info : m_rows) {
        Point p = info.row->contentToLocal(cx, cy);
        // The bottom edge is left out, so a point on the border of two rows belongs to the lower
        // one.
        if (p.x >= 0 && p.x <= info.row->rowWidth && p.y >= 0 && p.y < info.row->rowHeight)
            return info.row.get();
    }
    return nullptr;
}

void TableView::highlight(TableRow* row, bool on) {
    if (!row || !row->background || row->index < 1 || row->index > getNumRows()) return;
    const RowOptions& o = m_rows[row->index - 1].options;
    row->background->fillColor = on ? o.rowColorOver : o.rowColorDefault;
}

void TableView::fire(RowPhase phase, float x, float y) {
    // Holding the row here keeps the event's reference valid even if the handler deletes it.
    auto row = m_touchRow.lock();
    if (!row || !onRowTouch) return;
    auto keep = shared_from_this();  // the handler may delete rows or the table
    onRowTouch(RowTouchEvent{phase, *row, x, y});
}

void TableView::clearTouch() {
    if (m_pressTimer) m_ctx.timers.cancel(m_pressTimer);
    m_pressTimer = 0;
    highlight(m_touchRow.lock().get(), false);
    m_touchRow.reset();
    m_pressed = false;
}

void TableView::touchBegan(const TouchEvent& e, bool stoppedAGlide) {
    clearTouch();
    // A touch that stops a gliding list only stops it.
    if (stoppedAGlide) return;
    TableRow* row = rowUnder(e.x, e.y);
    if (!row) return;
    m_touchRow = std::static_pointer_cast<TableRow>(row->shared_from_this());
    m_touchX = e.x;
    m_touchY = e.y;
    m_pressTimer = m_ctx.timers.after(PRESS_DELAY_MS, [this] {
        m_pressTimer = 0;
        if (m_touchRow.expired()) return;
        m_pressed = true;
        highlight(m_touchRow.lock().get(), true);
        fire(RowPhase::Press, m_touchX, m_touchY);
    });
}

void TableView::dragStarted() {
    // A drag that starts before the press delay is over sends no row event, as no press was
    // reported.
    if (m_pressed) {
        highlight(m_touchRow.lock().get(), false);
        fire(RowPhase::Cancelled, m_touchX, m_touchY);
    }
    clearTouch();
}

void TableView::touchEndedInPlace(const TouchEvent& e) {
    if (m_touchRow.expired()) return clearTouch();
    const bool pressed = m_pressed;
    // Cancelled before the event goes out, or a press could follow the tap. With the delay of 110
    // ms, lifting after 80 gives Tap and after 200 gives Release.
    if (m_pressTimer) m_ctx.timers.cancel(m_pressTimer);
    m_pressTimer = 0;
    highlight(m_touchRow.lock().get(), false);
    fire(pressed ? RowPhase::Release : RowPhase::Tap, e.x, e.y);
    m_touchRow.reset();
    m_pressed = false;
}

void TableView::touchCancelled() {
    if (m_pressed) fire(RowPhase::Cancelled, m_touchX, m_touchY);
    clearTouch();
}

}  // namespace engine
