#!/usr/bin/env python3
"""Review mock-ups: places the interface frames as the screens do, so we can see that they fit.

Run: python3 art/sheets/gui_sheet/mock.py OUT_DIR   (writes house.png, popups.png, start.png,
activities.png and minigame.png at 2x). Needs rsvg-convert; FONTCONFIG_FILE as for any preview.
Positions follow LAYOUT.md beside this file.
"""

import base64
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(os.path.dirname(HERE))
SHEETS = {"gui": "gui_sheet", "gui2": "gui2_sheet", "popups": "popups_sheet", "catalog": "catalog_sheet"}
ZOOM = 2

_cache = {}


def svg_size(p):
    import re
    head = open(p).read(400)
    w = re.search(r'width="([\d.]+)"', head).group(1)
    h = re.search(r'height="([\d.]+)"', head).group(1)
    return float(w), float(h)


def png_uri(p):
    """The picture rendered at 2x, as a data URI (librsvg will not follow file links here)."""
    if p not in _cache:
        with tempfile.NamedTemporaryFile(suffix=".png") as t:
            subprocess.run(["rsvg-convert", "-z", str(ZOOM), p, "-o", t.name], check=True)
            _cache[p] = "data:image/png;base64," + base64.b64encode(open(t.name, "rb").read()).decode()
    return _cache[p]


def frame_path(sheet, name):
    return os.path.join(ART, "sheets", SHEETS[sheet], name + ".svg")


class Mock:
    def __init__(self, w, h, bg="#000"):
        self.w, self.h = w, h
        self.items = ['<rect width="%s" height="%s" fill="%s"/>' % (w, h, bg)]

    def pic(self, p, cx, cy, w=None, h=None, extra="", tint=None):
        if not os.path.exists(p):
            return self
        if tint:
            # a multiplicative tint, as the engine's setFillColor does
            r, g, b = (int(tint[i:i + 2], 16) / 255 for i in (1, 3, 5))
            fid = "t%d" % len(self.items)
            self.items.append('<filter id="%s"><feColorMatrix type="matrix" values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 '
                              '0 0 0 1 0"/></filter>' % (fid, r, g, b))
            extra += ' filter="url(#%s)"' % fid
        fw, fh = svg_size(p)
        w = fw if w is None else w
        h = fh if h is None else h
        self.items.append('<image href="%s" x="%s" y="%s" width="%s" height="%s" preserveAspectRatio="none"%s/>'
                          % (png_uri(p), cx - w / 2, cy - h / 2, w, h, extra))
        return self

    def frame(self, sheet, name, cx, cy, sx=1.0, sy=None, w=None, h=None, extra="", tint=None):
        p = frame_path(sheet, name)
        fw, fh = svg_size(p)
        sy = sx if sy is None else sy
        return self.pic(p, cx, cy, w if w is not None else fw * sx, h if h is not None else fh * sy, extra, tint)

    def top(self, sheet, name, cx, top, w=None, h=None):
        fw, fh = svg_size(frame_path(sheet, name))
        h = fh if h is None else h
        return self.frame(sheet, name, cx, top + h / 2, w=w, h=h)

    def text(self, x, y, s, size, weight=700, fill="#fff", anchor="middle", emboss=True, family="Orbitron"):
        t = ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" text-anchor="%s" '
             'fill="%s"%s>%s</text>')
        if emboss:
            self.items.append(t % (x + 0.7, y + 0.9, family, weight, size, anchor, "#000", ' opacity="0.45"', s))
        self.items.append(t % (x, y, family, weight, size, anchor, fill, "", s))
        return self

    def raw(self, s):
        self.items.append(s)
        return self

    def leds(self, x, y, w, h, frac, scale=1.0):
        n = -(-w // 4)
        lit = int(frac * n)
        g = ['<g transform="translate(%s %s) scale(%s)">' % (x, y, scale)]
        for i in range(n):
            g.append('<rect x="%s" y="0" width="3" height="%s" fill="#fff" opacity="%s"/>'
                     % (i * 4, h, 1 if i < lit else 0.3))
        g.append("</g>")
        return self.raw("".join(g))

    def save(self, out):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">%s</svg>'
               % (self.w, self.h, self.w, self.h, "".join(self.items)))
        src = out[:-4] + ".svg"
        with open(src, "w") as fh:
            fh.write(svg)
        subprocess.run(["rsvg-convert", "-z", str(ZOOM), src, "-o", out], check=True)
        os.remove(src)


