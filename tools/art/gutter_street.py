"""Chapter 2's street: two houses with roller shutters, a garden wall with a gutter along its
coping and the gutter's downpipe, the pavement.

The level clip places these drawings at fixed points of the stage (chapter2.json), so each is
drawn in the local space of its clip: the houses and the wall stand on their registration point
(the foot of their front, the pavement's line), the gutter hangs from its right end, the pivot
about which it swings down when the kitten pulls on it. The back drawing, the sky and the far
roofs, reaches past the stage on both sides for wide windows, as chapter 1's does.
"""
import math

from lib import *
from garden import BLEED, WIDE
from interludes import door, far_windows, skyline
from scenes import cloud, sun, window

PLASTER = "#f1dcc0"
PLASTER_DARK = "#d9bf9c"
TILE = "#c96a4c"
TILE_DARK = "#a34f36"
PIPE = "#9aa6a8"
PIPE_DARK = "#76848a"
WATER = "#a9d6ef"


def back():
    g = Grad()
    body = [rect(-BLEED, 0, 1024 + 2 * BLEED, 900, fill=g.linear([(0, "#a8d8f0"), (100, "#fff0d8")]), stroke=None),
            sun(820, 96, 40, g), cloud(120, 110, 1.0), cloud(520, 70, 0.8), cloud(-250, 150, 0.9), cloud(1180, 120, 0.8, op=0.8)]
    body += skyline("#d9c4b0", 470, 4, -BLEED - 40, 1024 + BLEED + 40) + far_windows("#f3e2c6", 470, 6, -BLEED, 1700)
    body += skyline("#e6b8a0", 540, 9, -BLEED - 40, 1024 + BLEED + 40)
    save("SC02_GRONDAIA_148-sfondo", WIDE, body, "chapter 2's sky, sun and clouds over the town's far roofs (the back layer)",
         "SC02_GRONDAIA_148, its own art", g)


def house(w, h, colour, roof, windows, door_at=None, chimney=True):
    """A house front standing on (0, 0), centred; windows are (x, y, lit) top-left corners
    of the window drawings that are not clips."""
    x0 = -w / 2
    items = [rect(x0, -h, w, h, 4, fill=colour, width=3.5),
             path(f"M{f(x0 - 18)},{f(-h + 6)} L{f(x0 + 30)},{f(-h - 60)} L{f(-x0 - 30)},{f(-h - 60)} L{f(-x0 + 18)},{f(-h + 6)} Z",
                  fill=roof, width=3.5),
             rect(x0, -28, w, 28, 2, fill=STONE, width=3)]
    if chimney:
        items.insert(0, rect(-x0 - 80, -h - 100, 26, 56, 2, fill=BRICK, width=3))
    for k in range(3):  # a few lines of roof tiles
        y = -h - 12 - k * 16
        items.append(line([(x0 + 6 + k * 8, y), (-x0 - 6 - k * 8, y)], stroke=TILE_DARK, width=2.5))
    for x, y, lit in windows:
        items += window(x, y, lit, 60, 70)
    if door_at is not None:
        items += door(door_at, 0)
    return items


def shutter_places(places):
    """Sills and window boxes under the shutter clips (x, y: the clip's registration)."""
    items = []
    for k, (x, y) in enumerate(places):
        items += [rect(x - 10, y + 76, 80, 10, 3, fill=STONE, width=2.5),
                  rect(x + 2, y + 88, 56, 14, 4, fill=BRICK, width=2.5), blob(x + 30, y + 86, 28, 8, seed=k + 3, fill=LEAF, width=2.5),
                  circle(x + 14, y + 82, 4, fill="#e2553f", width=1.5), circle(x + 44, y + 80, 4, fill=FLOWER_HEART, width=1.5)]
    return items


