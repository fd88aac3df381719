#!/usr/bin/env python3
"""Writes the frames of the "gui" sheet: the house's bars, buttons, icons, tiles and plates.

Run from anywhere: python3 art/sheets/gui_sheet/gen.py. The SVGs it writes are committed too.
Sizes are in content points; see LAYOUT.md beside this file for where screens place them.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the art folders free of __pycache__

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from uikit import *  # noqa: E402,F401,F403


# --- Pictograms used only here --------------------------------------------------------------


def picto_gear(cx, cy, r, fill, hole):
    return path(gear(cx, cy, r, r * 0.74, 8), fill=fill) + circle(cx, cy, r * 0.36, fill=hole)


def picto_info(cx, cy, s, fill):
    return (circle(cx, cy - 0.62 * s, 0.2 * s, fill=fill) +
            path(poly([(cx - 0.3 * s, cy - 0.28 * s), (cx + 0.16 * s, cy - 0.28 * s), (cx + 0.16 * s, cy + 0.62 * s),
                       (cx + 0.32 * s, cy + 0.62 * s), (cx + 0.32 * s, cy + 0.86 * s), (cx - 0.34 * s, cy + 0.86 * s),
                       (cx - 0.34 * s, cy + 0.62 * s), (cx - 0.16 * s, cy + 0.62 * s), (cx - 0.16 * s, cy - 0.04 * s),
                       (cx - 0.3 * s, cy - 0.04 * s)]), fill=fill))


def picto_f(cx, cy, s, fill):
    """A lower-case f, drawn for the social-post button."""
    x, y = cx - 0.1 * s, cy
    return path(("M{a} {b} L{a} {c} L{d} {c} L{d} {e} L{a} {e} L{a} {g} Q{a} {h} {i} {h} L{j} {h} L{j} {k} "
                 "L{l} {k} Q{m} {k} {m} {g} L{m} {e} L{n} {e} L{o} {c} L{m} {c} L{m} {b} Z").format(
        a=f(x), b=f(y + 1.0 * s), c=f(y + 0.02 * s), d=f(x - 0.28 * s), e=f(y - 0.3 * s), g=f(y - 0.46 * s),
        h=f(y - 0.98 * s), i=f(x + 0.5 * s), j=f(x + 0.72 * s), k=f(y - 0.66 * s), l=f(x + 0.56 * s),
        m=f(x + 0.34 * s), n=f(x + 0.68 * s), o=f(x + 0.63 * s)), fill=fill)


def picto_bird(cx, cy, s, fill):
    """A round songbird facing right, for the short-message button."""
    def p(x, y):
        return "%s %s" % (f(cx + x * s), f(cy + y * s))
    body = ("M%s L%s Q%s %s C%s %s %s L%s L%s C%s %s %s C%s %s %s Z" % (
        p(1.0, -0.36), p(0.62, -0.6), p(0.42, -0.86), p(0.14, -0.52), p(-0.08, -0.28), p(-0.32, -0.1),
        p(-0.56, -0.08), p(-1.04, -0.46), p(-0.84, 0.1), p(-0.62, 0.6), p(0.18, 0.72), p(0.52, 0.26),
        p(0.72, -0.02), p(0.74, -0.2), p(0.68, -0.24)))
    wing = "M%s Q%s %s Q%s %s Z" % (p(-0.36, 0.08), p(-0.1, -0.44), p(0.3, -0.16), p(0.2, 0.22), p(-0.36, 0.08))
    return (path(body, fill=fill, stroke=fill, stroke_width=f(0.06 * s), stroke_linejoin="round") +
            path(wing, fill="#cfeeff", stroke="#1d8fd8", stroke_width=f(0.07 * s), stroke_linejoin="round") +
            circle(cx + 0.5 * s, cy - 0.42 * s, 0.08 * s, fill="#0c4a6e"))


def picto_phone(cx, cy, s, fill, screen):
    """A phone whose screen shows a play mark: the broadcaster's companion app."""
    return (rrect(cx - 0.55 * s, cy - 0.95 * s, 1.1 * s, 1.9 * s, 0.22 * s, fill=fill) +
            rrect(cx - 0.42 * s, cy - 0.72 * s, 0.84 * s, 1.3 * s, 0.08 * s, fill=screen) +
            path(play_triangle(cx, cy - 0.07 * s, 0.5 * s), fill=fill) +
            circle(cx, cy + 0.78 * s, 0.09 * s, fill=screen))


