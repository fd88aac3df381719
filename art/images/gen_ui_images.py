#!/usr/bin/env python3
"""Writes the title and interface pictures of images/: logo, logo_neon, checkbox_on, checkbox_off, title_band,
qv_applogo, loghi_credits,
spinner_hover, vignette, bg_vittoria and bg_sconfitta.

Run: python3 art/images/gen_ui_images.py (the SVGs it writes are committed too).
"""

import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the art folders free of __pycache__

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sheets", "gui_sheet"))

from uikit import *  # noqa: E402,F401,F403


def emblem(s, cx, cy, k):
    """The show's mark: a neon house roof over a camera eye whose tail makes a Q."""
    out = []
    glow = s.blur(4 * k)
    roof = "M%s %s L%s %s L%s %s" % (f(cx - 86 * k), f(cy - 18 * k), f(cx), f(cy - 96 * k), f(cx + 86 * k),
                                    f(cy - 18 * k))
    out.append(path(roof, fill="none", stroke=MAGENTA, stroke_width=f(14 * k), stroke_linecap="round",
                    stroke_linejoin="round", filter=glow, opacity="0.9"))
    out.append(path(roof, fill="none", stroke="#ff8ac4", stroke_width=f(9 * k), stroke_linecap="round",
                    stroke_linejoin="round"))
    out.append(path(roof, fill="none", stroke="#ffffff", stroke_width=f(3 * k), stroke_linecap="round",
                    stroke_linejoin="round", opacity="0.85"))
    # the chimney as an antenna: it is a television house
    out.append(path("M%s %s L%s %s" % (f(cx + 44 * k), f(cy - 56 * k), f(cx + 44 * k), f(cy - 84 * k)),
                    stroke="#ff8ac4", stroke_width=f(8 * k), stroke_linecap="round"))
    out.append(circle(cx + 44 * k, cy - 90 * k, 6 * k, fill=CYAN))
    # the eye: white ring, cyan iris, dark pupil, a highlight at the top left
    r = 54 * k
    out.append(circle(cx, cy + 18 * k, r + 10 * k, fill=CYAN, filter=glow, opacity="0.55"))
    out.append(circle(cx, cy + 18 * k, r, fill=s.rad([(0, "#ffffff"), (0.8, "#eaf6ff"), (1, "#b8d8f0")],
                                                      0.4, 0.35, 0.7), stroke=NAVY0, stroke_width=f(4 * k)))
    out.append(circle(cx, cy + 18 * k, r * 0.62, fill=s.rad([(0, "#a5f3ff"), (0.55, CYAN), (1, "#0369a1")],
                                                             0.4, 0.35, 0.7), stroke=NAVY0, stroke_width=f(3 * k)))
    out.append(circle(cx, cy + 18 * k, r * 0.3, fill=NAVY0))
    out.append(circle(cx - r * 0.22, cy + 18 * k - r * 0.24, r * 0.12, fill="#ffffff"))
    out.append(circle(cx + r * 0.16, cy + 18 * k + r * 0.14, r * 0.05, fill="#ffffff", opacity="0.8"))
    # the tail of the Q
    y0 = cy + 18 * k
    tail = "M%s %s L%s %s" % (f(cx + r * 0.5), f(y0 + r * 0.5), f(cx + r * 0.92), f(y0 + r * 0.92))
    out.append(path(tail, stroke=NAVY0, stroke_width=f(22 * k), stroke_linecap="round"))
    out.append(path(tail, stroke=s.lin([(0, "#ffffff"), (1, "#b8d8f0")]), stroke_width=f(14 * k),
                    stroke_linecap="round"))
    out.append(circle(cx + r * 0.84, y0 + r * 0.82, 2.6 * k, fill="#ffffff"))
    return "".join(out)


def word(s, cx, y, size, text="QUIVERA"):
    grad = s.lin([(0, "#ffffff"), (0.45, "#fff3c4"), (0.55, GOLD0), (1, GOLD1)])
    t = ('<text x="%s" y="%s" font-family="Orbitron" font-weight="900" font-size="%s" text-anchor="middle" '
         'letter-spacing="%s"%s>%s</text>')
    return (t % (f(cx), f(y), f(size), f(size * 0.04), ' fill="none" stroke="%s" stroke-width="%s" '
                 'stroke-linejoin="round" filter="%s" opacity="0.9"' % (MAGENTA, f(size * 0.22), s.blur(size * 0.08)),
                 text) +
            t % (f(cx + size * 0.03), f(y + size * 0.05), f(size), f(size * 0.04),
                 ' fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (NAVY0, NAVY0, f(size * 0.12)),
                 text) +
            t % (f(cx), f(y), f(size), f(size * 0.04),
                 ' fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"'
                 % (grad, PURPLE0, f(size * 0.08)), text))


