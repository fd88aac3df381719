#!/usr/bin/env python3
"""Review mock-ups of the six minigame boards, composed from the frame SVGs as the games place
them (a 320 x 568 phone: 44 points of margin above the 480-point canvas, the host's bar on top
and the board 80 points down), so we can see that the pieces fit and read.

Run: python3 art/sheets/flatcards_sheet/mock.py OUT_DIR   (writes memory.png, doors.png,
chat.png, wink.png, fashion.png and dinner.png at 2x). Needs rsvg-convert. People are stand-in
silhouettes: the avatar parts are drawn elsewhere. Placements are in each sheet's LAYOUT.md.
"""
import base64
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(os.path.dirname(HERE))
ZOOM = 2
H = 568
TOP = 44
INK = "#2a1f3d"
COLOURS = [(255, 60, 0), (255, 240, 0), (255, 148, 201), (0, 213, 5), (228, 129, 0), (0, 120, 255),
           (0, 246, 255), (190, 88, 255)]
GARMENTS = ["bottom_1", "bottom_2", "bottom_3", "shoes_1", "shoes_2", "top_1", "top_2", "top_3", "top_4", "top_5"]

_cache = {}


def size(path):
    head = open(path).read(400)
    return (float(re.search(r'width="([\d.]+)"', head).group(1)),
            float(re.search(r'height="([\d.]+)"', head).group(1)))


def uri(path):
    """The picture at 2x as a data URI (librsvg follows no file links from a temporary file)."""
    if path not in _cache:
        with tempfile.NamedTemporaryFile(suffix=".png") as t:
            subprocess.run(["rsvg-convert", "-z", str(ZOOM), path, "-o", t.name], check=True)
            _cache[path] = "data:image/png;base64," + base64.b64encode(open(t.name, "rb").read()).decode()
    return _cache[path]


def put(path, cx, cy, w=None, h=None, extra=""):
    fw, fh = size(path)
    w, h = w or fw, h or fh
    return ('<image href="%s" x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none" %s/>'
            % (uri(path), cx - w / 2, cy - h / 2, w, h, extra))


def frame(sheet, name, cx, cy, w=None, h=None, extra=""):
    return put(os.path.join(ART, "sheets", sheet, name + ".svg"), cx, cy, w, h, extra)


def image(name, cx, cy, w=None, h=None, extra=""):
    return put(os.path.join(ART, "images", name + ".svg"), cx, cy, w, h, extra)


def tints():
    out = ['<defs>']
    for k, (r, g, b) in enumerate(COLOURS):
        out.append('<filter id="t%d" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                   'values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 0 0 0 1 0"/></filter>' % (k, r / 255, g / 255, b / 255))
    out.append('<filter id="dim"><feColorMatrix type="matrix" values="0.7 0 0 0 0 0 0.7 0 0 0 0 0 0.7 0 0 0 0 0 1 0"/></filter>')
    out.append('</defs>')
    return out


def person(x, feet, scale=1.0):
    """A stand-in for a housemate's figure, 102.5 x 166.5 at scale 1."""
    w, h = 60 * scale, 120 * scale
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#8e86a8" stroke="%s" stroke-width="2.5"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="#ffd88a" stroke="%s" stroke-width="2.5"/>'
            % (x - w / 2, feet - h, w, h, w / 2.2, INK, x, feet - h - 4 * scale, 22 * scale, INK))


def backdrop(veil="#3b1c6e", opacity=0.4):
    out = ['<rect width="320" height="%d" fill="#20264d"/>' % H]
    if os.path.exists(os.path.join(ART, "images", "generic_bg.svg")):
        out.append(image("generic_bg", 160, H / 2, 380, 568))
    out.append('<rect width="320" height="%d" fill="%s" opacity="%s"/>' % (H, veil, opacity))
    return out


def host_bar():
    path = os.path.join(ART, "sheets", "gui2_sheet", "minigame_bar.svg")
    return [put(path, 160, 36)] if os.path.exists(path) else []


def grid(rows, draw):
    gw = len(rows[0])
    s = (320 - 5 * (gw + 1)) // gw
    out = []
    for i, row in enumerate(rows):
        for j, c in enumerate(row):
            if c != "0":
                out += draw(s / 2 + 5 + j * (s + 5), TOP + 40 + s / 2 + 5 + i * (s + 5), s, i, j)
    return out