def houses():
    # the house behind, on the left: its windows fin1 and fin2 are shutter clips at (60, -430), (-180, -430)
    items = house(560, 540, WALL_HOUSE, ROOF, [(-180, -260, False), (60, -260, True)], door_at=-20)
    items += shutter_places([(60, -430), (-180, -430)])
    items.append(line([(266, -530), (266, 0)], stroke=PIPE, width=8))
    save("SC02_casa_dietro_150", (-300, -650, 600, 670), items,
         "chapter 2: the house behind the cats, upper windows under shutters (fin1, fin2 are their own clips), a door",
         "SC02_casa_dietro_150 (casa_dietro of SC02_GRONDAIA_148)")

    # the house with windows, beyond the wall: fin1 at (-110, -470); fin2, fin3 at (50, -470), (50, -300)
    items = house(420, 580, WALL_HOUSE2, "#b3503c", [(-110, -300, False)], door_at=120)
    items += shutter_places([(-110, -470), (50, -470), (50, -300)])
    save("SC02_casa_con_finestre_151", (-230, -690, 460, 710), items,
         "chapter 2: the house with windows beyond the garden wall (its shutters are their own clips), a door",
         "SC02_casa_con_finestre_151 (casa_con_finestre of SC02_GRONDAIA_148)")

    items = house(240, 330, "#f8e3b8", "#a94a38", [(-90, -250, True), (30, -250, False), (30, -130, False)], door_at=-60)
    save("SC02_casa_lontana", (-150, -440, 300, 450), items, "chapter 2: a third house further along the street",
         "SC02_casa_lontana (casa of SC02_GRONDAIA_148)")


def pavement():
    g = Grad()
    x0, x1 = -BLEED, 1024 + BLEED
    body = [rect(x0, 628, x1 - x0, 132, fill=g.linear([(0, "#e3d3c0"), (100, "#c8b6a4")]), stroke=INK, width=3),
            rect(x0, 756, x1 - x0, 14, fill=STONE, stroke=INK, width=3),
            rect(x0, 770, x1 - x0, 130, fill=g.linear([(0, "#9c96a3"), (100, "#7d7888")]), stroke=None)]
    body += [line([(x, 640), (x - 40, 756)], stroke="#b3a090", width=2.5) for x in range(x0 + 60, x1, 150)]
    body += [rect(x, 830, 80, 9, 4, fill="#f0e8de", stroke=None) for x in range(x0 + 20, x1, 190)]
    # a puddle where the gutter's water lands
    body.append(ellipse(470, 668, 50, 9, fill=WATER, stroke=INK_SOFT, width=2))
    body.append(ellipse(456, 665, 18, 3, fill=WHITE, stroke=None, extra='opacity="0.6"'))
    save("SC02_strada", (x0, 600, x1 - x0, 300), body, "chapter 2: the pavement the cats walk on, the kerb, the road, a puddle",
         "SC02_strada (the ground of SC02_GRONDAIA_148)", g)


