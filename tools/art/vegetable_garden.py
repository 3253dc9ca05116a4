"""Interlude 5, the vegetable garden (TR05_ORTO_365), in layers, its raised beds and its tomato
plants.

The near layer and the garden (`orticello`, whose beds are its own art, under its vegetables)
slide 1300 units over the scene, the lawn 1600 (assets/timelines/tr05_orto.json). The vegetables
stand in three raised beds; near the end the sprinkler of the next chapter comes into view.
"""
from lib import *
from countryside import GROUND_Y, LAYER_X0, day_sky, far_country, lawn, lawn_bounds, layer_width, sunflower
from garden import bush, near_tree

FAR, NEAR, GROUND = 140, 1300, 1600
WOOD = "#b9804f"
METAL = "#9fb3bd"
SOIL, SOIL_DARK = "#8a5a3a", "#6f4529"


def sky():
    g = Grad()
    body = day_sky(g, (160, 100, 38), [(-300, 150, 0.8), (420, 80, 1.0), (700, 170, 0.7, WHITE, 0.8), (980, 90, 0.9),
                                       (1250, 150, 0.8), (-120, 60, 0.6, WHITE, 0.75)], top="#a6d8f2", low="#fdf3d8")
    save("TR05_ORTO_365-cielo", (-400, 0, 1824, 768), body, "interlude 5: a warm clear sky over the vegetable garden",
         "TR05_ORTO_365, its own art (the sky layer)", g)


def fields(x0, x1, y):
    """Striped fields on the far hills."""
    items = []
    for k, x in enumerate(range(x0, x1, 260)):
        c = ("#c9d98a", "#e2cf8a", "#b5d38a")[k % 3]
        items.append(path(f"M{x},{y} L{x + 250},{y - 6} L{x + 270},{y + 40} L{x - 20},{y + 46} Z", fill=c, stroke=None))
        items += [line([(x + 10 + j * 50, y + 2), (x + j * 54 - 6, y + 42)], stroke="#a9bd6e", width=2) for j in range(5)]
    return items


def barn(x, y):
    return group([rect(x, y - 56, 80, 56, 3, fill="#c65a45", stroke=INK_SOFT, width=1.5),
                  path(f"M{x - 8},{y - 54} L{x + 40},{y - 88} L{x + 88},{y - 54} Z", fill="#8d5a34", stroke=INK_SOFT, width=1.5),
                  rect(x + 28, y - 34, 24, 34, 2, fill=WHITE, stroke=INK_SOFT, width=1.2)])


def far():
    body = far_country(FAR, 5, houses=((-200, 80, 48), (960, 90, 54)))
    body[2:2] = fields(LAYER_X0 - 40, LAYER_X0 + layer_width(FAR) + 40, 548)
    body.append(barn(520, 548))
    save("TR05_lontano_365", (LAYER_X0, 300, layer_width(FAR), 468), body,
         "interlude 5: the far countryside, fields striped on the hills, a red barn and farmhouses (slides slowly)",
         "TR05_lontano_365 (the far layer of interlude 5)")


def picket_fence(x0, x1, y=GROUND_Y + 4, h=96):
    items = [rect(x0, y - h * 0.72, x1 - x0, 11, 3, fill="#f3ead8", width=2.5), rect(x0, y - h * 0.3, x1 - x0, 11, 3, fill="#f3ead8", width=2.5)]
    x = x0 + 8
    while x < x1 - 8:
        items.append(path(f"M{f(x-9)},{f(y)} L{f(x-9)},{f(y-h+12)} L{f(x)},{f(y-h)} L{f(x+9)},{f(y-h+12)} L{f(x+9)},{f(y)} Z",
                          fill="#fbf6ec", width=2.5))
        x += 30
    return group(items)


def shed(x):
    """A little tool shed with a watering can by its door."""
    y = GROUND_Y
    items = [rect(x, y - 170, 190, 170, 4, fill="#9fc3a8", width=3.5)]
    items += [line([(x + k, y - 166), (x + k, y - 4)], stroke="#86ab90", width=3) for k in range(24, 190, 24)]
    items += [path(f"M{f(x - 16)},{f(y - 166)} L{f(x + 95)},{f(y - 232)} L{f(x + 206)},{f(y - 166)} Z", fill=ROOF, width=3.5),
              rect(x + 64, y - 120, 62, 120, 4, fill=WOOD, width=3), circle(x + 114, y - 60, 4, fill=BELL, stroke=None),
              rect(x + 14, y - 130, 38, 34, 3, fill=WIN_DARK, width=2.5), line([(x + 33, y - 130), (x + 33, y - 96)], stroke=WHITE, width=3)]
    can = [path(f"M{f(x + 150)},{f(y)} L{f(x + 146)},{f(y - 34)} L{f(x + 184)},{f(y - 34)} L{f(x + 180)},{f(y)} Z", fill=LAMP_METAL, width=2.5),
           path(f"M{f(x + 182)},{f(y - 28)} L{f(x + 208)},{f(y - 50)}", stroke=INK, width=7),
           path(f"M{f(x + 182)},{f(y - 28)} L{f(x + 208)},{f(y - 50)}", stroke=LAMP_METAL, width=4),
           path(f"M{f(x + 150)},{f(y - 34)} Q{f(x + 165)},{f(y - 56)} {f(x + 180)},{f(y - 34)}", stroke=INK, width=3)]
    return group(items + can)


