#!/usr/bin/env python3
"""Writes the Wink pieces: the bottom bar, the sliding target marker and the particles (kiss,
heart, angry1, cloud1, cloud3, 20 x 20) of this sheet, and the game's loose pictures in
art/images: the three faces (card_back idle, card_front a wink, card_alter a frown, 100 x 100).
The particles share the sheet so that a burst of kisses and hearts goes out as one draw call.

The faces share one head so that the cross-fade between them reads as a change of expression; the
game tints a tapped face green, yellow or red, so the faces are light and warm.
Run: python3 art/sheets/wink_sheet/gen.py; the SVGs it writes are committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.normpath(os.path.join(HERE, "..", "..", "images"))
INK = "#2a1f3d"


def svg(w, h, defs, body, scale=1.0):
    inner = "\n".join(body)
    if scale != 1.0:
        inner = '<g transform="scale(%s)">\n%s\n</g>' % (scale, inner)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, inner))


def ln(d, colour=INK, w=3.5):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (d, colour, w))


def p(d, fill, sw=3.0):
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
            'stroke-linecap="round"/>' % (d, fill, INK, sw))


# --- the sheet
def bottom_bar():
    """The panel under the board: a plate for the two counts on the left and a trough for the
    led bar, which runs from 61 points left to 136 points right of the screen's centre."""
    w, h = 380, 62
    c = w / 2
    defs = ('<linearGradient id="bb" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6a2fa8"/>'
            '<stop offset="0.45" stop-color="#3b1c6e"/><stop offset="1" stop-color="#0b1033"/></linearGradient>'
            '<linearGradient id="tr" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#070a24"/>'
            '<stop offset="1" stop-color="#1b2466"/></linearGradient>')
    body = ['<rect x="0" y="3" width="%d" height="%d" fill="url(#bb)"/>' % (w, h - 3),
            '<path d="M0 3 H%d" stroke="%s" stroke-width="6"/>' % (w, INK),
            '<path d="M0 3 H%d" stroke="#ff2d95" stroke-width="2.6"/>' % w,
            '<path d="M0 12 H%d" stroke="#fff" stroke-width="8" opacity="0.07"/>' % w,
            # the counts' plate
            '<rect x="%s" y="12" width="78" height="42" rx="10" fill="url(#tr)" stroke="%s" stroke-width="1.5"/>' % (c - 150, INK),
            '<path d="M%s 53 H%s" stroke="#27e1ff" stroke-width="1.2" opacity="0.45"/>' % (c - 144, c - 78),
            # the led bar's trough, a little longer than the bar
            '<rect x="%s" y="12" width="%s" height="42" rx="10" fill="url(#tr)" stroke="%s" stroke-width="1.5"/>' % (c - 67, 209, INK),
            '<path d="M%s 53 H%s" stroke="#27e1ff" stroke-width="1.2" opacity="0.45"/>' % (c - 60, c + 136),
            ]
    return svg(w, h, defs, body)


def target_bar():
    """The target marker: a gold tag for the percentage on a needle that crosses the led bar.
    The tag is the top 16 points (its centre 8 points from the top), wide enough for "100%"."""
    w, h = 36, 62
    defs = ('<linearGradient id="gd" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe08a"/>'
            '<stop offset="0.5" stop-color="#ffc93c"/><stop offset="1" stop-color="#f59e0b"/></linearGradient>')
    body = ['<path d="M18 14 V56" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK,
            '<path d="M18 14 V56" stroke="#fff" stroke-width="2" stroke-linecap="round"/>',
            '<path d="M12.5 61 L18 54 L23.5 61 Z" fill="url(#gd)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % INK,
            '<path d="M5 1 H31 Q35 1 35 5 V12 Q35 16 31 16 H22 L18 20 L14 16 H5 Q1 16 1 12 V5 Q1 1 5 1 Z" '
            'fill="url(#gd)" stroke="%s" stroke-width="1.6" stroke-linejoin="round"/>' % INK,
            '<path d="M4 4.5 H22" stroke="#fff" stroke-width="1.3" stroke-linecap="round" opacity="0.8"/>']
    return svg(w, h, defs, body)


