"""The props of the later scenes: the meadow's bushes, the vegetable garden, the washing line, the
living room and the kitchen, plus the intro flower split into stem and corolla.

Every prop stands on its registration point (the middle of its foot, or of the point it hangs
from), one drawing per pose: a pose is the same parts moved a little (tilted, lifted, opened), so
the stretch of a tap swaps drawings every few frames.
"""
import math

from lib import *
from scenes import flower, shutter

WOOD = "#b9804f"
WOOD_DARK = "#8d5a34"
METAL = "#9fb3bd"
METAL_DARK = "#6f8792"
POT_RED = "#d9593f"


def tilt(items, deg, cx=0, cy=0):
    return [group(items, transform=f"rotate({f(deg)} {f(cx)} {f(cy)})")]


def lift(items, dy, sx=1.0, sy=1.0):
    return [group(items, transform=f"translate(0 {f(dy)}) scale({f(sx)} {f(sy)})")]


def bush(w, h, colour="#7fb865", seed=1):
    items = []
    for i, (dx, dy, r) in enumerate(((-0.55, -0.35, 0.42), (0.5, -0.38, 0.44), (0, -0.6, 0.5), (-0.25, -0.25, 0.38), (0.3, -0.22, 0.4))):
        items.append(blob(dx * w / 2 * 1.2, dy * h * 1.1, r * w / 2, r * h * 0.9, 10, 0.1, seed + i, fill=colour, width=3))
    items.append(path(f"M{f(-w / 2 * 0.9)},0 L{f(w / 2 * 0.9)},0", stroke=INK, width=3))
    return items


def rabbit(y):
    return [ellipse(-10, y - 40, 7, 24, -8, fill=WHITE, width=3), ellipse(10, y - 40, 7, 24, 8, fill=WHITE, width=3),
            ellipse(-10, y - 40, 3, 15, -8, fill=PINK, stroke=None), ellipse(10, y - 40, 3, 15, 8, fill=PINK, stroke=None),
            circle(0, y - 6, 20, fill=WHITE, width=3), circle(-7, y - 10, 3, fill=INK, stroke=None), circle(7, y - 10, 3, fill=INK, stroke=None),
            ellipse(0, y - 2, 3, 2, fill=PINK, stroke=None), path(f"M-4,{f(y + 3)} Q0,{f(y + 7)} 4,{f(y + 3)}", stroke=INK, width=2)]


def bush_flower(pose):
    """A white and pink flower sitting on the big bush. Registration: its middle."""
    sepals = [ellipse(math.cos(math.radians(a)) * 9, math.sin(math.radians(a)) * 9, 8, 4, a, fill=LEAF, width=2) for a in (30, 150, 270)]
    if pose == "chiuso":
        return sepals + [path("M-8,4 Q-10,-10 0,-18 Q10,-10 8,4 Q0,9 -8,4 Z", fill=PINK, width=2.5),
                         path("M0,-16 Q-3,-6 -1,3", stroke="#e07d93", width=2)]
    spread, r = (0.55, 11) if pose == "si_apre" else (1.0, 15)
    petals = []
    for i in range(5):
        a = -90 + (i - 2) * 72 * spread
        petals.append(ellipse(math.cos(math.radians(a)) * r, math.sin(math.radians(a)) * r, r * 0.72, r * 0.5, a,
                              fill=WHITE if i % 2 == 0 else "#fbd3dc", width=2.5))
    return sepals + petals + [circle(0, 0, 6 if pose == "aperto" else 4.5, fill=FLOWER_HEART, width=2),
                              circle(-1.5, -1.5, 1.8, fill="#fff3b0", stroke=None)]