def memory():
    faces = {1: 2, 6: 7, 9: 10, 14: 15}

    def card(x, y, s, i, j):
        k = i * 4 + j
        return [frame("flatcards_sheet", "front_%d" % faces[k] if k in faces else "back", x, y, s, s)]
    return backdrop("#27e1ff", 0.15) + grid(["1111"] * 4, card) + host_bar()


def doors():
    def door(x, y, s, i, j):
        d = i * 3 + j + 1
        out = [frame("doors_sheet", "back_%d" % d, x, y, s, s)]
        if d in (2, 7):
            out.append(person(x, y + s * 0.42, s / 100 * 0.42))
            # the leaf swung past its hinge: narrow, mirrored, its free edge nearer the viewer
            out.append('<g transform="translate(%s 0) scale(-0.2 1) translate(%s 0)">%s</g>'
                       % (x - s / 2, -(x - s / 2), frame("doors_sheet", "front_%d" % d, x, y, s, s * 1.2)))
        else:
            out.append(frame("doors_sheet", "front_%d" % d, x, y, s, s))
        return out
    return backdrop("#6a2fa8", 0.2) + grid(["111"] * 3, door) + host_bar()


def chat():
    out = ['<rect width="320" height="%d" fill="#0b1033"/>' % H]
    for name in ("room_2", "vignette"):
        if os.path.exists(os.path.join(ART, "images", name + ".svg")):
            out.append(image(name, 160, H - 359 / 2, 380, 359))
    out.append(person(60, H - 110))
    out.append(person(260, H - 110))
    # the housemate's balloon, its tail tip (42 in from the outer side) over the figure
    bx = 60 - 42 + 92
    out.append(frame("balloons_sheet", "balloon_sx", bx, H - 330))
    for k, icon in enumerate((5, 12, 19)):
        out.append(frame("icons_sheet", "icon_%d" % icon, bx - 60 + 60 * k, H - 344, 50, 50))
    out.append(frame("balloons_sheet", "balloon_dx", 260 + 42 - 92, H - 330, extra='opacity="0.4"'))
    out.append(frame("balloons_sheet", "balloon_bottom", 160, H - 50))
    for k, icon in enumerate((5, 12, 19, 3)):
        out.append(frame("icons_sheet", "icon_%d" % icon, 40 + 80 * k, H - 45, 70, 70))
    return out + host_bar()


def wink():
    faces = ["card_back", "card_front", "card_back", "card_alter", "card_back", "card_front",
             "card_back", "card_back", "card_front"]
    out = backdrop() + grid(["111"] * 3, lambda x, y, s, i, j: [image(faces[i * 3 + j], x, y, s, s)])
    for dx, dy, n in ((-30, -40, "kiss"), (25, -45, "heart"), (40, 10, "kiss"), (-45, 20, "heart"), (5, -60, "heart")):
        out.append(image(n, 160 + dx, TOP + 95 + dy, 20, 20))
    for dx, dy, n in ((-45, -30, "angry1"), (35, -35, "cloud1"), (40, 20, "cloud3")):
        out.append(image(n, 55 + dx, TOP + 200 + dy, 20, 20))
    y = H - 31
    out.append(frame("wink_sheet", "bottom_bar", 160, y))
    x0, x100 = 160 - 61, 160 + 136
    for k in range(20):
        out.append('<rect x="%s" y="%s" width="8" height="33" rx="2" fill="%s"/>'
                   % (x0 + 1 + k * 9.8, y - 14.5, "#a3e635" if k < 12 else "#2b3470"))
    mx = x0 + (x100 - x0) * 0.6
    out.append(frame("wink_sheet", "target_bar", mx, y))
    out.append('<text x="%s" y="%s" font-family="DejaVu Sans" font-weight="bold" font-size="9" fill="%s" '
               'text-anchor="middle">60%%</text>' % (mx, y - 31 + 11.5, INK))
    out.append('<text x="58" y="%s" font-family="DejaVu Sans" font-weight="bold" font-size="24" fill="#00ff23" '
               'text-anchor="end">5</text><text x="62" y="%s" font-family="DejaVu Sans" font-weight="bold" '
               'font-size="24" fill="#fff">8</text>' % (H - 22, H - 22))
    return out + host_bar()


