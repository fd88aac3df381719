#!/usr/bin/env python3
"""Writes the frames of the "popups" sheet: the popup's top, stretchable middle and bottom, the
inner text box, its buttons, the store's wide buttons and the coloured value bars.

Run: python3 art/sheets/popups_sheet/gen.py (the SVGs it writes are committed too).

The popup pieces are 304 points wide with the panel from x 2 to 298; the shadow to the right and
below is drawn so that the 5-point overlaps between pieces never darken it twice.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the art folders free of __pycache__

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "gui_sheet"))

from uikit import *  # noqa: E402,F401,F403

W = 304
PX, PW = 2, 296  # panel left and width
R = 18
RIM = "#c3cbe4"
OVERLAP = 5


def panel_fill(s):
    # one flat white with a faint cool edge; the middle strip is stretched, so no vertical shading
    return s.lin([(0, "#ffffff"), (0.85, "#f7f9fd"), (1, PANEL)], 0, 0, 1, 0)


def side_shadow(s, y0, y1, clip_y0, clip_y1, rounded_bottom=False, rounded_top=False):
    """The panel's shadow, blurred, limited to the rows this piece alone owns."""
    shape = rrect(PX + 3, y0, PW, y1 - y0, R if (rounded_top or rounded_bottom) else 0, fill="#000")
    cl = s.clip(rrect(0, clip_y0, W, clip_y1 - clip_y0, 0))
    return group([shadow(s, shape, 0, 0, 2.2, 0.35)], clip_path=cl)


def outline_top():
    a, b, t = PX + 1, PX + PW - 1, 3
    return "M%s 76 L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s 76" % (
        a, a, t + R - 1, a, t, a + R - 1, t, b - R + 1, t, b, t, b, t + R - 1, b)


def outline_bottom(bottom):
    a, b, e = PX + 1, PX + PW - 1, bottom - 1
    return "M%s 0 L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s 0" % (
        a, a, e - R + 1, a, e, a + R - 1, e, b - R + 1, e, b, e, b, e - R + 1, b)


def popup_top():
    s = Svg(W, 76)
    s.add(side_shadow(s, 4, 120, 0, 76 - OVERLAP, rounded_top=True))
    body = "M%s 76 L%s %s Q%s 2 %s 2 L%s 2 Q%s 2 %s %s L%s 76 Z" % (
        PX, PX, 2 + R, PX, PX + R, PX + PW - R, PX + PW, PX + PW, 2 + R, PX + PW)
    s.add(path(body, fill=panel_fill(s)))
    s.add(path(outline_top(), fill="none", stroke=RIM, stroke_width="2"))
    # the title ribbon, its middle 44 points below the top; it ends by y 61 so that the
    # end-of-edition backdrop (from y 55, transparent for its first 7 points) does not cover it
    y, h, r = 27, 34, 12
    s.add(shadow(s, rrect(12, y, 280, h, r, fill="#000"), 1, 1.6, 1.2, 0.3))
    s.add(rrect(12, y, 280, h, r, fill=s.lin([(0, "#8a3fd1"), (0.5, PURPLE1), (1, PURPLE0)])))
    s.add(rrect(12, y, 280, h, r, fill=s.lin([(0, MAGENTA, 0.55), (0.5, MAGENTA, 0), (1, MAGENTA, 0.55)], 0, 0, 1, 0)))
    s.add(group([rrect(14, y + 1.5, 276, h * 0.45, r - 2, fill=s.lin([(0, "#ffffff", 0.45), (1, "#ffffff", 0.03)]))],
                clip_path=s.clip(rrect(12, y, 280, h, r))))
    s.add(rrect(13, y + 1, 278, h - 2, r - 1, fill="none", stroke=MAGENTA, stroke_width="2"))
    for x in (30, 274):
        s.add(path(sparkle(x, 44, 6), fill="#ffffff", opacity="0.9"))
    return s


def popup_center():
    s = Svg(W, 16)
    s.add(side_shadow(s, -40, 56, 0, 16))
    s.add(rrect(PX, 0, PW, 16, 0, fill=panel_fill(s)))
    s.add(rrect(PX, 0, 2, 16, 0, fill=RIM))
    s.add(rrect(PX + PW - 2, 0, 2, 16, 0, fill=RIM))
    return s


def popup_bottom():
    s = Svg(W, 36)
    bottom = 31  # the panel's lower edge; the buttons straddle it
    s.add(side_shadow(s, -40, bottom, OVERLAP, 36, rounded_bottom=True))
    body = "M%s 0 L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s 0 Z" % (
        PX, PX, bottom - R, PX, bottom, PX + R, bottom, PX + PW - R, bottom, PX + PW, bottom, PX + PW,
        bottom - R, PX + PW)
    s.add(path(body, fill=panel_fill(s)))
    s.add(path(outline_bottom(bottom), fill="none", stroke=RIM, stroke_width="2"))
    return s


TB_W, TB_R = 290, 5
TB_FILL, TB_RIM = "#eef2fa", "#c5cee3"


