"""The kitchen and the four endings: the room, its hood, the fridge and its door, the cats eating
and the dishes they eat (the sausages, the cake, the chicken, the fish).

The kitchen is the story's last page, evening: a warm lamp over a butter-yellow room, the night in
the window. The room is one still drawing in stage units (it reaches 340 units past each side and
down to 900); the furniture that answers touches is the props' own (tools/art/props.py), placed on
it by the timeline: the oven at x 250 and the counter's drawer at 485, both standing on y = 622,
the plates on the counter top (y = 432) and on the shelf (y = 318), the fridge at x 872. The cats
walk on y = 705 to 722, in front of it all.
"""
import math

from lib import *
import cats

WALL = "#f7e2a8"
WALL_SHADE = "#eccf8a"
TILE = "#fdf6e4"
TILE_LINE = "#d9c9a4"
FLOOR_A = "#d79a62"
FLOOR_B = "#c4844f"
CUPBOARD = "#8fc0b0"
CUPBOARD_DARK = "#6f9f90"
WORKTOP = "#e9d3b0"
FRIDGE = "#eef4f8"
FRIDGE_SHADE = "#c9d6df"
FRIDGE_LIGHT = "#fff6c8"
SAUSAGE = "#c9644a"
SAUSAGE_DARK = "#9c4430"
ROAST = "#d98a3a"
ROAST_DARK = "#a85f22"
FISH = "#9fc3d9"
FISH_DARK = "#6f97b3"
CREAM_W = "#fffaf0"
SPONGE = "#f4cf8a"
STRAWBERRY = "#e2483c"
PLATE_RIM = "#5fb3e6"

FLOOR_Y = 622
ROOM = (-340, 0, 1704, 900)
FRIDGE_VIEW = (-110, -480, 340, 506)   # the open fridge of the endings, door to the right
DOOR_VIEW = (-206, -480, 340, 506)     # the door clip: hinge at (0, 0) on the fridge's right edge


def star(x, y, r, fill=FLOWER_HEART):
    ps = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        ps.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return path(smooth(ps, closed=True), fill=fill, stroke=None)


def heart(x, y, s, fill="#f0607a"):
    d = (f"M{f(x)},{f(y + 10 * s)} C{f(x - 22 * s)},{f(y - 4 * s)} {f(x - 12 * s)},{f(y - 22 * s)} {f(x)},{f(y - 10 * s)} "
         f"C{f(x + 12 * s)},{f(y - 22 * s)} {f(x + 22 * s)},{f(y - 4 * s)} {f(x)},{f(y + 10 * s)} Z")
    return path(d, fill=fill, width=2.5)


def window_night(g, x, y, w, h):
    sky = g.linear([(0, NIGHT_TOP), (100, NIGHT_LOW)])
    items = [rect(x - 10, y - 10, w + 20, h + 20, 10, fill=WORKTOP, width=3.5), rect(x, y, w, h, 6, fill=sky, width=3)]
    items += [circle(x + w * 0.72, y + h * 0.32, 22, fill="#fff3c4", stroke=None), circle(x + w * 0.72 + 9, y + h * 0.32 - 6, 19, fill=sky, stroke=None)]
    for k, (sx, sy) in enumerate(((0.18, 0.2), (0.4, 0.5), (0.25, 0.75), (0.55, 0.18), (0.85, 0.72))):
        items.append(star(x + w * sx, y + h * sy, 5 + k % 2 * 2))
    items += [line([(x + w / 2, y), (x + w / 2, y + h)], stroke=WORKTOP, width=8), line([(x, y + h / 2), (x + w, y + h / 2)], stroke=WORKTOP, width=8),
              rect(x, y + h / 2 - 4, w, 8, 0, stroke=None, fill=WORKTOP)]
    # curtains
    for side in (-1, 1):
        cx = x - 6 if side < 0 else x + w + 6
        items.append(path(f"M{f(cx)},{f(y - 16)} Q{f(cx - side * 40)},{f(y + h * 0.4)} {f(cx + side * 6)},{f(y + h + 14)} "
                          f"L{f(cx + side * 30)},{f(y + h + 14)} Q{f(cx + side * 10)},{f(y + h * 0.4)} {f(cx + side * 34)},{f(y - 16)} Z",
                          fill="#e97c6a", width=3))
    items.append(rect(x - 36, y - 24, w + 72, 10, 5, fill=WOOD_DARK, width=2.5))
    return items


