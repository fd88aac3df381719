#!/usr/bin/env python3
"""Writes the tutorial pictures into art/sheets: a sheet for each screen's tutorial (the avatar
creator's in tutorial_creator_sheet, the activities' in tutorial_activities_sheet), so a tutorial
holds only its own pictures and they can go when it ends. The house's six pages are the largest
and are shown first on arrival, with the house itself loading: each has a sheet of its own
(tutorial_house1_sheet to tutorial_house6_sheet), so only the page on screen is held. The help
panel strips are in a small sheet of their own (helppanel_sheet) that the help screen keeps.

The screens draw every tutorial picture at 4/3 of its frame size, centred on a fixed point, so each
picture is designed here in screen points and written at 3/4 scale: text sizes and rims then look
the same on every step. The comments give each picture's centre on a 320 x 480 screen and where
its arrow ends, so a change of layout is easy to check.

The help panel of the minigames is a full-width band made of "topBase" (20 high), "middleBase"
(stretched) and "bottomBase" (20 high), all 380 wide; the house's welcome picture is the same band,
so the strips are the welcome panel cut into pieces. Text over the band is meant to be white.
Run: python3 gen.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART_SHEETS = os.path.join(HERE, '..', 'sheets')
# The house's pages at 1x (each sheet a little larger than its page, for the clear frame).
HOUSE_PAGES = [(285, 150), (225, 96), (225, 150), (210, 99), (210, 120), (216, 129)]
INK = '#2a1f3d'
MAGENTA, CYAN, GOLD = '#ff2d95', '#27e1ff', '#ffc93c'
TITLE_FONT = 'font-family="Orbitron" font-weight="900"'
BODY_FONT = 'font-family="DejaVu Sans" font-weight="bold"'

# Folder, content size, frames: each sheet starts with the clear frame that the tutorial's layer
# over the screen is made of.
SHEETS = [
    *[(os.path.join(ART_SHEETS, f'tutorial_house{i}_sheet'), w + 8, h + 4,
       ['blank', f'MainScene_{i}']) for i, (w, h) in enumerate(HOUSE_PAGES, 1)],
    (os.path.join(ART_SHEETS, 'tutorial_creator_sheet'), 512, 288,
     ['blank'] + [f'AvatarCreatorScreen_{i}' for i in range(1, 5)]),
    (os.path.join(ART_SHEETS, 'tutorial_activities_sheet'), 512, 176,
     ['blank'] + [f'ActivitiesScene_{i}' for i in range(1, 3)]),
]
HELP_PANEL_DIR = os.path.join(ART_SHEETS, 'helppanel_sheet')
HELP_PANEL_FRAMES = ['topBase', 'middleBase', 'bottomBase']

DEFS = '''<defs>
  <linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#2b3a8f"/><stop offset="0.55" stop-color="#1b2466"/>
    <stop offset="1" stop-color="#3b1c6e"/>
  </linearGradient>
  <linearGradient id="arrow" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#ff7cc0"/><stop offset="1" stop-color="#ff2d95"/>
  </linearGradient>
  <filter id="shadow" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
  <filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="2.5"/></filter>
</defs>'''


def esc(t):
    return t.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def rich(t):
    """Text with *words* in cyan."""
    out, on = [], False
    for k, part in enumerate(t.split('*')):
        if part:
            out.append(f'<tspan fill="{CYAN}">{esc(part)}</tspan>' if on else esc(part))
        on = not on
    return ''.join(out)


def panel(x, y, w, h, rim=MAGENTA):
    """A dark glass panel with a neon rim and a soft shadow to the bottom right."""
    return '\n'.join([
        f'<rect x="{x + 3}" y="{y + 4}" width="{w}" height="{h}" rx="14" fill="#000" opacity="0.35" filter="url(#shadow)"/>',
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" fill="none" stroke="{rim}" stroke-width="6" opacity="0.6" filter="url(#glow)"/>',
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="14" fill="url(#glass)" fill-opacity="0.96" stroke="{INK}" stroke-width="4"/>',
        f'<rect x="{x + 1.5}" y="{y + 1.5}" width="{w - 3}" height="{h - 3}" rx="12.5" fill="none" stroke="{rim}" stroke-width="2.2"/>',
        # gloss from the top left
        f'<path d="M{x + 12} {y + 5} L{x + w * 0.55} {y + 5} Q{x + w * 0.3} {y + 12} {x + 6} {y + 22} L{x + 6} {y + 12} '
        f'Q{x + 6} {y + 5} {x + 12} {y + 5} Z" fill="#ffffff" opacity="0.16"/>',
    ])


def texts(x, y, title, lines, size=13, lead=16.5, title_size=14, anchor='start'):
    """A gold title over white body lines, from (x, y) = the title's baseline."""
    out = [f'<text x="{x}" y="{y + 1.5}" {TITLE_FONT} font-size="{title_size}" fill="{INK}" text-anchor="{anchor}" opacity="0.8">{esc(title)}</text>',
           f'<text x="{x}" y="{y}" {TITLE_FONT} font-size="{title_size}" fill="{GOLD}" text-anchor="{anchor}">{esc(title)}</text>']
    for k, line in enumerate(lines):
        ly = y + 20 + k * lead
        out.append(f'<text x="{x}" y="{ly}" {BODY_FONT} font-size="{size}" fill="#ffffff" text-anchor="{anchor}">{rich(line)}</text>')
    return '\n'.join(out)


