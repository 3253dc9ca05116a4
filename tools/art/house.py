"""Inside the house: the living room of interlude 7, the dog's room of chapter 8, the dark hallway
of interlude 8, and the dog itself.

The dog lies on the floor facing left, towards the cats coming in. It is drawn in two parts, so
that its clips can breathe and turn its head on their own timelines: the body (legs, tail and
collar, no head) stands on its registration point on the floor under its middle; the head is its
own clip hung at the neck, a point of the body drawing, with one drawing per look (asleep, snoring,
awake, barking). Rooms are drawn in stage units like the chapters' backgrounds and reach past the
stage's sides for wide windows; the living room is wider still, since it slides by as the cats
trot through it. Furniture the scenes address (shelves, the low table, the goldfish bowl, the
armchair, the rug, the light switch) are separate drawings standing on their registration point.
"""
import math

from lib import *

DOG = "#d9a066"
DOG_DARK = "#9a6440"
DOG_LIGHT = "#fff3e2"
DOG_NOSE = "#3d2a22"
DOG_COLLAR = "#4f7fd0"
WOOD = "#b9804f"
WOOD_DARK = "#8d5a34"
WOOD_LIGHT = "#d9a772"

# Where the head clip hangs on the body drawing (dog units), and the viewBoxes.
NECK = (-100, -78)
DOG_VIEW = (-205, -175, 410, 180)
HEAD_VIEW = (-150, -150, 230, 230)
FLOOR_Y = 640


def zzz(x, y, s, op=1.0):
    """A sleeper's Z, drawn as a stroke on a pale halo (no fonts at run time), so that it reads on any
    furniture behind the dog."""
    pts_ = [(x, y), (x + s, y), (x, y + s), (x + s, y + s)]
    w = max(2.5, s / 5)
    return group([line(pts_, stroke=WHITE, width=w + 4), line(pts_, stroke=INK_SOFT, width=w)], opacity=op if op < 1 else None)


# --- the dog

def dog_body():
    ow = 3.4
    items = []
    # tail curled round on the floor behind
    items.append(limb([(118, -34), (160, -26), (182, -40), (176, -62)], 16, DOG, ow=ow))
    items.append(f'<path d="{smooth([(180, -50), (176, -62)])}" fill="none" stroke="{DOG_LIGHT}" stroke-width="16" '
                 f'stroke-linecap="round"/>')
    # far front leg, a shade darker, reaching forward a little higher than the near one
    items.append(limb([(-70, -44), (-118, -24), (-150, -22)], 22, "#c48c55", ow=ow))
    items.append(ellipse(-158, -22, 22, 11, fill="#f1e2cc", width=ow))
    # body silhouette: outline pass under the fills so the parts read as one shape
    shapes = [(10, -56, 122, 50, 0), (-78, -62, 52, 47, 0), (86, -50, 58, 48, 0), (-100, -82, 34, 30, 0)]
    for x, y, rx, ry, a in shapes:
        items.append(ellipse(x, y, rx, ry, a, fill=INK, stroke=INK, width=ow * 2))
    for x, y, rx, ry, a in shapes:
        items.append(ellipse(x, y, rx, ry, a, fill=DOG, stroke=None))
    # white chest and belly, brown patches on the back, a highlight
    items.append(ellipse(-86, -44, 34, 30, -20, fill=DOG_LIGHT, stroke=None))
    items.append(ellipse(-10, -16, 80, 12, fill=DOG_LIGHT, stroke=None))
    items.append(path(smooth([(-20, -100), (20, -108), (62, -98), (56, -78), (14, -80), (-14, -84)], closed=True),
                      fill=DOG_DARK, stroke=None))
    items.append(blob(104, -78, 26, 18, 8, 0.15, 4, fill=DOG_DARK, stroke=None))
    items.append(ellipse(-10, -92, 40, 9, -6, fill=WHITE, stroke=None, extra='opacity="0.3"'))
    # the folded hind leg and its paw
    items.append(path(f"M{f(40)},{f(-22)} Q{f(70)},{f(-104)} {f(128)},{f(-52)}", stroke=INK_SOFT, width=ow))
    items.append(ellipse(34, -11, 34, 12, fill=DOG_LIGHT, width=ow))
    # near front leg stretched out on the floor, the head rests on its paw
    items.append(limb([(-66, -30), (-120, -14), (-166, -13)], 24, DOG, ow=ow))
    items.append(ellipse(-176, -13, 25, 12, fill=DOG_LIGHT, width=ow))
    for k in (-8, 0, 8):
        items.append(line([(-186 + k * 0.6, -20), (-188 + k * 0.6, -8)], stroke=INK_SOFT, width=2))
    # the collar round the neck, its tag
    items.append(ellipse(-102, -62, 9, 24, 24, fill=DOG_COLLAR, width=ow * 0.8))
    items.append(circle(-112, -42, 7, fill=BELL, width=2.4))
    return items


