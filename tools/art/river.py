"""Chapter 4's river: the banks, the water in front of what floats, the lily pads, the logs, the
dead tree the kitten pushes over, the splashes, and the scene's forward button.

The level clip layers them back to front: sky (its own art), the far layer, the banks with the
water between them, the tree, the floating things, the cats, then the front water, a translucent
band that hides whatever sinks below the surface, so the big cat can fall in and wade back.
Every drawing is in stage units or stands on its registration point, as in garden.py.
"""
import math

from lib import *
import cover
import garden
import scenes

GROUND_Y = scenes.GROUND_Y
BLEED = garden.BLEED
BOTTOM = garden.BOTTOM
WIDE = garden.WIDE

# Where things are on the stage (the timeline places them at the same numbers).
NEAR_EDGE = 392   # the near bank drops into the water here
FAR_EDGE = 818    # and the far bank rises out of it
SURFACE = 690     # the water line where the pads and the log float
TREE_ROOT = (848, 648)
TREE_LEN = 480
TREE_LEAN = 45    # degrees left of upright, before the push
TREE_FALLEN = -48.3  # the turn that lays it across the river, its crown on the near bank

WATER = "#7cc4e4"
WATER_DEEP = "#4f97c4"
WATER_LIGHT = "#bfe6f4"
PAD = "#73b84e"
PAD_DARK = "#4f8f38"
LILY = "#f6a6c0"
BARK = "#8a5a36"
BARK_DARK = "#6a4226"
BARK_LIGHT = "#b88656"
MUD = "#b99a6e"


