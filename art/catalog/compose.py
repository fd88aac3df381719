#!/usr/bin/env python3
"""Stacks the part SVGs of whole figures, as the game does, into one contact sheet for review.

Run: python3 art/catalog/compose.py OUT.png [COUNT] [SEED]
Writes COUNT random complete figures (half male, half female; default 12) plus the two basic
figures, at 2x.
     python3 art/catalog/compose.py --screens OUT.png
Writes the creator's gender choice and a team card as the screens place them, at 2x. Layer order, underwear rule and tint propagation follow the game's avatar model;
a tint multiplies each channel (a colour matrix in sRGB, like the engine's fill colour).
Needs rsvg-convert.
"""

import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen  # noqa: E402

PALETTES = {
    "skin": "f0d5be e0b184 f0bf97 d18a38 a65f0f e0c394 cca96e ba8f5d 946834 613b0f",
    "mouth": "f7785e f2401d bf2600 911c00 c43579 c23aab a138b9 7f1f94 b7b4f7 918ee8 6e69e0 5550b5 "
             "f593c3 e66aa6 e64794 c4357a e6b993 d49f70 c4854b a67040 804f23 d9d1c7 a39d95 66625d "
             "474541 212121 e38417 edbe2b afc773 7ea100 0dab83 30b0d1",
    "eyes": "b57734 99642b 944800 733800 543516 a5ab62 8d9447 6d7337 565c2c a1c8cc 6db3ba 3e9fa8 "
            "14747d b8cddb 99c1db 689aba 3e8dbf 1f76ad 095482 c2a8cf 9b85ab 6d4e85 c2c2c2 919191 "
            "6b6b6b 4a4a4a b33400 d47100 ebbb28 86ab00 21a885 30b0d1 b278cf",
    "hair": "bd9370 966e4d 7a5130 59371d 382213 1c1c1c e89566 d16930 bf490b 993400 6b2500 ffe6b3 "
            "ffda91 fac75f f7b225 e88f00 e8e8e8 cccccc 999999 595959 ffa6a6 ff6666 de3737 b80909 "
            "b6db51 97bf24 78a100 567500 a8d7ff 6bbbff 1674c4 2794f2 efd1ff e1aeff c481eb a953db",
    "general": "ff6a6a d61414 8d0d0d 570808 ffa37d d64e14 8d330d ffbe82 945e2b 623e1c 3d2611 "
               "ffd583 e69902 986501 ffe7b7 edbb5a 9c7b3b 614c25 ffe78a ffcc02 a88701 c3de73 "
               "aad900 708f00 455900 99de8c 22cc00 168700 a1e0ce 00d9a8 008f6f 005945 87dbe8 "
               "00bcd9 007c8f 9bc2d4 60a8c9 46788f 164b63 66bcff 0090ff 005fa8 003b68 638aff "
               "154cf0 0e329e a87eff 6d31e8 482099 2d145f c484ff 9031e8 5f2099 e071ff bb17e8 "
               "7b0f99 4c095f faa3ff e046e8 942e99 ff9bc8 e8438e 992c5e 5f1b3a ff9191 e6435d "
               "982c3d e0b184 e0c394 946834 613b0f e3ccb3 c9af90 ab977e 8f8068 e6e6e6 d4d4d4 "
               "aaaaaa 717171 4b4b4b 1f1f1f",
}
PALETTES = {k: ["#" + c for c in v.split()] for k, v in PALETTES.items()}
PALETTE_OF = {"head": "skin", "mouth": "mouth", "eyes": "eyes", "eyebrows": "hair", "hair": "hair",
              "top": "general", "bottom": "general", "shoes": "general"}
BASIC = {"M": {"body": 1, "head": 1, "mouth": 1, "nose": 1, "eyes": 2, "eyebrows": 1, "hair": 1},
         "F": {"body": 2, "head": 1, "mouth": 9, "nose": 1, "eyes": 1, "eyebrows": 1, "hair": 10}}
# the order categories are visited; head before mouth and hair before eyebrows, so lips and
# brows may end with their own colours
VISIT = ["body", "head", "mouth", "nose", "eyes", "hair", "eyebrows", "top", "bottom", "shoes"]


def inner(name):
    path = os.path.join(HERE, name + ".svg")
    if not os.path.exists(path):
        print("missing part", name, file=sys.stderr)
        return ""
    text = open(path).read()
    return re.sub(r"^.*?<svg[^>]*>|</svg>\s*$", "", text, flags=re.S)


