#!/usr/bin/env python3
"""Writes the Memory cards: one back and 17 faces, each a bold symbol in its own colour.

Run from anywhere: python3 art/sheets/flatcards_sheet/gen.py. The SVGs it writes are committed.
Every card is designed on a 100 x 100 grid (the size the game draws it at) and written at the
frame size S, which is what fits 18 cards into the sheet.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
S = 82
INK = "#2a1f3d"


def shade(hex_colour, f):
    """Lighter towards white for f > 0, darker towards black for f < 0."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f >= 0:
        r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    else:
        r, g, b = (round(c * (1 + f)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


class Card:
    """Collects gradients and shapes of one card; ids are unique within the file."""

    def __init__(self):
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, stem):
        self.n += 1
        return "%s%d" % (stem, self.n)

    def grad(self, colour, light=0.45, dark=-0.25):
        gid = self.uid("g")
        self.defs.append(
            '<linearGradient id="%s" x1="0" y1="0" x2="0.6" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, shade(colour, light), colour, shade(colour, dark)))
        return "url(#%s)" % gid

    def glossy(self, d, colour, stroke=3.2, shine=True, extra=""):
        """A shape in its colour with a dark outline and a highlight at its top left."""
        self.body.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" '
                         'stroke-linejoin="round" stroke-linecap="round" %s/>'
                         % (d, self.grad(colour), INK, stroke, extra))
        if shine:
            cid = self.uid("c")
            self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
            self.body.append('<g clip-path="url(#%s)"><ellipse cx="30" cy="24" rx="34" ry="20" '
                             'transform="rotate(-25 30 24)" fill="#fff" opacity="0.32"/></g>' % cid)

    def raw(self, s):
        self.body.append(s)

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" '
                'viewBox="0 0 {s} {s}">\n<defs>{d}</defs>\n<g transform="scale({k})">\n{b}\n</g>\n</svg>\n'
                .format(s=S, k=S / 100, d="".join(self.defs), b="\n".join(self.body)))


def face_plate(c, accent):
    """The white card with a soft shadow and a thin inner ring in the symbol's colour."""
    c.raw('<rect x="5" y="6" width="92" height="92" rx="13" fill="#000" opacity="0.25"/>')
    c.defs.append('<linearGradient id="plate" x1="0" y1="0" x2="0.5" y2="1">'
                  '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dfe6f5"/>'
                  '</linearGradient>')
    c.raw('<rect x="3" y="3" width="92" height="92" rx="13" fill="url(#plate)" stroke="%s" '
          'stroke-width="2.6"/>' % INK)
    c.raw('<rect x="8.5" y="8.5" width="81" height="81" rx="9" fill="none" stroke="%s" '
          'stroke-width="1.6" opacity="0.55"/>' % accent)


def star(c, col):
    import math
    pts = []
    for k in range(10):
        r = 36 if k % 2 == 0 else 15.5
        a = math.radians(-90 + 36 * k)
        pts.append("%.1f,%.1f" % (49 + r * math.cos(a), 52 + r * math.sin(a)))
    c.glossy("M" + " L".join(pts) + " Z", col)


def heart(c, col):
    c.glossy("M49 82 C20 62 13 48 15 36 C17 23 28 17 37 18 C44 19 48 24 49 29 "
             "C50 24 54 19 61 18 C70 17 81 23 83 36 C85 48 78 62 49 82 Z", col)


def crown(c, col):
    c.glossy("M18 72 L14 32 L32 48 L49 22 L66 48 L84 32 L80 72 Z", col)
    c.glossy("M17 70 H81 V81 H17 Z", shade(col, -0.2), shine=False)
    for x, y, gem in ((14, 32, "#ffd60a"), (49, 22, "#ffd60a"), (84, 32, "#ffd60a")):
        c.raw('<circle cx="%d" cy="%d" r="5.5" fill="%s" stroke="%s" stroke-width="2.4"/>' % (x, y, gem, INK))
    for x, gem in ((32, "#27e1ff"), (49, "#ff2d95"), (66, "#27e1ff")):
        c.raw('<circle cx="%d" cy="75.5" r="3.6" fill="%s" stroke="%s" stroke-width="1.8"/>' % (x, gem, INK))


