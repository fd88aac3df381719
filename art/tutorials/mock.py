#!/usr/bin/env python3
"""Mock-ups of the screens that show this sheet's pictures, for looking at, not for the game.

Composes the built sheets and images of a build folder into the house (with each tutorial step,
on a 480- and a 568-point screen), the avatar creator's and the activities' steps, the minigame
help panel and the postcard, and renders them with rsvg-convert into <build>/preview/screens/.
The player's figure is a plain stand-in. Frame placements follow art/sheets/gui_sheet/LAYOUT.md.
Run from the repository: python3 art/tutorials/mock.py build-W
"""
import json
import os
import subprocess
import sys

A = 'assets'

sheets = {}


def sheet(name):
    if name not in sheets:
        d = json.load(open(f'{A}/sprites/{name}.json'))
        sheets[name] = (d, {f['name']: f for f in d['frames']})
    return sheets[name]


def frame(sh, fr, cx, cy, w=None, h=None, extra=''):
    d, idx = sheet(sh)
    f = idx[fr]
    w = w or f['width']
    h = h or f['height']
    return (f'<svg x="{cx - w/2}" y="{cy - h/2}" width="{w}" height="{h}" viewBox="{f["x"]} {f["y"]} {f["width"]} {f["height"]}" preserveAspectRatio="none"{extra}>'
            f'<image href="{A}/sprites/{sh}@4x.png" width="{d["sheetContentWidth"]}" height="{d["sheetContentHeight"]}"/></svg>')


def img(name, x, y, w, h):
    return f'<image href="{A}/images/{name}@4x.png" x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none"/>'


def figure(cx, feet, s):
    # a placeholder person: the real figure comes from the player's avatar picture
    h = 333 * s
    top = feet - h
    return (f'<g transform="translate({cx} {top}) scale({s})" stroke="#2a1f3d" stroke-width="3">'
            f'<circle cx="0" cy="55" r="42" fill="#f2c6a0"/><rect x="-45" y="100" width="90" height="110" rx="20" fill="#27e1ff"/>'
            f'<rect x="-40" y="205" width="36" height="110" fill="#3b1c6e"/><rect x="4" y="205" width="36" height="110" fill="#3b1c6e"/>'
            f'<rect x="-46" y="310" width="44" height="18" rx="8" fill="#fff"/><rect x="2" y="310" width="44" height="18" rx="8" fill="#fff"/></g>')