def logo():
    s = Svg(380, 400)
    # Everything stays inside x 40..340 (a 320-point screen crops the 380-point picture) and above
    # y 320, where the start screen puts its play button.
    s.add(ellipse(190, 160, 175, 150, fill=s.rad([(0, PURPLE1, 0.55), (0.6, PURPLE0, 0.25), (1, PURPLE0, 0)])))
    s.add(emblem(s, 190, 138, 1.0))
    s.add(word(s, 190, 272, 47))
    sub = ('<text x="190" y="304" font-family="Orbitron" font-weight="700" font-size="15" text-anchor="middle" '
           'letter-spacing="4" fill="%s"%s>THE REALITY GAME</text>')
    s.add(sub % (CYAN, ' filter="%s" opacity="0.8"' % s.blur(3)))
    s.add(sub % ("#ffffff", ""))
    for x, y, r in ((72, 84, 10), (312, 100, 13), (296, 214, 7), (80, 210, 8), (330, 236, 5), (50, 238, 5)):
        s.add(path(sparkle(x, y, r), fill="#ffffff", opacity="0.9"))
        s.add(circle(x, y, r * 0.9, fill=CYAN, opacity="0.25", filter=s.blur(r * 0.4)))
    return s


def logo_neon():
    """The roof's neon alone, blurred: the start screen breathes it over the logo. Its (0, 0) is the
    logo's (80, 18), so it lies exactly on the roof the logo draws."""
    s = Svg(220, 130)
    cx, cy, k = 110, 120, 1.0
    roof = "M%s %s L%s %s L%s %s" % (f(cx - 86 * k), f(cy - 18 * k), f(cx), f(cy - 96 * k), f(cx + 86 * k),
                                    f(cy - 18 * k))
    s.add(path(roof, fill="none", stroke=MAGENTA, stroke_width="16", stroke_linecap="round",
               stroke_linejoin="round", filter=s.blur(5)))
    s.add(path(roof, fill="none", stroke="#ffb3d9", stroke_width="6", stroke_linecap="round",
               stroke_linejoin="round", filter=s.blur(2), opacity="0.8"))
    return s


def checkbox(on):
    """The game's check box, 30 x 30: a night-blue well with a cyan neon rim; ticked, a magenta
    glow fills it and a white tick stands in it."""
    s = Svg(30, 30)
    s.add(rrect(2, 2, 26, 26, 7, fill=CYAN, filter=s.blur(1.6), opacity="0.55"))
    if on:
        s.add(glossy_rrect(s, 3, 3, 24, 24, 6, MAGENTA, rim="#ffffff", stroke_w=1.8, gloss=0.5))
        tick = "M8.5 15.5 L13 20 L21.5 10"
        s.add(path(tick, fill="none", stroke=OUTLINE, stroke_width="4.6", stroke_linecap="round",
                   stroke_linejoin="round", opacity="0.45", transform="translate(0.6 0.9)"))
        s.add(path(tick, fill="none", stroke="#ffffff", stroke_width="3.6", stroke_linecap="round",
                   stroke_linejoin="round"))
    else:
        s.add(rrect(3, 3, 24, 24, 6, fill=s.lin([(0, "#070a24"), (1, NAVY1)])))
        s.add(rrect(4, 4, 22, 9, 4, fill=s.lin([(0, "#ffffff", 0.18), (1, "#ffffff", 0)])))
        s.add(rrect(3.9, 3.9, 22.2, 22.2, 5.2, fill="none", stroke=CYAN, stroke_width="1.8"))
    return s


def title_band():
    """The band under the top bar that holds a screen's floating title plate, 380 x 42: the top
    bar's night blue, closed by a cyan neon line, so a list scrolls away beneath it."""
    s = Svg(380, 42)
    s.add(rrect(0, 0, 380, 40, 0, fill=s.lin([(0, "#070a24"), (1, NAVY1)])))
    s.add(rrect(0, 0, 380, 40, 0, fill=s.rad([(0, PURPLE1, 0.45), (1, PURPLE1, 0)], 0.5, 0.5, 0.6)))
    s.add(rrect(0, 38.5, 380, 3.5, 0, fill=CYAN, filter=s.blur(1.2), opacity="0.7"))
    s.add(rrect(0, 39.5, 380, 1.5, 0, fill=s.lin([(0, CYAN), (0.5, "#a5f3ff"), (1, CYAN)], 0, 0, 1, 0)))
    return s


