#!/usr/bin/python3
"""Draws the neutral placeholder artwork of the background styles into resources/images.

The hero wave arts and the crossfeed layers are stand-ins of the pixel sizes the styles are
laid out for. Each uses two clearly separate hues (a deep violet and a bright magenta, about
60 degrees apart) so that the recolourer finds its dark and light anchors in them. Flat colour
bands keep the PNG files small. Run it from anywhere; the files are committed, so builds do not
need it."""

import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "images")

DARK = (62, 28, 150)      # violet, hue ~258 degrees, brightness ~0.59
DEEP = (34, 14, 86)       # the same hue, darker
LIGHT = (236, 40, 214)    # magenta, hue ~306 degrees, brightness ~0.93


def ridge_y(x, width, base, amplitude, waves, shift):
    return base + amplitude * math.sin(2 * math.pi * waves * x / width + shift) \
        + 0.35 * amplitude * math.sin(2 * math.pi * (waves * 2.7) * x / width + 1.3 * shift)


def wave_art(name, width, height, ridges):
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    step = 6
    for index, (base, amplitude, waves, shift, colour) in enumerate(ridges):
        top = [(x, ridge_y(x, width, base * height, amplitude * height, waves, shift)) for x in range(0, width + step, step)]
        draw.polygon(top + [(width, height), (0, height)], fill=colour + (255,))
        # A bright crest line along every ridge.
        draw.line(top, fill=LIGHT + (255,), width=max(2, height // 120))
    image.save(os.path.join(OUT, name), optimize=True)


def crossfeed_layers():
    width, height = 1520, 1354
    back = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(back)
    for y in range(height):
        t = y / (height - 1)
        draw.line([(0, y), (width, y)], fill=tuple(int(DEEP[c] * (1 - t) + 8 * t) for c in range(3)))
    draw.ellipse([-300, 380, 700, 1380], fill=DARK)
    draw.ellipse([820, -200, 1820, 800], fill=(120, 30, 120))
    back.save(os.path.join(OUT, "crossfeed_back.png"), optimize=True)

    middle = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(middle)
    for r in range(120, 760, 80):
        draw.ellipse([width * 0.35 - r, height * 0.5 - r, width * 0.35 + r, height * 0.5 + r], outline=DARK + (150,), width=14)
        draw.ellipse([width * 0.65 - r, height * 0.5 - r, width * 0.65 + r, height * 0.5 + r], outline=LIGHT + (110,), width=8)
    middle.save(os.path.join(OUT, "crossfeed_middle.png"), optimize=True)

    front = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(front)
    for i in range(7):
        y = 180 + i * 160
        draw.arc([-200, y - 400, width + 200, y + 400], 200, 340, fill=(255, 255, 255, 60), width=3)
    front.save(os.path.join(OUT, "crossfeed_front.png"), optimize=True)


def mark():
    # A rounded quatrefoil of about 54 x 55 units from (0, 0), plus a smaller path that the
    # renderer must skip (only the largest path is the mark).
    svg = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="54" height="55" viewBox="0 0 54 55">
  <g>
    <path d="M4 4 L10 4 L10 10 L4 10 Z"/>
    <path d="M27 0 C40 0 44 10 44 14 C50 14 54 20 54 27.5 C54 35 50 41 44 41 C44 45 40 55 27 55 C14 55 10 45 10 41 C4 41 0 35 0 27.5 C0 20 4 14 10 14 C10 10 14 0 27 0 Z M27 16 C21 16 16 21 16 27.5 C16 34 21 39 27 39 C33 39 38 34 38 27.5 C38 21 33 16 27 16 Z"/>
  </g>
</svg>
"""
    with open(os.path.join(OUT, "background_mark.svg"), "w") as f:
        f.write(svg)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    wave_art("hero_wave_1.png", 3510, 477, [
        (0.30, 0.10, 3.0, 0.0, DEEP), (0.48, 0.09, 4.0, 1.1, DARK), (0.66, 0.07, 5.0, 2.3, DEEP), (0.82, 0.05, 6.0, 0.7, DARK)])
    wave_art("hero_wave_2.png", 2688, 721, [
        (0.25, 0.08, 2.0, 0.4, DEEP), (0.42, 0.08, 3.0, 2.0, DARK), (0.60, 0.06, 4.0, 0.9, DEEP), (0.78, 0.05, 5.0, 2.8, DARK)])
    wave_art("hero_wave_3.png", 2688, 752, [
        (0.20, 0.12, 1.5, 0.2, DEEP), (0.38, 0.10, 2.5, 1.7, DARK), (0.56, 0.08, 3.5, 0.5, DEEP), (0.74, 0.06, 4.5, 2.2, DARK)])
    wave_art("hero_wave_4.png", 3038, 1248, [
        (0.22, 0.07, 2.0, 1.0, DEEP), (0.40, 0.07, 3.0, 0.3, DARK), (0.58, 0.06, 4.0, 1.9, DEEP), (0.76, 0.05, 5.0, 0.8, DARK)])
    crossfeed_layers()
    mark()