# --- the faces
def face(kind):
    """kind: "idle", "wink" or "frown"."""
    backs = {"idle": ("#ffffff", "#d6dcf5"), "wink": ("#ffe3f1", "#ff8fc7"), "frown": ("#e6ecf7", "#9aa6c8")}
    top, low = backs[kind]
    defs = ('<radialGradient id="bg" cx="0.4" cy="0.35" r="0.75"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            '<radialGradient id="skin" cx="0.38" cy="0.32" r="0.7"><stop offset="0" stop-color="#fff1c9"/>'
            '<stop offset="0.6" stop-color="#ffd88a"/><stop offset="1" stop-color="#f2b35c"/></radialGradient>'
            '<clipPath id="head"><circle cx="50" cy="54" r="33"/></clipPath>' % (top, low))
    b = ['<rect x="5" y="6" width="92" height="92" rx="14" fill="#000" opacity="0.25"/>',
         '<rect x="3" y="3" width="92" height="92" rx="14" fill="url(#bg)" stroke="%s" stroke-width="2.6"/>' % INK,
         # ears, head, a quiff of hair
         '<circle cx="17" cy="57" r="7" fill="#ffd88a" stroke="%s" stroke-width="2.6"/>' % INK,
         '<circle cx="83" cy="57" r="7" fill="#ffd88a" stroke="%s" stroke-width="2.6"/>' % INK,
         '<circle cx="50" cy="54" r="33" fill="url(#skin)" stroke="%s" stroke-width="3"/>' % INK,
         '<g clip-path="url(#head)"><path d="M14 44 Q18 18 50 18 Q82 18 86 44 Q74 34 60 36 Q44 26 30 36 Q20 36 14 44 Z" fill="#7a3e1d"/>'
         '<path d="M30 26 Q40 20 52 22" stroke="#b86a36" stroke-width="3" fill="none" stroke-linecap="round"/></g>',
         p("M44 22 Q46 10 58 12 Q52 16 54 24 Z", "#7a3e1d", 2.4),
         '<circle cx="50" cy="54" r="33" fill="none" stroke="%s" stroke-width="3"/>' % INK]
    if kind == "idle":
        b += ['<ellipse cx="38" cy="53" rx="4.5" ry="6" fill="%s"/><ellipse cx="62" cy="53" rx="4.5" ry="6" fill="%s"/>' % (INK, INK),
              '<circle cx="36.5" cy="50.5" r="1.6" fill="#fff"/><circle cx="60.5" cy="50.5" r="1.6" fill="#fff"/>',
              ln("M31 43 Q37 40 43 42 M57 42 Q63 40 69 43", INK, 2.8),
              ln("M42 70 Q50 74 58 70", INK, 3.2)]
    elif kind == "wink":
        b += [ln("M31 54 Q37 48 44 54", INK, 3.6),
              '<ellipse cx="62" cy="52" rx="5" ry="6.5" fill="%s"/><circle cx="60.3" cy="49.3" r="1.8" fill="#fff"/>' % INK,
              ln("M56 41 Q63 37 70 41", INK, 2.8), ln("M29 46 Q36 42 43 45", INK, 2.8),
              '<ellipse cx="30" cy="65" rx="6" ry="3.5" fill="#ff7eb6" opacity="0.75"/>'
              '<ellipse cx="70" cy="65" rx="6" ry="3.5" fill="#ff7eb6" opacity="0.75"/>',
              p("M43 68 Q46 64 50 66 Q54 64 57 68 Q54 74 50 75 Q46 74 43 68 Z", "#ff2d6f", 2.4),
              ln("M44 68.5 Q50 70 56 68.5", INK, 1.6),
              p("M80 22 C74 17 74 12 77 10 C80 8 82 10 83 12 C84 10 86 8 89 10 C92 12 91 17 85 22 Z"
                .replace("C80 8", "C79.5 8.5"), "#ff4d6d", 2)]
    else:
        b += [ln("M30 42 L44 48 M70 42 L56 48", INK, 3.6),
              '<ellipse cx="38" cy="56" rx="4.5" ry="5" fill="%s"/><ellipse cx="62" cy="56" rx="4.5" ry="5" fill="%s"/>' % (INK, INK),
              '<circle cx="36.7" cy="54" r="1.4" fill="#fff"/><circle cx="60.7" cy="54" r="1.4" fill="#fff"/>',
              p("M38 76 Q50 64 62 76 Q50 71 38 76 Z", "#7a2a3a", 2.6),
              '<ellipse cx="28" cy="66" rx="6" ry="3" fill="#ff4d4d" opacity="0.45"/>'
              '<ellipse cx="72" cy="66" rx="6" ry="3" fill="#ff4d4d" opacity="0.45"/>',
              # the cross vein of a temper
              ln("M78 14 Q82 19 79 22 M86 13 Q82 18 85 22 M77 26 Q82 23 86 26", "#e5383b", 3)]
    # the card's glossy top left
    b.append('<path d="M3 42 Q3 3 42 3 H62 Q22 12 3 62 Z" fill="#fff" opacity="0.18"/>')
    return svg(100, 100, defs, b)