def qv_applogo():
    s = Svg(256, 256)
    s.add(rrect(0, 0, 256, 256, 52, fill=s.lin([(0, PURPLE1), (0.55, PURPLE0), (1, NAVY0)], 0, 0, 0.5, 1)))
    s.add(rrect(0, 0, 256, 256, 52, fill=s.rad([(0, MAGENTA, 0.45), (1, MAGENTA, 0)], 0.5, 0.45, 0.55)))
    s.add(group([ellipse(100, 30, 170, 80, fill=s.lin([(0, "#ffffff", 0.3), (1, "#ffffff", 0)]))],
                clip_path=s.clip(rrect(0, 0, 256, 256, 52))))
    s.add(emblem(s, 128, 128, 0.95))
    s.add(word(s, 128, 232, 30))
    s.add(rrect(3, 3, 250, 250, 50, fill="none", stroke="#ffffff", stroke_width="3", opacity="0.35"))
    return s


def loghi_credits():
    # Shown on the white credits popup: dark marks, our studio on the left, the broadcaster on the right.
    s = Svg(265, 50)
    s.add(glossy_rrect(s, 4, 5, 40, 40, 10, MAGENTA, rim="#a3005a", stroke_w=1.5, shadow_on=False))
    s.add(path(sparkle(24, 25, 13), fill="#ffffff"))
    s.add(label(52, 24, "QUIVERA", 15, 900, NAVY1, anchor="start", emboss=False))
    s.add(label(53, 39, "STUDIO", 10, 700, PURPLE1, anchor="start", emboss=False, spacing=3.2))
    s.add(rrect(140, 8, 1.5, 34, 0.75, fill="#c3cbe4"))
    # the broadcaster: a television with antennae
    s.add(path("M170 12 L178 19 L186 12", fill="none", stroke=NAVY1, stroke_width="2.2", stroke_linecap="round",
               stroke_linejoin="round"))
    s.add(rrect(156, 18, 44, 28, 7, fill=s.lin([(0, "#2d3a8c"), (1, NAVY0)]), stroke=NAVY0, stroke_width="1.5"))
    s.add(rrect(160, 22, 36, 20, 4, fill=s.lin([(0, CYAN), (1, "#0369a1")])))
    s.add(label(178, 37, "QV", 13, 900, "#ffffff", emboss=False))
    s.add(label(206, 38, "TV", 22, 900, MAGENTA, anchor="start", emboss=False))
    s.add(circle(252, 18, 3, fill=CYAN))
    return s


def spinner_hover():
    # Nine dots, 40 degrees apart: the spinner turns by 40 degrees a step, so the tail seems to chase.
    s = Svg(110, 110)
    for k in range(9):
        a = math.radians(-90 + 40 * k)
        t = k / 8
        cx, cy = 55 + 40 * math.cos(a), 55 + 40 * math.sin(a)
        r = 10 - 5.5 * t
        c = mix(MAGENTA, CYAN, t)
        s.add(circle(cx + 0.8, cy + 1, r, fill="#000", opacity=f(0.25 * (1 - t))))
        s.add(circle(cx, cy, r, fill=c, opacity=f(1 - 0.7 * t), stroke="#ffffff", stroke_width="1.5"))
        s.add(circle(cx - r * 0.3, cy - r * 0.3, r * 0.35, fill="#ffffff", opacity=f(0.6 * (1 - t))))
    return s


# Soft pictures drawn stretched by the screens, stored at a quarter of their size in points: every
# one of their shapes is a gradient, so four times the pixels would only show the same.
STORED_SMALLER = {"vignette": 4}


def stored_smaller(text, k):
    """The SVG written at 1/k of its size, its drawing stretched to fill it exactly."""
    head, rest = text.split(">", 1)
    w = int(head.split('width="')[1].split('"')[0])
    h = int(head.split('height="')[1].split('"')[0])
    small = (head.replace('width="%d"' % w, 'width="%d"' % round(w / k))
             .replace('height="%d"' % h, 'height="%d"' % round(h / k)))
    return small + ' preserveAspectRatio="none">' + rest


def vignette():
    # Laid over the rooms (twice on the camera screen): clear in the middle, dark at the rim.
    # Drawn at 380 x 359 points; stored at a quarter of that (see STORED_SMALLER).
    s = Svg(380, 359)
    s.add(rrect(0, 0, 380, 359, 0, fill=s.rad([(0, "#0b0520", 0), (0.55, "#0b0520", 0.05), (0.85, "#0b0520", 0.35),
                                                 (1, "#0b0520", 0.6)], 0.5, 0.45, 0.72)))
    s.add(rrect(0, 0, 380, 60, 0, fill=s.lin([(0, "#0b0520", 0.45), (1, "#0b0520", 0)])))
    s.add(rrect(0, 309, 380, 50, 0, fill=s.lin([(0, "#0b0520", 0), (1, "#0b0520", 0.4)])))
    return s


