"""Chapter 5's gate: the garden hedge, the fence and its two brick pillars, the wooden gate that
swings open, the plank leaning on the fence, and the vegetable garden behind.

Back to front as the level clip layers them: sky (its own art), the far layer, the hedge and the
garden, the ground, the fence with its pillars, the gate, the plank, the cats. The gate and the
plank stand on their registration points (the gate on its hinge, the plank on its foot), on the
cats' ground line.
"""
import math

from lib import *
import garden
import scenes

GROUND_Y = scenes.GROUND_Y
BLEED = garden.BLEED
BOTTOM = garden.BOTTOM
FOOT = 706          # the cats' feet, and the feet of the fence and the gate
HINGE_X = 705       # the gate hangs on the right-hand pillar
GATE_W = 160
PILLARS = (530, 720)
FENCE = (420, 515)  # the stretch of fence left of the gate, the plank leans on it

WOOD = "#c99561"
WOOD_DARK = "#9a6a45"
WOOD_LIGHT = "#e2b784"
HEDGE = "#5f9e48"
HEDGE_DARK = "#4c8539"
IRON = "#55616b"


def hedge(x0, x1, top, seed):
    """A clipped garden hedge, blobby on top, from x0 to x1."""
    items = [rect(x0, top + 30, x1 - x0, GROUND_Y + 20 - top - 30, 18, fill=HEDGE, width=3)]
    x = x0
    k = 0
    while x < x1:
        items.append(blob(x + 30, top + 34 + (k % 3) * 4, 42, 30, 9, 0.12, seed + k, fill=HEDGE, width=3))
        x += 56
        k += 1
    items.append(rect(x0 + 4, top + 40, x1 - x0 - 8, GROUND_Y + 10 - top - 40, 14, fill=HEDGE, stroke=None))
    for i in range(int((x1 - x0) // 50)):
        lx = x0 + 20 + (i * 73 + seed) % int(x1 - x0 - 40)
        ly = top + 60 + (i * 41) % 90
        items.append(path(f"M{f(lx)},{f(ly)} q6,-8 12,0", stroke=HEDGE_DARK, width=3))
    return items


def cabbage(x, y, s, seed):
    return group([blob(x, y - 16 * s, 26 * s, 18 * s, 8, 0.15, seed, fill="#9fd07a", width=2.5),
                  blob(x, y - 20 * s, 15 * s, 11 * s, 7, 0.1, seed + 1, fill="#c3e59a", width=2.2),
                  path(f"M{f(x)},{f(y - 30 * s)} L{f(x)},{f(y - 12 * s)}", stroke="#6a9f46", width=2)])


def carrot_tops(x, y, seed):
    return group([path(f"M{f(x + dx)},{f(y)} Q{f(x + dx * 1.6)},{f(y - 20)} {f(x + dx * 2.2)},{f(y - 30)}", stroke=LEAF, width=4)
                  for dx in (-6, -2, 3, 7)] + [ellipse(x, y + 2, 8, 4, fill="#f08a3c", width=2)])


def scarecrow(x, y):
    return group([line([(x, y), (x, y - 150)], stroke=WOOD_DARK, width=8), line([(x - 56, y - 110), (x + 56, y - 110)], stroke=WOOD_DARK, width=7),
                  path(f"M{f(x - 40)},{f(y - 122)} L{f(x + 40)},{f(y - 122)} L{f(x + 30)},{f(y - 60)} L{f(x - 30)},{f(y - 60)} Z",
                       fill="#d9593f", width=3),
                  circle(x, y - 146, 20, fill="#f3dcb4", width=3),
                  path(f"M{f(x - 32)},{f(y - 156)} L{f(x + 32)},{f(y - 156)} L{f(x + 14)},{f(y - 184)} L{f(x - 14)},{f(y - 184)} Z",
                       fill="#e0b24c", width=3),
                  circle(x - 7, y - 148, 2.5, fill=INK, stroke=None), circle(x + 7, y - 148, 2.5, fill=INK, stroke=None),
                  path(f"M{f(x - 8)},{f(y - 138)} Q{f(x)},{f(y - 132)} {f(x + 8)},{f(y - 138)}", width=2.5)])


def garden_back(g):
    """The hedge on the meadow's side, and the vegetable garden behind the gate."""
    items = hedge(-BLEED - 20, PILLARS[0] - 10, 470, 3)
    # the garden: beds of dark soil with rows of vegetables, a low fence at the back, a scarecrow
    items.append(line([(PILLARS[1] + 20, GROUND_Y - 40), (1024 + BLEED, GROUND_Y - 40)], stroke=WOOD_DARK, width=5))
    x = PILLARS[1] + 30
    while x < 1024 + BLEED:
        items.append(path(f"M{f(x - 6)},{f(GROUND_Y - 10)} L{f(x - 6)},{f(GROUND_Y - 64)} L{f(x)},{f(GROUND_Y - 72)} "
                          f"L{f(x + 6)},{f(GROUND_Y - 64)} L{f(x + 6)},{f(GROUND_Y - 10)} Z", fill=WOOD_LIGHT, width=2.5))
        x += 30
    items.append(scarecrow(1080, GROUND_Y - 12))
    for row, (y, kind) in enumerate(((GROUND_Y - 6, "cabbage"), (GROUND_Y + 22, "carrot"))):
        items.append(rect(PILLARS[1] + 40, y - 6, 1024 + BLEED - PILLARS[1] - 40, 22, 10, fill="#8a6446", width=2.5))
        for i in range(16):
            cx = PILLARS[1] + 70 + i * 58 + row * 24
            if cx > 1024 + BLEED - 30:
                break
            items.append(cabbage(cx, y + 4, 0.9, i + 3) if kind == "cabbage" else carrot_tops(cx, y + 4, i))
    return items


def ground(g):
    """The lawn, with a worn path leading to the gate and through it."""
    items = garden.ground_strip(g, -BLEED, 1024 + BLEED, 13)
    items.append(path(f"M{-BLEED},{FOOT + 8} Q200,{FOOT - 6} {PILLARS[0]},{FOOT + 2} L1364,{FOOT + 4} L1364,{FOOT + 34} "
                      f"Q700,{FOOT + 44} {PILLARS[0]},{FOOT + 30} Q200,{FOOT + 26} {-BLEED},{FOOT + 40} Z",
                      fill="#e6d2a6", stroke=None, extra='opacity="0.75"'))
    return items


def pillar(x, h=214, w=34):
    items = [rect(x - w / 2, FOOT - h, w, h, 4, fill=BRICK, width=3.2)]
    for r in range(int(h // 22)):
        y = FOOT - h + 8 + r * 22
        items.append(line([(x - w / 2 + 3, y), (x + w / 2 - 3, y)], stroke=MORTAR, width=2))
    items += [rect(x - w / 2 - 6, FOOT - h - 14, w + 12, 16, 4, fill=STONE, width=3),
              circle(x, FOOT - h - 22, 10, fill=STONE, width=3)]
    return items


def fence_and_pillars():
    """The stretch of picket fence left of the gate and the two pillars the gate hangs between."""
    x0, x1 = FENCE
    items = [rect(x0, FOOT - 118, x1 - x0, 12, 3, fill=WOOD, width=2.5), rect(x0, FOOT - 58, x1 - x0, 12, 3, fill=WOOD, width=2.5)]
    x = x0 + 8
    while x < x1 - 4:
        items.append(path(f"M{f(x - 8)},{f(FOOT)} L{f(x - 8)},{f(FOOT - 142)} L{f(x)},{f(FOOT - 154)} L{f(x + 8)},{f(FOOT - 142)} "
                          f"L{f(x + 8)},{f(FOOT)} Z", fill=WOOD_LIGHT, width=2.5))
        x += 24
    items.append(blob(x0 + 10, FOOT - 8, 34, 12, seed=5, fill=GRASS, width=2.5))
    for px in PILLARS:
        items += pillar(px)
    # the hinges on the right-hand pillar
    for y in (FOOT - 40, FOOT - 150):
        items.append(rect(HINGE_X - 6, y - 6, 10, 12, 2, fill=IRON, width=2))
    return items


def gate_panel():
    """The wooden gate; registration: the foot of its hinged side. A round top, slats, a brace,
    and the latch high on the free side, out of the kitten's reach."""
    w = GATE_W
    items = [path(f"M{-w + 4},-4 L{-w + 4},-150 Q{-w / 2},-196 -4,-150 L-4,-4 Z", fill=WOOD, width=3.2)]
    for k in range(6):
        x = -w + 18 + k * (w - 30) / 5
        top = -150 - 40 * math.sin(math.pi * (k + 0.5) / 6)
        items.append(path(f"M{f(x - 8)},-10 L{f(x - 8)},{f(top + 8)} L{f(x)},{f(top)} L{f(x + 8)},{f(top + 8)} L{f(x + 8)},-10 Z",
                          fill=WOOD_LIGHT, width=2.5))
    items += [rect(-w + 2, -42, w - 4, 14, 4, fill=WOOD_DARK, width=2.8), rect(-w + 2, -140, w - 4, 14, 4, fill=WOOD_DARK, width=2.8),
              path(f"M{-w + 12},-38 L-14,-128", stroke=INK, width=13), path(f"M{-w + 12},-38 L-14,-128", stroke=WOOD_DARK, width=8)]
    # the latch: a bolt across into the left pillar, a ring to lift it
    items += [rect(-w - 12, -140, 34, 10, 3, fill=IRON, width=2.5), circle(-w + 18, -128, 8, stroke=IRON, width=4),
              circle(-w + 18, -128, 8, stroke=INK, width=1.2)]
    return items


def plank():
    """A loose plank leaning on the fence; registration: its foot."""
    a = math.degrees(math.atan2(70, 150))
    items = [rect(-11, -168, 22, 170, 4, fill=WOOD, width=3),
             line([(-4, -150), (-4, -20)], stroke=WOOD_DARK, width=2.5), line([(5, -120), (5, -60)], stroke=WOOD_LIGHT, width=2.5),
             circle(0, -150, 3, fill=IRON, stroke=None), circle(0, -16, 3, fill=IRON, stroke=None)]
    return [group(items, transform=f"rotate({f(a)})")]


def draw():
    garden.sky_layer("SC05_CANCELLO_335-sfondo", "chapter 5's sky: sun, clouds, the palest hills (the back layer)",
                     "SC05_CANCELLO_335 background (09_SC05_CANCELLO)", (180, 120, 40),
                     [(-200, 110, 0.9), (420, 90, 1.0), (760, 160, 0.8), (1150, 80, 1.1)])
    body = [garden.hills_strip(548, HILL_MID, 48, 2.4, -BLEED, 1024 + BLEED, 2.1)]
    for i, (x, s) in enumerate(((-230, 0.75), (-60, 0.7), (120, 0.6), (390, 0.8), (560, 0.65), (780, 0.7), (900, 0.6),
                                (1130, 0.8), (1300, 0.7))):
        body.append(garden.far_tree(x, 548 + (i % 3) * 8, s, i + 21, ("#8fc27a", "#83b86f", "#9acb84")[i % 3]))
    body.append(garden.far_house(860, 552, 110, 62))
    save("SC05_CANCELLO_335_lontano", (-BLEED, 380, 1024 + 2 * BLEED, BOTTOM - 380), body,
         "chapter 5's far layer: hills, far trees, a farmhouse", "SC05_CANCELLO_335_lontano (chapter 5's far layer)")
    g = Grad()
    save("SC05_CANCELLO_335_orto", (-BLEED, 380, 1024 + 2 * BLEED, BOTTOM - 380), garden_back(g),
         "chapter 5's hedge on the meadow side and the vegetable garden behind the gate, with a scarecrow",
         "SC05_CANCELLO_335_orto", g)
    g = Grad()
    save("SC05_CANCELLO_335_prato", (-BLEED, 620, 1024 + 2 * BLEED, BOTTOM - 620), ground(g),
         "chapter 5's lawn with a worn path to the gate and on through it", "SC05_CANCELLO_335_prato (the ground of chapter 5)", g)
    save("SC05_CANCELLO_335_recinto", (FENCE[0] - 40, FOOT - 250, PILLARS[1] - FENCE[0] + 80, 260), fence_and_pillars(),
         "a stretch of picket fence and the two brick pillars of the gate", "SC05_CANCELLO_335_recinto")
    save("OBJ_CANCELLO_363-anta", (-GATE_W - 20, -205, GATE_W + 30, 210), gate_panel(),
         "the wooden garden gate, round-topped, its latch high on the free side", "SC05_CANCELLO_anta (the gate's panel)")
    save("OBJ_ASSE_336", (-20, -180, 110, 186), plank(), "a loose plank leaning on the fence", "OBJ_ASSE_336_asse (the plank)")
