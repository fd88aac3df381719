#!/usr/bin/env python3
"""Writes the nine doors: for each style a frame ("back_N", the casing round a lit doorway) and a
leaf ("front_N", the door itself, transparent outside the doorway so the casing shows round it).

Both are designed on the 100 x 100 grid the game draws a door at and written at the frame size S.
The leaf swings on its left edge, so hinges sit on the left and handles on the right.
Run: python3 art/sheets/doors_sheet/gen.py; the SVGs it writes are committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
S = 82
INK = "#2a1f3d"


def shade(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 0:
        r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + f)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def svg(defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
            '<defs>{d}</defs>\n<g transform="scale({k})">\n{b}\n</g>\n</svg>\n'
            .format(s=S, k=S / 100, d="".join(defs), b="\n".join(body)))


def grad(gid, colour, light=0.35, dark=-0.3):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0.8" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, shade(colour, light), colour, shade(colour, dark)))


# Doorway outlines, all open at the floor (y = 97).
def rect_shape(x0, y0, x1, y1=97, r=2):
    return "M%s %s V%s Q%s %s %s %s H%s Q%s %s %s %s V%s Z" % (
        x0, y1, y0 + r, x0, y0, x0 + r, y0, x1 - r, x1, y0, x1, y0 + r, y1)


def arch_shape(x0, y0, x1, y1=97):
    r = (x1 - x0) / 2
    return "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (x0, y1, y0 + r, r, r, x1, y0 + r, y1)


def gothic_shape(x0, y0, x1, y1=97):
    w = x1 - x0
    m = (x0 + x1) / 2
    s = y0 + w * 0.62
    return "M%s %s V%s Q%s %s %s %s Q%s %s %s %s V%s Z" % (
        x0, y1, s, x0, y0 + w * 0.2, m, y0, x1, y0 + w * 0.2, x1, s, y1)


def round_shape(cx, cy, r):
    return "M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z" % (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)


class Style:
    def __init__(self, n, casing, opening, casing_colour, leaf_colour, decorate):
        self.n = n
        self.casing = casing
        self.opening = opening
        self.casing_colour = casing_colour
        self.leaf_colour = leaf_colour
        self.decorate = decorate


def back(st):
    """The casing and the lit room seen through the doorway."""
    n = st.n
    defs = [grad("cs%d" % n, st.casing_colour),
            '<linearGradient id="room%d" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8e6ad8"/><stop offset="0.7" stop-color="#c9b6f2"/>'
            '<stop offset="0.72" stop-color="#5a3a9a"/><stop offset="1" stop-color="#3b1c6e"/></linearGradient>'
            '<radialGradient id="spot%d" cx="0.5" cy="0.35" r="0.55">'
            '<stop offset="0" stop-color="#fff6d8" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#fff6d8" stop-opacity="0"/></radialGradient>' % (n, n),
            '<clipPath id="op%d"><path d="%s"/></clipPath>' % (n, st.opening)]
    body = [
        '<path d="%s" transform="translate(2.5 2)" fill="#000" opacity="0.25"/>' % st.casing,
        '<path d="%s" fill="url(#cs%d)" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>' % (st.casing, n, INK),
        '<path d="%s" fill="url(#room%d)"/>' % (st.opening, n),
        '<g clip-path="url(#op%d)"><rect x="0" y="0" width="100" height="100" fill="url(#spot%d)"/>'
        '<path d="%s" fill="none" stroke="#1b0f33" stroke-width="7" opacity="0.45"/></g>' % (n, n, st.opening),
        '<path d="%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % (st.opening, INK),
        # the casing's lit top left edge
        '<path d="%s" fill="none" stroke="#fff" stroke-width="1.4" opacity="0.4" transform="translate(-1.5 -1.5)" '
        'clip-path="url(#op%d)"/>' % (st.casing, n),
    ]
    if st.n == 5:
        # dressing-room bulbs round the doorway
        for x, y in [(9, y) for y in range(14, 96, 12)] + [(91, y) for y in range(14, 96, 12)] + \
                [(x, 7.5) for x in range(21, 82, 12)]:
            body.append('<circle cx="%s" cy="%s" r="2.6" fill="#fff6d8" stroke="%s" stroke-width="1"/>' % (x, y, INK))
            body.append('<circle cx="%s" cy="%s" r="4.5" fill="#ffc93c" opacity="0.35"/>' % (x, y))
    if st.n == 9:
        for x, y in [(8, 10), (92, 10), (8, 50), (92, 50), (8, 90), (92, 90)]:
            body.append('<circle cx="%s" cy="%s" r="2" fill="#e6ecf7" stroke="%s" stroke-width="1"/>' % (x, y, INK))
    return svg(defs, body)


def front(st):
    """The leaf filling the doorway, with the style's own panels, windows and handle."""
    n = st.n
    defs = [grad("lf%d" % n, st.leaf_colour),
            '<clipPath id="lc%d"><path d="%s"/></clipPath>' % (n, st.opening)]
    body = ['<path d="%s" fill="url(#lf%d)"/>' % (st.opening, n),
            '<g clip-path="url(#lc%d)">' % n]
    st.decorate(body, st.leaf_colour)
    body.append('<path d="M0 0 L60 0 L0 55 Z" fill="#fff" opacity="0.12"/></g>')
    body.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>' % (st.opening, INK))
    return svg(defs, body)