def picto_podium(cx, cy, s, fill, num):
    out = [rrect(cx - 0.33 * s, cy - 0.2 * s, 0.66 * s, 1.05 * s, 0.06 * s, fill=fill),
           rrect(cx - 0.99 * s, cy + 0.15 * s, 0.64 * s, 0.7 * s, 0.06 * s, fill=fill),
           rrect(cx + 0.35 * s, cy + 0.35 * s, 0.64 * s, 0.5 * s, 0.06 * s, fill=fill),
           path(star(cx, cy - 0.62 * s, 0.34 * s, 0.15 * s), fill=fill)]
    out.append(label(cx, cy + 0.32 * s, "1", 0.5 * s, 900, num, emboss=False))
    out.append(label(cx - 0.67 * s, cy + 0.62 * s, "2", 0.4 * s, 900, num, emboss=False))
    out.append(label(cx + 0.67 * s, cy + 0.74 * s, "3", 0.34 * s, 900, num, emboss=False))
    return "".join(out)


def picto_diary(cx, cy, s, cover, page, ribbon):
    """A closed notebook with a ribbon: the house diary."""
    return (rrect(cx - 0.72 * s, cy - 0.9 * s, 1.44 * s, 1.8 * s, 0.14 * s, fill=cover) +
            rrect(cx - 0.52 * s, cy - 0.9 * s, 1.18 * s, 1.66 * s, 0.08 * s, fill=page) +
            "".join(rrect(cx - 0.34 * s, cy + (-0.55 + 0.3 * k) * s, 0.85 * s, 0.09 * s, 0.04 * s, fill=cover,
                          opacity="0.45") for k in range(4)) +
            rrect(cx - 0.72 * s, cy - 0.9 * s, 0.2 * s, 1.8 * s, 0.07 * s, fill=dark(cover, 0.2)) +
            path(poly([(cx + 0.26 * s, cy - 0.92 * s), (cx + 0.46 * s, cy - 0.92 * s), (cx + 0.46 * s, cy - 0.2 * s),
                       (cx + 0.36 * s, cy - 0.32 * s), (cx + 0.26 * s, cy - 0.2 * s)]), fill=ribbon))


def picto_arrow(cx, cy, s, fill):
    return path(poly([(cx - 0.72 * s, cy - 0.24 * s), (cx + 0.05 * s, cy - 0.24 * s), (cx + 0.05 * s, cy - 0.62 * s),
                      (cx + 0.78 * s, cy), (cx + 0.05 * s, cy + 0.62 * s), (cx + 0.05 * s, cy + 0.24 * s),
                      (cx - 0.72 * s, cy + 0.24 * s)]), fill=fill, stroke=fill, stroke_width=f(0.12 * s),
                stroke_linejoin="round")


def picto_plus(cx, cy, s, fill):
    t = 0.34 * s
    return (rrect(cx - s, cy - t / 2, 2 * s, t, t / 2, fill=fill) +
            rrect(cx - t / 2, cy - s, t, 2 * s, t / 2, fill=fill))


