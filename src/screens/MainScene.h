// The house: the player in a room, the statistics, the ranking strip of all twenty guests, the
// diary panel and the day; every arrival brings the world up to now and tells the news.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/TableView.h"
#include "managers/HouseArrival.h"
#include "managers/HouseStatus.h"
#include "managers/SceneId.h"
#include "ui/Style.h"
#include "ui/common.h"

namespace quivera {

class Analytics;
class ApplicationManager;
class AvatarManager;
class HelpManager;
class InAppPurchaseManager;
class LanguageManager;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class SoundManager;
class TimeManager;

class MainScene : public engine::Scene {
public:
    static constexpr float DIARY_WIDTH = 240;
    static constexpr uint64_t DIARY_SLIDE_MS = 300;
    static constexpr float DIARY_ROW_HEIGHT = 72;
    static constexpr float TILE_WIDTH = 74, TILE_HEIGHT = 106, TILE_STEP = 76, STRIP_HEIGHT = 110;
    static constexpr uint64_t OVERLAY_MS = 150;
    static constexpr uint64_t NOMINATION_SOUND_DELAY_MS = 400;
    static constexpr engine::Color PLAYER_ROW_COLOR = ui::palette::PLAYER_BLUE;
    static constexpr const char* DIARY_TITLE = "DIARIO DELLA CASA";

    struct Services {
        TopBar::Services topBar;
        PersistentDataManager& store;
        GameManager& rules;
        TimeManager& time;
        LanguageManager& strings;
        engine::Random& random;
        engine::WallClock& wallClock;
        AvatarManager& avatars;
        ApplicationManager& application;
        InAppPurchaseManager& purchases;
        HelpManager* help;  // the tutorials, when the game has them
        SoundManager& sound;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
    };
    MainScene(const ui::Kit& kit, const Services& services);
    ~MainScene() override;

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void exit() override;
    void destroy() override;
    void overlayEnded(const std::string& overlayName) override;

    // Where the pieces stand for a visible screen of this shape (content points).
    struct Layout {
        float left, top, right, bottom;
        bool shortScreen;  // less than 20 points to spare above and below the canvas
        float roomBottom;  // the room's and the vignette's bottom edge
        float feetY, figureX, figureScale;
        float statsTop;  // the centre of the first statistic button
        float cameraX, cameraY;
    };
    static Layout layoutFor(float screenOriginX, float screenOriginY, float visibleWidth,
                            float visibleHeight);
    // Where the timeline thumb stands for a day (content x), for a base centred at baseX.
    static float timelineThumbX(float baseX, double fraction);

    // Opens or closes the diary panel.
    void toggleDiary();
    bool isDiaryOpen() const { return m_sideClosetOpen; }
    // The group holding the whole house, which the diary slides.
    engine::Group* screen() const { return m_screen.get(); }
    int roomNumber() const { return m_room; }
    const std::vector<RankedGuest>& chart() const { return m_chart; }
    int playerRank() const { return m_playerRank; }
    bool lastDayWarningGiven() const { return m_arrival.lastDayWarningGiven(); }

    TopBar* topBar() const { return m_topBar.get(); }
    engine::ScrollView* guestStrip() const { return m_strip.get(); }
    const std::vector<GuestTilePtr>& tiles() const { return m_tiles; }
    engine::TableView* diaryList() const { return m_diary.get(); }
    engine::Text* statusLine() const { return m_status.get(); }
    engine::Text* badgeLabel() const { return m_badgeLabel.get(); }
    engine::Image* badge() const { return m_badge.get(); }
    engine::Text* dayLabel() const { return m_dayLabel.get(); }
    engine::Image* timelineThumb() const { return m_thumb.get(); }
    engine::Text* guestsLabel() const { return m_guestsLabel.get(); }
    engine::Text* nominatedLabel() const { return m_nominatedLabel.get(); }
    engine::Text* eliminatedLabel() const { return m_eliminatedLabel.get(); }
    AxisDisplay* axis(const std::string& name) const;
    engine::DisplayObject* playerFigure() const { return m_figure.get(); }

private:
    // Everything but the top bar, for the layout in m_layout.
    void buildHouse();
    // A window of another shape: the house is built again for it, showing what it showed.
    void relayout();
    void buildRoom(const Layout& l);
    void buildPlayer(const Layout& l);
    void buildPlayerName(const Layout& l);
    void buildRoomTitle(const Layout& l);
    void buildStatistics(const Layout& l);
    void buildGuestArea(const Layout& l);
    void buildBottomBar(const Layout& l);
    void buildDiaryPanel(const Layout& l);

    void checksOnArrival();
    void refreshCounters();
    void refreshDiary();
    void renderDiaryRow(const engine::RowRenderEvent& e);
    void addDiaryRowTexts(engine::TableRow& row, const DiaryEntry& entry);
    void rebuildGuestStrip();
    void addGuestTile(size_t i);
    void refreshBadge();
    void retryPurchases();
    void openCharacter(int index);
    // The 1-based place of a housemate in the chart, 0 when absent.
    int chartIndexOf(const std::string& name) const;
    void openActivities(const std::string& axis);
    void showGameOver();
    void showNativeAlert(const std::string& titleKey, const std::string& messageKey,
                         std::function<void()> dismissed);

    ui::Kit m_kit;
    Services m_services;
    Layout m_layout{};
    int m_room = 1;
    bool m_sideClosetOpen = false;
    // What each arrival must tell; it keeps whether the last day's warning was read.
    HouseArrival m_arrival;
    // A dialog raised on this arrival that waits for the nomination notice to close.
    std::function<void()> m_afterNotice;
    bool m_gameOverRequested = false;
    std::vector<RankedGuest> m_chart;
    std::vector<DiaryEntry> m_entries;
    int m_playerRank = 0;
    // The diary squares' and the guest tiles' colours: drawn apart from the game's seeded
    // generator, so showing the house does not shift what a seed replays.
    engine::Random m_diaryColours, m_tileColours;

    engine::GroupPtr m_screen;  // slides with the diary
    TopBarPtr m_topBar;
    engine::ImagePtr m_roomImage, m_vignette, m_titleBase;
    engine::EmbossedTextPtr m_roomName;
    engine::DisplayObjectPtr m_figure;
    engine::ImagePtr m_shadow, m_nameBase;
    engine::EmbossedTextPtr m_playerName;
    engine::ButtonPtr m_camera;
    std::vector<AxisDisplayPtr> m_axes;  // popolarita, fascino, simpatia
    engine::ImagePtr m_guestsBase;
    engine::EmbossedTextPtr m_guestsLabel, m_nominatedLabel, m_eliminatedLabel;
    engine::ScrollViewPtr m_strip;
    std::vector<GuestTilePtr> m_tiles;
    engine::ImagePtr m_barBottom;
    engine::TextPtr m_status;
    engine::ButtonPtr m_diaryButton;
    engine::ImagePtr m_badge;
    engine::TextPtr m_badgeLabel;
    engine::ButtonPtr m_dayBox;
    engine::TextPtr m_dayWord;
    engine::EmbossedTextPtr m_dayLabel;
    engine::ImagePtr m_timeline, m_thumb;
    engine::GroupPtr m_panel;
    engine::TableViewPtr m_diary;
    engine::TweenId m_slide = 0;
};

}  // namespace quivera