def microphone(c, col):
    c.glossy("M41 50 L57 50 L53 86 Q49 90 45 86 Z", col)
    c.glossy("M33 48 H65 V55 Q65 58 62 58 H36 Q33 58 33 55 Z", shade(col, -0.3), shine=False)
    c.glossy("M49 13 A19 19 0 1 1 48.9 13 Z", "#c9d3e3")
    for y in (24, 31, 38):
        c.raw('<path d="M35 %d H63" stroke="%s" stroke-width="1.8" opacity="0.45"/>' % (y, INK))
    for x in (42, 49, 56):
        c.raw('<path d="M%d 16 V48" stroke="%s" stroke-width="1.8" opacity="0.45"/>' % (x, INK))


def camera(c, col):
    c.glossy("M36 28 L41 20 H57 L62 28 Z", shade(col, -0.25), shine=False)
    c.glossy("M14 32 Q14 27 19 27 H79 Q84 27 84 32 V72 Q84 77 79 77 H19 Q14 77 14 72 Z", col)
    c.raw('<rect x="14" y="42" width="70" height="20" fill="%s" opacity="0.35"/>' % shade(col, -0.5))
    c.glossy("M49 34 A18 18 0 1 1 48.9 34 Z", "#2d3a5c", shine=False)
    c.glossy("M49 41 A11 11 0 1 1 48.9 41 Z", "#27e1ff")
    c.raw('<circle cx="45" cy="48" r="3.5" fill="#fff" opacity="0.9"/>')
    c.raw('<rect x="68" y="31" width="10" height="6" rx="2" fill="#ffd60a" stroke="%s" stroke-width="1.8"/>' % INK)