def panel(x, y, w, h, colour, r=2):
    """A raised panel: dark edge at the bottom right, light at the top left."""
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="1.6"/>'
            '<path d="M%s %s V%s H%s" fill="none" stroke="#fff" stroke-width="1.2" opacity="0.5"/>'
            % (x, y, w, h, r, shade(colour, -0.12), INK, x + 1.5, y + h - 1.5, y + 1.5, x + w - 1.5))


def knob(x, y, colour="#ffc93c"):
    return ('<circle cx="%s" cy="%s" r="4" fill="%s" stroke="%s" stroke-width="1.8"/>'
            '<circle cx="%s" cy="%s" r="1.3" fill="#fff"/>' % (x, y, colour, INK, x - 1.3, y - 1.3))


def hinges(body, ys, x=16):
    for y in ys:
        body.append('<rect x="%s" y="%s" width="4" height="9" rx="1" fill="#9aa3b8" stroke="%s" stroke-width="1.2"/>' % (x - 1, y, INK))


def deco_panels(body, c):
    for y, h in ((18, 30), (54, 36)):
        body.append(panel(22, y, 23, h, c))
        body.append(panel(51, y, 23, h, c))
    hinges(body, (20, 78))
    body.append(knob(78, 56))


def deco_arch_window(body, c):
    body.append('<path d="M26 46 V36 A22 22 0 0 1 70 36 V46 Z" fill="#bff4ff" stroke="%s" stroke-width="1.8"/>' % INK)
    body.append('<path d="M48 14 V46 M26 34 H70" stroke="%s" stroke-width="1.6"/>' % INK)
    body.append('<path d="M31 40 Q34 24 46 19" stroke="#fff" stroke-width="2.5" fill="none" opacity="0.8"/>')
    body.append(panel(26, 54, 44, 34, c))
    hinges(body, (40, 80))
    body.append('<rect x="74" y="58" width="5" height="14" rx="2.5" fill="#f4f6fb" stroke="%s" stroke-width="1.6"/>' % INK)


def deco_studs(body, c):
    for x in (30, 48, 66):
        body.append('<path d="M%s 30 V97" stroke="%s" stroke-width="1.6" opacity="0.6"/>' % (x - 9, INK))
    for y in (36, 64, 90):
        body.append('<rect x="14" y="%s" width="72" height="5" fill="#ffc93c" stroke="%s" stroke-width="1.4"/>' % (y, INK))
        for x in (22, 40, 58, 76):
            body.append('<circle cx="%s" cy="%s" r="1.4" fill="%s"/>' % (x, y + 2.5, INK))
    body.append('<circle cx="74" cy="56" r="5.5" fill="none" stroke="#ffc93c" stroke-width="2.5"/>')
    body.append('<circle cx="74" cy="56" r="5.5" fill="none" stroke="%s" stroke-width="0.8" transform="translate(0.6 0.6)"/>' % INK)