def house(out):
    m = Mock(320, 480, "#150929")
    img = lambda n: os.path.join(ART, "images", n + ".svg")
    m.pic(img("room_1"), 160, 271 - 359 / 2, 380, 359)
    m.pic(img("vignette"), 160, 271 - 359 / 2, 380, 359)
    # top bar
    m.top("gui", "top_bar_base", 160, 0)
    m.frame("gui", "btn_energy", 59, 22)
    m.text(38, 29.5, "3/5", 20, 500, emboss=False, anchor="start")
    m.text(117, 26, "in 29:59", 11, 500, emboss=False, anchor="start")
    m.frame("gui", "btn_coins", 228, 22)
    m.text(208, 26.5, "10.999", 13, 500, emboss=False, anchor="start")
    m.frame("gui", "btn_bar_settings", 300, 22)
    m.frame("gui", "title_base", 160, 62, 1.1, 1.0)
    m.text(160, 66.5, "SOGGIORNO", 12, 700)
    # the player on the shadow, with the name plate
    m.frame("gui", "avatar_shadow", 236, 244)
    m.raw('<rect x="200" y="100" width="72" height="142" rx="30" fill="#fff" opacity="0.25"/>')
    m.frame("gui", "name_base", 236, 258)
    m.text(236, 262.5, "GIULIA", 12, 700)
    # statistic buttons
    for k, (axis, title, v) in enumerate((("popolarita", "POPOLARITA'", 0.8), ("fascino", "FASCINO", 0.55),
                                          ("simpatia", "SIMPATIA", 0.3))):
        cy = 110 + 63 * k
        m.frame("gui", "btn_" + axis, 82, cy)
        m.frame("gui", "icon_" + axis, 22, cy - 1, 0.82)
        m.text(46, cy - 8, title, 12, 700, anchor="start")
        m.leds(45, cy + 3.5, 52, 12, v, 1.2)
        m.frame("gui", "icon_play", 145, cy + 10)
    # guest area
    m.top("gui2", "guests_base", 160, 271)
    for cx, t in ((62, "20 CONCORRENTI"), (173, "2 NOMINATI"), (271, "0 ELIMINATI")):
        m.text(cx, 288, t, 8, 700)
    for i, (name, nom, act, tint) in enumerate((("Tu", False, True, "#99e6ff"), ("MARCO", True, True, None),
                                                ("SARA", False, True, None), ("LEO", False, False, "#8c8c8c"))):
        cx = 5 + 37 + 76 * i
        cy = 297 + 55
        m.raw('<rect x="%s" y="%s" width="64" height="98" fill="%s"/>' % (cx - 32, cy - 49,
                                                                          ["#3fa", "#e84", "#48f", "#a6c"][i]))
        m.raw('<circle cx="%s" cy="%s" r="24" fill="#ffe0c2" stroke="#2a1f3d" stroke-width="2"/>' % (cx, cy - 18))
        m.frame("gui", "guest_base", cx, cy, tint=tint)
        m.text(cx, cy + 29, name, 10, 700, "#fff" if tint else "#1b2466", emboss=bool(tint))
        m.frame("gui", "icon_popolarita", cx - 26, cy + 41.5, 0.82)
        m.leds(cx - 15, cy + 35.5, 52, 12, [0.9, 0.4, 0.6, 0.2][i])
        if act:
            m.frame("gui", "guest_badge_nominated" if nom else "guest_badge", cx + 30, cy - 47)
            m.text(cx + 30, cy - 42.5, str(i + 1), 13, 700)
    # bottom bar
    m.frame("gui", "bar_bottom", 160, 480 - 38, w=380, h=76)
    m.text(160, 427, "SEI AL 1° POSTO", 14, 500, emboss=False)
    m.frame("gui", "btn_menu", 36, 440)
    m.frame("gui", "badge", 60, 418)
    m.text(59.5, 425.5, "19", 20, 900, emboss=False)
    m.frame("gui", "btn_day", 284, 440)
    m.text(284, 436, "GIORNO", 10, 500, emboss=False)
    m.text(284, 461, "100", 28, 500)
    m.frame("gui", "timeline_base", 160, 473)
    m.frame("gui", "timeline_indicator", 10 + 8 + 284 * 0.42, 467)
    m.save(out)


