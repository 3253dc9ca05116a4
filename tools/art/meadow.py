"""Interlude 4, the meadow (TR04_PRATO_302), in layers, and the leaves the cats kick up.

The near layer slides 600 units over the scene and the lawn 900 (assets/timelines/tr04_prato.json).
In the middle of the meadow an autumn tree has dropped its leaves on the path: the kitten, in
front, reaches them first (scene frame 182) and leaves them first (463), the big cat from 205 to
492; the carpet lies where the lawn puts it under the cats then. Near the end the gate of the
next chapter comes into view.
"""
import math

from lib import *
from countryside import AUTUMN, GROUND_Y, LAYER_X0, day_sky, far_country, hedge, lawn, lawn_bounds, layer_width, leaf
from garden import bush, fence, near_tree
import scenes

FAR, NEAR, GROUND = 120, 600, 900


def autumn_tree(x, g, s=1.0):
    """A big tree turning orange, its trunk on the ground line at x."""
    items = [path("M-26,0 Q-16,-110 -18,-200 L18,-200 Q16,-110 28,0 Z", fill=TRUNK, width=3.5),
             path("M-4,-40 Q0,-90 -6,-140", stroke=TRUNK_DARK, width=3), path("M8,-150 Q46,-190 80,-220", stroke=TRUNK, width=13),
             path("M-6,-170 Q-44,-210 -80,-230", stroke=TRUNK, width=11)]
    crown = g.radial([(0, "#f6c25a", 1), (100, "#e0873a", 1)], cx="40%", cy="35%")
    for cx, cy, r, sd in ((-70, -240, 78, 1), (70, -250, 80, 2), (0, -320, 94, 3), (-24, -220, 66, 4), (44, -206, 60, 5)):
        items.append(blob(cx, cy, r, r * 0.85, 10, 0.08, sd, fill=crown, stroke=INK, width=3))
    for lx, ly, rot, c in ((-40, -270, 20, "#c8692c"), (36, -300, -30, "#d9773a"), (84, -236, 50, "#b9643f"), (-88, -218, -15, "#c8692c")):
        items.append(leaf(lx, ly, rot, c, 1.1))
    return group(items, transform=f"translate({f(x)} {f(GROUND_Y + 4)}) scale({f(s)})")


def gate(x):
    """The garden gate of the next chapter, in a hedge, seen from afar."""
    items = [rect(x - 70, GROUND_Y - 130, 16, 136, 4, fill=STONE, width=3), rect(x + 54, GROUND_Y - 130, 16, 136, 4, fill=STONE, width=3),
             circle(x - 62, GROUND_Y - 138, 11, fill=STONE, width=3), circle(x + 62, GROUND_Y - 138, 11, fill=STONE, width=3)]
    for k in range(6):
        bx = x - 46 + k * 18.4
        items.append(rect(bx - 3, GROUND_Y - 110 + abs(k - 2.5) * 4, 6, 108 - abs(k - 2.5) * 4, 2, fill=LAMP_METAL, width=2))
    items += [path(f"M{f(x-52)},{f(GROUND_Y-96)} Q{f(x)},{f(GROUND_Y-124)} {f(x+52)},{f(GROUND_Y-96)}", stroke=LAMP_METAL, width=6),
              rect(x - 52, GROUND_Y - 40, 104, 6, 2, fill=LAMP_METAL, width=2)]
    return group(items)


def sky():
    g = Grad()
    body = day_sky(g, (880, 112, 40), [(-330, 120, 0.9), (-60, 200, 0.6, WHITE, 0.7), (160, 90, 1.1), (520, 150, 0.7, WHITE, 0.8),
                                       (760, 60, 0.9), (1120, 160, 0.8), (1330, 80, 0.7, WHITE, 0.8)])
    save("TR04_PRATO_302-cielo", (-400, 0, 1824, 768), body, "interlude 4: a bright morning sky over the meadow, sun and clouds",
         "TR04_PRATO_302, its own art (the sky layer)", g)


