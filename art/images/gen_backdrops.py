#!/usr/bin/env python3
"""Writes catalog_bg.svg (the studio backdrop of the avatar creator and the postcard) and
generic_bg.svg (the minigame backdrop, grey so a random multiplicative tint reads well).

Both are 380 x 568 points, drawn centred on the 320 x 480 canvas, so the middle 320 x 480 is what
every phone shows. Run: python3 gen_backdrops.py
"""
import math
import os

W, H = 380, 568
HERE = os.path.dirname(os.path.abspath(__file__))
# the creator's podiums stand about here (canvas middle + 83, shifted by the 44-point margin)
STAGE_Y = 372


def catalog_bg():
    out = ['''<defs>
  <linearGradient id="sky" x1="0" y1="0" x2="0.25" y2="1">
    <stop offset="0" stop-color="#0b1033"/><stop offset="0.45" stop-color="#1b2466"/>
    <stop offset="0.62" stop-color="#3b1c6e"/><stop offset="1" stop-color="#0b1033"/>
  </linearGradient>
  <radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#6a2fa8" stop-opacity="0.9"/>
    <stop offset="0.6" stop-color="#3b1c6e" stop-opacity="0.4"/>
    <stop offset="1" stop-color="#3b1c6e" stop-opacity="0"/>
  </radialGradient>
  <linearGradient id="beamm" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ff2d95" stop-opacity="0.55"/><stop offset="1" stop-color="#ff2d95" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="beamc" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#27e1ff" stop-opacity="0.5"/><stop offset="1" stop-color="#27e1ff" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="beamw" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff6d8" stop-opacity="0.45"/><stop offset="1" stop-color="#fff6d8" stop-opacity="0"/>
  </linearGradient>
  <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2c1a5c"/><stop offset="1" stop-color="#0b1033"/>
  </linearGradient>
  <radialGradient id="stage" cx="0.42" cy="0.35" r="0.6">
    <stop offset="0" stop-color="#8f55d6"/><stop offset="0.7" stop-color="#4a2590"/>
    <stop offset="1" stop-color="#2a1656"/>
  </radialGradient>
  <radialGradient id="pool" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
  </radialGradient>
  <filter id="glow" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter>
  <filter id="blur8" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="8"/></filter>
</defs>''']
    out.append(f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
    # the LED wall behind the stage: columns of soft purple panels
    for i in range(-1, 13):
        x = 6 + i * 30
        o = 0.10 + 0.08 * (1 + math.sin(i * 1.7)) / 2
        out.append(f'<rect x="{x}" y="40" width="26" height="{STAGE_Y - 70}" rx="3" fill="#6a2fa8" opacity="{o:.2f}"/>')
    out.append(f'<ellipse cx="{W / 2}" cy="250" rx="230" ry="200" fill="url(#halo)"/>')
    # a big neon arch framing the figures
    arch = f'M40 {STAGE_Y - 20} L40 190 A150 150 0 0 1 340 190 L340 {STAGE_Y - 20}'
    out.append(f'<path d="{arch}" fill="none" stroke="#ff2d95" stroke-width="10" opacity="0.5" filter="url(#glow)"/>')
    out.append(f'<path d="{arch}" fill="none" stroke="#ff2d95" stroke-width="4"/>')
    out.append(f'<path d="{arch}" fill="none" stroke="#ffffff" stroke-width="1.4" opacity="0.8"/>')
    arch2 = f'M58 {STAGE_Y - 24} L58 194 A132 132 0 0 1 322 194 L322 {STAGE_Y - 24}'
    out.append(f'<path d="{arch2}" fill="none" stroke="#27e1ff" stroke-width="7" opacity="0.45" filter="url(#glow)"/>')
    out.append(f'<path d="{arch2}" fill="none" stroke="#27e1ff" stroke-width="2.5"/>')
    # bulbs along the outer arch
    for k in range(17):
        a = math.pi * (1 - k / 16)
        bx, by = W / 2 + 150 * math.cos(a), 190 - 150 * math.sin(a)
        out.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="5" fill="#ffc93c" opacity="0.5" filter="url(#glow)"/>')
        out.append(f'<circle cx="{bx:.1f}" cy="{by:.1f}" r="2.4" fill="#fff6d8"/>')
    # spotlight beams from the rig at the top
    for x0, x1, g in ((30, 150, 'beamm'), (350, 230, 'beamc'), (190, 190, 'beamw')):
        out.append(f'<path d="M{x0 - 8} 30 L{x1 - 70} {STAGE_Y + 30} L{x1 + 70} {STAGE_Y + 30} L{x0 + 8} 30 Z" '
                   f'fill="url(#{g})"/>')
    # the rig itself, across the top
    out.append('<rect x="0" y="14" width="380" height="10" fill="#3a3f5e" stroke="#2a1f3d" stroke-width="2"/>')
    for x in range(0, 380, 20):
        out.append(f'<path d="M{x} 14 L{x + 10} 24 L{x + 20} 14" fill="none" stroke="#6b7196" stroke-width="1.5"/>')
    for x, col in ((30, '#ff2d95'), (190, '#fff6d8'), (350, '#27e1ff')):
        out.append(f'<path d="M{x - 13} 24 L{x + 13} 24 L{x + 10} 38 L{x - 10} 38 Z" fill="#4b5075" '
                   f'stroke="#2a1f3d" stroke-width="2" stroke-linejoin="round"/>')
        out.append(f'<ellipse cx="{x}" cy="38" rx="10" ry="3.5" fill="{col}" stroke="#2a1f3d" stroke-width="1.5"/>')
    # stage floor: the hall floor, then a round glossy stage with a neon rim
    out.append(f'<rect x="0" y="{STAGE_Y - 30}" width="{W}" height="{H - STAGE_Y + 30}" fill="url(#floor)"/>')
    for i in range(-10, 11):
        xa = W / 2 + i * 40
        xb = W / 2 + i * 110
        out.append(f'<line x1="{xa}" y1="{STAGE_Y - 30}" x2="{xb}" y2="{H}" stroke="#3b2a78" stroke-width="1.5" opacity="0.6"/>')
    out.append(f'<ellipse cx="{W / 2}" cy="{STAGE_Y + 12}" rx="176" ry="46" fill="#1a0f3a" stroke="#2a1f3d" stroke-width="3"/>')
    out.append(f'<ellipse cx="{W / 2}" cy="{STAGE_Y}" rx="176" ry="46" fill="url(#stage)" stroke="#2a1f3d" stroke-width="3"/>')
    out.append(f'<ellipse cx="{W / 2}" cy="{STAGE_Y}" rx="168" ry="41" fill="none" stroke="#27e1ff" stroke-width="6" opacity="0.5" filter="url(#glow)"/>')
    out.append(f'<ellipse cx="{W / 2}" cy="{STAGE_Y}" rx="168" ry="41" fill="none" stroke="#27e1ff" stroke-width="2"/>')
    out.append(f'<ellipse cx="{W / 2}" cy="{STAGE_Y}" rx="120" ry="26" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.25"/>')
    out.append(f'<ellipse cx="150" cy="{STAGE_Y - 10}" rx="90" ry="18" fill="url(#pool)"/>')
    out.append(f'<ellipse cx="240" cy="{STAGE_Y - 6}" rx="80" ry="16" fill="url(#pool)" opacity="0.7"/>')
    # the stage's front face catches the rim light
    for k in range(9):
        a = math.pi * (0.15 + 0.7 * k / 8)
        bx, by = W / 2 - 176 * math.cos(a), STAGE_Y + 12 + 46 * math.sin(a)
        out.append(f'<circle cx="{bx:.1f}" cy="{by - 5:.1f}" r="2.2" fill="#ff2d95"/>')
    # sparkles in the air
    for sx, sy, s in ((64, 120, 7), (318, 96, 6), (96, 300, 4), (290, 286, 5), (210, 66, 4), (40, 240, 3.5),
                      (342, 220, 4), (160, 150, 3)):
        out.append(f'<path d="M{sx} {sy - s} Q{sx} {sy} {sx + s} {sy} Q{sx} {sy} {sx} {sy + s} Q{sx} {sy} {sx - s} {sy} '
                   f'Q{sx} {sy} {sx} {sy - s} Z" fill="#ffffff" opacity="0.85"/>')
    # the lower screen sinks into the dark, under the help text
    out.append(f'<rect x="0" y="{H - 110}" width="{W}" height="110" fill="#0b1033" opacity="0.35"/>')
    return out


def generic_bg():
    # mid greys only: a multiplicative tint turns these into light and dark shades of one colour
    out = ['''<defs>
  <radialGradient id="centre" cx="0.45" cy="0.4" r="0.7">
    <stop offset="0" stop-color="#d2d2d2"/><stop offset="0.6" stop-color="#a3a3a3"/>
    <stop offset="1" stop-color="#7a7a7a"/>
  </radialGradient>
  <radialGradient id="fade" cx="0.45" cy="0.4" r="0.55">
    <stop offset="0" stop-color="#ffffff" stop-opacity="0"/><stop offset="1" stop-color="#7a7a7a" stop-opacity="0.9"/>
  </radialGradient>
</defs>''']
    out.append(f'<rect width="{W}" height="{H}" fill="url(#centre)"/>')
    cx, cy = W * 0.45, H * 0.4
    for k in range(24):
        a0 = 2 * math.pi * k / 24
        a1 = a0 + math.pi / 24
        R = 700
        out.append(f'<path d="M{cx} {cy} L{cx + R * math.cos(a0):.1f} {cy + R * math.sin(a0):.1f} '
                   f'L{cx + R * math.cos(a1):.1f} {cy + R * math.sin(a1):.1f} Z" fill="#ffffff" opacity="0.10"/>')
    # a scatter of rounded diamonds and rings, like confetti on a studio wall
    for i in range(60):
        x = (i * 97.3) % W
        y = (i * 57.9 + (i % 7) * 31) % H
        s = 4 + (i * 13) % 9
        if i % 3 == 0:
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{s}" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.16"/>')
        else:
            out.append(f'<rect x="{x - s / 2:.1f}" y="{y - s / 2:.1f}" width="{s}" height="{s}" rx="{s / 4:.1f}" '
                       f'transform="rotate(45 {x:.1f} {y:.1f})" fill="#ffffff" opacity="0.14"/>')
    out.append(f'<rect width="{W}" height="{H}" fill="url(#fade)"/>')
    return out


def write(name, parts):
    with open(os.path.join(HERE, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n')
        f.write('\n'.join(parts))
        f.write('\n</svg>\n')


if __name__ == '__main__':
    write('catalog_bg', catalog_bg())
    write('generic_bg', generic_bg())
