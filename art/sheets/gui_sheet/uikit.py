"""Shared drawing kit for the interface sheets (gui, gui2, popups) and the title pictures.

Every shape is plain SVG so the sources stay readable; light comes from the top left, so
highlights sit top left and the soft shadows fall to the bottom right.
"""

import json
import math
import os

# The studio palette (art/README.md).
NAVY0 = "#0b1033"
NAVY1 = "#1b2466"
PURPLE0 = "#3b1c6e"
PURPLE1 = "#6a2fa8"
MAGENTA = "#ff2d95"
CYAN = "#27e1ff"
PANEL = "#e6ecf7"
GOLD0 = "#ffc93c"
GOLD1 = "#f59e0b"
SIMPATIA = "#ff4d6d"
FASCINO = "#a855f7"
POPOLARITA = "#ff9f1c"
LIME = "#a3e635"
OUTLINE = "#2a1f3d"

STAT_COLOUR = {"simpatia": SIMPATIA, "fascino": FASCINO, "popolarita": POPOLARITA}


def mix(a, b, t):
    """Colour between a and b (hex), t from 0 (a) to 1 (b)."""
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(a, b))


def light(c, t):
    return mix(c, "#ffffff", t)


def dark(c, t):
    return mix(c, "#000000", t)


def f(v):
    """Short number text for coordinates."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


class Svg:
    """One picture: a size, a <defs> block with generated ids, and a body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, stem):
        self.n += 1
        return "%s%d" % (stem, self.n)

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient over the shape's box; stops are (offset, colour[, opacity])."""
        i = self.uid("g")
        st = "".join(
            '<stop offset="%s" stop-color="%s"%s/>' % (f(s[0]), s[1], ' stop-opacity="%s"' % f(s[2]) if len(s) > 2 else "")
            for s in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (i, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, transform=None):
        i = self.uid("r")
        st = "".join(
            '<stop offset="%s" stop-color="%s"%s/>' % (f(s[0]), s[1], ' stop-opacity="%s"' % f(s[2]) if len(s) > 2 else "")
            for s in stops)
        fxy = ' fx="%s" fy="%s"' % (f(fx if fx is not None else cx), f(fy if fy is not None else cy))
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        if transform:
            units += ' gradientTransform="%s"' % transform
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (i, f(cx), f(cy), f(r), fxy, units, st))
        return "url(#%s)" % i

    def blur(self, sd):
        i = self.uid("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, f(sd)))
        return "url(#%s)" % i

    def clip(self, shape):
        i = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (i, shape))
        return "url(#%s)" % i

    def mask(self, content, x=0, y=0, w=None, h=None):
        i = self.uid("m")
        w = self.w if w is None else w
        h = self.h if h is None else h
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">%s</mask>'
                         % (i, f(x), f(y), f(w), f(h), content))
        return "url(#%s)" % i

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "\n".join(self.defs), "\n".join(self.body)))


# --- Shapes (path texts) --------------------------------------------------------------------


def rrect(x, y, w, h, r, **a):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (f(x), f(y), f(w), f(h), f(r), attrs(a))


def circle(cx, cy, r, **a):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), attrs(a))


def ellipse(cx, cy, rx, ry, **a):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), attrs(a))


def path(d, **a):
    return '<path d="%s"%s/>' % (d, attrs(a))


def group(content, **a):
    return "<g%s>%s</g>" % (attrs(a), "".join(content) if isinstance(content, (list, tuple)) else content)


def attrs(a):
    out = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(' %s="%s"' % (k, f(v) if isinstance(v, float) else v))
    return "".join(out)


def poly(points):
    return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + " Z"


def hexagon(cx, cy, r):
    """A pointy-top hexagon with rounded feel left to the stroke."""
    return poly([(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                 for a in range(-90, 270, 60)])


def star(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def sparkle(cx, cy, r, waist=0.28):
    """Four-point sparkle with curved sides."""
    w = r * waist
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r), f(cx + w), f(cy - w), f(cx + r), f(cy), f(cx + w), f(cy + w), f(cx), f(cy + r),
        f(cx - w), f(cy + w), f(cx - r), f(cy), f(cx - w), f(cy - w), f(cx), f(cy - r)))


def heart(cx, cy, s):
    """Heart of width about 2s centred on (cx, cy)."""
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + 0.95 * s),
        f(cx - 0.35 * s), f(cy + 0.65 * s), f(cx - 1.0 * s), f(cy + 0.25 * s), f(cx - 1.0 * s), f(cy - 0.3 * s),
        f(cx - 1.0 * s), f(cy - 0.8 * s), f(cx - 0.35 * s), f(cy - 1.05 * s), f(cx), f(cy - 0.5 * s),
        f(cx + 0.35 * s), f(cy - 1.05 * s), f(cx + 1.0 * s), f(cy - 0.8 * s), f(cx + 1.0 * s), f(cy - 0.3 * s),
        f(cx + 1.0 * s), f(cy + 0.25 * s), f(cx + 0.35 * s), f(cy + 0.65 * s), f(cx), f(cy + 0.95 * s)))


