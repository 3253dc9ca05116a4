"""Interlude 6, the washing line (TR06_PANNI_391), in layers, and its three clothes lines.

The near layer and the clothes lines standing on it slide 1200 units over the scene, the lawn
(with the basin and the sock lying on it) 1500 (assets/timelines/tr06_panni.json). The washing
hangs in a back garden; near the end the house with the next chapter's door comes into view.
"""
import math

from lib import *
from countryside import GROUND_Y, LAYER_X0, day_sky, far_country, hedge, lawn, lawn_bounds, layer_width
from garden import bush, near_tree
from interludes import row_house, window

FAR, NEAR, GROUND = 140, 1200, 1500
ROPE = -330  # the line, above the foot of its poles (the garments hang from it)
POLE = "#b9804f"


def sky():
    g = Grad()
    body = day_sky(g, (820, 96, 36), [(-340, 110, 0.9), (-120, 190, 0.7, WHITE, 0.8), (120, 70, 1.0), (330, 160, 0.8),
                                      (560, 90, 1.1), (900, 190, 0.7, WHITE, 0.8), (1100, 70, 0.9), (1320, 140, 0.8)],
                   top="#98cdec", low="#f6f1de")
    save("TR06_PANNI_391-cielo", (-400, 0, 1824, 768), body, "interlude 6: a breezy sky full of small clouds, good drying weather",
         "TR06_PANNI_391, its own art (the sky layer)", g)


def church(x, y):
    return group([rect(x, y - 70, 50, 70, 2, fill="#efe1c4", stroke=INK_SOFT, width=1.5),
                  rect(x + 50, y - 44, 70, 44, 2, fill="#efe1c4", stroke=INK_SOFT, width=1.5),
                  path(f"M{x - 4},{y - 68} L{x + 25},{y - 112} L{x + 54},{y - 68} Z", fill="#c65a45", stroke=INK_SOFT, width=1.5),
                  path(f"M{x + 48},{y - 42} L{x + 85},{y - 66} L{x + 122},{y - 42} Z", fill="#c65a45", stroke=INK_SOFT, width=1.5),
                  circle(x + 25, y - 50, 6, fill="#8794b8", stroke=INK_SOFT, width=1.2)])


def far():
    body = far_country(FAR, 7, houses=((60, 80, 48), (380, 70, 44), (1240, 84, 50)))
    body.append(church(760, 548))
    save("TR06_lontano_391", (LAYER_X0, 300, layer_width(FAR), 468), body,
         "interlude 6: the far countryside with a village, farmhouses and a little church on the hills (slides slowly)",
         "TR06_lontano_391 (the far layer of interlude 6)")


def house_back(x0, x1):
    """The back of the house the cats reach at the end, with its door (the next chapter's)."""
    items = row_house(x0, x1 - x0, 300, WALL_HOUSE, ROOF)
    items += window(x0 + 60, 380, False) + window(x0 + 260, 380, True) + window(x1 - 120, 380, False)
    door = x0 + 170
    items += [rect(door - 34, GROUND_Y - 130, 68, 130, 6, fill="#5f8f6a", width=3.5), circle(door + 20, GROUND_Y - 64, 4.5, fill=BELL, stroke=None),
              rect(door - 44, GROUND_Y - 10, 88, 10, 3, fill=STONE, width=3),
              rect(door - 22, GROUND_Y - 112, 44, 30, 4, fill=WIN_DARK, width=2.5)]
    return items


def near():
    g = Grad()
    x1 = LAYER_X0 + layer_width(NEAR)
    body = [hedge(LAYER_X0 - 20, 2050, h=110, colour="#64a34a", seed=3)]
    body += [near_tree(-250, 0.85, g, berries=False), bush(640, GROUND_Y, 0.8, 41, flowers=3), near_tree(1380, 0.95, g),
             bush(1520, GROUND_Y, 0.7, 43, flowers=2)]
    body += house_back(2040, x1 + 40)
    save("TR06_vicino_391", (LAYER_X0, 240, layer_width(NEAR), 420), body,
         "interlude 6: the near layer, a tall hedge round the back garden, trees, and the back of the house with the next "
         "chapter's door (slides with the clothes lines)", "TR06_vicino_391 (the near layer of interlude 6)", g)


def clothes_line(name, half, what):
    """Two T-poles and a sagging line between them (the garments are the line's children)."""
    items = []
    for x in (-half, half):
        items += [rect(x - 7, ROPE - 10, 14, -ROPE + 10, 4, fill=POLE, width=3), rect(x - 26, ROPE - 16, 52, 12, 4, fill=POLE, width=3),
                  ellipse(x, 2, 18, 5, fill=GRASS_DARK, stroke=None)]
    ps = [(x, ROPE + 22 * (1 - (x / half) ** 2)) for x in range(-half, half + 1, 20)]
    items.append(path(smooth(ps), stroke=INK, width=4))
    items.append(path(smooth(ps), stroke="#f4efe4", width=2))
    save(name, (-half - 20, ROPE - 30, 2 * half + 40, -ROPE + 36), items, f"interlude 6: a clothes line on two T-poles ({what})",
         f"{name} (the clothes line of interlude 6)")


def ground():
    g = Grad()
    save("TR06_prato_391", lawn_bounds(GROUND), lawn(g, GROUND, 7), "interlude 6: the back garden's lawn, with a sandy path (slides fastest)",
         "TR06_prato_391 (the ground layer of interlude 6)", g)


def draw():
    sky()
    far()
    near()
    clothes_line("STENDINO_1_392", 220, "a vest, a T-shirt, jeans")
    clothes_line("STENDINO_2_394", 350, "a T-shirt, jeans, two socks, a sheet")
    clothes_line("STENDINO_3_396", 270, "a vest, a T-shirt, a sock, a sheet")
    ground()
