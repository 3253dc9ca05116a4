"""Backgrounds and props of the intro, chapter 1 and interludes 1 to 3.

A background is one 1024 x 768 drawing (viewBox 0 0 1024 768, the stage) in
layers from back to front: sky gradient, far hills (pale, low contrast), middle
ground, the ground the cats walk on (its top edge at y = 640). Props are
separate drawings standing on their registration point.
"""
import math

from lib import *

GROUND_Y = 640
STAGE = (0, 0, 1024, 768)


def sky(g, top=SKY_TOP, low=SKY_LOW):
    return rect(0, 0, 1024, 768, fill=g.linear([(0, top), (100, low)]), stroke=None)


def cloud(x, y, s=1.0, colour=WHITE, op=0.9):
    parts = [circle(x + dx * s, y + dy * s, r * s, fill=colour, stroke=None) for dx, dy, r in
             ((0, 0, 28), (30, -12, 34), (64, 0, 26), (32, 8, 26))]
    return group(parts, opacity=op)


def hills(y, colour, amp, waves, phase=0.0):
    ps = [(x, y - amp * (0.6 + 0.4 * math.sin(phase + x / 1024 * waves * 2 * math.pi))) for x in range(-40, 1100, 80)]
    d = smooth(ps) + f" L1064,768 L-40,768 Z"
    return path(d, fill=colour, stroke=None)


def tuft(x, yy, colour=GRASS_DARK):
    """Three blades of grass growing from (x, yy)."""
    return path(f"M{f(x-8)},{f(yy)} Q{f(x-4)},{f(yy-14)} {f(x-2)},{f(yy-16)} M{f(x)},{f(yy)} Q{f(x+2)},{f(yy-18)} "
                f"{f(x+6)},{f(yy-20)} M{f(x+6)},{f(yy)} Q{f(x+10)},{f(yy-10)} {f(x+14)},{f(yy-12)}",
                stroke=colour, width=3)


def tufts(y, n=26, seed=3, colour=GRASS_DARK):
    return [tuft((i * 97 + seed * 53) % 1024, y + 18 + (i * 37 % 90), colour) for i in range(n)]


def ground(g, y=GROUND_Y, colour=GRASS):
    top = [(x, y + 6 * math.sin(x / 70.0)) for x in range(-40, 1100, 60)]
    return path(smooth(top) + " L1064,768 L-40,768 Z", fill=g.linear([(0, colour), (100, GRASS_DARK)]), stroke=INK, width=3)


def sun(x, y, r, g):
    glow = g.radial([(0, "#fff6c0", 0.9), (100, "#fff6c0", 0)])
    return group([circle(x, y, r * 2.2, fill=glow, stroke=None), circle(x, y, r, fill="#ffe07a", stroke="#f2b544", width=3)])


def flower(state):
    """The blue flower: closed bud, opening, open. Registration: foot of the stem."""
    items = [path("M0,0 Q-6,-40 0,-78", stroke=INK, width=7), path("M0,0 Q-6,-40 0,-78", stroke=LEAF, width=4),
             path("M-2,-30 Q-22,-40 -26,-28 Q-14,-22 -2,-30 Z", fill=LEAF, width=2.5),
             path("M-1,-48 Q18,-60 24,-48 Q12,-40 -1,-48 Z", fill=LEAF, width=2.5)]
    c = (0, -86)
    if state == "chiuso":
        items.append(path(f"M-10,-80 Q-14,-100 0,-112 Q14,-100 10,-80 Q0,-74 -10,-80 Z", fill=FLOWER_BLUE, width=3))
        items.append(path("M0,-110 Q-4,-96 -2,-82", stroke=FLOWER_BLUE_DARK, width=2))
    else:
        n, pr, op = (6, 13, 0.6) if state == "si_apre" else (7, 17, 1.0)
        for i in range(n):
            a = -90 + (i - (n - 1) / 2) * (26 if state == "si_apre" else 360 / n)
            px = c[0] + math.cos(math.radians(a)) * pr
            py = c[1] + math.sin(math.radians(a)) * pr
            items.append(ellipse(px, py, pr * 0.75, pr * 0.5, a, fill=FLOWER_BLUE, width=2.5))
        items.append(circle(c[0], c[1], 8 if state == "aperto" else 6, fill=FLOWER_HEART, width=2.5))
        if state == "aperto":
            items += [circle(c[0] - 2, c[1] - 2, 2, fill="#fff3b0", stroke=None)]
    return items


