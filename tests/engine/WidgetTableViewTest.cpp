// Table views through the harness: rows rendered by the callback at their heights, and the
// press, release, tap and cancelled events with the 1-based row index.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/widget/Widgets.h"

using namespace engine;

namespace {

struct Seen {
    RowPhase phase;
    int row;
    bool operator==(const Seen&) const = default;
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        TableViewOptions o;
        o.top = 30;
        o.height = 450;
        o.topPadding = 40;
        o.bottomPadding = 100;
        o.hideBackground = true;
        o.onRowRender = [this](const RowRenderEvent& e) {
            rendered.push_back(e.row.index);
            auto label = std::make_shared<Rect>(50, 20);
            label->name = "row" + std::to_string(e.row.index);
            e.row.insert(label);
        };
        o.onRowTouch = [this](const RowTouchEvent& e) { seen.push_back({e.phase, e.row.index}); };
        table = widgets.newTableView(o);
        for (int i = 1; i <= 6; ++i) {
            RowOptions r;
            r.rowHeight = 116;
            r.params.set("order", i);
            table->insertRow(r);
        }
    }
    // The middle of row i on screen, with the list unscrolled: 30 + 40 + 116 (i - 1) + 58.
    float rowY(int i) const { return 128 + 116.0f * (i - 1); }

    engine::testing::Harness h;
    Widgets widgets{Widgets::contextOf(h.app())};
    TableViewPtr table;
    std::vector<int> rendered;
    std::vector<Seen> seen;
};

}  // namespace

TEST_F(TableViewTest, RowsAreRenderedInOrderAtTheirHeights) {
    EXPECT_EQ(rendered, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(table->getNumRows(), 6);
    EXPECT_FLOAT_EQ(table->getRowAtIndex(3)->y, 232);
    EXPECT_EQ(table->getRowAtIndex(4)->params.get<int>("order"), 4);
    EXPECT_TRUE(h.find("row6"));
    EXPECT_FALSE(table->getRowAtIndex(7));
}

TEST_F(TableViewTest, AQuickTapIsATapOnThatRow) {
    h.tap(160, rowY(2));
    EXPECT_EQ(seen, (std::vector<Seen>{{RowPhase::Tap, 2}}));
    seen.clear();
    h.tap(160, 50);  // in the free space above the first row
    EXPECT_TRUE(seen.empty());
}

TEST_F(TableViewTest, HoldingPressesAndLiftingReleases) {
    h.touch(TouchPhase::Began, 160, rowY(3));
    h.advance(300);
    EXPECT_EQ(seen, (std::vector<Seen>{{RowPhase::Press, 3}}));
    h.touch(TouchPhase::Ended, 160, rowY(3));
    EXPECT_EQ(seen, (std::vector<Seen>{{RowPhase::Press, 3}, {RowPhase::Release, 3}}));
}

TEST_F(TableViewTest, AScrollCancelsAPressAndFiresNothingElse) {
    h.touch(TouchPhase::Began, 160, rowY(1));
    h.advance(300);
    for (int i = 1; i <= 10; ++i) {
        h.frames(1);
        h.touch(TouchPhase::Moved, 160, rowY(1) - 8 * i);
    }
    h.touch(TouchPhase::Ended, 160, rowY(1) - 80);
    EXPECT_EQ(seen, (std::vector<Seen>{{RowPhase::Press, 1}, {RowPhase::Cancelled, 1}}));
    EXPECT_LT(table->getContentPosition().y, -50);

    seen.clear();
    h.advance(3000);
    h.drag(160, rowY(3), 160, rowY(2), 80);  // scrolled before a press could come
    EXPECT_TRUE(seen.empty());
}

TEST_F(TableViewTest, ScrollToIndexAndDeleteAllRows) {
    // Six rows of 116 with 140 of padding make 836 points of list in a 450-point view.
    table->scrollToIndex(2);
    EXPECT_FLOAT_EQ(table->getContentPosition().y, -116);
    table->scrollToIndex(6);
    EXPECT_FLOAT_EQ(table->getContentPosition().y, 450 - 836) << "as far as the list goes";
    h.tap(160, 30 + 450 - 100 - 58);  // the last row sits above the bottom padding
    EXPECT_EQ(seen, (std::vector<Seen>{{RowPhase::Tap, 6}}));

    table->deleteAllRows();
    EXPECT_EQ(table->getNumRows(), 0);
    EXPECT_FALSE(h.find("row1"));
    EXPECT_FLOAT_EQ(table->getContentPosition().y, 0);
    EXPECT_EQ(table->insertRow(), 1);
}

TEST_F(TableViewTest, AHandlerMayEmptyTheTableWhileTouched) {
    table->onRowTouch = [this](const RowTouchEvent& e) {
        seen.push_back({e.phase, e.row.index});
        table->deleteAllRows();
    };
    h.tap(160, rowY(1));
    EXPECT_EQ(seen, (std::vector<Seen>{{RowPhase::Tap, 1}}));
    h.tap(160, rowY(1));
    EXPECT_EQ(seen.size(), 1u);
}