def dog_ear(root, tip_dx, tip_dy, swing=0):
    """A long floppy ear hanging from `root`."""
    x, y = root
    tip = (x + tip_dx, y + tip_dy)
    c1 = (x - 26 + swing, y + tip_dy * 0.4)
    c2 = (x + 24 + swing, y + tip_dy * 0.5)
    return path(f"M{f(x - 12)},{f(y)} Q{f(c1[0])},{f(c1[1])} {f(tip[0])},{f(tip[1])} "
                f"Q{f(c2[0])},{f(c2[1])} {f(x + 16)},{f(y + 2)} Z", fill=DOG_DARK, width=3.2)


def dog_head(look):
    """The head in one look, with the neck at (0, 0). Looks: dorme (asleep on its paw), russa and
    russa2 (snoring, the Z's rising), assonnata (drowsy), sveglia (awake, head up, looking left),
    inclina (awake, head tilted), abbaia (barking)."""
    asleep = look in ("dorme", "russa", "russa2", "assonnata")
    hc = (-46, 20) if asleep else (-42, -30)
    tilt = {"inclina": -16, "abbaia": 8, "assonnata": 0}.get(look, 0)
    ow = 3.4
    r = 46
    items = []
    # far ear, behind the skull
    items.append(group([dog_ear((hc[0] + 18, hc[1] - 34), 30, 66, 6)], opacity=0.85))
    # skull, muzzle and jaw as one silhouette
    shapes = [(hc[0], hc[1], r * 1.05, r * 0.92), (hc[0] - 44, hc[1] + 16, 32, 24), (hc[0] + 20, hc[1] + 30, 30, 20)]
    for x, y, rx, ry in shapes:
        items.append(ellipse(x, y, rx, ry, fill=INK, stroke=INK, width=ow * 2))
    for x, y, rx, ry in shapes:
        items.append(ellipse(x, y, rx, ry, fill=DOG, stroke=None))
    # white blaze down the face, white muzzle
    items.append(path(smooth([(hc[0] - 16, hc[1] - 40), (hc[0] - 6, hc[1] - 10), (hc[0] - 22, hc[1] + 18),
                              (hc[0] - 40, hc[1] + 4)], closed=True), fill=DOG_LIGHT, stroke=None))
    items.append(ellipse(hc[0] - 48, hc[1] + 20, 28, 18, fill=DOG_LIGHT, stroke=None))
    # eyes
    for ex in (-24, 2):
        c = (hc[0] + ex, hc[1] - 6)
        if asleep and look != "assonnata":
            items.append(path(f"M{f(c[0]-9)},{f(c[1])} Q{f(c[0])},{f(c[1]+8)} {f(c[0]+9)},{f(c[1])}", width=3))
        elif look == "assonnata":
            items.append(ellipse(c[0], c[1], 8, 9, fill=WHITE, width=2.4))
            items.append(circle(c[0] - 2, c[1] + 3, 5, fill=DOG_NOSE, stroke=None))
            items.append(path(f"M{f(c[0]-9)},{f(c[1]+1)} L{f(c[0]+9)},{f(c[1]+1)} A8,9 0 0 0 {f(c[0]-9)},{f(c[1]+1)} Z",
                              fill=DOG, width=2.4))
        else:
            items.append(ellipse(c[0], c[1], 8.5, 10, fill=WHITE, width=2.4))
            items.append(circle(c[0] - 3, c[1] + 1, 5.5, fill=DOG_NOSE, stroke=None))
            items.append(circle(c[0] - 1, c[1] - 3, 2, fill=WHITE, stroke=None))
        items.append(path(f"M{f(c[0]-8)},{f(c[1]-15)} Q{f(c[0])},{f(c[1]-20)} {f(c[0]+8)},{f(c[1]-15)}",
                          stroke=DOG_DARK, width=4))
    # nose and mouth
    n = (hc[0] - 76, hc[1] + 10)
    items.append(ellipse(n[0], n[1], 11, 8, fill=DOG_NOSE, width=2.4))
    items.append(circle(n[0] - 3, n[1] - 3, 2.5, fill=WHITE, stroke=None, extra='opacity="0.6"'))
    m = (hc[0] - 62, hc[1] + 28)
    if look in ("russa", "russa2"):
        items.append(ellipse(m[0] + 4, m[1], 7, 5, fill="#7b2e2e", width=2.4))
    elif look == "abbaia":
        items.append(path(f"M{f(m[0]-14)},{f(m[1]-4)} Q{f(m[0])},{f(m[1]+26)} {f(m[0]+22)},{f(m[1]-2)} Z",
                          fill="#7b2e2e", width=2.6))
        items.append(ellipse(m[0] + 2, m[1] + 8, 8, 4, fill=PINK, stroke=None))
        for k in range(3):  # the bark's lines
            a = math.radians(200 + k * 22)
            p0 = (m[0] - 30 + 14 * math.cos(a), m[1] - 20 + 14 * math.sin(a))
            p1 = (m[0] - 30 + 34 * math.cos(a), m[1] - 20 + 34 * math.sin(a))
            items.append(line([p0, p1], stroke=INK_SOFT, width=3))
    else:
        items.append(path(f"M{f(m[0]-12)},{f(m[1]-6)} Q{f(m[0])},{f(m[1]+4)} {f(m[0]+10)},{f(m[1]-4)}", width=2.6))
    # near ear hangs over the cheek
    items.append(dog_ear((hc[0] + 14, hc[1] - 32), 12 if asleep else 20, 74 if asleep else 70, -4 if asleep else 2))
    head = [group(items, transform=f"rotate({f(tilt)} {f(hc[0])} {f(hc[1])})")] if tilt else items
    if look == "russa":
        head += [zzz(hc[0] + 8, hc[1] - 86, 18), zzz(hc[0] + 34, hc[1] - 112, 13, 0.7)]
    elif look == "russa2":
        head += [zzz(hc[0] + 20, hc[1] - 104, 22), zzz(hc[0] + 48, hc[1] - 134, 16, 0.7), zzz(hc[0] + 66, hc[1] - 146, 10, 0.45)]
    return head