WOOD = "#b9804f"
WOOD_DARK = "#8d5a34"


def jar(x, y, w, h, fill, lid):
    return [rect(x - w / 2, y - h, w, h, 6, fill=fill, width=2.5), rect(x - w / 2 - 2, y - h - 8, w + 4, 9, 3, fill=lid, width=2.5),
            ellipse(x - w * 0.2, y - h * 0.6, w * 0.1, h * 0.25, fill=WHITE, stroke=None, extra='opacity="0.35"')]


def room():
    g = Grad()
    items = [rect(-340, 0, 1704, 640, fill=g.linear([(0, WALL_SHADE), (60, WALL)]), stroke=None)]
    # the lamp's warm pool of light over the middle of the room
    items.append(ellipse(560, 250, 560, 300, fill=g.radial([(0, "#fff6d0", 0.8), (100, "#fff6d0", 0)]), stroke=None))
    # wall tiles behind the stove and the counter
    x0, x1, top = 130, 650, 330
    items.append(rect(x0, top, x1 - x0, FLOOR_Y - top, 0, fill=TILE, stroke=None))
    for yy in range(top, FLOOR_Y, 34):
        items.append(line([(x0, yy), (x1, yy)], stroke=TILE_LINE, width=1.5))
    for row, yy in enumerate(range(top, FLOOR_Y, 34)):
        for xx in range(x0 + (17 if row % 2 else 0), x1, 34):
            items.append(line([(xx, yy), (xx, min(yy + 34, FLOOR_Y))], stroke=TILE_LINE, width=1.5))
    items.append(rect(x0, top, x1 - x0, FLOOR_Y - top, 0, stroke=INK_SOFT, width=2))
    # the doorway the cats come in by, into the dark hall
    items += [rect(-250, 150, 210, 478, 14, fill=WOOD, width=3.5), rect(-232, 168, 174, 460, 10, fill=g.linear([(0, "#3c3552"), (100, "#5a4d6e")]), width=3)]
    items.append(ellipse(-146, 600, 60, 10, fill="#2c2640", stroke=None, extra='opacity="0.5"'))
    # the window and its sill
    items += window_night(g, 470, 96, 190, 150)
    # the shelf the second plates stand on, with jars
    items += [rect(470, 318, 190, 12, 4, fill=WOOD, width=3), path("M490,330 L500,352 L512,330 Z", fill=WOOD_DARK, width=2),
              path("M618,330 L628,352 L640,330 Z", fill=WOOD_DARK, width=2)]
    items += jar(500, 318, 26, 34, "#f6c744", "#e2553f") + jar(630, 318, 24, 42, "#9fd48a", "#5aa9e0")
    # the counter: cupboards under a worktop; the drawer is a prop of its own
    items += [rect(348, 432, 282, FLOOR_Y - 432, 8, fill=CUPBOARD, width=3.5)]
    items += [rect(362, 512, 124, 100, 8, fill=CUPBOARD_DARK, width=2.5), rect(496, 512, 124, 100, 8, fill=CUPBOARD_DARK, width=2.5)]
    items += [circle(470, 562, 6, fill=METAL, width=2), circle(512, 562, 6, fill=METAL, width=2)]
    items += [rect(340, 420, 298, 16, 6, fill=WORKTOP, width=3)]
    # a clock over the doorway side, clear of the home button's corner; a calendar and a plant past the fridge
    items += [circle(165, 150, 38, fill=PAPER, width=3.5), line([(165, 150), (165, 126)], stroke=INK, width=3.5),
              line([(165, 150), (183, 158)], stroke=INK, width=3)]
    items += [rect(1010, 200, 110, 140, 6, fill=PAPER, width=3), rect(1010, 200, 110, 34, 6, fill="#e2553f", width=3)]
    for r in range(3):
        for c in range(4):
            items.append(rect(1022 + c * 24, 246 + r * 28, 16, 18, 3, fill="#f3dcc0" if (r + c) % 3 else "#f6c744", stroke=None))
    items += [path("M1180,560 L1196,622 L1254,622 L1270,560 Z", fill=POT_RED, width=3)]
    for k, (dx, dy, rot) in enumerate(((-30, -60, -30), (0, -80, 0), (30, -60, 30), (-14, -40, -55), (16, -40, 55))):
        items.append(ellipse(1225 + dx, 560 + dy, 14, 34, rot, fill=LEAF, width=2.5))
    # skirting board and the floor: warm boards in perspective
    items.append(rect(-340, FLOOR_Y - 18, 1704, 22, 0, fill=WOOD_DARK, width=3))
    items.append(rect(-340, FLOOR_Y + 4, 1704, 900 - FLOOR_Y - 4, 0, fill=g.linear([(0, FLOOR_A), (100, FLOOR_B)]), stroke=None))
    for k in range(-6, 19):
        x = 512 + k * 110
        items.append(line([(512 + (x - 512) * 0.55, FLOOR_Y + 4), (x, 900)], stroke="#b0703e", width=2))
    for yy in (662, 716, 790, 880):
        items.append(line([(-340, yy), (1364, yy)], stroke="#b0703e", width=1.5))
    # a rug where the cats stop
    items.append(ellipse(660, 738, 230, 40, fill="#7ab3d8", width=3))
    items.append(ellipse(660, 738, 190, 28, fill="#a8cfe8", stroke=None))
    items.append(ellipse(660, 738, 190, 28, stroke=WHITE, width=3, extra='stroke-dasharray="10 10"'))
    save("TR09_CUCINA_556-sfondo", ROOM, items, "the kitchen at evening: butter walls, the dark doorway, a night window, tiles, the counter, a rug on the boards",
         "TR09_CUCINA_556_sfondo (sfondo of the kitchen and of the four endings)", g)