def popups(out):
    m = Mock(640, 480, "#1a1036")
    m.raw('<rect width="640" height="480" fill="#000033" opacity="0.6"/>')

    def popup(cx, y0, title, mid, text=None, close=True, ok=True, cancel=False):
        th = svg_size(frame_path("popups", "popup_top"))[1]
        bh = svg_size(frame_path("popups", "popup_bottom"))[1]
        m.top("popups", "popup_top", cx, y0)
        m.top("popups", "popup_center", cx, y0 + th - 5, h=mid)
        m.top("popups", "popup_bottom", cx, y0 + th - 5 + mid - 5)
        height = th + mid + bh - 10
        content = y0 + th - 5
        m.text(cx, y0 + 44 + 7, title, 20, 700)
        if text:
            m.top("popups", "popup_tbase_top", cx, content)
            m.top("popups", "popup_tbase_center", cx, content + 6, h=mid - 6)
            m.top("popups", "popup_tbase_bottom", cx, content + mid)
            for i, line in enumerate(text):
                m.text(cx, content + 22 + 17 * i, line, 14, 700, "#1b2466", emboss=False, family="DejaVu Sans")
        if close:
            m.frame("popups", "button_close", cx + 136, y0 + 16)
        if ok:
            okx = cx + 55 if cancel else cx
            m.frame("popups", "button_confirm", okx, y0 + height - 2)
            m.text(okx, y0 + height + 4, "OK", 16, 900)
        if cancel:
            m.frame("popups", "button_cancel", cx - 67, y0 + height - 2)
            m.text(cx - 67, y0 + height + 4, "ANNULLA", 16, 900)
        return content

    popup(160, 30, "Ricarica energia", 60, ["Ricarica subito la tua energia", "portandola di nuovo a 5", "per 50 VUZavud."],
          cancel=True)
    c = popup(160, 230, "BEN FATTO!", 75 + 45 * 2)
    m.frame("popups", "popup_display_blue", 160, c + 28)
    m.text(40, c + 33, "PUNTI", 14, 900, anchor="start")
    m.text(280, c + 33, "12500", 14, 900, anchor="end")
    for k, (disp, icon, name, g) in enumerate((("red", "popolarita", "POPOLARITA'", 5),
                                               ("green", "fascino", "FASCINO", 5))):
        y = c + 90 + 45 * k - 16
        m.frame("popups", "popup_display_" + disp, 160, y)
        m.frame("gui", "icon_" + icon, 44, y, 1.1)
        m.text(62, y + 5, name, 14, 900, anchor="start")
        m.text(280, y + 5, "+%d" % g, 14, 900, anchor="end")
    c = popup(480, 60, "DURoza Store", 165)
    for i, (coins, price) in enumerate((("140", "0,90 €"), ("320", "1,79 €"), ("740", "2,69 €"), ("2.510", "3,59 €"))):
        y = c + 18 + 40 * i
        m.frame("popups", "popup_buy_coins", 480, y)
        m.text(400, y + 5, coins, 14, 500, anchor="end")
        m.frame("gui", "icon_coins", 416, y)
        m.text(590, y + 5, price, 14, 500, anchor="end")
    m.save(out)


def start(out):
    m = Mock(320, 480, "#000")
    m.pic(os.path.join(ART, "images", "logo.svg"), 160, 190, 380, 400)
    m.frame("gui2", "fx_light", 160, 370, extra=' style="mix-blend-mode:screen"')
    m.frame("gui", "btn_base", 160, 370)
    m.text(72, 379, "Continua", 24, 500, anchor="start")
    m.frame("gui", "btn_play", 227, 370)
    m.frame("gui", "btn_credits", 28, 28)
    m.frame("gui", "btn_settings", 292, 28)
    for x, n in ((40, "btn_facebook"), (100, "btn_twitter"), (160, "btn_connect"), (280, "btn_leaderboards")):
        m.frame("gui", n, x, 480 - 32)
    m.save(out)


def activities(out):
    m = Mock(320, 290, "#4a5fa8")
    for i, (g, title, desc, hexes, cost, tint) in enumerate((
            ("memory", "MEMORY", ["Accoppia i simboli, ma", "occhio al tempo."], "111", 2, "#ff6b9a"),
            ("doors", "PORTE SEGRETE", ["Memorizza le porte", "che si aprono."], "110", 1, "#6be0ff"))):
        y0 = 20 + 125 * i
        m.frame("gui2", g, 56, y0 + 56)
        m.frame("gui", "btn_minigame_base", 160, y0 + 58, tint=tint)
        for k, axis in enumerate(("popolarita", "fascino", "simpatia")):
            m.frame("gui", "exa_" + axis + ("" if hexes[k] == "1" else "_off"), 128 + 28 * k, y0 + 92)
        m.text(236, y0 + 100, str(cost), 20, 500, anchor="end", emboss=False)
        m.frame("gui", "icon_energy_white", 248, y0 + 93)
        m.frame("gui", "btn_minigame_play", 290, y0 + 56)
        m.text(116, y0 + 32, title, 14, 700, anchor="start")
        for k, line in enumerate(desc):
            m.text(116, y0 + 50 + 15 * k, line, 12, 700, anchor="start", family="DejaVu Sans")
    m.save(out)


def minigame(out):
    m = Mock(320, 160, "#6b6f80")
    m.top("gui2", "minigame_bar", 160, 0)
    m.leds(82, 11, 220, 26, 0.45)
    m.frame("gui2", "minigame_max", 304, 24, tint="#b3b3b3")
    m.frame("gui2", "minigame_clock", 38, 41)
    m.text(37, 42, "LIVELLO", 10, 500, emboss=False)
    m.text(37, 68, "12", 28, 500)
    m.text(160, 62, "PORTE SEGRETE", 12, 700)
    m.frame("gui", "title_close", 260, 58, 1.4)
    m.save(out)


