#!/usr/bin/env python3
"""Draws the frames of the creator's sheet: the nine tab badges, the two podiums and gender
symbols, the colour roller and its swatch, the character card and the help canvas.

Run: python3 art/sheets/catalog_sheet/gen.py   (rewrites sheet.json and every frame's SVG)

Sizes (content points) and where the screens put them:
  tabs "head" ... "shoes"   56 x 56  round badges on the 60-point black tab strip; white and greys,
                                     so the yellow tint of the chosen tab colours the whole badge
  "sym_M", "sym_F"          44 x 44  140 above the figure's centre in the creator
  "podio_M", "podio_F"      132 x 64 the figure's soles stand on the middle of the top face, which is
                                     the frame's centre (113 below a 0.7 figure's centre, 128 below
                                     a 0.8 one); the top 20 points are the podium's light
  "rullo", "rullo_color"    44 x 66  same size and centre: the swatch is the roller's sleeve alone,
                                     white and greys so the current colour tints it
  "schedar_popup"           112 x 124 shown at 1.4 (157 x 174): header band 0..30 for the name,
                                     the body for three labels with their led bars and icons
  "canvas"                  380 x 196 the help panel; its top 40 points lie above the text box
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "catalog"))
import gen as parts  # noqa: E402

FRAMES = ["bottom", "canvas", "eyebrows", "eyes", "hair", "head", "mouth", "nose", "podio_F",
          "podio_M", "rullo", "rullo_color", "schedar_popup", "shoes", "sym_F", "sym_M", "top"]

O = "#2a1f3d"
NAVY0, NAVY1 = "#0b1033", "#1b2466"
PURPLE0, PURPLE1 = "#3b1c6e", "#6a2fa8"
MAGENTA, CYAN = "#ff2d95", "#27e1ff"
GOLD0, GOLD1 = "#ffc93c", "#f59e0b"
GENDER = {"M": CYAN, "F": MAGENTA}


def doc(w, h, body):
    return parts.svg_doc(w, h, body)


def glow(fid, sd=1.6):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, sd))


# ---------------------------------------------------------------- tabs

# tab -> parts drawn untinted, and the crop square (centre x, centre y, side) on the figure canvas
# (a part name with ":" carries a grey it is tinted with, as the game would tint it)
TABS = {
    "head": (["head_1", "eyesback_2", "eyes_3", "nose_1", "mouth_1"], (102.5, 104, 140)),
    "hair": (["hairback_2:#9aa1b4", "head_1", "hair_4:#9aa1b4"], (102.5, 100, 168)),
    "eyes": (["eyesback_3", "eyes_3"], (80, 104, 40)),
    "eyebrows": (["eyebrows_3:#5b5f70"], (102.5, 90, 62)),
    "mouth": (["mouthback_10", "mouth_10"], (102.5, 141, 42)),
    "nose": (["nose_6"], (102.5, 115, 34)),
    "top": (["top_1"], (102.5, 220, 130)),
    "bottom": (["bottom_1"], (102.5, 278, 92)),
    "shoes": (["shoesback_1", "shoes_1"], (80, 319, 52)),
}


def tab(name):
    layers, (cx, cy, side) = TABS[name]
    s = 40.0 / side
    body = ""
    for k, p in enumerate(layers):
        p, _, grey = p.partition(":")
        drawn = parts.PARTS[p](parts.Ids("tab-%s-%s" % (name, p)))
        if grey:
            r, g, b = (int(grey[i:i + 2], 16) / 255 for i in (1, 3, 5))
            body += ('<filter id="tab-%s-g%d" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                     'values="%.3f 0 0 0 0 0 %.3f 0 0 0 0 0 %.3f 0 0 0 0 0 1 0"/></filter>' % (name, k, r, g, b))
            drawn = '<g filter="url(#tab-%s-g%d)">%s</g>' % (name, k, drawn)
        body += drawn
    if name == "mouth":
        # the badge is tinted as a whole, so the mouth's inside is drawn in greys here
        body = body.replace(parts.MOUTH_IN, "#4a4458").replace(parts.TONGUE, "#9a94a8")
    clip = ""
    if name in ("eyes", "shoes"):
        clip = ' clip-path="url(#tab-%s-half)"' % name
    return doc(56, 56, (
        '<defs><radialGradient id="tab-%s-bg" cx="0.35" cy="0.3" r="0.8">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#c9cfdd"/></radialGradient>'
        '<clipPath id="tab-%s-in"><circle cx="28" cy="28" r="23"/></clipPath>'
        '<clipPath id="tab-%s-half"><rect x="0" y="0" width="102.5" height="400"/></clipPath></defs>'
        '<circle cx="28.5" cy="29" r="26" fill="#000000" opacity="0.35"/>'
        '<circle cx="28" cy="28" r="26" fill="#8e95a8"/>'
        '<circle cx="28" cy="28" r="24.2" fill="url(#tab-%s-bg)"/>'
        '<g clip-path="url(#tab-%s-in)"><g transform="translate(28,28.5) scale(%s) translate(%s,%s)">'
        '<g%s>%s</g></g></g>'
        '<path d="M 10,22 C 13,12 22,6 32,6 C 26,9 18,14 14,24 Z" fill="#ffffff" opacity="0.7"/>'
        % (name, name, name, name, name, parts.f(s), parts.f(-cx), parts.f(-cy), clip, body)))


# ---------------------------------------------------------------- gender symbols

def sym(g):
    col = GENDER[g]
    if g == "M":
        mark = ('<circle cx="19" cy="25" r="9.5" fill="none" stroke="%s" stroke-width="{w}"/>'
                '<path d="M 26,18 L 34,10 M 27,10 L 34,10 L 34,17" fill="none" stroke="%s" '
                'stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        mark = ('<circle cx="22" cy="17" r="9.5" fill="none" stroke="%s" stroke-width="{w}"/>'
                '<path d="M 22,27 L 22,37 M 16.5,32 L 27.5,32" fill="none" stroke="%s" '
                'stroke-width="{w}" stroke-linecap="round"/>')
    body = ('<defs>%s<radialGradient id="sym%s-bg" cx="0.35" cy="0.3" r="0.75">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient></defs>'
            '<circle cx="22.5" cy="23" r="19" fill="#000000" opacity="0.3"/>'
            '<circle cx="22" cy="22" r="19" fill="url(#sym%s-bg)" stroke="%s" stroke-width="2"/>'
            '<g filter="url(#sym%s-glow)" opacity="0.9">%s</g>%s%s'
            '<path d="M 8,16 C 11,9 17,5 24,5 C 19,8 14,12 11,19 Z" fill="#ffffff" opacity="0.25"/>'
            % (glow("sym%s-glow" % g, 1.8), g, PURPLE1, NAVY0, g, col, g,
               (mark % (col, col)).replace("{w}", "6"),
               (mark % (col, col)).replace("{w}", "4.2"),
               (mark % ("#ffffff", "#ffffff")).replace("{w}", "1.6")))
    return doc(44, 44, body)


# ---------------------------------------------------------------- podiums

def podio(g):
    col = GENDER[g]
    cx, top, side, rx, ry = 66, 32, 16, 58, 12
    bot = top + side
    body = ('<defs>%s'
            '<linearGradient id="pod%s-side" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffe08a"/><stop offset="0.3" stop-color="%s"/><stop offset="0.7" stop-color="#e8890a"/>'
            '<stop offset="1" stop-color="#a8620a"/></linearGradient>'
            '<radialGradient id="pod%s-top" cx="0.4" cy="0.35" r="0.7">'
            '<stop offset="0" stop-color="#fff3c4"/><stop offset="0.6" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            '<linearGradient id="pod%s-beam" x1="0" y1="1" x2="0" y2="0">'
            '<stop offset="0" stop-color="%s" stop-opacity="0.55"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
            '</linearGradient></defs>'
            % (glow("pod%s-glow" % g, 2.2), g, GOLD0, g, GOLD0, GOLD1, g, col, col))
    # the light rising from the top face
    body += ('<path d="M %d,%d L %d,2 L %d,2 L %d,%d Z" fill="url(#pod%s-beam)"/>'
             % (cx - rx + 6, top, cx - rx + 16, cx + rx - 16, cx + rx - 6, top, g))
    body += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#000000" opacity="0.35"/>' % (cx + 1, bot + 2, rx + 2, ry)
    body += ('<path d="M %d,%d L %d,%d A %d,%d 0 0 0 %d,%d L %d,%d Z" fill="url(#pod%s-side)" stroke="%s" stroke-width="1.6"/>'
             % (cx - rx, top, cx - rx, bot, rx, ry, cx + rx, bot, cx + rx, top, g, O))
    # a neon band round the side
    band = 'M %d,%d A %d,%d 0 0 0 %d,%d' % (cx - rx, top + side * 0.55, rx, ry, cx + rx, top + side * 0.55)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="5" filter="url(#pod%s-glow)"/>' % (band, col, g)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (band, col)
    body += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="0.8" opacity="0.8"/>' % band
    for i in range(7):
        x = cx - rx + 10 + i * (2 * rx - 20) / 6.0
        import math
        t = (x - cx) / rx
        y = top + side * 0.55 + ry * math.sqrt(max(0.0, 1 - t * t))
        body += '<circle cx="%.1f" cy="%.1f" r="1.3" fill="#ffffff"/>' % (x, y)
    body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#pod%s-top)" stroke="%s" stroke-width="1.6"/>'
             % (cx, top, rx, ry, g, O))
    body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="3.5" filter="url(#pod%s-glow)"/>'
             % (cx, top, rx - 4, ry - 2.5, col, g))
    body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="1.6"/>'
             % (cx, top, rx - 4, ry - 2.5, col))
    body += ('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.6"/>'
             % (cx - 8, top - 3, rx - 28, ry - 7))
    return doc(132, 64, body)


# ---------------------------------------------------------------- colour roller

SLEEVE = "M 6,10 C 6,6 8,4 12,4 L 34,4 C 38,4 40,6 40,10 L 40,20 C 40,24 38,26 34,26 L 12,26 C 8,26 6,24 6,20 Z"
DRIP = "M 13,26 L 13,31 C 13,34 17,34 17,31 L 17,26 Z"


def rullo():
    body = ('<defs><linearGradient id="rul-grip" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            % (PURPLE1, PURPLE0))
    # the frame: from the sleeve's right end round and down into the grip
    body += ('<path d="M 40,15 L 42,15 C 43,15 43,16 43,17 L 43,30 C 43,32 42,33 40,33 L 25,33 '
             'C 23.5,33 23,34 23,35.5 L 23,42" fill="none" stroke="%s" stroke-width="4.5" stroke-linejoin="round"/>' % O)
    body += ('<path d="M 40,15 L 42,15 C 43,15 43,16 43,17 L 43,30 C 43,32 42,33 40,33 L 25,33 '
             'C 23.5,33 23,34 23,35.5 L 23,42" fill="none" stroke="#d7dbe6" stroke-width="2" stroke-linejoin="round"/>')
    body += ('<path d="M 18,42 L 28,42 C 30,42 31,43 31,45 L 31,61 C 31,64 29,65 23,65 C 17,65 15,64 15,61 '
             'L 15,45 C 15,43 16,42 18,42 Z" fill="url(#rul-grip)" stroke="%s" stroke-width="1.8"/>' % O)
    body += '<path d="M 18,46 L 18,60" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.5"/>'
    for y in (50, 54, 58):
        body += '<path d="M 16.5,%d L 29.5,%d" stroke="%s" stroke-width="0.8" opacity="0.5"/>' % (y, y, NAVY0)
    # the sleeve as it looks with no colour; the swatch covers it
    body += '<path d="%s" fill="#8e95a8" stroke="%s" stroke-width="1.8"/>' % (SLEEVE, O)
    return doc(44, 66, body)


def rullo_color():
    ids = parts.Ids("rul")
    body = parts.blob(ids, DRIP, "#ffffff", "#d9d9d9", 1.6, (-1.5, -1))
    body += parts.shaded_fill(ids, SLEEVE, "#ffffff", "#b3b3b3", (-3, -4))
    for x in (14, 21, 28, 35):
        body += '<path d="M %d,6 L %d,24" stroke="#d9d9d9" stroke-width="1.2" stroke-linecap="round"/>' % (x, x - 2)
    body += '<path d="M 10,8 L 32,8" stroke="#ffffff" stroke-width="2.4" stroke-linecap="round"/>'
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.8"/>' % (SLEEVE, O)
    return doc(44, 66, body)


# ---------------------------------------------------------------- character card

def schedar_popup():
    w, h = 112, 124
    body = ('<defs><linearGradient id="card-bg" x1="0" y1="0" x2="0.3" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="card-rim" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="card-head" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>%s</defs>'
            % (NAVY1, NAVY0, CYAN, MAGENTA, PURPLE1, PURPLE0, glow("card-glow", 1.5)))
    body += '<rect x="3" y="4" width="%d" height="%d" rx="9" fill="#000000" opacity="0.3"/>' % (w - 4, h - 5)
    body += ('<rect x="2" y="2" width="%d" height="%d" rx="9" fill="none" stroke="url(#card-rim)" '
             'stroke-width="3" filter="url(#card-glow)"/>' % (w - 5, h - 5))
    body += ('<rect x="2" y="2" width="%d" height="%d" rx="9" fill="url(#card-bg)" fill-opacity="0.94" '
             'stroke="url(#card-rim)" stroke-width="1.6"/>' % (w - 5, h - 5))
    body += ('<path d="M 5,28 L 5,11 C 5,7 7,5 11,5 L %d,5 C %d,5 %d,7 %d,11 L %d,28 Z" fill="url(#card-head)"/>'
             % (w - 9, w - 5, w - 6, w - 6, w - 6))
    body += '<path d="M 5,28 L %d,28" stroke="%s" stroke-width="1.4"/>' % (w - 6, GOLD0)
    body += ('<path d="M 9,8 L %d,8" stroke="#ffffff" stroke-width="1.2" opacity="0.35" stroke-linecap="round"/>'
             % (w - 12))
    # faint wells behind the three rows
    for i in range(3):
        y = 35 + i * 28
        body += ('<rect x="8" y="%d" width="%d" height="24" rx="5" fill="#ffffff" opacity="0.06"/>' % (y, w - 17))
    return doc(w, h, body)


# ---------------------------------------------------------------- help canvas

def canvas():
    w, h = 380, 196
    body = ('<defs><linearGradient id="cv-bg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s" stop-opacity="0.96"/><stop offset="1" stop-color="%s" stop-opacity="0.98"/>'
            '</linearGradient><linearGradient id="cv-rim" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient><linearGradient id="cv-tab" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>%s</defs>'
            % (PURPLE0, NAVY0, CYAN, PURPLE1, MAGENTA, PURPLE1, PURPLE0, glow("cv-glow", 2)))
    panel = "M 0,20 L 0,%d L %d,%d L %d,20 C %d,14 %d,12 %d,12 L 8,12 C 3,12 0,14 0,20 Z" % (h, w, h, w, w, w - 3, w - 8)
    body += '<path d="%s" fill="url(#cv-bg)"/>' % panel
    body += '<path d="M 0,20 C 0,14 3,12 8,12 L %d,12 C %d,12 %d,14 %d,20" fill="none" stroke="url(#cv-rim)" stroke-width="4" filter="url(#cv-glow)"/>' % (w - 8, w - 3, w, w)
    body += '<path d="M 0,20 C 0,14 3,12 8,12 L %d,12 C %d,12 %d,14 %d,20" fill="none" stroke="url(#cv-rim)" stroke-width="2"/>' % (w - 8, w - 3, w, w)
    body += '<path d="M 2,16 L %d,16" stroke="#ffffff" stroke-width="1" opacity="0.2"/>' % (w - 2)
    # the show's tab above the text, inside the part every phone shows (x 30..350)
    body += ('<path d="M 40,13 L 44,4 C 45,2 46,1 49,1 L 121,1 C 124,1 125,2 126,4 L 130,13 Z" '
             'fill="url(#cv-tab)" stroke="%s" stroke-width="1.2"/>' % MAGENTA)
    body += ('<text x="85" y="10.5" font-family="Orbitron" font-weight="700" font-size="8" fill="#ffffff" '
             'text-anchor="middle" letter-spacing="1.5">QUIVERA</text>')
    # a soft light line under the text's first row, and a little studio sparkle
    body += '<path d="M 330,20 L 332,25 L 337,27 L 332,29 L 330,34 L 328,29 L 323,27 L 328,25 Z" fill="%s" opacity="0.8"/>' % CYAN
    return doc(w, h, body)


def main():
    files = {"canvas": canvas(), "schedar_popup": schedar_popup(), "rullo": rullo(),
             "rullo_color": rullo_color()}
    for g in ("M", "F"):
        files["sym_" + g] = sym(g)
        files["podio_" + g] = podio(g)
    for name in TABS:
        files[name] = tab(name)
    assert sorted(files) == sorted(FRAMES)
    for name, text in files.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as fh:
            fh.write(text)
    with open(os.path.join(HERE, "sheet.json"), "w") as fh:
        json.dump({"sheetContentWidth": 512, "sheetContentHeight": 512, "frames": FRAMES}, fh, indent=2)
        fh.write("\n")


if __name__ == "__main__":
    main()