def coin(svg, cx, cy, r, shadow_on=True):
    """The gold VUZavud coin with its V mark."""
    out = [glossy_circle(svg, cx, cy, r, GOLD0, rim="#b45309", gloss=0.55, shadow_on=shadow_on,
                         stroke_w=max(1.0, r * 0.12))]
    out.append(circle(cx, cy, r * 0.68, fill="none", stroke="#c2410c", stroke_width=f(r * 0.09), opacity="0.7"))
    v = poly([(cx - 0.42 * r, cy - 0.38 * r), (cx - 0.18 * r, cy - 0.38 * r), (cx, cy + 0.12 * r),
              (cx + 0.18 * r, cy - 0.38 * r), (cx + 0.42 * r, cy - 0.38 * r), (cx + 0.1 * r, cy + 0.42 * r),
              (cx - 0.1 * r, cy + 0.42 * r)])
    out.append(path(v, fill="#b45309", transform="translate(%s %s)" % (f(r * 0.04), f(r * 0.05))))
    out.append(path(v, fill="#fff7d6"))
    return "".join(out)


# --- Frames ---------------------------------------------------------------------------------


def avatar_shadow():
    s = Svg(110, 26)
    s.add(ellipse(55, 13, 53, 12, fill=s.rad([(0, "#000", 0.55), (0.6, "#000", 0.3), (1, "#000", 0)])))
    return s


def badge():
    # room for "19" in 20-point Orbitron Black
    s = Svg(34, 34)
    s.add(glossy_circle(s, 16.5, 16.5, 15, MAGENTA, rim="#ffffff", stroke_w=2.2))
    return s


def bar_bottom():
    # Stretched sideways to the visible width, so every shade runs top to bottom only.
    s = Svg(64, 76)
    s.add(rrect(0, 0, 64, 76, 0, fill=s.lin([(0, PURPLE1), (0.08, PURPLE0), (0.55, NAVY1), (1, NAVY0)])))
    s.add(rrect(0, 3, 64, 22, 0, fill=s.lin([(0, "#ffffff", 0.22), (1, "#ffffff", 0)])))
    s.add(rrect(0, 0, 64, 3, 0, fill=s.lin([(0, "#ff9ccc"), (1, MAGENTA)])))
    s.add(rrect(0, 3, 64, 4, 0, fill=s.lin([(0, MAGENTA, 0.45), (1, MAGENTA, 0)])))
    s.add(rrect(0, 74, 64, 2, 0, fill=CYAN, opacity="0.5"))
    return s


def round_button(size, base, picto, rim=None):
    s = Svg(size, size)
    r = size / 2 - 3
    c = size / 2 - 1
    s.add(glossy_circle(s, c, c, r, base, rim=rim or "#ffffff", stroke_w=max(2.0, size * 0.05)))
    s.add(embossed(picto(s, c, c, r)))
    return s


def btn_bar_settings():
    return round_button(34, PURPLE1, lambda s, cx, cy, r: picto_gear(cx, cy, r * 0.62, "#ffffff", PURPLE1))


def btn_settings():
    return round_button(44, PURPLE1, lambda s, cx, cy, r: picto_gear(cx, cy, r * 0.62, "#ffffff", PURPLE1))


def btn_credits():
    return round_button(44, PURPLE1, lambda s, cx, cy, r: picto_info(cx, cy, r * 0.6, "#ffffff"))


def btn_facebook():
    return round_button(52, "#3b5bdb", lambda s, cx, cy, r: picto_f(cx + r * 0.05, cy + r * 0.05, r * 0.62,
                                                                     "#ffffff"))


def btn_twitter():
    return round_button(52, "#1da1f2", lambda s, cx, cy, r: picto_bird(cx, cy + r * 0.06, r * 0.62, "#ffffff"))


def btn_connect():
    return round_button(52, "#0ea5b7", lambda s, cx, cy, r: picto_phone(cx, cy, r * 0.6, "#ffffff", "#0e7490"))


def btn_leaderboards():
    return round_button(52, GOLD1, lambda s, cx, cy, r: picto_podium(cx, cy, r * 0.6, "#ffffff", "#b45309"))


def btn_play():
    return round_button(56, "#12b5d6", lambda s, cx, cy, r: picto_arrow(cx + r * 0.04, cy, r * 0.62, "#ffffff"))