def meadow():
    vb = (-90, -180, 180, 184)
    for pose, ry in (("standby", None), ("spunta", -108), ("fuori", -134)):
        items = (rabbit(ry) if ry is not None else []) + bush(160, 110)
        save(f"CESPUGLIO_coniglio_303-{pose}", vb, items, f"a round bush{'' if ry is None else ', a rabbit ' + ('peeping out' if pose == 'spunta' else 'popped up')}",
             "CESPUGLIO_coniglio_303 (cespuglio_coniglio, interlude 4)")
    save("CESPUGLIO_inside_319", (-140, -190, 280, 194), bush(260, 170, "#74ad5a", 7), "the big bush's body (the whole bush squashes when it is tapped)",
         "CESPUGLIO_inside_319 (cespuglio_inside, in the cespuglione of CESPUGLIO_grande_317)")
    for pose, what in (("chiuso", "a closed bud"), ("si_apre", "opening"), ("aperto", "open")):
        save(f"FIORE_cespuglio_320-{pose}", (-30, -30, 60, 60), bush_flower(pose), f"a flower of the big bush, {what}",
             "FIORE_cespuglio_320 (fiore_1 ... fiore_6 of the big bushes)")
    flowers = []
    for x, c in ((-110, WHITE), (-80, FLOWER_HEART), (90, PINK), (118, WHITE)):
        flowers += [line([(x, 0), (x, -14)], stroke=LEAF, width=3)] + [circle(x + dx, -16 + dy, 4, fill=c, width=1.5) for dx, dy in ((-4, 0), (4, 0), (0, -4), (0, 4))]
        flowers.append(circle(x, -16, 2.5, fill=FLOWER_HEART if c != FLOWER_HEART else WHITE, stroke=None))
    save("CESPUGLIO_grande_317-fiori", (-140, -30, 280, 34), flowers, "little flowers at the big bush's foot",
         "CESPUGLIO_grande_317 (its own art; the bush is its child)")


def garden():
    soil = ellipse(0, 0, 28, 7, fill="#8a5a3a", width=2.5)
    tuft = [path("M0,-4 Q-16,-40 -10,-60 Q-2,-40 0,-4 Z", fill=LEAF, width=2.5), path("M0,-4 Q14,-44 8,-66 Q-2,-44 0,-4 Z", fill="#5f9c3e", width=2.5),
            path("M0,-4 Q2,-40 0,-70 Q-6,-40 0,-4 Z", fill=LEAF, width=2.5)]
    for pose, up in (("standby", 0), ("meta", 26), ("su", 60)):
        carrot = [path(f"M-13,{f(-up)} Q-10,{f(34 - up)} 0,{f(50 - up)} Q10,{f(34 - up)} 13,{f(-up)} Z", fill="#f08a3c", width=3)]
        carrot += [line([(-9, 10 - up + k * 10), (-2, 12 - up + k * 10)], stroke="#c8692c", width=2) for k in range(3)]
        items = [soil] + (carrot if up else []) + lift(tuft, -up)
        save(f"CAROTA_338-{pose}", (-40, -140, 80, 150), items, f"a carrot in the soil{', coming up' if pose == 'meta' else ', pulled up high' if up else ''}",
             "CAROTA_338 (carota_1 ... carota_7, interlude 5)")
    for clip in ("LATTUGA_342", "LATTUGA_lumaca_346"):
        for pose, spread in (("standby", 0.0), ("aperta", 1.0)):
            items = []
            for i in range(7):
                a = -90 + (i - 3) * (22 + 14 * spread)
                r = 34 + 8 * spread
                items.append(ellipse(math.cos(math.radians(a)) * r * 0.8, -26 + math.sin(math.radians(a)) * r * 0.6, 22, 16, a + 90,
                                     fill="#9bd46a" if i % 2 else "#7cc35a", width=2.5))
            items.append(circle(0, -30 + 6 * spread, 20 - 4 * spread, fill="#c8eb9a", width=2.5))
            save(f"{clip}-{pose}", (-60, -80, 120, 86), items, f"a lettuce{', its leaves spread open' if spread else ''}", f"{clip} (interlude 5)")
    for pose, out in (("guscio", False), ("fuori", True)):
        items = []
        if out:
            items += [path("M-18,0 Q-30,-2 -34,-14 Q-36,-22 -30,-22 L-24,-4 Z", fill="#d8c89a", width=2.5),
                      line([(-30, -20), (-34, -30)], width=2), line([(-28, -20), (-26, -31)], width=2),
                      circle(-34, -31, 2, fill=INK, stroke=None), circle(-26, -32, 2, fill=INK, stroke=None)]
        items += [ellipse(0, -2, 22, 5, fill="#d8c89a", width=2.5), circle(0, -16, 15, fill="#d9a05f", width=3),
                  path("M0,-16 m-8,0 a8,8 0 1,1 8,8 a5,5 0 1,1 -5,-5", stroke=INK_SOFT, width=2.5)]
        save(f"LUMACA_347-{pose}", (-40, -40, 70, 46), items, f"a snail{', out of its shell' if out else ' in its shell'}", "LUMACA_347 (lumaca, child of LATTUGA_lumaca_346)")

    def tomato(y=0, squash=False):
        if squash:
            return [path(f"M-26,{f(y)} Q-20,{f(y - 14)} 0,{f(y - 16)} Q20,{f(y - 14)} 26,{f(y)} Z", fill="#e2483c", width=3),
                    circle(-30, y - 4, 4, fill="#e2483c", width=2), circle(32, y - 6, 3, fill="#e2483c", width=2),
                    path(f"M-6,{f(y - 16)} l6,-6 l6,6", stroke=LEAF, width=3)]
        return [line([(0, -16), (0, y - 14)], stroke="#5f9c3e", width=3), circle(0, y, 15, fill="#e2483c", width=3),
                ellipse(-5, y - 5, 4, 3, fill=WHITE, stroke=None, extra='opacity="0.45"'),
                path(f"M-8,{f(y - 13)} L0,{f(y - 9)} L8,{f(y - 13)} L0,{f(y - 17)} Z", fill=LEAF, width=2)]
    save("POMODORO_353-standby", (-30, -20, 60, 56), tomato(2), "a ripe tomato hanging from its plant", "POMODORO_353 (pomo_1 ... pomo_5, interlude 5)")
    for pose, deg in (("sx", -18), ("dx", 18)):
        save(f"POMODORO_353-{pose}", (-30, -20, 60, 56), tilt(tomato(2), deg, 0, -16), "the tomato swinging on its stalk", "POMODORO_353, ON")
    save("POMODORO_cade2_358-standby", (-40, -20, 80, 170), tomato(2), "a ripe tomato hanging from its plant", "POMODORO_cade2_358 (pomo_4, interlude 5)")
    save("POMODORO_cade2_358-cade", (-40, -20, 80, 170), [circle(0, 80, 15, fill="#e2483c", width=3), line([(-20, 50), (-20, 62)], width=2.5),
                                                           line([(20, 50), (20, 62)], width=2.5)], "the tomato falling", "POMODORO_cade2_358, ON")
    save("POMODORO_cade2_358-spiaccicato", (-40, -20, 80, 170), [line([(0, -16), (0, -4)], stroke="#5f9c3e", width=3)] + tomato(146, True),
         "the tomato splatted on the ground", "POMODORO_cade2_358, at rest after ON")


