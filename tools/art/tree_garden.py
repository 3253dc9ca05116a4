"""Chapter 3's garden: a big tree whose long branch reaches over a tall picket fence, the wood
beyond the fence, the lawn.

As in chapter 2, each drawing is in its clip's local space (chapter3.json places them): the tree
and the fence stand on the foot of their trunk and posts; the branch starts at its registration
point, where it leaves the trunk, and points right, so that the level clip can bend it by turning
it about that point. The back drawing reaches past the stage on both sides for wide windows.
"""
import math

from lib import *
from garden import BLEED, WIDE, far_tree, ground_strip, hills_strip
from scenes import cloud, sun

WOOD_DARK = "#4f8a45"
WOOD = "#5f9c52"
BOARD = "#d8a468"
BOARD_DARK = "#b7834c"
BRANCH_LEN = 440


def back():
    g = Grad()
    body = [rect(-BLEED, 0, 1024 + 2 * BLEED, 900, fill=g.linear([(0, SKY_TOP), (100, SKY_LOW)]), stroke=None),
            sun(160, 110, 38, g), cloud(-230, 150, 0.9), cloud(300, 90, 0.8), cloud(640, 60, 1.0), cloud(1180, 130, 0.8)]
    body.append(hills_strip(470, HILL_FAR, 60, 1.4, -BLEED, 1024 + BLEED))
    body.append(hills_strip(545, HILL_MID, 45, 2.2, -BLEED, 1024 + BLEED, 1.0))
    # far trees on the garden's side, the wood's first trees beyond the fence
    for i, (x, s) in enumerate(((-260, 0.8), (-120, 0.6), (40, 0.7), (210, 0.55))):
        body.append(far_tree(x, 560 + (i % 2) * 8, s, i + 11))
    for i, x in enumerate(range(760, 1024 + BLEED + 60, 70)):
        s = 0.9 + 0.3 * ((i * 5) % 3) / 2
        body.append(group([rect(x - 8, 520 - 30 * s, 16, 130, fill="#6d5a3e", stroke=INK_SOFT, width=1.5),
                           blob(x, 470 - 70 * s, 58 * s, 110 * s, 9, 0.12, x, fill=(WOOD, WOOD_DARK)[i % 2], stroke=INK_SOFT, width=1.5)]))
    save("SC03_ALBERO_194-sfondo", WIDE, body,
         "chapter 3's sky and hills, far trees, and beyond the fence the first trees of the wood (the back layer)",
         "SC03_ALBERO_194, its own art", g)


def lawn():
    g = Grad()
    x0, x1 = -BLEED, 1024 + BLEED
    body = ground_strip(g, x0, x1, 7)
    # the wood's floor beyond the fence is darker; the earth the kitten's gap opens onto
    body.append(path(f"M820,640 Q900,632 {x1 + 40},640 L{x1 + 40},900 L820,900 Z", fill="#6f9f4a", stroke=None, extra='opacity="0.55"'))
    body.append(ellipse(760, 664, 34, 7, fill="#8a6a48", stroke=None, extra='opacity="0.6"'))
    save("SC03_prato", (x0, 600, x1 - x0, 300), body, "chapter 3's lawn, top edge at y = 640; beyond the fence the wood's darker floor",
         "SC03_prato (the ground of SC03_ALBERO_194)", g)


def crown(g):
    leaf = g.radial([(0, "#9bd46a", 1), (100, LEAF, 1)], cx="40%", cy="35%")
    out = []
    for cx, cy, r, sd in ((-110, -470, 120, 1), (90, -500, 130, 2), (-10, -600, 140, 3), (-150, -380, 90, 4),
                          (130, -400, 100, 5), (0, -420, 110, 6)):
        out.append(blob(cx, cy, r, r * 0.85, 11, 0.08, sd, fill=leaf, stroke=INK, width=3.5))
    for x, y in ((-90, -520), (40, -600), (120, -450), (-40, -430)):
        out.append(circle(x, y, 8, fill="#e2553f", width=2))
    return out


def tree():
    """The tree: a thick trunk with roots and a round crown. Registration: the trunk's foot. The
    long branch is its own clip, fixed to the trunk at (20, -325)."""
    g = Grad()
    items = [path("M-58,0 Q-40,-8 -34,-120 Q-30,-260 -40,-340 L36,-340 Q28,-250 34,-120 Q40,-8 62,0 Z", fill=TRUNK, width=4),
             path("M-58,0 Q-80,4 -92,14 M62,0 Q86,4 96,14", stroke=TRUNK, width=10),
             path("M-12,-40 Q-4,-120 -14,-200 M14,-230 Q22,-280 10,-320", stroke=TRUNK_DARK, width=3.5),
             ellipse(-4, -150, 9, 14, fill="#3b2618", width=3),
             path("M-30,-300 Q-90,-360 -150,-380", stroke=TRUNK, width=18), path("M10,-330 Q40,-420 90,-470", stroke=TRUNK, width=16)]
    items += crown(g)
    items.append(path("M20,-330 Q30,-325 38,-318", stroke=TRUNK_DARK, width=3))
    save("SC03_albero", (-260, -760, 520, 780), items, "chapter 3's big tree: trunk, roots and round crown (its long branch is its own clip)",
         "SC03_albero (albero of SC03_ALBERO_194) and Scena3_albero_con_gattino_207", g)