def brick(x, y, w=44, h=22, c=BRICK, rot=0):
    b = [rect(x, y, w, h, 4, fill=c, width=2.5), line([(x + 5, y + 5), (x + w * 0.45, y + 5)], stroke=BRICK_LIGHT, width=2.5)]
    return group(b, transform=f"rotate({f(rot)} {f(x + w / 2)} {f(y + h / 2)})") if rot else group(b)


def wall(w=380, h=190):
    """Chapter 1's garden wall (`ostacolo`). Registration: foot of the wall, centre."""
    items = [rect(-w / 2, -h, w, h, 6, fill=MORTAR, width=3.5)]
    rows = int(h // 24)
    for r in range(rows):
        y = -h + 4 + r * 24
        off = 0 if r % 2 == 0 else -26
        x = -w / 2 + 4 + off
        k = 0
        while x < w / 2 - 4:
            x0, x1 = max(x, -w / 2 + 4), min(x + 48, w / 2 - 4)
            if x1 - x0 > 8:
                shade = (BRICK, BRICK_DARK, BRICK_LIGHT)[(r * 3 + k) % 5 % 3]
                items.append(rect(x0, y, x1 - x0 - 4, 20, 3, fill=shade, stroke=None))
            x += 52
            k += 1
    items.append(rect(-w / 2 - 8, -h - 16, w + 16, 18, 6, fill=STONE, width=3.5))  # coping stones
    for i in range(5):
        items.append(line([(-w / 2 + 30 + i * 80, -h - 12), (-w / 2 + 60 + i * 80, -h - 12)], stroke=WHITE, width=2.5))
    # moss and a little ivy
    for x in (-w / 2 + 20, w / 2 - 60):
        items.append(blob(x + 20, -6, 30, 10, fill=GRASS, stroke=INK, width=2.5, seed=int(x)))
    items.append(path(f"M{f(w/2-30)},-{f(h)} Q{f(w/2-50)},-{f(h*0.6)} {f(w/2-24)},-{f(h*0.2)}", stroke=LEAF, width=4))
    for t in (0.25, 0.5, 0.75):
        items.append(ellipse(w / 2 - 38 + 6 * math.sin(t * 6), -h * (1 - t * 0.8), 8, 5, 30, fill=LEAF, width=2))
    return items


def house(x, w, h, colour, roof_colour, windows, lit, g):
    """A small house front with its windows."""
    y = GROUND_Y - h
    items = [rect(x, y, w, h, 4, fill=colour, width=3.5),
             path(f"M{f(x-16)},{f(y+4)} L{f(x+w/2)},{f(y-70)} L{f(x+w+16)},{f(y+4)} Z", fill=roof_colour, width=3.5),
             rect(x + w * 0.7, y - 60, 22, 40, 2, fill=BRICK, width=3)]
    for i, (wx, wy) in enumerate(windows):
        items += window(x + wx, y + wy, lit and i % 2 == 0)
    items.append(rect(x + w / 2 - 22, GROUND_Y - 74, 44, 74, 18, fill=TRUNK, width=3))
    items.append(circle(x + w / 2 + 12, GROUND_Y - 38, 3, fill=BELL, stroke=None))
    return items


def window(x, y, lit, w=56, h=64):
    glass = WIN_LIT if lit else WIN_DARK
    items = [rect(x - 4, y - 4, w + 8, h + 8, 4, fill=WHITE, width=3), rect(x, y, w, h, 2, fill=glass, width=2.5),
             line([(x + w / 2, y), (x + w / 2, y + h)], stroke=WHITE, width=4), line([(x, y + h / 2), (x + w, y + h / 2)], stroke=WHITE, width=4),
             rect(x - 8, y + h + 2, w + 16, 8, 3, fill=STONE, width=2.5)]
    if lit:
        items.insert(0, rect(x - 14, y - 14, w + 28, h + 28, 14, fill="#fff3b0", stroke=None, extra='opacity="0.45"'))
    else:
        items.append(line([(x + 8, y + 8), (x + 18, y + 8)], stroke="#8ea0c8", width=3))
    return items


def lamp(state, moth=False):
    """A street lamp. Registration: foot of the post."""
    items = []
    if state == "acceso":
        g = Grad()
        items.append(circle(0, -236, 90, fill=g.radial([(0, LAMP_GLOW, 0.85), (100, LAMP_GLOW, 0)]), stroke=None))
    else:
        g = None
    items += [rect(-16, -14, 32, 14, 4, fill=LAMP_METAL, width=3), rect(-6, -200, 12, 190, 4, fill=LAMP_METAL, width=3),
              path("M-6,-190 Q-2,-214 -26,-210", stroke=LAMP_METAL, width=4),
              path("M-22,-212 L22,-212 L14,-252 L-14,-252 Z", fill=LAMP_GLOW if state == "acceso" else "#c9d4cf", width=3),
              path("M-28,-252 L28,-252 L0,-276 Z", fill=LAMP_METAL, width=3), circle(0, -280, 5, fill=LAMP_METAL, width=2.5)]
    if moth:
        items.append(moth_shape(34, -262))
    return items, g


def moth_shape(x, y, s=1.0):
    return group([ellipse(x - 7 * s, y, 8 * s, 6 * s, -20, fill="#e8dcc8", width=2), ellipse(x + 7 * s, y, 8 * s, 6 * s, 20, fill="#e8dcc8", width=2),
                  ellipse(x, y, 2.5 * s, 7 * s, fill=INK_SOFT, stroke=None),
                  path(f"M{f(x-1)},{f(y-7*s)} q-3,-6 -6,-6 M{f(x+1)},{f(y-7*s)} q3,-6 6,-6", stroke=INK, width=1.5)])


def shutter(state, w=60, h=70):
    """A roller shutter over a window (TAPPARELLA_140). Registration: top-left of the window."""
    items = window(0, 0, state == "aperta", w, h)
    if state != "aperta":
        down = h if state == "chiusa" else h * 0.5
        items.append(rect(-2, -2, w + 4, down + 2, 2, fill=SHUTTER, width=3))
        k = 8
        while k < down:
            items.append(line([(2, k), (w - 2, k)], stroke=SHUTTER_DARK, width=2))
            k += 8
    items.insert(0, rect(-8, -14, w + 16, 12, 3, fill=SHUTTER_DARK, width=3))
    return items


def parrot(pose):
    """The parrot on its perch (PAPPAGALLO_184). Registration: middle of the perch."""
    wing_up = pose == "canta"
    items = [line([(-40, 0), (40, 0)], stroke=TRUNK, width=8), line([(-40, 0), (40, 0)], stroke=INK, width=1)]
    items.append(path("M-4,-10 L-22,40 L-8,42 L2,-6 Z", fill="#3f8fd8", width=2.5))  # tail
    items.append(ellipse(2, -34, 20, 28, -10, fill="#4cb050", width=3))
    items.append(ellipse(0, -24, 11, 16, fill="#f6c744", stroke=None))
    wing = "M-6,-44 Q-34,-70 -30,-84 Q-10,-60 10,-40 Z" if wing_up else "M-8,-44 Q-26,-24 -10,-4 Q8,-20 6,-40 Z"
    items.append(path(wing, fill="#2f8a3c", width=3))
    items.append(circle(8, -66, 17, fill="#e2483c", width=3))
    items.append(circle(12, -70, 6, fill=WHITE, width=2))
    items.append(circle(13, -70, 3, fill=INK, stroke=None))
    beak = "M22,-66 Q38,-66 32,-50 Q28,-56 22,-58 Z" if not wing_up else "M22,-68 Q40,-70 34,-58 L24,-60 Z M24,-56 L34,-54 Q30,-48 24,-52 Z"
    items.append(path(beak, fill="#f2d06b", width=2.5))
    for x in (-4, 8):
        items.append(line([(x, -8), (x, 0)], stroke="#9b7b64", width=4))
    if wing_up:
        items += [path("M44,-84 q6,-10 12,-4 q4,6 -4,10", stroke=INK, width=2.5), circle(44, -78, 3, fill=INK, stroke=None)]
    return items


def tree(kind, g):
    """Forest trees. Registration: foot of the trunk."""
    items = [path("M-22,0 Q-14,-90 -16,-180 L16,-180 Q14,-90 24,0 Z", fill=TRUNK, width=3.5),
             path("M-4,-40 Q0,-80 -6,-120", stroke=TRUNK_DARK, width=3), path("M8,-130 Q40,-170 70,-200", stroke=TRUNK, width=12),
             path("M-6,-150 Q-40,-190 -70,-210", stroke=TRUNK, width=10)]
    if kind == "spoglio":
        items += [path("M70,-200 l20,-20 M70,-200 l26,4 M-70,-210 l-22,-16 M-70,-210 l-10,-26 M0,-180 l0,-60 l-16,-20 M0,-240 l18,-18",
                       stroke=TRUNK_DARK, width=6)]
        items += [ellipse(-40 + 30 * i, -4, 10, 5, 20 * i, fill="#e0a040", width=2) for i in range(3)]
    else:
        leaf = g.radial([(0, "#9bd46a", 1), (100, LEAF, 1)], cx="40%", cy="35%")
        for cx, cy, r, sd in ((-60, -220, 70, 1), (60, -230, 74, 2), (0, -290, 86, 3), (-20, -200, 60, 4), (40, -190, 56, 5)):
            items.append(blob(cx, cy, r, r * 0.85, 10, 0.08, sd, fill=leaf, stroke=INK, width=3))
        for x, y in ((-40, -250), (30, -280), (70, -215)):
            items.append(circle(x, y, 7, fill="#e2553f", width=2))
    if kind == "tana":  # a round hole where a small animal lives
        items.append(ellipse(2, -100, 11, 15, fill="#3b2618", width=3))
    return items


def mushroom(x, y, s, cap=MUSH_RED):
    return group([path(f"M{f(x-8*s)},{f(y)} Q{f(x-6*s)},{f(y-22*s)} {f(x-5*s)},{f(y-26*s)} L{f(x+5*s)},{f(y-26*s)} "
                       f"Q{f(x+6*s)},{f(y-22*s)} {f(x+8*s)},{f(y)} Z", fill=CREAM, width=2.5),
                  path(f"M{f(x-22*s)},{f(y-24*s)} Q{f(x)},{f(y-58*s)} {f(x+22*s)},{f(y-24*s)} Z", fill=cap, width=2.5)] +
                 [circle(x + dx * s, y + dy * s, 3.5 * s, fill=WHITE, stroke=None) for dx, dy in ((-10, -32), (4, -40), (12, -30))])


def mushrooms(kind, squashed=False):
    if kind == 1:
        return [mushroom(-20, 0, 1.0), mushroom(12, 0, 0.7, "#f08a3c"), mushroom(34, 0, 0.5)]
    if kind == 2:
        return [mushroom(-14, 0, 0.8, "#b86bd0"), mushroom(14, 0, 1.1)]
    m = mushroom(0, 0, 1.8)
    return [group([m], transform="scale(1.25 0.7)")] if squashed else [m]


def street(g, lit):
    top, low = (NIGHT_TOP, NIGHT_LOW) if lit else ("#f3b38a", "#fde3c2")
    body = [rect(0, 0, 1024, 768, fill=g.linear([(0, top), (100, low)]), stroke=None)]
    if lit:
        body += [circle(860, 110, 34, fill="#fff6d8", stroke="#e9dcb0", width=3), circle(848, 100, 34, fill=top, stroke=None)]
        body += [circle(x, y, 2.5, fill=WHITE, stroke=None) for x, y in ((120, 80), (260, 140), (420, 60), (640, 120), (720, 40), (980, 200))]
    else:
        body.append(sun(820, 210, 50, g))
    return body


def draw():
    for st, what in (("chiuso", "closed bud"), ("si_apre", "opening"), ("aperto", "open")):
        save(f"FIORE_blu_99-{st}", (-34, -118, 68, 122), flower(st), f"blue flower, {what}", "FIORE_blu_99 (fiore_1 ... fiore_10 in the intro)")

    # interlude 1: an evening street with houses, windows and lamps
    g = Grad()
    body = street(g, False) + [hills(520, "#e9b690", 40, 1.4)]
    body += house(40, 300, 300, WALL_HOUSE, ROOF, [(40, 50), (200, 50), (40, 160)], False, g)
    body += house(620, 330, 340, WALL_HOUSE2, "#b3503c", [(40, 60), (230, 60), (230, 180)], False, g)
    body += [rect(-10, GROUND_Y, 1044, 140, fill=g.linear([(0, "#c9b7a6"), (100, "#a8968a")]), stroke=INK, width=3)]
    body += [line([(x, GROUND_Y + 40), (x + 60, GROUND_Y + 40)], stroke="#e9e0d6", width=5) for x in range(20, 1024, 130)]
    save("TR01_MURETTO_131-sfondo", STAGE, body, "interlude 1: an evening street, two houses with dark windows, pavement",
         "tools/art/mock.sh (the interlude itself is built from layers: TR01_MURETTO_131-cielo, TR01_lontano_131, PALAZZI_132, TR01_strada_131)", g)
    for st, lit in (("spenta", False), ("accesa", True)):
        save(f"FINESTRA_case_135-{st}", (-12, -12, 80, 92), window(0, 0, lit), f"a house window, {'lit' if lit else 'dark'}",
             "FINESTRA_case_135 (the windows of palazzi and fin1 ... fin6 in interlude 1)")
    # the moth of LAMPIONE_138 is its own child clip, so it can circle the lit lamp
    for clip, moth in (("LAMPIONE_138", False), ("LAMPIONE_no_farfalla_136", False)):
        for st in ("spento", "acceso"):
            items, lg = lamp(st, moth and st == "acceso")
            save(f"{clip}-{st}", (-95, -330, 190, 336), items, f"street lamp, {'lit' if st == 'acceso' else 'unlit'}"
                 , f"{clip} (lampione_1..3 in interlude 1)", lg)

    # interlude 2: a row of tall town houses; the shutters and the parrot are their own clips
    g = Grad()
    body = [sky(g, "#a8d8f0", "#fff0d8"), cloud(140, 90, 1.0), cloud(800, 60, 0.8), hills(430, HILL_FAR, 30, 1.1)]
    fronts = ((20, 330, WALL_HOUSE, ROOF), (350, 340, WALL_HOUSE2, "#b3503c"), (690, 314, "#f8e3b8", ROOF))
    for x0, w, colour, roof in fronts:
        top = 60 + (x0 % 3) * 20
        body += [rect(x0, top, w, GROUND_Y - top, 4, fill=colour, width=3.5),
                 rect(x0 - 10, top - 22, w + 20, 26, 6, fill=roof, width=3.5),
                 rect(x0, GROUND_Y - 30, w, 30, fill=STONE, width=3)]
        for row in range(3):
            for col in range(2):
                x, y = x0 + 60 + col * (w - 180), top + 50 + row * 150
                body.append(rect(x - 10, y - 10, 80, 94, 6, fill="#ffffff", stroke=None, extra='opacity="0.35"'))
                if row < 2:  # a little balcony with flower pots under the upper windows
                    body += [rect(x - 14, y + 96, 88, 8, 3, fill=LAMP_METAL, width=2.5)]
                    body += [line([(x - 10 + k * 16, y + 96), (x - 10 + k * 16, y + 78)], stroke=LAMP_METAL, width=3) for k in range(6)]
                    body += [rect(x + 2, y + 72, 22, 18, 4, fill=BRICK, width=2.5), blob(x + 13, y + 68, 14, 9, seed=x + y, fill=LEAF, width=2.5),
                             circle(x + 8, y + 64, 4, fill="#e2553f", width=1.5), circle(x + 18, y + 62, 4, fill="#ffd45c", width=1.5)]
        body += [rect(x0 + w / 2 - 30, GROUND_Y - 110, 60, 110, 28, fill=TRUNK, width=3.5),
                 circle(x0 + w / 2 + 16, GROUND_Y - 56, 4, fill=BELL, stroke=None),
                 line([(x0 + w - 14, top + 4), (x0 + w - 14, GROUND_Y)], stroke="#9aa6a8", width=8)]
    body += [rect(-10, GROUND_Y, 1044, 140, fill=g.linear([(0, "#d3c3b2"), (100, "#b2a091")]), stroke=INK, width=3)]
    body += [line([(x, GROUND_Y + 30 + (x % 3) * 20), (x + 40, GROUND_Y + 30 + (x % 3) * 20)], stroke="#e9e0d6", width=4) for x in range(30, 1024, 110)]
    save("TR02_FINESTRE_165-sfondo", STAGE, body, "interlude 2: three tall town houses with balconies and flower pots (pale window places; the shutters are their own clips)",
         "tools/art/mock.sh (the interlude itself is built from layers: TR02_FINESTRE_165-cielo, TR02_lontano_165, TR02_vicini_165, CASA_con_finestre_166, TR02_strada_165)", g)
    for st, what in (("aperta", "up (window open, lit)"), ("meta", "half down"), ("chiusa", "down")):
        save(f"TAPPARELLA_140-{st}", (-14, -20, 88, 104), shutter(st), f"window with its roller shutter {what}", "tools/art/mock.sh (the clip TAPPARELLA_140 draws a window and a TELO_140 blind)")
    for st, what in (("standby", "perched, calm"), ("canta", "wings up, beak open, singing")):
        save(f"PAPPAGALLO_184-{st}", (-50, -100, 110, 150), parrot(st), f"the parrot, {what}", "PAPPAGALLO_184 (pappagallo in interlude 2)")

    # interlude 3: the wood
    g = Grad()
    body = [sky(g, "#b5e0d0", "#fdf3d8"), hills(420, "#a8d49a", 60, 1.7), hills(500, "#8cc47a", 50, 2.3, 2)]
    for x, s in ((80, 0.8), (300, 0.7), (560, 0.85), (820, 0.75), (990, 0.8)):
        body.append(group([blob(x, 440 - 60 * s, 70 * s, 110 * s, seed=x, fill="#6aa657", stroke=INK, width=3),
                           rect(x - 8, 460 - 10 * s, 16, 60, fill=TRUNK_DARK, width=3)]))
    body += [ground(g, colour="#7fb553")] + tufts(GROUND_Y, 24, 9)
    save("TR03_BOSCO_226-sfondo", STAGE, body, "interlude 3: the wood, far trees in two bands, a mossy floor",
         "tools/art/mock.sh (the interludes are built from layers: TR03_BOSCO_226-cielo, TR03_lontano_226, TR03_terra_226, TR03_felci_226)", g)
    for clip, kind, what in (("ALBERO3_219-foglie", "foglie", "a leafy tree with red berries"),
                             ("ALBERO3_219-spoglio", "spoglio", "the same tree, bare, leaves on the ground"),
                             ("ALBERO_scoia_229", "tana", "a leafy tree with a hole (a squirrel lives there)"),
                             ("ALBERO_topo_235", "tana", "a leafy tree with a hole at its foot (a mouse lives there)")):
        g = Grad()
        items = tree(kind, g)
        if clip == "ALBERO_topo_235":
            items[-1] = ellipse(10, -14, 13, 11, fill="#3b2618", width=3)
        save(clip, (-170, -390, 340, 400), items, what, clip.split("-")[0] + " (albero_1 ... albero_7 in interlude 3)", g)
    save("FUNGHETTI1_242", (-50, -60, 100, 66), mushrooms(1), "three little mushrooms, red and orange", "FUNGHETTI1_242 (interlude 3)")
    save("FUNGHETTI2_252", (-45, -70, 90, 76), mushrooms(2), "two mushrooms, purple and red", "FUNGHETTI2_252 (interlude 3)")
    save("FUNGO_smalla_239-standby", (-55, -110, 110, 116), mushrooms(3), "a big red mushroom", "FUNGO_smalla_239 (fungo_1, fungo_8)")
    save("FUNGO_smalla_239-schiacciato", (-55, -110, 110, 116), mushrooms(3, True), "the big mushroom squashed flat (bounced on)", "FUNGO_smalla_239, tapped")