def peg(x, y=0):
    return rect(x - 3, y - 6, 6, 16, 2, fill=WOOD, width=2)


def garment(kind):
    if kind == "canotta":
        body = [path("M-28,6 L-16,6 Q-12,22 0,22 Q12,22 16,6 L28,6 L30,110 L-30,110 Z", fill="#7cc3e6", width=3),
                line([(-30, 80), (30, 80)], stroke=WHITE, width=4)]
        pegs = [peg(-22), peg(22)]
    elif kind == "maglietta":
        body = [path("M-30,6 L-12,6 Q0,18 12,6 L30,6 L44,34 L30,42 L30,110 L-30,110 L-30,42 L-44,34 Z", fill="#f2b544", width=3),
                circle(0, 60, 12, fill="#e2553f", width=2.5)]
        pegs = [peg(-24), peg(24)]
    elif kind == "jeans":
        body = [path("M-28,6 L28,6 L30,112 L8,112 L2,40 L-2,40 L-8,112 L-30,112 Z", fill="#5f7fb8", width=3),
                line([(-28, 16), (28, 16)], stroke="#3f5f98", width=3)]
        pegs = [peg(-22), peg(22)]
    else:  # the sheet
        body = [rect(-70, 6, 140, 160, 4, fill="#fff8ec", width=3)] + [line([(-60 + k * 30, 20), (-60 + k * 30, 156)], stroke="#f4a0b0", width=4) for k in range(5)]
        pegs = [peg(-60), peg(0), peg(60)]
    return body, pegs


