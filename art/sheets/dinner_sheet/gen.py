#!/usr/bin/env python3
"""Writes the Dinner pieces: 13 dishes on coloured belt plates, the plate shadow, the customer's
balloon and the two marks, and the belt's surface tile art/images/kaiten.svg.

Dishes are designed on a 100 x 100 grid and written at D points: the belt is 65 points high and
dishes pass 60 points apart at the closest. The shadow has the same box as a dish so the game can
draw it at the dish's place; each dish also comes drawn on its shadow (plated_N), one draw at rest. The belt tile is 48 x 65: it repeats sideways, and the game scrolls
it half a tile at a time, so it is drawn as two identical 24-point links.
Run: python3 art/sheets/dinner_sheet/gen.py; the SVGs it writes are committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.normpath(os.path.join(HERE, "..", "..", "images"))
INK = "#2a1f3d"
D = 58


def shade(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 0:
        r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + f)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def svg(w, h, defs, body, scale=1.0):
    inner = "\n".join(body)
    if scale != 1.0:
        inner = '<g transform="scale(%s)">\n%s\n</g>' % (scale, inner)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, inner))


def p(d, fill, sw=2.6):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"/>' % (d, fill, INK, sw))


def ell(cx, cy, rx, ry, fill, sw=2.6, extra=""):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>'
            % (cx, cy, rx, ry, fill, INK, sw, extra))


def ln(d, colour=INK, w=2.2):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, w))


def hi(cx, cy, rx, ry, rot=-20, op=0.7):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="#fff" opacity="%s"/>'
            % (cx, cy, rx, ry, rot, cx, cy, op))


def plate(band):
    """A belt plate seen from above and in front, its rim banded in the plate's colour."""
    return [ell(50, 70, 45, 21, "#f4f6fb", 2.6),
            '<ellipse cx="50" cy="70" rx="40" ry="17.5" fill="none" stroke="%s" stroke-width="5"/>' % band,
            ell(50, 68, 31, 12.5, "#e1e7f3", 1.6),
            '<path d="M12 64 Q22 52 44 50" fill="none" stroke="#fff" stroke-width="2.5" stroke-linecap="round"/>']


def nigiri():
    return [p("M26 56 Q26 46 36 46 H66 Q76 46 76 56 V62 Q76 70 66 70 H36 Q26 70 26 62 Z", "#fbfbf5"),
            p("M22 48 Q24 34 40 32 L70 30 Q82 30 80 42 Q78 50 66 52 L34 54 Q22 56 22 48 Z", "#ff8a5c"),
            ln("M36 34 Q34 44 38 53 M50 32 Q48 42 52 53 M64 31 Q62 41 66 51", "#ffd2bf", 2.6),
            hi(36, 38, 8, 3)]


def maki():
    out = []
    for cx, cy, core in ((50, 46, "#ff9f1c"), (32, 58, "#e5383b"), (68, 58, "#4caf50")):
        out += [p("M%s %s V%s A14 6 0 0 0 %s %s V%s Z" % (cx - 14, cy, cy + 10, cx + 14, cy + 10, cy), "#1f3b2d"),
                ell(cx, cy, 14, 6, "#fbfbf5", 2.4), ell(cx, cy, 6, 2.8, core, 1.6)]
    return out


def onigiri():
    return [p("M50 18 Q56 18 62 28 L78 56 Q82 68 70 70 H30 Q18 68 22 56 L38 28 Q44 18 50 18 Z", "#fbfbf5"),
            p("M38 52 H62 V70 H38 Z", "#1f3b2d", 2.2),
            '<circle cx="46" cy="36" r="1.6" fill="#d9d9d9"/><circle cx="56" cy="42" r="1.6" fill="#d9d9d9"/>',
            hi(42, 30, 6, 3, -50)]


def ramen():
    return [p("M14 46 H86 Q84 74 50 78 Q16 74 14 46 Z", "#e5383b"),
            ln("M24 62 Q50 70 76 62", "#ffc93c", 3),
            ell(50, 46, 36, 10, "#f3c26b", 2.6),
            ln("M22 46 Q28 40 34 46 T46 46 T58 46 T70 46 T80 46", "#fff2c2", 2.6),
            ell(40, 43, 8, 4.5, "#fff", 1.8), ell(40, 43, 3.5, 2.2, "#ffb020", 1),
            ell(60, 42, 7, 3.5, "#ffd1e6", 1.6), ln("M58 42 Q60 40 62 42", "#ff2d95", 1.5),
            ln("M58 14 L84 40 M66 12 L88 36", INK, 4.5), ln("M58 14 L84 40 M66 12 L88 36", "#c2703d", 2.5)]