def btn_minigame_play():
    return round_button(48, MAGENTA, lambda s, cx, cy, r: path(play_triangle(cx + r * 0.05, cy, r * 0.9),
                                                              fill="#ffffff", stroke="#ffffff",
                                                              stroke_width=f(r * 0.12), stroke_linejoin="round"))


def btn_base():
    # 200 wide: at 0.6 scale with its centre 60 points from a screen edge it still fits, and the
    # arrow at +67 lands on its right end
    s = Svg(200, 60)
    s.add(glossy_rrect(s, 2, 2, 194, 54, 27, MAGENTA, rim="#ffffff", stroke_w=2.5))
    s.add(rrect(5, 5, 188, 48, 24, fill="none", stroke="#a3005a", stroke_width="1", opacity="0.5"))
    return s


def pill_counter(w, disc):
    """The top bar's counter pills: a disc at the left, a dark well, a plus at the right."""
    s = Svg(w, 34)
    s.add(shadow(s, rrect(2, 3, w - 5, 28, 14, fill="#000")))
    s.add(rrect(2, 3, w - 5, 28, 14, fill=s.lin([(0, "#070a24"), (1, NAVY1)]), stroke="#4a57b8",
                stroke_width="1.5"))
    s.add(rrect(4, 5, w - 9, 9, 5, fill="#ffffff", opacity="0.08"))
    # the plus sits on the right end; the disc on the left
    pc = w - 14
    s.add(glossy_circle(s, pc, 17, 9, LIME if disc == "energy" else GOLD1, rim="#ffffff", stroke_w=1.5,
                        shadow_on=False))
    s.add(embossed(picto_plus(pc, 17, 4.6, "#ffffff"), opacity=0.45))
    if disc == "energy":
        s.add(glossy_circle(s, 16, 17, 14, LIME, rim="#ffffff", stroke_w=1.8))
        s.add(path(bolt(16, 17, 13), fill=NAVY0, stroke=NAVY0, stroke_width="1", stroke_linejoin="round"))
    else:
        s.add(coin(s, 16, 17, 14))
    return s


def btn_energy():
    # wide enough for "5/5" in 20-point type between the bolt and the plus
    return pill_counter(110, "energy")


def btn_coins():
    # wide enough for "10.999" in 13-point type
    return pill_counter(108, "coins")


def btn_day():
    # wide enough for "100" in 28-point Orbitron Medium
    s = Svg(72, 58)
    s.add(glossy_rrect(s, 2, 6, 66, 49, 10, PURPLE1, rim="#ffffff", stroke_w=2))
    # the calendar's header and rings
    clipid = s.clip(rrect(3, 7, 64, 47, 9))
    s.add('<g clip-path="%s">%s</g>' % (clipid, rrect(2, 6, 68, 15, 0, fill=s.lin([(0, "#ff6fb5"), (1, MAGENTA)]))))
    s.add(rrect(3, 20, 64, 1.2, 0, fill="#7a0a48", opacity="0.6"))
    for x in (20, 50):
        s.add(rrect(x - 2.5, 1.5, 5, 10, 2.5, fill=s.lin([(0, "#ffffff"), (1, "#b3b3b3")]), stroke=OUTLINE,
                    stroke_width="0.8"))
    return s


def btn_menu():
    s = Svg(60, 56)
    s.add(glossy_rrect(s, 2, 3, 54, 49, 12, "#1f8fe0", rim="#ffffff", stroke_w=2))
    s.add(embossed(picto_diary(29, 27.5, 15, "#ffffff", "#dff1ff", MAGENTA), opacity=0.3))
    return s