def diary(out):
    m = Mock(560, 480, "#1a1036")
    m.raw('<rect width="240" height="480" fill="rgb(184,184,184)"/>')
    m.top("gui", "diario_bar", 120, 0)
    m.text(120, 25, "DIARIO DELLA CASA", 14, 700)
    for i, player in enumerate((True, False, False, True, False)):
        y0 = 44 + 72 * i
        m.raw('<rect x="1" y="%s" width="238" height="68" fill="%s"/>' % (y0 + 2, "rgb(153,230,255)" if player else "#fff"))
        m.raw('<rect x="3" y="%s" width="64" height="64" fill="%s"/>' % (y0 + 4, ["#f5a", "#5cf", "#fc4", "#8e6", "#a8f"][i]))
        m.raw('<circle cx="35" cy="%s" r="24" fill="#ffe0c2" stroke="#2a1f3d" stroke-width="2"/>' % (y0 + 38))
        m.frame("gui", "diario_frame", 120, y0 + 36, tint="#99e6ff" if player else None)
        m.text(80, y0 + 17, "%d° GIORNO" % (42 - i), 12, 900, "#1d4ed8", anchor="start", emboss=False)
        m.text(80, y0 + 38, "GIULIA ha vinto a Memory" if player else "MARCO ha litigato con SARA", 11, 700,
               "#000", anchor="start", emboss=False, family="DejaVu Sans")
    # the end-of-edition popup beside it
    cx, y0, mid = 400, 0, 305
    m.top("popups", "popup_top", cx, y0)
    m.top("popups", "popup_center", cx, y0 + 71, h=mid)
    m.top("popups", "popup_bottom", cx, y0 + 71 + mid - 5)
    c = y0 + 71
    m.pic(os.path.join(ART, "images", "bg_vittoria.svg"), cx, c - 16 + 150, 286, 300)
    m.raw('<rect x="%s" y="%s" width="60" height="150" rx="26" fill="#fff" opacity="0.5"/>' % (cx - 30, c + 194 - 150))
    m.text(cx, y0 + 51, "HAI VINTO!", 20, 700)
    m.text(cx, c - 16 + 278 + 7, "PUNTI: 17000", 20, 700)
    m.text(cx, c + 287 + 14, "DILLO A TUTTI I TUOI AMICI E", 12, 700, "#1b2466", emboss=False)
    m.text(cx, c + 287 + 30, "RICOMINCIA UNA NUOVA PARTITA!", 12, 700, "#1b2466", emboss=False)
    m.frame("popups", "button_close", cx + 136, y0 + 16)
    m.save(out)


def credits(out):
    # the credits popup, and below it the character screen's two stretched banners
    m = Mock(380, 568, "#1a1036")
    m.raw('<rect width="380" height="568" fill="#000033" opacity="0.6"/>')
    cx, y0, mid = 190, 30, 200
    m.top("popups", "popup_top", cx, y0)
    m.top("popups", "popup_center", cx, y0 + 71, h=mid)
    m.top("popups", "popup_bottom", cx, y0 + 71 + mid - 5)
    c = y0 + 71
    m.text(cx, y0 + 51, "Credits", 20, 700)
    for i, line in enumerate(("Quivera - The Reality Game", "Ver.1.5", "", "sviluppato da")):
        m.text(cx, c + 20 + 17 * i, line, 13, 500, "#1b2466", emboss=False)
    m.pic(os.path.join(ART, "images", "loghi_credits.svg"), cx, c + 115, 265, 50)
    m.frame("popups", "popup_buy_coins", cx, c + 170)
    m.text(cx, c + 175, "LE NOSTRE APP", 14, 500)
    m.frame("popups", "button_close", cx + 136, y0 + 16)
    m.frame("popups", "button_confirm", cx, y0 + 76 + mid + 36 - 10 - 2)
    m.text(cx, y0 + 76 + mid + 36 - 10 + 4, "OK", 16, 900)
    m.frame("popups", "popup_display_red", 190, 420, w=380, h=38)
    m.text(190, 426, "NOMINATO", 16, 500)
    m.frame("popups", "popup_display_black", 190, 470, w=380, h=38)
    m.text(190, 476, "ELIMINATO", 16, 500)
    m.pic(os.path.join(ART, "images", "spinner_hover.svg"), 190, 525, 80, 80)
    m.save(out)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for fn in (house, popups, start, activities, minigame, diary, credits):
        fn(os.path.join(out, fn.__name__ + ".png"))


if __name__ == "__main__":
    main()
