"""Chapter 6's garden with the sprinkler, in layers like chapter 1's.

The lawn belongs to the cats' house (far off on the right). A garden hose runs
from a tap on the hedge at the left, behind the cats, to the sprinkler in the
middle of the lawn, whose fountain of water stands in the cats' way:
  -sfondo    the sky, sun, clouds and the palest hills (the level clip's own art)
  _lontano   hills, far trees and the house
  _vicino    the hedge with its tap, flower beds and a bird bath
  _prato     the lawn, the hose lying on it and a wet patch round the sprinkler
The sprinkler itself is a prop standing on its foot: spraying (three poses of its
sweep), dying down when the big cat kinks the hose, and still.
"""
import math

from lib import *
import garden

GROUND_Y = garden.GROUND_Y
BLEED = garden.BLEED
BOTTOM = garden.BOTTOM
SPRINKLER_X = 620  # where the level places the sprinkler, on the lawn
SPRINKLER_Y = 676

WATER = "#bfe6f7"
WATER_DEEP = "#7cc3e6"
WATER_INK = "#4f8fb3"
METAL = "#9fb3bd"
METAL_DARK = "#6f8792"
HOSE = "#5fae5a"
HOSE_DARK = "#3f8a44"


def hose_points():
    """The hose on the lawn, from the tap's foot at the left to the sprinkler's foot."""
    return [(-40, 652), (60, 650), (180, 656), (300, 652), (420, 660), (520, 664), (SPRINKLER_X - 28, SPRINKLER_Y - 2)]


def layers():
    garden.sky_layer("SC06_IRRIGATORE_372-sfondo", "chapter 6's sky: sun, clouds, the palest hills (the back layer)",
                     "SC06_IRRIGATORE_372 background (11_SC06_IRRIGATORE)", (880, 110, 42),
                     [(-220, 120, 0.9), (180, 90, 1.0), (520, 150, 0.8), (1180, 130, 1.0)])

    body = [garden.hills_strip(565, HILL_MID, 40, 2.1, -BLEED, 1024 + BLEED, 0.7)]
    for i, (x, s) in enumerate(((-250, 0.7), (-120, 0.8), (20, 0.6), (160, 0.75), (330, 0.6), (480, 0.7), (1180, 0.8), (1290, 0.6))):
        body.append(garden.far_tree(x, 566 + (i % 2) * 8, s, i + 31))
    # the cats' house, where the next chapter's door is
    body += [rect(740, 430, 260, 140, 5, fill=WALL_HOUSE, stroke=INK_SOFT, width=2),
             path("M722,434 L870,352 L1018,434 Z", fill=ROOF, stroke=INK_SOFT, width=2),
             rect(950, 360, 20, 40, 2, fill=BRICK, stroke=INK_SOFT, width=1.5),
             rect(846, 500, 44, 70, 12, fill="#5b8fa8", stroke=INK_SOFT, width=1.5)]
    for wx in (770, 930):
        body += [rect(wx, 462, 40, 40, 3, fill=WIN_DARK, stroke=INK_SOFT, width=1.5),
                 line([(wx + 20, 462), (wx + 20, 502)], stroke=WHITE, width=2.5), line([(wx, 482), (wx + 40, 482)], stroke=WHITE, width=2.5)]
    save("SC06_IRRIGATORE_372_lontano", (-BLEED, 340, 1024 + 2 * BLEED, BOTTOM - 340), body,
         "chapter 6's far layer: hills, far trees and the cats' house on the right",
         "SC06_IRRIGATORE_372_lontano (chapter 6's far layer)")

    g = Grad()
    body = [hedge(-BLEED, 300), tap(40)]
    body += [flower_bed(220, 4), garden.bush(380, GROUND_Y, 0.7, 41, flowers=3), flower_bed(760, 7),
             bird_bath(930), garden.bush(1080, GROUND_Y, 0.9, 43, "#76b25c", 4), garden.fence(1140, 1364),
             garden.near_tree(1250, 0.8, g, berries=False), garden.near_tree(-230, 0.85, g)]
    save("SC06_IRRIGATORE_372_vicino", (-BLEED, 260, 1024 + 2 * BLEED, 400), body,
         "chapter 6's near layer: a clipped hedge with a garden tap on the left, flower beds, a bird bath",
         "SC06_IRRIGATORE_372_vicino (chapter 6's near layer)", g)

    g = Grad()
    body = garden.ground_strip(g, -BLEED, 1024 + BLEED, 9)
    body.append(ellipse(SPRINKLER_X, SPRINKLER_Y + 4, 190, 26, fill="#6fae58", stroke=None, extra='opacity="0.8"'))
    body.append(ellipse(SPRINKLER_X - 30, SPRINKLER_Y + 8, 90, 10, fill=WATER, stroke=None, extra='opacity="0.5"'))
    body.append(limb(hose_points(), 9, HOSE, ow=2.5))
    body.append(path(smooth([(x, y - 2) for x, y in hose_points()]), stroke="#9bd88f", width=2.5))
    save("SC06_IRRIGATORE_372_prato", (-BLEED, 620, 1024 + 2 * BLEED, BOTTOM - 620), body,
         "chapter 6's lawn, top edge at y = 640, the green garden hose lying on it and a wet patch round the sprinkler",
         "SC06_IRRIGATORE_372_prato (the ground of chapter 6)", g)