def stat_button(axis):
    # The screen adds the icon (left disc), the title, the 62 x 14 led bar and the play icon.
    c = STAT_COLOUR[axis]
    s = Svg(160, 54)
    s.add(glossy_rrect(s, 2, 2, 154, 48, 14, c, rim="#ffffff", stroke_w=2))
    # the ring holds the 24-point icon at 0.82 scale
    s.add(circle(22, 26, 13, fill=dark(c, 0.3), opacity="0.55"))
    s.add(circle(22, 26, 13, fill="none", stroke="#ffffff", stroke_width="1.5", opacity="0.8"))
    # a dark glass band under the white title, so it reads on the light gloss of every colour
    s.add(rrect(40, 7, 110, 17, 6, fill=s.lin([(0, dark(c, 0.72)), (1, dark(c, 0.5))]), opacity="0.85"))
    s.add(rrect(40.5, 7.5, 109, 16, 5.5, fill="none", stroke="#ffffff", stroke_width="0.8", opacity="0.35"))
    s.add(rrect(41, 28.5, 68, 18, 5, fill=s.lin([(0, "#060920"), (1, NAVY1)]), stroke=dark(c, 0.35),
                stroke_width="1"))
    s.add(circle(143, 37, 10.5, fill=dark(c, 0.3), opacity="0.5"))
    return s


def diario_bar():
    s = Svg(240, 40)
    s.add(rrect(0, 0, 240, 40, 0, fill=s.lin([(0, "#8a3fd1"), (0.5, PURPLE1), (1, PURPLE0)])))
    s.add(rrect(0, 0, 240, 17, 0, fill=s.lin([(0, "#ffffff", 0.3), (1, "#ffffff", 0.02)])))
    s.add(rrect(0, 36, 240, 4, 0, fill=s.lin([(0, CYAN), (1, "#0b8fb0")])))
    s.add(rrect(0, 0, 240, 1.5, 0, fill=MAGENTA))
    for x in (12, 228):
        s.add(path(sparkle(x, 18, 7), fill="#ffffff", opacity="0.85"))
    return s


def diario_frame():
    # Drawn over the row's background and its face square; white and greys so a tint shows.
    s = Svg(240, 72)
    s.add(rrect(1.5, 2.5, 237, 67, 7, fill="none", stroke=OUTLINE, stroke_width="1", opacity="0.5"))
    s.add(rrect(2.5, 3.5, 235, 65, 6, fill="none", stroke=s.lin([(0, "#ffffff"), (1, "#b3b3b3")]),
                stroke_width="2"))
    s.add(rrect(3.5, 4.5, 64, 63, 5, fill="none", stroke=s.lin([(0, "#ffffff"), (1, "#b3b3b3")]),
                stroke_width="3"))
    s.add(rrect(1.8, 2.8, 67.4, 66.4, 6.5, fill="none", stroke=OUTLINE, stroke_width="0.8", opacity="0.6"))
    s.add(rrect(74, 22, 158, 1, 0.5, fill="#b3b3b3"))
    return s


def exa(axis, on):
    s = Svg(26, 28)
    c = STAT_COLOUR[axis] if on else "#9aa3b5"
    hx = hexagon(12.5, 13.5, 12)
    s.add(shadow(s, path(hx, fill="#000"), 0.8, 1.0, 0.7, 0.35))
    s.add(path(hx, fill=s.lin([(0, light(c, 0.35)), (0.55, c), (1, dark(c, 0.25))], 0, 0, 0.3, 1)))
    cl = s.clip(path(hx))
    s.add('<g clip-path="%s">%s</g>' % (cl, rrect(0, 0, 26, 13, 0, fill=s.lin([(0, "#fff", 0.5), (1, "#fff", 0.05)]))))
    s.add(path(hexagon(12.5, 13.5, 11), fill="none", stroke="#ffffff" if on else "#d9dde6", stroke_width="1.6"))
    detail = dark(c, 0.35)
    pic = STAT_ICON[axis](12.5, 14, 6.0, "#ffffff" if on else "#e4e7ee", detail)
    s.add(embossed(pic, 0.5, 0.6, opacity=0.3) if on else pic)
    return s