# --- the particles (designed at 100, written at 20)
def particle(body):
    return svg(20, 20, "", body, 0.2)


def kiss():
    return particle([p("M8 50 C18 32 32 24 42 30 C46 32 48 36 50 38 C52 36 54 32 58 30 C68 24 82 32 92 50 "
                       "C80 76 64 86 50 86 C36 86 20 76 8 50 Z", "#ff2d6f", 6),
                     ln("M12 50 Q50 60 88 50", INK, 6),
                     '<ellipse cx="36" cy="38" rx="9" ry="4" fill="#fff" opacity="0.7"/>'])


def heart():
    return particle([p("M50 90 C14 66 6 46 8 32 C10 16 24 8 34 9 C42 10 48 16 50 24 C52 16 58 10 66 9 "
                       "C76 8 90 16 92 32 C94 46 86 66 50 90 Z", "#ff4d6d", 6),
                     '<ellipse cx="28" cy="30" rx="10" ry="6" transform="rotate(-30 28 30)" fill="#fff" opacity="0.7"/>'])


def angry():
    arcs = ["M36 14 Q40 34 14 36", "M64 14 Q60 34 86 36", "M14 64 Q40 66 36 86", "M86 64 Q60 66 64 86"]
    out = [ln(d, INK, 22) for d in arcs] + [ln(d, "#ff2d2d", 11) for d in arcs]
    return particle(out)


def puff(circles, fill, shine):
    """Overlapping circles merged into one outlined puff: outlines first, fills over them."""
    out = ['<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="12"/>' % (x, y, r, fill, INK)
           for x, y, r in circles]
    out += ['<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (x, y, r, fill) for x, y, r in circles]
    out.append('<ellipse cx="%s" cy="%s" rx="11" ry="6" transform="rotate(-25 %s %s)" fill="#fff" opacity="0.75"/>'
               % (shine[0], shine[1], shine[0], shine[1]))
    return particle(out)


def cloud1():
    return puff([(36, 58, 24), (62, 50, 28), (52, 70, 20)], "#e6ecf7", (52, 36))


def cloud3():
    return puff([(24, 60, 18), (46, 44, 26), (72, 52, 22), (50, 70, 18), (76, 70, 14)], "#9aa3b8", (40, 30))


def main():
    files = {"bottom_bar": bottom_bar(), "target_bar": target_bar(), "kiss": kiss(), "heart": heart(),
             "angry1": angry(), "cloud1": cloud1(), "cloud3": cloud3()}
    for name, text in files.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 512, "sheetContentHeight": 64, "frames": list(files)}, f, indent=2)
        f.write("\n")
    images = {"card_back": face("idle"), "card_front": face("wink"), "card_alter": face("frown")}
    for name, text in images.items():
        with open(os.path.join(IMAGES, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