def hood():
    items = [rect(-34, -300, 68, 190, 0, fill=METAL, width=3), path("M-110,0 L-60,-110 L60,-110 L110,0 Z", fill=METAL, width=3.5),
             rect(-116, -8, 232, 14, 6, fill=METAL_DARK, width=3), line([(-40, -80), (40, -80)], stroke=WHITE, width=4, extra='opacity="0.5"')]
    save("TR09_CUCINA_556-cappa", (-120, -300, 240, 310), items, "the cooker hood and its chimney", "TR09_CUCINA_556_cappa (cappa, kitchen and endings)")


METAL = "#9fb3bd"
METAL_DARK = "#6f8792"
POT_RED = "#d9593f"


def fridge_box(g, dishes=True):
    """The fridge's body, its door off: a lit inside with shelves (and the four dishes, until one is out)."""
    light = g.radial([(0, FRIDGE_LIGHT, 1), (100, "#f0e6b0", 1)], cy="20%", r="90%")
    items = [rect(-104, -446, 208, 446, 22, fill=FRIDGE, width=3.5), rect(-90, -430, 180, 414, 12, fill=light, width=3),
             rect(-84, -300, 168, 8, 3, fill=WHITE, width=2), rect(-84, -190, 168, 8, 3, fill=WHITE, width=2),
             rect(-84, -96, 168, 8, 3, fill=WHITE, width=2), line([(-104, -330), (104, -330)], stroke=FRIDGE_SHADE, width=3)]
    # what is inside: milk, eggs, cheese, jelly; and a hint of each ending
    items += [rect(-74, -396, 34, 86, 6, fill=WHITE, width=2.5), rect(-74, -420, 34, 22, 4, fill="#5aa9e0", width=2.5)]
    items += [ellipse(-20 + k * 18, -310, 9, 12, fill="#fff1d6", width=2) for k in range(3)]
    items += [path("M40,-300 L86,-300 L86,-336 Z", fill="#ffd45c", width=2.5), circle(70, -310, 3, fill="#f3b33a", stroke=None)]
    if dishes:
        items += sausages(-40, -240, 0.6) + [ellipse(40, -200, 40, 8, fill=WHITE, width=2), path("M12,-204 Q40,-250 68,-204 Z", fill=ROAST, width=2.5)]
        items += [ellipse(-30, -100, 44, 8, fill=WHITE, width=2), path("M-60,-106 Q-30,-128 4,-106 L14,-116 L14,-96 L4,-106", fill=FISH, width=2.5)]
        items += [rect(20, -150, 60, 46, 6, fill=SPONGE, width=2.5), rect(20, -156, 60, 12, 6, fill=CREAM_W, width=2.5), circle(50, -162, 6, fill=STRAWBERRY, width=2)]
    else:
        items += jar(-50, -196, 30, 36, "#e2553f", WHITE) + jar(-10, -196, 26, 30, "#f6c744", "#7cc35a")
        items += [rect(30, -226, 50, 30, 6, fill="#ffe9a0", width=2.5), rect(30, -232, 50, 10, 4, fill="#f7b733", width=2)]
        items += [rect(-70, -150, 40, 46, 8, fill="#f4a0b0", width=2.5), rect(-20, -130, 90, 26, 8, fill="#dff2ff", width=2.5)]
    items += [rect(-80, -70, 160, 54, 8, fill="#dff2ff", width=2.5, extra='opacity="0.7"'),
              circle(-40, -44, 12, fill="#86bf5a", width=2), circle(-10, -40, 11, fill="#e2553f", width=2), circle(30, -42, 12, fill="#f6c744", width=2)]
    return items