def ripples(y, x0, x1, seed, colour=WHITE, op=0.55):
    """Short light strokes on a water surface."""
    out = []
    n = max(1, int((x1 - x0) // 60))
    for i in range(n):
        x = x0 + (i * 83 + seed * 29) % max(1, int(x1 - x0))
        yy = y + (i * 41 % 90)
        w = 16 + (i * 13) % 22
        out.append(path(f"M{f(x)},{f(yy)} q{f(w / 2)},-5 {f(w)},0", stroke=colour, width=2.5, extra=f'opacity="{f(op)}"'))
    return out


def reeds(x, y, n, seed, s=1.0):
    """A clump of reeds with a cattail or two."""
    out = []
    for i in range(n):
        dx = (i - n / 2) * 9 * s
        h = (70 + (i * 23 + seed * 7) % 50) * s
        bend = ((i * 17 + seed) % 9 - 4) * 3 * s
        out.append(path(f"M{f(x + dx)},{f(y)} Q{f(x + dx + bend / 2)},{f(y - h / 2)} {f(x + dx + bend)},{f(y - h)}",
                        stroke=INK, width=6 * s))
        out.append(path(f"M{f(x + dx)},{f(y)} Q{f(x + dx + bend / 2)},{f(y - h / 2)} {f(x + dx + bend)},{f(y - h)}",
                        stroke=LEAF, width=3 * s))
        if i % 3 == 1:
            out.append(ellipse(x + dx + bend, y - h - 8 * s, 5 * s, 13 * s, bend, fill=BARK, width=2.2))
    return out


def pebbles(x, y, n, seed):
    return [ellipse(x + (i * 29 + seed * 11) % 70 - 35, y + (i * 7) % 12, 9 + i % 3 * 3, 6 + i % 2 * 2,
                    fill=STONE if i % 2 else "#b8ab9c", width=2.2) for i in range(n)]


def banks(g):
    """The two banks with the river between them."""
    body = []
    # the river seen a little from above: a band of water from the far edge down to the bottom
    water = g.linear([(0, WATER_LIGHT), (30, WATER), (100, WATER_DEEP)])
    body.append(path(f"M{NEAR_EDGE - 70},{GROUND_Y + 4} L{FAR_EDGE + 60},{GROUND_Y + 4} L{FAR_EDGE + 60},{BOTTOM} "
                     f"L{NEAR_EDGE - 70},{BOTTOM} Z", fill=water, stroke=None))
    body += ripples(GROUND_Y + 30, NEAR_EDGE, FAR_EDGE, 3)
    # the far bank's reflection, a soft green smear on the water
    body.append(ellipse(FAR_EDGE + 10, GROUND_Y + 26, 90, 10, fill=GRASS_DARK, stroke=None, extra='opacity="0.25"'))

    # near bank: the lawn, ending in a sloping edge of mud into the water
    top = [(x, GROUND_Y + 6 * math.sin(x / 70.0)) for x in range(-BLEED - 40, NEAR_EDGE - 40, 60)]
    edge = [(NEAR_EDGE - 30, GROUND_Y + 2), (NEAR_EDGE - 4, GROUND_Y + 22), (NEAR_EDGE + 10, SURFACE + 4),
            (NEAR_EDGE + 4, BOTTOM)]
    grass = g.linear([(0, GRASS), (100, GRASS_DARK)])
    body.append(path(smooth(top + edge[:3]) + f" L{f(edge[3][0])},{BOTTOM} L{-BLEED - 40},{BOTTOM} Z", fill=grass, width=3))
    body.append(path(f"M{NEAR_EDGE - 34},{GROUND_Y + 6} Q{NEAR_EDGE - 2},{GROUND_Y + 26} {NEAR_EDGE + 10},{SURFACE + 4} "
                     f"L{NEAR_EDGE - 6},{SURFACE + 10} Q{NEAR_EDGE - 24},{GROUND_Y + 34} {NEAR_EDGE - 50},{GROUND_Y + 14} Z",
                     fill=MUD, width=2.5))
    # far bank, the mirror of it
    top = [(x, GROUND_Y + 6 * math.sin(x / 64.0 + 1)) for x in range(FAR_EDGE + 60, 1024 + BLEED + 100, 60)]
    edge = [(FAR_EDGE - 6, BOTTOM), (FAR_EDGE - 10, SURFACE + 4), (FAR_EDGE + 8, GROUND_Y + 20), (FAR_EDGE + 34, GROUND_Y + 2)]
    body.append(path(f"M{f(edge[0][0])},{BOTTOM} " + smooth(edge[1:] + top).replace("M", "L", 1) +
                     f" L{1024 + BLEED + 40},{BOTTOM} Z", fill=grass, width=3))
    body.append(path(f"M{FAR_EDGE + 38},{GROUND_Y + 6} Q{FAR_EDGE + 6},{GROUND_Y + 26} {FAR_EDGE - 10},{SURFACE + 4} "
                     f"L{FAR_EDGE + 6},{SURFACE + 10} Q{FAR_EDGE + 26},{GROUND_Y + 34} {FAR_EDGE + 54},{GROUND_Y + 14} Z",
                     fill=MUD, width=2.5))
    # tufts, flowers, pebbles and reeds along both banks
    body += garden.lawn(-BLEED, NEAR_EDGE - 60, 7) + garden.lawn(FAR_EDGE + 70, 1024 + BLEED, 11)
    body += pebbles(NEAR_EDGE - 30, SURFACE + 30, 4, 2) + pebbles(FAR_EDGE + 30, SURFACE + 34, 5, 5)
    body += reeds(NEAR_EDGE - 46, GROUND_Y + 12, 5, 1) + reeds(FAR_EDGE + 70, GROUND_Y + 10, 6, 4, 1.1)
    body += reeds(-250, GROUND_Y + 30, 4, 8, 0.9) + reeds(1230, GROUND_Y + 26, 5, 9)
    return body


def near_layer(g):
    """Bushes and trees standing back on both banks (behind the river's far edge)."""
    return [garden.bush(-220, GROUND_Y, 0.9, 31, flowers=3), garden.near_tree(-60, 0.9, g),
            garden.bush(120, GROUND_Y - 4, 0.7, 33, "#76b25c", 2), garden.bush(960, GROUND_Y, 0.8, 35, flowers=4),
            garden.near_tree(1130, 0.85, g, berries=False), garden.bush(1290, GROUND_Y, 0.7, 37)]


def front_water():
    """The water in front of whatever floats or sinks: translucent, with a bright line on top."""
    y = SURFACE + 6
    x0, x1 = NEAR_EDGE - 10, FAR_EDGE + 10
    wave = [(x, y + 3 * math.sin(x / 26.0)) for x in range(x0, x1 + 1, 26)]
    items = [path(smooth(wave) + f" L{x1},{BOTTOM} L{x0},{BOTTOM} Z", fill=WATER, stroke=None, extra='opacity="0.8"'),
             path(smooth(wave), stroke=WATER_LIGHT, width=4)]
    items += ripples(y + 26, x0 + 20, x1 - 20, 5, op=0.6)
    items.append(path(f"M{x0},{y + 120} L{x1},{y + 120} L{x1},{BOTTOM} L{x0},{BOTTOM} Z", fill=WATER_DEEP, stroke=None,
                      extra='opacity="0.35"'))
    return items


def lily_pad(rx, ry, flower=False):
    """A floating pad, its notch toward the reader; registration: the middle of the pad's surface."""
    a, b = math.radians(72), math.radians(104)
    pa, pb = (rx * math.cos(a), ry * math.sin(a)), (rx * math.cos(b), ry * math.sin(b))
    items = [ellipse(0, 2, rx + 4, ry + 3, fill=WATER_DEEP, stroke=None, extra='opacity="0.35"'),
             path(f"M{f(pb[0])},{f(pb[1])} L0,{f(ry * 0.1)} L{f(pa[0])},{f(pa[1])} "
                  f"A{f(rx)},{f(ry)} 0 1 0 {f(pb[0])},{f(pb[1])} Z", fill=PAD, width=3),
             path(f"M0,{f(ry * 0.1)} L{f(-rx * 0.6)},{f(-ry * 0.3)} M0,{f(ry * 0.1)} L{f(rx * 0.6)},{f(-ry * 0.35)} "
                  f"M0,{f(ry * 0.1)} L{f(-rx * 0.1)},{f(-ry * 0.8)}", stroke=PAD_DARK, width=2),
             ellipse(-rx * 0.35, -ry * 0.35, rx * 0.28, ry * 0.18, fill=WHITE, stroke=None, extra='opacity="0.3"')]
    if flower:
        c = (rx * 0.42, -ry * 0.2)
        for a in (-150, -115, -65, -30, -90):
            r = math.radians(a)
            items.append(ellipse(c[0] + 11 * math.cos(r), c[1] + 11 * math.sin(r), 6, 13, a + 90, fill=LILY, width=2.2))
        items.append(circle(c[0], c[1] - 4, 5, fill=FLOWER_HEART, width=2))
    return items


def rings():
    """Ripple rings spreading round something that bobs on the water."""
    return [ellipse(0, 4, 70, 12, stroke=WHITE, width=3, extra='opacity="0.7"'),
            ellipse(0, 4, 96, 17, stroke=WHITE, width=2.5, extra='opacity="0.45"')]


def log(length=170, r=17):
    """A floating log, lying across the picture; registration: its middle at the water line."""
    h = length / 2
    items = [ellipse(0, 4, h + 10, 9, fill=WATER_DEEP, stroke=None, extra='opacity="0.35"'),
             rect(-h, -r * 1.55, length, r * 2, r, fill=BARK, width=3),
             ellipse(h - 4, -r * 0.55, r * 0.62, r, fill=BARK_LIGHT, width=3),
             ellipse(h - 4, -r * 0.55, r * 0.3, r * 0.5, stroke=BARK_DARK, width=2),
             path(f"M{f(-h + 20)},{f(-r * 0.9)} L{f(h - 40)},{f(-r * 0.9)} M{f(-h + 40)},{f(-r * 0.2)} L{f(h - 30)},{f(-r * 0.2)}",
                  stroke=BARK_DARK, width=2.5),
             path(f"M{f(-h + 30)},{f(-r * 1.55)} q8,-16 20,-20", stroke=BARK, width=6),
             ellipse(-h * 0.2, -r * 1.7, 8, 4, -20, fill=LEAF, width=2)]
    return items


def dead_tree(fallen=False):
    """The dead tree of the far bank, leaning over the river; registration: the foot of its trunk.
    Fallen, it is the same tree turned till it lies across the water, its crown on the near bank."""
    a = math.radians(TREE_LEAN)
    ux, uy = -math.sin(a), -math.cos(a)  # along the trunk, from the root
    nx, ny = -uy, ux                     # across it
    L = TREE_LEN

    def at(t, side=0.0):
        return (ux * L * t + nx * side, uy * L * t + ny * side)

    w0, w1 = 22, 7
    left = [at(t, -(w0 + (w1 - w0) * t)) for t in (0, 0.3, 0.6, 0.9, 1.0)]
    right = [at(t, w0 + (w1 - w0) * t) for t in (1.0, 0.9, 0.6, 0.3, 0)]
    trunk = path(smooth(left) + " L" + smooth(right)[1:] + " Z", fill=BARK, width=3.2)
    items = [path(f"M-34,4 Q-10,-18 0,-6 Q16,-20 34,4 Z", fill=BARK_DARK, width=3)]  # roots
    branches = []
    for t, side, ang, ln in ((0.55, 1, 48, 110), (0.7, -1, -40, 90), (0.82, 1, 30, 80), (0.93, -1, -24, 70), (0.45, -1, -55, 70)):
        base = at(t)
        r = math.atan2(uy, ux) + math.radians(ang)
        tip = (base[0] + math.cos(r) * ln, base[1] + math.sin(r) * ln)
        mid = ((base[0] + tip[0]) / 2 + side * 8, (base[1] + tip[1]) / 2 - 6)
        branches.append(path(f"M{f(base[0])},{f(base[1])} Q{f(mid[0])},{f(mid[1])} {f(tip[0])},{f(tip[1])}", stroke=INK, width=11))
        branches.append(path(f"M{f(base[0])},{f(base[1])} Q{f(mid[0])},{f(mid[1])} {f(tip[0])},{f(tip[1])}", stroke=BARK, width=6))
        twig = (tip[0] + math.cos(r + 0.7) * 26, tip[1] + math.sin(r + 0.7) * 26)
        branches.append(path(f"M{f(mid[0])},{f(mid[1])} L{f(twig[0])},{f(twig[1])}", stroke=BARK_DARK, width=4))
    items += branches + [trunk]
    for t in (0.2, 0.4, 0.62, 0.8):
        p0, p1 = at(t, -8), at(t + 0.06, 6)
        items.append(line([p0, p1], stroke=BARK_DARK, width=2.5))
    items.append(ellipse(*at(0.3, 0), 6, 9, 0, fill=BARK_DARK, width=2))  # a knot
    # a few last dry leaves at the crown
    for k, t in enumerate((0.95, 0.88, 0.75)):
        p = at(t, (-1) ** k * 18)
        items.append(ellipse(p[0], p[1], 8, 5, 30 * k, fill="#d9a441", width=2))
    if fallen:
        return [group(items, transform=f"rotate({f(TREE_FALLEN)})")]
    return items


def spray(x0, x1, y, n, seed, s=1.0):
    """Drops thrown up from the water along a line."""
    out = []
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n
        h = (30 + (i * 37 + seed * 13) % 50) * s
        out.append(path(f"M{f(x - 6 * s)},{f(y)} Q{f(x)},{f(y - h * 1.3)} {f(x + 6 * s)},{f(y)} Z", fill=WATER_LIGHT, width=2.2))
        out.append(circle(x + ((i * 19) % 21 - 10) * s, y - h - 12 * s, 4.5 * s, fill=WATER_LIGHT, width=2))
    return out


def splash():
    """A crown of water where something heavy drops in; registration: the water line."""
    items = [ellipse(0, 0, 90, 14, fill=WATER_LIGHT, width=3)]
    for a in range(-160, -10, 22):
        r = math.radians(a)
        tip = (math.cos(r) * 92, math.sin(r) * 100)
        items.append(path(f"M{f(tip[0] * 0.35 - 8)},0 Q{f(tip[0] * 0.8)},{f(tip[1] * 0.8)} {f(tip[0])},{f(tip[1])} "
                          f"Q{f(tip[0] * 0.7 + 10)},{f(tip[1] * 0.5)} {f(tip[0] * 0.35 + 8)},0 Z", fill=WATER_LIGHT, width=2.5))
        items.append(circle(tip[0] * 1.1, tip[1] * 1.1 - 6, 5, fill=WATER_LIGHT, width=2))
    return items


def drops():
    """Water shaken off a cat's fur; registration: between the cat's feet."""
    items = []
    for i in range(14):
        a = math.radians(-170 + i * 12)
        d = 150 + (i * 37) % 40
        x, y = math.cos(a) * d, -120 + math.sin(a) * d * 0.8
        items.append(path(f"M{f(x)},{f(y - 9)} Q{f(x + 6)},{f(y + 2)} {f(x)},{f(y + 5)} Q{f(x - 6)},{f(y + 2)} {f(x)},{f(y - 9)} Z",
                          fill=WATER_LIGHT, width=2))
    for x in (-60, 10, 70):
        items.append(path(f"M{f(x - 16)},-170 q8,-10 16,0 t16,0", stroke=WATER_LIGHT, width=3))
    return items


def forward_button():
    """The grown-ups' forward button: small and blue like the home button, a white double arrow."""
    items, dy = cover.round_button(32, BUTTON_BLUE, "#3f86bd")
    for dx in (-11, 5):
        items.append(path(f"M{f(dx - 5)},{f(dy - 13)} L{f(dx + 9)},{f(dy)} L{f(dx - 5)},{f(dy + 13)}", stroke=INK, width=10))
        items.append(path(f"M{f(dx - 5)},{f(dy - 13)} L{f(dx + 9)},{f(dy)} L{f(dx - 5)},{f(dy + 13)}", stroke=WHITE, width=5))
    return items


def draw():
    garden.sky_layer("SC04_FIUME_265-sfondo", "chapter 4's sky: sun, clouds, the palest hills (the back layer)",
                     "SC04_FIUME_265 background (07_SC04_FIUME)", (880, 110, 42),
                     [(-220, 120, 0.9), (180, 80, 1.1), (520, 150, 0.8), (1180, 100, 1.0)])

    body = [garden.hills_strip(556, HILL_MID, 50, 2.1, -BLEED, 1024 + BLEED, 0.7)]
    for i, (x, s) in enumerate(((-240, 0.7), (-100, 0.8), (60, 0.6), (330, 0.75), (470, 0.55), (640, 0.7), (760, 0.6),
                                (1060, 0.8), (1200, 0.65), (1320, 0.7))):
        body.append(garden.far_tree(x, 556 + (i % 3) * 8, s, i + 11, ("#8fc27a", "#83b86f", "#9acb84")[i % 3]))
    body.append(garden.far_house(560, 560, 84, 52))
    save("SC04_FIUME_265_lontano", (-BLEED, 380, 1024 + 2 * BLEED, BOTTOM - 380), body,
         "chapter 4's far layer: hills, far trees, a farmhouse", "SC04_FIUME_265_lontano (chapter 4's far layer)")

    g = Grad()
    save("SC04_FIUME_265_vicino", (-BLEED, 240, 1024 + 2 * BLEED, 420), near_layer(g),
         "chapter 4's near layer: bushes and leafy trees back on both banks", "SC04_FIUME_265_vicino (chapter 4's near layer)", g)

    g = Grad()
    save("SC04_FIUME_265_rive", (-BLEED, 500, 1024 + 2 * BLEED, BOTTOM - 500), banks(g),
         "chapter 4's two banks, grass and mud edges, reeds, and the river between them",
         "SC04_FIUME_265_rive (the ground of chapter 4)", g)

    save("SC04_FIUME_265_acqua", (NEAR_EDGE - 10, SURFACE - 8, FAR_EDGE - NEAR_EDGE + 20, BOTTOM - SURFACE + 8), front_water(),
         "the river's water in front of what floats: translucent, a bright line on top",
         "SC04_FIUME_265_acqua (drawn over the cats: what sinks goes under)")

    save("SC04_FIUME_265-ninfea", (-50, -22, 100, 44), lily_pad(40, 13), "a small lily pad floating flat",
         "SC04_FIUME_265_ninfea (the two lily pads the kitten hops over)")
    save("OBJ_NINFEA_269", (-66, -40, 132, 64), lily_pad(56, 16, flower=True), "the big lily pad with a pink water lily",
         "OBJ_NINFEA_269_foglia (the pad of ninfea_salta)")
    save("SC04_FIUME_265-cerchi", (-104, -20, 208, 46), rings(), "ripple rings spreading on the water",
         "OBJ_NINFEA_269, OBJ_tronco_266 (round what bobs)")
    save("OBJ_tronco_266", (-100, -50, 200, 66), log(), "a log floating across the river, a twig and a leaf on it",
         "OBJ_tronco_266_legno (the log tronco_fiume)")
    save("SC04_FIUME_265-albero", (-480, -480, 540, 500), dead_tree(), "a dead tree on the far bank, leaning over the river",
         "SC04_FIUME_265_albero (before the kitten pushes it over)")
    save("OBJ_TRONCO_acqua_298", (-540, -160, 600, 260), dead_tree(fallen=True),
         "the dead tree fallen across the river, its crown on the near bank", "OBJ_TRONCO_acqua_298_tronco")
    save("OBJ_TRONCO_acqua_298-spruzzo", (-520, -110, 560, 120), spray(-460, -40, 20, 10, 3),
         "water thrown up all along the fallen tree", "OBJ_TRONCO_acqua_298_spruzzo (its splash)")
    save("SC04_FIUME_265-tonfo", (-115, -125, 230, 145), splash(), "a crown of water where the big cat falls in",
         "SC04_FIUME_265_tonfo")
    save("SC04_FIUME_265-gocce", (-200, -300, 400, 300), drops(), "drops flying off as the big cat shakes itself dry",
         "SC04_FIUME_265_gocce")
    # Placed 30 units right of the cover's more-apps button, it is drawn that far left of its point.
    save("AVANTI_S4-standby", (-66, -36, 72, 78), [group(forward_button(), transform="translate(-30,0)")],
         "the forward button: a small blue round button with a white double arrow, drawn 30 units left of its point",
         "AVANTI_S4 (avanti in 07_SC04_FIUME)")