def hedge(x0, x1):
    """A clipped box hedge standing on the ground line from x0 to x1."""
    items = [path(smooth([(x0 - 20, GROUND_Y + 6)] + [(x, GROUND_Y - 118 + 8 * math.sin(x / 23.0)) for x in range(x0, x1 + 1, 30)]
                         + [(x1 + 10, GROUND_Y - 60), (x1 + 4, GROUND_Y + 6)]) + " Z", fill="#5f9e4a", width=3)]
    items += [blob(x, GROUND_Y - 80 + (x % 3) * 14, 16, 10, 7, 0.2, x, fill="#74b35a", stroke=None) for x in range(x0 + 30, x1 - 10, 48)]
    return group(items)


def tap(x):
    """The garden tap on a post in front of the hedge; the hose starts at its foot."""
    return group([rect(x - 7, GROUND_Y - 96, 14, 100, 3, fill=SIGN_WOOD, width=3),
                  rect(x - 4, GROUND_Y - 70, 30, 10, 4, fill=METAL, width=2.5),
                  path(f"M{x + 24},{GROUND_Y - 62} l0,14", stroke=METAL_DARK, width=6),
                  ellipse(x + 6, GROUND_Y - 80, 11, 5, fill="#e2553f", width=2.5),
                  line([(x + 6, GROUND_Y - 80), (x + 6, GROUND_Y - 70)], stroke=INK, width=3),
                  path(smooth([(x + 24, GROUND_Y - 46), (x + 10, GROUND_Y - 20), (x - 30, GROUND_Y + 8)]), stroke=INK, width=13),
                  path(smooth([(x + 24, GROUND_Y - 46), (x + 10, GROUND_Y - 20), (x - 30, GROUND_Y + 8)]), stroke=HOSE, width=8)])


def flower_bed(x, seed):
    items = [ellipse(x, GROUND_Y - 4, 90, 16, fill="#9a6a45", width=3)]
    for k in range(7):
        fx = x - 72 + k * 24
        h = 34 + (k * seed * 13) % 26
        c = ("#e2553f", FLOWER_HEART, PINK, FLOWER_BLUE, WHITE)[(k + seed) % 5]
        items += [line([(fx, GROUND_Y - 8), (fx + 2, GROUND_Y - 8 - h)], stroke=LEAF, width=4),
                  ellipse(fx - 7, GROUND_Y - 8 - h * 0.5, 7, 3.5, -30, fill=LEAF, width=1.8)]
        items += [circle(fx + 2 + dx, GROUND_Y - 10 - h + dy, 6, fill=c, width=2) for dx, dy in ((-5, 0), (5, 0), (0, -5), (0, 5))]
        items.append(circle(fx + 2, GROUND_Y - 10 - h, 3.5, fill=FLOWER_HEART if c != FLOWER_HEART else WHITE, stroke=None))
    return group(items)


def bird_bath(x):
    return group([path(f"M{x - 14},{GROUND_Y} L{x - 8},{GROUND_Y - 70} L{x + 8},{GROUND_Y - 70} L{x + 14},{GROUND_Y} Z", fill=STONE, width=3),
                  ellipse(x, GROUND_Y - 78, 44, 12, fill=STONE, width=3), ellipse(x, GROUND_Y - 80, 34, 6, fill=WATER, stroke=None),
                  ellipse(x - 10, GROUND_Y - 81, 10, 2, fill=WHITE, stroke=None, extra='opacity="0.7"')])


# --- the sprinkler: registration on the ground at its foot

NOZZLE = (0, -58)