def sausages(x, y, s=1.0, n=4, sag=10):
    """A string of linked sausages from (x, y), hanging in a gentle curve."""
    items = []
    for k in range(n):
        cx = x + k * 26 * s
        cy = y + sag * s * math.sin(math.pi * (k + 0.5) / n)
        items.append(ellipse(cx, cy, 15 * s, 9 * s, 0, fill=SAUSAGE, width=2.5 * max(s, 0.7)))
        items.append(ellipse(cx - 4 * s, cy - 3 * s, 6 * s, 2.5 * s, fill=WHITE, stroke=None, extra='opacity="0.35"'))
        if k:
            items.append(circle(cx - 13 * s, cy - 1 * s, 3 * s, fill=SAUSAGE_DARK, stroke=None))
    return items


def fridge_door(width, open_frac):
    """The door from its hinge at (0, 0): shut, ajar, or swung round showing its inside."""
    if open_frac <= 0:
        items = [rect(-200, -440, 200, 432, 18, fill=FRIDGE, width=3.5), line([(-200, -330), (0, -330)], stroke=FRIDGE_SHADE, width=3),
                 rect(-186, -300, 12, 110, 6, fill=METAL, width=2.5), rect(-186, -420, 12, 70, 6, fill=METAL, width=2.5)]
        # magnets: a heart, a star, a small cat drawing by the kitten
        items += [heart(-60, -380, 0.8), star(-120, -250, 12, fill="#5aa9e0"), rect(-100, -200, 60, 46, 3, fill=PAPER, width=2),
                  circle(-80, -176, 10, fill=GINGER, width=1.5), circle(-58, -172, 7, fill=KIT, width=1.5)]
        items.append(ellipse(-160, -400, 16, 40, fill=WHITE, stroke=None, extra='opacity="0.4"'))
        return items
    if open_frac < 0.5:
        # ajar: the free edge comes toward the reader, a line of light beside it
        fx = -200 * (1 - open_frac * 0.9)
        items = [path(f"M-200,-440 L{f(fx)},-444 L{f(fx)},-4 L-200,-8 Z", fill="#fff4b8", stroke=None, extra='opacity="0.85"'),
                 path(f"M0,-440 L{f(fx)},-462 L{f(fx)},16 L0,-8 Z", fill=FRIDGE, width=3.5),
                 rect(fx + 10, -300, 12, 110, 6, fill=METAL, width=2.5), heart(fx * 0.4, -390, 0.7)]
        return items
    # swung round: its inside faces the room, bottles in the door's racks
    items = [path("M0,-440 L120,-476 L120,30 L0,-8 Z", fill="#e3ecf2", width=3.5)]
    for k, yy in enumerate((-360, -230, -100)):
        items.append(path(f"M8,{f(yy)} L112,{f(yy - 26)} L112,{f(yy - 6)} L8,{f(yy + 16)} Z", fill=WHITE, width=2.5))
        for b in range(3):
            bx = 26 + b * 30
            by = yy - 8 - b * 7
            items.append(rect(bx - 7, by - 40, 14, 40, 5, fill=("#86bf5a", "#f6c744", "#e2553f")[(b + k) % 3], width=2))
    return items