def branch(fluttering):
    """The long branch, from where it leaves the trunk (0, 0) out to its tip (440, 0), tapering,
    with twigs and leaf clusters; turned about (0, 0) by the level to bend it."""
    L = BRANCH_LEN
    top = [(0, -14), (120, -12), (260, -9), (380, -6), (L, -2)]
    low = [(L, 3), (380, 6), (260, 9), (120, 12), (0, 16)]
    items = [path(smooth(top) + " " + smooth(low).replace("M", "L", 1) + " Z", fill=TRUNK, width=3.5),
             path("M30,-2 Q140,-6 260,-2", stroke=TRUNK_DARK, width=2.5)]
    for x, a, n in ((150, -40, 40), (290, -35, 36), (390, -45, 30), (220, 35, 28)):
        ex, ey = x + n * math.cos(math.radians(a)), n * math.sin(math.radians(a))
        items.append(path(f"M{f(x)},0 L{f(ex)},{f(ey)}", stroke=TRUNK, width=6))
    shake = 6 if fluttering else 0
    for k, (x, y, r) in enumerate(((180, -38, 30), (300, -34, 26), (420, -24, 24), (250, 26, 20), (90, -30, 22))):
        items.append(blob(x + (shake if k % 2 else -shake), y - (shake if k % 3 == 0 else 0), r, r * 0.75, 8, 0.12, k + 21,
                          fill=LEAF, width=2.5))
    if fluttering:  # a few leaves let go as it sways
        for x, y, a in ((230, 40, 20), (340, 58, -30), (410, 34, 45)):
            items.append(group([path("M0,-8 Q7,-2 0,8 Q-7,-2 0,-8 Z", fill="#9bc85a", width=2)],
                               transform=f"translate({f(x)} {f(y)}) rotate({f(a)})"))
        items += [path(f"M{f(x)},{f(y)} q8,-6 16,0", stroke=INK_SOFT, width=2) for x, y in ((440, -30), (452, -14))]
    name = "OBJ_RAMO_195-foglie" if fluttering else "OBJ_RAMO_195"
    save(name, (-20, -60, 480, 90), items,
         "chapter 3's long branch, " + ("swaying: its leaves flutter and a few fall" if fluttering else "at rest"),
         "OBJ_RAMO_195 and OBJ_RAMO_gattino_seduto__208 (the branch of SC03_ALBERO_194)")


def fence(shaking):
    """The tall picket fence between the garden and the wood, 150 wide and 230 high, with a gap
    under one board that only the kitten fits through. Registration: its foot, centre."""
    items = [rect(-76, -176, 152, 14, 3, fill=BOARD_DARK, width=3), rect(-76, -70, 152, 14, 3, fill=BOARD_DARK, width=3)]
    for k, x in enumerate(range(-70, 70, 28)):
        dx = (2 if k % 2 else -2) if shaking else 0
        x += dx
        bottom = -56 if -20 < x < 20 else 0  # the two short boards over the gap
        items.append(path(f"M{f(x)},{f(bottom)} L{f(x)},{f(-214)} L{f(x + 12)},{f(-232)} L{f(x + 24)},{f(-214)} L{f(x + 24)},{f(bottom)} Z",
                          fill=BOARD, width=3))
        items.append(line([(x + 6, -200), (x + 6, bottom - 8 if bottom else -12)], stroke=BOARD_DARK, width=2))
    items += [circle(x + 12, -169, 2.5, fill=INK_SOFT, stroke=None) for x in range(-70, 70, 28)]
    items += [circle(x + 12, -63, 2.5, fill=INK_SOFT, stroke=None) for x in range(-70, 70, 28)]
    items += [blob(-60, -4, 26, 8, fill=GRASS, width=2.5, seed=7), blob(62, -4, 24, 8, fill=GRASS, width=2.5, seed=9)]
    if shaking:
        items += [line([(-86, -200 + 14 * k), (-98, -206 + 14 * k)], width=2.5) for k in range(3)]
        items += [line([(86, -200 + 14 * k), (98, -206 + 14 * k)], width=2.5) for k in range(3)]
    name = "OSTACOLO_STECCATO_209-scossa" if shaking else "OSTACOLO_STECCATO_209"
    save(name, (-80, -250, 160, 262), items,
         "chapter 3's tall picket fence, a gap under one board" + (", rattling" if shaking else ""),
         "OSTACOLO_STECCATO_209 (instance ostacolo of SC03_ALBERO_194)")


def draw():
    back()
    lawn()
    tree()
    branch(False)
    branch(True)
    fence(False)
    fence(True)
