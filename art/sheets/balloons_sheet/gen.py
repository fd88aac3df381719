#!/usr/bin/env python3
"""Writes the Chat balloons: the panel under the four answer buttons ("balloon_bottom") and the two
speech balloons, the housemate's on the left ("balloon_sx", tail at the bottom left) and the
player's on the right ("balloon_dx", tail at the bottom right).

A speech balloon's body is 180 x 100 with its centre at (90, 50): room for three 50-point icons
60 points apart. The tail's tip is 42 points in from the outer side, at the bottom edge.
Run: python3 art/sheets/balloons_sheet/gen.py; the SVGs it writes are committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#2a1f3d"


def svg(w, h, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, "\n".join(body)))


WHITE_GRAD = ('<linearGradient id="wb" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#ffffff"/>'
              '<stop offset="1" stop-color="#dfe6f5"/></linearGradient>')


def speech(mirror, rim):
    w, h = 184, 128
    # body from (4,4) to (180,102), tail from the bottom edge down to (42, 124)
    d = ("M34 4 H150 Q180 4 180 34 V72 Q180 102 150 102 H66 Q58 114 42 124 Q48 112 44 102 H34 "
         "Q4 102 4 72 V34 Q4 4 34 4 Z")
    flip = ' transform="translate(%d 0) scale(-1 1)"' % w if mirror else ""
    body = ['<g%s>' % flip,
            '<path d="%s" fill="#000" opacity="0.25" transform="translate(2 3)"/>' % d,
            '<path d="%s" fill="url(#wb)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, INK),
            '<rect x="11" y="11" width="162" height="84" rx="22" fill="none" stroke="%s" stroke-width="2" opacity="0.7"/>' % rim,
            '</g>',
            '<path d="M46 17 Q22 15 17 38" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>',
            ]
    return svg(w, h, WHITE_GRAD, body)


def bottom():
    w, h = 380, 100
    # the small tail points up at the player, who stands 100 points right of the centre
    d = ("M20 16 H272 L290 2 L300 16 H360 Q376 16 376 32 V80 Q376 96 360 96 H20 Q4 96 4 80 V32 Q4 16 20 16 Z")
    defs = WHITE_GRAD + ('<linearGradient id="neon" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ff2d95"/>'
                         '<stop offset="1" stop-color="#27e1ff"/></linearGradient>')
    body = ['<path d="%s" fill="#000" opacity="0.25" transform="translate(2 3)"/>' % d[:],
            '<path d="%s" fill="url(#wb)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (d, INK),
            '<rect x="12" y="23" width="356" height="66" rx="12" fill="none" stroke="url(#neon)" stroke-width="2.5"/>']
    return svg(w, h, defs, body)


def main():
    files = {"balloon_bottom": bottom(), "balloon_dx": speech(True, "#27e1ff"), "balloon_sx": speech(False, "#ff2d95")}
    for name, text in files.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(HERE, "sheet.json"), "w") as f:
        json.dump({"sheetContentWidth": 384, "sheetContentHeight": 318, "frames": list(files)}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