def fridge():
    g = Grad()
    shut = fridge_box(g) + [group(fridge_door(200, 0), transform="translate(100 0)")]
    save("FRIGORIFERO_578-chiuso", (-104, -446, 208, 450), shut, "the fridge, shut: magnets on its door (a heart, a star, a kitten's drawing)",
         "FRIGORIFERO_578 (frigorifero, kitchen), frame 1")
    g2 = Grad()
    save("FRIGORIFERO_578-interno", (-104, -446, 208, 450), fridge_box(g2), "the fridge with its door away: a lit inside, shelves of food (milk, eggs, sausages, a cake, a roast, a fish)",
         "FRIGORIFERO_578, under its door clip", g2)
    for pose, k, what in (("chiusa", 0, "the fridge door, shut"), ("socchiusa", 0.3, "the fridge door ajar, light spilling out"),
                          ("aperta", 1, "the fridge door swung open, its inside racks of bottles")):
        save(f"OBJ_porta_frigo_580-{pose}", DOOR_VIEW, fridge_door(200, k), what, "OBJ_porta_frigo_580 (porta of FRIGORIFERO_578), hinge at its registration point")
    g3 = Grad()
    open_ = fridge_box(g3, dishes=False) + [group(fridge_door(200, 1), transform="translate(100 0)")]
    save("FRIGORIFERO_aperto_581", FRIDGE_VIEW, open_, "the fridge standing open, lit, its door swung round; the treat is out of it",
         "FRIGORIFERO_aperto_581 (frigorifero of the endings)", g3)


# --- the cats eating

def eating(P, stage):
    """Head down in the dish, chewing, or up and licking its lips."""
    face = {"giu": dict(eyes="closed", mouth="o"), "mastica": dict(eyes="happy", mouth="meow"),
            "su": dict(eyes="happy", mouth="smile")}[stage]
    head = {"giu": (0.5, 0.12), "mastica": (0.45, -0.05), "su": (0.3, -0.45)}[stage]
    tilt = {"giu": 28, "mastica": 16, "su": -6}[stage]
    return dict(crouch=0.3 if stage != "su" else 0.1, angle=8 if stage != "su" else 0, head=head, tilt=tilt, face=face,
                tail=cats.TAIL_HIGH if stage != "giu" else cats.TAIL_SWISH,
                feet={"fn": (0.2, 0), "ff": (0.1, 0)}, extras=[cats.zzz] if stage == "su" else [])