def deco_barn(body, c):
    for x in range(20, 90, 11):
        body.append('<path d="M%s 12 V97" stroke="%s" stroke-width="1.4" opacity="0.55"/>' % (x, INK))
    light = shade(c, 0.45)
    for d in ("M16 20 H84 V30 H16 Z", "M16 80 H84 V90 H16 Z", "M20 30 L30 30 L80 80 L70 80 Z"):
        body.append('<path d="%s" fill="%s" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % (d, light, INK))
    body.append('<rect x="72" y="48" width="8" height="14" rx="2" fill="#2a2f45" stroke="%s" stroke-width="1.2"/>' % INK)


def deco_star(body, c):
    import math
    pts = []
    for k in range(10):
        r = 16 if k % 2 == 0 else 7
        a = math.radians(-90 + 36 * k)
        pts.append("%.1f,%.1f" % (48 + r * math.cos(a), 40 + r * math.sin(a)))
    body.append('<circle cx="48" cy="41" r="21" fill="#ffffff" stroke="%s" stroke-width="1.8"/>' % INK)
    body.append('<path d="M%s Z" fill="#ffc93c" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>' % (" L".join(pts), INK))
    body.append('<rect x="28" y="70" width="40" height="10" rx="3" fill="#f4f6fb" stroke="%s" stroke-width="1.6"/>' % INK)
    body.append('<path d="M33 75 H63" stroke="#ff2d95" stroke-width="2.4" stroke-dasharray="4 2"/>')
    for x in (22, 34, 46, 58, 70):
        body.append('<circle cx="%s" cy="16" r="2.2" fill="#fff6d8" stroke="%s" stroke-width="1"/>' % (x + 4, INK))
    hinges(body, (24, 80))
    body.append(knob(76, 60, "#f4f6fb"))


def deco_round(body, c):
    import math
    for r in (30, 22):
        body.append('<circle cx="50" cy="52" r="%s" fill="none" stroke="%s" stroke-width="1.5" opacity="0.5"/>' % (r, INK))
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        body.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1.4" opacity="0.5"/>'
                    % (50 + 22 * math.cos(a), 52 + 22 * math.sin(a), 50 + 39 * math.cos(a), 52 + 39 * math.sin(a), INK))
    body.append('<circle cx="50" cy="52" r="11" fill="#bff4ff" stroke="%s" stroke-width="2"/>' % INK)
    body.append('<path d="M44 48 Q46 43 51 42" stroke="#fff" stroke-width="2.5" fill="none"/>')
    body.append(knob(82, 54, "#ffc93c"))
    hinges(body, (38, 58), x=13)


def deco_heart(body, c):
    body.append('<path d="M48 54 C30 42 28 30 34 25 C40 20 46 24 48 29 C50 24 56 20 62 25 C68 30 66 42 48 54 Z" '
                'fill="#ffd1e6" stroke="%s" stroke-width="2"/>' % INK)
    body.append('<path d="M37 29 Q39 25 43 26" stroke="#fff" stroke-width="2" fill="none"/>')
    for y in (64, 80):
        body.append(panel(24, y, 48, 11, c, r=5))
    hinges(body, (24, 78))
    body.append(knob(78, 52, "#ffc93c"))


def deco_glass(body, c):
    body.append('<rect x="22" y="18" width="52" height="70" rx="2" fill="#bff4ff" opacity="0.9" stroke="%s" stroke-width="1.8"/>' % INK)
    body.append('<path d="M28 62 L58 22 M36 74 L70 30" stroke="#fff" stroke-width="4" opacity="0.75"/>')
    body.append('<path d="M22 53 H74" stroke="%s" stroke-width="1.2" opacity="0.5"/>' % INK)
    body.append('<rect x="76" y="36" width="5" height="32" rx="2.5" fill="#e6ecf7" stroke="%s" stroke-width="1.6"/>' % INK)


