#!/usr/bin/env python3
"""Writes the frames of the "gui2" sheet: the six minigame medallions, the start screen's light,
the guest area of the house and the pieces of the minigame bar.

Run: python3 art/sheets/gui2_sheet/gen.py (the SVGs it writes are committed too).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the art folders free of __pycache__

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "gui_sheet"))

from uikit import *  # noqa: E402,F401,F403

INK = OUTLINE
SW = "2.2"  # outline width of the cartoon pictures


def medallion(bg_a, bg_b):
    """A 112 x 112 round picture: the activities row shows it through a round window of radius 50."""
    s = Svg(112, 112)
    s.add(circle(56, 56, 55, fill=s.rad([(0, bg_a), (1, bg_b)], 0.35, 0.3, 0.75)))
    # studio rays behind the subject
    rays = "".join(path(poly([(56, 56), (56 + 80 * math.cos(math.radians(a - 7)), 56 + 80 * math.sin(math.radians(a - 7))),
                               (56 + 80 * math.cos(math.radians(a + 7)), 56 + 80 * math.sin(math.radians(a + 7)))]),
                         fill="#ffffff", opacity="0.09") for a in range(0, 360, 30))
    s.add(group(rays, clip_path=s.clip(circle(56, 56, 55))))
    return s


def gloss_top(s):
    s.add(group([ellipse(48, 26, 44, 22, fill=s.lin([(0, "#ffffff", 0.35), (1, "#ffffff", 0)]))],
                clip_path=s.clip(circle(56, 56, 55))))


def card(s, cx, cy, w, h, rot, face):
    """One playing card, rotated about its centre; face is 'back' or 'star'."""
    g = [rrect(cx - w / 2 + 1.5, cy - h / 2 + 2, w, h, 7, fill="#000", opacity="0.3"),
         rrect(cx - w / 2, cy - h / 2, w, h, 7, fill="#ffffff", stroke=INK, stroke_width=SW)]
    if face == "back":
        g.append(rrect(cx - w / 2 + 5, cy - h / 2 + 5, w - 10, h - 10, 4,
                       fill=s.lin([(0, "#ff5aae"), (1, "#c0157a")], 0, 0, 1, 1)))
        for k in range(-2, 3):
            g.append(path("M%s %s L%s %s" % (f(cx - w / 2 + 5), f(cy + k * 12 - 8), f(cx + w / 2 - 5), f(cy + k * 12 + 8)),
                          stroke="#ffffff", stroke_width="2", opacity="0.35",
                          clip_path=s.clip(rrect(cx - w / 2 + 5, cy - h / 2 + 5, w - 10, h - 10, 4))))
        g.append(circle(cx, cy, 9, fill="#ffffff", opacity="0.9"))
        g.append(label(cx, cy + 4.5, "?", 13, 900, "#c0157a", emboss=False))
    else:
        g.append(path(star(cx, cy, 15, 6.5), fill=s.lin([(0, "#ffe07a"), (1, GOLD1)]), stroke=INK, stroke_width="1.8",
                      stroke_linejoin="round"))
    return group(g, transform="rotate(%s %s %s)" % (f(rot), f(cx), f(cy)))


def memory():
    s = medallion("#7dd3fc", "#1d4ed8")
    s.add(card(s, 40, 60, 40, 56, -14, "back"))
    s.add(card(s, 72, 56, 40, 56, 10, "star"))
    gloss_top(s)
    return s


def door(s, x, y, w, h, colour, open_=False):
    out = [rrect(x - 3, y - 3, w + 6, h + 3, 4, fill="#f1e6d6", stroke=INK, stroke_width=SW)]
    if open_:
        out.append(rrect(x, y, w, h, 2, fill=s.lin([(0, "#fff7c2"), (1, "#ffc93c")])))
        out.append(path(poly([(x, y), (x + w * 0.38, y + 6), (x + w * 0.38, y + h - 2), (x, y + h)]),
                        fill=s.lin([(0, light(colour, 0.2)), (1, dark(colour, 0.2))], 0, 0, 1, 0), stroke=INK,
                        stroke_width=SW, stroke_linejoin="round"))
        out.append(label(x + w * 0.64, y + h * 0.62, "?", 24, 900, MAGENTA, emboss=False))
    else:
        out.append(rrect(x, y, w, h, 2, fill=s.lin([(0, light(colour, 0.2)), (1, dark(colour, 0.25))]), stroke=INK,
                         stroke_width=SW))
        out.append(rrect(x + 5, y + 6, w - 10, h * 0.36, 2, fill="none", stroke=dark(colour, 0.35), stroke_width="1.5"))
        out.append(rrect(x + 5, y + h * 0.5, w - 10, h * 0.4, 2, fill="none", stroke=dark(colour, 0.35),
                         stroke_width="1.5"))
        out.append(circle(x + w - 6, y + h * 0.47, 2.4, fill=GOLD0, stroke=INK, stroke_width="1"))
    return "".join(out)


def doors():
    s = medallion("#c4b5fd", PURPLE0)
    s.add(group([ellipse(56, 92, 48, 8, fill="#2a1f3d", opacity="0.35")], clip_path=s.clip(circle(56, 56, 55))))
    s.add(door(s, 18, 34, 34, 56, "#ef4444"))
    s.add(door(s, 60, 34, 34, 56, "#22c55e", open_=True))
    gloss_top(s)
    return s


def balloon(cx, cy, w, h, fill, tail_right):
    t = 1 if tail_right else -1
    bottom = cy + h / 2
    tail = poly([(cx + t * w * 0.08, bottom - 3), (cx + t * w * 0.4, bottom + 11), (cx + t * w * 0.3, bottom - 3)])
    dots = "".join(circle(cx + d, cy, 3.6, fill="#ffffff" if fill != "#ffffff" else NAVY1) for d in (-11, 0, 11))
    # the tail's own fill goes on last, hiding the body's outline where the two meet
    return (path(tail, fill=fill, stroke=INK, stroke_width=SW, stroke_linejoin="round") +
            rrect(cx - w / 2, cy - h / 2, w, h, h / 2, fill=fill, stroke=INK, stroke_width=SW) +
            path(tail, fill=fill) + dots)


def chat():
    s = medallion("#fbcfe8", "#be185d")
    s.add(balloon(44, 40, 56, 30, CYAN, False))
    s.add(balloon(66, 72, 58, 30, "#ffffff", True))
    gloss_top(s)
    return s


def fashion():
    s = medallion("#fde68a", "#d97706")
    # hanger
    s.add(path("M56 26 Q56 18 62 18 Q68 18 68 24 Q68 29 60 33", fill="none", stroke=INK, stroke_width="3",
               stroke_linecap="round"))
    s.add(path("M56 34 L22 50 L90 50 Z", fill="none", stroke="#9ca3af", stroke_width="3.4", stroke_linejoin="round"))
    s.add(path("M56 34 L22 50 L90 50 Z", fill="none", stroke=INK, stroke_width="1", stroke_linejoin="round",
               opacity="0.5"))
    # dress
    dress = ("M44 40 Q50 46 56 46 Q62 46 68 40 L74 48 L66 58 L70 66 Q84 86 88 98 Q56 106 24 98 Q28 86 42 66 "
             "L46 58 L38 48 Z")
    s.add(path(dress, fill=s.lin([(0, "#ff6fb5"), (1, "#c0157a")], 0, 0, 0.3, 1), stroke=INK, stroke_width=SW,
               stroke_linejoin="round"))
    s.add(path("M42 66 Q56 71 70 66", fill="none", stroke=INK, stroke_width="1.8"))
    s.add(path("M46 58 Q56 62 66 58", fill="none", stroke="#ffffff", stroke_width="1.5", opacity="0.6"))
    s.add(path("M40 80 Q44 74 48 72", fill="none", stroke="#ffffff", stroke_width="2.5", opacity="0.55",
               stroke_linecap="round"))
    s.add(path(sparkle(80, 34, 7), fill="#ffffff"))
    gloss_top(s)
    return s


def dinner():
    s = medallion("#bbf7d0", "#15803d")
    s.add(ellipse(57, 64, 34, 30, fill="#000", opacity="0.25"))
    s.add(circle(56, 60, 32, fill=s.rad([(0, "#ffffff"), (1, "#d9d9d9")]), stroke=INK, stroke_width=SW))
    s.add(circle(56, 60, 22, fill="none", stroke="#b3b3b3", stroke_width="1.6"))
    # a round of pasta with a tomato on top, flat-cartoon
    s.add(ellipse(56, 62, 15, 10, fill="#fbbf24", stroke=INK, stroke_width="1.6"))
    s.add(path("M45 60 Q50 55 56 60 Q62 65 67 60", fill="none", stroke="#d97706", stroke_width="1.5"))
    s.add(circle(58, 56, 5.5, fill="#ef4444", stroke=INK, stroke_width="1.4"))
    s.add(path("M55 52 L58 50 L61 52", fill="none", stroke="#16a34a", stroke_width="1.6", stroke_linecap="round"))
    # fork at the left, knife at the right
    s.add(path("M14 34 L14 48 Q14 54 18 54 L18 92 Q18 96 20 96 Q22 96 22 92 L22 54 Q26 54 26 48 L26 34",
               fill="#e5e7eb", stroke=INK, stroke_width="1.8", stroke_linejoin="round"))
    for x in (18, 22):
        s.add(path("M%s 34 L%s 46" % (x, x), stroke=INK, stroke_width="1.4"))
    s.add(path("M92 32 Q102 44 98 62 L96 62 L96 94 Q96 97 94 97 Q91 97 91 94 L91 62 Z", fill="#e5e7eb",
               stroke=INK, stroke_width="1.8", stroke_linejoin="round"))
    gloss_top(s)
    return s


def wink():
    s = medallion("#fecdd3", "#e11d48")
    s.add(circle(57.5, 59.5, 34, fill="#000", opacity="0.25"))
    s.add(circle(56, 58, 34, fill=s.rad([(0, "#fff3c4"), (0.7, "#ffd166"), (1, "#f59e0b")], 0.35, 0.3, 0.8),
                 stroke=INK, stroke_width=SW))
    # open eye left, wink right, a cheeky smile
    s.add(ellipse(44, 50, 5, 7, fill=INK))
    s.add(circle(42.5, 47.5, 1.8, fill="#ffffff"))
    s.add(path("M62 52 Q69 45 76 52", fill="none", stroke=INK, stroke_width="3", stroke_linecap="round"))
    s.add(path("M62 44 L58 40 M68 41 L68 36 M74 44 L78 40", fill="none", stroke=INK, stroke_width="1.8",
               stroke_linecap="round"))
    s.add(path("M40 68 Q56 84 74 66", fill="none", stroke=INK, stroke_width="3", stroke_linecap="round"))
    s.add(ellipse(36, 64, 5, 3, fill="#ff4d6d", opacity="0.45"))
    s.add(ellipse(78, 62, 5, 3, fill="#ff4d6d", opacity="0.45"))
    s.add(path(heart(88, 30, 9), fill=SIMPATIA, stroke=INK, stroke_width="1.8", stroke_linejoin="round"))
    s.add(ellipse(84, 26, 3, 2, fill="#ffffff", opacity="0.7"))
    gloss_top(s)
    return s


def fx_light():
    # Added onto the black start screen, so black means no light; colour glows, never a hard edge.
    s = Svg(300, 150)
    s.add(ellipse(150, 75, 150, 75, fill=s.rad([(0, "#ffffff", 0.9), (0.12, "#ff8ad0", 0.8), (0.45, MAGENTA, 0.35),
                                                 (1, MAGENTA, 0)])))
    rays = []
    for k, a in enumerate(range(0, 360, 20)):
        r = 150 if k % 2 == 0 else 110
        a0, a1 = math.radians(a - 2.5), math.radians(a + 2.5)
        rays.append(poly([(150, 75), (150 + r * math.cos(a0), 75 + 0.5 * r * math.sin(a0)),
                          (150 + r * math.cos(a1), 75 + 0.5 * r * math.sin(a1))]))
    # the rays fade out before the frame's edge, on an ellipse as flat as the glow
    fade = s.rad([(0, "#bff6ff", 0.85), (0.45, CYAN, 0.35), (0.95, CYAN, 0)], 150, 75, 150, user=True,
                 transform="translate(150 75) scale(1 0.5) translate(-150 -75)")
    s.add(path(" ".join(rays), fill=fade, filter=s.blur(1.2)))
    s.add(ellipse(150, 75, 120, 16, fill=s.rad([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])))
    return s


def guests_base():
    # The guest area, 380 x 138: a counter band on top (three counters), then the 110-point strip.
    s = Svg(380, 138)
    s.add(rrect(0, 0, 380, 138, 0, fill=s.lin([(0, "#141a4d", 0.92), (1, NAVY0, 0.97)])))
    s.add(rrect(0, 0, 380, 26, 0, fill=s.lin([(0, PURPLE1), (1, PURPLE0)])))
    s.add(rrect(0, 0, 380, 11, 0, fill=s.lin([(0, "#ffffff", 0.25), (1, "#ffffff", 0.02)])))
    s.add(rrect(0, 26, 380, 2, 0, fill=s.lin([(0, MAGENTA), (0.5, CYAN), (1, MAGENTA)], 0, 0, 1, 0)))
    # the three counter slots in the central 320 points
    # (in the house, the people, the nominated and the eliminated: the first text is the longest)
    for x0, w, c in ((33, 118, CYAN), (155, 96, MAGENTA), (255, 92, "#9aa3b5")):
        s.add(rrect(x0, 4.5, w, 18, 9, fill="#070a24", opacity="0.65"))
        s.add(rrect(x0 + 0.5, 5, w - 1, 17, 8.5, fill="none", stroke=c, stroke_width="1", opacity="0.7"))
    # a soft stage floor under the tiles
    s.add(ellipse(190, 134, 200, 20, fill=s.rad([(0, CYAN, 0.22), (1, CYAN, 0)])))
    s.add(rrect(0, 136, 380, 2, 0, fill=MAGENTA, opacity="0.6"))
    return s


def minigame_bar():
    # 380 x 72: the bar (50 high) with the score track, and a tab under its centre for the title.
    s = Svg(380, 72)
    tab = "M110 44 L270 44 L262 66 Q260 70 255 70 L125 70 Q120 70 118 66 Z"
    s.add(shadow(s, path(tab, fill="#000")))
    s.add(path(tab, fill=s.lin([(0, PURPLE1), (1, PURPLE0)]), stroke=MAGENTA, stroke_width="1.5"))
    s.add(rrect(0, 0, 380, 50, 0, fill=s.lin([(0, NAVY1), (0.6, NAVY0), (1, "#070a24")])))
    s.add(rrect(0, 0, 380, 18, 0, fill=s.lin([(0, "#ffffff", 0.16), (1, "#ffffff", 0)])))
    s.add(rrect(0, 46, 380, 2.5, 0, fill=s.lin([(0, MAGENTA), (0.5, "#ff8ac4"), (1, MAGENTA)], 0, 0, 1, 0)))
    s.add(rrect(0, 48.5, 380, 1.5, 0, fill=CYAN, opacity="0.6"))
    # the score track holds the 220 x 26 leds from x 112 to 332 (82 to 302 on a 320-point screen)
    s.add(rrect(107, 7, 230, 34, 8, fill="#03051a", stroke="#4a57b8", stroke_width="1.5"))
    s.add(rrect(109, 9, 226, 8, 4, fill="#ffffff", opacity="0.06"))
    return s


def minigame_clock():
    # A stopwatch at the left edge; its face holds "LIVELLO" in 10-point type over a 28-point counter.
    s = Svg(76, 82)
    cx, cy = 37, 46
    s.add(rrect(cx - 5, 2, 10, 10, 2, fill=s.lin([(0, "#ffffff"), (1, "#9aa3b5")]), stroke=OUTLINE, stroke_width="1"))
    s.add(rrect(cx - 9, 0.5, 18, 5, 2.5, fill=MAGENTA, stroke=OUTLINE, stroke_width="0.8"))
    s.add(glossy_circle(s, cx, cy, 34, MAGENTA, rim="#ffffff", stroke_w=2.5))
    s.add(circle(cx, cy, 28.5, fill=s.lin([(0, "#070a24"), (1, NAVY1)]), stroke="#a3005a", stroke_width="1"))
    for k in range(12):
        a = math.radians(k * 30)
        s.add(circle(cx + 25.5 * math.cos(a), cy + 25.5 * math.sin(a), 1.1, fill="#ffffff", opacity="0.5"))
    s.add(ellipse(cx - 3, cy - 17, 17, 6, fill="#ffffff", opacity="0.12"))
    return s


def minigame_max():
    s = Svg(32, 32)
    st = star(15.5, 16, 14.5, 6.6)
    s.add(shadow(s, path(st, fill="#000"), 0.8, 1.0, 0.8))
    s.add(path(st, fill=s.rad([(0, "#fff3b0"), (0.5, GOLD0), (1, GOLD1)], 0.35, 0.3, 0.8), stroke="#ffffff",
               stroke_width="1.6", stroke_linejoin="round"))
    s.add(label(15.5, 19.5, "MAX", 6.5, 900, "#7c2d12", emboss=False))
    return s


FRAMES = [
    ("chat", chat), ("dinner", dinner), ("doors", doors), ("fashion", fashion), ("fx_light", fx_light),
    ("guests_base", guests_base), ("memory", memory), ("minigame_bar", minigame_bar),
    ("minigame_clock", minigame_clock), ("minigame_max", minigame_max), ("wink", wink),
]


def main():
    write_sheet(HERE, 512, 512, [(n, fn()) for n, fn in FRAMES])


if __name__ == "__main__":
    main()