def washing():
    # wide enough for the flapping poses, which skew the garment sideways at its hem
    for clip, kind, vb, up, what in (("CANOTTA_container_395", "canotta", (-70, -128, 140, 132), 116, "a vest"),
                                     ("MAGLIETTA_Container_393", "maglietta", (-70, -128, 140, 132), 116, "a T-shirt"),
                                     ("JEANS_Container_397", "jeans", (-70, -128, 140, 132), 116, "a pair of jeans"),
                                     ("LENZUOLO_Container_401", "lenzuolo", (-110, -184, 220, 188), 170, "a striped sheet")):
        body, pegs = garment(kind)
        hang = f"translate(0 {-up})"
        save(f"{clip}-standby", vb, [group(body + pegs, transform=hang)], f"{what} pegged on the line, the line {up} above the registration point "
             "(the foot of the hanging garment)", f"{clip} (interlude 6)")
        for pose, k in (("sx", -1), ("dx", 1)):
            save(f"{clip}-{pose}", vb, [group([group(body, transform=f"skewX({k * 10})")] + pegs, transform=hang)], f"{what} flapping in the wind", f"{clip}, ON")
    sock = [path("M-8,6 L8,6 L8,30 Q8,40 18,42 Q24,46 20,52 L0,52 Q-8,50 -8,40 Z", fill="#e2553f", width=2.5),
            line([(-8, 14), (8, 14)], stroke=WHITE, width=3)]
    sock = [group(sock, transform="translate(0 -52)")]
    save("CALZINO_Container_403-standby", (-30, -62, 66, 72), sock + [peg(0, -52)], "a red sock pegged on the line", "CALZINO_Container_403 (calzino_1, calzino_2, interlude 6)")
    save("CALZINO_Container_403-cade", (-30, -62, 66, 72), [group(sock, transform="translate(2 8) rotate(25 0 -52)")] + [peg(0, -52)], "the sock slipping off its peg",
         "CALZINO_Container_403, ON")
    save("CALZINO_Container_403-vuoto", (-30, -62, 66, 72), [peg(0, -52)], "the empty peg (the sock has dropped)", "CALZINO_Container_403, at rest after ON")
    lying = [path("M-22,0 L4,0 Q18,0 20,-8 Q22,-16 12,-16 L-22,-12 Z", fill="#5fb3e6", width=2.5), line([(-14, -12), (-14, 0)], stroke=WHITE, width=3)]
    save("CALZINO_a_terra_412-standby", (-30, -60, 60, 64), lying, "a blue sock lying on the grass", "CALZINO_a_terra_412 (calzino_singolo, interlude 6)")
    save("CALZINO_a_terra_412-salto", (-30, -60, 60, 64), [group(lying, transform="translate(0 -34) rotate(-20)"), ellipse(0, 0, 16, 3, fill=INK, stroke=None, extra='opacity="0.2"')],
         "the sock jumping up", "CALZINO_a_terra_412, ON")
    basin = [path("M-62,-44 L62,-44 L50,0 L-50,0 Z", fill=METAL, width=3), ellipse(0, -44, 62, 9, fill="#cfe3ea", width=3),
             line([(-44, -30), (44, -30)], stroke=METAL_DARK, width=2)]
    save("CATINO_408-standby", (-70, -90, 140, 94), basin, "a tin basin on the grass", "CATINO_408 (catino, interlude 6)")
    hog = [path("M-30,-44 Q-28,-80 0,-82 Q30,-80 34,-44 Z", fill="#8a6a50", width=3)]
    hog += [line([(x, -60 - abs(x) * 0.3), (x + 4, -76 - abs(x) * 0.3)], stroke=INK, width=2.5) for x in range(-24, 28, 8)]
    hog += [circle(26, -56, 10, fill="#e8c9a0", width=2.5), circle(28, -60, 2.2, fill=INK, stroke=None), circle(36, -54, 2.5, fill=INK, stroke=None)]
    save("CATINO_408-riccio", (-70, -90, 140, 94), [basin[0]] + hog + basin[1:2] + [path("M-62,-44 L62,-44 L50,0 L-50,0 Z", fill=METAL, width=3)],
         "a hedgehog peeping out of the basin", "CATINO_408, ON")


