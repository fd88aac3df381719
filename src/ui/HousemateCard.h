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

    // Where each piece stands. The card group's origin is the frame's left edge and middle; in
    // it, x is from the frame's centre and the bands' heights are in the frame's own points
    // from its top (the statistics' pieces then stand so many content points below a row's top).
    struct Layout {
        float left, middle;         // the card's origin, in content points
        float scale;                // of the frame
        float nameY, nameFontSize;  // the name's centre on the header band, its largest size
        float firstRowTop, rowStep;
        float labelY, labelFontSize;  // the label centred over the bar
        float barX, barY;
        float iconX, iconY, iconScale;
        // The figure: the portrait's centre, the podium below the feet, the gender symbol from
        // the portrait's centre, by the head so that the podium keeps clear of the stage's plate.
        float portraitX, portraitY;
        float podiumBelowFeet;
        float symbolDX, symbolDY;
    };
    static const Layout LAYOUT;

    // The card frame goes into parent at once; the figure's pieces at each show().
    HousemateCard(engine::Display& display, SpritesManager& sprites, engine::Group& parent);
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
    float m_width = 0, m_height = 0;
    float m_top = 0, m_centre = 0, m_rowScale = 1;  // for this frame's size
    engine::GroupPtr m_card;
    engine::TextPtr m_name;
    std::shared_ptr<LedBar> m_bars[3];
    engine::DisplayObjectPtr m_portrait, m_podium, m_symbol;
};

}  // namespace quivera
