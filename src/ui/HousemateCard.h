// The card of one housemate, shown by the team and character screens: the name on the header
// band of the catalogue's card frame, the three statistics (icon, label and led bar) in its
// wells, and beside it the figure on its podium with the gender symbol.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace quivera {

class LedBar;
class SpritesManager;

// What the card shows of a person.
struct CardFace {
    std::string name;
    std::string gender;  // "F", anything else shows as "M"
    int popolarita = 0, fascino = 0, simpatia = 0;
    std::filesystem::path picture;  // the saved full figure; a missing file leaves a clear place
};

class HousemateCard {
public:
    static constexpr float PORTRAIT_W = 164, PORTRAIT_H = 266.4f;

    // Where each piece stands. The card's pieces are in the card's own points, from the frame's
    // top-left corner; the figure's from the portrait's centre.
    struct Layout {
        // The card group's origin in content points: the frame's left edge and either its top
        // or, with frameCentred, its middle.
        float left, originY;
        bool frameCentred;
        float scale;  // of the frame
        // Heights within the card from the frame's top, in frame points times rowScale (1, or
        // the frame's own scale); x from the frame's left edge or, with xFromCentre, its centre.
        float rowScale;
        bool xFromCentre;
        // The name: its centre (or baseline) on the header band, in a box of the card's width
        // less a margin, or at its own width shrunk to fit the card.
        bool nameOnBaseline, nameInBox;
        float nameY, nameFontSize;
        // The statistic rows: the first's top and the step to the next; below a row's top, in
        // content points, the label's centre (or baseline), the bar's top and the icon's centre.
        float firstRowTop, rowStep;
        bool labelOnBaseline, labelCentred;
        float labelX, labelY, labelFontSize;
        float barX, barY;
        float iconX, iconY, iconScale;
        // The figure: the portrait's centre, the podium below the feet, the symbol from the
        // portrait's centre.
        float portraitX, portraitY;
        float podiumBelowFeet;
        float symbolDX, symbolDY;
    };
    static const Layout TEAM;
    static const Layout CHARACTER;

    // The card frame goes into parent at once; the figure's pieces at each show().
    HousemateCard(engine::Display& display, SpritesManager& sprites, engine::Group& parent,
                  const Layout& layout);
    HousemateCard(const HousemateCard&) = delete;
    HousemateCard& operator=(const HousemateCard&) = delete;

    // Replaces the figure and fills the card.
    void show(const CardFace& face);
    // Takes the figure's pieces off the parent; the owner calls it before the parent goes.
    void clearFigure();

    engine::Group* card() const { return m_card.get(); }
    engine::Text* nameLabel() const { return m_name.get(); }
    // 0 popolarita, 1 fascino, 2 simpatia.
    LedBar* bar(int i) const;
    engine::DisplayObject* portrait() const { return m_portrait.get(); }
    engine::DisplayObject* podium() const { return m_podium.get(); }
    engine::DisplayObject* symbol() const { return m_symbol.get(); }
    float width() const { return m_width; }

private:
    void buildRows();

    engine::Display& m_display;
    SpritesManager& m_sprites;
    engine::Group& m_parent;
    const Layout& m_layout;
    float m_width = 0, m_height = 0;
    float m_top = 0, m_xOrigin = 0, m_rowScale = 1;  // from the layout, for this frame
    engine::GroupPtr m_card;
    engine::TextPtr m_name;
    std::shared_ptr<LedBar> m_bars[3];
    engine::DisplayObjectPtr m_portrait, m_podium, m_symbol;
};

}  // namespace quivera
