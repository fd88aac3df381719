/*
 * Builds a housemate's card once and refills it for each person shown. The constructor makes the
 * frame, the name and the three statistic rows inside the card group; show() then sets the name
 * and bars and makes new podium, portrait and symbol. Those three hang on the parent, not on the
 * card group, so they are placed in the parent's coordinates and must be taken away separately by
 * clearFigure().
 */
#include "ui/HousemateCard.h"

#include "managers/SpritesManager.h"
#include "ui/Style.h"
#include "ui/UiText.h"
#include "ui/common.h"

namespace quivera {

namespace {
constexpr const char* SHEET = "catalog";
constexpr const char* FRAME = "schedar_popup";
// The frame's own size, for a catalogue without it.
constexpr float FRAME_W = 112, FRAME_H = 124;
constexpr float BAR_W = 52, BAR_LED_H = 13;
constexpr float NAME_MARGIN = 16;  // of the card's width, left free around the name

// These three arrays and m_bars share one index, and show() fills the bars in the same order, so a
// reordering has to be made in all of them.
const char* const LABELS[3] = {"Popolarità", "Fascino", "Simpatia"};
const char* const ICONS[3] = {"icon_popolarita", "icon_fascino", "icon_simpatia"};
const char* const BAR_NAMES[3] = {"bar_popolarita", "bar_fascino", "bar_simpatia"};
}  // namespace

// Designated initialisers must keep the order in which Layout declares its fields, or this does
// not compile.
const HousemateCard::Layout HousemateCard::LAYOUT{
    .left = engine::Display::contentCenterX,
    .middle = engine::Display::contentCenterY - 105,
    .scale = 1.4f,
    .nameY = 15,
    .nameFontSize = 18,
    .firstRowTop = 35,
    .rowStep = 28,
    .labelY = 9,
    .labelFontSize = 13,
    .barX = -16,
    .barY = 18,
    .iconX = -30,
    .iconY = 24.5f,
    .iconScale = 0.82f,
    .portraitX = engine::Display::contentCenterX - 70,
    .portraitY = engine::Display::contentCenterY - 105,
    .podiumBelowFeet = -6,
    .symbolDX = 62,
    .symbolDY = -103.2f,
};

HousemateCard::HousemateCard(engine::Display& display, SpritesManager& sprites,
                             engine::Group& parent)
    : m_display(display), m_sprites(sprites), m_parent(parent) {
    const Layout& l = LAYOUT;
    m_card = display.newGroup(&parent);
    m_card->name = "card";
    m_card->x = l.left;
    m_card->y = l.middle;
    // The fallback size is 112 x 124 times 1.4, that is 156.8 x 173.6; a frame found in the sheet
    // replaces it with its own.
    m_width = FRAME_W * l.scale, m_height = FRAME_H * l.scale;
    if (auto frame = sprites.newImageRect(m_card.get(), SHEET, FRAME)) {
        m_width = frame->width() * l.scale, m_height = frame->height() * l.scale;
        frame->xScale = frame->yScale = l.scale;
        // Puts the frame's left edge on the group's origin, which is what m_centre, half the
        // width, counts from.
        frame->anchorX = 0;
    }
    m_top = -m_height / 2;
    m_centre = m_width / 2;
    // Turns heights in the frame's points into content points. With the fallback size it is 1.4,
    // and the name's centre falls at -86.8 + 15 * 1.4 = -65.8.
    m_rowScale = m_height / FRAME_H;

    engine::TextOptions t;
    t.font = ui::font::MEDIUM;
    t.fontSize = l.nameFontSize;
    t.align = engine::TextAlign::Center;
    t.x = m_centre;
    t.y = m_top + l.nameY * m_rowScale;
    t.width = m_width - NAME_MARGIN;
    m_name = display.newText(m_card.get(), t);
    m_name->name = "characterName";
    m_name->setFillColor(ui::palette::WHITE);
    buildRows();
}

void HousemateCard::buildRows() {
    const Layout& l = LAYOUT;
    for (int i = 0; i < 3; ++i) {
        // With the fallback size the row tops are -37.8, 1.4 and 40.6. Only the tops are scaled;
        // the label, bar and icon offsets below are added as they stand.
        const float rowTop = m_top + (l.firstRowTop + l.rowStep * float(i)) * m_rowScale;
        engine::TextOptions t;
        t.text = LABELS[i];
        t.font = ui::font::MEDIUM;
        t.fontSize = l.labelFontSize;
        t.x = m_centre;
        t.y = rowTop + l.labelY;
        t.align = engine::TextAlign::Center;
        m_display.newText(m_card.get(), t)->setFillColor(ui::palette::WHITE);
        // The bar is made without a parent, so it joins the card through insert() below.
        m_bars[i] = common::createLedBar(BAR_W, BAR_LED_H, 0);
        m_bars[i]->name = BAR_NAMES[i];
        m_bars[i]->x = m_centre + l.barX;
        m_bars[i]->y = rowTop + l.barY;
        m_card->insert(m_bars[i]);
        if (auto icon = m_sprites.newImageRect(m_card.get(), "gui", ICONS[i], m_centre + l.iconX,
                                               rowTop + l.iconY))
            icon->xScale = icon->yScale = l.iconScale;
    }
}

LedBar* HousemateCard::bar(int i) const {
    return i >= 0 && i < 3 ? m_bars[i].get() : nullptr;
}

// Each piece may be null, before the first show() or when the sheet lacks its image. Resetting the
// pointers makes a second call harmless.
void HousemateCard::clearFigure() {
    for (engine::DisplayObjectPtr* p : {&m_portrait, &m_podium, &m_symbol}) {
        if (*p) (*p)->removeSelf();
        p->reset();
    }
}

void HousemateCard::show(const CardFace& face) {
    const Layout& l = LAYOUT;
    clearFigure();
    // A long name shrinks to one line of the header band.
    m_name->setText(face.name);
    m_name->setFontSize(ui::fittingFontSize(m_display, ui::font::MEDIUM, l.nameFontSize, face.name,
                                            m_width - NAME_MARGIN));
    // Statistics count as hundredths of a full bar: 65 gives 0.65. Dividing by 100.0 and not 100
    // keeps the fraction.
    m_bars[0]->update(face.popolarita / 100.0);
    m_bars[1]->update(face.fascino / 100.0);
    m_bars[2]->update(face.simpatia / 100.0);

    const std::string gender = face.gender == "F" ? "F" : "M";
    // The feet are 133.2 below the portrait's centre, half of 266.4; podiumBelowFeet of -6 then
    // brings the podium's position up to 127.2.
    const float feet = l.portraitY + PORTRAIT_H / 2;
    m_podium = m_sprites.newImageRect(&m_parent, SHEET, "podio_" + gender, l.portraitX,
                                      feet + l.podiumBelowFeet);
    engine::DisplayObjectPtr portrait =
        m_display.newImageRect(&m_parent, face.picture.string(), PORTRAIT_W, PORTRAIT_H);
    // A transparent rectangle of the same size stands in, so the naming and placing below work
    // alike and portrait() has an object to return.
    if (!portrait) {
        auto blank = m_display.newRect(&m_parent, 0, 0, PORTRAIT_W, PORTRAIT_H);
        blank->setFillColor(ui::palette::CLEAR);
        portrait = blank;
    }
    portrait->name = "portrait";
    portrait->x = l.portraitX, portrait->y = l.portraitY;
    m_portrait = portrait;
    m_symbol = m_sprites.newImageRect(&m_parent, SHEET, "sym_" + gender, l.portraitX + l.symbolDX,
                                      l.portraitY + l.symbolDY);
    if (m_podium) m_podium->name = "podium";
    if (m_symbol) m_symbol->name = "symbol";
}

}  // namespace quivera