def bolt(cx, cy, s):
    """Lightning bolt about s wide and 1.6 s high."""
    pts = [(0.18, -0.8), (-0.42, 0.1), (-0.02, 0.1), (-0.2, 0.8), (0.42, -0.12), (0.02, -0.12), (0.22, -0.8)]
    return poly([(cx + x * s, cy + y * s) for x, y in pts])


def gear(cx, cy, ro, ri, teeth=8):
    pts = []
    for k in range(teeth):
        a0 = 2 * math.pi * k / teeth
        half = math.pi / teeth
        for da, r in ((-half * 0.95, ri), (-half * 0.5, ro), (half * 0.5, ro), (half * 0.95, ri)):
            a = a0 + da
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def play_triangle(cx, cy, s):
    """Play triangle about s wide, its optical centre on (cx, cy)."""
    return poly([(cx - 0.38 * s, cy - 0.5 * s), (cx + 0.55 * s, cy), (cx - 0.38 * s, cy + 0.5 * s)])


def cross(cx, cy, s, t):
    """An X of half-size s and bar thickness t."""
    d = t / 2 / math.sqrt(2)
    pts = []
    for k in range(4):
        a = math.radians(45 + 90 * k)
        b = math.radians(45 + 90 * (k + 1))
        # arm tip corners then the inner corner between arms
        ux, uy = math.cos(a), math.sin(a)
        px, py = -uy, ux
        pts.append((cx + ux * s - px * t / 2, cy + uy * s - py * t / 2))
        pts.append((cx + ux * s + px * t / 2, cy + uy * s + py * t / 2))
        vx, vy = (math.cos(a) + math.cos(b)) / 2, (math.sin(a) + math.sin(b)) / 2
        n = math.hypot(vx, vy)
        pts.append((cx + vx / n * t / math.sqrt(2), cy + vy / n * t / math.sqrt(2)))
    return poly(pts)


# --- Stat pictograms ------------------------------------------------------------------------


def icon_simpatia(cx, cy, s, fill, detail):
    """A heart with a smile: likeability."""
    return (path(heart(cx, cy, s), fill=fill) +
            path("M%s %s Q%s %s %s %s" % (f(cx - 0.45 * s), f(cy - 0.05 * s), f(cx), f(cy + 0.55 * s),
                                          f(cx + 0.45 * s), f(cy - 0.05 * s)),
                 fill="none", stroke=detail, stroke_width=f(0.2 * s), stroke_linecap="round") +
            circle(cx - 0.32 * s, cy - 0.38 * s, 0.11 * s, fill=detail) +
            circle(cx + 0.32 * s, cy - 0.38 * s, 0.11 * s, fill=detail))


def icon_fascino(cx, cy, s, fill, detail=None):
    """A big sparkle with a small one: charm."""
    return (path(sparkle(cx - 0.12 * s, cy + 0.1 * s, 0.95 * s), fill=fill) +
            path(sparkle(cx + 0.62 * s, cy - 0.6 * s, 0.38 * s), fill=fill))


def icon_popolarita(cx, cy, s, fill, detail):
    """A megaphone with sound waves: popularity."""
    x, y = cx - 0.2 * s, cy
    body = poly([(x - 0.75 * s, y - 0.28 * s), (x + 0.35 * s, y - 0.78 * s), (x + 0.35 * s, y + 0.78 * s),
                 (x - 0.75 * s, y + 0.28 * s)])
    handle = poly([(x - 0.55 * s, y + 0.26 * s), (x - 0.2 * s, y + 0.3 * s), (x - 0.32 * s, y + 0.78 * s),
                   (x - 0.6 * s, y + 0.75 * s)])
    waves = "".join(
        path("M%s %s A%s %s 0 0 1 %s %s" % (f(x + 0.55 * s + k * 0.3 * s), f(y - (0.35 + 0.18 * k) * s),
                                             f((0.5 + 0.25 * k) * s), f((0.5 + 0.25 * k) * s),
                                             f(x + 0.55 * s + k * 0.3 * s), f(y + (0.35 + 0.18 * k) * s)),
             fill="none", stroke=fill, stroke_width=f(0.17 * s), stroke_linecap="round")
        for k in range(2))
    return (path(handle, fill=fill) + path(body, fill=fill, stroke=fill, stroke_width=f(0.12 * s),
                                           stroke_linejoin="round") +
            rrect(x - 0.95 * s, y - 0.3 * s, 0.28 * s, 0.6 * s, 0.1 * s, fill=fill) + waves +
            (path(poly([(x - 0.45 * s, y - 0.2 * s), (x + 0.15 * s, y - 0.5 * s), (x + 0.15 * s, y - 0.28 * s),
                        (x - 0.45 * s, y - 0.05 * s)]), fill=detail, opacity="0.55") if detail else ""))


STAT_ICON = {"simpatia": icon_simpatia, "fascino": icon_fascino, "popolarita": icon_popolarita}


# --- Glossy pieces --------------------------------------------------------------------------