def house(H, room, step, out):
    W = 320
    scaled = H < 520
    parts = [f'<rect width="{W}" height="{H}" fill="#150929"/>']
    rb = H - 209
    parts.append(img(room if not scaled else room.replace('room_', 'room_scaled_'), -30, rb - 359, 380, 359))
    parts.append(img('vignette', -30, rb - 359, 380, 359))
    s = 0.76 * (0.76 if scaled else 1)
    parts.append(frame('gui_sheet', 'avatar_shadow', 220, H - 236, 110 * s / 0.76, 26))
    parts.append(figure(220, H - 236, s))
    parts.append(frame('gui_sheet', 'name_base', 220, H - 236 + 16))
    parts.append(frame('gui_sheet', 'top_bar_base', 160, 24))
    parts.append(frame('gui_sheet', 'title_base', 160, 62, 176, 26))
    for k, st in enumerate(('popolarita', 'fascino', 'simpatia')):
        parts.append(frame('gui_sheet', 'btn_' + st, 80, 110 + 63 * k))
    parts.append(frame('camera_sheet', 'camera_btn', 320 - 30, 120))
    parts.append(frame('camera_sheet', 'camera', 320 - 30, 120))
    parts.append(frame('gui2_sheet', 'guests_base', 160, rb + 69))
    parts.append(frame('gui_sheet', 'bar_bottom', 160, H - 38, 320, 76))
    parts.append(frame('gui_sheet', 'btn_menu', 34, H - 44))
    parts.append(frame('gui_sheet', 'btn_day', 286, H - 44))
    parts.append(frame('gui_sheet', 'timeline_base', 160, H - 8))
    pos = {1: (160, H / 2), 2: (160, 105), 3: (160, H - 260), 4: (160, H - 120), 5: (160, H - 145), 6: (160, 230)}
    if step:
        d, idx = sheet(f'tutorial_house{step}_sheet')
        f = idx[f'MainScene_{step}']
        cx, cy = pos[step]
        parts.append(frame(f'tutorial_house{step}_sheet', f'MainScene_{step}', cx, cy, f['width'] * 4 / 3, f['height'] * 4 / 3))
    open(out, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">' + ''.join(parts) + '</svg>')


def creator(H, step, out):
    W = 320
    parts = [img('catalog_bg', -30, H / 2 - 284, 380, 568)]
    parts.append(figure(160, H / 2 - 30 + 166, 1.0))
    parts.append('<rect x="0" y="0" width="320" height="60" fill="#000"/>')
    for k in range(6):
        parts.append(f'<rect x="{8 + k * 60}" y="8" width="44" height="44" rx="8" fill="#555"/>')
    parts.append('<rect x="0" y="416" width="320" height="64" fill="#000" opacity="0.3"/>')
    for k in range(5):
        parts.append(f'<rect x="{4 + k * 62}" y="418" width="60" height="60" rx="8" fill="#ddd"/>')
    parts.append('<rect x="280" y="95" width="40" height="36" rx="6" fill="#fff"/>')
    for k in range(7):
        parts.append(f'<rect x="280" y="{135 + 30 * k}" width="40" height="30" fill="hsl({k * 50},70%,55%)"/>')
    parts.append(frame('gui_sheet', 'btn_base', 160, H - 84, 132, 36))
    pos = {1: (180, 105), 2: (135, H - 105), 3: (140, 305), 4: (160, H / 2)}
    d, idx = sheet('tutorial_creator_sheet')
    f = idx[f'AvatarCreatorScreen_{step}']
    cx, cy = pos[step]
    parts.append(frame('tutorial_creator_sheet', f'AvatarCreatorScreen_{step}', cx, cy, f['width'] * 4 / 3, f['height'] * 4 / 3))
    open(out, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">' + ''.join(parts) + '</svg>')


def activities(H, step, out):
    W = 320
    parts = [img('generic_bg', -30, H / 2 - 284, 380, 568),
             f'<rect x="0" y="0" width="320" height="{H}" fill="#27e1ff" style="mix-blend-mode:multiply"/>']
    games = ['memory', 'doors', 'chat', 'dinner']
    for k in range(4):
        y = 70 + 116 * k
        parts.append(frame('gui2_sheet', games[k], 56, y + 56))
        parts.append(frame('gui_sheet', 'btn_minigame_base', 160, y + 58))
        for j, ax in enumerate(('popolarita', 'fascino', 'simpatia')):
            parts.append(frame('gui_sheet', 'exa_' + ax, 128 + 28 * j, y + 92))
        parts.append(frame('gui_sheet', 'icon_energy_white', 248, y + 93))
        parts.append(f'<text x="236" y="{y + 100}" font-family="Orbitron" font-weight="500" font-size="20" fill="#fff" text-anchor="end">2</text>')
        parts.append(frame('gui_sheet', 'btn_minigame_play', 290, y + 56))
        parts.append(f'<text x="116" y="{y + 32}" font-family="Orbitron" font-weight="700" font-size="14" fill="#fff">{games[k].upper()}</text>')
    parts.append(frame('gui_sheet', 'top_bar_base', 160, 24))
    pos = {1: (160, 180), 2: (160, 380)}
    d, idx = sheet('tutorial_activities_sheet')
    f = idx[f'ActivitiesScene_{step}']
    cx, cy = pos[step]
    parts.append(frame('tutorial_activities_sheet', f'ActivitiesScene_{step}', cx, cy, f['width'] * 4 / 3, f['height'] * 4 / 3))
    open(out, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">' + ''.join(parts) + '</svg>')


def helppanel(H, out):
    W = 320
    parts = [img('generic_bg', -30, H / 2 - 284, 380, 568),
             f'<rect x="0" y="0" width="320" height="{H}" fill="#ff9f1c" style="mix-blend-mode:multiply"/>',
             f'<rect x="0" y="0" width="320" height="{H}" fill="#000033" opacity="0.1"/>']
    top = 110
    parts.append(frame('helppanel_sheet', 'topBase', 160, top + 10, 380, 20))
    parts.append(frame('helppanel_sheet', 'middleBase', 160, top + 20 + 125, 380, 250))
    parts.append(frame('helppanel_sheet', 'bottomBase', 160, top + 270 + 10, 380, 20))
    lines = ['Trova le coppie di carte uguali', 'prima che scada il tempo.', 'Ogni coppia vale punti!']
    for k, l in enumerate(lines):
        parts.append(f'<text x="20" y="{top + 40 + k * 18}" font-family="Orbitron" font-weight="500" font-size="14" fill="#fff">{l}</text>')
    parts.append(f'<rect x="20" y="{top + 240}" width="20" height="20" rx="4" fill="#fff"/>')
    parts.append(f'<text x="48" y="{top + 256}" font-family="Orbitron" font-weight="700" font-size="14" fill="#fff">Non mostrare più</text>')
    open(out, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">' + ''.join(parts) + '</svg>')


def camera(H, backdrop, out):
    W = 320
    parts = []
    if backdrop == 0:
        parts.append(img('catalog_bg', -30, H / 2 - 284, 380, 568))
    else:
        parts.append(f'<rect width="{W}" height="{H}" fill="rgb(21,9,41)"/>')
        parts.append(img(f'room_{backdrop}', -30, H / 2 - 60 - 179.5, 380, 359))
    parts.append(frame('gui_sheet', 'avatar_shadow', 160, H / 2 - 30 + 133))
    if backdrop == 0:
        parts.append(frame('catalog_sheet', 'podio_M', 160, H / 2 - 30 + 128) if os.path.exists('assets/sprites/catalog_sheet.json') else '')
    parts.append(figure(160, H / 2 - 30 + 133, 0.8))
    d, idx = sheet('camera_sheet')
    lg = idx['logo']
    parts.append(frame('camera_sheet', 'logo', 160, 10 + lg['height'] / 2))
    parts.append(f'<text x="160" y="{H / 2 + 113}" font-family="Orbitron" font-weight="500" font-size="18" fill="#fff" text-anchor="middle">Giulia</text>')
    parts.append(f'<text x="160" y="{H - 80}" font-family="Orbitron" font-weight="500" font-size="24" fill="#fff" text-anchor="middle">Viva il QV!</text>')
    parts.append(f'<rect x="0" y="{H - 56}" width="{W}" height="56" fill="rgb(51,34,221)" opacity="0.5"/>')
    for k, n in enumerate(('back', 'save', 'mail')):
        parts.append(frame('camera_sheet', n, W / 4 * (k + 1), H - 28))
    for k, (n, cap) in enumerate((('bgs', 'SFONDI'), ('signs', 'FRASI'))):
        y = 150 + k * 72
        parts.append(frame('camera_sheet', 'btn_base', W - 36, y))
        parts.append(frame('camera_sheet', n, W - 36, y - 9))
        parts.append(f'<text x="{W - 36}" y="{y + 21}" font-family="Orbitron" font-weight="500" font-size="11" fill="#fff" text-anchor="middle">{cap}</text>')
    open(out, 'w').write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">' + ''.join(parts) + '</svg>')


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build')
    out_dir = os.path.join(build, 'preview', 'screens')
    os.makedirs(out_dir, exist_ok=True)
    os.chdir(build)  # the pictures are linked relative to the build folder, where librsvg allows them
    jobs = []
    for H in (480, 568):
        for step in range(0, 7):
            jobs.append((house, (H, f'room_{1 + step % 4}', step), f'house_{H}_{step}'))
    jobs += [(creator, (480, st), f'creator_{st}') for st in range(1, 5)]
    jobs += [(activities, (480, st), f'activities_{st}') for st in (1, 2)]
    jobs.append((helppanel, (480,), 'help_panel'))
    jobs += [(camera, (480, b), f'postcard_{b}') for b in range(0, 5)]
    env = dict(os.environ, FONTCONFIG_FILE=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                        '..', '..', '..', 'tools', 'fonts.conf'))
    for fn, args, name in jobs:
        svg = f'mock_{name}.svg'
        fn(*args, svg)
        subprocess.run(['rsvg-convert', '-z', '2', svg, '-o', os.path.join(out_dir, name + '.png')],
                       check=True, env=env)
        os.remove(svg)
    print('mock-ups in', out_dir)


if __name__ == '__main__':
    main()