def sprinkler_body(lean):
    """The sprinkler's spike, its round head and the arm that swings (lean in degrees)."""
    hx, hy = NOZZLE
    arm = group([rect(-4, -16, 34, 8, 4, fill=METAL, width=2.5), circle(30, -12, 6, fill=METAL_DARK, width=2.5)],
                transform=f"translate({hx},{hy}) rotate({f(lean - 20)})")
    return [ellipse(0, 2, 26, 7, fill="#6f8792", stroke=None, extra='opacity="0.35"'),
            path("M-6,4 L-4,-40 L4,-40 L6,4 Z", fill=METAL_DARK, width=3),
            rect(-14, -48, 28, 12, 5, fill=METAL, width=3),
            circle(hx, hy, 11, fill="#f2c14e", width=3), circle(hx - 3, hy - 4, 3, fill=WHITE, stroke=None, extra='opacity="0.6"'),
            arm,
            path(f"M-26,-4 Q-30,8 -40,10", stroke=INK, width=12), path(f"M-26,-4 Q-30,8 -40,10", stroke=HOSE, width=7)]


def jet(reach, height, width):
    """One arc of water from the nozzle, landing `reach` units to the side (negative: left)."""
    hx, hy = NOZZLE
    pts_ = [(hx + reach * t, hy - height * 4 * t * (1 - t) + 56 * t * t) for t in (k / 11 for k in range(12))]
    d = smooth(pts_)
    items = [f'<path d="{d}" fill="none" stroke="{WATER_INK}" stroke-width="{f(width + 4)}" stroke-linecap="round" opacity="0.5"/>',
             f'<path d="{d}" fill="none" stroke="{WATER}" stroke-width="{f(width)}" stroke-linecap="round" opacity="0.85"/>',
             f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{f(max(1.5, width / 4))}" stroke-linecap="round" opacity="0.7"/>']
    ex, ey = pts_[-1]
    side = 1 if reach >= 0 else -1
    for k in range(3):  # drops bouncing off where the arc lands
        items.append(circle(ex + side * (6 + k * 8), ey - 6 - k * 7, 4 - k * 0.8, fill=WATER, stroke=WATER_INK, width=1.2))
    return items


def spray(lean, strength=1.0):
    """The fountain: a dome of arcs swept towards `lean` (units), at `strength` of its full size."""
    items = []
    for reach, h, w in ((-190, 120, 8), (-135, 180, 10), (-75, 225, 11), (-22, 250, 12), (28, 245, 12),
                        (82, 215, 11), (140, 175, 10), (192, 115, 8)):
        items += jet((reach + lean) * (0.5 + 0.5 * strength), h * strength, w * (0.6 + 0.4 * strength))
    # a haze of fine drops over the dome
    for k in range(16):
        x = NOZZLE[0] + ((k * 53) % 300 - 150) * strength + lean * 0.6
        y = NOZZLE[1] - (50 + (k * 37) % 190) * strength
        items.append(circle(x, y, 2.5 + k % 3, fill=WHITE, stroke=WATER_INK, width=1, extra='opacity="0.8"'))
    return items


def sprinkler():
    vb = (-200, -330, 400, 350)
    for pose, lean in (("sx", -24), ("centro", 0), ("dx", 24)):
        save(f"OBJ_IRRIGATORE_374-{pose}", vb, spray(lean) + sprinkler_body(lean * 1.5),
             f"the garden sprinkler throwing up its fountain, swept {'left' if lean < 0 else 'right' if lean else 'upright'}",
             "OBJ_IRRIGATORE_374 (the sprinkler of chapter 6)")
    for k, strength in ((1, 0.6), (2, 0.3), (3, 0.08)):
        save(f"SC06_IRRIGATORE_cala-{k}", vb, spray(0, strength) + sprinkler_body(0),
             f"the sprinkler's fountain dying down ({k} of 3)", "SC06_IRRIGATORE_cala (the fountain stops, chapter 6)")
    items = [ellipse(0, 6, 70, 10, fill=WATER, stroke=WATER_INK, width=1.5, extra='opacity="0.6"'),
             ellipse(-20, 5, 18, 3, fill=WHITE, stroke=None, extra='opacity="0.7"')]
    items += sprinkler_body(-10)
    items += [circle(34 + k * 6, -50 + k * 14, 3.5, fill=WATER, stroke=WATER_INK, width=1.2) for k in range(3)]
    save("SC06_IRRIGATORE_fermo", vb, items, "the sprinkler, still, dripping into a little puddle",
         "SC06_IRRIGATORE_fermo (after the big cat stops the fountain, chapter 6)")


def draw():
    layers()
    sprinkler()