def ending_bg(won):
    # 286 x 300: the portrait stands with its feet at y 210 in the middle; "PUNTI" is written at y 278.
    # Its first 7 points stay clear so the popup's title ribbon shows above it.
    s = Svg(286, 300)
    clip = s.clip(rrect(0, 7, 286, 293, 14))
    if won:
        sky = s.lin([(0, "#ff5aae"), (0.45, PURPLE1), (1, PURPLE0)])
        ray_c, ray_o = "#fff3b0", 0.22
    else:
        sky = s.lin([(0, "#2d3a8c"), (0.5, NAVY1), (1, NAVY0)])
        ray_c, ray_o = "#9fb4ff", 0.08
    g = [rrect(0, 0, 286, 300, 0, fill=sky)]
    if won:
        rays = []
        for k in range(24):
            a0 = math.radians(k * 15 - 3.5)
            a1 = math.radians(k * 15 + 3.5)
            rays.append(poly([(143, 130), (143 + 400 * math.cos(a0), 130 + 400 * math.sin(a0)),
                              (143 + 400 * math.cos(a1), 130 + 400 * math.sin(a1))]))
        g.append(path(" ".join(rays), fill=ray_c, opacity=f(ray_o)))
        g.append(circle(143, 130, 110, fill=s.rad([(0, "#fff3b0", 0.75), (0.5, GOLD0, 0.25), (1, GOLD0, 0)])))
    else:
        rnd = random.Random(7)
        for _ in range(40):
            g.append(circle(rnd.uniform(0, 286), rnd.uniform(0, 190), rnd.uniform(0.5, 1.6), fill="#ffffff",
                            opacity=f(rnd.uniform(0.2, 0.7))))
        # one cold spotlight from above onto the winner
        g.append(path("M118 -5 L168 -5 L235 215 L51 215 Z", fill=s.lin([(0, "#dbe6ff", 0.55), (1, "#dbe6ff", 0.05)])))
    # the stage under the figure
    g.append(ellipse(143, 214, 120, 22, fill=s.lin([(0, "#ffffff" if won else "#8ea2e8"), (1, GOLD1 if won else NAVY1)]),
                     opacity="0.9"))
    g.append(ellipse(143, 210, 96, 14, fill=s.rad([(0, "#ffffff", 0.9 if won else 0.6), (1, "#ffffff", 0)])))
    g.append(ellipse(143, 214, 120, 22, fill="none", stroke=GOLD0 if won else CYAN, stroke_width="2"))
    # the band for the points
    g.append(rrect(0, 252, 286, 48, 0, fill=s.lin([(0, NAVY1, 0.85), (1, NAVY0, 0.95)])))
    g.append(rrect(0, 252, 286, 2, 0, fill=MAGENTA if won else CYAN))
    if won:
        rnd = random.Random(3)
        colours = [GOLD0, CYAN, "#ffffff", LIME, MAGENTA]
        for _ in range(46):
            x, y = rnd.uniform(6, 280), rnd.uniform(6, 240)
            if abs(x - 143) < 48 and 40 < y < 212:
                continue  # keep the figure clear
            w, h = rnd.uniform(3, 6), rnd.uniform(6, 10)
            g.append(rrect(x, y, w, h, 1.2, fill=rnd.choice(colours),
                           transform="rotate(%d %s %s)" % (rnd.randint(0, 180), f(x), f(y))))
        for x, y, r in ((34, 40, 9), (252, 56, 11), (40, 170, 6), (250, 176, 7)):
            g.append(path(sparkle(x, y, r), fill="#ffffff"))
        g.append(path(star(143, 32, 16, 7), fill=s.lin([(0, "#fff3b0"), (1, GOLD1)]), stroke="#ffffff",
                      stroke_width="2", stroke_linejoin="round"))
    else:
        for x, y, r in ((30, 60, 7), (258, 92, 6)):
            g.append(path(heart(x, y, r), fill="#8ea2e8", opacity="0.35"))
    s.add(group(g, clip_path=clip))
    s.add(rrect(1, 8, 284, 291, 13, fill="none", stroke="#ffffff", stroke_width="2", opacity="0.6"))
    return s


def main():
    pictures = {
        "logo": logo, "logo_neon": logo_neon, "checkbox_on": lambda: checkbox(True),
        "checkbox_off": lambda: checkbox(False), "title_band": title_band, "qv_applogo": qv_applogo, "loghi_credits": loghi_credits, "spinner_hover": spinner_hover,
        "vignette": vignette, "bg_vittoria": lambda: ending_bg(True), "bg_sconfitta": lambda: ending_bg(False),
    }
    for name, fn in pictures.items():
        text = fn().text()
        if name in STORED_SMALLER:
            text = stored_smaller(text, STORED_SMALLER[name])
        with open(os.path.join(HERE, name + ".svg"), "w") as fh:
            fh.write(text)


if __name__ == "__main__":
    main()
