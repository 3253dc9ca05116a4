"""Chapter 7: the back door of the cats' house, with a cat flap.

The level clip's own drawing is the house front and the path before it, with
the doorway dark behind where the door stands (`-sfondo`). The kitten walks
between that drawing and the door, so it vanishes behind the door as it slips
through the flap, and is seen again in the gap when it pulls the door ajar
from inside. The door's looks are separate drawings standing on the middle of
the doorway's foot (stage x 640, y 640):
  OSTACOLO_PORTA_433     the closed door (`ostacolo`)
  OBJ_GATTAIOLA_432-*    the cat flap, still and swinging, over the door's foot
  BTN_ATTIVO_PORTA_435   the door ajar, a glowing paw on it (`btn_attivo_porta`)
  SC07_PORTA_aperta      the door swung wide open
"""
import math

from lib import *
import garden
import scenes
from cover import paw

GROUND_Y = 640
BLEED = garden.BLEED
BOTTOM = garden.BOTTOM
DOOR_X = 640
DOOR_W = 170
DOOR_H = 300
FLAP_W = 76
FLAP_H = 66

PAINT = "#5b8fa8"       # the door's paint
PAINT_DARK = "#436f86"
PAINT_LIGHT = "#7fb0c6"
FRAME = "#e9dcc4"       # the stone door frame
INSIDE = "#4a3a48"      # the dark hallway seen through the doorway
INSIDE_LOW = "#6b5048"


def house():
    g = Grad()
    x0, x1 = -BLEED, 1024 + BLEED
    body = [rect(x0, 0, x1 - x0, 200, fill=g.linear([(0, SKY_TOP), (100, SKY_LOW)]), stroke=None),
            scenes.cloud(60, 40, 0.8), scenes.cloud(900, 30, 0.7), scenes.cloud(1200, 60, 0.8)]
    # the wall and the eaves of the roof along its top
    body += [rect(x0, 96, x1 - x0, GROUND_Y - 96, fill=g.linear([(0, "#f3cf9c"), (100, WALL_HOUSE)]), stroke=INK, width=3.5),
             rect(x0 - 10, 70, x1 - x0 + 20, 34, 6, fill=ROOF, width=3.5)]
    body += [path(f"M{x},{104} q16,14 32,0", stroke="#a94a38", width=3) for x in range(x0, x1, 32)]
    # a few bricks showing through the plaster
    for bx, by in ((120, 260), (150, 282), (860, 220), (1120, 300), (-200, 240), (400, 160), (1250, 500), (-60, 520)):
        body.append(rect(bx, by, 40, 18, 4, fill=BRICK_LIGHT, stroke=INK_SOFT, width=2))
    # windows with flower boxes either side of the door
    for wx in (170, 960, -250, 1230):
        body += window_with_box(wx, 250)
    # the doorway: the hallway inside, its floor, a rug, a warm light further in
    dx0, dy0 = DOOR_X - DOOR_W / 2, GROUND_Y - DOOR_H
    body += [rect(dx0, dy0, DOOR_W, DOOR_H, 10, fill=g.linear([(0, INSIDE), (70, INSIDE), (100, INSIDE_LOW)]), stroke=INK, width=3),
             rect(dx0 + 8, GROUND_Y - 70, DOOR_W - 16, 64, 4, fill="#8a6240", stroke=None),
             ellipse(DOOR_X + 10, GROUND_Y - 22, 60, 12, fill="#c65a45", stroke=None, extra='opacity="0.8"'),
             circle(DOOR_X + 30, dy0 + 90, 40, fill=g.radial([(0, "#ffe9a0", 0.7), (100, "#ffe9a0", 0)]), stroke=None)]
    # the stone frame and lintel round the doorway, a lamp beside it
    body += [path(f"M{dx0 - 22},{GROUND_Y} L{dx0 - 22},{dy0 - 10} Q{DOOR_X},{dy0 - 52} {dx0 + DOOR_W + 22},{dy0 - 10} "
                  f"L{dx0 + DOOR_W + 22},{GROUND_Y} L{dx0 + DOOR_W},{GROUND_Y} L{dx0 + DOOR_W},{dy0 + 8} "
                  f"Q{DOOR_X},{dy0 - 24} {dx0},{dy0 + 8} L{dx0},{GROUND_Y} Z", fill=FRAME, width=3.5),
             lantern(DOOR_X + 150, 330, g)]
    # a climbing rose up the wall on the left of the door
    stem = [(470, GROUND_Y), (462, 560), (480, 480), (468, 400), (486, 330), (476, 260)]
    body.append(path(smooth(stem), stroke=LEAF, width=5))
    for k, (rx, ry) in enumerate(stem[1:]):
        body += [ellipse(rx - 12, ry + 10, 10, 5, 30, fill=LEAF, width=2), ellipse(rx + 12, ry - 6, 10, 5, -30, fill=LEAF, width=2),
                 circle(rx + (6 if k % 2 else -6), ry, 9, fill=PINK if k % 2 else "#e2553f", width=2.5),
                 circle(rx + (6 if k % 2 else -6), ry, 3, fill=FLOWER_HEART, stroke=None)]
    # the path before the house: paving, the doorstep, the lawn's edge at the sides
    body += [rect(x0, GROUND_Y, x1 - x0, BOTTOM - GROUND_Y, fill=g.linear([(0, "#d8c9b4"), (100, "#bcae9a")]), stroke=INK, width=3)]
    for row, y in enumerate(range(GROUND_Y + 20, BOTTOM, 44)):
        off = 0 if row % 2 == 0 else 60
        body += [line([(x, y - 20), (x + 8, y + 22)], stroke="#a8988a", width=2.5) for x in range(x0 + off, x1, 120)]
        body.append(line([(x0, y + 22), (x1, y + 22)], stroke="#a8988a", width=2.5))
    body += [rect(dx0 - 36, GROUND_Y - 4, DOOR_W + 72, 18, 5, fill=STONE, width=3),
             rect(dx0 + 14, GROUND_Y + 22, DOOR_W - 28, 26, 6, fill="#c99561", width=2.5)]
    body += [line([(dx0 + 24 + k * 12, GROUND_Y + 28), (dx0 + 24 + k * 12, GROUND_Y + 42)], stroke="#a8784a", width=2.5) for k in range(11)]
    for px, c in ((-120, "#e2553f"), (300, FLOWER_HEART), (880, PINK), (1150, FLOWER_BLUE)):
        body += flower_pot(px, c)
    save("SC07_PORTA_431-sfondo", (-BLEED, 0, 1024 + 2 * BLEED, BOTTOM), body,
         "chapter 7: the back of the cats' house, windows with flower boxes, a climbing rose, the dark doorway "
         "(the door stands in it as its own clip), the paved path and a doormat",
         "SC07_PORTA_431 background (13_SC07_PORTA)", g)


