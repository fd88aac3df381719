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

const char* const LABELS[3] = {"Popolarità", "Fascino", "Simpatia"};
const char* const ICONS[3] = {"icon_popolarita", "icon_fascino", "icon_simpatia"};
const char* const BAR_NAMES[3] = {"bar_popolarita", "bar_fascino", "bar_simpatia"};
}  // namespace

// The team's card: labels centred over their bars, the symbol by the head.
const HousemateCard::Layout HousemateCard::TEAM{
    .left = engine::Display::contentCenterX,
    .originY = engine::Display::contentCenterY - 105,
    .frameCentred = true,
    .scale = 1.4f,
    .rowScale = 0,  // the frame's
    .xFromCentre = true,
    .nameOnBaseline = false,
    .nameInBox = true,
    .nameY = 15,
    .nameFontSize = 18,
    .firstRowTop = 35,
    .rowStep = 28,
    .labelOnBaseline = false,
    .labelCentred = true,
    .labelX = 0,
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

// The character screen's card: labels beside their icons, the symbol by the feet.
const HousemateCard::Layout HousemateCard::CHARACTER{
    .left = engine::Display::contentCenterX,
    .originY = 48,
    .frameCentred = false,
    .scale = 1.4f,
    .rowScale = 1,
    .xFromCentre = false,
    .nameOnBaseline = true,
    .nameInBox = false,
    .nameY = 28,
    .nameFontSize = 18,
    .firstRowTop = 46,
    .rowStep = 40,
    .labelOnBaseline = true,
    .labelCentred = false,
    .labelX = 44,
    .labelY = 13,
    .labelFontSize = 13,
    .barX = 44,
    .barY = 19,
    .iconX = 24,
    .iconY = 25.5f,
    .iconScale = 0.82f,
    .portraitX = engine::Display::contentCenterX - 70,
    .portraitY = engine::Display::contentCenterY - 105,
    .podiumBelowFeet = 0,
    .symbolDX = 68,
    .symbolDY = 111.2f,
};

HousemateCard::HousemateCard(engine::Display& display, SpritesManager& sprites,
                             engine::Group& parent, const Layout& layout)
    : m_display(display), m_sprites(sprites), m_parent(parent), m_layout(layout) {
    const Layout& l = m_layout;
    m_card = display.newGroup(&parent);
    m_card->name = "card";
    m_card->x = l.left;
    m_card->y = l.originY;
    m_width = FRAME_W * l.scale, m_height = FRAME_H * l.scale;
    auto frame = sprites.newImageRect(m_card.get(), SHEET, FRAME);
    if (frame) {
        m_width = frame->width() * l.scale, m_height = frame->height() * l.scale;
        frame->xScale = frame->yScale = l.scale;
    }
    m_top = l.frameCentred ? -m_height / 2 : 0;
    m_xOrigin = l.xFromCentre ? m_width / 2 : 0;
    m_rowScale = l.rowScale > 0 ? l.rowScale : m_height / FRAME_H;
    if (frame && l.frameCentred)
        frame->anchorX = 0;
    else if (frame)
        frame->x = m_width / 2, frame->y = m_height / 2;

    if (l.nameOnBaseline) {
        m_name = ui::newLabel(display, m_card.get(), "", ui::font::MEDIUM, l.nameFontSize,
                              engine::TextAlign::Center, l.nameInBox ? m_width - NAME_MARGIN : 0);
        m_name->x = m_width / 2;
        ui::setBaseline(display, *m_name, m_top + l.nameY * m_rowScale);
    } else {
        engine::TextOptions t;
        t.font = ui::font::MEDIUM;
        t.fontSize = l.nameFontSize;
        t.align = engine::TextAlign::Center;
        t.x = m_width / 2;
        t.y = m_top + l.nameY * m_rowScale;
        t.width = l.nameInBox ? m_width - NAME_MARGIN : 0;
        m_name = display.newText(m_card.get(), t);
    }
    m_name->name = "characterName";
    m_name->setFillColor(ui::palette::WHITE);
    buildRows();
}

void HousemateCard::buildRows() {
    const Layout& l = m_layout;
    const auto align = l.labelCentred ? engine::TextAlign::Center : engine::TextAlign::Left;
    for (int i = 0; i < 3; ++i) {
        const float rowTop = m_top + (l.firstRowTop + l.rowStep * float(i)) * m_rowScale;
        engine::TextPtr label;
        if (l.labelOnBaseline) {
            label = ui::newLabel(m_display, m_card.get(), LABELS[i], ui::font::MEDIUM,
                                 l.labelFontSize, align);
            label->x = m_xOrigin + l.labelX;
            ui::setBaseline(m_display, *label, rowTop + l.labelY);
        } else {
            engine::TextOptions t;
            t.text = LABELS[i];
            t.font = ui::font::MEDIUM;
            t.fontSize = l.labelFontSize;
            t.x = m_xOrigin + l.labelX;
            t.y = rowTop + l.labelY;
            t.align = align;
            label = m_display.newText(m_card.get(), t);
        }
        label->setFillColor(ui::palette::WHITE);
        m_bars[i] = common::createLedBar(BAR_W, BAR_LED_H, 0);
        m_bars[i]->name = BAR_NAMES[i];
        m_bars[i]->x = m_xOrigin + l.barX;
        m_bars[i]->y = rowTop + l.barY;
        m_card->insert(m_bars[i]);
        if (auto icon = m_sprites.newImageRect(m_card.get(), "gui", ICONS[i], m_xOrigin + l.iconX,
                                               rowTop + l.iconY))
            icon->xScale = icon->yScale = l.iconScale;
    }
}

LedBar* HousemateCard::bar(int i) const {
    return i >= 0 && i < 3 ? m_bars[i].get() : nullptr;
}

void HousemateCard::clearFigure() {
    for (engine::DisplayObjectPtr* p : {&m_portrait, &m_podium, &m_symbol}) {
        if (*p) (*p)->removeSelf();
        p->reset();
    }
}

void HousemateCard::show(const CardFace& face) {
    const Layout& l = m_layout;
    clearFigure();
    m_name->setText(face.name);
    if (!l.nameInBox)
        m_name->setFontSize(ui::fittingFontSize(m_display, ui::font::MEDIUM, l.nameFontSize,
                                                face.name, m_width - NAME_MARGIN));
    m_bars[0]->update(face.popolarita / 100.0);
    m_bars[1]->update(face.fascino / 100.0);
    m_bars[2]->update(face.simpatia / 100.0);

    const std::string gender = face.gender == "F" ? "F" : "M";
    const float feet = l.portraitY + PORTRAIT_H / 2;
    m_podium = m_sprites.newImageRect(&m_parent, SHEET, "podio_" + gender, l.portraitX,
                                      feet + l.podiumBelowFeet);
    engine::DisplayObjectPtr portrait =
        m_display.newImageRect(&m_parent, face.picture.string(), PORTRAIT_W, PORTRAIT_H);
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
