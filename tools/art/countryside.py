"""Layer pieces shared by the outdoor interludes after the wood: the meadow, the vegetable garden
and the washing line. Each of those scenes is drawn back to front as separate layers (see
interludes.py): the sky (still), the far countryside (slides slowly), the near layer (hedges,
trees, fences; slides with the props standing on it) and the lawn the cats trot along (slides
fastest). A layer that slides D units is drawn from x = -420 to 1444 + D, so that it covers
x -400..1424 (what the widest window shows) at every frame.
"""
import math

from lib import *
from garden import far_house, far_tree
from interludes import wide_hills
from scenes import cloud, sun, tuft

GROUND_Y = 640
LAYER_X0 = -420


def layer_width(slide):
    return 1864 + slide


def day_sky(g, sun_at, clouds, top=SKY_TOP, low=SKY_LOW):
    """A still sky over x -400..1424: gradient, sun, clouds."""
    body = [rect(-400, 0, 1824, 768, fill=g.linear([(0, top), (100, low)]), stroke=None), sun(*sun_at, g)]
    body += [cloud(*c) for c in clouds]
    return body


def far_country(slide, seed, houses=(), hill_y=(470, 535), trees=True):
    """Two bands of pale hills, far round trees and a few farmhouses, over the layer's width."""
    x1 = LAYER_X0 + layer_width(slide) + 40
    body = [wide_hills(hill_y[0], HILL_FAR, 40, 1.2, seed * 0.7, LAYER_X0 - 60, x1 + 60),
            wide_hills(hill_y[1], "#a8d49a", 34, 1.9, seed * 1.3, LAYER_X0 - 60, x1 + 60)]
    if trees:
        x, i = LAYER_X0 - 20, 0
        while x < x1:
            s = 0.45 + 0.2 * ((i * 7 + seed) % 4) / 3
            y = hill_y[1] + 12 - 10 * math.sin(x / 170.0 + seed)
            body.append(far_tree(x, y, s, i + seed, ("#8fc27a", "#83b86f", "#9acb84")[(i + seed) % 3]))
            x += 70 + (i * 53 + seed * 31) % 120
            i += 1
    for hx, w, h in houses:
        body.append(far_house(hx, hill_y[1] + 14, w, h))
    return body


def hedge(x0, x1, y=GROUND_Y, h=90, colour="#6aa84f", seed=1):
    """A clipped hedge along the back of the lawn, from x0 to x1."""
    top = [(x, y - h + 10 * math.sin(x / 47.0 + seed) + 6 * math.sin(x / 19.0)) for x in range(int(x0), int(x1) + 40, 40)]
    items = [path(smooth(top) + f" L{f(x1)},{f(y + 10)} L{f(x0)},{f(y + 10)} Z", fill=colour, width=3)]
    for i in range(int((x1 - x0) / 70)):
        x = x0 + 30 + i * 70 + (i * 37 % 30)
        items.append(ellipse(x, y - h * 0.55 + (i * 29 % 30), 16, 9, -20, fill=WHITE, stroke=None, extra='opacity="0.18"'))
    return group(items)


def lawn(g, slide, seed, path_colour=("#d9bf8a", "#c9a56a"), specks=True):
    """The lawn the cats trot along: a wavy top edge at y = 640 with its ink line, a sandy path
    under the cats (y 684 to 740), tufts and speck flowers."""
    x0, x1 = LAYER_X0 - 20, LAYER_X0 + layer_width(slide) + 20
    top = [(x, GROUND_Y + 5 * math.sin(x / 80.0 + seed)) for x in range(x0 - 40, x1 + 80, 60)]
    body = [path(smooth(top) + f" L{f(x1 + 40)},790 L{f(x0 - 40)},790 Z", fill=g.linear([(0, GRASS), (100, GRASS_DARK)]),
                 stroke=INK, width=3)]
    edge = [(x, 688 + 6 * math.sin(x / 130.0 + seed)) for x in range(x0 - 40, x1 + 80, 80)]
    low = [(x, 744 + 5 * math.sin(x / 110.0 + 2 * seed)) for x in range(x1 + 40, x0 - 80, -80)]
    body.append(path(smooth(edge) + " L" + smooth(low)[1:] + " Z", fill=path_colour[0], stroke=path_colour[1], width=3))
    for i in range(int((x1 - x0) / 150)):
        x = x0 + (i * 151 + seed * 67) % (x1 - x0)
        body.append(ellipse(x, 700 + (i * 23 % 34), 9, 5, fill="#b8ab98", width=2))
    n = (x1 - x0) // 36
    for i in range(n):
        x = x0 + (i * 97 + seed * 53) % (x1 - x0)
        yy = (GROUND_Y + 22 + (i * 37 % 28)) if i % 3 else (756 + i % 10)
        body.append(tuft(x, yy))
    if specks:
        for i in range(n // 4):
            x = x0 + (i * 211 + seed * 31) % (x1 - x0)
            y = GROUND_Y + 18 + (i * 53 % 26)
            c = ("#ffffff", "#ffd45c", "#f4a0b0")[i % 3]
            body.append(group([circle(x + dx, y + dy, 3.5, fill=c, stroke=None) for dx, dy in ((0, 0), (12, 6), (-10, 8))]))
    return body


def lawn_bounds(slide):
    return (LAYER_X0, 610, layer_width(slide), 158)


def sunflower(x, y, h, s=1.0, seed=0):
    """A tall sunflower standing at (x, y)."""
    top = y - h
    items = [path(f"M{f(x)},{f(y)} Q{f(x - 8 * s)},{f(y - h / 2)} {f(x)},{f(top)}", stroke=INK, width=9 * s),
             path(f"M{f(x)},{f(y)} Q{f(x - 8 * s)},{f(y - h / 2)} {f(x)},{f(top)}", stroke="#5f9c3e", width=5 * s)]
    for k, side in enumerate((-1, 1)):
        ly = y - h * (0.35 + 0.2 * k)
        items.append(path(f"M{f(x)},{f(ly)} Q{f(x + side * 30 * s)},{f(ly - 22 * s)} {f(x + side * 40 * s)},{f(ly - 4 * s)} "
                          f"Q{f(x + side * 22 * s)},{f(ly + 6 * s)} {f(x)},{f(ly)} Z", fill=LEAF, width=2.5))
    for i in range(12):
        a = i * 30 + seed * 7
        px, py = x + math.cos(math.radians(a)) * 20 * s, top + math.sin(math.radians(a)) * 20 * s
        items.append(ellipse(px, py, 12 * s, 6 * s, a, fill="#f7c531", width=2))
    items += [circle(x, top, 13 * s, fill="#8a5a34", width=2.5), circle(x - 3 * s, top - 3 * s, 4 * s, fill="#a8744a", stroke=None)]
    return group(items)


def leaf(x, y, rot, colour, s=1.0):
    """A fallen autumn leaf."""
    return group([path(f"M0,{f(-10 * s)} Q{f(9 * s)},{f(-2 * s)} 0,{f(10 * s)} Q{f(-9 * s)},{f(-2 * s)} 0,{f(-10 * s)} Z", fill=colour, width=2),
                  line([(0, -8 * s), (0, 8 * s)], stroke=INK_SOFT, width=1.3)],
                 transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")


AUTUMN = ("#e0a040", "#d9773a", "#c8692c", "#f2c14e", "#b9643f")