def living_room():
    sofa = [rect(-165, -150, 330, 110, 30, fill="#d97a6a", width=3.5), rect(-170, -90, 60, 80, 20, fill="#c8675a", width=3.5),
            rect(110, -90, 60, 80, 20, fill="#c8675a", width=3.5), rect(-115, -70, 230, 50, 12, fill="#e89484", width=3),
            rect(-150, -14, 14, 14, 3, fill=WOOD_DARK, width=2.5), rect(136, -14, 14, 14, 3, fill=WOOD_DARK, width=2.5)]
    save("DIVANO_446-standby", (-180, -160, 360, 164), sofa, "a soft sofa (its two cushions are their own clips)", "DIVANO_446 (divano, interlude 7)")
    save("CUSCINO_447", (-70, -30, 140, 60), [rect(-62, -24, 124, 48, 18, fill="#f6c744", width=3), circle(0, 0, 4, fill="#d48a18", stroke=None),
                                              path("M-50,-8 Q0,-16 50,-8", stroke="#fbe08a", width=3)], "a yellow cushion", "CUSCINO_447 (cuscino_dx, cuscino_sx)")
    stand = [path("M-24,0 L-28,-90 L28,-90 L24,0 Z", fill="#5aa9e0", width=3), ellipse(0, -90, 28, 6, fill="#8cc6ee", width=3)]
    closed = [path("M-4,-90 L-10,-150 L10,-150 L4,-90 Z", fill="#e2553f", width=3), path("M0,-150 L0,-176 Q0,-186 10,-186 Q16,-186 16,-178", stroke=INK, width=4)]
    half = [path("M0,-92 L0,-150", stroke=INK, width=3), path("M-22,-150 Q0,-196 22,-150 L12,-140 L-12,-140 Z", fill="#e2553f", width=3)]
    opened = [path("M0,-92 L0,-180", stroke=INK, width=3), path("M-60,-170 Q0,-240 60,-170 Q40,-180 20,-170 Q0,-182 -20,-170 Q-40,-180 -60,-170 Z", fill="#e2553f", width=3),
              circle(0, -216, 4, fill=INK, stroke=None)]
    for pose, umb in (("standby", closed), ("meta", half), ("aperto", opened)):
        save(f"PORTAOMBRELLI_476-{pose}", (-65, -230, 130, 234), umb + stand, f"an umbrella stand, its red umbrella {'closed' if pose == 'standby' else 'opening' if pose == 'meta' else 'popped open'}",
             "PORTAOMBRELLI_476 (ombrello, interlude 7)")
    potp = [path("M-26,-50 L26,-50 L20,0 L-20,0 Z", fill=POT_RED, width=3), rect(-30, -58, 60, 12, 4, fill="#e8765c", width=3)]
    leaves = []
    for i, a in enumerate((-60, -35, -12, 12, 35, 60, 0)):
        x, y = math.sin(math.radians(a)) * 70, -58 - math.cos(math.radians(a)) * 90
        leaves.append(path(f"M0,-58 Q{f(x * 0.3)},{f((y - 58) / 2)} {f(x)},{f(y)} Q{f(x * 0.7 + 10)},{f((y - 58) / 2 + 10)} 0,-58 Z", fill=LEAF if i % 2 else "#5f9c3e", width=2.5))
    save("PIANTA_casa_479-standby", (-80, -180, 160, 184), leaves + potp, "a house plant in a terracotta pot", "PIANTA_casa_479 (pianta, interlude 7)")
    for pose, deg in (("sx", -9), ("dx", 9)):
        save(f"PIANTA_casa_479-{pose}", (-80, -180, 160, 184), tilt(leaves, deg, 0, -58) + potp, "the plant shaking its leaves", "PIANTA_casa_479, ON")

    def clock(deg):
        pend = [line([(0, -120), (0, -40)], stroke="#c99a3c", width=4), circle(0, -40, 14, fill=BELL, width=3)]
        return [rect(-40, -236, 80, 236, 14, fill=WOOD, width=3.5), rect(-30, -130, 60, 116, 8, fill="#5a3d2a", width=3)] + tilt(pend, deg, 0, -120) + \
               [circle(0, -180, 30, fill=PAPER, width=3), line([(0, -180), (0, -200)], width=3.5), line([(0, -180), (14, -174)], width=3.5),
                path("M-40,-236 Q0,-262 40,-236 Z", fill=WOOD_DARK, width=3)]
    save("PENDOLO_440-standby", (-50, -260, 100, 264), clock(0), "a tall pendulum clock", "PENDOLO_440 (orologio, interlude 7)")
    for pose, deg in (("sx", -16), ("dx", 16)):
        save(f"PENDOLO_440-{pose}", (-50, -260, 100, 264), clock(deg), "the clock, its pendulum swinging", "PENDOLO_440, ON")

    def book(x, y, w, h, c, rot=0):
        b = [rect(x, y - h, w, h, 2, fill=c, width=2.5), line([(x + 3, y - h + 6), (x + w - 3, y - h + 6)], stroke=WHITE, width=2)]
        return group(b, transform=f"rotate({f(rot)} {f(x + w / 2)} {f(y)})") if rot else group(b)
    lying = [book(-34, 0, 64, 12, "#5f8fe0"), book(-28, -12, 56, 12, "#e2553f"), book(-32, -24, 60, 12, "#7cc35a")]
    save("Libri_tavolini_450-standby", (-40, -50, 80, 54), lying, "three books lying on the little table", "Libri_tavolini_450 (tavolino.c_libri, interlude 7)")
    save("Libri_tavolini_450-salto", (-40, -50, 80, 54), [book(-34, 0, 64, 12, "#5f8fe0"), book(-28, -18, 56, 12, "#e2553f", 6), book(-32, -34, 60, 12, "#7cc35a", -8)],
         "the books hopping on the table", "Libri_tavolini_450, ON")
    save("PILA_LIBRI_467-standby", (-40, -60, 80, 64), [book(-30, 0, 60, 14, "#f2b544"), book(-26, -14, 52, 14, "#b86bd0"), book(-28, -28, 56, 14, "#5fb3e6")],
         "a pile of books", "PILA_LIBRI_467 (interlude 7)")
    save("PILA_LIBRI_467-salto", (-40, -60, 80, 64), [book(-30, 0, 60, 14, "#f2b544"), book(-26, -18, 52, 14, "#b86bd0", -5), book(-28, -38, 56, 14, "#5fb3e6", 7)],
         "the pile of books jumping", "PILA_LIBRI_467, ON")
    colours = ("#e2553f", "#5f8fe0", "#7cc35a", "#f2b544", "#b86bd0", "#5fb3e6", "#f08a3c")
    for n, (clip, seed) in enumerate((("LIBRI_fila1_466", 0), ("LIBRI_fila2_465", 2), ("LIBRI_fila3_461", 4))):
        specs = [(-56 + i * 16, 14, 40 + ((i + seed) * 7) % 14, colours[(i + seed) % 7]) for i in range(7)]
        up = [book(x, 0, w, h, c) for x, w, h, c in specs]
        falling = [book(x, 0, w, h, c, 12 + i * 3) for i, (x, w, h, c) in enumerate(specs)]
        down = [book(-56 + i * 8, -i * 4 if i < 4 else -(7 - i) * 4, 52, 12, c, 0) for i, (_, _, _, c) in enumerate(specs)]
        for pose, items, what in (("standby", up, "a row of books standing on the shelf"), ("cadono", falling, "the row of books tipping over"),
                                  ("caduti", down, "the books fallen flat in a heap")):
            save(f"{clip}-{pose}", (-64, -64, 128, 68), items, what, f"{clip} (books on the shelves, interlude 7)")
    cup = [path("M-14,-26 L14,-26 L11,0 L-11,0 Z", fill=WHITE, width=2.5), path("M14,-20 Q24,-18 20,-8 Q18,-4 12,-6", stroke=INK, width=2.5),
           ellipse(0, 0, 18, 3, fill="#dfe6f0", width=2), line([(-8, -14), (8, -14)], stroke="#e2553f", width=3)]
    steam = [path("M-4,-32 Q-10,-40 -4,-48 Q2,-56 -4,-64", stroke="#c9d4dc", width=3), path("M6,-32 Q0,-40 6,-48", stroke="#c9d4dc", width=3)]
    save("TAZZA_container_454-standby", (-22, -70, 48, 74), cup, "a cup on the little table", "TAZZA_container_454 (tavolino.c_tazza, interlude 7)")
    save("TAZZA_container_454-fumo", (-22, -70, 48, 74), cup + steam, "the cup, steaming", "TAZZA_container_454, ON")
    for pose, deg in (("sx", -10), ("dx", 10)):
        save(f"TAZZA_container_454-{pose}", (-22, -70, 48, 74), tilt(cup + steam, deg), "the cup rattling", "TAZZA_container_454, ON")

    def fish(tail=0, fast=False):
        items = [path(f"M-10,0 L-22,{f(-9 + tail)} L-22,{f(9 + tail)} Z", fill="#f08a3c", width=2.5), ellipse(2, 0, 14, 9, fill="#f6a04a", width=2.5),
                 circle(9, -2, 2.2, fill=INK, stroke=None), path("M0,-8 Q4,-14 8,-8", fill="#f08a3c", width=2)]
        if fast:
            items += [line([(-30, -6), (-40, -6)], stroke=WHITE, width=2.5), line([(-30, 4), (-44, 4)], stroke=WHITE, width=2.5),
                      circle(18, -14, 3, fill="#dff2ff", width=1.5), circle(22, -20, 2, fill="#dff2ff", width=1.5)]
        return items
    for pose, items, what in (("dx", fish(), "the goldfish swimming"), ("coda", fish(5), "the goldfish swimming, tail flicked"),
                              ("scatto", fish(-4, True), "the goldfish darting off")):
        save(f"PESCE_474-{pose}", (-46, -26, 76, 44), items, what, "PESCE_474 (mobile3.pesce_rosso_c.pesce_rosso, interlude 7)")