def dots(x, y, step, total):
    """Which step of how many: small dots, the current one lit."""
    out = []
    for k in range(total):
        cx = x + k * 10
        if k + 1 == step:
            out.append(f'<circle cx="{cx}" cy="{y}" r="3.6" fill="{GOLD}" stroke="{INK}" stroke-width="1.2"/>')
        else:
            out.append(f'<circle cx="{cx}" cy="{y}" r="2.6" fill="#ffffff" opacity="0.45"/>')
    return '\n'.join(out)


def arrow(sx, sy, cx, cy, tx, ty, width=9, head=15):
    """A curved neon arrow from (sx, sy) bending through (cx, cy) to its tip (tx, ty)."""
    dx, dy = tx - cx, ty - cy
    n = math.hypot(dx, dy) or 1
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    bx, by = tx - ux * head, ty - uy * head          # base of the head
    d = f'M{sx} {sy} Q{cx} {cy} {bx + ux * 2:.1f} {by + uy * 2:.1f}'
    hw = head * 0.72
    headp = (f'M{tx} {ty} L{bx + px * hw:.1f} {by + py * hw:.1f} L{bx + ux * 3:.1f} {by + uy * 3:.1f} '
             f'L{bx - px * hw:.1f} {by - py * hw:.1f} Z')
    return '\n'.join([
        f'<path d="{d}" fill="none" stroke="{MAGENTA}" stroke-width="{width + 8}" stroke-linecap="round" opacity="0.45" filter="url(#glow)"/>',
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 4}" stroke-linecap="round"/>',
        f'<path d="{headp}" fill="{INK}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
        # a solid colour: a gradient would vanish on a straight shaft, whose box has no width
        f'<path d="{d}" fill="none" stroke="#ff4fa8" stroke-width="{width}" stroke-linecap="round"/>',
        f'<path d="{headp}" fill="url(#arrow)" stroke="#ffffff" stroke-width="1.6" stroke-linejoin="round"/>',
        f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width * 0.28:.1f}" stroke-linecap="round" opacity="0.7"/>',
    ])


def folder_of(name):
    return next(d for d, _, _, frames in SHEETS if name in frames)