def draw_dog():
    save("CANE_corpo_510", DOG_VIEW, dog_body(), "the dog lying on the floor, facing left, without its head "
         f"(the head clip hangs at {NECK})", "CANE_corpo_510 (corpo of every dog clip)")
    for look, what in (("dorme", "asleep, resting on its paw"), ("russa", "asleep, snoring, two Z's"),
                       ("russa2", "asleep, snoring, the Z's rising"), ("assonnata", "drowsy, eyes half shut"),
                       ("sveglia", "awake, head up, looking left"), ("inclina", "awake, head tilted, curious"),
                       ("abbaia", "awake, barking")):
        save(f"CANE_testa-{look}", HEAD_VIEW, dog_head(look), f"the dog's head, {what} (the neck at 0,0)",
             "CANE_testa_dorme_511, CANE_testa_sveglia_445, CANE_testa_abbaia_514")


# --- rooms: shared pieces

def wallpaper(g, x0, x1, top, low, stripe, y1=FLOOR_Y):
    body = [rect(x0, 0, x1 - x0, y1, fill=g.linear([(0, top), (100, low)]), stroke=None)]
    for x in range(int(x0) - int(x0) % 64, int(x1), 64):
        body.append(rect(x, 0, 22, y1, fill=stripe, stroke=None, extra='opacity="0.35"'))
        for y in range(40, y1 - 60, 90):
            body.append(circle(x + 43, y + (x // 64 % 2) * 45, 5, fill=stripe, stroke=None, extra='opacity="0.5"'))
    return body


def floor(g, x0, x1, top, low, seam, y0=FLOOR_Y, y1=900):
    body = [rect(x0, y0, x1 - x0, y1 - y0, fill=g.linear([(0, top), (100, low)]), stroke=None)]
    for k, y in enumerate(range(y0 + 28, y1, 34)):
        body.append(line([(x0, y), (x1, y)], stroke=seam, width=2))
        off = (k * 97) % 180
        for x in range(int(x0) + off, int(x1), 180):
            body.append(line([(x, y - 34), (x, y)], stroke=seam, width=2))
    return body


def skirting(x0, x1, colour, y=FLOOR_Y):
    return [rect(x0, y - 26, x1 - x0, 28, fill=colour, stroke=INK, width=3.5), line([(x0, y - 18), (x1, y - 18)], stroke=WHITE,
                                                                                       width=2, extra='opacity="0.3"')]


def picture(x, y, w, h, kind, frame=WOOD, dim=1.0):
    items = [rect(x, y, w, h, 4, fill=frame, width=3), rect(x + 8, y + 8, w - 16, h - 16, 2, fill="#cfe6f3", width=2)]
    if kind == "hills":
        items.append(path(f"M{f(x+8)},{f(y+h-8)} Q{f(x+w*0.3)},{f(y+h*0.45)} {f(x+w*0.55)},{f(y+h*0.7)} "
                          f"Q{f(x+w*0.75)},{f(y+h*0.5)} {f(x+w-8)},{f(y+h*0.62)} L{f(x+w-8)},{f(y+h-8)} Z", fill=HILL_MID, stroke=None))
        items.append(circle(x + w * 0.72, y + h * 0.3, min(w, h) * 0.1, fill="#ffd45c", stroke=None))
    elif kind == "fish":
        items.append(ellipse(x + w / 2, y + h / 2, w * 0.22, h * 0.16, fill="#f08a3c", width=2))
        items.append(path(f"M{f(x+w*0.3)},{f(y+h/2)} l-12,-10 l0,20 Z", fill="#f08a3c", width=2))
    elif kind == "cat":
        items.append(circle(x + w / 2, y + h * 0.55, min(w, h) * 0.22, fill=GINGER, width=2))
        for s in (-1, 1):
            items.append(path(f"M{f(x+w/2+s*w*0.16)},{f(y+h*0.42)} l{f(s*4)},-16 l{f(-s*12)},8 Z", fill=GINGER, width=2))
    body = group(items)
    return group([body, rect(x, y, w, h, 4, fill="#1d2140", stroke=None, extra=f'opacity="{f(1 - dim)}"')]) if dim < 1 else body


def window_night(x, y, w, h, g, moon=True):
    items = [rect(x - 10, y - 10, w + 20, h + 20, 6, fill=WHITE, width=3.5),
             rect(x, y, w, h, 3, fill=g.linear([(0, NIGHT_TOP), (100, NIGHT_LOW)]), width=3)]
    for sx, sy in ((0.2, 0.2), (0.7, 0.15), (0.45, 0.4), (0.85, 0.5), (0.1, 0.6)):
        items.append(circle(x + w * sx, y + h * sy, 2.2, fill=WHITE, stroke=None, extra='opacity="0.85"'))
    if moon:
        items += [circle(x + w * 0.68, y + h * 0.32, 20, fill="#fff6d8", stroke="#e9dcb0", width=2.5),
                  circle(x + w * 0.68 - 9, y + h * 0.32 - 6, 18, fill="#4b5586", stroke=None)]
    items += [line([(x + w / 2, y), (x + w / 2, y + h)], stroke=WHITE, width=6), line([(x, y + h / 2), (x + w, y + h / 2)], stroke=WHITE, width=6),
              rect(x - 22, y + h + 8, w + 44, 14, 4, fill=WHITE, width=3)]
    # curtains
    for cx, s in ((x - 18, -1), (x + w + 18, 1)):
        items.append(path(f"M{f(cx)},{f(y-26)} Q{f(cx + s*6)},{f(y + h/2)} {f(cx + s*18)},{f(y + h + 30)} "
                          f"L{f(cx - s*30)},{f(y + h + 30)} Q{f(cx - s*20)},{f(y + h/2)} {f(cx - s*28)},{f(y - 26)} Z",
                          fill="#c65a45", width=3))
    items.append(rect(x - 60, y - 34, w + 120, 10, 4, fill=WOOD_DARK, width=3))
    return items


def lamp_glow(g, x, y, r, colour="#ffe7a8", op=0.55):
    return circle(x, y, r, fill=g.radial([(0, colour, op), (100, colour, 0)]), stroke=None)


def floor_lamp(x, lit=True):
    base = FLOOR_Y + 20
    items = [ellipse(x, base, 30, 8, fill=WOOD_DARK, width=3), line([(x, base), (x, base - 300)], stroke=INK, width=5),
             path(f"M{f(x-46)},{f(base-290)} L{f(x+46)},{f(base-290)} L{f(x+30)},{f(base-350)} L{f(x-30)},{f(base-350)} Z",
                  fill="#ffe07a" if lit else "#e8d2a0", width=3.5)]
    return items


# --- chapter 8: the dog's room

def draw_chapter8():
    g = Grad()
    x0, x1 = -340, 1364
    body = wallpaper(g, x0, x1, "#d8b48c", "#c79f78", "#b98a62")
    # the lamp's warm light on the wall, the window's cool night
    body.append(lamp_glow(g, 40, 330, 420, "#ffe2a0", 0.5))
    body += window_night(120, 130, 200, 220, g)
    body += [picture(430, 150, 120, 90, "hills"), picture(600, 120, 80, 100, "cat"), picture(-260, 170, 130, 100, "fish")]
    # the doorway into the dark hall, on the right
    body += [rect(930, 150, 180, FLOOR_Y - 150, 8, fill=WOOD, width=4),
             rect(946, 166, 148, FLOOR_Y - 166, 4, fill=g.linear([(0, "#262b4a"), (100, "#3b3758")]), width=3),
             path(f"M946,{FLOOR_Y} L1094,{FLOOR_Y} L1060,{FLOOR_Y-30} L980,{FLOOR_Y-30} Z", fill="#4a4264", stroke=None)]
    body += [rect(1150, 200, 160, 300, 6, fill=WOOD, width=3.5), rect(1162, 212, 136, 130, 4, fill=WOOD_LIGHT, width=2.5),
             rect(1162, 352, 136, 136, 4, fill=WOOD_LIGHT, width=2.5)]  # a cupboard past the stage
    body += skirting(x0, x1, "#a87650")
    body += floor(g, x0, x1, "#b5804f", "#8f6038", "#7c5232")
    body += floor_lamp(40)
    body.append(lamp_glow(g, 40, FLOOR_Y - 330, 120, "#fff3c2", 0.8))
    save("SC08_CANE_506-stanza", (x0, 0, x1 - x0, 900), body,
         "chapter 8: the dog's room at night, lamplit: wallpaper, a window with the moon, pictures, "
         "the dark doorway to the hall on the right, a floor lamp, wooden floor (top at y = 640)",
         "SC08_stanza_506 (the level's background)", g)

    # the dog's armchair
    ow = 3.5
    chair = [rect(-170, -230, 340, 170, 60, fill="#6f9fc8", width=ow), rect(-190, -150, 70, 130, 30, fill="#5d8ab3", width=ow),
             rect(120, -150, 70, 130, 30, fill="#5d8ab3", width=ow), rect(-130, -110, 260, 80, 24, fill="#86b2d8", width=ow),
             rect(-160, -30, 320, 26, 10, fill="#5d8ab3", width=ow),
             rect(-150, -6, 16, 10, 3, fill=WOOD_DARK, width=2.5), rect(134, -6, 16, 10, 3, fill=WOOD_DARK, width=2.5),
             path("M-120,-200 Q0,-226 120,-200", stroke=WHITE, width=4, extra='opacity="0.35"')]
    for bx in (-80, 0, 80):
        chair.append(circle(bx, -170, 5, fill="#4d7aa3", stroke=None))
    save("SC08_poltrona", (-200, -240, 400, 244), chair, "the dog's blue armchair", "SC08_poltrona (cane_poltrona, chapter 8)")

    # the rug the dog lies on, and its little shiver when the chapter points at it
    def rug(wave):
        pts_top = [(-230 + i * 46, -18 + (6 * math.sin(i * 1.3) * wave)) for i in range(11)]
        d = smooth(pts_top) + " L230,14 Q0,30 -230,14 Z"
        items = [path(d, fill="#d9593f", width=3.5), path(smooth([(x, y + 12) for x, y in pts_top]), stroke="#f6c744", width=5)]
        items += [line([(x, 16), (x - 4, 28)], stroke="#f6c744", width=3) for x in range(-220, 230, 22)]
        return items
    for pose, wave, what in (("piatto", 0, "lying flat"), ("onda", 1, "rippling")):
        save(f"OSTACOLO_tappeto_515-{pose}", (-245, -40, 490, 76), rug(wave), f"a red rug with a yellow border, {what}",
             "OSTACOLO_tappeto_515 (ostacolo of chapter 8: the dog's rug)")

    # the light switch on the wall, which jumps each time the dog snores
    def switch(up, jump=0):
        plate = [rect(-26, -40 + jump, 52, 80, 10, fill=PAPER, width=3), rect(-12, -24 + jump, 24, 48, 6, fill="#dfe6f0", width=2.5)]
        plate.append(rect(-9, (-22 if up else 0) + jump, 18, 22, 4, fill=WHITE, width=2.5))
        return plate
    save("OBJ_INTERRUTTORE_507-su", (-34, -56, 68, 100), switch(True), "a light switch on the wall, up", "OBJ_INTERRUTTORE_507 (chapter 8)")
    save("OBJ_INTERRUTTORE_507-salta", (-34, -56, 68, 100), switch(False, -8) + [line([(-30, -48), (-40, -56)], stroke=INK_SOFT, width=2.5),
                                                                                  line([(30, -48), (40, -56)], stroke=INK_SOFT, width=2.5)],
         "the light switch jumping, flipped down", "OBJ_INTERRUTTORE_507, frames 71-76")


def underlay(clip, wall, ground, what):
    """An interior interlude's own drawing: plain wall and floor that never move, behind the room
    that slides (the player skips what an opaque layer hides, so it costs nothing once covered)."""
    g = Grad()
    save(f"{clip}-fondo", (-400, 0, 1824, 900),
         [rect(-400, 0, 1824, FLOOR_Y, fill=g.linear([(0, wall[0]), (100, wall[1])]), stroke=None),
          rect(-400, FLOOR_Y, 1824, 900 - FLOOR_Y, fill=g.linear([(0, ground[0]), (100, ground[1])]), stroke=None)],
         f"{what} behind the sliding one", f"{clip}, its own art", g)


# --- interlude 7: the living room, which slides by as the cats trot through it

# Where the living room's furniture stands, in room units (x from the front door; the floor at
# y = 640). The interlude slides the room ROOM_SLIDE units left, so everything here moves together.
ROOM = dict(porta=40, ombrello=190, pianta=330, orologio=470, mobile1=690, divano=1010, mobile2=1340, mobile3=1610,
            cane=1910)
ROOM_SLIDE = 1150
ROOM_X0, ROOM_X1 = -400, 2580
# The bookcases: boards whose top the book rows stand on, two slots a board, and the top.
CASE_W, CASE_H = 270, 340
BOARDS = (-240, -135, -30)
SLOTS = (-64, 64)


def bookcase(g, top_items=()):
    w, h = CASE_W, CASE_H
    items = [rect(-w / 2, -h, w, h, 8, fill=WOOD, width=3.5), rect(-w / 2 + 14, -h + 14, w - 28, h - 28, 4, fill="#7a4e30", width=3)]
    for b in BOARDS:
        items.append(rect(-w / 2 + 10, b, w - 20, 12, 3, fill=WOOD_LIGHT, width=3))
    items += [rect(-w / 2 - 8, -h - 10, w + 16, 14, 5, fill=WOOD_DARK, width=3), rect(-w / 2 + 6, -4, 20, 6, 2, fill=WOOD_DARK, width=2),
              rect(w / 2 - 26, -4, 20, 6, 2, fill=WOOD_DARK, width=2)]
    return items + list(top_items)


def vase(x, y):
    return [path(f"M{f(x-18)},{f(y)} Q{f(x-30)},{f(y-30)} {f(x-12)},{f(y-52)} L{f(x+12)},{f(y-52)} Q{f(x+30)},{f(y-30)} {f(x+18)},{f(y)} Z",
                 fill="#5fb3e6", width=3), ellipse(x, y - 52, 13, 4, fill="#8cc6ee", width=2.5),
            path(f"M{f(x-14)},{f(y-22)} Q{f(x)},{f(y-16)} {f(x+14)},{f(y-22)}", stroke=WHITE, width=3, extra='opacity="0.5"')]


def front_door(x):
    items = [rect(x - 70, 180, 140, FLOOR_Y - 180, 8, fill=WOOD_DARK, width=4), rect(x - 56, 194, 112, FLOOR_Y - 194, 4, fill="#a76b40", width=3)]
    items += [rect(x - 44, 210, 88, 150, 6, fill="#b97c4f", width=2.5), rect(x - 44, 380, 88, 130, 6, fill="#b97c4f", width=2.5)]
    # the cat flap the cats came in by
    items += [rect(x - 30, FLOOR_Y - 70, 60, 56, 10, fill="#6f4a2e", width=3), rect(x - 24, FLOOR_Y - 64, 48, 44, 8, fill="#9fb3bd", width=2.5),
              circle(x + 40, 420, 6, fill=BELL, width=2)]
    return items


def coat_hooks(x):
    items = [rect(x - 60, 250, 120, 16, 4, fill=WOOD, width=3)]
    for k, c in ((-40, "#5f8fe0"), (0, None), (40, "#7cc35a")):
        items.append(path(f"M{f(x+k)},{f(266)} q0,14 10,14", stroke=INK, width=3.5))
        if c:
            items.append(path(f"M{f(x+k-4)},{f(276)} L{f(x+k-34)},{f(400)} Q{f(x+k)},{f(414)} {f(x+k+34)},{f(400)} L{f(x+k+8)},{f(276)} Z",
                              fill=c, width=3))
    return items


def wall_lamp(g, x, y):
    return [lamp_glow(g, x, y + 10, 150, "#ffe7a8", 0.6), rect(x - 6, y - 30, 12, 30, 3, fill=BELL, width=2.5),
            path(f"M{f(x-34)},{f(y)} L{f(x+34)},{f(y)} L{f(x+22)},{f(y+40)} L{f(x-22)},{f(y+40)} Z", fill="#ffe07a", width=3)]


def draw_living_room():
    g = Grad()
    body = wallpaper(g, ROOM_X0, ROOM_X1, "#f6dcb4", "#ecc79a", "#e0b27e")
    body += front_door(ROOM["porta"]) + coat_hooks(ROOM["porta"] - 200)
    body += window_night(ROOM["pianta"] + 40, 150, 160, 180, g)
    body += [picture(ROOM["orologio"] + 80, 190, 110, 84, "hills"), picture(ROOM["divano"] - 130, 240, 90, 110, "cat"),
             picture(ROOM["divano"] + 40, 230, 130, 96, "fish"), picture(ROOM["mobile2"] + 180, 220, 96, 120, "hills")]
    body += wall_lamp(g, ROOM["divano"] - 10, 140) + wall_lamp(g, ROOM["mobile3"] + 170, 150)
    body += window_night(ROOM["cane"] + 90, 140, 180, 200, g, moon=False)
    body += [picture(ROOM_X0 + 120, 200, 120, 90, "fish"), picture(ROOM_X1 - 260, 200, 110, 90, "cat")]
    body += skirting(ROOM_X0, ROOM_X1, "#c08a5a")
    body += floor(g, ROOM_X0, ROOM_X1, "#c8925e", "#a6703f", "#8f5e35")
    # rugs under the sofa's table and the dog's bed
    body.append(ellipse(ROOM["divano"], 720, 300, 40, fill="#7cc35a", width=3.5))
    body.append(ellipse(ROOM["divano"], 720, 260, 28, fill="#9bd37a", stroke=None))
    bed = ROOM["cane"]
    body += [ellipse(bed, 708, 250, 46, fill="#c65a45", width=3.5), ellipse(bed, 700, 214, 30, fill="#e8765c", width=3)]
    save("TR07_CASA_439-stanza", (ROOM_X0, 0, ROOM_X1 - ROOM_X0, 900), body,
         "interlude 7: the lamplit living room: wallpaper, the front door with its cat flap, windows on the night, "
         "pictures, wall lamps, wooden floor (top at y = 640), rugs and the dog's bed",
         "TR07_stanza_439 (the room, sliding by as the cats trot through it)", g)
    underlay("TR07_CASA_439", ("#f6dcb4", "#ecc79a"), ("#c8925e", "#a6703f"), "interlude 7: the room's plain wall and floor")

    for n in (1, 2, 3):
        top = vase(64, -CASE_H - 10) if n == 2 else ()
        save(f"TR07_mobile{n}", (-150, -CASE_H - 80, 300, CASE_H + 84), bookcase(g, top),
             f"a wooden bookcase with three boards (book rows stand on y = {BOARDS}, slots x = {SLOTS})"
             + (", a blue vase on top for the flower" if n == 2 else ""), f"MOBILE{n}_46{n + 1} (mobile{n}, interlude 7)")

    table = [rect(-120, -62, 240, 18, 6, fill=WOOD, width=3.5), rect(-104, -44, 16, 44, 4, fill=WOOD_DARK, width=3),
             rect(88, -44, 16, 44, 4, fill=WOOD_DARK, width=3), line([(-100, -54), (100, -54)], stroke=WHITE, width=2, extra='opacity="0.3"')]
    save("TR07_tavolino", (-130, -70, 260, 74), table, "a low wooden table (books and cup stand on y = -62)", "TAVOLINO_449 (tavolino, interlude 7)")

    bowl = [ellipse(0, -52, 56, 52, fill="#dff2ff", width=3.5), path("M-52,-62 Q0,-48 52,-62 L48,-30 Q0,6 -48,-30 Z", fill="#8ecbf0", stroke=None),
            ellipse(0, -104, 30, 7, fill="#eaf7ff", width=3), path("M-30,-80 Q-38,-60 -30,-40", stroke=WHITE, width=5, extra='opacity="0.7"'),
            ellipse(0, -4, 30, 6, fill="#c9a27a", stroke=None)]
    for x, y in ((-14, -20), (8, -16), (20, -22)):
        bowl.append(circle(x, y, 4, fill="#f6c744", stroke=None))
    save("TR07_boccia", (-64, -116, 128, 120), bowl, "a round goldfish bowl, water and pebbles (the fish is its own clip)",
         "BOCCIA_475 (mobile3.pesce_rosso_c, interlude 7)")


# --- interlude 8: the dark hallway

HALL_X0, HALL_X1 = -400, 1730   # the hallway slides HALL_SLIDE left
HALL_SLIDE = 300


def draw_hallway():
    g = Grad()
    x0, x1 = HALL_X0, HALL_X1
    body = [rect(x0, 0, x1 - x0, FLOOR_Y, fill=g.linear([(0, "#232746"), (100, "#353a64")]), stroke=None)]
    for x in range(x0, x1, 96):  # the wallpaper's stripes, barely seen at night
        body.append(rect(x, 0, 30, FLOOR_Y, fill="#3d4373", stroke=None, extra='opacity="0.45"'))
    # moonlight through the window, a long pale patch down the wall and across the floor
    body += window_night(60, 120, 180, 220, g)
    body.append(path(f"M50,360 L250,360 L520,{FLOOR_Y} L140,{FLOOR_Y} Z", fill="#b9c4ee", stroke=None, extra='opacity="0.12"'))
    body += [picture(360, 170, 110, 84, "hills", dim=0.45), picture(560, 150, 80, 104, "cat", dim=0.45),
             picture(-260, 180, 120, 90, "fish", dim=0.45), picture(1500, 170, 110, 90, "hills", dim=0.45)]
    # a side table with a vase, a dark doorway, and the kitchen door at the end, light under it
    body += [rect(700, 470, 150, 16, 4, fill="#5a4260", width=3), rect(712, 486, 12, 154, 3, fill="#4a3552", width=3),
             rect(826, 486, 12, 154, 3, fill="#4a3552", width=3)] + vase(775, 470)
    body += [rect(900, 170, 170, FLOOR_Y - 170, 8, fill="#4a3552", width=4), rect(916, 186, 138, FLOOR_Y - 186, 4, fill="#191c33", width=3)]
    k = 1250
    body += [rect(k - 90, 150, 180, FLOOR_Y - 150, 8, fill="#5a4260", width=4), rect(k - 76, 164, 152, FLOOR_Y - 164, 4, fill="#6a4f70", width=3),
             rect(k - 60, 180, 120, 160, 6, fill=g.linear([(0, "#ffe7a8"), (100, "#ffc866")]), width=3),
             circle(k + 56, 420, 6, fill=BELL, width=2)]
    body += [rect(k - 76, FLOOR_Y - 8, 152, 8, fill="#ffd98a", stroke=None),
             path(f"M{k-76},{FLOOR_Y} L{k+76},{FLOOR_Y} L{k+150},{FLOOR_Y+60} L{k-150},{FLOOR_Y+60} Z", fill="#ffd98a", stroke=None,
                  extra='opacity="0.25"'),
             lamp_glow(g, k, 260, 220, "#ffd98a", 0.25)]
    body += skirting(x0, x1, "#2b2442")
    body += floor(g, x0, x1, "#3f3656", "#2a2440", "#241e36")
    body.append(path(f"M140,{FLOOR_Y} L520,{FLOOR_Y} L660,900 L150,900 Z", fill="#b9c4ee", stroke=None, extra='opacity="0.14"'))
    # the night light by the skirting: a little warm glow
    body += [lamp_glow(g, 620, FLOOR_Y - 44, 110, "#ffd98a", 0.4), rect(611, FLOOR_Y - 58, 18, 12, 3, fill="#e0d6c8", width=2.2),
             ellipse(620, FLOOR_Y - 38, 13, 11, fill="#ffe7a8", width=2.5)]
    save("TR08_CASABUIA_550-corridoio", (x0, 0, x1 - x0, 900), body,
         "interlude 8: the hallway at night: dark blue walls, moonlight from a window falling across the floor, dim "
         "pictures, a night light, the kitchen door at the end with light under it (floor top at y = 640)",
         "TR08_corridoio_550 (the sliding hallway)", g)
    underlay("TR08_CASABUIA_550", ("#232746", "#353a64"), ("#3f3656", "#2a2440"), "interlude 8: the hallway's dark wall and floor")


def draw():
    draw_dog()
    draw_chapter8()
    draw_living_room()
    draw_hallway()