def window_with_box(x, y, w=110, h=120):
    items = [rect(x - 12, y - 12, w + 24, h + 24, 6, fill=WHITE, width=3), rect(x, y, w, h, 3, fill=WIN_DARK, width=2.5),
             line([(x + w / 2, y), (x + w / 2, y + h)], stroke=WHITE, width=5), line([(x, y + h / 2), (x + w, y + h / 2)], stroke=WHITE, width=5),
             line([(x + 10, y + 12), (x + 30, y + 12)], stroke="#8ea0c8", width=3),
             rect(x - 16, y + h + 10, w + 32, 26, 5, fill=BRICK, width=3)]
    for k in range(6):
        fx = x - 4 + k * (w + 8) / 5
        items += [blob(fx, y + h + 6, 14, 9, seed=k + x, fill=LEAF, width=2),
                  circle(fx + 3, y + h - 2, 6, fill=("#e2553f", FLOWER_HEART, PINK)[k % 3], width=2)]
    return items


def lantern(x, y, g):
    return group([circle(x, y + 30, 46, fill=g.radial([(0, "#fff3b0", 0.6), (100, "#fff3b0", 0)]), stroke=None),
                  rect(x - 4, y - 20, 8, 22, 2, fill=LAMP_METAL, width=2.5),
                  path(f"M{x - 20},{y} L{x + 20},{y} L{x + 14},{y + 52} L{x - 14},{y + 52} Z", fill=LAMP_GLOW, width=3),
                  rect(x - 24, y - 6, 48, 10, 4, fill=LAMP_METAL, width=2.5), rect(x - 18, y + 50, 36, 8, 3, fill=LAMP_METAL, width=2.5)])


def flower_pot(x, colour):
    return [path(f"M{x - 26},{GROUND_Y - 44} L{x + 26},{GROUND_Y - 44} L{x + 18},{GROUND_Y + 2} L{x - 18},{GROUND_Y + 2} Z", fill=BRICK, width=3),
            rect(x - 30, GROUND_Y - 52, 60, 12, 4, fill=BRICK_DARK, width=3),
            blob(x, GROUND_Y - 66, 30, 20, seed=x, fill=LEAF, width=3)] + \
           [circle(x + dx, GROUND_Y - 74 + dy, 8, fill=colour, width=2.5) for dx, dy in ((-14, 4), (0, -8), (14, 2))] + \
           [circle(x + dx, GROUND_Y - 74 + dy, 3, fill=FLOWER_HEART if colour != FLOWER_HEART else WHITE, stroke=None) for dx, dy in ((-14, 4), (0, -8), (14, 2))]


# --- the door's looks: registration at the middle of the doorway's foot