def tbase(piece):
    # thin ends: the box is the stretched middle plus both ends, and must stay clear of the buttons
    h = {"top": 6, "center": 6, "bottom": 6}[piece]
    s = Svg(TB_W, h)
    if piece == "top":
        d = "M1 6 L1 %s Q1 1 %s 1 L%s 1 Q%s 1 %s %s L%s 6" % (TB_R + 1, TB_R + 1, TB_W - TB_R - 1, TB_W - 1,
                                                                TB_W - 1, TB_R + 1, TB_W - 1)
        s.add(path(d + " Z", fill=TB_FILL))
        s.add(group([path(d + " Z", fill="none", stroke="#8d97b5", stroke_width="5", opacity="0.25",
                          transform="translate(1.5 2)")], clip_path=s.clip(path(d + " Z"))))
        s.add(path(d, fill="none", stroke=TB_RIM, stroke_width="1.5"))
    elif piece == "center":
        s.add(rrect(1, 0, TB_W - 2, h, 0, fill=TB_FILL))
        s.add(rrect(1, 0, 3, h, 0, fill="#8d97b5", opacity="0.2"))
        s.add(rrect(0.25, 0, 1.5, h, 0, fill=TB_RIM))
        s.add(rrect(TB_W - 1.75, 0, 1.5, h, 0, fill=TB_RIM))
    else:
        d = "M1 0 L1 %s Q1 %s %s %s L%s %s Q%s %s %s %s L%s 0" % (
            h - TB_R - 1, h - 1, TB_R + 1, h - 1, TB_W - TB_R - 1, h - 1, TB_W - 1, h - 1, TB_W - 1, h - TB_R - 1,
            TB_W - 1)
        s.add(path(d + " Z", fill=TB_FILL))
        s.add(group([rrect(1, -10, 3, 30, 0, fill="#8d97b5", opacity="0.2")], clip_path=s.clip(path(d + " Z"))))
        s.add(path(d, fill="none", stroke=TB_RIM, stroke_width="1.5"))
    return s


def pill_button(w, h, base):
    s = Svg(w, h)
    s.add(glossy_rrect(s, 2, 2, w - 6, h - 6, (h - 6) / 2, base, rim="#ffffff", stroke_w=2.2))
    s.add(rrect(4.5, 4.5, w - 11, h - 11, (h - 11) / 2, fill="none", stroke=dark(base, 0.4), stroke_width="1",
                opacity="0.5"))
    return s


def button_close():
    s = Svg(36, 36)
    s.add(glossy_circle(s, 17, 17, 15, "#e11d48", rim="#ffffff", stroke_w=2.4))
    s.add(embossed(path(cross(17, 17, 7.5, 3.8), fill="#ffffff"), 0.7, 0.9))
    return s


def wide_button(base):
    s = Svg(272, 38)
    s.add(glossy_rrect(s, 2, 2, 266, 32, 12, base, rim="#ffffff", stroke_w=2))
    s.add(rrect(4.5, 4.5, 261, 27, 10, fill="none", stroke=dark(base, 0.35), stroke_width="1", opacity="0.5"))
    return s


def display(base):
    # A value field: text sits on it left and right; the character screen stretches it sideways.
    s = Svg(274, 38)
    s.add(shadow(s, rrect(2, 2, 268, 32, 9, fill="#000"), 1, 1.5, 1.1, 0.3))
    s.add(rrect(2, 2, 268, 32, 9, fill=s.lin([(0, light(base, 0.18)), (0.5, base), (1, dark(base, 0.28))])))
    s.add(group([rrect(3, 3, 266, 13, 7, fill=s.lin([(0, "#ffffff", 0.38), (1, "#ffffff", 0.03)]))],
                clip_path=s.clip(rrect(2, 2, 268, 32, 9))))
    s.add(rrect(3, 3, 266, 30, 8, fill="none", stroke=dark(base, 0.45), stroke_width="1.4"))
    s.add(rrect(5, 5, 262, 26, 6.5, fill="none", stroke="#ffffff", stroke_width="0.8", opacity="0.35"))
    return s


FRAMES = [
    ("button_cancel", lambda: pill_button(126, 46, "#ef4444")),
    ("button_close", button_close),
    ("button_confirm", lambda: pill_button(112, 46, "#22c55e")),
    ("popup_bottom", popup_bottom),
    ("popup_buy_coins", lambda: wide_button(GOLD1)),
    ("popup_buy_energy", lambda: wide_button("#65a30d")),
    ("popup_center", popup_center),
    ("popup_display_black", lambda: display("#2b2f3d")),
    ("popup_display_blue", lambda: display("#2563eb")),
    ("popup_display_green", lambda: display("#16a34a")),
    ("popup_display_orange", lambda: display("#f97316")),
    ("popup_display_red", lambda: display("#dc2626")),
    ("popup_tbase_bottom", lambda: tbase("bottom")),
    ("popup_tbase_center", lambda: tbase("center")),
    ("popup_tbase_top", lambda: tbase("top")),
    ("popup_top", popup_top),
]


def main():
    write_sheet(HERE, 512, 512, [(n, fn()) for n, fn in FRAMES])


if __name__ == "__main__":
    main()
