#!/usr/bin/env python3
"""Draws every avatar part, the two underwear pieces and the creator's item icons as SVG.

Run: python3 art/catalog/gen.py   (rewrites art/catalog/*.svg and art/catalog/icons/*.svg)

Every part shares one 205 x 333 canvas so the layers line up when stacked. The figure, in
canvas points (x grows right, y grows down, the figure faces the viewer, so "left" means the
viewer's left):

  centre line      x 102.5
  hair             top of the volume y 14..30, sides x 30..175 (long backs reach y 250)
  head             crown y 40, widest x 46..159 at y 100, chin y 158..168, ears at y 112
  eyebrows         y 87, centred on each eye
  eyes             centres (80, 106) and (125, 106), about 28 x 20 each
  nose             tip at (102.5, 123)
  mouth            centre (102.5, 141), about 30 wide
  neck             x 91..114, y 146..182 (the head covers its top)
  shoulders        y 184, x 58..147
  arms             hang from the shoulders, wrists at (50, 252) and (155, 252), hands to y 270
  waist            y 240 (male x 70..135, female x 74..131)
  hips             y 262 (male x 68..137, female x 66..139); crotch y 274
  legs             ankles y 316, legs x 67..101 and 104..138
  feet             y 316..330, toes turned outward; 330 is the ground line

The face picture cut from the figure (186 x 186 from (10, 30)) holds the hair, the head and the
shoulders. Tinted parts are white and light greys with #2a1f3d outlines, so a multiplicative tint
gives the chosen colour; back layers that are never tinted carry their own colours.
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 205, 333
CX = 102.5

O = "#2a1f3d"       # outline
WH = "#ffffff"
L1 = "#ececec"      # faint shade
L2 = "#d9d9d9"      # shade
L3 = "#b3b3b3"      # deep shade, fold lines

EYE_L, EYE_R = (80.0, 106.0), (125.0, 106.0)
BROW_Y = 85.5
NOSE = (102.5, 123.0)
MOUTH = (102.5, 141.0)

# the catalogue: category -> list of (front, back or None, gender or None)
CATALOG = {
    "body": [(1, 1, "M"), (2, 1, "F")],
    "head": [(i, None, None) for i in range(1, 8)],
    "mouth": [(1, None, None), (2, None, None), (3, None, None), (4, 4, None), (5, 5, None),
              (6, None, None), (7, None, None), (8, None, None)] + [(i, i, "F") for i in range(9, 13)],
    "nose": [(i, None, None) for i in range(1, 7)],
    "eyes": [(1, 1, "F"), (3, 2, "M"), (3, 3, "F"), (4, 4, "M"), (5, 5, "F"), (7, 6, "M"),
             (7, 7, "F"), (9, 8, "M"), (9, 9, "F"), (5, 10, "M")],
    "eyebrows": [(i, None, None) for i in range(1, 9)],
    "hair": [(f, None, None) for f in (1, 2, 3, 4, 5, 7, 8, 9, 12)]
    + [(f, 1, "F") for f in (1, 2, 4, 5, 6, 10, 11, 12)]
    + [(f, 2, "F") for f in (1, 2, 4, 5, 10, 11, 12)]
    + [(f, 3, "F") for f in (1, 2, 4, 5, 6, 10)]
    + [(f, 4, "F") for f in (1, 2, 4, 5, 6, 10, 12)]
    + [(f, 5, "F") for f in (1, 2, 4, 10, 12)],
    "top": [(1, None, None), (2, None, None), (3, None, None), (4, None, "F"), (5, None, None)],
    "bottom": [(i, None, None) for i in range(1, 4)],
    "shoes": [(1, 1, None), (2, None, "F")],
}
LAYERS = ["hairback", "bodyback", "body", "bottom", "bottomback", "topback", "top", "shoesback",
          "shoes", "head", "mouthback", "mouth", "nose", "eyesback", "eyes", "eyebrows", "hair"]
EDITED = ["head", "hair", "eyes", "eyebrows", "mouth", "nose", "top", "bottom", "shoes"]

# the colour each icon is shown in: the palette's first colour, except bottoms and shoes, which
# read better in denim blue and white than in the first colour's red, and hair and brows, shown
# in a mid brown
DEFAULT_TINT = {"head": "#f0d5be", "body": "#f0d5be", "nose": "#f0d5be", "mouth": "#f7785e",
                "eyes": "#b57734", "eyebrows": "#966e4d", "hair": "#966e4d", "top": "#ff6a6a",
                "bottom": "#60a8c9", "shoes": "#e6e6e6"}


# ---------------------------------------------------------------- drawing helpers

class Ids:
    """Gives every clip path a name unique across all files, so parts can be inlined together."""

    def __init__(self, prefix):
        self.prefix, self.n = prefix, 0

    def __call__(self):
        self.n += 1
        return "%s-%d" % (self.prefix, self.n)


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def mx(x):
    return 2 * CX - x


def mirror(d):
    """The path mirrored about the centre line (absolute commands only)."""
    out, pair = [], 0
    for tok in re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d):
        if tok.isalpha():
            out.append(tok)
            pair = 0
            if tok in "Aa":
                raise ValueError("arcs are not mirrored")
        else:
            v = float(tok)
            out.append(f(mx(v)) if pair % 2 == 0 else f(v))
            pair += 1
    return " ".join(out)


def sym(start, segs, close=True):
    """A shape symmetric about the centre line. `start` lies on the line; `segs` walk down the
    left half as ('L', p) or ('C', c1, c2, p) and end on the line; the right half is mirrored."""
    pts = [start]
    d = ["M %s,%s" % (f(start[0]), f(start[1]))]
    for s in segs:
        if s[0] == "L":
            d.append("L %s,%s" % (f(s[1][0]), f(s[1][1])))
        else:
            d.append("C %s,%s %s,%s %s,%s" % (f(s[1][0]), f(s[1][1]), f(s[2][0]), f(s[2][1]),
                                              f(s[3][0]), f(s[3][1])))
        pts.append(s[-1])
    for i in range(len(segs) - 1, -1, -1):
        s, p0 = segs[i], pts[i]
        if s[0] == "L":
            d.append("L %s,%s" % (f(mx(p0[0])), f(p0[1])))
        else:
            d.append("C %s,%s %s,%s %s,%s" % (f(mx(s[2][0])), f(s[2][1]), f(mx(s[1][0])), f(s[1][1]),
                                              f(mx(p0[0])), f(p0[1])))
    if close:
        d.append("Z")
    return " ".join(d)


def ellipse_d(cx, cy, rx, ry):
    k = 0.5523
    return ("M %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s Z"
            % tuple(f(v) for v in (
                cx - rx, cy,
                cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry,
                cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy,
                cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry,
                cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy)))


def stroke(d, sw=2.5, col=O, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, col, f(sw), extra))


def fill(d, col, extra=""):
    return '<path d="%s" fill="%s"%s/>' % (d, col, extra)


def shaded_fill(ids, d, base=WH, shade=L2, off=(-5, -4)):
    """The shape in `shade` with a copy in `base` shifted up-left and clipped to it: a crescent of
    shade stays along the lower right, the side away from the light."""
    cid = ids()
    return ('<clipPath id="%s"><path d="%s"/></clipPath>%s<g clip-path="url(#%s)">'
            '<path d="%s" fill="%s" transform="translate(%s,%s)"/></g>'
            % (cid, d, fill(d, shade), cid, d, base, f(off[0]), f(off[1])))


def blob(ids, d, base=WH, shade=L2, sw=2.5, off=(-5, -4)):
    """One outlined, shaded shape."""
    return shaded_fill(ids, d, base, shade, off) + stroke(d, sw)


def union(ids, shapes, sw=2.5):
    """Shapes drawn as one: every outline first at double width, then every fill over them, so
    only the outer edge of the union keeps its line. `shapes` holds (d, base, shade, off)."""
    shapes = [(s,) if isinstance(s, str) else s for s in shapes]
    out = [stroke(s[0], sw * 2) for s in shapes]
    for s in shapes:
        d, base, shade, off = tuple(s) + ((WH, L2, (-5, -4))[len(s) - 1:])
        out.append(shaded_fill(ids, d, base, shade, off))
    return "".join(out)


def clipped(ids, clip_d, content):
    cid = ids()
    return '<clipPath id="%s"><path d="%s"/></clipPath><g clip-path="url(#%s)">%s</g>' % (
        cid, clip_d, cid, content)


def svg_doc(w, h, content):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n%s\n</svg>\n'
            % (w, h, w, h, content))


PARTS = {}      # file name -> function(ids) -> SVG content on the 205 x 333 canvas


def part(name):
    def reg(fn):
        PARTS[name] = fn
        return fn
    return reg


# ---------------------------------------------------------------- body (skin tinted)

def torso_d(female):
    if female:
        segs = [("L", (92, 150)), ("L", (92, 177)), ("C", (88, 182), (78, 182), (72, 185)),
                ("C", (65, 188), (62, 196), (63, 204)), ("C", (65, 216), (74, 226), (74, 238)),
                ("C", (74, 248), (66, 254), (66, 264)), ("C", (68, 272), (90, 277), (102.5, 277))]
    else:
        segs = [("L", (91, 150)), ("L", (91, 176)), ("C", (86, 181), (74, 181), (68, 184)),
                ("C", (60, 187), (58, 196), (60, 204)), ("C", (63, 220), (70, 230), (70, 242)),
                ("C", (70, 250), (68, 256), (68, 263)), ("C", (70, 271), (90, 276), (102.5, 276))]
    return sym((102.5, 150), segs)


def leg_d(female):
    top = 262 if female else 260
    ox = 66 if female else 68
    return ("M %s,%s C %s,285 73,302 76,319 L 96,319 C 97,305 100,288 101.5,268 Z"
            % (f(ox), top, f(ox - 1)))


FOOT_D = "M 96,314 C 99,321 98,328 92,329.5 L 70,329.5 C 63,329.5 62,323 69,320 C 72,318 75,316 77,313 Z"


def body_part(ids, female):
    legs = [leg_d(female), mirror(leg_d(female))]
    feet = [FOOT_D, mirror(FOOT_D)]
    out = [union(ids, legs + feet + [torso_d(female)])]
    # details: collarbones, navel, knees, toes
    out.append(stroke("M 84,188 C 89,190 94,190 98,189", 1.4, L3))
    out.append(stroke(mirror("M 84,188 C 89,190 94,190 98,189"), 1.4, L3))
    out.append(stroke("M 102.5,246 C 101.5,248 101.5,250 102.5,251", 1.6, O))
    if female:
        out.append(stroke("M 80,212 C 84,219 94,219 99,213", 1.5, L3))
        out.append(stroke(mirror("M 80,212 C 84,219 94,219 99,213"), 1.5, L3))
    else:
        out.append(stroke("M 80,214 C 86,217 94,217 99,214", 1.4, L3))
        out.append(stroke(mirror("M 80,214 C 86,217 94,217 99,214"), 1.4, L3))
    for d in ("M 82,296 C 84,298 88,298 90,296",):
        out.append(stroke(d, 1.2, L3))
        out.append(stroke(mirror(d), 1.2, L3))
    for d in ("M 74,321 L 73,325", "M 79,320 L 78.5,324"):
        out.append(stroke(d, 1, L3))
        out.append(stroke(mirror(d), 1, L3))
    return "".join(out)


@part("body_1")
def body_1(ids):
    return body_part(ids, False)


@part("body_2")
def body_2(ids):
    return body_part(ids, True)


ARM_D = ("M 73,190 C 66,185 56,189 55,199 C 53,214 49,234 45,252 L 58,255 "
         "C 61,238 66,222 71,208 Z")
HAND_D = ("M 44,252 C 40,258 41,268 47,271 C 53,273 58,269 59,262 C 60,258 60,255 58,252 "
          "C 54,249 47,249 44,252 Z")


@part("bodyback_1")
def bodyback_1(ids):
    arms = [ARM_D, mirror(ARM_D), HAND_D, mirror(HAND_D)]
    out = [union(ids, arms)]
    for d in ("M 51,259 C 53,262 54,265 53,268", "M 58,256 C 56,258 55,259 55,261"):
        out.append(stroke(d, 1.2, L3))
        out.append(stroke(mirror(d), 1.2, L3))
    return "".join(out)


# ---------------------------------------------------------------- heads (skin tinted)

CRANIUM = "M 46,104 C 45,64 70,40 102.5,40 C 135,40 160,64 159,104"
JAWS = {
    1: " C 159,140 134,162 102.5,162 C 71,162 46,140 46,104 Z",                        # oval
    2: " C 159,132 153,152 132,159 C 115,164 90,164 73,159 C 52,152 46,132 46,104 Z",  # square
    3: " C 158,128 134,152 112,161 C 106,164 99,164 93,161 C 71,152 47,128 46,104 Z",                        # heart, pointed chin
    4: " C 158,142 133,170 102.5,170 C 72,170 47,142 46,104 Z",                        # long
    5: " C 164,130 144,160 102.5,160 C 61,160 41,130 46,104 Z",                        # round, full cheeks
    6: " C 157,136 130,160 102.5,160 C 75,160 48,136 46,104 Z",                        # small, soft chin
    7: " L 157,128 C 156,136 152,142 146,147 L 124,162 C 112,168 93,168 81,162 L 59,147 "
       "C 53,142 49,136 48,128 Z",                                                     # angular jaw
}
EAR_D = ("M 49,100 C 41,95 34,99 35,109 C 36,119 41,125 49,125 Z")


def head_d(kind):
    return CRANIUM + JAWS[kind]


def head_part(ids, kind):
    ears = [EAR_D, mirror(EAR_D)]
    out = []
    for e in ears:
        out.append(blob(ids, e, WH, L2, 2.4, (-2, -2)))
    out.append(stroke("M 46,106 C 41,104 39,108 40,112 C 41,115 44,116 46,118", 1.4, L3))
    out.append(stroke(mirror("M 46,106 C 41,104 39,108 40,112 C 41,115 44,116 46,118"), 1.4, L3))
    d = head_d(kind)
    out.append(blob(ids, d, WH, L1, 2.6, (-6, -5)))
    # a touch of warmth on the cheeks
    for cx in (74, 131):
        out.append('<ellipse cx="%s" cy="128" rx="9" ry="5" fill="%s" opacity="0.5"/>' % (cx, "#f2d0d4"))
    if kind == 5:
        out.append(stroke("M 62,140 C 66,146 70,150 76,152", 1.2, L2))
        out.append(stroke(mirror("M 62,140 C 66,146 70,150 76,152"), 1.2, L2))
    if kind == 2 or kind == 7:
        out.append(stroke("M 94,158 C 98,160 107,160 111,158", 1.2, L3))
    if kind == 4:
        out.append(stroke("M 97,164 C 100,165.5 105,165.5 108,164", 1.2, L3))
    return "".join(out)


for _k in JAWS:
    PARTS["head_%d" % _k] = (lambda k: lambda ids: head_part(ids, k))(_k)


# ---------------------------------------------------------------- eyes
# The back is the white of the eye with lids and lashes, in its own colours; the front is the
# iris (tinted) clipped to the same opening, with the upper lid drawn again over it. Shapes are
# drawn for the left eye, outer corner towards -x, and mirrored for the right one.

OPENINGS = {
    "round": ellipse_d(0, 0.5, 11.5, 11.5),
    "almond": "M -14,1 C -9,-10 9,-10 14,-1 C 9,7 -9,8 -14,1 Z",
    "sleepy": "M -13,0 C -7,-4 7,-4 13,-1 C 9,7 -9,8 -13,0 Z",
    "soft": ellipse_d(0, 0.5, 10.5, 10.5),
    "cat": "M 13,3 C 8,-8 -8,-11 -14,-5 C -11,6 5,9 13,3 Z",
    "smile": "M -14,2 C -8,-7 8,-7 14,2 C 8,4.5 -8,4.5 -14,2 Z",
}
UPPER_LID = {
    "round": "M -11.5,0.5 C -11.5,-5.9 -6.4,-11 0,-11 C 6.4,-11 11.5,-5.9 11.5,0.5",
    "almond": "M -14,1 C -9,-10 9,-10 14,-1",
    "sleepy": "M -13,0 C -7,-4 7,-4 13,-1",
    "soft": "M -10.5,0.5 C -10.5,-5.3 -5.8,-10 0,-10 C 5.8,-10 10.5,-5.3 10.5,0.5",
    "cat": "M 13,3 C 8,-8 -8,-11 -14,-5",
    "smile": "M -14,2 C -8,-7 8,-7 14,2",
}
# front number -> (opening, iris centre x, y, radius)
IRISES = {1: ("round", 1, 1, 8), 3: ("almond", 1, -0.5, 7), 4: ("sleepy", 1, 1.5, 6.5),
          5: ("soft", 1, 0.5, 7.5), 7: ("cat", 0, -0.5, 7), 9: ("smile", 1, -0.5, 5.5)}
# back number -> (opening, lashes)
EYE_BACKS = {1: ("round", "long"), 2: ("almond", None), 3: ("almond", "lashes"),
             4: ("sleepy", "lid"), 5: ("soft", "lashes"), 6: ("cat", None), 7: ("cat", "wing"),
             8: ("smile", None), 9: ("smile", "lashes"), 10: ("soft", "crease")}


def both_eyes(content_fn):
    out = []
    for (x, y), sx in ((EYE_L, 1), (EYE_R, -1)):
        out.append('<g transform="translate(%s,%s) scale(%s,1)">%s</g>' % (f(x), f(y), sx, content_fn()))
    return "".join(out)


def eye_front(ids, n):
    shape, ix, iy, r = IRISES[n]

    def one():
        iris = (ellipse_d(ix, iy, r, r) )
        inside = (blob(ids, iris, WH, L2, 1.4, (-1.5, -1.5))
                  + '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(ix), f(iy), f(r * 0.5), O)
                  + '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (f(ix - r * 0.35), f(iy - r * 0.4), f(max(1.4, r * 0.28)))
                  + '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (f(ix + r * 0.35), f(iy + r * 0.35), f(max(0.7, r * 0.12))))
        return clipped(ids, OPENINGS[shape], inside) + stroke(UPPER_LID[shape], 2.6)
    return both_eyes(one)


def eye_back(ids, n):
    shape, extra = EYE_BACKS[n]
    op = OPENINGS[shape]
    lid = UPPER_LID[shape]

    def one():
        out = [fill(op, "#ffffff"), clipped(ids, op, stroke(lid, 5, "#dfe3ee", ' transform="translate(0,2)"')),
               stroke(op, 2.2)]
        if extra == "long":
            for d in ("M -10.5,-4 C -13,-6 -15.5,-7 -18,-7", "M -7.5,-7.5 C -9.5,-10 -11.5,-11.5 -14,-12.5",
                      "M -3,-10 C -4,-12.5 -5.5,-14 -7.5,-15"):
                out.append(stroke(d, 2.2))
            out.append(stroke(lid, 3.6))
        elif extra == "lashes":
            for d in ("M -11,-4 C -14,-6 -16,-7 -18,-7", "M -7,-7 C -9,-10 -11,-11 -13,-12"):
                out.append(stroke(d, 2))
            out.append(stroke(lid, 3.4))
        elif extra == "wing":
            out.append(stroke("M -14,-5 C -16,-7 -18,-9 -20,-10", 2.6))
            out.append(stroke(lid, 3.6))
            out.append(stroke("M -9,-4 C -11,-7 -13,-8 -15,-8", 1.8))
        elif extra == "lid":
            out.append(stroke("M -13,-3 C -7,-8 7,-8 13,-4", 1.4, "#7a6a8a"))
        elif extra == "crease":
            out.append(stroke("M -9,-12 C -4,-15 4,-15 9,-12", 1.3, "#7a6a8a"))
        return "".join(out)
    return both_eyes(one)


for _n in IRISES:
    PARTS["eyes_%d" % _n] = (lambda n: lambda ids: eye_front(ids, n))(_n)
for _n in EYE_BACKS:
    PARTS["eyesback_%d" % _n] = (lambda n: lambda ids: eye_back(ids, n))(_n)


# ---------------------------------------------------------------- eyebrows (hair tinted)

BROWS = {
    1: "M -13,3 C -8,-3 4,-4 13,-1 C 13.5,1.5 12.5,2.8 11,2.6 C 3,0 -6,1 -12,5.5 Z",
    2: "M -13,4 C -8,-5 3,-6 12.5,-1.5 L 11.8,0.8 C 3,-3 -7,-2.5 -12,5.2 Z",
    3: "M -13,-2 C -4,-4 6,-4 13,-3 L 13,3 C 5,2 -5,2.5 -13,3.5 Z",
    4: "M -13,-3 C -5,-4 5,-1.5 13,2.5 L 12,6.5 C 4,3.5 -5,2 -13,2 Z",
    5: ("M -14,2 L -12.5,-2 L -9.5,-1 L -7,-4.5 L -3,-3 L 0,-5.5 L 4,-4 L 7,-5 L 10,-3 L 13,-3.5 "
        "L 14,1.5 C 6,0.5 -4,1.5 -13,5.5 Z"),
    6: "M -13,3 C -5,2 4,0 12,-5 L 13.5,-1.5 C 6,3 -4,5 -13,6.5 Z",
    7: "M -8,1 C -5,-3 4,-3 8,0 C 8.5,3 6,3.8 4,3 C 1,1.5 -4,2 -7,4 C -9,4 -9.5,2 -8,1 Z",
    8: "M -12,0 C -4,-1.5 5,-1.5 12,0 L 12,2.2 C 5,1 -4,1 -12,2.2 Z",
}


def brows(ids, n):
    out = []
    for (x, _), sx in ((EYE_L, 1), (EYE_R, -1)):
        out.append('<g transform="translate(%s,%s) scale(%s,1)">%s</g>'
                   % (f(x), f(BROW_Y), sx, fill(BROWS[n], L2) + stroke(BROWS[n], 1.5)))
    return "".join(out)


for _n in BROWS:
    PARTS["eyebrows_%d" % _n] = (lambda n: lambda ids: brows(ids, n))(_n)


# ---------------------------------------------------------------- noses (skin tinted)

NOSES = {
    1: ("M -6,1 C -6,4.5 -3,6 0,6 C 3,6 6,4.5 6,1", ellipse_d(1, 2, 6.5, 4.5)),
    2: ("M -1,-13 C -2,-6 -6,-1 -5,3.5 C -4,7 1,7.5 4.5,5", "M -5,3 C -3,7 3,8 6,4 C 4,1 0,0 -5,3 Z"),
    3: ("M -7,2.5 C -6,5 -3.5,5.5 -2,4 M 7,2.5 C 6,5 3.5,5.5 2,4", ellipse_d(0, 2, 7.5, 4.5)),
    4: ("M -9,1 C -11,5.5 -7,8 -3.5,6 C -1.5,7.5 1.5,7.5 3.5,6 C 7,8 11,5.5 9,1",
        ellipse_d(0.5, 3, 10, 5)),
    5: ("M 0,-9 L -5,4 C -3,6.5 2,6.5 4.5,4", "M 0,-8 L 5,4 C 2,6 -2,6 -4.5,4 Z"),
    6: ("M -2,-17 C -2,-8 -6.5,-2 -6.5,2.5 C -6.5,7 -1.5,7.5 0,6 C 1.5,7.5 6.5,7 6.5,2.5",
        "M 0,-16 C 1,-8 6,-2 6,3 C 4,7 -2,7 -6,3 C -4,-2 -1,-8 0,-16 Z"),
}


def nose(ids, n):
    line, shade = NOSES[n]
    body = fill(shade, L2, ' opacity="0.8"') + stroke(line, 2)
    return '<g transform="translate(%s,%s)">%s</g>' % (f(NOSE[0]), f(NOSE[1]), body)


for _n in NOSES:
    PARTS["nose_%d" % _n] = (lambda n: lambda ids: nose(ids, n))(_n)


# ---------------------------------------------------------------- mouths
# Lips are tinted (skin or lip colour); an open mouth's inside is its back, in its own colours.

MOUTH_IN = "#5b1a2e"
TEETH = "#ffffff"
TONGUE = "#ec6f86"
BOW = "C -10,-5 -5,-7 -2,-5 C -1,-4.5 1,-4.5 2,-5 C 5,-7 10,-5"

# front number -> (lips outline, opening or None, extra lines)
MOUTHS = {
    1: ("M -13,-3 C -6,1 6,1 13,-3 C 10,6 -10,6 -13,-3 Z", None,
        "M -13,-3 C -6,1 6,1 13,-3 M -14.5,-5 L -12.5,-2.5 M 14.5,-5 L 12.5,-2.5"),
    2: ("M -10,0 C -4,-3.5 4,-3.5 10,0 C 5,4.5 -5,4.5 -10,0 Z", None, "M -10,0 C -4,1 4,1 10,0"),
    3: ("M -11,1 C -4,2 6,0 12,-5 C 11,3 4,6 -2,5 C -6,5 -9,4 -11,1 Z", None,
        "M -11,1 C -4,2 6,0 12,-5 M 12,-5 L 14,-6.5"),
    4: ("M -15,-3 C -6,0 6,0 15,-3 C 13,9 6,13 0,13 C -6,13 -13,9 -15,-3 Z",
        "M -12,-1 C -5,1.5 5,1.5 12,-1 C 10,7 5,9.5 0,9.5 C -5,9.5 -10,7 -12,-1 Z", ""),
    5: ("M -16,-5 C -6,-2 6,-2 16,-5 C 15,9 8,15.5 0,15.5 C -8,15.5 -15,9 -16,-5 Z",
        "M -13,-3 C -5,-0.5 5,-0.5 13,-3 C 12,7 6,12 0,12 C -6,12 -12,7 -13,-3 Z", ""),
    6: (ellipse_d(0, 1, 7, 7.5), ellipse_d(0, 1.5, 4, 4.5), ""),
    7: ("M -17,-4 C -8,3 8,3 17,-4 C 12,5 -12,5 -17,-4 Z", None,
        "M -17,-4 C -8,3 8,3 17,-4 M -18.5,-6.5 C -18,-5 -17.5,-4 -17,-4 M 18.5,-6.5 C 18,-5 17.5,-4 17,-4"),
    8: ("M -8,0 C -5,-4.5 -2,-4.5 0,-3 C 2,-4.5 5,-4.5 8,0 C 5,5.5 -5,5.5 -8,0 Z", None,
        "M -8,0 C -4,1 4,1 8,0"),
    9: ("M -15,-1 " + BOW + " 15,-1 C 11,8 5,10 0,10 C -5,10 -11,8 -15,-1 Z",
        "M -11,0 C -5,1.5 5,1.5 11,0 C 7,4 -7,4 -11,0 Z", ""),
    10: ("M -17,-3 C -11,-7 -5,-8 -2,-6 C -1,-5.5 1,-5.5 2,-6 C 5,-8 11,-7 17,-3 C 14,10 7,14 0,14 "
         "C -7,14 -14,10 -17,-3 Z",
         "M -13,-1 C -5,1 5,1 13,-1 C 10,7 5,9.5 0,9.5 C -5,9.5 -10,7 -13,-1 Z", ""),
    11: ("M -8,-1 C -6,-6.5 -2,-7 0,-5 C 2,-7 6,-6.5 8,-1 C 7,6 3,8 0,8 C -3,8 -7,6 -8,-1 Z",
         ellipse_d(0, 0.5, 2.8, 2), ""),
    12: ("M -16,-3 C -11,-7 -5,-8 -2,-6 C -1,-5.5 1,-5.5 2,-6 C 5,-8 11,-7 16,-3 C 15,10 8,15.5 0,15.5 "
         "C -8,15.5 -15,10 -16,-3 Z",
         "M -12.5,-1.5 C -5,0.5 5,0.5 12.5,-1.5 C 11.5,7 6,12 0,12 C -6,12 -11.5,7 -12.5,-1.5 Z", ""),
}
# back number -> what shows through the opening
MOUTH_BACKS = {4: "teeth", 5: "laugh", 9: "teeth", 10: "smile", 11: "dark", 12: "tongue"}


def at_mouth(content):
    return '<g transform="translate(%s,%s)">%s</g>' % (f(MOUTH[0]), f(MOUTH[1]), content)


def mouth_front(ids, n):
    lips, hole, lines = MOUTHS[n]
    out = []
    if hole:
        d = lips + " " + hole
        cid = ids()
        out.append('<clipPath id="%s"><path d="%s" clip-rule="evenodd"/></clipPath>' % (cid, d))
        out.append('<path d="%s" fill="%s" fill-rule="evenodd"/>' % (d, L2))
        out.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(-2,-2.5)"/></g>'
                   % (cid, lips, WH))
        if n == 6:
            out.append(fill(hole, "#4a1f33"))
        out.append(stroke(lips, 2.2) + stroke(hole, 1.6))
    else:
        out.append(shaded_fill(ids, lips, WH, L2, (-2, -2.5)) + stroke(lips, 2.2))
    if n >= 9:
        out.append(stroke("M -9,-3.5 C -6,-4.8 -4,-5 -3,-4.5", 1.6, WH, ' opacity="0.9"'))
    if lines:
        out.append(stroke(lines, 2))
    return at_mouth("".join(out))


def mouth_back(ids, n):
    hole = MOUTHS[n][1]
    kind = MOUTH_BACKS[n]
    inside = [fill(hole, MOUTH_IN)]
    if kind in ("teeth", "laugh", "smile", "tongue"):
        inside.append('<rect x="-16" y="-8" width="32" height="%s" fill="%s"/>'
                      % (10 if kind == "teeth" else 9.5, TEETH))
        inside.append(stroke("M -16,%s L 16,%s" % ((2, 2) if kind == "teeth" else (1.5, 1.5)), 1, "#c9c3d6"))
    if kind == "smile":
        inside.append('<rect x="-16" y="6.5" width="32" height="6" fill="%s"/>' % TEETH)
    if kind in ("laugh", "tongue"):
        inside.append(fill(ellipse_d(1.5, 11.5, 8.5 if kind == "laugh" else 9.5, 5), TONGUE))
        inside.append(stroke("M 1.5,8 L 1.5,12", 1, "#c24a63"))
    return at_mouth(clipped(ids, hole, "".join(inside)) + stroke(hole, 1.6))


for _n in MOUTHS:
    PARTS["mouth_%d" % _n] = (lambda n: lambda ids: mouth_front(ids, n))(_n)
for _n in MOUTH_BACKS:
    PARTS["mouthback_%d" % _n] = (lambda n: lambda ids: mouth_back(ids, n))(_n)


# ---------------------------------------------------------------- hair (hair tinted)
# A front is the cap over the crown and the fringe; it alone makes the short styles. A back is
# the long hair behind head and shoulders, drawn under every other layer.

import math


def bumps(points, out=5.0):
    """A wavy line through `points`: each span bulges `out` points to its left (walking order)."""
    d = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mxp, myp = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        cx, cy = mxp + dy / n * out, myp - dx / n * out
        d.append("Q %s,%s %s,%s" % (f(cx), f(cy), f(x1), f(y1)))
    return " ".join(d)


def arc_points(cx, cy, rx, ry, a0, a1, n):
    """Points on an ellipse from angle a0 to a1 (degrees, 0 = right, 90 = down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def spikes(points, height):
    """A zigzag through `points`, every other point pushed `height` outward from (102.5, 100)."""
    d = []
    for i, (x, y) in enumerate(points):
        if i % 2:
            vx, vy = x - CX, y - 100
            n = math.hypot(vx, vy)
            x, y = x + vx / n * height, y + vy / n * height
        d.append("L %s,%s" % (f(x), f(y)))
    return " ".join(d)


DOME = "C 35,70 60,30 102.5,30 C 145,30 170,70 164,%s"

FRONTS = {}
STRANDS = {}

FRONTS[1] = ("M 41,112 C 35,70 60,30 104,30 C 147,30 170,66 164,112 L 158,112 C 158,96 156,84 150,74 "
             "C 132,68 104,67 84,73 C 68,78 56,88 50,100 L 48,112 Z")
STRANDS[1] = ["M 146,44 C 124,50 98,56 72,74", "M 158,64 C 136,62 112,62 92,68", "M 66,50 C 58,62 52,76 50,92"]

_bangs = [(154, 79), (141, 81), (128, 82), (115, 82.5), (102.5, 82.5), (90, 82.5), (77, 82), (64, 81), (51, 79)]
FRONTS[2] = ("M 40,116 C 34,70 60,30 102.5,30 C 145,30 171,70 165,116 L 158,116 C 158,100 157,88 154,79 "
             + bumps(_bangs, -3.5) + " C 48,88 47,100 47,116 Z")
STRANDS[2] = ["M 128,82 C 128,64 124,48 118,38", "M 102.5,82.5 C 103,62 102,46 100,34", "M 77,82 C 78,64 82,48 88,38"]

_sp = arc_points(CX, 100, 63, 66, 192, 348, 14)
FRONTS[3] = ("M %s,%s " % (f(_sp[0][0]), f(_sp[0][1])) + spikes(_sp, 13)[1:].replace("L", "L", 1)
             + " L 157,100 C 156,82 150,70 140,64 L 132,70 L 126,62 L 116,68 L 108,60 L 98,68 L 90,61 "
             "L 80,68 L 74,62 L 65,66 C 55,72 49,84 48,100 Z")
STRANDS[3] = ["M 80,68 C 80,56 76,44 70,34", "M 108,60 C 108,50 106,40 104,30", "M 132,70 C 134,58 138,48 146,40"]

FRONTS[4] = ("M 40,114 C 34,70 60,30 102.5,30 C 145,30 171,70 165,114 L 158,114 C 158,104 157,96 153,90 "
             "C 146,70 122,60 102.5,57 C 83,60 59,70 52,90 C 48,96 47,104 47,114 Z")
STRANDS[4] = ["M 102.5,57 C 102,48 101,40 100,31", "M 150,84 C 140,68 124,60 108,58",
              "M 55,84 C 65,68 81,60 97,58", "M 160,96 C 156,70 142,52 124,42", "M 45,96 C 49,70 63,52 81,42"]

FRONTS[5] = ("M 41,106 C 36,72 50,44 72,32 C 88,18 122,12 142,22 C 150,26 150,33 143,35 "
             "C 160,46 169,72 164,106 L 158,106 C 158,88 152,74 142,66 C 120,58 85,58 63,66 "
             "C 53,74 48,88 47,106 Z")
STRANDS[5] = ["M 72,46 C 86,30 110,22 136,24", "M 80,60 C 94,42 118,36 144,38", "M 150,62 C 152,54 152,48 148,42"]

FRONTS[6] = ("M 40,120 C 34,70 60,30 104,30 C 147,30 171,70 165,120 L 158,120 C 158,100 156,84 150,72 "
             "C 140,61 128,57 118,57 C 100,59 84,67 72,80 C 64,89 58,100 55,112 L 48,120 Z")
STRANDS[6] = ["M 118,36 C 116,46 117,52 118,57", "M 110,40 C 94,50 78,64 64,88", "M 132,40 C 138,48 146,58 152,72"]

FRONTS[7] = ("M 43,104 C 42,62 68,35 102.5,35 C 137,35 163,62 162,104 L 157,104 C 157,86 150,71 140,63 "
             "C 120,57 85,57 65,63 C 55,71 48,86 48,104 Z")
STRANDS[7] = []

_cu = arc_points(CX, 98, 66, 68, 168, 372, 17)
FRONTS[8] = ("M %s,%s " % (f(_cu[0][0]), f(_cu[0][1])) + bumps(_cu, 9)
             + " L 159,104 " + bumps([(159, 104), (155, 82), (145, 68), (130, 62), (115, 64), (102.5, 60),
                                     (90, 64), (75, 62), (60, 68), (50, 82), (46, 104)], 5) + " Z")
STRANDS[8] = ["M 84,50 C 88,46 94,46 96,50", "M 112,44 C 116,40 122,40 124,44",
              "M 136,56 C 140,54 144,55 146,58", "M 98,34 C 102,31 107,31 109,34"]

FRONTS[9] = ("M 42,108 L 36,92 L 44,88 C 40,62 58,38 82,32 L 84,22 L 96,29 L 108,20 L 114,30 "
             "C 140,30 160,46 164,70 L 172,74 L 165,84 L 163,108 L 158,108 C 158,96 155,86 150,80 "
             "L 146,72 L 140,82 L 132,70 L 122,80 L 114,68 L 104,80 L 96,68 L 86,79 L 78,68 L 70,78 "
             "L 62,70 C 54,78 50,90 48,108 Z")
STRANDS[9] = ["M 104,80 C 106,64 110,52 116,42", "M 78,68 C 80,56 84,46 92,38", "M 132,70 C 136,60 142,52 150,48"]

FRONTS[10] = ("M 37,160 C 29,112 33,62 58,40 C 74,30 90,28 102.5,28 C 140,28 172,58 168,112 "
              "C 166,136 169,150 168,162 C 163,165 157,163 152,159 C 156,136 155,112 152,92 "
              "C 146,78 130,70 112,72 C 90,74 72,80 62,92 C 58,112 58,136 54,160 C 48,164 42,163 37,160 Z")
STRANDS[10] = ["M 46,100 C 44,120 45,140 46,156", "M 160,100 C 161,120 161,140 160,156",
               "M 140,40 C 120,48 96,58 70,82", "M 150,52 C 136,60 122,66 108,72"]

FRONTS[11] = ("M 40,112 C 34,70 60,30 102.5,30 C 145,30 171,70 165,112 L 158,112 C 158,94 156,80 150,72 "
              "C 136,64 118,61 102.5,61 C 87,61 69,64 55,72 C 49,80 47,94 47,112 Z")
STRANDS[11] = ["M 102.5,61 C 102.5,58 102.5,56 102.5,54", "M 150,72 C 140,66 126,62 112,62",
               "M 55,72 C 65,66 79,62 93,62"]

FRONTS[12] = ("M 41,108 C 35,68 60,30 102.5,30 C 145,30 170,68 164,108 L 158,108 C 158,92 157,80 152,70 "
              "C 150,78 142,82 134,76 C 120,62 86,60 64,66 C 54,74 48,88 47,108 Z")
STRANDS[12] = ["M 64,66 C 80,50 104,42 130,44", "M 60,80 C 58,64 66,50 78,42", "M 134,76 C 144,66 150,56 150,46",
               "M 98,62 C 112,54 128,52 146,58"]


def braid(ids):
    """A braid laid over the crown from ear to ear, for the crown style."""
    pts = arc_points(CX, 104, 58, 54, 196, 344, 11)
    out = []
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        d = ellipse_d(0, 0, 8.5, 5.5)
        out.append('<g transform="translate(%s,%s) rotate(%s)">%s</g>'
                   % (f((x0 + x1) / 2), f((y0 + y1) / 2), f(a + 35), blob(ids, d, WH, L2, 1.8, (-1.5, -1.5))))
    return "".join(out)


def hair_front(ids, n):
    d = FRONTS[n]
    base, shade = (L1, L2) if n == 7 else (WH, L2)
    out = [blob(ids, d, base, shade, 2.6, (-6, -5))]
    for s in STRANDS[n]:
        out.append(stroke(s, 1.5, L3))
    if n == 7:
        for x, y in ((70, 50), (84, 44), (98, 41), (112, 41), (126, 44), (140, 51), (78, 56), (92, 50),
                     (106, 48), (120, 50), (134, 56), (58, 64), (148, 64)):
            out.append('<circle cx="%s" cy="%s" r="1" fill="%s"/>' % (x, y, L3))
    if n == 11:
        out.append(braid(ids))
    return "".join(out)


BACK_DOME = "M 36,112 C 31,62 60,25 102.5,25 C 145,25 174,62 169,112"

BACKS = {
    1: BACK_DOME + (" C 171,150 176,200 176,240 C 168,248 158,244 152,248 C 140,250 120,246 102.5,246 "
                    "C 85,246 65,250 53,248 C 47,244 37,248 29,240 C 29,200 34,150 36,112 Z"),
    2: BACK_DOME + (" C 170,135 172,155 179,170 C 172,179 152,180 141,173 L 64,173 "
                    "C 53,180 33,179 26,170 C 33,155 35,135 36,112 Z"),
    4: ("M 36,112 " + bumps(arc_points(CX, 112, 70, 90, 180, 360, 12), 7)
        + " " + bumps([(172.5, 112), (178, 140), (182, 170), (180, 200), (176, 228), (160, 240)], 7)
        + " L 45,240 " + bumps([(45, 240), (29, 228), (25, 200), (23, 170), (27, 140), (32.5, 112)], 7) + " Z"),
}
BACK_STRANDS = {
    1: ["M 40,150 C 38,180 38,210 38,236", "M 165,150 C 167,180 167,210 167,236",
        "M 48,130 C 46,160 46,200 48,240", "M 157,130 C 159,160 159,200 157,240"],
    2: ["M 40,140 C 38,150 36,160 34,170", "M 165,140 C 167,150 169,160 171,170"],
    3: ["M 166,80 C 178,100 182,130 178,160", "M 172,110 C 176,140 174,170 168,196"],
    4: ["M 36,150 C 33,170 34,190 38,214", "M 169,150 C 172,170 171,190 167,214",
        "M 46,180 C 44,196 46,212 52,228", "M 159,180 C 161,196 159,212 153,228"],
    5: ["M 28,138 C 24,156 24,176 30,196", "M 177,138 C 181,156 181,176 175,196"],
}


def hair_back(ids, n):
    out = []
    if n == 3:
        tail = ("M 148,44 C 170,44 190,70 190,110 C 190,150 182,180 172,206 C 168,196 166,186 162,176 "
                "C 156,186 150,192 146,196 C 152,170 160,140 160,110 C 160,88 154,66 142,54 Z")
        out.append(union(ids, [(BACK_DOME + " C 168,124 162,130 156,132 L 49,132 C 43,130 37,124 36,112 Z",),
                               (tail, WH, L2, (-6, -5))]))
        out.append(blob(ids, ellipse_d(151, 50, 7, 9), L2, L3, 2))
    elif n == 5:
        left = ("M 44,102 C 30,106 18,130 18,160 C 18,184 24,200 34,212 C 38,200 44,190 50,182 "
                "C 52,160 54,130 54,110 Z")
        out.append(union(ids, [(BACK_DOME + " C 168,124 162,130 156,132 L 49,132 C 43,130 37,124 36,112 Z",),
                               (left,), (mirror(left),)]))
        for x in (46, 159):
            out.append(blob(ids, ellipse_d(x, 110, 7, 8), L2, L3, 2))
    else:
        out.append(blob(ids, BACKS[n], WH, L2, 2.6, (-7, -5)))
    for s in BACK_STRANDS[n]:
        out.append(stroke(s, 1.5, L3))
    return "".join(out)


for _n in FRONTS:
    PARTS["hair_%d" % _n] = (lambda n: lambda ids: hair_front(ids, n))(_n)
for _n in range(1, 6):
    PARTS["hairback_%d" % _n] = (lambda n: lambda ids: hair_back(ids, n))(_n)


# ---------------------------------------------------------------- tops (clothing tinted)
# Cut to cover both bodies: the male shoulders and the female hips.

def tshirt_d(neck_y=184, hem=262):
    return sym((102.5, neck_y), [
        ("C", (96, neck_y), (91, neck_y - 3), (89, 175)), ("C", (80, 178), (68, 180), (62, 184)),
        ("C", (54, 188), (50, 198), (49, 213)), ("L", (63.5, 219)), ("C", (63, 216), (62, 214), (62, 211)),
        ("C", (62, 224), (66, 236), (66.5, 246)), ("C", (66.5, 252), (64, 256), (64, hem)),
        ("C", (78, hem + 2), (92, hem + 3), (102.5, hem + 3))])


def sides(d):
    return d + "".join()


@part("top_1")
def top_1(ids):
    out = [blob(ids, tshirt_d(), WH, L2, 2.6, (-6, -5))]
    out.append(stroke("M 91,178 C 94,184 98,187 102.5,187 C 107,187 111,184 114,178", 1.5, L3))
    for d in ("M 51,207 L 63,212", "M 64,226 C 66,232 67,240 66,250", "M 84,262 C 86,252 88,244 88,236"):
        out.append(stroke(d, 1.4, L3))
        out.append(stroke(mirror(d), 1.4, L3))
    return "".join(out)


@part("top_2")
def top_2(ids):
    d = sym((102.5, 198), [
        ("C", (95, 198), (89, 192), (87, 180)), ("L", (77, 181)), ("C", (76, 196), (70, 206), (62, 211)),
        ("C", (62, 224), (66, 236), (66.5, 246)), ("C", (66.5, 252), (64, 256), (64, 262)),
        ("C", (78, 264), (92, 265), (102.5, 265))])
    out = [blob(ids, d, WH, L2, 2.6, (-6, -5))]
    out.append(stroke("M 88,182 C 90,192 95,195 102.5,195 C 110,195 115,192 117,182", 1.4, L3))
    out.append(stroke("M 65,257 C 78,259 92,260 102.5,260 C 113,260 127,259 140,257", 1.4, L3))
    for d2 in ("M 78,184 C 77,196 72,204 65,209",):
        out.append(stroke(d2, 1.4, L3))
        out.append(stroke(mirror(d2), 1.4, L3))
    return "".join(out)


SLEEVE_LONG = ("M 64,184 C 53,186 50,196 49,206 C 47,222 44,238 41,254 L 59,258 "
               "C 61,244 64,230 66,212 Z")


@part("top_3")
def top_3(ids):
    torso = sym((102.5, 186), [
        ("C", (96, 186), (91, 183), (89, 176)), ("C", (80, 178), (70, 180), (63, 184)),
        ("C", (58, 196), (61, 206), (62, 212)), ("C", (62, 224), (66, 236), (66, 246)),
        ("C", (66, 254), (63, 258), (63, 268)), ("C", (78, 270), (92, 271), (102.5, 271))])
    hood = sym((102.5, 192), [("C", (90, 192), (80, 184), (78, 174)), ("C", (80, 168), (90, 166), (102.5, 166))])
    out = [union(ids, [(SLEEVE_LONG, WH, L2, (-5, -4)), (mirror(SLEEVE_LONG), WH, L2, (-5, -4)),
                       (torso, WH, L2, (-6, -5))])]
    out.append(blob(ids, hood, L1, L3, 2.4, (-3, -3)))
    out.append(stroke("M 88,178 C 92,186 97,189 102.5,189 C 108,189 113,186 117,178", 1.6, O))
    # pocket, cuffs, waist band and drawstrings
    out.append(blob(ids, "M 80,236 L 125,236 L 132,260 L 73,260 Z", WH, L1, 1.6, (-2, -2)))
    out.append(stroke("M 64,262 C 80,264 92,265 102.5,265 C 113,265 125,264 141,262", 1.5, L3))
    # the sleeves' inner seams keep the arms apart from the body
    for d2, col in (("M 42,248 L 59.5,252", L3), ("M 96,188 L 95,210", O),
                    ("M 65.5,214 C 64,230 62,244 60,256", O)):
        out.append(stroke(d2, 1.5, col))
        out.append(stroke(mirror(d2), 1.5, col))
    out.append('<circle cx="95" cy="212" r="1.8" fill="%s"/><circle cx="110" cy="212" r="1.8" fill="%s"/>' % (O, O))
    return "".join(out)


@part("top_4")
def top_4(ids):
    dress = sym((102.5, 192), [
        ("C", (95, 192), (90, 186), (89, 176)), ("C", (80, 178), (70, 181), (64, 185)),
        ("C", (60, 196), (63, 204), (64, 210)), ("C", (67, 222), (73, 230), (73, 240)),
        ("C", (68, 256), (60, 280), (55, 298)), ("C", (72, 302), (88, 303), (102.5, 303))])
    puff = "M 66,183 C 54,182 47,192 48,204 C 49,212 56,216 64,214 C 67,206 68,194 66,183 Z"
    out = [union(ids, [(puff, WH, L2, (-4, -4)), (mirror(puff), WH, L2, (-4, -4)), (dress, WH, L2, (-6, -5))])]
    out.append(stroke("M 91,178 C 94,186 98,189 102.5,189 C 107,189 111,186 114,178", 1.4, L3))
    out.append(blob(ids, sym((102.5, 236), [("L", (73, 236)), ("L", (72.5, 244)), ("L", (102.5, 244))]),
                    L1, L2, 1.6, (-2, -2)))
    out.append(blob(ids, ellipse_d(102.5, 240, 5, 4.5), WH, L2, 1.4, (-1, -1)))
    for d2 in ("M 84,246 C 80,262 75,282 71,300", "M 95,246 C 94,264 92,284 90,302", "M 52,198 C 55,204 58,208 63,210"):
        out.append(stroke(d2, 1.4, L3))
        out.append(stroke(mirror(d2), 1.4, L3))
    return "".join(out)


@part("top_5")
def top_5(ids):
    shirt = sym((102.5, 198), [
        ("L", (92, 178)), ("C", (80, 179), (68, 180), (62, 184)),
        ("C", (54, 188), (50, 198), (49, 221)), ("L", (64, 225)), ("C", (63.5, 220), (62.5, 216), (62, 211)),
        ("C", (62, 224), (66, 236), (66.5, 246)), ("C", (66.5, 252), (64, 256), (64, 264)),
        ("C", (78, 266), (92, 267), (102.5, 267))])
    collar = "M 92,175 L 84,188 L 100,196 L 102.5,190 L 96,178 Z"
    out = [blob(ids, shirt, WH, L2, 2.6, (-6, -5))]
    out.append(blob(ids, collar, WH, L1, 1.8, (-2, -2)))
    out.append(blob(ids, mirror(collar), WH, L1, 1.8, (-2, -2)))
    out.append(stroke("M 102.5,198 L 102.5,266", 1.5, L3))
    for y in (210, 226, 242, 258):
        out.append('<circle cx="106" cy="%d" r="1.9" fill="%s" stroke="%s" stroke-width="1"/>' % (y, L2, O))
    out.append(blob(ids, "M 76,210 L 90,210 L 90,224 C 86,226 80,226 76,224 Z", WH, L1, 1.4, (-1.5, -1.5)))
    for d2 in ("M 50,214 L 64,218", "M 64,228 C 66,234 67,240 66,250"):
        out.append(stroke(d2, 1.4, L3))
        out.append(stroke(mirror(d2), 1.4, L3))
    return "".join(out)


# ---------------------------------------------------------------- bottoms (clothing tinted)

def legs_d(hem_y, hem_out, hem_in):
    return sym((102.5, 238), [
        ("L", (68, 238)), ("C", (66, 250), (63, 258), (63, 266)),
        ("C", (63.5, 280), (hem_out - 2, hem_y - 20), (hem_out, hem_y)), ("L", (hem_in, hem_y + 1)),
        ("C", (hem_in + 0.5, hem_y - 14), (101.5, 290), (102.5, 281))])


@part("bottom_1")
def bottom_1(ids):
    out = [blob(ids, legs_d(318, 72, 99), WH, L2, 2.6, (-6, -5))]
    out.append(stroke("M 102.5,246 L 102.5,276", 1.4, L3))
    for d in ("M 66,250 C 74,252 78,256 80,262", "M 84,280 C 84,292 85,304 86,316", "M 72,312 L 99,313"):
        out.append(stroke(d, 1.4, L3))
        out.append(stroke(mirror(d), 1.4, L3))
    return "".join(out)


@part("bottom_2")
def bottom_2(ids):
    out = [blob(ids, legs_d(298, 68, 100), WH, L2, 2.6, (-6, -5))]
    out.append(stroke("M 102.5,246 L 102.5,276", 1.4, L3))
    for d in ("M 66,256 L 66,298", "M 68,291 L 100,292", "M 70,268 L 82,268 L 82,280 L 70,280 Z"):
        out.append(stroke(d, 1.4, L3))
        out.append(stroke(mirror(d), 1.4, L3))
    return "".join(out)


@part("bottom_3")
def bottom_3(ids):
    out = [blob(ids, legs_d(283, 64, 101), WH, L2, 2.6, (-6, -5))]
    out.append(stroke("M 102.5,246 L 102.5,274", 1.4, L3))
    for d in ("M 66,250 C 74,252 78,256 80,262", "M 65,276 L 101,278", "M 65,270 L 70,276"):
        out.append(stroke(d, 1.4, L3))
        out.append(stroke(mirror(d), 1.4, L3))
    return "".join(out)


# ---------------------------------------------------------------- shoes

SNEAKER = "M 98,309 C 102,316 102,323 99,326.5 L 64,326.5 C 57,326.5 57,318 66,316 C 72,314 75,310 76,306 Z"
SOLE = "M 101,321 C 102.5,327 101,331.5 97,331.5 L 62,331.5 C 56,331.5 55,324.5 59,321 Z"


@part("shoes_1")
def shoes_1(ids):
    out = []
    for m in (False, True):
        g = (lambda d: mirror(d)) if m else (lambda d: d)
        out.append(blob(ids, g(SNEAKER), WH, L2, 2.4, (-4, -3)))
        out.append(stroke(g("M 80,309 L 94,309 M 80,313 L 95,313"), 1.5, L3))
        out.append(stroke(g("M 64,322 C 72,318 82,318 92,320"), 2.4, L2))
    return "".join(out)


@part("shoesback_1")
def shoesback_1(ids):
    out = []
    for m in (False, True):
        d = mirror(SOLE) if m else SOLE
        out.append(blob(ids, d, "#ffffff", "#dcdfe8", 2.2, (-2, -2)))
        out.append(stroke(mirror("M 60,328 L 100,328") if m else "M 60,328 L 100,328", 1, "#b9bdcc"))
    return "".join(out)


PUMP = "M 99,318 C 101,324 99,329 94,329.5 L 66,329.5 C 59,329.5 58,323 64,320.5 C 75,322 88,321 99,318 Z"
STRAP = "M 78,311 C 85,313.5 92,313.5 98,311 L 98.5,315 C 92,317.5 85,317.5 78.5,315 Z"
HEEL = "M 89,328 L 97,328 L 96,333 L 91,333 Z"


@part("shoes_2")
def shoes_2(ids):
    out = []
    for m in (False, True):
        g = (lambda d: mirror(d)) if m else (lambda d: d)
        out.append(blob(ids, g(HEEL), L2, L3, 1.8, (-1, -1)))
        out.append(blob(ids, g(PUMP), WH, L2, 2.2, (-3, -2)))
        out.append(blob(ids, g(STRAP), WH, L2, 1.6, (-1, -1)))
        out.append('<circle cx="%s" cy="313" r="1.6" fill="%s"/>' % (f(mx(80.5) if m else 80.5), L3))
        out.append(stroke(g("M 66,327 L 94,327"), 1, L3))
    return "".join(out)


# ---------------------------------------------------------------- underwear (own colours)

UNDIE = "#5cc8f0"
UNDIE_SHADE = "#3a9fd0"


@part("nude_1")
def nude_1(ids):
    d = sym((102.5, 247), [("L", (69.5, 247)), ("C", (69, 253), (68, 258), (67, 264)),
                           ("C", (78, 268), (92, 274), (99, 283)), ("L", (102.5, 284))])
    out = [blob(ids, d, UNDIE, UNDIE_SHADE, 2.2, (-4, -3))]
    out.append(fill(sym((102.5, 247.5), [("L", (69.8, 247.5)), ("L", (69.4, 252.5)), ("L", (102.5, 252.5))]), "#ffffff"))
    out.append(stroke(sym((102.5, 247), [("L", (69.5, 247)), ("L", (69.2, 253)), ("L", (102.5, 253))]), 1.6))
    return "".join(out)


@part("nude_2")
def nude_2(ids):
    d = sym((102.5, 203), [("C", (97, 196), (89, 193), (81, 194)), ("C", (75, 195), (71, 198), (68, 203)),
                           ("L", (68, 214)), ("C", (80, 217), (94, 217), (102.5, 214))])
    out = []
    for s in ("M 78,195 L 84,180", mirror("M 78,195 L 84,180")):
        out.append(stroke(s, 4.2) + stroke(s, 2.2, UNDIE))
    out.append(blob(ids, d, UNDIE, UNDIE_SHADE, 2.2, (-4, -3)))
    out.append(stroke("M 70,210 C 80,213 94,213 102.5,211 C 111,213 125,213 135,210", 1.4, "#ffffff"))
    return "".join(out)


# ---------------------------------------------------------------- creator icons (60 x 60)
# Each item on a soft rounded tile, tinted with its palette's first colour; the creator tints a
# chosen icon yellow, which a white tile takes well.

FACE = [("eyesback_2", None), ("eyes_3", "eyes"), ("nose_1", "head"), ("mouth_1", "head")]
# category -> (crop square: centre x, centre y, side)
ICON_VIEW = {"head": (102.5, 104, 142), "hair": (102.5, 102, 176), "eyes": (102.5, 104, 86),
             "eyebrows": (102.5, 94, 84), "mouth": (102.5, 140, 54), "nose": (102.5, 124, 36),
             "top": (102.5, 234, 140), "bottom": (102.5, 278, 92), "shoes": (80, 318, 52)}


def skin_patch(ids):
    """Plain skin behind a face part's icon, with the cheeks' warmth."""
    return (fill("M 0,40 L 205,40 L 205,190 L 0,190 Z", WH)
            + '<ellipse cx="74" cy="128" rx="9" ry="5" fill="#f2d0d4" opacity="0.5"/>'
            + '<ellipse cx="131" cy="128" rx="9" ry="5" fill="#f2d0d4" opacity="0.5"/>')


def item_files(cat, index):
    front, back, _ = CATALOG[cat][index - 1]
    return "%s_%d" % (cat, front), ("%sback_%d" % (cat, back) if back else None)


def icon_layers(cat, index):
    front, back = item_files(cat, index)
    if cat in ("top", "bottom", "shoes"):
        return ([(back, None)] if back else []) + [(front, cat)]
    if cat == "head":
        return [(front, "head")] + FACE
    if cat == "hair":
        return ([(back, "hair")] if back else []) + [("head_1", "head")] + FACE + [("eyebrows_1", "hair"), (front, "hair")]
    under = [("skinpatch", "head")]
    if cat == "eyes":
        return under + [(back, None), (front, "eyes"), ("eyebrows_1", "eyebrows")]
    if cat == "eyebrows":
        return under + [("eyesback_2", None), ("eyes_3", "eyes"), (front, "eyebrows")]
    if cat == "mouth":
        return under + ([(back, None)] if back else []) + [(front, "mouth")]
    return under + [(front, "nose")]


def icon_svg(cat, index):
    tag = "i%s%d" % (cat, index)
    cx, cy, side = ICON_VIEW[cat]
    s = 50.0 / side
    defs = ['<linearGradient id="%s-bg" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#dfe6f5"/></linearGradient>' % tag,
            '<clipPath id="%s-tile"><rect x="3" y="3" width="54" height="54" rx="10"/></clipPath>' % tag,
            # the left shoe alone, so it can be shown large
            '<clipPath id="%s-left"><rect x="0" y="0" width="102.5" height="%d"/></clipPath>' % (tag, H)]
    layers = []
    for k, (name, tint_of) in enumerate(icon_layers(cat, index)):
        draw = skin_patch if name == "skinpatch" else PARTS[name]
        body = draw(Ids("%s-%s" % (tag, name)))
        if tint_of:
            col = DEFAULT_TINT[tint_of]
            r, g, b = (int(col[i:i + 2], 16) / 255 for i in (1, 3, 5))
            fid = "%s-t%d" % (tag, k)
            defs.append('<filter id="%s" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                        'values="%.4f 0 0 0 0 0 %.4f 0 0 0 0 0 %.4f 0 0 0 0 0 1 0"/></filter>' % (fid, r, g, b))
            body = '<g filter="url(#%s)">%s</g>' % (fid, body)
        layers.append(body)
    content = ('<rect x="1" y="2" width="58" height="57" rx="12" fill="#000000" opacity="0.18"/>'
               '<rect x="1" y="1" width="57" height="57" rx="12" fill="url(#%s-bg)" stroke="#b9c4e0" stroke-width="1.2"/>'
               '<g clip-path="url(#%s-tile)"><g transform="translate(30,30.5) scale(%s) translate(%s,%s)">%s</g></g>'
               '<rect x="3.5" y="3.5" width="52" height="20" rx="9" fill="#ffffff" opacity="0.35"/>'
               % (tag, tag, f(s), f(-cx), f(-cy),
                  ('<g clip-path="url(#%s-left)">%s</g>' % (tag, "".join(layers))) if cat == "shoes" else "".join(layers)))
    return svg_doc(60, 60, "<defs>%s</defs>%s" % ("".join(defs), content))


def write_icons():
    folder = os.path.join(HERE, "icons")
    os.makedirs(folder, exist_ok=True)
    for cat in EDITED:
        for index in range(1, len(CATALOG[cat]) + 1):
            with open(os.path.join(folder, "%s_%d.svg" % (cat, index)), "w") as fh:
                fh.write(icon_svg(cat, index))


# ---------------------------------------------------------------- output

def part_svg(name):
    return svg_doc(W, H, PARTS[name](Ids(name)))


def main():
    for name in sorted(PARTS):
        with open(os.path.join(HERE, name + ".svg"), "w") as fh:
            fh.write(part_svg(name))
    if "write_icons" in globals():
        write_icons()


if __name__ == "__main__":
    main()