def far():
    body = far_country(FAR, 3, houses=((240, 86, 52), (1180, 70, 44)))
    save("TR04_lontano_302", (LAYER_X0, 300, layer_width(FAR), 468), body,
         "interlude 4: the far countryside, two bands of hills, round trees, two farmhouses (slides slowly)",
         "TR04_lontano_302 (the far layer of interlude 4)")


def near():
    g = Grad()
    x1 = LAYER_X0 + layer_width(NEAR)
    body = [hedge(LAYER_X0 - 20, 560, h=70, seed=2), hedge(1080, x1 + 20, h=84, colour="#64a34a", seed=5)]
    body += [near_tree(-300, 0.8, g), bush(-120, GROUND_Y, 0.8, 21, flowers=3), near_tree(380, 0.9, g, berries=False),
             bush(650, GROUND_Y, 0.7, 7, flowers=2), fence(560, 760)]
    body.append(autumn_tree(880, g, 1.05))
    body += [bush(1120, GROUND_Y, 0.9, 11, "#76b25c", 4), near_tree(1260, 0.85, g), gate(1660),
             bush(1840, GROUND_Y, 0.7, 17, flowers=2), near_tree(1990, 0.9, g, berries=False)]
    # a few leaves falling from the autumn tree, caught in the air
    for i in range(7):
        body.append(leaf(800 + i * 31, 470 + (i * 37 % 120), i * 47, AUTUMN[i % 5]))
    save("TR04_vicino_302", (LAYER_X0, 150, layer_width(NEAR), 510), body,
         "interlude 4: the near layer, hedges, leafy trees, fences, an autumn tree in the middle and the next chapter's gate "
         "(slides with the bushes standing on it)", "TR04_vicino_302 (the near layer of interlude 4)", g)


def ground():
    g = Grad()
    body = lawn(g, GROUND, 3)
    # The carpet of fallen leaves, thin at its edges, thick where both cats trot through it.
    for i in range(150):
        u = (i * 0.618034) % 1.0
        x = 660 + u * 580
        dens = 1.0 - abs(x - 950) / 300
        if (i * 37 % 100) / 100 > dens + 0.15:
            continue
        y = 650 + (i * 53 % 100)
        body.append(leaf(x, y, i * 67 % 360, AUTUMN[i % 5], 0.9 + 0.3 * ((i * 13) % 3) / 2))
    save("TR04_prato_302", lawn_bounds(GROUND), body,
         "interlude 4: the meadow's lawn with a sandy path, and a carpet of fallen leaves in the middle (slides fastest)",
         "TR04_prato_302 (the ground layer of interlude 4)", g)


def kicked_leaves():
    """Leaves flying round a cat's feet while it trots through the carpet: two poses swapped, placed
    by the meadow at the cat's feet. Registration: the ground between the cat's feet."""
    for clip, who, w in (("FOGLIE_calci_327", "B_GATTONE_trotto_foglie_326", 150), ("FOGLIE_calci_325", "S_GATTINO_trotto_foglie_324", 90)):
        for k in (1, 2):
            items = []
            for i in range(7):
                a = (i * 53 + k * 31) % 180
                x = -w + (i * 2 * w / 6) + (k * 11 if i % 2 else -k * 9)
                y = -8 - (a / 180) * (34 if k == 1 else 50) * (w / 150)
                items.append(leaf(x, y, i * 61 + k * 40, AUTUMN[(i + k) % 5], 0.8 if w < 100 else 1.0))
            save(f"{clip}-{k}", (-w - 20, -70, 2 * w + 40, 84), items, "autumn leaves kicked up round a cat's feet",
                 f"{clip} (foglie_gattone, foglie_gattino: at the feet of {who} in the meadow's leaves)")


def draw():
    sky()
    far()
    near()
    ground()
    kicked_leaves()