class Figure:
    def __init__(self, gender):
        self.gender, self.items, self.tints = gender, {}, {}

    def tint(self, cat, col):
        self.tints[cat] = col
        if cat == "head":
            for c in ("body", "nose", "mouth"):
                self.tints[c] = col
        if cat == "hair":
            self.tints["eyebrows"] = col

    def wear(self, cat, index):
        self.items[cat] = index
        if cat not in self.tints and cat in PALETTE_OF:
            self.tint(cat, PALETTES[PALETTE_OF[cat]][0])

    def allowed(self, cat):
        return [i + 1 for i, it in enumerate(gen.CATALOG[cat]) if it[2] in (None, self.gender)]

    def randomize(self, rnd):
        for cat in VISIT:
            self.wear(cat, rnd.choice(self.allowed(cat)))
            if cat in PALETTE_OF:
                self.tint(cat, rnd.choice(PALETTES[PALETTE_OF[cat]]))

    def layers(self):
        """(layer file, tint or None) bottom to top."""
        files = {}
        for cat, index in self.items.items():
            front, back, _ = gen.CATALOG[cat][index - 1]
            files[cat] = "%s_%d" % (cat, front)
            if back:
                files[cat + "back"] = "%sback_%d" % (cat, back)
        out = []
        for layer in gen.LAYERS:
            if layer in files:
                tinted = layer in gen.CATALOG or layer in ("bodyback", "hairback")
                cat = layer[:-4] if layer.endswith("back") else layer
                out.append((files[layer], self.tints.get(cat) if tinted else None))
        if "bottom" not in self.items:
            out.append(("nude_1", None))
        if self.gender == "F" and "top" not in self.items:
            out.append(("nude_2", None))
        return out