def shadow(svg, shape_el, dx=1.2, dy=1.8, sd=1.2, opacity=0.35):
    """A soft drop shadow of one shape, falling to the bottom right."""
    return '<g transform="translate(%s %s)" filter="%s" opacity="%s">%s</g>' % (
        f(dx), f(dy), svg.blur(sd), f(opacity), shape_el)


def glossy_rrect(svg, x, y, w, h, r, base, rim=None, gloss=0.55, shadow_on=True, stroke_w=1.5):
    """A rounded glossy plate in the base colour."""
    rim = rim or dark(base, 0.45)
    out = []
    if shadow_on:
        out.append(shadow(svg, rrect(x, y, w, h, r, fill="#000")))
    out.append(rrect(x, y, w, h, r, fill=svg.lin([(0, light(base, 0.35)), (0.5, base), (1, dark(base, 0.25))],
                                                  0, 0, 0.35, 1)))
    # gloss: a soft white cap over the upper half, brighter at the top left
    gi = svg.clip(rrect(x, y, w, h, r))
    cap = rrect(x + 2, y + 1.5, w - 4, h * 0.48, max(r - 2, 1),
                fill=svg.lin([(0, "#ffffff", gloss), (1, "#ffffff", 0.04)], 0, 0, 0, 1))
    out.append('<g clip-path="%s">%s</g>' % (gi, cap))
    out.append(rrect(x + stroke_w / 2, y + stroke_w / 2, w - stroke_w, h - stroke_w, max(r - stroke_w / 2, 0.5),
                     fill="none", stroke=rim, stroke_width=f(stroke_w)))
    return "".join(out)


def glossy_circle(svg, cx, cy, r, base, rim=None, gloss=0.6, shadow_on=True, stroke_w=1.5):
    rim = rim or dark(base, 0.45)
    out = []
    if shadow_on:
        out.append(shadow(svg, circle(cx, cy, r, fill="#000")))
    out.append(circle(cx, cy, r, fill=svg.rad([(0, light(base, 0.45)), (0.55, base), (1, dark(base, 0.3))],
                                               0.35, 0.3, 0.8)))
    gi = svg.clip(circle(cx, cy, r))
    out.append('<g clip-path="%s">%s</g>' % (
        gi, ellipse(cx - 0.08 * r, cy - 0.42 * r, 0.78 * r, 0.5 * r,
                    fill=svg.lin([(0, "#ffffff", gloss), (1, "#ffffff", 0.03)], 0, 0, 0, 1))))
    out.append(circle(cx, cy, r - stroke_w / 2, fill="none", stroke=rim, stroke_width=f(stroke_w)))
    return "".join(out)


def embossed(content_white, dx=0.8, dy=1.0, shade="#000", opacity=0.35):
    """A pictogram with a dark offset copy under it, so white marks read on any colour."""
    return ('<g transform="translate(%s %s)" opacity="%s" fill="%s">%s</g>%s'
            % (f(dx), f(dy), f(opacity), shade, content_white, content_white))


def label(x, y, text, size, weight=700, fill="#ffffff", anchor="middle", family="Orbitron", emboss=True,
          spacing=None):
    """Text with a dark shadow below right, as the game's embossed labels."""
    sp = ' letter-spacing="%s"' % f(spacing) if spacing is not None else ""
    t = ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s"%s '
         'fill="%s"%s>%s</text>')
    out = ""
    if emboss:
        out += t % (f(x + 0.8), f(y + 1.0), family, weight, f(size), anchor, sp, "#000000", ' opacity="0.4"', text)
    return out + t % (f(x), f(y), family, weight, f(size), anchor, sp, fill, "", text)


# --- Sheet writing --------------------------------------------------------------------------


def write_sheet(folder, width, height, frames, pad=2):
    """Writes one SVG per frame and sheet.json; frames is an ordered list of (name, Svg).

    Prints the area total and checks a simple shelf packing, so a sheet that cannot fit is
    noticed here before the builder fails on it.
    """
    for name, svg in frames:
        with open(os.path.join(folder, name + ".svg"), "w") as fh:
            fh.write(svg.text())
    with open(os.path.join(folder, "sheet.json"), "w") as fh:
        json.dump({"sheetContentWidth": width, "sheetContentHeight": height,
                   "frames": [n for n, _ in frames]}, fh, indent=2)
        fh.write("\n")
    area = sum(s.w * s.h for _, s in frames)
    used = shelf_height(width, [(s.w + pad, s.h + pad) for _, s in frames])
    print("%s: %d frames, area %d of %d (%.0f%%), shelf packing height %d of %d"
          % (os.path.basename(folder), len(frames), area, width * height, 100.0 * area / (width * height), used,
             height))
    if used > height:
        raise SystemExit("%s: frames do not pack into %d x %d" % (folder, width, height))


def shelf_height(width, sizes):
    """Height a tallest-first shelf packing needs for the sizes."""
    shelves = []  # [y, height, x used]
    top = 0
    for w, h in sorted(sizes, key=lambda s: (-s[1], -s[0])):
        for sh in shelves:
            if sh[1] >= h and sh[2] + w <= width:
                sh[2] += w
                break
        else:
            shelves.append([top, h, w])
            top += h
    return top