def wall():
    """The garden wall, 240 wide and 300 high, its coping of tiles and the downpipe at its left
    end. Registration: the wall's foot, centre. The gutter (its own clip) runs along the coping's
    front edge, from the pipe to the wall's right end."""
    items = [rect(-120, -292, 240, 292, 3, fill=PLASTER, width=3.5)]
    for k in range(9):  # plaster patches and a few bricks showing through
        x, y = -96 + (k * 53) % 190, -250 + (k * 71) % 220
        items.append(ellipse(x, y, 16 + k % 3 * 4, 7, fill=PLASTER_DARK, stroke=None, extra='opacity="0.6"'))
    for x, y in ((40, -120), (66, -108), (52, -96)):
        items.append(rect(x, y, 24, 11, 2, fill=BRICK, width=2))
    items.append(path("M-132,-290 L-120,-318 L120,-318 L132,-290 Z", fill=TILE, width=3.5))
    for x in range(-112, 120, 24):
        items.append(path(f"M{f(x)},-292 Q{f(x + 12)},-300 {f(x + 24)},-292", stroke=TILE_DARK, width=2.5))
    # moss at the foot and a little ivy
    items += [blob(-60, -4, 40, 9, fill=GRASS, width=2.5, seed=3), blob(80, -4, 30, 8, fill=GRASS, width=2.5, seed=5)]
    items.append(path("M104,-292 Q92,-220 110,-150", stroke=LEAF, width=4))
    items += [ellipse(100 + 6 * math.sin(t * 5), -280 + t * 130, 8, 5, 30, fill=LEAF, width=2) for t in (0.15, 0.45, 0.75)]
    # the downpipe, with its brackets and the shoe that spills on the pavement
    items += [limb([(-108, -296), (-108, -40), (-110, -22), (-124, -10)], 12, PIPE, ow=3)]
    for y in (-240, -150, -60):
        items.append(rect(-118, y, 20, 7, 2, fill=PIPE_DARK, width=2))
    save("OSTACOLO_GRONDAIA_152", (-140, -320, 280, 330), items,
         "chapter 2's garden wall with a tiled coping and the gutter's downpipe (the pavement's water drips from the coping)",
         "OSTACOLO_GRONDAIA_152 (instance ostacolo of SC02_GRONDAIA_148)")
    save("SC02_goccia", (-6, -10, 12, 14), [path("M0,-8 Q6,0 4,3 Q0,6 -4,3 Q-6,0 0,-8 Z", fill=WATER, width=1.5)],
         "a drop of rain water", "SC02_goccia (a drop falling from the coping, child of OSTACOLO_GRONDAIA_152)")


def gutter(state):
    """The gutter along the coping, 240 long. Registration: its right end, the pivot it keeps
    when its left end comes away from the downpipe."""
    items = [path("M-240,-10 L4,-10 Q4,10 -6,12 L-230,12 Q-240,10 -240,-10 Z", fill=PIPE, width=3),
             line([(-236, -6), (0, -6)], stroke=WHITE, width=2.5, extra='opacity="0.6"'),
             rect(-244, -14, 10, 28, 3, fill=PIPE_DARK, width=2.5), rect(-4, -14, 10, 28, 3, fill=PIPE_DARK, width=2.5)]
    hooks = (-180, -100, -20)
    for k, x in enumerate(hooks):
        if state == "staccata" and k < 2:  # the left hooks have come away and dangle
            items.append(path(f"M{f(x)},-10 q-6,14 4,22", stroke=PIPE_DARK, width=3))
        else:
            items.append(path(f"M{f(x)},12 L{f(x)},-16", stroke=PIPE_DARK, width=3))
    if state == "scossa":  # it lurches: shake lines and a splash
        items += [line([(-250, -24 + 10 * k), (-262, -30 + 10 * k)], width=2.5) for k in range(3)]
        items += [line([(-120 + 16 * k, -22), (-116 + 16 * k, -30)], width=2.5) for k in range(3)]
        items += [circle(-232 + 8 * k, 20 + 4 * (k % 2), 3, fill=WATER, width=1.5) for k in range(3)]
    if state == "staccata":  # a trickle from its open end
        items.append(path("M-238,12 q-4,10 -2,18", stroke=WATER, width=4))
    what = {"ferma": "fixed along the wall's coping", "scossa": "lurching loose as the kitten pulls on it",
            "staccata": "its hooks come away: it swings down into a ramp"}[state]
    name = "OBJ_GRONDAIA_149" if state == "ferma" else f"OBJ_GRONDAIA_149-{state}"
    save(name, (-260, -30, 280, 50), items, f"chapter 2's gutter, {what}",
         "OBJ_GRONDAIA_149 (grondaia of SC02_GRONDAIA_148; its frame 98 sounds)")


def draw():
    back()
    houses()
    pavement()
    wall()
    for st in ("ferma", "scossa", "staccata"):
        gutter(st)