def sprinkler(x):
    """The next chapter's lawn sprinkler, idle on its hose."""
    y = GROUND_Y + 2
    return group([path(f"M{f(x - 120)},{f(y)} C{f(x - 90)},{f(y - 14)} {f(x - 40)},{f(y + 6)} {f(x - 14)},{f(y - 4)}", stroke=INK, width=9),
                  path(f"M{f(x - 120)},{f(y)} C{f(x - 90)},{f(y - 14)} {f(x - 40)},{f(y + 6)} {f(x - 14)},{f(y - 4)}", stroke="#4caf50", width=5),
                  ellipse(x, y - 4, 22, 8, fill=LAMP_METAL, width=2.5), rect(x - 4, y - 38, 8, 34, 3, fill=METAL, width=2.5),
                  path(f"M{f(x - 26)},{f(y - 40)} L{f(x + 26)},{f(y - 40)}", stroke=INK, width=8),
                  path(f"M{f(x - 26)},{f(y - 40)} L{f(x + 26)},{f(y - 40)}", stroke=METAL, width=5)])


def near():
    g = Grad()
    x1 = LAYER_X0 + layer_width(NEAR)
    body = [near_tree(-260, 0.85, g), picket_fence(LAYER_X0 - 20, 460)]
    body += [sunflower(x, GROUND_Y + 2, 200 + (i * 37) % 70, 0.9, i) for i, x in enumerate((-140, -60, 60, 150, 300))]
    body += [shed(520), picket_fence(730, 1500)]
    body += [sunflower(x, GROUND_Y + 2, 190 + (i * 41) % 80, 0.85, i + 3) for i, x in enumerate((800, 900, 1180, 1290, 1420))]
    body += [near_tree(1620, 0.9, g), bush(1800, GROUND_Y, 0.9, 31, flowers=3), picket_fence(1880, x1 + 20),
             sunflower(1960, GROUND_Y + 2, 230, 0.9, 9), sunflower(2300, GROUND_Y + 2, 210, 0.9, 11), sprinkler(2110),
             near_tree(2520, 0.85, g, berries=False), bush(2660, GROUND_Y, 0.8, 37, flowers=2)]
    save("TR05_vicino_365", (LAYER_X0, 240, layer_width(NEAR), 420), body,
         "interlude 5: the near layer, a picket fence, sunflowers, a tool shed, trees and the next chapter's sprinkler "
         "(slides with the garden)", "TR05_vicino_365 (the near layer of interlude 5)", g)


def beds():
    """The garden's three raised beds, in the garden's own space: the carrots, lettuces and tomato
    plants stand on y = 0 at x 0 to 1470."""
    items = []
    for x0, x1 in ((-70, 370), (380, 1050), (1060, 1560)):
        items.append(path(f"M{x0 + 6},2 Q{x0 + 20},-16 {(x0 + x1) / 2:.0f},-14 Q{x1 - 20},-16 {x1 - 6},2 Z", fill=SOIL, width=3))
        items += [ellipse(x, -4 - (x * 7 % 5), 5, 2.5, fill=SOIL_DARK, stroke=None) for x in range(x0 + 24, x1 - 20, 38)]
        items.append(rect(x0, 0, x1 - x0, 18, 4, fill=WOOD, width=3))
        items += [line([(x, 3), (x, 15)], stroke="#8d5a34", width=2) for x in range(x0 + 50, x1 - 20, 110)]
    return items


def tomato_plant():
    """A tomato plant tied to its cane; the tomatoes are its children (PIANTA_pomodoro_350)."""
    g = Grad()
    leaf = g.radial([(0, "#8cc95e", 1), (100, "#5f9c3e", 1)], cx="40%", cy="35%")
    items = [line([(0, 4), (0, -286)], stroke=INK, width=9), line([(0, 4), (0, -286)], stroke="#d8c08a", width=5),
             path("M0,0 Q-16,-60 4,-120 Q22,-180 -6,-240 Q-14,-262 2,-280", stroke=INK, width=8),
             path("M0,0 Q-16,-60 4,-120 Q22,-180 -6,-240 Q-14,-262 2,-280", stroke="#5f9c3e", width=4.5)]
    for cx, cy, r, sd in ((-40, -250, 28, 1), (34, -236, 30, 2), (-46, -178, 30, 3), (42, -170, 28, 4), (-34, -108, 28, 5),
                          (36, -96, 26, 6), (-20, -52, 22, 7), (22, -40, 20, 8), (0, -278, 20, 9)):
        items.append(blob(cx, cy, r, r * 0.7, 8, 0.15, sd, fill=leaf, width=2.5))
    for y in (-60, -150, -230):
        items.append(path(f"M-7,{y} Q0,{y - 6} 7,{y}", stroke="#e9dcb0", width=3))
    for x, y in ((-8, -200), (20, -130), (-24, -70)):
        items += [circle(x + dx, y + dy, 3.5, fill="#f6d64a", width=1.5) for dx, dy in ((0, 0), (6, 3), (-5, 4))]
    save("PIANTA_pomodoro_350", (-80, -300, 160, 306), items, "a tomato plant tied to its cane (the tomatoes are its own clips)",
         "PIANTA_pomodoro_350 (pianta_1 ... pianta_3 of the garden, interlude 5)", g)


def ground():
    g = Grad()
    save("TR05_prato_365", lawn_bounds(GROUND), lawn(g, GROUND, 5), "interlude 5: the lawn before the garden, with a sandy path (slides fastest)",
         "TR05_prato_365 (the ground layer of interlude 5)", g)


def draw():
    sky()
    far()
    near()
    save("ORTICELLO_366", (-80, -30, 1650, 54), beds(), "interlude 5: three raised beds of dark soil in wooden frames, where the vegetables grow",
         "ORTICELLO_366 (orticello, its own art under its vegetables)")
    tomato_plant()
    ground()
