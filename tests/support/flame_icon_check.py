#!/usr/bin/env python3
"""Checks that icons are drawn from the program's flame, not a stock icon.

usage: flame_icon_check.py IMAGE SIZE [IMAGE SIZE ...]

IMAGE is anything ImageMagick reads ("favicon.ico[1]" for an icon file's
second image). Each must be SIZE x SIZE, opaque, every pixel a colour of
the flame's palette, which ramps from black through red and yellow to
white, and must show fire: mostly flame, with bright flames and dark
between them, as the frames do. Prints one line per image; exits 1 if any
fails, 77 when ImageMagick is missing.
"""
import shutil
import subprocess
import sys


def on_the_ramp(r, g, b):
    # Black to red, red to yellow (blue 0), yellow to white (red 255).
    return (b == 0 and (g == 0 or r == 255)) or (r == 255 and g >= 192)


def check(image, size):
    dims = subprocess.run(['identify', '-format', '%w %h', image], capture_output=True,
                          text=True).stdout.split()
    if dims != [str(size), str(size)]:
        return f'is {"x".join(dims) or "unreadable"}, not {size}x{size}'
    raw = subprocess.run(['convert', image, '-depth', '8', 'rgba:-'], capture_output=True,
                         check=True).stdout
    pixels = [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]
    if len(pixels) != size * size:
        return f'has {len(pixels)} pixels'
    if any(a != 255 for *_, a in pixels):
        return 'is not opaque'
    off = [p[:3] for p in pixels if not on_the_ramp(*p[:3])]
    if off:
        return f'has {len(off)} pixels off the flame\'s palette, such as {off[0]}'
    fire = sum(1 for r, g, b, _ in pixels if r >= 128) / len(pixels)
    bright = sum(1 for r, g, b, _ in pixels if g >= 128) / len(pixels)
    dark = sum(1 for r, g, b, _ in pixels if r < 64) / len(pixels)
    if fire < 0.5 or bright < 0.1 or dark < 0.05:
        return (f'does not show fire: {fire:.0%} flame, {bright:.0%} bright, '
                f'{dark:.0%} dark')
    return f'ok: {fire:.0%} flame, {bright:.0%} bright, {dark:.0%} dark'


def main(args):
    if not shutil.which('convert') or not shutil.which('identify'):
        print('ImageMagick missing: skipped')
        return 77
    if not args or len(args) % 2:
        print(__doc__)
        return 2
    failed = False
    for image, size in zip(args[::2], args[1::2]):
        said = check(image, int(size))
        failed |= not said.startswith('ok:')
        print(f'{"ok" if said.startswith("ok:") else "FAIL"}: icon {image} ({size}) '
              f'{said.removeprefix("ok: ")}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