def fashion():
    rnd = random.Random(3)
    out = tints() + backdrop("#000", 0.6)
    for row, (y0, n) in enumerate(((H - 80, 7), (H - 135, 6), (H - 190, 5), (H - 245, 3))):
        for i in range(n):
            r = rnd.randint(24, 30)
            x = 100 + i * 58 + (row % 2) * 28 + rnd.randint(-4, 4)
            if x > 300:
                continue
            out.append(frame("fashion_sheet", "base", x, y0, 2 * r, 2 * r))
            out.append(frame("fashion_sheet", rnd.choice(GARMENTS), x, y0, 2 * r, 2 * r,
                             'filter="url(#t%d)"' % rnd.randrange(8)))
    out.append(frame("fashion_sheet", "bottom_bar", 160, H - 83 / 2))
    out.append(person(41, H + 20, 0.5))
    out.append(frame("fashion_sheet", "balloon", 112, H - 170))
    out.append(frame("fashion_sheet", "top_3", 116, H - 170, 40, 40, 'filter="url(#t5)"'))
    out.append(frame("dinner_sheet", "check_ok", 170, H - 186, 45, 30))
    for k in range(16):
        out.append('<rect x="%s" y="%s" width="9" height="30" rx="2" fill="%s"/>'
                   % (92 + k * 12, H - 42, "#a3e635" if k < 6 else "#2b3470"))
    out.append(frame("fashion_sheet", "indicator_ok", 300, H - 27, extra='filter="url(#dim)"'))
    return out + host_bar()


def dinner():
    out = ['<rect width="320" height="284" fill="#1b2466"/><rect y="284" width="320" height="284" fill="#0b1033"/>']
    room_bottom = TOP + 480 - 170
    for name in ("room_1", "vignette"):
        if os.path.exists(os.path.join(ART, "images", name + ".svg")):
            out.append(image(name, 160, room_bottom - 359 / 2, 380, 359))
    for k, (x, dish) in enumerate(((50, 4), (160, 13), (270, 0))):
        feet = room_bottom + 40
        out.append(person(x, feet))
        by = feet - 230
        out.append(frame("dinner_sheet", "balloon", x, by))
        if dish:
            out.append(frame("dinner_sheet", "food_%d" % dish, x, by - 6, 50, 50))
        else:
            out.append(frame("dinner_sheet", "check_ok", x, by - 6))
        out.append('<rect x="%s" y="%s" width="52" height="10" rx="5" fill="%s"/><rect x="%s" y="%s" width="%s" '
                   'height="8" rx="4" fill="%s"/>' % (x - 26, by - 56, INK, x - 25, by - 55, 50 * (0.8 - 0.3 * k),
                                                      ["#5fe000", "#c8c000", "#e06000"][k]))
    for belt, (cy, gap, start, foods) in enumerate(((H - 32, 60, 0, [1, 2, 14, 4, 5, 6]),
                                                    (H - 97, 80, 20, [7, 8, 9, 10, 11]))):
        for x in range(-24, 344, 48):
            out.append(image("kaiten", x + 12 * belt, cy, 48, 65))
        for i, f in enumerate(foods):
            x = start + i * gap
            out.append(frame("dinner_sheet", "shadow", x + 2, cy + 2))
            if f != 14:
                out.append(frame("dinner_sheet", "food_%d" % f, x, cy))
    out.append(frame("dinner_sheet", "food_12", 200, H - 200))
    return out + host_bar()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: mock.py OUT_DIR")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, build in (("memory", memory), ("doors", doors), ("chat", chat), ("wink", wink),
                        ("fashion", fashion), ("dinner", dinner)):
        page = ('<svg xmlns="http://www.w3.org/2000/svg" width="320" height="%d" viewBox="0 0 320 %d">%s</svg>'
                % (H, H, "".join(build())))
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as t:
            t.write(page)
        subprocess.run(["rsvg-convert", "-z", str(ZOOM), t.name, "-o", os.path.join(out_dir, name + ".png")], check=True)
        os.unlink(t.name)
        print(os.path.join(out_dir, name + ".png"))


if __name__ == "__main__":
    main()
