#!/usr/bin/env python3
"""Writes the application's icon, packaging/icons/org.example.books.storybook.svg.

The two cats sitting side by side on a hill at dusk, in a rounded square, drawn from the same
parts as the book's own drawings (cats.py), so the icon looks like the book. Run with the
system Python: /usr/bin/python3 tools/art/icon.py. The build renders the 256 px PNG from it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cats  # noqa: E402
from lib import (INK, GRASS, GRASS_DARK, HILL_MID, Grad, circle, f, group, path, rect, smooth)  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "icons",
                   "org.example.books.storybook.svg")


def seated(face, head=(0.1, -0.32), tilt=0):
    return dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=cats.TAIL_WRAP, head=head, tilt=tilt, face=face)


def icon():
    g = Grad()
    sky = g.linear([(0, "#f3b38a"), (60, "#fcd9a8"), (100, "#fde3c2")])
    glow = g.radial([(0, "#fff0a0", 0.9), (100, "#fff0a0", 0)])
    body = [
        rect(8, 8, 240, 240, r=44, fill=sky, stroke=INK, width=6),
        circle(186, 84, 44, fill=glow, stroke="none"),
        circle(186, 84, 18, fill="#fff3c4", stroke="none"),
        path(smooth([(11, 190), (70, 176), (140, 182), (200, 172), (245, 180)]) + " L245,230 L11,230 Z",
             fill=HILL_MID, stroke="none"),
        path("M11,204 C70,192 150,196 245,200 L245,206 C245,228 228,245 206,245 L50,245 C28,245 11,228 11,206 Z",
             fill=GRASS, stroke=INK, width=4),
        path("M40,226 q6,-8 12,0 M190,232 q6,-8 12,0 M120,236 q5,-7 10,0", fill="none", stroke=GRASS_DARK, width=3),
        # The big cat, and the kitten turned to face it.
        group(cats.cat(cats.BIG, seated(dict(eyes="happy", mouth="smile"), tilt=8)),
              transform="translate(106 216) scale(0.56)"),
        group(cats.cat(cats.KIT, seated(dict(look=(-1, -0.6), mouth="smile"), head=(0.06, -0.4), tilt=-10)),
              transform="translate(180 220) scale(-0.72 0.72)"),
    ]
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">'
           f"<defs>{''.join(g.defs)}</defs>{''.join(body)}</svg>\n")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as out:
        out.write(svg)


if __name__ == "__main__":
    icon()
    print(os.path.normpath(OUT))
