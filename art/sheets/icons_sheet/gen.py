#!/usr/bin/env python3
"""Writes the 22 chat icons: round glossy badges, each a topic of conversation (love, food,
sport, music...) in its own colour, bold enough to read at 50 points and to work as buttons at 70.

Designed on a 100 x 100 grid and written at the frame size S.
Run: python3 art/sheets/icons_sheet/gen.py; the SVGs it writes are committed.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
S = 100
INK = "#2a1f3d"
WHITE = "#ffffff"


def shade(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 0:
        r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + f)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def p(d, fill=WHITE, sw=2.8, extra=""):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round" %s/>' % (d, fill, INK, sw, extra))


def circle(cx, cy, r, fill=WHITE, sw=2.8):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>' % (cx, cy, r, fill, INK, sw)


def line(d, colour=INK, w=2.8):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, colour, w)


def heart():
    return [p("M50 78 C26 62 20 48 22 38 C24 27 33 22 40 23 C46 24 49 28 50 32 C51 28 54 24 60 23 "
              "C67 22 76 27 78 38 C80 48 74 62 50 78 Z", "#ffffff"),
            '<ellipse cx="35" cy="35" rx="6" ry="4" transform="rotate(-30 35 35)" fill="#ffd1dc"/>']


def pizza():
    out = [p("M24 30 Q50 18 76 30 L50 82 Z", "#ffd27a"),
           p("M22 28 Q50 14 78 28 L76 34 Q50 22 24 34 Z", "#c2703d")]
    for x, y in ((42, 40), (58, 44), (50, 60)):
        out.append(circle(x, y, 5, "#e5383b", 2))
    return out


def football():
    """The classic ball: a black pentagon in the middle, five more cut by the edge, seams between."""
    def pent(cx, cy, r, rot):
        pts = []
        for k in range(5):
            a = math.radians(rot + 72 * k)
            pts.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
        return "M" + " L".join(pts) + " Z"
    out = ['<clipPath id="ball"><circle cx="50" cy="50" r="27"/></clipPath>', circle(50, 50, 27)]
    seams = []
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        seams.append("M%.1f %.1f L%.1f %.1f" % (50 + 9 * math.cos(a), 50 + 9 * math.sin(a),
                                                  50 + 17 * math.cos(a), 50 + 17 * math.sin(a)))
        for side in (-1, 1):
            b = math.radians(-90 + 72 * k + 36 * side)
            seams.append("M%.1f %.1f L%.1f %.1f" % (50 + 17 * math.cos(a), 50 + 17 * math.sin(a),
                                                      50 + 22 * math.cos(b), 50 + 22 * math.sin(b)))
    out.append('<g clip-path="url(#ball)">' + line(" ".join(seams), INK, 2))
    for k in range(5):
        a = math.radians(-90 + 36 + 72 * k)
        out.append(p(pent(50 + 32 * math.cos(a), 50 + 32 * math.sin(a), 9, -90 + 36 + 72 * k + 180), INK, 1.5))
    out.append('</g>')
    out.append(p(pent(50, 50, 9.5, -90), INK, 1.5))
    out.append(circle(50, 50, 27, "none"))
    out.append('<ellipse cx="41" cy="36" rx="6" ry="3" transform="rotate(-35 41 36)" fill="#fff" opacity="0.5"/>')
    return out


def music():
    return [p("M38 30 L72 22 V62 A8 6.5 -15 1 1 66 55 V36 L44 41 V70 A8 6.5 -15 1 1 38 63 Z")]


def sun():
    out = []
    for k in range(8):
        a = math.radians(45 * k)
        out.append(p("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (
            50 + 19 * math.cos(a - 0.3), 50 + 19 * math.sin(a - 0.3), 50 + 30 * math.cos(a), 50 + 30 * math.sin(a),
            50 + 19 * math.cos(a + 0.3), 50 + 19 * math.sin(a + 0.3)), "#ffe14d", 2.2))
    out.append(circle(50, 50, 16, "#ffe14d"))
    out.append('<ellipse cx="44" cy="44" rx="5" ry="3.5" transform="rotate(-35 44 44)" fill="#fff" opacity="0.8"/>')
    return out


def popcorn():
    out = []
    for x, y in ((38, 34), (50, 28), (62, 34), (44, 26), (57, 24)):
        out.append(circle(x, y, 8, "#fff6d8", 2.2))
    out.append(p("M30 38 H70 L64 78 H36 Z", WHITE))
    for x0, x1, x2, x3 in ((36, 43, 41, 46), (50, 57, 54, 58)):
        out.append('<path d="M%s 38 H%s L%s 78 H%s Z" fill="#ef233c"/>' % (x0, x1, x3, x2 - 1))
    out.append(p("M30 38 H70 L64 78 H36 Z", "none"))
    return out


def coin():
    return [circle(50, 56, 22, "#f59e0b"), circle(50, 48, 22, "#ffc93c"),
            circle(50, 48, 15, "none", 2),
            p("M50 38 L53 45 L60 45 L54.5 49.5 L57 57 L50 52.5 L43 57 L45.5 49.5 L40 45 L47 45 Z", WHITE, 1.8)]


def gift():
    return [p("M26 44 H74 V78 H26 Z", WHITE), p("M22 34 H78 V46 H22 Z", WHITE),
            '<rect x="45" y="34" width="10" height="44" fill="#ff2d95" stroke="%s" stroke-width="2.2"/>' % INK,
            p("M50 34 C40 20 28 24 34 32 C37 35 44 34 50 34 Z", "#ff2d95", 2.2),
            p("M50 34 C60 20 72 24 66 32 C63 35 56 34 50 34 Z", "#ff2d95", 2.2)]


def coffee():
    return [line("M40 18 Q36 24 40 30 M52 16 Q48 22 52 28", WHITE, 3),
            p("M28 36 H68 V58 Q68 76 48 76 Q28 76 28 58 Z", WHITE),
            '<path d="M68 42 Q80 42 78 54 Q76 62 66 62" fill="none" stroke="%s" stroke-width="8"/>' % INK,
            '<path d="M68 42 Q80 42 78 54 Q76 62 66 62" fill="none" stroke="%s" stroke-width="3.5"/>' % WHITE,
            '<path d="M31 40 H65" stroke="#7a4a2a" stroke-width="4"/>',
            p("M22 78 H74", "none", 3.5)]


def phone():
    return [p("M34 18 Q34 14 38 14 H62 Q66 14 66 18 V82 Q66 86 62 86 H38 Q34 86 34 82 Z", WHITE),
            '<rect x="38" y="22" width="24" height="50" rx="2" fill="#1b2466"/>',
            '<path d="M42 30 H56 M42 38 H52" stroke="#27e1ff" stroke-width="3" stroke-linecap="round"/>',
            '<rect x="44" y="46" width="14" height="8" rx="3" fill="#ff2d95"/>',
            circle(50, 79, 2.6, "#c9d3e3", 1.4)]


def plane():
    return [p("M50 16 Q56 16 56 26 V42 L80 56 V63 L56 55 V71 L64 77 V82 L50 78 L36 82 V77 L44 71 V55 "
              "L20 63 V56 L44 42 V26 Q44 16 50 16 Z", WHITE)]


def cat():
    return [p("M26 34 L30 16 L44 28 Q50 26 56 28 L70 16 L74 34 Q80 44 78 56 Q74 78 50 78 Q26 78 22 56 Q20 44 26 34 Z", WHITE),
            '<path d="M31 23 L35 31 M69 23 L65 31" stroke="#ff8fc7" stroke-width="3.5" stroke-linecap="round"/>',
            '<ellipse cx="40" cy="50" rx="4" ry="5.5" fill="%s"/><ellipse cx="60" cy="50" rx="4" ry="5.5" fill="%s"/>' % (INK, INK),
            p("M46 59 H54 L50 63 Z", "#ff8fc7", 1.6),
            line("M50 63 Q46 68 42 66 M50 63 Q54 68 58 66", INK, 2),
            line("M30 58 L16 56 M30 62 L18 66 M70 58 L84 56 M70 62 L82 66", INK, 1.8)]


def paw():
    return [p("M50 50 C62 50 72 62 70 70 C68 78 58 74 50 74 C42 74 32 78 30 70 C28 62 38 50 50 50 Z"),
            '<ellipse cx="30" cy="44" rx="7" ry="9" transform="rotate(-20 30 44)" fill="#fff" stroke="%s" stroke-width="2.8"/>' % INK,
            '<ellipse cx="42" cy="31" rx="7" ry="9.5" transform="rotate(-6 42 31)" fill="#fff" stroke="%s" stroke-width="2.8"/>' % INK,
            '<ellipse cx="58" cy="31" rx="7" ry="9.5" transform="rotate(6 58 31)" fill="#fff" stroke="%s" stroke-width="2.8"/>' % INK,
            '<ellipse cx="70" cy="44" rx="7" ry="9" transform="rotate(20 70 44)" fill="#fff" stroke="%s" stroke-width="2.8"/>' % INK]


def book():
    return [p("M50 30 Q36 22 18 26 V72 Q36 68 50 76 Q64 68 82 72 V26 Q64 22 50 30 Z", WHITE),
            line("M50 30 V76", INK, 2.5),
            line("M25 36 Q35 34 43 38 M25 45 Q35 43 43 47 M25 54 Q35 52 43 56 M57 38 Q65 34 75 36 M57 47 Q65 43 75 45", "#4338ca", 2.2),
            p("M62 22 H70 V40 L66 36 L62 40 Z", "#ef233c", 1.8)]


def dumbbell():
    return ['<rect x="30" y="46" width="40" height="8" fill="#c9d3e3" stroke="%s" stroke-width="2.6"/>' % INK,
            p("M22 32 Q22 28 26 28 H30 Q34 28 34 32 V68 Q34 72 30 72 H26 Q22 72 22 68 Z", WHITE),
            p("M66 32 Q66 28 70 28 H74 Q78 28 78 32 V68 Q78 72 74 72 H70 Q66 72 66 68 Z", WHITE),
            p("M14 38 Q14 36 16 36 H22 V64 H16 Q14 64 14 62 Z", "#ff2d95", 2.2),
            p("M86 38 Q86 36 84 36 H78 V64 H84 Q86 64 86 62 Z", "#ff2d95", 2.2)]


def balloons():
    return [line("M36 58 Q40 72 48 84 M62 52 Q56 70 50 84", INK, 2.2),
            p("M36 14 C50 14 52 30 48 40 C45 48 40 54 36 58 C32 54 27 48 24 40 C20 30 22 14 36 14 Z", "#ffe14d"),
            p("M62 10 C76 10 78 26 74 36 C71 44 66 50 62 52 C58 50 53 44 50 36 C46 26 48 10 62 10 Z", WHITE),
            '<ellipse cx="30" cy="26" rx="3.5" ry="6" transform="rotate(20 30 26)" fill="#fff" opacity="0.9"/>',
            '<ellipse cx="56" cy="22" rx="3.5" ry="6" transform="rotate(20 56 22)" fill="#e9d5ff"/>']


def controller():
    return [p("M30 36 H70 Q84 36 86 54 Q88 72 78 74 Q72 75 66 64 H34 Q28 75 22 74 Q12 72 14 54 Q16 36 30 36 Z"),
            '<path d="M28 48 V60 M22 54 H34" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % INK,
            circle(66, 50, 3.5, "#ef233c", 1.6), circle(74, 56, 3.5, "#27e1ff", 1.6),
            circle(58, 56, 3.5, "#ffe14d", 1.6), circle(66, 62, 3.5, "#22a35a", 1.6)]


def icecream():
    return [p("M34 46 H66 L50 86 Z", "#f5b86a"),
            line("M40 54 L58 66 M60 52 L44 70 M38 48 L62 64", "#c2703d", 1.8),
            p("M32 46 C26 44 26 34 34 32 C34 22 44 18 50 22 C56 18 66 22 66 32 C74 34 74 44 68 46 Z", WHITE),
            p("M50 22 C48 16 52 12 56 12", "none", 2.4),
            circle(56, 12, 4.5, "#ef233c", 2),
            '<path d="M40 30 l3 -2 M56 34 l3 2 M46 40 l-3 2 M60 26 l2 3" stroke="#ff2d95" stroke-width="3" stroke-linecap="round"/>']


def umbrella():
    return [p("M18 50 Q20 22 50 20 Q80 22 82 50 Q76 44 68 50 Q60 42 50 50 Q40 42 32 50 Q24 44 18 50 Z", WHITE),
            line("M50 20 Q40 30 36 48 M50 20 Q60 30 64 48", INK, 2),
            '<path d="M50 50 V74 Q50 82 43 82 Q37 82 37 76" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % INK,
            '<path d="M50 50 V74 Q50 82 43 82 Q37 82 37 76" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % WHITE,
            p("M24 62 Q20 70 24 72 Q28 70 24 62 Z", "#bff4ff", 1.6),
            p("M72 60 Q68 68 72 70 Q76 68 72 60 Z", "#bff4ff", 1.6)]


def lipstick():
    return [p("M42 36 V22 Q42 16 48 14 L58 20 V36 Z", "#ef233c"),
            p("M38 36 H62 V48 H38 Z", "#ffc93c"),
            p("M36 48 H64 V84 H36 Z", WHITE),
            '<path d="M44 20 Q46 17 49 16" stroke="#fff" stroke-width="2" fill="none"/>',
            line("M42 54 V78", "#c9d3e3", 3)]


def car():
    return [p("M16 60 Q16 50 24 48 L32 34 Q34 30 40 30 H62 Q68 30 70 34 L78 48 Q86 50 86 60 V68 H16 Z", "#ef233c"),
            p("M36 36 H49 V48 H30 Z", "#bff4ff", 2), p("M53 36 H64 L70 48 H53 Z", "#bff4ff", 2),
            circle(32, 68, 9, "#2a2f45"), circle(32, 68, 3.5, "#c9d3e3", 1.4),
            circle(70, 68, 9, "#2a2f45"), circle(70, 68, 3.5, "#c9d3e3", 1.4),
            '<rect x="78" y="54" width="6" height="4" rx="1.5" fill="#ffe14d"/>']


def tshirt():
    return [p("M38 20 Q50 28 62 20 L84 32 L76 46 L68 42 V80 H32 V42 L24 46 L16 32 Z", "#ff2d95"),
            '<path d="M38 20 Q50 30 62 20" fill="none" stroke="%s" stroke-width="2.4"/>' % INK,
            p("M50 46 L53 53 L60 53 L54.5 57.5 L57 65 L50 60.5 L43 65 L45.5 57.5 L40 53 L47 53 Z", "#ffe14d", 1.6)]


# Icon number: (symbol, badge colour).
ICONS = {
    1: (heart, "#ff4d6d"), 2: (pizza, "#d62839"), 3: (football, "#22a35a"), 4: (music, "#7c3aed"),
    5: (sun, "#ff9f1c"), 6: (popcorn, "#1b2466"), 7: (coin, "#0f9d76"), 8: (gift, "#ff2d95"),
    9: (coffee, "#a8603a"), 10: (phone, "#2f6bff"), 11: (plane, "#1ec8e8"), 12: (cat, "#f97316"),
    13: (paw, "#14b8a6"), 14: (book, "#4338ca"), 15: (dumbbell, "#475569"), 16: (balloons, "#a855f7"),
    17: (controller, "#65a30d"), 18: (icecream, "#ff8fc7"), 19: (umbrella, "#38bdf8"), 20: (lipstick, "#3a2452"),
    21: (car, "#ffd60a"), 22: (tshirt, "#cbd5e1"),
}


def icon(draw, colour):
    defs = ('<radialGradient id="disc" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
            '<linearGradient id="rim" x1="0" y1="0" x2="0.7" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#c9d3e8"/></linearGradient>'
            '<clipPath id="in"><circle cx="50" cy="50" r="39"/></clipPath>'
            % (shade(colour, 0.35), colour, shade(colour, -0.3)))
    body = ['<circle cx="52" cy="53" r="46" fill="#000" opacity="0.25"/>',
            circle(50, 50, 46, "url(#rim)", 2.6),
            circle(50, 50, 39, "url(#disc)", 2.2),
            '<g clip-path="url(#in)"><ellipse cx="36" cy="24" rx="30" ry="16" transform="rotate(-30 36 24)" '
            'fill="#fff" opacity="0.22"/></g>']
    body += draw()
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
            '<defs>{d}</defs>\n<g transform="scale({k})">\n{b}\n</g>\n</svg>\n'
            .format(s=S, k=S / 100, d=defs, b="\n".join(body)))


def main():
    for k, (draw, colour) in ICONS.items():
        with open(os.path.join(HERE, "icon_%d.svg" % k), "w") as f:
            f.write(icon(draw, colour))
    names = ["icon_%d" % k for k in sorted(ICONS, key=str)]
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 512, "sheetContentHeight": 512, "frames": names}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