def guest_badge(nominated):
    s = Svg(26, 26)
    if nominated:
        burst = star(12.5, 12.5, 12, 9.6, 12)
        s.add(shadow(s, path(burst, fill="#000"), 0.8, 1, 0.7))
        s.add(path(burst, fill=s.rad([(0, "#ff7a8a"), (0.6, "#e11d48"), (1, "#9f1239")], 0.35, 0.3, 0.8),
                   stroke="#ffffff", stroke_width="1.5", stroke_linejoin="round"))
        cl = s.clip(path(burst))
        s.add('<g clip-path="%s">%s</g>' % (cl, ellipse(11, 7, 9, 5.5, fill=s.lin([(0, "#fff", 0.55),
                                                                                   (1, "#fff", 0.05)]))))
    else:
        s.add(glossy_circle(s, 12.5, 12.5, 11, GOLD1, rim="#ffffff", stroke_w=1.8))
        s.add(circle(12.5, 12.5, 8.3, fill="none", stroke="#b45309", stroke_width="0.8", opacity="0.6"))
    return s


def guest_base():
    # A 74 x 106 tile: window for the 64 x 64 face, a light name band, a dark band for the led bar.
    s = Svg(74, 106)
    win = rrect(5, 4, 64, 64, 4)
    outer = rrect(1, 1, 72, 104, 8)
    body = s.mask(rrect(0, 0, 74, 106, 0, fill="#fff") + rrect(5, 4, 64, 64, 4, fill="#000"))
    s.add(group([rrect(1, 1, 72, 104, 8, fill=s.lin([(0, "#ffffff"), (1, "#d9d9d9")]))], mask=body))
    # mid-light, so both the dark-blue names and the white ones of tinted tiles read on it
    s.add(rrect(4, 68, 66, 17, 2, fill=s.lin([(0, "#ededed"), (1, "#c9c9c9")])))
    s.add(path("M4 86 L70 86 L70 99 Q70 102 67 102 L7 102 Q4 102 4 99 Z",
               fill=s.lin([(0, "#0a0e2e"), (1, NAVY1)])))
    s.add(win.replace("/>", ' fill="none" stroke="%s" stroke-width="1" opacity="0.6"/>' % OUTLINE))
    s.add(rrect(1.5, 1.5, 71, 103, 7.5, fill="none", stroke=OUTLINE, stroke_width="1.2"))
    s.add(rrect(3, 3, 68, 100, 6, fill="none", stroke="#ffffff", stroke_width="1", opacity="0.8"))
    s.add(rrect(4, 85.5, 66, 1, 0, fill="#b3b3b3"))
    del outer
    return s


def icon_coins():
    s = Svg(26, 26)
    s.add(coin(s, 12.5, 12.5, 11.5))
    return s


def icon_energy():
    s = Svg(24, 24)
    s.add(glossy_circle(s, 11.5, 11.5, 10.5, LIME, rim="#ffffff", stroke_w=1.5))
    s.add(path(bolt(11.5, 11.8, 9.5), fill=NAVY0, stroke=NAVY0, stroke_width="0.8", stroke_linejoin="round"))
    return s


def icon_energy_white():
    s = Svg(20, 26)
    b = bolt(9.5, 12.5, 14.5)
    s.add(path(b, fill="#000", opacity="0.35", transform="translate(1 1.2)"))
    s.add(path(b, fill="#ffffff", stroke="#ffffff", stroke_width="1.2", stroke_linejoin="round"))
    return s


def icon_stat(axis):
    c = STAT_COLOUR[axis]
    s = Svg(24, 24)
    s.add(glossy_circle(s, 11.5, 11.5, 10.5, c, rim="#ffffff", stroke_w=1.5))
    s.add(embossed(STAT_ICON[axis](11.5, 12, 5.6, "#ffffff", dark(c, 0.35)), 0.5, 0.6, opacity=0.3))
    return s