def kitchen():
    oven = [rect(-95, -196, 190, 196, 10, fill=PAPER, width=3.5), rect(-85, -186, 170, 30, 6, fill="#dfe6f0", width=2.5)]
    oven += [circle(-60 + k * 40, -171, 8, fill=METAL_DARK, width=2) for k in range(4)]
    door_closed = [rect(-80, -146, 160, 120, 10, fill="#6f7a86", width=3), rect(-60, -126, 120, 70, 8, fill="#3f4656", width=2.5),
                   line([(-50, -140), (50, -140)], stroke=METAL, width=6)]
    glow = Grad()
    door_half = [rect(-80, -146, 160, 120, 10, fill="#ffb04a", width=3), path("M-80,-26 L-90,-86 L90,-86 L80,-26 Z", fill="#6f7a86", width=3)]
    door_open = [rect(-80, -146, 160, 120, 10, fill=glow.radial([(0, "#ffe07a", 1), (100, "#f08a3c", 1)]), width=3),
                 ellipse(0, -60, 40, 16, fill="#c8692c", width=3), path("M-20,-80 Q-10,-100 -20,-116 M10,-80 Q20,-100 10,-116", stroke="#fff3b0", width=3),
                 rect(-82, -26, 164, 22, 6, fill="#6f7a86", width=3)]
    save("FORNO_566-standby", (-100, -200, 200, 204), oven + door_closed, "a white oven, door shut", "FORNO_566 (forno, kitchen)")
    save("FORNO_566-meta", (-100, -200, 200, 204), oven + door_half, "the oven door dropping open", "FORNO_566, ON and OFF")
    save("FORNO_566-aperto", (-100, -200, 200, 204), oven + door_open, "the oven open, warm light and a cake inside", "FORNO_566, at rest after ON", glow)

    def pot(lid_dy, lid_rot, bubbles):
        body = [rect(-50, -60, 100, 60, 10, fill=POT_RED, width=3), rect(-62, -52, 14, 8, 3, fill=INK_SOFT, width=2), rect(48, -52, 14, 8, 3, fill=INK_SOFT, width=2)]
        lid = [ellipse(0, -62, 52, 9, fill="#e8765c", width=3), circle(0, -74, 6, fill=INK_SOFT, width=2)]
        items = body + tilt(lift(lid, lid_dy), lid_rot, 0, -62)
        items += [circle(x, -70 + lid_dy - 6, r, fill="#dff2ff", width=1.5) for x, r in bubbles]
        return items
    save("PENTOLA_1_560-standby", (-70, -100, 140, 104), pot(0, 0, []), "a red pot with its lid on", "PENTOLA_1_560 (pentola, kitchen)")
    save("PENTOLA_1_560-bolle1", (-70, -100, 140, 104), pot(-10, -6, [(-40, 4), (36, 3)]), "the pot boiling, lid lifting", "PENTOLA_1_560, ON")
    save("PENTOLA_1_560-bolle2", (-70, -100, 140, 104), pot(-4, 5, [(-30, 3), (42, 4), (20, 2.5)]), "the pot boiling, lid rattling", "PENTOLA_1_560, ON")

    def pan(k):
        items = [path("M-55,-30 L55,-30 L46,0 L-46,0 Z", fill="#3f4656", width=3), rect(55, -26, 60, 10, 4, fill=WOOD_DARK, width=2.5),
                 ellipse(0, -30, 55, 7, fill="#5a6272", width=2.5)]
        if k:
            items += [ellipse(-14, -32, 12, 6, fill=WHITE, width=2), circle(-14, -32, 4, fill=FLOWER_HEART, stroke=None),
                      ellipse(16, -32, 12, 6, fill=WHITE, width=2), circle(16, -32, 4, fill=FLOWER_HEART, stroke=None)]
            items += [path(f"M{f(x)},-40 q{f(4 * k)},-6 0,-12", stroke="#c9d4dc", width=2.5) for x in (-30, 0, 30)]
        else:
            items += [ellipse(0, -32, 12, 6, fill=WHITE, width=2), circle(0, -32, 4, fill=FLOWER_HEART, stroke=None)]
        return items
    save("PENTOLA2_557-standby", (-65, -60, 185, 64), pan(0), "a frying pan with an egg", "PENTOLA2_557 (padella, kitchen)")
    save("PENTOLA2_557-sfrigola1", (-65, -60, 185, 64), pan(1), "the pan sizzling", "PENTOLA2_557, ON")
    save("PENTOLA2_557-sfrigola2", (-65, -60, 185, 64), pan(-1), "the pan sizzling", "PENTOLA2_557, ON")
    holder = [circle(0, -50, 4, fill=METAL_DARK, width=2), path("M0,-50 L0,-42", stroke=INK, width=2.5),
              rect(-18, -42, 36, 40, 10, fill="#e2553f", width=3)] + [line([(-12, -32 + k * 10), (12, -32 + k * 10)], stroke="#f6c744", width=2.5) for k in range(3)]
    save("PRESINA_568-standby", (-42, -58, 84, 68), holder, "a pot holder hanging on its hook (the hook 50 above its registration point)", "PRESINA_568 (presina, kitchen)")
    for pose, deg in (("sx", -22), ("dx", 22), ("storta", 35)):
        save(f"PRESINA_568-{pose}", (-42, -58, 84, 68), tilt(holder, deg, 0, -50), "the pot holder swinging" if pose != "storta" else "the pot holder hanging askew",
             f"PRESINA_568, {'OFF' if pose == 'storta' else 'ON'}")

    def plate(x, y, rot=0):
        p = [ellipse(0, 0, 40, 8, fill=WHITE, width=2.5), ellipse(0, -1, 24, 4, fill="#dfe6f0", stroke=None), ellipse(0, 0, 40, 8, stroke="#5fb3e6", width=1.5)]
        return group(p, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)})")
    for pose, plates, what in (("standby", [plate(0, -4), plate(0, -12), plate(0, -20)], "a stack of plates"),
                               ("sx", [plate(-2, -4, -3), plate(2, -14, 4), plate(-2, -24, -5)], "the plates rattling"),
                               ("dx", [plate(2, -4, 3), plate(-2, -14, -4), plate(2, -24, 5)], "the plates rattling"),
                               ("sparsi", [plate(-4, -4), plate(8, -12, 6), plate(-10, -22, -8)], "the plates pushed askew")):
        save(f"PIATTO_573-{pose}", (-55, -36, 110, 40), plates, what, "PIATTO_573 (piatto1, piatto2, kitchen)")
    front = [rect(-78, -58, 156, 58, 6, fill=WOOD, width=3), rect(-20, -34, 40, 10, 5, fill=METAL_DARK, width=2.5)]
    for pose, out in (("standby", 0), ("meta", 12), ("aperto", 26)):
        inside = [path(f"M-78,-58 L-{f(78 - out * 0.6)},{f(-58 - out)} L{f(78 - out * 0.6)},{f(-58 - out)} L78,-58 Z", fill=WOOD_DARK, width=3),
                  circle(-20, -62 - out * 0.5, 6, fill="#e2553f", width=2), rect(4, -66 - out * 0.5, 30, 6, 2, fill=METAL, width=2)] if out else []
        save(f"CASSETTO_575-{pose}", (-82, -90, 164, 94), inside + lift(front, out * 0.3, 1 + out / 260, 1 + out / 260),
             f"a kitchen drawer{', sliding out' if pose == 'meta' else ', open: a spoon and an apple inside' if out else ''}", "CASSETTO_575 (cassetto, kitchen)")
    chair = [rect(-44, -200, 12, 200, 4, fill=WOOD, width=3), rect(32, -110, 12, 110, 4, fill=WOOD, width=3), rect(-36, -110, 12, 110, 4, fill=WOOD_DARK, width=3),
             rect(-50, -120, 100, 16, 5, fill=WOOD, width=3), rect(-44, -196, 14, 70, 4, fill=WOOD, width=3),
             rect(-42, -190, 10, 60, 3, fill=POT_RED, stroke=None), rect(-48, -134, 96, 12, 5, fill=POT_RED, width=2.5)]
    save("sedia_571-standby", (-70, -210, 140, 214), chair, "a wooden kitchen chair with a red cushion", "sedia_571 (sedia, kitchen)")
    for pose, deg, cx in (("sx", -6, -44), ("dx", 6, 44)):
        save(f"sedia_571-{pose}", (-70, -210, 140, 214), tilt(chair, deg, cx, 0), "the chair rocking", "sedia_571, ON")


def intro_flower():
    """The blue flower as stem (FIORE_blu_99) and a corolla child 70 above its foot (COROLLA_blu_100)."""
    save("FIORE_blu_99-stelo", (-34, -86, 68, 90), flower("aperto")[:4], "the blue flower's stem and leaves (its corolla is a child clip)",
         "FIORE_blu_99 (fiore_1 ... fiore_10 in the intro)")
    for st, what in (("chiuso", "a closed bud"), ("si_apre", "opening"), ("aperto", "open")):
        save(f"COROLLA_blu_100-{st}", (-34, -48, 68, 52), [group(flower(st)[4:], transform="translate(0 70)")], f"the blue flower's corolla, {what}",
             "COROLLA_blu_100 (fiore, child of FIORE_blu_99)")


def draw():
    meadow()
    garden()
    washing()
    living_room()
    kitchen()
    intro_flower()
    for st in ("chiusa", "meta", "aperta"):
        save(f"TAPPARELLA_1_144-{st}", (-14, -20, 88, 104), shutter(st), f"chapter 2's shutter, {st}", "TAPPARELLA_1_144 (fin1 of the houses of chapter 2)")
