"""The intro's meadow and chapter 1's garden, each in four layers.

A scene is drawn as layers that its level clip places one above the other, so
that the timeline can slide them at different speeds (the intro walks on: the
far layer slides slowly, the near layer and the ground at the cats' pace):
  -sfondo   the sky, sun, clouds and the palest hills (still)
  _lontano  the far layer: the second band of hills, far trees, a farmhouse
  _vicino   the near layer: bushes, trees and a fence standing on the ground line
  _prato    the ground the cats walk on, its top edge at y = 640
Every layer is drawn in stage units (its viewBox is part of the stage, wider
where it slides), so a layer placed at (0, 0) sits where it was drawn. Layers
reach BLEED units beyond the stage's sides and below it, since wide and tall
screens show what lies past the stage's edges.
"""
import math

from lib import *
import scenes

GROUND_Y = scenes.GROUND_Y
BLEED = 340   # wide phones show about 320 units beyond each side
BOTTOM = 900  # and tall screens some below


def far_tree(x, y, s, seed, colour="#8fc27a"):
    """A far round tree: thin outline, muted colours."""
    return group([rect(x - 5 * s, y - 40 * s, 10 * s, 42 * s, 3, fill="#a98a6a", stroke=INK_SOFT, width=1.5),
                  blob(x, y - 62 * s, 34 * s, 38 * s, 9, 0.1, seed, fill=colour, stroke=INK_SOFT, width=1.5)])


def far_house(x, y, w, h):
    """A small farmhouse far off, thin lines."""
    items = [rect(x, y - h, w, h, 3, fill="#f3dcb4", stroke=INK_SOFT, width=1.5),
             path(f"M{f(x-8)},{f(y-h+2)} L{f(x+w/2)},{f(y-h-34)} L{f(x+w+8)},{f(y-h+2)} Z", fill="#d07a62", stroke=INK_SOFT, width=1.5),
             rect(x + w * 0.42, y - 22, 12, 22, 2, fill="#b9876a", stroke=INK_SOFT, width=1.2)]
    for wx in (0.15, 0.7):
        items.append(rect(x + w * wx, y - h + 12, 12, 12, 1, fill="#8794b8", stroke=INK_SOFT, width=1.2))
    return group(items)


def bush(x, y, s, seed, colour="#7fb865", flowers=None):
    """A round bush standing on the ground at (x, y)."""
    items = [blob(x - 34 * s, y - 26 * s, 38 * s, 30 * s, 9, 0.12, seed, fill=colour, width=3),
             blob(x + 30 * s, y - 28 * s, 40 * s, 32 * s, 9, 0.12, seed + 1, fill=colour, width=3),
             blob(x, y - 46 * s, 44 * s, 36 * s, 9, 0.12, seed + 2, fill=colour, width=3),
             ellipse(x - 12 * s, y - 62 * s, 16 * s, 8 * s, -20, fill=WHITE, stroke=None, extra='opacity="0.3"')]
    for k in range(flowers or 0):
        fx = x + (k * 37 % 70 - 35) * s
        fy = y - (20 + k * 23 % 50) * s
        items.append(circle(fx, fy, 5 * s, fill=("#ffffff", "#f4a0b0", "#ffd45c")[k % 3], width=1.8))
    return group(items)


def near_tree(x, s, g, berries=True):
    """A leafy tree whose trunk stands on the ground line at x."""
    items = scenes.tree("foglie", g)
    if not berries:
        items = items[:-3]
    return group(items, transform=f"translate({f(x)} {f(GROUND_Y + 4)}) scale({f(s)})")


def fence(x0, x1, y=GROUND_Y + 6, h=70):
    """A low wooden fence from x0 to x1."""
    items = [rect(x0, y - h * 0.75, x1 - x0, 10, 3, fill=SIGN_WOOD, width=2.5),
             rect(x0, y - h * 0.35, x1 - x0, 10, 3, fill=SIGN_WOOD, width=2.5)]
    x = x0 + 6
    while x < x1 - 6:
        items.append(path(f"M{f(x-7)},{f(y)} L{f(x-7)},{f(y-h+8)} L{f(x)},{f(y-h)} L{f(x+7)},{f(y-h+8)} L{f(x+7)},{f(y)} Z",
                          fill="#d9a66f", width=2.5))
        x += 34
    return group(items)


def ground_strip(g, x0, x1, seed, colour=GRASS, dots=True):
    """The ground from x0 to x1: a gently waving top edge at y = 640, tufts and speck flowers."""
    top = [(x, GROUND_Y + 6 * math.sin(x / 70.0)) for x in range(x0 - 40, x1 + 100, 60)]
    items = [path(smooth(top) + f" L{x1 + 40},{BOTTOM} L{x0 - 40},{BOTTOM} Z", fill=g.linear([(0, colour), (100, GRASS_DARK)]), stroke=INK, width=3)]
    return items + lawn(x0, x1, seed, dots)