def icon_play():
    s = Svg(18, 18)
    s.add(glossy_circle(s, 8.5, 8.5, 7.5, "#ffffff", rim="#d9d9d9", stroke_w=1, gloss=0.3))
    s.add(path(play_triangle(9, 8.5, 7), fill=NAVY1, stroke=NAVY1, stroke_width="1", stroke_linejoin="round"))
    return s


def name_base():
    s = Svg(130, 26)
    s.add(glossy_rrect(s, 2, 2, 124, 21, 10.5, NAVY1, rim=MAGENTA, stroke_w=1.6, gloss=0.35))
    return s


def timeline_base():
    # The thumb runs from 8 points inside the left end (day 0) to 8 inside the right (day 100).
    s = Svg(300, 14)
    s.add(rrect(1, 2, 297, 10, 5, fill=s.lin([(0, "#05071a"), (1, NAVY1)]), stroke="#4a57b8", stroke_width="1"))
    s.add(rrect(4, 5.5, 291, 3, 1.5, fill=s.lin([(0, MAGENTA), (1, CYAN)], 0, 0, 1, 0), opacity="0.85"))
    for k in range(11):
        x = 8 + (300 - 16) * k / 10
        s.add(rrect(x - 0.6, 3, 1.2, 8, 0.6, fill="#ffffff", opacity="0.55" if k % 5 else "0.9"))
    return s


def timeline_indicator():
    s = Svg(16, 22)
    pin = "M8 21 L2.2 10 A6.4 6.4 0 1 1 13.8 10 Z"
    s.add(shadow(s, path(pin, fill="#000"), 0.6, 0.8, 0.6, 0.4))
    s.add(path(pin, fill=s.rad([(0, "#ffffff"), (0.45, CYAN), (1, "#0b8fb0")], 0.4, 0.3, 0.8), stroke="#ffffff",
               stroke_width="1.2", stroke_linejoin="round"))
    s.add(circle(8, 7.2, 2.4, fill="#ffffff"))
    return s


def title_base():
    s = Svg(160, 26)
    s.add(glossy_rrect(s, 2, 1, 154, 22, 11, PURPLE1, rim=MAGENTA, stroke_w=1.6, gloss=0.45))
    return s


def title_close():
    s = Svg(22, 22)
    s.add(glossy_circle(s, 10.5, 10.5, 9.5, "#e11d48", rim="#ffffff", stroke_w=1.6))
    s.add(embossed(path(cross(10.5, 10.5, 4.6, 2.4), fill="#ffffff"), 0.5, 0.6))
    return s


def top_bar_base():
    s = Svg(380, 48)
    s.add(rrect(0, 0, 380, 48, 0, fill=s.lin([(0, NAVY1), (0.6, NAVY0), (1, "#070a24")])))
    s.add(rrect(0, 0, 380, 48, 0, fill=s.rad([(0, PURPLE1, 0.55), (1, PURPLE1, 0)], 0.18, 0.1, 0.6)))
    s.add(rrect(0, 0, 380, 18, 0, fill=s.lin([(0, "#ffffff", 0.16), (1, "#ffffff", 0)])))
    s.add(rrect(0, 44, 380, 2.5, 0, fill=s.lin([(0, MAGENTA), (0.5, "#ff8ac4"), (1, MAGENTA)], 0, 0, 1, 0)))
    s.add(rrect(0, 46.5, 380, 1.5, 0, fill=CYAN, opacity="0.6"))
    return s