def write(name, dw, dh, body):
    """Writes a frame designed in screen points (dw x dh) at 3/4 scale."""
    fw, fh = dw * 3 // 4, dh * 3 // 4
    assert fw * 4 == dw * 3 and fh * 4 == dh * 3, name
    with open(os.path.join(folder_of(name), name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{fw}" height="{fh}" viewBox="0 0 {fw} {fh}">\n'
                f'{DEFS}\n<g transform="scale(0.75)">\n{body}\n</g>\n</svg>\n')


# ------------------------------------------------------------- the band of the help panel

BAND_W = 380


def band_body(y0, y1):
    """The band's body between y0 and y1: colour changes only across, so it stretches."""
    return (f'<linearGradient id="bandbody" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="#2b3a8f"/><stop offset="0.5" stop-color="#1b2466"/>'
            f'<stop offset="1" stop-color="#3b1c6e"/></linearGradient>'
            f'<rect x="0" y="{y0}" width="{BAND_W}" height="{y1 - y0}" fill="url(#bandbody)" fill-opacity="0.95"/>')


def band_top(y):
    """The top 20 points: a soft glow, the magenta tube and the first of the body with a gloss."""
    return '\n'.join([
        f'<linearGradient id="bandglowt" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="{MAGENTA}" stop-opacity="0.55"/>'
        f'<stop offset="1" stop-color="{MAGENTA}" stop-opacity="0"/></linearGradient>',
        f'<rect x="0" y="{y}" width="{BAND_W}" height="6" fill="url(#bandglowt)"/>',
        f'<rect x="0" y="{y + 6}" width="{BAND_W}" height="1.5" fill="{INK}"/>',
        f'<rect x="0" y="{y + 7.5}" width="{BAND_W}" height="3" fill="{MAGENTA}"/>',
        f'<rect x="0" y="{y + 8.2}" width="{BAND_W}" height="0.9" fill="#ffffff" opacity="0.7"/>',
        band_body(y + 10.5, y + 20),
        f'<linearGradient id="bandgloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.16"/>'
        f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
        f'<rect x="0" y="{y + 10.5}" width="{BAND_W}" height="9.5" fill="url(#bandgloss)"/>',
    ])


def band_bottom(y):
    """The bottom 20 points: the end of the body, the cyan tube and a shadow below."""
    return '\n'.join([
        band_body(y, y + 11),
        f'<rect x="0" y="{y + 11}" width="{BAND_W}" height="3" fill="{CYAN}"/>',
        f'<rect x="0" y="{y + 11.6}" width="{BAND_W}" height="0.9" fill="#ffffff" opacity="0.7"/>',
        f'<rect x="0" y="{y + 14}" width="{BAND_W}" height="1.5" fill="{INK}"/>',
        f'<linearGradient id="bandshadow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#000" stop-opacity="0.4"/>'
        f'<stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>',
        f'<rect x="0" y="{y + 15.5}" width="{BAND_W}" height="4.5" fill="url(#bandshadow)"/>',
    ])


def write_native(folder, name, w, h, body):
    with open(os.path.join(folder, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'{body}\n</svg>\n')


# ------------------------------------------------------------- the pictures


def activities():
    # The rows start 70 points down and are 116 high; on a row the statistic hexagons sit at
    # y 92 (x 128..184), the energy cost and bolt at (236..258, 93), the play button at (290, 56).
    # 1: centre (160, 180); the arrow ends at about (156, 172), under the first row's hexagons.
    b = [panel(8, 136, 280, 92),
         arrow(144, 138, 144, 126, 144, 108),
         texts(24, 162, 'SCEGLI UN GIOCO', ['Ogni gioco fa salire le statistiche',
                                           'accese negli *esagoni*: scegli',
                                           'quella che ti serve di più!']),
         dots(262, 216, 1, 2)]
    write('ActivitiesScene_1', 296, 232, '\n'.join(b))
    # 2: centre (160, 380); the arrow ends at about (246, 296), under the second row's energy cost.
    b = [panel(8, 52, 280, 100),
         arrow(234, 54, 234, 30, 234, 8),
         texts(24, 80, 'TOCCA E GIOCA', ['Ogni partita costa *energia*:',
                                        'il numero accanto al fulmine.',
                                        'Tocca la riga per iniziare!']),
         dots(262, 140, 2, 2)]
    write('ActivitiesScene_2', 296, 184, '\n'.join(b))


def creator():
    # 1: centre (180, 105); the arrow ends at about (196, 51), under the tab strip at the top.
    b = [panel(4, 30, 260, 78),
         arrow(150, 34, 150, 20, 150, 2),
         texts(18, 56, 'CREA IL TUO LOOK', ['Tocca un\'icona *qui in alto* per',
                                           'scegliere cosa cambiare.']),
         dots(216, 96, 1, 4)]
    write('AvatarCreatorScreen_1', 268, 112, '\n'.join(b))
    # 2: centre (135, 375); the arrow ends at about (135, 429), inside the strip of items.
    b = [panel(4, 4, 244, 84),
         arrow(126, 86, 126, 96, 126, 110),
         texts(18, 30, 'SCEGLI IL PEZZO', ['Scorri le icone *qui sotto* e',
                                          'tocca quella che ti piace!']),
         dots(210, 78, 2, 4)]
    write('AvatarCreatorScreen_2', 252, 112, '\n'.join(b))
    # 3: centre (140, 305); the arrow ends at about (280, 285), on the colour column at the right.
    b = [panel(14, 14, 222, 108),
         arrow(234, 76, 270, 72, 288, 46),
         texts(28, 42, 'DAI COLORE!', ['Tocca un colore nella',
                                       '*colonna a destra*: pelle,',
                                       'capelli e vestiti come',
                                       'vuoi tu.']),
         dots(194, 110, 3, 4)]
    write('AvatarCreatorScreen_3', 296, 132, '\n'.join(b))
    # 4: centre (160, 240); the arrow ends at about (160, 370), just over the "FATTO" button.
    phone = ['<g transform="translate(140 54) rotate(-14)">',
             f'<rect x="-17" y="-28" width="34" height="56" rx="7" fill="#ffffff" stroke="{INK}" stroke-width="3"/>',
             f'<rect x="-12" y="-21" width="24" height="38" rx="2" fill="{CYAN}" stroke="{INK}" stroke-width="1.5"/>',
             f'<circle cx="0" cy="22" r="2.6" fill="{INK}"/>',
             '<path d="M-8 -16 L2 -16 L-8 -4 Z" fill="#ffffff" opacity="0.6"/>',
             '</g>']
    for s in (-1, 1):
        for k in (0, 1):
            r = 30 + k * 9
            phone.append(f'<path d="M{140 + s * r} 36 Q{140 + s * (r + 7)} 54 {140 + s * r} 72" fill="none" '
                         f'stroke="{GOLD}" stroke-width="3.2" stroke-linecap="round" opacity="{1 - k * 0.4}"/>')
    b = [panel(6, 6, 268, 192, rim=CYAN),
         '\n'.join(phone),
         texts(140, 112, 'SCUOTI IL TELEFONO', ['per un look a sorpresa!',
                                              'Quando hai maglia, pantaloni',
                                              'e scarpe, tocca *FATTO*.'],
               anchor='middle'),
         arrow(140, 196, 140, 230, 140, 262, width=8, head=13),
         dots(226, 186, 4, 4)]
    write('AvatarCreatorScreen_4', 280, 264, '\n'.join(b))


def house():
    # 1: centre (160, 240), a full-width band 380 x 200 on screen, the help panel's look.
    b = [band_top(0), band_body(20, 180), band_bottom(180),
         # a small "on air" lamp beside the title
         f'<circle cx="190" cy="40" r="9" fill="{MAGENTA}" opacity="0.6" filter="url(#glow)"/>',
         f'<circle cx="190" cy="40" r="5.5" fill="{MAGENTA}" stroke="#ffffff" stroke-width="1.5"/>',
         f'<text x="190" y="72" {TITLE_FONT} font-size="18" fill="{INK}" text-anchor="middle" opacity="0.8">ECCOTI NELLA CASA!</text>',
         f'<text x="190" y="70.5" {TITLE_FONT} font-size="18" fill="{GOLD}" text-anchor="middle">ECCOTI NELLA CASA!</text>']
    for k, line in enumerate(['Da oggi le telecamere sono *tutte per te*.',
                              'Resta in gara fino al *100° giorno*',
                              'e conquista il pubblico!']):
        b.append(f'<text x="190" y="{98 + k * 18}" {BODY_FONT} font-size="13" fill="#ffffff" text-anchor="middle">{rich(line)}</text>')
    b.append(f'<text x="190" y="164" {BODY_FONT} font-size="11" fill="{CYAN}" text-anchor="middle" opacity="0.9">tocca per continuare ›</text>')
    b.append(dots(165, 176 - 6, 1, 6))
    write('MainScene_1', 380, 200, '\n'.join(b))

    # 2: centre (160, 105); the arrow ends at about (160, 43), on the foot of the top bar.
    b = [panel(6, 30, 288, 94),
         arrow(150, 34, 150, 20, 150, 2),
         texts(20, 56, 'ENERGIA E MONETE', ['Ogni gioco consuma *energia*:',
                                           'torna da sola ogni 30 minuti,',
                                           'o subito con le *monete*.']),
         dots(230, 112, 2, 6)]
    write('MainScene_2', 300, 128, '\n'.join(b))

    # 3: centre (160, bottom - 260); the arrows end at about (90, 316) and (230, 316), on the
    # guest tiles below the counters of the guest area.
    b = [panel(6, 4, 288, 90),
         arrow(76, 92, 60, 140, 80, 196, width=8, head=14),
         arrow(224, 92, 240, 140, 220, 196, width=8, head=14),
         texts(20, 30, 'I TUOI COINQUILINI', ['Ecco la *classifica* della casa:',
                                             'tocca un volto per vedere',
                                             'la sua scheda.']),
         dots(230, 82, 3, 6)]
    write('MainScene_3', 300, 200, '\n'.join(b))

    # 4: centre (left + 160, 360); the arrow ends at about (34, 422), on the diary button.
    b = [panel(40, 4, 236, 96),
         arrow(62, 100, 28, 104, 14, 128, width=8, head=13),
         texts(54, 30, 'IL DIARIO', ['Qui leggi tutto quello che',
                                    'succede nella casa, anche',
                                    'quando non ci sei.']),
         dots(214, 90, 4, 6)]
    write('MainScene_4', 280, 132, '\n'.join(b))

    # 5: centre (right - 160, 335); the arrow ends at about (282, 413), on the day box.
    b = [panel(4, 4, 236, 104),
         arrow(222, 104, 250, 116, 262, 156, width=8, head=13),
         texts(18, 30, 'IL GIORNO', ['L\'edizione dura *100 giorni*:',
                                    'arriva in fondo senza',
                                    'farti eliminare e vinci!']),
         dots(18, 94, 5, 6)]
    write('MainScene_5', 280, 160, '\n'.join(b))

    # 6: centre (left + 160, 230); the arrow ends at about (66, 228), on the statistic buttons.
    b = [panel(120, 10, 164, 152),
         arrow(124, 86, 90, 92, 50, 84),
         texts(132, 36, 'GIOCA!', ['Tocca una',
                                  '*statistica* per',
                                  'scegliere un gioco',
                                  'e farla salire.',
                                  'Ultimo in classifica?',
                                  'Rischi la *nomination*!'], size=12, lead=15.5),
         dots(226, 150, 6, 6)]
    write('MainScene_6', 288, 172, '\n'.join(b))

    # the help panel strips, 380 wide, drawn at their own size
    os.makedirs(HELP_PANEL_DIR, exist_ok=True)
    write_native(HELP_PANEL_DIR, 'topBase', BAND_W, 20, band_top(0))
    write_native(HELP_PANEL_DIR, 'middleBase', BAND_W, 10, band_body(0, 10))
    write_native(HELP_PANEL_DIR, 'bottomBase', BAND_W, 20, band_bottom(0))


def main():
    for folder, _, _, _ in SHEETS:
        os.makedirs(folder, exist_ok=True)
    activities()
    creator()
    house()
    for folder, w, h, frames in SHEETS:
        with open(os.path.join(folder, 'sheet.json'), 'w') as f:
            json.dump({'sheetContentWidth': w, 'sheetContentHeight': h, 'frames': frames}, f,
                      indent=2)
            f.write('\n')
    # The strips are packed one under the other (largest first), the stretched one last, so it
    # has clear rows above and below it as it had in the big sheet.
    with open(os.path.join(HELP_PANEL_DIR, 'sheet.json'), 'w') as f:
        json.dump({'sheetContentWidth': 512, 'sheetContentHeight': 64,
                   'frames': HELP_PANEL_FRAMES}, f, indent=2)
        f.write('\n')


if __name__ == '__main__':
    main()