def lawn(x0, x1, seed, dots=True):
    """Tufts and speck flowers scattered on the ground from x0 to x1."""
    items = []
    n = (x1 - x0) // 40
    for i in range(n):
        x = x0 + (i * 97 + seed * 53) % (x1 - x0)
        yy = GROUND_Y + 18 + (i * 37 % 100)
        items.append(scenes.tuft(x, yy))
    if dots:
        for i in range(n // 3):
            x = x0 + (i * 211 + seed * 31) % (x1 - x0)
            y = GROUND_Y + 40 + (i * 53 % 80)
            c = ("#ffffff", "#ffd45c", "#f4a0b0")[i % 3]
            items.append(group([circle(x + dx, y + dy, 4, fill=c, stroke=None) for dx, dy in ((0, 0), (14, 10), (-12, 16))]))
    return items


def hills_strip(y, colour, amp, waves, x0, x1, phase=0.0):
    """A band of hills from x0 to x1 (waves per 1024 units)."""
    ps = [(x, y - amp * (0.6 + 0.4 * math.sin(phase + x / 1024 * waves * 2 * math.pi))) for x in range(x0 - 40, x1 + 120, 80)]
    return path(smooth(ps) + f" L{x1 + 80},{BOTTOM} L{x0 - 40},{BOTTOM} Z", fill=colour, stroke=None)


def sky_layer(name, what, meant, sun_at, clouds):
    g = Grad()
    body = [rect(-BLEED, 0, 1024 + 2 * BLEED, 768, fill=g.linear([(0, SKY_TOP), (100, SKY_LOW)]), stroke=None),
            scenes.sun(*sun_at, g)] + [scenes.cloud(*c) for c in clouds] + [hills_strip(470, HILL_FAR, 70, 1.5, -BLEED, 1024 + BLEED)]
    save(name, WIDE, body, what, meant, g)


WIDE = (-BLEED, 0, 1024 + 2 * BLEED, BOTTOM)  # a still layer: the stage and what wide screens show

# How far the intro's layers slide before the cats reach the wall (frame 424 of SC00_INTRO_87).
INTRO_NEAR_W = 2200  # the near layer and the ground slide 846 units
INTRO_FAR_W = 1600   # the far layer slides 212


def intro():
    sky_layer("SC00_INTRO_87-sfondo", "the intro's sky: sun, clouds, the palest hills (the back layer)",
              "SC00_INTRO_87 background (00_INTRO)", (820, 130, 46), [(-200, 150, 0.9), (120, 120, 1.2), (470, 80, 0.9), (700, 190, 0.7, WHITE, 0.7), (1180, 110, 1.0)])

    body = [hills_strip(545, HILL_MID, 55, 2.2, -BLEED, INTRO_FAR_W, 1.3)]
    for i, (x, s) in enumerate(((-250, 0.7), (-120, 0.8), (60, 0.8), (130, 0.6), (420, 0.7), (700, 0.9), (760, 0.65), (1060, 0.8), (1290, 0.7), (1340, 0.55), (1480, 0.8))):
        body.append(far_tree(x, 540 + (i % 3) * 8, s, i + 2, ("#8fc27a", "#83b86f", "#9acb84")[i % 3]))
    body.append(far_house(520, 548, 90, 56))
    body.append(far_house(1150, 552, 70, 46))
    save("SC00_INTRO_87_lontano", (-BLEED, 380, INTRO_FAR_W + BLEED, BOTTOM - 380), body,
         "the intro's far layer: a band of hills, far trees, two farmhouses (slides slowly)", "SC00_INTRO_87_lontano (the intro's far layer)")

    g = Grad()
    body = [near_tree(-200, 0.85, g, berries=False), bush(-60, GROUND_Y, 0.8, 21), bush(80, GROUND_Y, 0.9, 3, flowers=4), near_tree(300, 0.8, g), bush(520, GROUND_Y, 0.7, 7),
            fence(640, 900), bush(960, GROUND_Y, 1.0, 11, "#76b25c", 5), near_tree(1130, 0.9, g, berries=False),
            bush(1300, GROUND_Y, 0.6, 13), bush(1660, GROUND_Y, 0.8, 17, flowers=3), near_tree(1880, 0.85, g), bush(2080, GROUND_Y, 0.9, 19, flowers=2)]
    save("SC00_INTRO_87_vicino", (-BLEED, 280, INTRO_NEAR_W + BLEED, 380), body,
         "the intro's near layer: bushes, three leafy trees, a fence on the ground line (slides at the cats' pace)",
         "SC00_INTRO_87_vicino (the intro's near layer)", g)

    g = Grad()
    save("SC00_INTRO_87_prato", (-BLEED, 620, INTRO_NEAR_W + BLEED, BOTTOM - 620), ground_strip(g, -BLEED, INTRO_NEAR_W, 3),
         "the intro's meadow floor, top edge at y = 640, tufts and speck flowers (slides at the cats' pace)",
         "SC00_INTRO_87_prato (the ground the intro's cats trot on)", g)


def chapter1():
    sky_layer("SC01_MURETTO_107-sfondo", "chapter 1's sky: sun, clouds, the palest hills (the back layer)",
              "SC01_MURETTO_107 background (01_SC01_MURETTO)", (150, 120, 40), [(-180, 140, 0.9), (620, 100, 1.1), (860, 170, 0.8), (1200, 90, 1.0)])

    body = [hills_strip(560, HILL_MID, 45, 2.6, -BLEED, 1024 + BLEED)]
    for i, (x, s) in enumerate(((-220, 0.8), (-90, 0.6), (40, 0.7), (250, 0.55), (300, 0.75), (610, 0.6), (930, 0.8), (990, 0.6), (1150, 0.7), (1280, 0.8))):
        body.append(far_tree(x, 560 + (i % 2) * 10, s, i + 5))
    body.append(far_house(700, 556, 100, 60))
    save("SC01_MURETTO_107_lontano", (-BLEED, 400, 1024 + 2 * BLEED, BOTTOM - 400), body,
         "chapter 1's far layer: hills, far trees, a farmhouse", "SC01_MURETTO_107_lontano (chapter 1's far layer)")

    g = Grad()
    body = [bush(-250, GROUND_Y, 0.9, 23, flowers=3), near_tree(-110, 0.85, g, berries=False), near_tree(60, 1.0, g), bush(250, GROUND_Y, 0.8, 4, flowers=3), bush(860, GROUND_Y, 0.9, 9, "#76b25c", 4),
            fence(900, 1200), near_tree(1010, 0.8, g, berries=False), bush(1250, GROUND_Y, 0.8, 25, flowers=2)]
    save("SC01_MURETTO_107_vicino", (-BLEED, 240, 1024 + 2 * BLEED, 420), body,
         "chapter 1's near layer: a big leafy tree on the left, bushes, a fence on the right",
         "SC01_MURETTO_107_vicino (chapter 1's near layer)", g)

    g = Grad()
    save("SC01_MURETTO_107_prato", (-BLEED, 620, 1024 + 2 * BLEED, BOTTOM - 620), ground_strip(g, -BLEED, 1024 + BLEED, 5),
         "chapter 1's lawn, top edge at y = 640, tufts and speck flowers", "SC01_MURETTO_107_prato (the ground of chapter 1)", g)

    save("SC01_MURETTO_107_nuvola", (-70, -50, 140, 90), [scenes.cloud(-32, 0, 1.0)],
         "a cloud that drifts across chapter 1's sky", "SC01_MURETTO_107_nuvola")

    save("SC01_MURETTO_107-muro", (-200, -215, 400, 222), scenes.wall(), "chapter 1's brick garden wall, 380 wide, 190 high, stone coping",
         "OSTACOLO_MURETTO_109 (instance ostacolo of SC01_MURETTO_107; the wall the intro's cats reach)")
    # The loose bricks: one drawing per stretch of OBJ_MATTONI_108, plus the bricks lying on the wall
    # (and hopping when the kitten bumps it) before the big cat pushes them.
    vb = (-90, -70, 180, 300)
    for st, what in (("fermi", "three loose bricks lying on the wall's top"),
                     ("cadono", "the bricks tumbling down, pushed by the big cat"),
                     ("rimbalzo", "the bricks bouncing as they land at the wall's foot"),
                     ("a_terra", "the bricks fallen into a little step at the wall's foot")):
        save(f"OBJ_MATTONI_108-{st}", vb, bricks(st), what, "OBJ_MATTONI_108 (chapter 1's bricks)")
    save("SC01_MATTONI_sul_muro", vb, bricks("fermi"), "three loose bricks lying on the wall's top",
         "SC01_MATTONI_sul_muro (the bricks on the wall before they are pushed; the intro's wall)")
    save("SC01_MATTONI_saltello", vb, bricks("saltello"), "the bricks on the wall hop as the kitten bumps it",
         "SC01_MATTONI_saltello (the bricks on the wall while the kitten bumps it)")


def bricks(state):
    """The loose bricks. Registration: the wall's top edge, left third; the wall is 190 high, its
    foot 208 below."""
    brick = scenes.brick
    if state == "fermi":
        return [brick(-50, -22), brick(-2, -22, c=BRICK_DARK), brick(-26, -44)]
    if state == "saltello":
        return [brick(-52, -28, rot=-8), brick(0, -26, c=BRICK_DARK, rot=6), brick(-26, -54, rot=4)] + \
               [line([(-70, -20 - k * 10), (-80, -24 - k * 10)], width=2.5) for k in range(3)]
    if state == "cadono":
        return [brick(-40, 20, rot=-35), brick(10, 40, c=BRICK_DARK, rot=50), brick(-30, -10, rot=100)]
    if state == "rimbalzo":
        return [brick(-62, 172, rot=-10), brick(-12, 176, c=BRICK_DARK, rot=8), brick(-40, 140, rot=-6)] + \
               [line([(-72 - k * 8, 200), (-84 - k * 8, 196)], width=2.5) for k in range(2)] + \
               [line([(40 + k * 8, 200), (52 + k * 8, 196)], width=2.5) for k in range(2)]
    # fallen: a little step at the foot of the wall
    return [brick(-60, 186), brick(-14, 186, c=BRICK_DARK), brick(-37, 164)]


def draw():
    intro()
    chapter1()
