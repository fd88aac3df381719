#!/usr/bin/env python3
"""Writes the Fashion pieces: the ten garments, the token base they sit on, the colour swatch,
the speech balloon, the level indicator and the stepped bar along the bottom.

Garments and the swatch are tinted by the game with the requested colour, so they are drawn in
white and light greys with dark outlines; everything else carries its own colours.
Garments are drawn on a 100 x 100 grid inside the token's circle, scaled to G points and cut to
the middle GC points that every garment keeps within.
Run: python3 art/sheets/fashion_sheet/gen.py; the SVGs it writes are committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#2a1f3d"
G = 70  # the largest token is 2 x 35 points across
# A garment's frame: the middle of the token's square that every garment keeps within (7 to 63
# points of 70), so a token does not blend the empty corners around its garment. The game draws
# it at GC / G of the token's size.
GC = 58
W1, W2, W3 = "#ffffff", "#d9d9d9", "#b3b3b3"


def svg(w, h, defs, body, scale=1.0):
    inner = "\n".join(body)
    if scale != 1.0:
        inner = '<g transform="scale(%s)">\n%s\n</g>' % (scale, inner)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, inner))


TINT_DEFS = ('<linearGradient id="tw" x1="0" y1="0" x2="0.6" y2="1"><stop offset="0" stop-color="%s"/>'
             '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (W1, W1, W2))


def p(d, fill="url(#tw)", sw=3.4):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"/>' % (d, fill, INK, sw))


def ln(d, colour=INK, w=2.4):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, w))


def shadow_band(d):
    """Light grey on the right-hand part of a piece: the side away from the light."""
    return '<path d="%s" fill="%s" opacity="0.9"/>' % (d, W3)


# --- garments (100 x 100 grid, kept inside a circle of radius 38 round the centre)
def jeans():
    return [p("M32 20 H68 L72 80 H55 L50 40 L45 80 H28 Z"),
            shadow_band("M62 24 H67 L70.5 78 H63 Z"),
            p("M32 20 H68 L72 80 H55 L50 40 L45 80 H28 Z", "none"),
            ln("M32 28 H68"), ln("M50 28 V40"), ln("M38 34 Q44 36 46 30"), ln("M62 34 Q56 36 54 30"),
            '<circle cx="50" cy="24" r="2" fill="%s"/>' % INK]


def skirt():
    return [p("M36 24 H64 L80 74 Q50 82 20 74 Z"),
            shadow_band("M58 32 H63 L77 72 Q72 74 68 75 Z"),
            p("M36 24 H64 L80 74 Q50 82 20 74 Z", "none"),
            p("M35 20 H65 V30 H35 Z", W2, 3),
            ln("M42 34 L36 74 M50 34 V78 M58 34 L64 74")]


def shorts():
    return [p("M28 28 H72 L78 66 L56 70 L50 48 L44 70 L22 66 Z"),
            shadow_band("M64 32 H70 L75 64 L66 66 Z"),
            p("M28 28 H72 L78 66 L56 70 L50 48 L44 70 L22 66 Z", "none"),
            p("M28 24 H72 V34 H28 Z", W2, 3),
            ln("M40 24 V34 M60 24 V34", W3, 2.4), ln("M50 34 V48")]


def sneaker():
    return [p("M18 66 V54 Q18 44 28 42 L40 34 Q46 30 52 36 L60 46 Q74 48 82 58 Q86 64 84 70 H18 Z"),
            p("M16 66 H86 V72 Q86 76 82 76 H20 Q16 76 16 72 Z", W2, 3),
            ln("M41 40 L47 46 M45 36 L51 42 M37 44 L43 50"),
            '<path d="M26 54 Q40 62 56 56" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % W3,
            ln("M26 54 Q40 62 56 56", INK, 2)]


def heel():
    """A court shoe seen from the side, toe to the right, on a stiletto."""
    return [p("M22 52 L31 57 L30 84 H25 Z", W2, 3),
            p("M20 34 Q28 32 32 40 Q44 54 62 52 Q78 50 86 60 Q90 70 80 71 H54 Q38 69 29 58 L20 53 Z"),
            '<path d="M62 52 Q78 50 86 60 Q90 70 80 71 H70 Q78 62 62 52 Z" fill="%s" opacity="0.9"/>' % W3,
            p("M20 34 Q28 32 32 40 Q44 54 62 52 Q78 50 86 60 Q90 70 80 71 H54 Q38 69 29 58 L20 53 Z", "none"),
            ln("M54 71 Q40 70 30 60", W3, 2.5),
            '<ellipse cx="26" cy="40" rx="2.5" ry="4" fill="#fff" opacity="0.9"/>']


def tshirt():
    return [p("M36 22 Q50 30 64 22 L84 34 L76 48 L68 44 V80 H32 V44 L24 48 L16 34 Z"),
            shadow_band("M60 28 L66 26 L68 44 V78 H62 Z"),
            p("M36 22 Q50 30 64 22 L84 34 L76 48 L68 44 V80 H32 V44 L24 48 L16 34 Z", "none"),
            ln("M36 22 Q50 34 64 22"), ln("M24 48 L28 40 M76 48 L72 40", INK, 2)]


def tank():
    return [p("M38 18 H44 Q46 32 50 32 Q54 32 56 18 H62 Q64 34 70 40 V82 H30 V40 Q36 34 38 18 Z"),
            shadow_band("M62 24 Q64 36 69 41 V80 H63 Z"),
            p("M38 18 H44 Q46 32 50 32 Q54 32 56 18 H62 Q64 34 70 40 V82 H30 V40 Q36 34 38 18 Z", "none"),
            ln("M30 72 H70", W3, 3)]


def hoodie():
    return [p("M36 26 Q38 14 50 14 Q62 14 64 26 L82 36 L86 74 H76 L72 48 L70 50 V82 H30 V50 L28 48 L24 74 H14 L18 36 Z"),
            shadow_band("M64 30 L80 38 L84 72 H78 L72 46 L69 48 V80 H64 Z"),
            p("M36 26 Q38 14 50 14 Q62 14 64 26 L82 36 L86 74 H76 L72 48 L70 50 V82 H30 V50 L28 48 L24 74 H14 L18 36 Z", "none"),
            p("M40 28 Q50 38 60 28 Q58 20 50 20 Q42 20 40 28 Z", W2, 2.6),
            p("M38 60 H62 L58 72 H42 Z", W2, 2.4),
            ln("M46 34 V46 M54 34 V46", INK, 2)]


def shirt():
    return [p("M38 20 L50 28 L62 20 L80 30 L74 46 L66 42 V82 H34 V42 L26 46 L20 30 Z"),
            shadow_band("M60 24 L64 22 L66 42 V80 H60 Z"),
            p("M38 20 L50 28 L62 20 L80 30 L74 46 L66 42 V82 H34 V42 L26 46 L20 30 Z", "none"),
            p("M38 20 L50 28 L44 36 L36 24 Z", W2, 2.6), p("M62 20 L50 28 L56 36 L64 24 Z", W2, 2.6),
            ln("M50 28 V82", INK, 2.2)] + \
           ['<circle cx="53.5" cy="%d" r="2" fill="%s"/>' % (y, INK) for y in (42, 54, 66)] + \
           [p("M36 50 H46 V58 H36 Z", "none", 2)]


def dress():
    return [p("M40 16 V28 Q36 34 38 44 L20 82 Q50 90 80 82 L62 44 Q64 34 60 28 V16 H56 V26 Q50 30 44 26 V16 Z"),
            shadow_band("M58 30 Q61 36 60 44 L77 80 Q72 82 66 83 L56 46 Z"),
            p("M40 16 V28 Q36 34 38 44 L20 82 Q50 90 80 82 L62 44 Q64 34 60 28 V16 H56 V26 Q50 30 44 26 V16 Z", "none"),
            p("M37 42 Q50 48 63 42 L64 48 Q50 54 36 48 Z", W2, 2.6),
            ln("M44 54 L36 82 M56 54 L64 82", W3, 2.4)]


GARMENTS = {
    "bottom_1": jeans, "bottom_2": skirt, "bottom_3": shorts, "shoes_1": sneaker, "shoes_2": heel,
    "top_1": tshirt, "top_2": tank, "top_3": hoodie, "top_4": shirt, "top_5": dress,
}


def garment(draw):
    # a touch larger than the grid so the piece fills the token's disc
    body = ['<g transform="translate(%s %s) scale(%s)">' % (-(G - GC) / 2, -(G - GC) / 2, G / 100),
            '<g transform="translate(50 50) scale(1.06) translate(-50 -50)">'] + draw() + ['</g>', '</g>']
    return svg(GC, GC, TINT_DEFS, body)


def base():
    """The token: a glossy night-blue disc with a bright rim, so any tint reads on it."""
    defs = ('<radialGradient id="d" cx="0.35" cy="0.3" r="0.75"><stop offset="0" stop-color="#6a2fa8"/>'
            '<stop offset="0.7" stop-color="#2b1f6e"/><stop offset="1" stop-color="#141a4a"/></radialGradient>'
            '<linearGradient id="r" x1="0" y1="0" x2="0.7" y2="1"><stop offset="0" stop-color="#9cf1ff"/>'
            '<stop offset="0.5" stop-color="#27e1ff"/><stop offset="1" stop-color="#ff2d95"/></linearGradient>')
    body = ['<circle cx="50" cy="50" r="48" fill="url(#r)" stroke="%s" stroke-width="2.5"/>' % INK,
            '<circle cx="50" cy="50" r="42" fill="url(#d)" stroke="%s" stroke-width="2"/>' % INK,
            '<ellipse cx="36" cy="26" rx="24" ry="12" transform="rotate(-30 36 26)" fill="#fff" opacity="0.16"/>']
    return svg(G, G, defs, body, G / 100)


def swatch():
    """A fabric swatch with pinked edges, tinted with the requested colour."""
    d = "M8 10 L12 6 L16 10 L20 6 L24 10 L28 6 L32 10 V32 L28 36 L24 32 L20 36 L16 32 L12 36 L8 32 Z"
    body = ['<path d="%s" fill="url(#tw)" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % (d, INK),
            '<path d="M12 14 H28 M12 28 H28" stroke="%s" stroke-width="1.6" stroke-dasharray="2.5 2"/>' % W3,
            '<path d="M24 12 L31 12 L31 31 L24 31 Z" fill="%s" opacity="0.5"/>' % W2]
    return svg(40, 40, TINT_DEFS, body)


def balloon():
    """The request balloon: a white speech bubble whose tail points left, at the avatar."""
    d = "M22 3 H74 Q86 3 86 15 V37 Q86 49 74 49 H22 Q11 49 11 40 L2 44 L10 34 V15 Q10 3 22 3 Z"
    defs = ('<linearGradient id="wb" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#dfe6f5"/></linearGradient>')
    body = ['<path d="%s" fill="#000" opacity="0.22" transform="translate(1 1.5)"/>' % d,
            '<path d="%s" fill="url(#wb)" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>' % (d, INK),
            '<path d="M26 8 Q16 8 15 18" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round"/>']
    return svg(88, 51, defs, body)


def indicator():
    """The level indicator: a green badge with a tick, dimmed by the game until a level is won."""
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0.6" y2="1"><stop offset="0" stop-color="#d9f99d"/>'
            '<stop offset="0.5" stop-color="#84cc16"/><stop offset="1" stop-color="#3f7d0f"/></linearGradient>')
    body = ['<rect x="3" y="3.5" width="39" height="33" rx="9" fill="#000" opacity="0.25"/>',
            '<rect x="1.5" y="1.5" width="39" height="33" rx="9" fill="url(#g)" stroke="%s" stroke-width="2.4"/>' % INK,
            '<path d="M11 18 L18 25 L32 10" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' % INK,
            '<path d="M11 18 L18 25 L32 10" fill="none" stroke="#fff" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>',
            '<path d="M6 12 Q6 5 13 5 H24" fill="none" stroke="#fff" stroke-width="2" stroke-linecap="round" opacity="0.7"/>']
    return svg(43, 37, defs, body)


def bottom_bar():
    """The stepped counter along the bottom. Its top follows the invisible shelves the tokens rest
    on: 80 points high at the left (under the avatar), sloping down to 50 points from x = 100 to
    115 of the picture (70 to 85 on a 320-point screen) and 28 points from x = 352 (322) on."""
    w, h = 380, 83
    top = "M0 3 H96 Q100 3 102 7 L112 29 Q114 33 118 33 H344 Q347 33 349 36 L352 53 Q353 55 356 55 H380 V83 H0 Z"
    defs = ('<linearGradient id="bb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a2fa8"/>'
            '<stop offset="0.45" stop-color="#3b1c6e"/><stop offset="1" stop-color="#0b1033"/></linearGradient>'
            '<linearGradient id="trough" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#070a24"/>'
            '<stop offset="1" stop-color="#1b2466"/></linearGradient>'
            '<clipPath id="c"><path d="%s"/></clipPath>' % top)
    body = ['<path d="%s" fill="url(#bb)"/>' % top,
            '<g clip-path="url(#c)">'
            '<path d="M0 14 H96 L106 36 H344 L352 58 H380" fill="none" stroke="#fff" stroke-width="10" opacity="0.08"/>'
            '</g>',
            # the neon edge along the top, magenta with a cyan glint at the left
            '<path d="M0 3 H96 Q100 3 102 7 L112 29 Q114 33 118 33 H344 Q347 33 349 36 L352 53 Q353 55 356 55 H380" '
            'fill="none" stroke="%s" stroke-width="6"/>' % INK,
            '<path d="M0 3 H96 Q100 3 102 7 L112 29 Q114 33 118 33 H344 Q347 33 349 36 L352 53 Q353 55 356 55 H380" '
            'fill="none" stroke="#ff2d95" stroke-width="2.6"/>',
            '<path d="M4 2.5 H60" stroke="#ffd1e8" stroke-width="1.2" stroke-linecap="round"/>',
            # a recessed trough where the progress bar and the level indicator sit
            '<rect x="116" y="41" width="224" height="38" rx="10" fill="url(#trough)" stroke="%s" stroke-width="1.5"/>' % INK,
            '<path d="M122 78 H334" stroke="#27e1ff" stroke-width="1.2" opacity="0.45"/>',
            # studio lights on the avatar's plinth
            ] + ['<circle cx="%d" cy="16" r="2.2" fill="#ffe9a8"/><circle cx="%d" cy="16" r="4.5" fill="#ffc93c" opacity="0.3"/>' % (x, x)
                 for x in range(14, 96, 14)]
    return svg(w, h, defs, body)


# --- colour marks: one shape per colour, for players who cannot tell the tints apart. Untinted:
# a dark shape on a white disc, readable on every colour of token.
MARK = 24


def mark(n):
    c = MARK / 2
    shapes = {
        1: '<circle cx="12" cy="12" r="5.2"/>',
        2: '<path d="M12 5.5 L18.5 17 H5.5 Z"/>',
        3: '<rect x="7" y="7" width="10" height="10"/>',
        4: '<path d="M10 5.5 H14 V10 H18.5 V14 H14 V18.5 H10 V14 H5.5 V10 H10 Z"/>',
        5: '<path d="M12 4.8 L14 10 L19.4 10.2 L15.1 13.5 L16.6 18.8 L12 15.7 L7.4 18.8 L8.9 13.5 L4.6 10.2 L10 10 Z"/>',
        6: '<path d="M12 18.5 C6 14.5 5 11.5 5.6 9.4 C6.4 6.6 10.2 6 12 8.8 C13.8 6 17.6 6.6 18.4 9.4 C19 11.5 18 14.5 12 18.5 Z"/>',
        7: '<path d="M6 7.5 H18 V10.5 H6 Z M6 13.5 H18 V16.5 H6 Z"/>',
        8: '<path d="M14.5 5.4 A7 7 0 1 0 14.5 18.6 A5.6 5.6 0 1 1 14.5 5.4 Z"/>',
    }
    body = ['<circle cx="%s" cy="%s" r="11" fill="#ffffff" stroke="%s" stroke-width="1.6"/>' % (c, c, INK),
            '<g fill="%s">%s</g>' % (INK, shapes[n])]
    return svg(MARK, MARK, "", body)


def main():
    files = {"balloon": balloon(), "base": base()}
    for n in ("bottom_1", "bottom_2", "bottom_3"):
        files[n] = garment(GARMENTS[n])
    files["bottom_bar"] = bottom_bar()
    files["color_swatch"] = swatch()
    files["indicator_ok"] = indicator()
    for n in range(1, 9):
        files["mark_%d" % n] = mark(n)
    for n in ("shoes_1", "shoes_2", "top_1", "top_2", "top_3", "top_4", "top_5"):
        files[n] = garment(GARMENTS[n])
    for name, text in files.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 512, "sheetContentHeight": 256, "frames": list(files)}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
