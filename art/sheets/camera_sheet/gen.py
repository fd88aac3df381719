#!/usr/bin/env python3
"""Writes the frames of the camera sheet: the postcard screen's controls and the show's logo.

Sizes: the round buttons "back", "save", "mail" (and the share buttons "facebook", "twitter")
are 46 x 46 so they sit inside the 56-point button bar; "btn_base" is the 66 x 62 side button
that carries an icon ("bgs", "signs", 32 x 28) about 9 points above its centre and a caption
about 17 points below it; "camera_btn" is the 58 x 58 house button under the 34 x 28 icon
"camera"; "logo" is 250 x 72. Run: python3 gen.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = '#2a1f3d'
MAGENTA, CYAN, GOLD = '#ff2d95', '#27e1ff', '#ffc93c'
FRAMES = ['back', 'bgs', 'btn_base', 'camera', 'camera_btn', 'facebook', 'logo', 'mail', 'save',
          'signs', 'twitter']


def write(name, w, h, defs, body):
    with open(os.path.join(HERE, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                f'<defs>{defs}</defs>\n{body}\n</svg>\n')


SHADOW = '<filter id="sh" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="1.2"/></filter>'
GLOSS = ('<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" stop-opacity="0.6"/>'
         '<stop offset="1" stop-color="#ffffff" stop-opacity="0.03"/></linearGradient>')


def ball(light, mid, dark):
    return (f'<radialGradient id="face" cx="0.35" cy="0.3" r="0.8" fx="0.35" fy="0.3"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.55" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></radialGradient>')


def round_button(name, colours, glyph):
    """A glossy round button with a white rim, light from the top left, the glyph in white."""
    s, c, rad = 46, 22, 20
    defs = SHADOW + GLOSS + ball(*colours) + f'<clipPath id="clip"><circle cx="{c}" cy="{c}" r="{rad}"/></clipPath>'
    body = [f'<circle cx="{c + 1.2}" cy="{c + 1.8}" r="{rad}" fill="#000" opacity="0.35" filter="url(#sh)"/>',
            f'<circle cx="{c}" cy="{c}" r="{rad}" fill="url(#face)"/>',
            f'<g clip-path="url(#clip)"><ellipse cx="{c - 2}" cy="{c - 9}" rx="16" ry="10" fill="url(#gloss)"/></g>',
            f'<circle cx="{c}" cy="{c}" r="{rad - 1.2}" fill="none" stroke="#ffffff" stroke-width="2.4"/>',
            f'<g transform="translate(0.8 1)" opacity="0.35">{glyph.replace("#ffffff", "#000000")}</g>',
            glyph]
    write(name, s, s, defs, '\n'.join(body))


def icons():
    # back: a bold arrow to the left
    round_button('back', ('#a78bfa', '#6a2fa8', '#3b1c6e'),
                 '<path d="M11 22 L21 12 L21 18 L32 18 L32 26 L21 26 L21 32 Z" fill="#ffffff" '
                 'stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>')
    # save: an arrow down into a tray, the picture going to the gallery
    round_button('save', ('#8ef0a8', '#22b35a', '#137a3b'),
                 '<path d="M19 10 L25 10 L25 19 L30 19 L22 27 L14 19 L19 19 Z" fill="#ffffff" stroke="#ffffff" '
                 'stroke-width="1.5" stroke-linejoin="round"/>'
                 '<path d="M11 25 L11 32 L33 32 L33 25" fill="none" stroke="#ffffff" stroke-width="3.4" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    # mail: an envelope
    round_button('mail', ('#ff9ccb', MAGENTA, '#b0105f'),
                 '<rect x="11" y="14" width="22" height="16" rx="2.5" fill="#ffffff"/>'
                 '<path d="M12 15.5 L22 23.5 L32 15.5" fill="none" stroke="#b0105f" stroke-width="2" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    # share buttons, kept for the share row of the card
    round_button('facebook', ('#93a5eb', '#3b5bdb', '#294099'),
                 '<path d="M21 35 L21 24 L17.5 24 L17.5 20 L21 20 L21 17.5 Q21 11 27 11 L29.5 11 L29.5 15 '
                 'L27.6 15 Q25 15 25 17.5 L25 20 L29 20 L28.4 24 L25 24 L25 35 Z" fill="#ffffff"/>')
    round_button('twitter', ('#9be3ff', '#1da1f2', '#0b6fb0'),
                 '<path d="M10 21 Q14 23 16 22 Q15 31 23 32 Q31 32 31 24 L31 20 L35 17 L30.5 16.5 '
                 'Q28.5 12 24 13 Q20 14.5 21 19.5 Q15 20 10 14 Q9 18 10 21 Z" fill="#ffffff"/>'
                 '<circle cx="26" cy="17.5" r="1.4" fill="#0b6fb0"/>'
                 '<path d="M18 25 Q22 29 27 25" fill="none" stroke="#0b6fb0" stroke-width="1.6" stroke-linecap="round"/>')

    # bgs: a framed picture with hills and a sun, for "SFONDI"
    write('bgs', 32, 28, '', '\n'.join([
        f'<rect x="2.5" y="2.5" width="27" height="23" rx="3" fill="{CYAN}" stroke="{INK}" stroke-width="2.5"/>',
        f'<path d="M4 22 L12 13 L17 18 L21 14 L28 22 L28 24 L4 24 Z" fill="#a3e635" stroke="{INK}" '
        f'stroke-width="1.8" stroke-linejoin="round"/>',
        f'<circle cx="22" cy="8.5" r="3" fill="{GOLD}" stroke="{INK}" stroke-width="1.5"/>',
        '<rect x="5" y="5" width="8" height="2.2" rx="1" fill="#ffffff" opacity="0.7"/>']))
    # signs: a speech balloon with lines of text, for "FRASI"
    write('signs', 32, 28, '', '\n'.join([
        f'<path d="M6 3 L26 3 Q30 3 30 7 L30 17 Q30 21 26 21 L14 21 L7 26 L8.5 21 L6 21 Q2 21 2 17 L2 7 Q2 3 6 3 Z" '
        f'fill="#ffffff" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<rect x="7" y="8" width="18" height="3" rx="1.5" fill="{MAGENTA}"/>',
        f'<rect x="7" y="13.5" width="12" height="3" rx="1.5" fill="{CYAN}"/>',
        f'<circle cx="23" cy="15" r="1.8" fill="{GOLD}"/>']))
    # camera: a camera body with a lens, white so it reads on the button
    write('camera', 34, 28, '', '\n'.join([
        f'<path d="M11 6 L13.5 2.5 L20.5 2.5 L23 6 Z" fill="#e6ecf7" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>',
        f'<rect x="2.5" y="6" width="29" height="19.5" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>',
        f'<circle cx="17" cy="15.5" r="7" fill="#3b1c6e" stroke="{INK}" stroke-width="2.2"/>',
        f'<circle cx="17" cy="15.5" r="4" fill="{CYAN}"/>',
        '<circle cx="15.3" cy="13.8" r="1.5" fill="#ffffff"/>',
        f'<rect x="5.5" y="9" width="4" height="2.6" rx="1" fill="{MAGENTA}"/>']))


def plate(name, w, h, light, mid, dark, rx):
    """A glossy rounded plate with a white rim (the side button and the house camera button)."""
    defs = (SHADOW + GLOSS +
            f'<linearGradient id="face" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="0.5" stop-color="{mid}"/><stop offset="1" stop-color="{dark}"/></linearGradient>'
            f'<clipPath id="clip"><rect x="2" y="2" width="{w - 5}" height="{h - 5}" rx="{rx}"/></clipPath>')
    body = [f'<rect x="3" y="3.6" width="{w - 5}" height="{h - 5}" rx="{rx}" fill="#000" opacity="0.35" filter="url(#sh)"/>',
            f'<rect x="2" y="2" width="{w - 5}" height="{h - 5}" rx="{rx}" fill="url(#face)"/>',
            f'<g clip-path="url(#clip)"><ellipse cx="{w * 0.4}" cy="6" rx="{w * 0.55}" ry="{h * 0.3}" fill="url(#gloss)"/></g>',
            f'<rect x="3.2" y="3.2" width="{w - 7.4}" height="{h - 7.4}" rx="{rx - 1.2}" fill="none" stroke="#ffffff" stroke-width="2.4"/>']
    write(name, w, h, defs, '\n'.join(body))


def logo():
    """A one-line version of the show's logo: the watching eye under the neon roof, then the name."""
    w, h = 250, 72
    defs = ('<filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>'
            + SHADOW +
            '<linearGradient id="plate" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#3b1c6e"/>'
            '<stop offset="1" stop-color="#0b1033"/></linearGradient>'
            f'<linearGradient id="word" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff3c4"/>'
            f'<stop offset="0.5" stop-color="{GOLD}"/><stop offset="1" stop-color="#f59e0b"/></linearGradient>'
            '<radialGradient id="iris" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#b9f6ff"/>'
            f'<stop offset="0.6" stop-color="{CYAN}"/><stop offset="1" stop-color="#1591b0"/></radialGradient>'
            '<radialGradient id="white" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#d7e3f5"/></radialGradient>')
    word = 'font-family="Orbitron" font-weight="900" font-size="27" text-anchor="middle" letter-spacing="0.5"'
    ex, ey = 40, 42
    roof = f'M{ex - 27} {ey - 12} L{ex} {ey - 33} L{ex + 27} {ey - 12}'
    body = [f'<rect x="76" y="20" width="166" height="44" rx="14" fill="#000" opacity="0.35" filter="url(#sh)"/>',
            f'<rect x="74" y="18" width="166" height="44" rx="14" fill="none" stroke="{MAGENTA}" stroke-width="7" opacity="0.5" filter="url(#glow)"/>',
            f'<rect x="74" y="18" width="166" height="44" rx="14" fill="url(#plate)" stroke="{INK}" stroke-width="3"/>',
            f'<rect x="76" y="20" width="162" height="40" rx="12" fill="none" stroke="{MAGENTA}" stroke-width="2.4"/>',
            f'<path d="M88 21 L190 21 Q130 27 78 38 L78 31 Q78 23 88 21 Z" fill="#ffffff" opacity="0.12"/>',
            # a soft purple halo behind the emblem, as on the title logo
            f'<circle cx="{ex}" cy="{ey - 4}" r="30" fill="#6a2fa8" opacity="0.5" filter="url(#glow)"/>',
            # the neon roof over the eye, with its aerial
            f'<path d="{roof}" fill="none" stroke="{MAGENTA}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round" opacity="0.55" filter="url(#glow)"/>',
            f'<path d="{roof}" fill="none" stroke="{MAGENTA}" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round"/>',
            f'<path d="{roof}" fill="none" stroke="#ffffff" stroke-width="1.1" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>',
            f'<line x1="{ex + 15}" y1="{ey - 23}" x2="{ex + 15}" y2="{ey - 32}" stroke="{MAGENTA}" stroke-width="2.6" stroke-linecap="round"/>',
            f'<circle cx="{ex + 15}" cy="{ey - 34}" r="2.6" fill="{CYAN}" stroke="{INK}" stroke-width="1"/>',
            # the eye that makes the Q, with its tail
            f'<path d="M{ex + 9} {ey + 9} L{ex + 17} {ey + 17}" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>',
            f'<path d="M{ex + 9} {ey + 9} L{ex + 17} {ey + 17}" stroke="#ffffff" stroke-width="4.5" stroke-linecap="round"/>',
            f'<circle cx="{ex}" cy="{ey}" r="15" fill="url(#white)" stroke="{INK}" stroke-width="2.6"/>',
            f'<circle cx="{ex}" cy="{ey}" r="9.5" fill="url(#iris)" stroke="{INK}" stroke-width="1.6"/>',
            f'<circle cx="{ex + 0.5}" cy="{ey + 0.5}" r="4.6" fill="#0b1033"/>',
            f'<circle cx="{ex - 3.5}" cy="{ey - 4}" r="2.2" fill="#ffffff"/>',
            # the name with a dark outline under a gold face
            f'<text x="157" y="50" {word} fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round">QUIVERA</text>',
            f'<text x="157" y="50" {word} fill="url(#word)">QUIVERA</text>',
            f'<path d="M232 6 L233.6 10.4 L238 12 L233.6 13.6 L232 18 L230.4 13.6 L226 12 L230.4 10.4 Z" fill="#ffffff"/>',
            f'<path d="M90 60 L91.6 64.4 L96 66 L91.6 67.6 L90 72 L88.4 67.6 L84 66 L88.4 64.4 Z" fill="{CYAN}"/>']
    write('logo', w, h, defs, '\n'.join(body))


def main():
    icons()
    plate('btn_base', 66, 62, '#b37cf0', '#6a2fa8', '#3b1c6e', 12)
    plate('camera_btn', 58, 58, '#ff8cc6', MAGENTA, '#b0105f', 14)
    logo()
    with open(os.path.join(HERE, 'sheet.json'), 'w') as f:
        json.dump({'sheetContentWidth': 512, 'sheetContentHeight': 128, 'frames': FRAMES}, f, indent=2)
        f.write('\n')


if __name__ == '__main__':
    main()
