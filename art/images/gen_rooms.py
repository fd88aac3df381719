#!/usr/bin/env python3
"""Writes the four rooms of the house, room_N.svg, and their short-screen versions room_scaled_N.svg.

The house screen puts a room's bottom edge 209 points above the visible bottom, so on a short
(480-point) screen its top 88 points are hidden under the top bar. The short-screen version is
the same room shrunk by 0.76 about its bottom centre (the player's figure shrinks by the same
factor there), so the whole room still shows in the 271 visible points; walls and floor are drawn
oversized so the shrunk room keeps its edges covered. Run: python3 gen_rooms.py
"""
import math
import os

W, H = 380, 359
FLOOR = 252          # where the back wall meets the floor
SCALED = 0.76
INK = '#2a1f3d'      # outline colour of every drawn object
CYAN_LENS = '#27e1ff'
HERE = os.path.dirname(os.path.abspath(__file__))


def r(x, y, w, h, fill, rx=0, sw=2.5, stroke=INK, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}'
            f' stroke-linejoin="round"{extra}/>')


def p(d, fill, sw=2.5, stroke=INK, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<path d="{d}" fill="{fill}"{s} stroke-linejoin="round" stroke-linecap="round"{extra}/>'


def c(cx, cy, rad, fill, sw=2.5, stroke=INK, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<circle cx="{cx}" cy="{cy}" r="{rad}" fill="{fill}"{s}{extra}/>'


def e(cx, cy, rx, ry, fill, sw=2.5, stroke=INK, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{extra}/>'


def hl(x, y, w, h, rx=0, o=0.35):
    """A top-left highlight strip: light comes from the top left."""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="#ffffff" opacity="{o}"/>'


def neon(d, colour, width=4):
    """A neon tube: a blurred glow under a bright core."""
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width * 2.5}" '
            f'stroke-linecap="round" stroke-linejoin="round" opacity="0.55" filter="url(#glow)"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width * 0.35}" '
            f'stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>')


DEFS = f'''<defs>
  <filter id="glow" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="4"/></filter>
  <filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
  <linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff6d8" stop-opacity="0.55"/>
    <stop offset="1" stop-color="#fff6d8" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="beamc" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#27e1ff" stop-opacity="0.45"/>
    <stop offset="1" stop-color="#27e1ff" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="beamm" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ff2d95" stop-opacity="0.45"/>
    <stop offset="1" stop-color="#ff2d95" stop-opacity="0"/>
  </linearGradient>
  <radialGradient id="pool" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/>
    <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="screen" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#27e1ff"/><stop offset="0.55" stop-color="#6a2fa8"/>
    <stop offset="1" stop-color="#ff2d95"/>
  </linearGradient>
  <linearGradient id="night" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#0b1033"/><stop offset="1" stop-color="#3b1c6e"/>
  </linearGradient>
  <linearGradient id="mirror" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#d8f6ff"/><stop offset="0.5" stop-color="#8fc9e8"/>
    <stop offset="1" stop-color="#5a7fc0"/>
  </linearGradient>
  <linearGradient id="floorfade" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#000000" stop-opacity="0.35"/>
    <stop offset="0.3" stop-color="#000000" stop-opacity="0"/>
  </linearGradient>
</defs>'''


def shell(wall_top, wall_bottom, floor_a, floor_b, pattern=''):
    """Back wall and floor, oversized so the shrunk version stays covered."""
    x0, x1, y0 = -420, W + 420, -260
    out = [f'<linearGradient id="wall" x1="0" y1="0" x2="0.35" y2="1" gradientUnits="objectBoundingBox">'
           f'<stop offset="0" stop-color="{wall_top}"/><stop offset="1" stop-color="{wall_bottom}"/>'
           f'</linearGradient>',
           f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{FLOOR - y0}" fill="url(#wall)"/>',
           pattern,
           # light from the top left washes the wall
           f'<ellipse cx="40" cy="40" rx="260" ry="170" fill="url(#pool)"/>',
           # The floor starts under the skirting board: where the shrunk room's wall and floor meet
           # between two pixel rows, edges that only touch would leave a see-through seam.
           f'<rect x="{x0}" y="{FLOOR - 4}" width="{x1 - x0}" height="{H + 14 - FLOOR}" fill="{floor_a}"/>']
    # floor boards converge on a point above the middle of the wall
    vx, vy = W / 2, FLOOR - 260
    for i in range(-16, 17):
        xa = W / 2 + i * 34
        xb = vx + (xa - vx) * (H + 10 - vy) / (FLOOR - vy)
        out.append(f'<line x1="{xa}" y1="{FLOOR}" x2="{xb:.1f}" y2="{H + 10}" stroke="{floor_b}" stroke-width="2"/>')
    y, step = FLOOR + 12, 12
    while y < H + 10:
        out.append(f'<line x1="{x0}" y1="{y:.1f}" x2="{x1}" y2="{y:.1f}" stroke="{floor_b}" stroke-width="1.5" opacity="0.7"/>')
        step *= 1.35
        y += step
    out.append(f'<rect x="{x0}" y="{FLOOR}" width="{x1 - x0}" height="{H + 10 - FLOOR}" fill="url(#floorfade)"/>')
    # skirting board with a thin cyan neon line on top
    out.append(f'<rect x="{x0}" y="{FLOOR - 8}" width="{x1 - x0}" height="8" fill="#120c2e"/>')
    out.append(f'<rect x="{x0}" y="{FLOOR - 9}" width="{x1 - x0}" height="2" fill="#27e1ff" opacity="0.8"/>')
    return '\n'.join(out)


def ceiling_truss(lights):
    """A studio lighting truss along the ceiling; lights = [(x, beam gradient id)]."""
    out = [f'<rect x="-420" y="-260" width="1220" height="276" fill="#0b1033" opacity="0.55"/>']
    # Above the picture's top, only seen in the shrunk version: the studio grid of the ceiling,
    # with a second rig, its hangers and a row of small lamps, so the dark above is a ceiling.
    out.append(r(-420, -92, 1220, 8, '#2c3050', sw=2))
    for x in range(-420, 800, 20):
        out.append(f'<path d="M{x} -92 L{x + 10} -84 L{x + 20} -92" fill="none" stroke="#4b5075" stroke-width="1.5"/>')
    for x in range(-400, 800, 120):
        out.append(f'<line x1="{x}" y1="-84" x2="{x}" y2="8" stroke="#2c3050" stroke-width="2"/>')
    for k, x in enumerate(range(-380, 800, 60)):
        colour = ('#fff6d8', '#ff2d95', '#27e1ff')[k % 3]
        out.append(c(x, -78, 5, colour, sw=0, stroke=None, extra=' opacity="0.35" filter="url(#glow)"'))
        out.append(e(x, -80, 5, 3, '#4b5075', sw=1.5))
        out.append(e(x, -78, 3.5, 1.5, colour, sw=0, stroke=None))
    out.append(r(-420, 8, 1220, 10, '#3a3f5e', sw=2))
    for x in range(-420, 800, 20):
        out.append(f'<path d="M{x} 8 L{x + 10} 18 L{x + 20} 8" fill="none" stroke="#6b7196" stroke-width="1.5"/>')
    for x, g in lights:
        out.append(f'<path d="M{x - 10} 34 L{x - 70} {FLOOR + 40} L{x + 70} {FLOOR + 40} L{x + 10} 34 Z" fill="url(#{g})"/>')
    for x, g in lights:
        out.append(r(x - 2, 16, 4, 8, '#3a3f5e', sw=1.5))
        out.append(p(f'M{x - 12} 22 L{x + 12} 22 L{x + 9} 36 L{x - 9} 36 Z', '#4b5075', sw=2))
        colour = {'beam': '#fff6d8', 'beamc': '#27e1ff', 'beamm': '#ff2d95'}[g]
        out.append(e(x, 36, 9, 3, colour, sw=1.5))
    return '\n'.join(out)


def spy_camera(x, y):
    """The show's camera on the wall, watching the room: a reality house is never unobserved."""
    return '\n'.join([
        f'<path d="M{x + 16} {y - 10} L{x + 16} {y - 2} L{x + 8} {y + 2}" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>',
        f'<rect x="{x + 10}" y="{y - 13}" width="12" height="5" rx="2" fill="#4b5075" stroke="{INK}" stroke-width="2"/>',
        f'<g transform="rotate(-24 {x} {y + 4})">',
        r(x - 14, y - 3, 26, 14, '#e6ecf7', rx=4, sw=2.2),
        r(x - 20, y - 1, 7, 10, '#4b5075', rx=2, sw=2),
        c(x - 21, y + 4, 3, CYAN_LENS, sw=1.5),
        hl(x - 11, y - 1, 16, 3, 1.5, 0.8),
        c(x + 7, y + 4, 2.4, '#ff2d95', sw=0, stroke=None, extra=' filter="url(#glow)"'),
        c(x + 7, y + 4, 1.6, '#ff5cab', sw=0, stroke=None),
        '</g>'])


def floor_shadow(cx, w):
    return f'<ellipse cx="{cx}" cy="{FLOOR + 4}" rx="{w / 2}" ry="7" fill="#000" opacity="0.3"/>'


# ---------------------------------------------------------------- kitchen

def kitchen():
    tiles = []
    for yy in range(118, 170, 13):
        tiles.append(f'<line x1="-420" y1="{yy}" x2="800" y2="{yy}" stroke="#3d5aa8" stroke-width="1.5"/>')
    for xx in range(-420, 800, 16):
        for k, yy in enumerate(range(118, 170, 13)):
            off = 8 if k % 2 else 0
            tiles.append(f'<line x1="{xx + off}" y1="{yy}" x2="{xx + off}" y2="{yy + 13}" stroke="#3d5aa8" stroke-width="1.5"/>')
    pattern = (f'<rect x="-420" y="118" width="1220" height="52" fill="#2c4490"/>' + ''.join(tiles))
    out = [shell('#1b2466', '#2b2f7a', '#3a2458', '#2a1846', pattern)]
    out.append(ceiling_truss([(70, 'beam'), (300, 'beamc')]))
    # fridge
    out.append(floor_shadow(62, 92))
    out.append(r(18, 62, 88, 192, '#e6ecf7', rx=10))
    out.append(r(18, 62, 88, 68, '#ffffff', rx=10))
    out.append(f'<line x1="18" y1="130" x2="106" y2="130" stroke="{INK}" stroke-width="2.5"/>')
    out.append(hl(24, 68, 8, 56, 4, 0.8))
    out.append(r(92, 84, 6, 30, '#b3bdd6', rx=3, sw=2))
    out.append(r(92, 142, 6, 44, '#b3bdd6', rx=3, sw=2))
    out.append(p('M40 92 c-6 -8 -16 0 -8 8 l8 8 l8 -8 c8 -8 -2 -16 -8 -8 z', '#ff2d95', sw=1.5))
    out.append(p('M62 150 l3 7 l8 0 l-6 5 l2 8 l-7 -4 l-7 4 l2 -8 l-6 -5 l8 0 z', '#ffc93c', sw=1.5))
    out.append(r(36, 178, 22, 16, '#27e1ff', rx=2, sw=1.5))
    out.append(p('M104 240 L106 250 L18 250', 'none', sw=0))
    out.append(r(18, 236, 88, 18, '#b3bdd6', rx=4))
    # base cabinets and worktop
    out.append(floor_shadow(243, 262))
    out.append(r(112, 172, 262, 80, '#4a2590'))
    for x in (112, 178, 244, 310):
        out.append(r(x + 4, 180, 58, 66, '#5a31a6', rx=4, sw=2))
        out.append(r(x + 27, 186, 12, 4, '#ffc93c', rx=2, sw=1.2))
        out.append(hl(x + 7, 183, 52, 4, 2, 0.25))
    out.append(r(108, 164, 270, 12, '#f1f4fb', rx=3))
    out.append(hl(112, 166, 250, 3, 1, 0.9))
    # sink and tap
    out.append(r(140, 162, 56, 6, '#9aa6c4', rx=2, sw=2))
    out.append(p('M160 162 L160 140 Q160 132 170 132 L182 132 L182 140', 'none', sw=4, stroke='#b3bdd6'))
    out.append(p('M160 162 L160 140 Q160 132 170 132 L182 132 L182 140', 'none', sw=1.2, stroke=INK))
    # hob with glowing rings and a pot
    out.append(r(282, 160, 76, 6, '#1d1538', rx=2, sw=2))
    out.append(e(300, 160, 12, 2.5, 'none', sw=2, stroke='#ff2d95'))
    out.append(r(322, 128, 34, 30, '#27e1ff', rx=4))
    out.append(r(318, 124, 42, 7, '#1ba9c4', rx=3, sw=2))
    out.append(hl(326, 134, 5, 18, 2, 0.5))
    for k, x in enumerate((330, 340, 350)):
        out.append(f'<path d="M{x} 116 q-5 -8 0 -14 q5 -7 0 -14" fill="none" stroke="#ffffff" '
                   f'stroke-width="2" stroke-linecap="round" opacity="{0.55 - k * 0.12}"/>')
    # hood above the hob
    out.append(p('M296 36 L344 36 L344 74 L372 100 L268 100 L296 74 Z', '#6b7196'))
    out.append(hl(300, 40, 6, 32, 2, 0.3))
    # wall cupboards over the sink
    out.append(r(116, 30, 120, 62, '#5a31a6', rx=4))
    out.append(f'<line x1="176" y1="30" x2="176" y2="92" stroke="{INK}" stroke-width="2.5"/>')
    out.append(r(166, 76, 4, 10, '#ffc93c', rx=2, sw=1.2))
    out.append(r(182, 76, 4, 10, '#ffc93c', rx=2, sw=1.2))
    out.append(hl(120, 34, 52, 4, 2, 0.3))
    # neon coffee cup on the wall
    out.append(neon('M246 50 L246 76 Q246 86 256 86 L266 86 Q276 86 276 76 L276 50 Z M276 58 Q286 58 286 66 Q286 74 276 74', '#27e1ff', 3))
    out.append(neon('M254 44 q-4 -6 0 -10 M268 44 q-4 -6 0 -10', '#ff2d95', 2.5))
    # fruit bowl and a kettle on the worktop
    out.append(c(222, 150, 7, '#ff4d6d', sw=2))
    out.append(c(234, 148, 7, '#a3e635', sw=2))
    out.append(c(228, 140, 6, '#ffc93c', sw=2))
    out.append(p('M210 150 L246 150 Q244 164 228 164 Q212 164 210 150 Z', '#27e1ff', sw=2))
    out.append(p('M118 164 L120 138 Q130 130 140 138 L142 164 Z', '#ff2d95', sw=2))
    out.append(p('M140 144 Q150 146 146 158', 'none', sw=2.5))
    out.append(hl(122, 140, 4, 16, 2, 0.5))
    out.append(spy_camera(358, 40))
    return '\n'.join(out)


# ---------------------------------------------------------------- living room

def living():
    stripes = ''.join(f'<rect x="{x}" y="-260" width="18" height="{FLOOR + 260}" fill="#ffffff" opacity="0.04"/>'
                      for x in range(-420, 800, 44))
    out = [shell('#3b1c6e', '#4d2690', '#241747', '#170f33', stripes)]
    out.append(ceiling_truss([(40, 'beamm'), (190, 'beam'), (340, 'beamc')]))
    # wall screen with the show's colours
    out.append(r(28, 62, 124, 80, '#1a1030', rx=6))
    out.append(r(35, 69, 110, 66, 'url(#screen)', rx=3, sw=1.5))
    out.append(p('M90 80 l6 13 l14 2 l-10 10 l3 14 l-13 -7 l-13 7 l3 -14 l-10 -10 l14 -2 z', '#ffffff', sw=1.5, extra=' opacity="0.9"'))
    out.append(f'<path d="M40 72 L70 72 L48 100 Z" fill="#ffffff" opacity="0.18"/>')
    out.append(r(84, 142, 12, 8, '#1a1030', sw=2))
    # a neon "live" dot and ring beside the screen
    out.append(neon('M172 74 m-14 0 a14 14 0 1 0 28 0 a14 14 0 1 0 -28 0', '#ff2d95', 3))
    out.append(c(172, 74, 5, '#ff2d95', sw=0, stroke=None))
    # plant
    out.append(floor_shadow(20, 40))
    out.append(p('M6 222 L34 222 L30 252 L10 252 Z', '#ffc93c'))
    for d in ('M20 222 Q4 196 -6 184', 'M20 222 Q14 180 20 160', 'M20 222 Q30 186 44 176', 'M20 222 Q34 204 50 204'):
        out.append(p(d, 'none', sw=7, stroke='#2f9e5a'))
        out.append(p(d, 'none', sw=2, stroke='#7be08f'))
    # sofa
    out.append(floor_shadow(250, 220))
    out.append(r(150, 150, 200, 62, '#ff2d95', rx=16))
    out.append(hl(160, 156, 120, 6, 3, 0.3))
    out.append(r(136, 186, 228, 50, '#d81f7c', rx=12))
    out.append(r(136, 176, 30, 66, '#ff2d95', rx=12))
    out.append(r(334, 176, 30, 66, '#ff2d95', rx=12))
    out.append(r(166, 192, 82, 18, '#ff5cab', rx=8, sw=2))
    out.append(r(252, 192, 82, 18, '#ff5cab', rx=8, sw=2))
    out.append(r(150, 236, 8, 16, INK, sw=0, stroke=None))
    out.append(r(342, 236, 8, 16, INK, sw=0, stroke=None))
    # cushions
    out.append(p('M176 186 L178 162 L208 160 L212 186 Z', '#27e1ff', sw=2))
    out.append(p('M296 186 L294 160 L324 164 L326 186 Z', '#ffc93c', sw=2))
    # floor lamp
    out.append(floor_shadow(366, 30))
    out.append(f'<line x1="366" y1="96" x2="366" y2="250" stroke="{INK}" stroke-width="3"/>')
    out.append(e(366, 250, 14, 4, '#3a3f5e', sw=2))
    out.append(p('M350 96 L382 96 L374 70 L358 70 Z', '#27e1ff'))
    out.append(f'<path d="M350 96 L330 160 L402 160 L382 96 Z" fill="#27e1ff" opacity="0.12"/>')
    # rug where the player stands
    out.append(e(215, 318, 150, 24, '#6a2fa8', sw=2.5))
    out.append(e(215, 318, 128, 17, 'none', sw=2, stroke='#27e1ff', extra=' opacity="0.7"'))
    # side table with a trophy
    out.append(r(92, 212, 34, 40, '#5a31a6', rx=3))
    out.append(r(88, 206, 42, 8, '#6a2fa8', rx=3, sw=2))
    out.append(p('M100 206 L100 198 L118 198 L118 206 Z', '#f59e0b', sw=2))
    out.append(p('M98 180 L120 180 Q120 196 109 196 Q98 196 98 180 Z', '#ffc93c', sw=2))
    out.append(hl(101, 182, 4, 10, 2, 0.6))
    out.append(spy_camera(240, 52))
    return '\n'.join(out)


# ---------------------------------------------------------------- bathroom

def bathroom():
    tiles = []
    for yy in range(-260, FLOOR, 20):
        tiles.append(f'<line x1="-420" y1="{yy}" x2="800" y2="{yy}" stroke="#1f6f9e" stroke-width="1.5" opacity="0.7"/>')
    for xx in range(-420, 800, 20):
        tiles.append(f'<line x1="{xx}" y1="-260" x2="{xx}" y2="{FLOOR}" stroke="#1f6f9e" stroke-width="1.5" opacity="0.7"/>')
    # a purple band of tiles at hip height
    pattern = ''.join(tiles) + '<rect x="-420" y="170" width="1220" height="20" fill="#6a2fa8" opacity="0.8"/>'
    out = [shell('#15406e', '#1b2f66', '#b9c3e3', '#97a3cf', pattern)]
    out.append(ceiling_truss([(120, 'beamc'), (300, 'beam')]))
    # mirror with make-up bulbs
    out.append(r(36, 52, 104, 92, '#ffc93c', rx=10))
    out.append(r(46, 62, 84, 72, 'url(#mirror)', rx=6, sw=2))
    out.append(f'<path d="M54 70 L80 70 L58 100 Z" fill="#ffffff" opacity="0.55"/>')
    out.append(f'<path d="M96 126 L122 96 L122 110 L108 126 Z" fill="#ffffff" opacity="0.35"/>')
    for x in (48, 68, 88, 108, 128):
        out.append(c(x, 52, 5, '#fff6d8', sw=1.5))
    for y in (74, 96, 118):
        out.append(c(36, y, 5, '#fff6d8', sw=1.5))
        out.append(c(140, y, 5, '#fff6d8', sw=1.5))
    # basin on a vanity cabinet
    out.append(floor_shadow(88, 96))
    out.append(r(44, 176, 88, 76, '#ff2d95', rx=4))
    out.append(r(50, 184, 36, 60, '#ff5cab', rx=3, sw=2))
    out.append(r(90, 184, 36, 60, '#ff5cab', rx=3, sw=2))
    out.append(c(80, 214, 3, '#ffc93c', sw=1.2))
    out.append(c(96, 214, 3, '#ffc93c', sw=1.2))
    out.append(p('M38 166 L138 166 L132 180 L44 180 Z', '#ffffff'))
    out.append(p('M82 166 L82 152 Q82 146 90 146 L98 146', 'none', sw=4, stroke='#b3bdd6'))
    out.append(p('M82 166 L82 152 Q82 146 90 146 L98 146', 'none', sw=1.2))
    # toothbrush cup
    out.append(r(114, 150, 12, 16, '#27e1ff', rx=2, sw=2))
    out.append(f'<line x1="118" y1="150" x2="114" y2="138" stroke="#ffc93c" stroke-width="3" stroke-linecap="round"/>')
    out.append(f'<line x1="122" y1="150" x2="128" y2="140" stroke="#a3e635" stroke-width="3" stroke-linecap="round"/>')
    # towel ring with a magenta towel
    out.append(f'<circle cx="170" cy="108" r="9" fill="none" stroke="#b3bdd6" stroke-width="3"/>')
    out.append(p('M156 116 L184 116 L186 168 L154 168 Z', '#ff2d95'))
    out.append(r(154, 156, 32, 5, '#ffc93c', sw=0, stroke=None))
    out.append(hl(160, 120, 5, 32, 2, 0.3))
    # shower rail, curtain and head over the tub
    out.append(f'<line x1="208" y1="42" x2="372" y2="42" stroke="#b3bdd6" stroke-width="4" stroke-linecap="round"/>')
    out.append(p('M352 44 Q360 100 350 160 L372 160 L372 44 Z', '#27e1ff', sw=2))
    out.append(p('M360 60 Q364 110 358 150', 'none', sw=1.5, stroke='#1ba9c4'))
    out.append(p('M230 42 L230 64 L244 70', 'none', sw=3, stroke='#b3bdd6'))
    out.append(p('M238 66 L252 74 L246 82 L232 74 Z', '#b3bdd6', sw=2))
    # bathtub with bubbles
    out.append(floor_shadow(286, 170))
    out.append(p('M200 170 L372 170 L366 218 Q360 240 332 242 L240 242 Q212 240 206 218 Z', '#ffffff'))
    out.append(f'<path d="M206 176 L366 176 L364 190 L208 190 Z" fill="#e6ecf7"/>')
    out.append(hl(212, 196, 60, 5, 2, 0.9))
    for fx in (226, 346):
        out.append(p(f'M{fx - 6} 240 L{fx - 8} 252 L{fx + 8} 252 L{fx + 6} 240 Z', '#ffc93c', sw=2))
    for bx, by, br in ((214, 164, 10), (232, 158, 13), (254, 162, 10), (276, 156, 12), (298, 162, 9),
                       (318, 158, 12), (340, 163, 10), (360, 160, 9), (244, 146, 7), (300, 146, 6)):
        out.append(c(bx, by, br, '#f4fbff', sw=1.5, stroke='#8fc9e8'))
        out.append(c(bx - br * 0.35, by - br * 0.35, br * 0.25, '#ffffff', sw=0, stroke=None))
    # rubber duck on the rim
    out.append(e(330, 146, 11, 8, '#ffc93c', sw=2))
    out.append(c(322, 136, 7, '#ffc93c', sw=2))
    out.append(p('M315 136 L309 138 L315 140 Z', '#ff9f1c', sw=1.2))
    out.append(c(321, 134, 1.4, INK, sw=0, stroke=None))
    # neon water drop
    out.append(neon('M300 92 Q286 112 290 120 Q294 130 304 130 Q314 130 316 120 Q318 110 300 92 Z', '#27e1ff', 3))
    # bath mat where the player stands
    out.append(r(148, 308, 150, 26, '#6a2fa8', rx=12))
    out.append(r(156, 313, 134, 16, 'none', rx=8, sw=2, stroke='#ff2d95'))
    out.append(spy_camera(190, 60))
    return '\n'.join(out)


# ---------------------------------------------------------------- bedroom

def bed(x, w, cover, stripe):
    out = [floor_shadow(x + w / 2, w + 10)]
    out.append(r(x, 132, w, 100, '#6a2fa8', rx=18))
    out.append(r(x + 8, 140, w - 16, 44, '#7d3cc0', rx=12, sw=2))
    out.append(hl(x + 12, 143, w - 40, 5, 2, 0.3))
    out.append(r(x + 12, 166, w - 24, 26, '#ffffff', rx=10))
    out.append(p(f'M{x - 6} 188 L{x + w + 6} 188 L{x + w + 6} 240 Q{x + w + 6} 246 {x + w} 246 '
                 f'L{x} 246 Q{x - 6} 246 {x - 6} 240 Z', cover))
    out.append(f'<rect x="{x - 6}" y="206" width="{w + 12}" height="8" fill="{stripe}"/>')
    out.append(p(f'M{x - 6} 188 L{x + w + 6} 188', 'none', sw=2.5))
    out.append(hl(x, 192, w - 20, 5, 2, 0.3))
    out.append(r(x + 2, 246, 8, 8, INK, sw=0, stroke=None))
    out.append(r(x + w - 10, 246, 8, 8, INK, sw=0, stroke=None))
    return '\n'.join(out)


def bedroom():
    stars = []
    for k, x in enumerate(range(-420, 800, 36)):
        for j, y in enumerate(range(-250, FLOOR - 10, 34)):
            sx = x + (18 if j % 2 else 0)
            stars.append(f'<path d="M{sx} {y - 4} L{sx + 1.2} {y - 1.2} L{sx + 4} {y} L{sx + 1.2} {y + 1.2} '
                         f'L{sx} {y + 4} L{sx - 1.2} {y + 1.2} L{sx - 4} {y} L{sx - 1.2} {y - 1.2} Z" '
                         f'fill="#ffffff" opacity="0.12"/>')
    out = [shell('#2c1457', '#3b1c6e', '#2a1846', '#1c1036', ''.join(stars))]
    out.append(ceiling_truss([(96, 'beamm'), (286, 'beamc')]))
    # window on the night sky with a moon
    out.append(r(150, 40, 80, 84, '#ffffff', rx=6))
    out.append(r(157, 47, 66, 70, 'url(#night)', rx=3, sw=2))
    out.append(c(204, 68, 11, '#fff6d8', sw=0, stroke=None))
    out.append(c(199, 64, 10, '#1a1a52', sw=0, stroke=None))
    for sx, sy in ((170, 60), (182, 92), (212, 100), (168, 104)):
        out.append(c(sx, sy, 1.6, '#ffffff', sw=0, stroke=None))
    out.append(f'<line x1="190" y1="47" x2="190" y2="117" stroke="#ffffff" stroke-width="4"/>')
    out.append(f'<line x1="157" y1="82" x2="223" y2="82" stroke="#ffffff" stroke-width="4"/>')
    # fairy lights under the truss
    d = 'M-20 26 Q40 52 100 28 Q160 52 220 28 Q280 52 340 28 Q380 44 400 30'
    out.append(p(d, 'none', sw=1.5))
    for k, x in enumerate(range(0, 390, 24)):
        # follow the curve roughly: a bulb hanging on each sag
        t = (x + 20) % 120 / 120
        y = 27 + 22 * math.sin(math.pi * t) * 0.55
        colour = ('#ff2d95', '#27e1ff', '#ffc93c')[k % 3]
        out.append(c(x, y + 5, 6, colour, sw=0, stroke=None, extra=' opacity="0.45" filter="url(#glow)"'))
        out.append(c(x, y + 5, 3, colour, sw=1.2))
    # neon heart over the left bed
    out.append(neon('M76 96 C64 82 44 90 52 106 L76 126 L100 106 C108 90 88 82 76 96 Z', '#ff2d95', 3))
    # beds and the bedside table between them
    out.append(bed(14, 124, '#27e1ff', '#ffffff'))
    out.append(bed(246, 124, '#ffc93c', '#ff2d95'))
    out.append(floor_shadow(190, 54))
    out.append(r(166, 196, 48, 56, '#5a31a6', rx=4))
    out.append(r(171, 204, 38, 18, '#6a2fa8', rx=3, sw=2))
    out.append(r(186, 210, 8, 4, '#ffc93c', rx=2, sw=1))
    out.append(f'<line x1="190" y1="196" x2="190" y2="172" stroke="{INK}" stroke-width="3"/>')
    out.append(p('M174 172 L206 172 L200 150 L180 150 Z', '#ffc93c'))
    out.append(f'<path d="M174 172 L156 196 L224 196 L206 172 Z" fill="#ffc93c" opacity="0.18"/>')
    out.append(hl(182, 154, 4, 14, 2, 0.5))
    # a rug where the player stands, slippers beside it
    out.append(e(226, 318, 128, 20, '#6a2fa8', sw=2.5))
    out.append(e(226, 318, 108, 13, 'none', sw=2, stroke='#ff2d95', extra=' opacity="0.7"'))
    out.append(e(96, 292, 12, 5, '#ff5cab', sw=2))
    out.append(e(116, 294, 12, 5, '#ff5cab', sw=2))
    out.append(spy_camera(340, 76))
    return '\n'.join(out)


ROOMS = {1: kitchen, 2: living, 3: bathroom, 4: bedroom}


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'{DEFS}\n{body}\n</svg>\n')


def main():
    for n, draw in ROOMS.items():
        body = draw()
        with open(os.path.join(HERE, f'room_{n}.svg'), 'w') as f:
            f.write(svg(body))
        s = SCALED
        shrunk = (f'<g transform="translate({W / 2} {H}) scale({s}) translate({-W / 2} {-H})">\n{body}\n</g>')
        with open(os.path.join(HERE, f'room_scaled_{n}.svg'), 'w') as f:
            f.write(svg(shrunk))


if __name__ == '__main__':
    main()