def deco_vault(body, c):
    for x in (20, 80):
        for y in (20, 50, 90):
            body.append('<circle cx="%s" cy="%s" r="2" fill="#e6ecf7" stroke="%s" stroke-width="1"/>' % (x, y, INK))
    body.append('<circle cx="50" cy="52" r="19" fill="%s" stroke="%s" stroke-width="2"/>' % (shade(c, -0.15), INK))
    for k in range(3):
        body.append('<path d="M50 52 l0 -17" transform="rotate(%d 50 52)" stroke="%s" stroke-width="5.5" stroke-linecap="round"/>' % (60 * k, INK))
        body.append('<path d="M50 52 l0 -17 M50 52 l0 17" transform="rotate(%d 50 52)" stroke="#ff2d95" stroke-width="2.8" stroke-linecap="round"/>' % (60 * k))
    body.append('<circle cx="50" cy="52" r="5" fill="#ffc93c" stroke="%s" stroke-width="1.8"/>' % INK)
    body.append('<rect x="14" y="26" width="6" height="12" fill="#7b8499" stroke="%s" stroke-width="1.2"/>' % INK)
    body.append('<rect x="14" y="70" width="6" height="12" fill="#7b8499" stroke="%s" stroke-width="1.2"/>' % INK)


STYLES = [
    # classic red panelled door in a white casing
    Style(1, rect_shape(4, 4, 96, 100), rect_shape(14, 12, 86), "#f4f6fb", "#e53950", deco_panels),
    # blue door under a round arch with a fan window
    Style(2, arch_shape(4, 3, 96, 100), arch_shape(14, 13, 86), "#ffe3b8", "#2f6bff", deco_arch_window),
    # purple gothic arch with gold bands
    Style(3, gothic_shape(4, 3, 96, 100), gothic_shape(14, 13, 86), "#8a8fa8", "#6a2fa8", deco_studs),
    # green barn door with the Z brace in a wooden casing
    Style(4, rect_shape(3, 5, 97, 100, 0), rect_shape(13, 12, 87, 97, 0), "#9a5b2e", "#22a35a", deco_barn),
    # the star's dressing room: gold door with a star, purple casing with bulbs
    Style(5, rect_shape(4, 3, 96, 100, 8), rect_shape(15, 12, 85, 97, 5), "#6a2fa8", "#ffb020", deco_star),
    # a round door in a round stone casing
    Style(6, round_shape(50, 51, 48), round_shape(50, 52, 40), "#b9c3d6", "#ff7a00", deco_round),
    # pink door with a heart window, magenta casing
    Style(7, rect_shape(4, 4, 96, 100, 14), rect_shape(14, 13, 86, 97, 12), "#ff2d95", "#ff9ccc", deco_heart),
    # modern glass door in a steel casing
    Style(8, rect_shape(5, 3, 95, 100, 0), rect_shape(14, 11, 86, 97, 0), "#cfd8e6", "#27b6d9", deco_glass),
    # the safe: a steel vault door with a wheel, dark casing
    Style(9, rect_shape(3, 3, 97, 100, 12), rect_shape(13, 12, 87, 97, 8), "#4a5575", "#a3adc2", deco_vault),
]


def main():
    for st in STYLES:
        with open(os.path.join(HERE, "back_%d.svg" % st.n), "w") as f:
            f.write(back(st))
        with open(os.path.join(HERE, "front_%d.svg" % st.n), "w") as f:
            f.write(front(st))
    names = ["back_%d" % n for n in range(1, 10)] + ["front_%d" % n for n in range(1, 10)]
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 256, "sheetContentHeight": 512, "frames": names}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