DOOR_VB = (-100, -320, 200, 326)


def leaf(x0, x1, top_drop=0.0):
    """The door leaf between x0 and x1; top_drop tilts its top and foot as it swings in."""
    w = x1 - x0
    k = w / DOOR_W
    top, foot = -DOOR_H + 4 + top_drop, -2 - top_drop * 0.4
    items = [path(f"M{f(x0)},{f(-DOOR_H + 4)} L{f(x1)},{f(top)} L{f(x1)},{f(foot)} L{f(x0)},{f(-2)} Z", fill=PAINT, width=3.5)]
    for py0, py1 in ((-DOOR_H + 30, -170), (-150, -90)):  # two raised panels
        items.append(rect(x0 + 18 * k, py0, w - 36 * k, py1 - py0, 6, fill=PAINT_LIGHT, stroke=PAINT_DARK, width=2.5))
    return items


def flap_hole(x=0.0, sx=1.0):
    return rect(x - FLAP_W / 2 * sx, -FLAP_H - 6, FLAP_W * sx, FLAP_H, 8, fill="#2f2530", width=3)


def flap_panel(swing):
    """The flap's panel hanging from its top edge; swing > 0 in, < 0 out (its foot moves up)."""
    h = FLAP_H - 8
    top = -FLAP_H - 2
    foot = top + h * math.cos(math.radians(abs(swing) * 80))
    shade = PAINT_LIGHT if swing < 0 else PAINT_DARK
    items = [rect(-FLAP_W / 2 - 4, top - 8, FLAP_W + 8, 10, 4, fill=METAL_FRAME, width=2.5)]
    items.append(path(f"M{-FLAP_W / 2 + 4},{top} L{FLAP_W / 2 - 4},{top} L{FLAP_W / 2 - 2},{f(foot)} L{-FLAP_W / 2 + 2},{f(foot)} Z",
                      fill=shade, width=2.5))
    if swing == 0:
        items.append(line([(-FLAP_W / 2 + 12, top + 10), (-FLAP_W / 2 + 26, top + 10)], stroke=WHITE, width=2.5))
    return items


METAL_FRAME = "#d7dde0"


def closed_door():
    items = leaf(-DOOR_W / 2, DOOR_W / 2)
    items += [circle(DOOR_W / 2 - 24, -150, 8, fill=BELL, width=2.5), circle(DOOR_W / 2 - 26, -152, 2.5, fill=WHITE, stroke=None),
              rect(-22, -210, 44, 10, 4, fill=BELL, width=2.5),  # letterbox
              flap_hole()] + flap_panel(0)
    return items


def door_art():
    save("OSTACOLO_PORTA_433", DOOR_VB, closed_door(), "chapter 7's back door, painted blue, with a brass knob, a letterbox and a cat flap at its foot",
         "OSTACOLO_PORTA_433 (instance ostacolo of SC07_PORTA_431)")
    fvb = (-48, -84, 96, 88)
    for pose, swing in (("ferma", 0), ("dentro", 0.9), ("fuori", -0.7), ("dentro_poco", 0.45)):
        what = {"ferma": "closed", "dentro": "swung in", "fuori": "swung out", "dentro_poco": "swinging in a little"}[pose]
        save(f"OBJ_GATTAIOLA_432-{pose}", fvb, [flap_hole()] + flap_panel(swing), f"the cat flap, {what}",
             "OBJ_GATTAIOLA_432 (the cat flap of chapter 7's door)")
    # ajar: the leaf swung in about its hinge on the left, the hallway in the gap
    ajar = leaf(-DOOR_W / 2, -DOOR_W / 2 + 72, 10)
    ajar += [circle(-DOOR_W / 2 + 60, -150, 7, fill=BELL, width=2.5), flap_hole(-DOOR_W / 2 + 36, 0.42)]
    ajar += [circle(-DOOR_W / 2 + 36, -232, 26, fill="#fff3a0", stroke="#f6c744", width=4, extra='opacity="0.85"'),
             circle(-DOOR_W / 2 + 36, -232, 19, fill=BUTTON, width=3), paw(-DOOR_W / 2 + 36, -232, 0.6, WHITE)]
    save("BTN_ATTIVO_PORTA_435", DOOR_VB, ajar, "the back door pulled ajar from inside, a glowing paw on it (the big cat may push it open)",
         "BTN_ATTIVO_PORTA_435 (btn_attivo_porta, chapter 7's door as the big cat's start control)")
    save("SC07_PORTA_aperta", DOOR_VB, leaf(-DOOR_W / 2, -DOOR_W / 2 + 30, 24), "the back door swung wide open",
         "SC07_PORTA_aperta (chapter 7's door once the big cat pushes it)")


def draw():
    house()
    door_art()