def tv(c, col):
    c.raw('<path d="M37 26 L28 12 M61 26 L70 12" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % INK)
    c.raw('<circle cx="28" cy="12" r="3.5" fill="%s" stroke="%s" stroke-width="2"/>' % (col, INK))
    c.raw('<circle cx="70" cy="12" r="3.5" fill="%s" stroke="%s" stroke-width="2"/>' % (col, INK))
    c.glossy("M28 76 L22 86 M70 76 L76 86", col, stroke=4, shine=False)
    c.glossy("M12 32 Q12 25 19 25 H79 Q86 25 86 32 V71 Q86 78 79 78 H19 Q12 78 12 71 Z", col)
    c.glossy("M19 34 Q19 31 23 31 H65 Q68 31 68 34 V68 Q68 72 65 72 H23 Q19 72 19 68 Z", "#1b2466", shine=False)
    c.raw('<path d="M24 38 Q40 33 58 37" stroke="#27e1ff" stroke-width="3" fill="none" stroke-linecap="round" opacity="0.8"/>')
    c.raw('<circle cx="77" cy="40" r="4" fill="#ffd60a" stroke="%s" stroke-width="1.8"/>' % INK)
    c.raw('<circle cx="77" cy="52" r="4" fill="#ffd60a" stroke="%s" stroke-width="1.8"/>' % INK)
    c.raw('<path d="M73 62 H81 M73 67 H81" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % INK)


def lips(c, col):
    upper = "M10 52 C20 40 30 30 40 33 C45 34 47 37 49 39 C51 37 53 34 58 33 C68 30 78 40 88 52 Z"
    lower = "M10 52 C26 56 72 56 88 52 C80 70 64 78 49 78 C34 78 18 70 10 52 Z"
    c.glossy(upper, col)
    c.glossy(lower, shade(col, -0.12))
    c.raw('<path d="M14 52 C30 57 68 57 84 52" stroke="%s" stroke-width="2.4" fill="none"/>' % INK)
    c.raw('<ellipse cx="60" cy="66" rx="9" ry="3.5" fill="#fff" opacity="0.6" transform="rotate(-8 60 66)"/>')


def sunglasses(c, col):
    c.glossy("M8 38 Q8 33 13 33 H85 Q90 33 90 38 V42 H8 Z", col, shine=False)
    lens = "M{a} 40 H{b} Q{b2} 40 {b2} 46 Q{b2} 70 {m} 70 Q{a0} 70 {a0} 48 Q{a0} 40 {a} 40 Z"
    for x0 in (12, 54):
        d = lens.format(a=x0 + 4, b=x0 + 28, b2=x0 + 33, m=x0 + 16, a0=x0)
        c.glossy(d, "#1f1b2e", shine=False)
        c.raw('<path d="M%d 47 L%d 56" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.7"/>' % (x0 + 8, x0 + 14))
    c.raw('<path d="M45 44 Q49 40 53 44" stroke="%s" stroke-width="5" fill="none"/>' % INK)
    c.raw('<path d="M45 44 Q49 40 53 44" stroke="%s" stroke-width="2.5" fill="none"/>' % col)


def trophy(c, col):
    c.raw('<path d="M28 30 Q10 30 14 46 Q18 58 34 58 M70 30 Q88 30 84 46 Q80 58 64 58" '
          'stroke="%s" stroke-width="9" fill="none" stroke-linecap="round"/>' % INK)
    c.raw('<path d="M28 30 Q10 30 14 46 Q18 58 34 58 M70 30 Q88 30 84 46 Q80 58 64 58" '
          'stroke="%s" stroke-width="4" fill="none" stroke-linecap="round"/>' % col)
    c.glossy("M24 18 H74 V30 Q74 60 49 64 Q24 60 24 30 Z", col)
    c.glossy("M43 62 H55 L57 72 H41 Z", shade(col, -0.15), shine=False)
    c.glossy("M30 72 H68 Q70 72 70 74 V84 H28 V74 Q28 72 30 72 Z", "#3b1c6e", shine=False)
    c.raw('<rect x="39" y="76" width="20" height="4" rx="1" fill="#ffc93c"/>')
    c.raw('<path d="M49 27 L52 35 L60 35 L54 40 L56 48 L49 43 L42 48 L44 40 L38 35 L46 35 Z" fill="#ffc93c" stroke="%s" stroke-width="1.5"/>' % INK)


def note(c, col):
    c.glossy("M36 22 L80 12 V62 A10 8 -15 1 1 73 54 V30 L43 37 V72 A10 8 -15 1 1 36 64 Z", col)
    c.raw('<ellipse cx="29" cy="73" rx="11" ry="8" transform="rotate(-18 29 73)" fill="%s" stroke="%s" stroke-width="3"/>' % (col, INK))
    c.raw('<ellipse cx="71" cy="63" rx="11" ry="8" transform="rotate(-18 71 63)" fill="%s" stroke="%s" stroke-width="3"/>' % (col, INK))
    c.raw('<ellipse cx="25" cy="70" rx="4" ry="2.2" transform="rotate(-18 25 70)" fill="#fff" opacity="0.6"/>')
    c.raw('<ellipse cx="67" cy="60" rx="4" ry="2.2" transform="rotate(-18 67 60)" fill="#fff" opacity="0.6"/>')


def diamond(c, col):
    c.glossy("M24 22 H74 L90 40 L49 86 L8 40 Z", col)
    c.raw('<path d="M8 40 H90 M24 22 L36 40 L49 22 L62 40 L74 22 M36 40 L49 86 L62 40" '
          'stroke="%s" stroke-width="2.4" fill="none" stroke-linejoin="round"/>' % INK)
    c.raw('<path d="M36 40 L49 22 L62 40 Z" fill="#fff" opacity="0.45"/>')
    c.raw('<path d="M62 40 L90 40 L49 86 Z" fill="%s" opacity="0.35"/>' % shade(col, -0.5))


def lightning(c, col):
    c.glossy("M56 8 L20 54 H44 L36 92 L80 40 H55 L66 8 Z", col)


def clapper(c, col):
    c.glossy("M16 42 H84 V80 Q84 84 80 84 H20 Q16 84 16 80 Z", "#2a2f45")
    c.raw('<rect x="16" y="42" width="68" height="10" fill="#f4f6fb" stroke="%s" stroke-width="2"/>' % INK)
    for x in (22, 40, 58, 76):
        c.raw('<path d="M%d 42 l8 0 l-6 10 l-8 0 Z" fill="#2a2f45"/>' % x)
    c.raw('<path d="M26 62 H62 M26 71 H52" stroke="#f4f6fb" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    c.raw('<g transform="rotate(-16 16 38)">'
          '<rect x="16" y="28" width="68" height="11" fill="#f4f6fb" stroke="%s" stroke-width="2.6"/>' % INK)
    for x in (22, 40, 58, 76):
        c.raw('<path d="M%d 28 l8 0 l-6 11 l-8 0 Z" fill="#2a2f45"/>' % x)
    c.raw('</g><circle cx="18" cy="40" r="3.5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (col, INK))


def rose(c, col):
    c.raw('<path d="M49 52 Q46 70 52 90" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>' % INK)
    c.raw('<path d="M49 52 Q46 70 52 90" stroke="#2fa84f" stroke-width="3.5" fill="none" stroke-linecap="round"/>')
    c.glossy("M48 74 Q30 62 20 72 Q32 84 48 74 Z", "#2fa84f", shine=False)
    c.glossy("M51 66 Q66 54 78 62 Q68 76 51 66 Z", "#2fa84f", shine=False)
    c.glossy("M49 14 C64 14 76 24 74 40 C72 52 60 58 49 58 C38 58 26 52 24 40 C22 24 34 14 49 14 Z", col)
    c.raw('<path d="M49 24 C58 24 64 32 60 40 C56 47 44 46 42 38 C40 32 46 29 52 32 M33 30 C30 44 40 54 52 52 '
          'M66 26 C70 40 64 50 56 54" stroke="%s" stroke-width="2.4" fill="none" stroke-linecap="round"/>' % INK)


def cocktail(c, col):
    c.raw('<path d="M58 14 L70 44" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK)
    c.glossy("M14 24 H84 L49 58 Z", "#e9f3ff", shine=False)
    c.glossy("M23 32 H75 L49 57 Z", col, shine=False)
    c.raw('<path d="M49 58 V82" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % INK)
    c.raw('<path d="M49 58 V82" stroke="#e9f3ff" stroke-width="3" stroke-linecap="round"/>')
    c.glossy("M30 84 Q49 76 68 84 Q68 88 64 88 H34 Q30 88 30 84 Z", "#e9f3ff", shine=False)
    c.raw('<path d="M18 26 L40 26" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity="0.9"/>')
    c.raw('<circle cx="39" cy="28" r="7" fill="#ef233c" stroke="%s" stroke-width="2.4"/>' % INK)
    c.raw('<circle cx="37" cy="26" r="2" fill="#fff"/>')
    c.raw('<path d="M39 21 Q42 12 50 10" stroke="%s" stroke-width="2" fill="none"/>' % INK)
    c.raw('<path d="M70 18 L84 14 L78 26 Z" fill="#ffd60a" stroke="%s" stroke-width="2"/>' % INK)


def moon(c, col):
    c.glossy("M60 12 C36 14 20 34 22 56 C24 78 44 92 66 86 C76 83 84 76 88 68 "
             "C70 74 50 64 46 46 C42 30 50 18 60 12 Z", col)
    c.raw('<path d="M74 22 L76 28 L82 30 L76 32 L74 38 L72 32 L66 30 L72 28 Z" fill="#ffd60a" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % INK)
    c.raw('<circle cx="84" cy="46" r="2.5" fill="#ffd60a" stroke="%s" stroke-width="1.2"/>' % INK)
    c.raw('<circle cx="36" cy="60" r="4" fill="%s" opacity="0.55"/>' % shade(col, -0.4))
    c.raw('<circle cx="46" cy="74" r="3" fill="%s" opacity="0.55"/>' % shade(col, -0.4))


def spotlight(c, col):
    """A stage spotlight on its yoke, throwing a gold beam down to the right."""
    c.defs.append('<clipPath id="ring"><rect x="9" y="9" width="80" height="80" rx="8.5"/></clipPath>')
    c.raw('<g clip-path="url(#ring)"><path d="M50 38 L96 70 L96 100 L40 100 L38 52 Z" fill="%s" opacity="0.45"/>'
          '<path d="M48 44 L90 82 L62 100 L42 100 L42 54 Z" fill="%s" opacity="0.6"/>'
          '<ellipse cx="68" cy="84" rx="20" ry="6" fill="#fff6d8" opacity="0.8"/></g>' % (col, shade(col, 0.4)))
    c.raw('<path d="M26 52 Q12 40 22 22 M22 22 L34 14" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % INK)
    c.raw('<g transform="rotate(40 34 34)">')
    c.glossy("M18 24 Q18 18 24 18 H46 L54 14 V54 L46 50 H24 Q18 50 18 44 Z", "#4a4f6a", shine=False)
    c.raw('<path d="M24 22 H44" stroke="#fff" stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>')
    c.raw('<path d="M28 28 V40 M34 28 V40" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.6"/>' % INK)
    c.glossy("M54 14 Q62 34 54 54 Q50 34 54 14 Z", col, stroke=2.6, shine=False)
    c.raw('<ellipse cx="55.5" cy="27" rx="1.5" ry="5" fill="#fff" opacity="0.9"/>')
    c.raw('</g>')
    c.raw('<circle cx="30" cy="40" r="4" fill="%s" stroke="%s" stroke-width="2"/>' % ("#c9d3e3", INK))


# The faces by picture number: (symbol, colour).
FACES = {
    1: (star, "#ffd60a"),
    2: (heart, "#ef233c"),
    3: (crown, "#a855f7"),
    4: (microphone, "#ff2d95"),
    5: (camera, "#9a5b2e"),
    6: (tv, "#ff7a00"),
    7: (lips, "#ff7eb6"),
    8: (sunglasses, "#2f6bff"),
    9: (trophy, "#c7d2e3"),
    10: (note, "#18a957"),
    11: (diamond, "#27e1ff"),
    12: (lightning, "#a3e635"),
    13: (clapper, "#ff2d95"),
    14: (rose, "#c8143c"),
    15: (cocktail, "#14b8a6"),
    16: (moon, "#4338ca"),
    17: (spotlight, "#ffc93c"),
}


def back():
    """The face-down side: studio purple with the show's eye in a Q under a neon roof."""
    c = Card()
    c.raw('<rect x="5" y="6" width="92" height="92" rx="13" fill="#000" opacity="0.25"/>')
    c.defs.append('<linearGradient id="bk" x1="0" y1="0" x2="0.7" y2="1">'
                  '<stop offset="0" stop-color="#6a2fa8"/><stop offset="1" stop-color="#1b2466"/></linearGradient>'
                  '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
                  '<stop offset="0.55" stop-color="#ff2d95" stop-opacity="0"/>'
                  '<stop offset="0.8" stop-color="#ff2d95" stop-opacity="0.6"/>'
                  '<stop offset="1" stop-color="#ff2d95" stop-opacity="0"/></radialGradient>'
                  '<pattern id="dots" width="10" height="10" patternUnits="userSpaceOnUse">'
                  '<circle cx="5" cy="5" r="1.3" fill="#27e1ff" opacity="0.35"/></pattern>')
    c.raw('<rect x="3" y="3" width="92" height="92" rx="13" fill="url(#bk)" stroke="%s" stroke-width="2.6"/>' % INK)
    c.raw('<rect x="8" y="8" width="82" height="82" rx="9" fill="url(#dots)"/>')
    c.raw('<rect x="8" y="8" width="82" height="82" rx="9" fill="none" stroke="#27e1ff" stroke-width="2"/>')
    c.raw('<circle cx="49" cy="49" r="34" fill="url(#glow)"/>')
    # the show's watching eye in a Q under the neon roof, as on the logo
    c.raw('<path d="M18 42 L49 16 L80 42" fill="none" stroke="#ff2d95" stroke-width="9" opacity="0.35" stroke-linecap="round" stroke-linejoin="round"/>')
    c.raw('<path d="M18 42 L49 16 L80 42" fill="none" stroke="#ff2d95" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>')
    c.raw('<path d="M18 42 L49 16 L80 42" fill="none" stroke="#ffd1e8" stroke-width="1.2" stroke-linecap="round" stroke-linejoin="round"/>')
    c.raw('<circle cx="48" cy="56" r="19" fill="#fff" stroke="%s" stroke-width="9"/>' % INK)
    c.raw('<path d="M60 68 L72 80" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % INK)
    c.raw('<circle cx="48" cy="56" r="19" fill="none" stroke="#e6ecf7" stroke-width="5"/>')
    c.raw('<path d="M60 68 L72 80" stroke="#e6ecf7" stroke-width="6.5" stroke-linecap="round"/>')
    c.raw('<circle cx="48" cy="56" r="11" fill="#27e1ff" stroke="%s" stroke-width="2"/>' % INK)
    c.raw('<circle cx="48" cy="56" r="5.5" fill="%s"/>' % INK)
    c.raw('<circle cx="45" cy="53" r="2.2" fill="#fff"/>')
    c.raw('<path d="M34 48 A16 16 0 0 1 44 41" stroke="#fff" stroke-width="2.5" fill="none" stroke-linecap="round"/>')
    c.raw('<path d="M3 40 Q3 3 40 3 H60 Q20 10 3 60 Z" fill="#fff" opacity="0.12"/>')
    return c


def main():
    names = ["back"] + ["front_%d" % k for k in sorted(FACES, key=str)]
    with open(os.path.join(HERE, "back.svg"), "w") as f:
        f.write(back().svg())
    for k, (draw, colour) in FACES.items():
        c = Card()
        face_plate(c, colour)
        draw(c, colour)
        with open(os.path.join(HERE, "front_%d.svg" % k), "w") as f:
            f.write(c.svg())
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 256, "sheetContentHeight": 512, "frames": names}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