def cats_eating():
    for P, clip, who in ((cats.BIG, "FINALE_gattone_mangia_587", "big cat"), (cats.KIT, "FINALE_gattino_mangia_588", "kitten")):
        for stage, what in (("giu", "head down in the dish"), ("mastica", "chewing happily"), ("su", "head up, licking its lips, purring")):
            save(f"{clip}-{stage}", P["view"], cats.cat(P, eating(P, stage)), f"{who} eating: {what}", f"{clip} (B_GATTONE / S_GATTINO of the endings)")


# --- the dishes

def plate(w=62, y=0):
    return [ellipse(0, y, w, w * 0.2, fill=WHITE, width=3), ellipse(0, y - 1, w * 0.62, w * 0.1, fill="#eef4f8", stroke=None),
            ellipse(0, y, w, w * 0.2, stroke=PLATE_RIM, width=1.8)]


def crumbs(items_, colour, n=6, w=40, y=-6):
    for k in range(n):
        items_.append(circle(-w + (k * 37 % (2 * w)), y - (k * 13 % 8), 3 + k % 2, fill=colour, width=1.5))
    return items_


def dishes():
    box = (-70, -60, 140, 64)
    save("FINALE_piatto_salsicce_590-pulito", box, plate(), "a clean plate on the floor, waiting", "FINALE_piatto_salsicce_590 (piatto1), before the sausages land")
    for look, n in (("pieno", 4), ("meta", 2), ("vuoto", 0)):
        items = plate()
        for k in range(n):
            x = -36 + k * 24
            items += [ellipse(x, -10 - (k % 2) * 6, 15, 9, 20 - k * 14, fill=SAUSAGE, width=2.5), ellipse(x - 4, -13 - (k % 2) * 6, 5, 2.4, fill=WHITE, stroke=None, extra='opacity="0.35"')]
        if look == "vuoto":
            items = crumbs(items, SAUSAGE_DARK, 5)
        save(f"FINALE_piatto_salsicce_590-{look}", box, items, {"pieno": "a plate with four sausages", "meta": "the plate, two sausages left",
                                                              "vuoto": "the plate licked clean, a few crumbs"}[look], "FINALE_piatto_salsicce_590 (piatto1, the sausage ending)")
    save("FINALE_salsicce_591", (-60, -20, 120, 90), [group(sausages(0, 0, 1.0, 4, 40), transform="rotate(60) translate(0 -10)")],
         "a string of sausages tumbling out of the fridge", "FINALE_salsicce_591 (salsicce, the sausage ending)")

    box = (-70, -96, 140, 100)
    def cake(cut):
        items = plate()
        body = [rect(-46, -70, 92, 58, 10, fill=SPONGE, width=3), rect(-46, -46, 92, 8, 0, fill=CREAM_W, stroke=None),
                rect(-48, -80, 96, 18, 9, fill=CREAM_W, width=3)]
        for k in range(4):
            body.append(circle(-32 + k * 21, -84, 7, fill=STRAWBERRY, width=2))
        if cut:
            # The big cat eats from the left, behind which the cake stands; what is
            # left is the kitten's half, in sight.
            body = [rect(0, -70, 46, 58, 10, fill=SPONGE, width=3), rect(0, -46, 46, 8, 0, fill=CREAM_W, stroke=None),
                    rect(-2, -80, 50, 18, 9, fill=CREAM_W, width=3), circle(12, -84, 7, fill=STRAWBERRY, width=2),
                    circle(32, -84, 7, fill=STRAWBERRY, width=2), line([(0, -78), (0, -12)], stroke=INK, width=3)]
        return items + body
    save("FINALE_torta_603-intera", box, cake(False), "a strawberry cream cake on a plate", "FINALE_torta_603 (torta, the sweet ending)")
    save("FINALE_torta_603-meta", box, cake(True), "the cake, half of it eaten", "FINALE_torta_603, half eaten")
    save("FINALE_torta_603-briciole", box, crumbs(plate() + [circle(20, -12, 6, fill=STRAWBERRY, width=2), path("M20,-18 q4,-8 10,-8", stroke=LEAF, width=2.5)],
                                                  SPONGE, 8), "crumbs of the cake and one strawberry", "FINALE_torta_603, eaten")

    box = (-70, -70, 140, 74)
    def chicken(legs, body=True):
        items = plate()
        if body:
            items += [path(smooth([(-44, -8), (-40, -40), (-6, -56), (30, -46), (46, -14)], closed=True), fill=ROAST, width=3),
                      path("M-24,-36 Q-4,-48 18,-38", stroke="#f3b35a", width=4, extra='opacity="0.8"')]
        for side in legs:
            x = 34 * side
            items += [ellipse(x, -22, 16, 11, 30 * side, fill=ROAST_DARK, width=2.5), rect(x + 10 * side - 4, -40, 8, 18, 3, fill=CREAM_W, width=2)]
        return items
    save("FINALE_pollo_612-intero", box, chicken((-1, 1)), "a golden roast chicken on a plate", "FINALE_pollo_612 (pollo, the chicken ending)")
    save("FINALE_pollo_612-meta", box, chicken((1,)), "the roast chicken with a leg gone", "FINALE_pollo_612, half eaten")
    bones = plate() + [line([(-30, -10), (-6, -18)], stroke=CREAM_W, width=6), line([(4, -8), (30, -16)], stroke=CREAM_W, width=6)]
    bones += [circle(x, y, 4, fill=CREAM_W, width=1.5) for x, y in ((-32, -12), (-28, -7), (-7, -20), (-4, -15), (3, -10), (6, -5), (29, -18), (32, -13))]
    save("FINALE_pollo_612-ossa", box, bones, "the chicken's bones, picked clean", "FINALE_pollo_612, eaten")

    box = (-80, -50, 160, 54)
    def fish(part):
        items = plate(70)
        if part in ("intero", "meta"):
            tail_x = -54 if part == "intero" else -6
            items += [path(f"M{f(tail_x)},-16 L{f(tail_x - 16)},-30 L{f(tail_x - 16)},-2 Z", fill=FISH_DARK, width=2.5)]
            items += [path(smooth([(tail_x, -16), (0 if part == "intero" else 10, -32), (50, -20), (56, -14), (50, -8), (0 if part == "intero" else 10, -2)], closed=True), fill=FISH, width=3),
                      circle(42, -18, 4, fill=WHITE, width=1.5), circle(43, -18, 2, fill=INK, stroke=None)]
            if part == "intero":
                items += [path(f"M{f(x)},-26 q4,10 0,20", stroke=FISH_DARK, width=2) for x in (-24, -8, 8)]
        else:
            items += [line([(-50, -16), (40, -16)], stroke=CREAM_W, width=4)]
            items += [line([(x, -28), (x + 4, -4)], stroke=CREAM_W, width=3) for x in range(-40, 34, 12)]
            items += [path("M-50,-16 L-64,-28 L-64,-4 Z", fill=CREAM_W, width=2), path(smooth([(34, -16), (44, -28), (58, -16), (44, -4)], closed=True), fill=FISH, width=2.5),
                      circle(46, -18, 3, fill=INK, stroke=None)]
        return items
    for part, what in (("intero", "a fish on a long plate"), ("meta", "the fish, half eaten"), ("lisca", "the fish's bones, head and tail")):
        save(f"FINALE_pesce_619-{part}", box, fish(part), what, "FINALE_pesce_619 (pesce, the fish ending)")

    save("FINALE_cuori_592", (-60, -60, 120, 80), [heart(-30, -10, 1.1), heart(24, -30, 0.8, "#f4a0b0"), heart(10, 10, 0.6, "#e2483c")],
         "three little hearts rising over the cats", "FINALE_cuori_592 (cuori of the endings)")


def draw():
    room()
    hood()
    fridge()
    cats_eating()
    dishes()