FRAMES = [
    ("avatar_shadow", avatar_shadow),
    ("badge", badge),
    ("bar_bottom", bar_bottom),
    ("btn_bar_settings", btn_bar_settings),
    ("btn_base", btn_base),
    ("btn_coins", btn_coins),
    ("btn_connect", btn_connect),
    ("btn_credits", btn_credits),
    ("btn_day", btn_day),
    ("btn_energy", btn_energy),
    ("btn_facebook", btn_facebook),
    ("btn_fascino", lambda: stat_button("fascino")),
    ("btn_leaderboards", btn_leaderboards),
    ("btn_menu", btn_menu),
    ("btn_minigame_base", None),  # filled below
    ("btn_minigame_play", btn_minigame_play),
    ("btn_play", btn_play),
    ("btn_popolarita", lambda: stat_button("popolarita")),
    ("btn_settings", btn_settings),
    ("btn_simpatia", lambda: stat_button("simpatia")),
    ("btn_twitter", btn_twitter),
    ("diario_bar", diario_bar),
    ("diario_frame", diario_frame),
    ("exa_fascino", lambda: exa("fascino", True)),
    ("exa_fascino_off", lambda: exa("fascino", False)),
    ("exa_popolarita", lambda: exa("popolarita", True)),
    ("exa_popolarita_off", lambda: exa("popolarita", False)),
    ("exa_simpatia", lambda: exa("simpatia", True)),
    ("exa_simpatia_off", lambda: exa("simpatia", False)),
    ("guest_badge", lambda: guest_badge(False)),
    ("guest_badge_nominated", lambda: guest_badge(True)),
    ("guest_base", guest_base),
    ("icon_coins", icon_coins),
    ("icon_energy", icon_energy),
    ("icon_energy_white", icon_energy_white),
    ("icon_fascino", lambda: icon_stat("fascino")),
    ("icon_play", icon_play),
    ("icon_popolarita", lambda: icon_stat("popolarita")),
    ("icon_simpatia", lambda: icon_stat("simpatia")),
    ("name_base", name_base),
    ("timeline_base", timeline_base),
    ("timeline_indicator", timeline_indicator),
    ("title_base", title_base),
    ("title_close", title_close),
    ("top_bar_base", top_bar_base),
]


def btn_minigame_base():
    # An activities row, 320 x 116: the minigame picture (112 x 112 at the row's top left) shows
    # through the round window; greys throughout so the random tint gives a mid tone under white text.
    s = Svg(320, 116)
    win_c, win_r = (56, 56), 50
    panel = rrect(34, 12, 282, 94, 20)
    hole = s.mask(rrect(0, 0, 320, 116, 0, fill="#fff") + circle(win_c[0], win_c[1], win_r, fill="#000"))
    s.add(group([shadow(s, panel.replace("/>", ' fill="#000"/>'))], mask=hole))
    s.add(group([panel.replace("/>", ' fill="%s"/>' % s.lin([(0, "#e6e6e6"), (0.5, "#c4c4c4"), (1, "#9a9a9a")],
                                                             0, 0, 0.2, 1)),
                 rrect(36, 14, 278, 40, 18, fill=s.lin([(0, "#ffffff", 0.55), (1, "#ffffff", 0.02)])),
                 rrect(35, 13, 280, 92, 19, fill="none", stroke="#ffffff", stroke_width="2"),
                 rrect(110, 80, 152, 24, 10, fill="#6b6b6b", opacity="0.55"),
                 rrect(110, 80, 152, 24, 10, fill="none", stroke="#ffffff", stroke_width="1", opacity="0.5")],
                mask=hole))
    # the medallion ring around the picture
    s.add(shadow(s, circle(win_c[0], win_c[1], win_r + 4, fill="none", stroke="#000", stroke_width="8")))
    s.add(circle(win_c[0], win_c[1], win_r + 2.5, fill="none", stroke=s.lin([(0, "#ffffff"), (1, "#a6a6a6")],
                                                                           0, 0, 0.4, 1), stroke_width="6"))
    s.add(circle(win_c[0], win_c[1], win_r + 5.8, fill="none", stroke=OUTLINE, stroke_width="1", opacity="0.6"))
    s.add(circle(win_c[0], win_c[1], win_r - 0.2, fill="none", stroke=OUTLINE, stroke_width="0.8", opacity="0.6"))
    return s


def main():
    frames = []
    for name, fn in FRAMES:
        fn = fn or btn_minigame_base
        frames.append((name, fn()))
    write_sheet(HERE, 512, 512, frames)


if __name__ == "__main__":
    main()