def figure_svg(fig, x=0, y=0, uid=None):
    uid = "%s-%s" % (x, y) if uid is None else uid
    out = ['<g transform="translate(%s,%s)">' % (x, y)]
    for i, (name, col) in enumerate(fig.layers()):
        if col:
            r, g, b = (int(col[k:k + 2], 16) / 255 for k in (1, 3, 5))
            fid = "mul-%s-%d" % (uid, i)
            out.append('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                       'values="%.4f 0 0 0 0 0 %.4f 0 0 0 0 0 %.4f 0 0 0 0 0 1 0"/></filter>' % (fid, r, g, b))
            out.append('<g filter="url(#%s)">%s</g>' % (fid, inner(name)))
        else:
            out.append("<g>%s</g>" % inner(name))
    out.append("</g>")
    return "".join(out)


def nested(path, cx, cy, scale=1.0, w=None, h=None):
    """An SVG file drawn centred at (cx, cy), at its own size times `scale` unless w, h are given."""
    text = open(path).read()
    fw, fh = (float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', text).groups())
    w = fw * scale if w is None else w
    h = fh * scale if h is None else h
    body = re.sub(r"^.*?<svg[^>]*>|</svg>\s*$", "", text, flags=re.S)
    return ('<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %s %s" overflow="visible">%s</svg>'
            % (cx - w / 2, cy - h / 2, w, h, fw, fh, body))


def screens(out):
    art = os.path.dirname(HERE)
    frame = lambda n: os.path.join(art, "sheets", "catalog_sheet", n + ".svg")
    bg = os.path.join(art, "images", "catalog_bg.svg")
    rnd = random.Random(3)
    text = ('<text x="%s" y="%s" font-family="Orbitron" font-weight="400" font-size="13" fill="#fff">%s</text>')
    # the creator choosing a gender
    a = [nested(bg, 160, 240)]
    for g, x in (("M", 92), ("F", 228)):
        fig = Figure(g)
        for cat, index in BASIC[g].items():
            fig.wear(cat, index)
        a.append(nested(frame("podio_" + g), x, 323))
        a.append('<g transform="translate(%s,%s) scale(0.7)">%s</g>' % (x - 0.7 * gen.W / 2, 210 - 0.7 * gen.H / 2,
                                                                     figure_svg(fig, uid=g)))
        a.append(nested(frame("sym_" + g), x, 70))
    a.append(nested(frame("canvas"), 160, 382 + 98))
    a.append(text % (10, 440, "Sei pronto per entrare nella casa del Quivera?"))
    a.append(text % (10, 458, "Crea subito il tuo personaggio!"))
    # the creator editing: tabs and the colour column
    b = [nested(bg, 160, 240)]
    fig = Figure("F")
    fig.randomize(rnd)
    b.append(figure_svg(fig, 160 - gen.W / 2, 240 - 30 - gen.H / 2))
    b.append('<rect x="0" y="0" width="320" height="60" fill="#000"/>')
    for i, name in enumerate(gen.EDITED):
        b.append(nested(frame(name), 30 + 60 * i, 30))
    b.append('<rect x="0" y="0" width="60" height="60" fill="#ffd400" style="mix-blend-mode:multiply"/>')
    b.append(nested(frame("rullo"), 296, 98))
    b.append('<g filter="url(#swatchtint)">%s</g>' % nested(frame("rullo_color"), 296, 98))
    b.append('<filter id="swatchtint" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
             'values="1 0 0 0 0 0 0.42 0 0 0 0 0 0.42 0 0 0 0 0 1 0"/></filter>')
    for i, c in enumerate(PALETTES["skin"][:7]):
        b.append('<rect x="276" y="%d" width="40" height="30" fill="%s"/>' % (135 + 30 * i, c))
    b.append(nested(frame("canvas"), 160, 382 + 98))
    for i in range(5):
        b.append(nested(os.path.join(HERE, "icons", "head_%d.svg" % (i + 1)), 31 + 62 * i, 448))
    # a team card
    c = [nested(bg, 160, 240 - 60)]
    fig = Figure("M")
    fig.randomize(rnd)
    c.append(nested(frame("podio_M"), 90, 135 + 129))
    c.append('<g transform="translate(%s,%s) scale(0.8)">%s</g>' % (90 - 0.8 * gen.W / 2, 135 - 0.8 * gen.H / 2,
                                                                 figure_svg(fig, uid='team')))
    c.append(nested(frame("sym_M"), 150, 40))
    card_w, card_h = 112 * 1.4, 124 * 1.4
    c.append(nested(frame("schedar_popup"), 160 + card_w / 2, 150, 1.4))
    top = 150 - card_h / 2
    c.append('<text x="%s" y="%s" font-family="Orbitron" font-weight="500" font-size="18" fill="#fff" '
             'text-anchor="middle">Aldo</text>' % (160 + card_w / 2, top + 27))
    for i, (label, frac) in enumerate((("Popolarità", 0.7), ("Fascino", 0.4), ("Simpatia", 0.9))):
        y = top + 66 + 39 * i
        c.append('<text x="%s" y="%s" font-family="Orbitron" font-weight="500" font-size="13" fill="#fff">%s</text>'
                 % (178, y, label))
        for k in range(13):
            c.append('<rect x="%s" y="%s" width="3" height="13" fill="#fff" opacity="%s"/>'
                     % (200 + 4 * k, y + 5, 1 if k < int(frac * 13) else 0.3))
    c.append(nested(frame("canvas"), 160, 290 + 98))
    doc = gen.svg_doc(980, 480, "".join(
        '<svg x="%d" y="0" width="320" height="480" viewBox="0 0 320 480">%s</svg>' % (i * 330, "".join(p))
        for i, p in enumerate((a, b, c))))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as t:
        t.write(doc)
    subprocess.run(["rsvg-convert", "-z", "2", t.name, "-o", out], check=True)
    os.unlink(t.name)


def main():
    if sys.argv[1] == "--screens":
        return screens(sys.argv[2])
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    rnd = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 7)
    figs = []
    for g in ("M", "F"):
        fig = Figure(g)
        for cat, index in BASIC[g].items():
            fig.wear(cat, index)
        figs.append(fig)
    for i in range(count):
        fig = Figure("M" if i % 2 == 0 else "F")
        fig.randomize(rnd)
        figs.append(fig)
    cols = 7
    rows = (len(figs) + cols - 1) // cols
    cw, ch = gen.W + 10, gen.H + 10
    body = ['<rect width="100%" height="100%" fill="#5d5a8c"/>']
    for i, fig in enumerate(figs):
        body.append(figure_svg(fig, (i % cols) * cw + 5, (i // cols) * ch + 5))
    doc = gen.svg_doc(cols * cw, rows * ch, "".join(body))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as t:
        t.write(doc)
    subprocess.run(["rsvg-convert", "-z", os.environ.get("ZOOM", "2"), t.name, "-o", out], check=True)
    os.unlink(t.name)


if __name__ == "__main__":
    main()