def gyoza():
    out = []
    for cx, cy in ((30, 56), (70, 56), (50, 44)):
        out += [p("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (cx - 18, cy + 6, cx, cy - 20, cx + 18, cy + 6, cx, cy + 12, cx - 18, cy + 6), "#f7dfa0"),
                ln("M%s %s l3 -5 M%s %s l2 -6 M%s %s l-2 -6 M%s %s l-3 -5" % (cx - 10, cy - 1, cx - 3, cy - 4, cx + 3, cy - 4, cx + 10, cy - 1), "#c9a04e", 2),
                '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="#c2703d" stroke-width="3" opacity="0.6"/>' % (cx - 14, cy + 7, cx, cy + 12, cx + 14, cy + 7)]
    return out


def pizza():
    out = [ell(50, 56, 36, 17, "#e0a040", 2.6), ell(50, 55, 30, 13.5, "#e5383b", 1.8),
           '<path d="M28 52 Q40 46 52 50 Q64 46 74 54 Q66 64 50 63 Q34 64 28 52 Z" fill="#ffe08a"/>']
    for x, y in ((38, 52), (56, 50), (62, 59), (44, 60)):
        out.append(ell(x, y, 4.5, 2.6, "#b5173a", 1.4))
    out += [p("M48 56 q4 -4 8 0 q-4 3 -8 0 Z", "#2fa84f", 1.2), hi(30, 48, 6, 2.5)]
    return out


def spaghetti():
    return [p("M20 58 Q22 36 50 34 Q78 36 80 58 Q66 66 50 66 Q34 66 20 58 Z", "#ffd166"),
            ln("M26 54 Q34 44 44 52 T62 50 T76 54 M30 46 Q40 40 50 46 T70 44 M36 60 Q46 54 56 60 T72 58", "#e0a83a", 2),
            p("M34 40 Q40 30 52 32 Q64 30 68 40 Q58 46 50 44 Q40 46 34 40 Z", "#e5383b", 2.2),
            ell(50, 36, 8, 7, "#8a4a2a", 2.2), hi(47, 33, 3, 2),
            p("M56 30 q3 -5 7 -2 q-2 4 -7 2 Z", "#2fa84f", 1.2)]


def burger():
    return [p("M26 62 H74 Q76 70 68 70 H32 Q24 70 26 62 Z", "#e8a450"),
            p("M24 56 Q36 60 50 56 Q64 60 76 56 L74 62 H26 Z", "#5fbf3c", 2),
            p("M26 50 H74 Q76 58 70 58 H30 Q24 58 26 50 Z", "#7a3e1d"),
            p("M26 48 L74 48 L70 54 L62 50 L56 56 L48 50 L40 55 L34 50 Z", "#ffc93c", 1.8),
            p("M24 48 Q24 24 50 22 Q76 24 76 48 Z", "#f0a848"),
            '<ellipse cx="40" cy="32" rx="2" ry="1.2" fill="#fff6d8"/><ellipse cx="54" cy="28" rx="2" ry="1.2" fill="#fff6d8"/>'
            '<ellipse cx="62" cy="36" rx="2" ry="1.2" fill="#fff6d8"/><ellipse cx="46" cy="40" rx="2" ry="1.2" fill="#fff6d8"/>',
            hi(36, 30, 7, 3)]


def fries():
    out = []
    for x, top, a in ((34, 22, -10), (42, 16, -4), (50, 14, 0), (58, 16, 5), (66, 22, 10), (46, 24, -2), (56, 24, 3)):
        out.append('<rect x="%s" y="%s" width="7" height="40" rx="1.5" fill="#ffd23f" stroke="%s" stroke-width="2" transform="rotate(%s %s 60)"/>'
                   % (x - 3.5, top, INK, a, x))
    out += [p("M28 40 H72 L66 74 H34 Z", "#e5383b"),
            p("M28 40 Q50 50 72 40 L71 46 Q50 56 29 46 Z", "#ffc93c", 1.8),
            '<path d="M44 58 a6 6 0 1 1 12 0 a6 6 0 1 1 -12 0" fill="#ffc93c" stroke="%s" stroke-width="1.6"/>' % INK]
    return out


def salad():
    out = [p("M16 50 H84 Q82 74 50 76 Q18 74 16 50 Z", "#27b6d9")]
    for cx, cy, col in ((30, 44, "#5fbf3c"), (46, 38, "#84cc16"), (62, 40, "#5fbf3c"), (72, 48, "#84cc16"), (38, 50, "#84cc16"), (56, 50, "#5fbf3c")):
        out.append(p("M%s %s q-12 -2 -10 -10 q8 -6 14 2 q6 -8 12 -2 q2 8 -6 10 Z" % (cx, cy + 4), col, 2))
    out += [ell(44, 46, 6, 5, "#e5383b", 1.8), ell(62, 48, 5, 4.5, "#e5383b", 1.8),
            hi(42, 44, 2, 1.2, 0, 0.9), hi(60, 46, 2, 1.2, 0, 0.9),
            ell(52, 42, 4, 2.5, "#ffd23f", 1.4),
            ln("M22 58 Q50 66 78 58", "#9ff0ff", 2.4)]
    return out


def drumstick():
    return [ln("M62 40 L78 22", INK, 10), ln("M62 40 L78 22", "#fbfbf5", 5.5),
            '<circle cx="80" cy="18" r="5" fill="#fbfbf5" stroke="%s" stroke-width="2.2"/>' % INK,
            '<circle cx="84" cy="23" r="5" fill="#fbfbf5" stroke="%s" stroke-width="2.2"/>' % INK,
            ln("M62 40 L78 22", "#fbfbf5", 5.5),
            p("M22 58 Q18 38 36 32 Q54 26 64 38 Q70 50 58 60 Q42 72 26 66 Z", "#c46a2a"),
            hi(34, 38, 9, 4, -30, 0.5),
            ln("M32 56 Q40 58 46 54 M44 44 Q50 46 54 42", "#8a4a1a", 2)]


def cake():
    return [p("M18 56 L64 70 L84 50 L84 36 L38 24 L18 42 Z", "#ffe2c2"),
            p("M18 42 L64 56 L84 36 L38 24 Z", "#ff8fc7"),
            p("M18 42 L64 56 V70 L18 56 Z", "#fff1e0", 2.2),
            ln("M18 49 L64 63", "#e5383b", 3), p("M64 56 L84 36 V50 L64 70 Z", "#f7cfa8", 2.2),
            ln("M64 63 L84 43", "#e5383b", 3),
            ell(52, 30, 7, 6, "#e5383b", 2.2), p("M52 24 q2 -6 6 -6 q-1 4 -6 6 Z", "#2fa84f", 1.4),
            hi(50, 28, 2.5, 1.5, 0, 0.9),
            '<path d="M26 44 Q30 50 34 46 Q38 52 42 48" fill="none" stroke="#fff" stroke-width="2.4" stroke-linecap="round"/>']


def donut():
    out = ['<path d="M16 50 A34 20 0 1 0 84 50 A34 20 0 1 0 16 50 Z M40 48 A10 5 0 1 0 60 48 A10 5 0 1 0 40 48 Z" '
           'fill="#e0a050" stroke="%s" stroke-width="2.6" fill-rule="evenodd"/>' % INK,
           '<path d="M20 46 Q18 30 50 28 Q82 30 80 46 Q82 54 72 56 Q64 52 60 58 Q52 54 44 60 Q36 54 28 58 Q18 56 20 46 Z '
           'M40 46 A10 5 0 1 0 60 46 A10 5 0 1 0 40 46 Z" fill="#ff7eb6" stroke="%s" stroke-width="2.2" fill-rule="evenodd"/>' % INK]
    for x, y, c, a in ((30, 40, "#27e1ff", 20), (38, 34, "#ffd23f", -30), (56, 34, "#fff", 40), (68, 40, "#a3e635", -20),
                       (64, 50, "#ffd23f", 60), (34, 50, "#fff", -50), (48, 38, "#a855f7", 10)):
        out.append('<rect x="%s" y="%s" width="6" height="2.2" rx="1.1" fill="%s" transform="rotate(%s %s %s)"/>' % (x - 3, y - 1, c, a, x, y))
    out.append(hi(32, 34, 6, 2.5))
    return out


# Dish number: (drawing, plate band colour).
DISHES = {
    1: (nigiri, "#2f6bff"), 2: (maki, "#ffc93c"), 3: (onigiri, "#e5383b"), 4: (ramen, "#27e1ff"),
    5: (gyoza, "#a855f7"), 6: (pizza, "#2fa84f"), 7: (spaghetti, "#ff2d95"), 8: (burger, "#27e1ff"),
    9: (fries, "#2f6bff"), 10: (salad, "#ff9f1c"), 11: (drumstick, "#a3e635"), 12: (cake, "#a855f7"),
    13: (donut, "#ffc93c"),
}


def dish(draw, band):
    return svg(D, D, "", plate(band) + draw(), D / 100)


SHADOW_DEFS = ('<radialGradient id="s" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#000" stop-opacity="0.45"/>'
               '<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>')
SHADOW_BODY = ['<ellipse cx="54" cy="75" rx="48" ry="24" fill="url(#s)"/>',
               '<ellipse cx="50" cy="70" rx="40" ry="17" fill="none" stroke="#fff" stroke-width="1.6" '
               'stroke-dasharray="5 4" opacity="0.35"/>']


def shadow():
    """The plate's soft shadow, falling to the bottom right; alone it marks an empty place."""
    return svg(D, D, SHADOW_DEFS, SHADOW_BODY, D / 100)


def plated(draw, band):
    """A dish lying on its shadow, in one frame: a settled dish on the belt is one draw, not two."""
    return svg(D, D, SHADOW_DEFS, SHADOW_BODY + plate(band) + draw(), D / 100)


def balloon():
    """The customer's wish: a white speech balloon whose tail points down at the head."""
    w, h = 68, 84
    d = "M17 3 H51 Q65 3 65 17 V54 Q65 69 51 69 H41 L34 81 L28 69 H17 Q3 69 3 54 V17 Q3 3 17 3 Z"
    defs = ('<linearGradient id="wb" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#dfe6f5"/></linearGradient>')
    body = ['<path d="%s" fill="#000" opacity="0.22" transform="translate(1.5 2)"/>' % d,
            '<path d="%s" fill="url(#wb)" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>' % (d, INK),
            '<path d="M22 9 Q10 9 9 22" fill="none" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>']
    return svg(w, h, defs, body)


def mark(ok):
    """A 3:2 pill: a white tick on green, or a white cross on red."""
    top, mid, low = ("#d9f99d", "#22c55e", "#15803d") if ok else ("#ffb3b3", "#ef233c", "#9b1020")
    defs = ('<linearGradient id="m" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (top, mid, low))
    glyph = "M15 16 L21 22 L33 9" if ok else "M18 9 L30 23 M30 9 L18 23"
    body = ['<rect x="3" y="3.5" width="44" height="28" rx="14" fill="#000" opacity="0.25"/>',
            '<rect x="1.5" y="1.5" width="44" height="28" rx="14" fill="url(#m)" stroke="%s" stroke-width="2.4"/>' % INK,
            '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' % (glyph, INK),
            '<path d="%s" fill="none" stroke="#fff" stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>' % glyph,
            '<path d="M8 10 Q10 5 17 5 H28" fill="none" stroke="#fff" stroke-width="2" stroke-linecap="round" opacity="0.7"/>']
    return svg(48, 32, defs, body)


def kaiten():
    """The belt surface tile: steel rails and ivory chain links, seamless left to right."""
    w, h = 48, 65
    defs = ('<linearGradient id="rail" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4f6fb"/>'
            '<stop offset="0.5" stop-color="#a3adc2"/><stop offset="1" stop-color="#5b6580"/></linearGradient>'
            '<linearGradient id="link" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#efe9f7"/>'
            '<stop offset="1" stop-color="#bdb4d6"/></linearGradient>')
    body = ['<rect x="0" y="0" width="48" height="65" fill="url(#link)"/>']
    for x in (0, 24):
        # each link is bowed like the plates of a turning belt; the seam sits inside the tile
        body += ['<path d="M%s 9 Q%s 32.5 %s 56" fill="none" stroke="#8e86a8" stroke-width="2.2"/>' % (x + 10, x + 17, x + 10),
                 '<path d="M%s 9 Q%s 32.5 %s 56" fill="none" stroke="#fff" stroke-width="1.4"/>' % (x + 12.2, x + 19.2, x + 12.2),
                 '<circle cx="%s" cy="32.5" r="1.6" fill="#8e86a8"/>' % (x + 21)]
    body += ['<rect x="0" y="0" width="48" height="9" fill="url(#rail)"/>',
             '<rect x="0" y="8" width="48" height="1.6" fill="%s"/>' % INK,
             '<rect x="0" y="1.5" width="48" height="1.2" fill="#27e1ff" opacity="0.7"/>',
             '<rect x="0" y="56" width="48" height="9" fill="url(#rail)"/>',
             '<rect x="0" y="55.4" width="48" height="1.6" fill="%s"/>' % INK,
             '<rect x="0" y="62" width="48" height="1.2" fill="#ff2d95" opacity="0.6"/>',
             '<rect x="0" y="9.6" width="48" height="4" fill="#000" opacity="0.12"/>']
    return svg(w, h, defs, body)


def main():
    files = {}
    for k in range(1, 14):
        draw, band = DISHES[k]
        files["food_%d" % k] = dish(draw, band)
    files["shadow"] = shadow()
    files["balloon"] = balloon()
    files["check_nok"] = mark(False)
    files["check_ok"] = mark(True)
    for k in range(1, 14):
        draw, band = DISHES[k]
        files["plated_%d" % k] = plated(draw, band)
    for name, text in files.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 256, "sheetContentHeight": 512, "frames": list(files)}, f, indent=2)
        f.write("\n")
    with open(os.path.join(IMAGES, "kaiten.svg"), "w") as f:
        f.write(kaiten())


if __name__ == "__main__":
    main()
