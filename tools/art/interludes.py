"""The layered scenery of interludes 1 to 3 and the poses of their props.

Each interlude is built back to front from separate drawings, each its own art-only clip so the
timeline can slide the nearer layers faster than the far ones: sky (the interlude clip's own art),
far (skyline or far trees), near (the houses, the wood's floor), ground (pavement, road). Props
stand on their registration point, as in scenes.py, and get one drawing per pose.
"""
import math

from lib import *
from scenes import cloud, lamp, moth_shape, mushrooms, parrot, shutter, sun, tree, tufts, window

# A wide window shows up to 400 units beside the stage on either side, so every layer covers
# x -400..1424 at every frame: the sky as it stands, the sliding layers plus their slide.
SKY = (-400, 0, 1824, 768)
FAR = (-420, 0, 1960, 768)  # slides at most 110 left
ROAD = (-420, 600, 2140, 168)  # slides at most 270 left
ROAD_X0, ROAD_X1 = -440, 1740


def dusk_sky(g, top, low, stars):
    body = [rect(-400, 0, 1824, 768, fill=g.linear([(0, top), (100, low)]), stroke=None)]
    body += [circle(x, y, 2.2, fill=WHITE, stroke=None, extra='opacity="0.85"') for x, y in stars]
    return body


def skyline(colour, base, seed, x0=-440, x1=1560):
    """Far roofs and chimneys as one soft silhouette (no outline: it is far). The row grows both
    ways from x = -20, so the roofs over the stage stay where they were when the row was shorter."""
    items = []

    def roof(x, k):
        bw = 90 + (k * 37) % 70
        bh = 110 + (k * 53) % 120
        items.append(rect(x, base - bh, bw, bh + 200, 4, fill=colour, stroke=None))
        items.append(path(f"M{f(x - 6)},{f(base - bh + 2)} L{f(x + bw / 2)},{f(base - bh - 40)} L{f(x + bw + 6)},{f(base - bh + 2)} Z",
                          fill=colour, stroke=None))
        if k % 2:
            items.append(rect(x + bw * 0.7, base - bh - 44, 14, 30, fill=colour, stroke=None))
        return bw

    x, k = -20, seed
    while x < x1:
        x += roof(x, k) + 6
        k += 1
    end, k = -26, seed - 1
    while end > x0:
        bw = 90 + (k * 37) % 70
        roof(end - bw, k)
        end -= bw + 6
        k -= 1
    return items


def far_windows(colour, base, seed, x0=0, w=1300):
    """Little lit squares on the far roofs."""
    out = []
    for i in range(round(40 * w / 1300)):
        x = x0 + (i * 131 + seed * 17) % w
        y = base - 30 - (i * 47) % 90
        if i % 3:
            out.append(rect(x, y, 10, 12, 2, fill=colour, stroke=None, extra='opacity="0.8"'))
    return out


def wide_hills(y, colour, amp, waves, phase=0.0, x0=-480, x1=1600):
    """The hills of scenes.hills, drawn past both sides of the stage."""
    ps = [(x, y - amp * (0.6 + 0.4 * math.sin(phase + x / 1024 * waves * 2 * math.pi))) for x in range(x0, x1 + 1, 80)]
    return path(smooth(ps) + f" L{f(x1)},768 L{f(x0)},768 Z", fill=colour, stroke=None)


def pavement(g, top, low, crack, road_top, road_low, dash):
    """Pavement, kerb and road, the length of a ground layer's slide."""
    w = ROAD_X1 - ROAD_X0
    body = [rect(ROAD_X0, 612, w, 70, fill=g.linear([(0, top), (100, low)]), stroke=INK, width=3),
            rect(ROAD_X0, 676, w, 12, fill=STONE, stroke=INK, width=3),
            rect(ROAD_X0, 688, w, 90, fill=g.linear([(0, road_top), (100, road_low)]), stroke=None)]
    body += [line([(x, 636), (x + 30, 660)], stroke=crack, width=2.5) for x in range(40 - 120 * 4, ROAD_X1, 120)]
    body += [rect(x, 728, 70, 8, 4, fill=dash, stroke=None) for x in range(30 - 170 * 3, ROAD_X1, 170)]
    return body


def extra_house(x, w, top, colour, roof, lit):
    """A house of the row beyond the stage: its windows are drawn in, as nobody taps them."""
    body = row_house(x, w, top, colour, roof)
    for k, wy in enumerate((170, 320)):
        for j, wx in enumerate((x + 40, x + w - 96)):
            body += window(wx, wy, lit[(2 * k + j) % len(lit)])
    body += window(x + w - 100, 450, lit[-1]) + door(x + 70)
    return body


def row_house(x, w, top, colour, roof):
    """A town house front standing on the pavement (y = 620)."""
    base = 620
    return [rect(x, top, w, base - top, 4, fill=colour, width=3.5),
            path(f"M{f(x - 14)},{f(top + 6)} L{f(x + 24)},{f(top - 46)} L{f(x + w - 24)},{f(top - 46)} L{f(x + w + 14)},{f(top + 6)} Z",
                 fill=roof, width=3.5),
            rect(x + w - 60, top - 80, 24, 44, 2, fill=BRICK, width=3),
            rect(x, base - 26, w, 26, 2, fill=STONE, width=3)]


def door(cx, base=620, colour=TRUNK):
    return [rect(cx - 26, base - 96, 52, 96, 22, fill=colour, width=3), circle(cx + 14, base - 48, 3.5, fill=BELL, stroke=None),
            rect(cx - 34, base - 6, 68, 8, 3, fill=STONE, width=2.5)]


def interlude1():
    g = Grad()
    stars = ((90, 60), (230, 120), (400, 40), (560, 90), (700, 30), (830, 150), (960, 70), (330, 180),
             (-340, 80), (-220, 30), (-120, 140), (-270, 200), (1080, 40), (1170, 130), (1290, 60), (1380, 170))
    body = dusk_sky(g, "#5a5f94", "#f3b38a", stars)
    body += [circle(612, 44, 30, fill="#fff6d8", stroke="#e9dcb0", width=3), circle(600, 35, 28, fill="#5a5f94", stroke=None),
             cloud(150, 230, 1.0, "#f9cfb4", 0.6), cloud(600, 200, 0.8, "#f9cfb4", 0.5),
             cloud(-300, 250, 0.9, "#f9cfb4", 0.55), cloud(1140, 220, 0.9, "#f9cfb4", 0.55)]
    save("TR01_MURETTO_131-cielo", SKY, body, "interlude 1: the evening sky, a crescent moon, first stars",
         "TR01_MURETTO_131, its own art (the sky layer)", g)

    body = (skyline("#8a7aa8", 330, 3) + far_windows("#ffe9a0", 330, 3) + far_windows("#ffe9a0", 330, 5, -440, 440)
            + far_windows("#ffe9a0", 330, 8, 1300, 260) + skyline("#a58aa8", 420, 7))
    save("TR01_lontano_131", FAR, body, "interlude 1: the far town, roofs and chimneys against the dusk, a few lit windows",
         "TR01_lontano_131 (the far layer of interlude 1)")

    # the near row: four houses; the fourteen window clips sit at x = 90 + 140 k, y = 170 and 320
    body = []
    fronts = ((50, 265, 132, WALL_HOUSE, ROOF), (345, 250, 122, WALL_HOUSE2, "#b3503c"),
              (625, 250, 136, "#f8e3b8", ROOF), (905, 260, 126, WALL_HOUSE2, "#a94a38"))
    for x, w, top, colour, roof in fronts:
        body += row_house(x, w, top, colour, roof)
    for k in range(7):  # sills and window boxes under the window clips
        x = 90 + 140 * k
        body += [rect(x - 2, 400, 60, 14, 4, fill=BRICK, width=2.5), blob(x + 28, 396, 30, 8, seed=k, fill=LEAF, width=2.5),
                 circle(x + 12, 392, 4, fill="#e2553f", width=1.5), circle(x + 40, 390, 4, fill=FLOWER_HEART, width=1.5)]
    for cx in (160, 440, 720, 1040):
        body += door(cx)
    body += [line([(x, 150), (x, 620)], stroke="#9aa6a8", width=8) for x in (305, 585, 865)]
    body += window(1076, 170, False) + window(1076, 320, True) + window(1076, 450, False)
    # the row goes on beyond the stage (it slides 120 left): two houses either side
    for x, w, top, colour, roof, lit in ((-520, 250, 140, "#f8e3b8", "#a94a38", (False, True, False)),
                                         (-240, 262, 128, WALL_HOUSE, ROOF, (True, False, False, True)),
                                         (1195, 255, 124, "#f8e3b8", "#b3503c", (False, False, True)),
                                         (1480, 250, 134, WALL_HOUSE2, ROOF, (True, False, True, False))):
        body += extra_house(x, w, top, colour, roof, lit)
    body += [line([(x, 150), (x, 620)], stroke="#9aa6a8", width=8) for x in (-256, 35, 1180, 1465)]
    save("PALAZZI_132", (-420, 20, 1990, 604), body, "interlude 1: the near row of four houses with doors, sills and window boxes "
         "(the fourteen windows are their own clips)", "PALAZZI_132 (palazzi in interlude 1)")

    g = Grad()
    body = pavement(g, "#d9c9b8", "#bfae9e", "#a8968a", "#8d8795", "#6f6a7a", "#e9e0d6")
    save("TR01_strada_131", ROAD, body, "interlude 1: the pavement the lamps stand on, the kerb and the road the cats trot along",
         "TR01_strada_131 (the ground layer of interlude 1)", g)

    half = window(0, 0, True)
    half = [p.replace(WIN_LIT, "#e8c870") for p in half[1:]]  # no glow yet: the light is coming on
    save("FINESTRA_case_135-si_accende", (-12, -12, 80, 92), half, "a house window, the light coming on (or going out)",
         "FINESTRA_case_135, ON and OFF stretches")
    save("FALENA_138", (-20, -16, 40, 32), [moth_shape(0, 0)], "the moth that flutters round the lit street lamp",
         "FALENA_138 (the moth child of LAMPIONE_138)")


def house_front(w_windows=3, rows=2):
    """Interlude 2's house (CASA_con_finestre_166): shutters at x = 0, 150, 300 and y = 180, 350."""
    items = [rect(-90, 70, 480, 570, 6, fill="#f7dcae", width=3.5),
             path("M-110,80 L-40,10 L340,10 L410,80 Z", fill=ROOF, width=3.5),
             rect(250, -40, 30, 60, 2, fill=BRICK, width=3), rect(-90, 600, 480, 40, 2, fill=STONE, width=3)]
    for row, y in enumerate((180, 350)):
        for x in (0, 150, 300):
            items.append(rect(x - 18, y - 24, 96, 112, 8, fill="#ffffff", stroke=None, extra='opacity="0.35"'))
            items += [rect(x - 22, y + 86, 104, 8, 3, fill=LAMP_METAL, width=2.5)]
            items += [line([(x - 18 + k * 16, y + 86), (x - 18 + k * 16, y + 66)], stroke=LAMP_METAL, width=3) for k in range(7)]
            items += [rect(x + 64, y + 66, 18, 16, 4, fill=BRICK, width=2.5), blob(x + 73, y + 62, 12, 8, seed=x + y, fill=LEAF, width=2.5),
                      circle(x + 69, y + 58, 3.5, fill="#e2553f", width=1.5), circle(x + 78, y + 57, 3.5, fill=FLOWER_HEART, width=1.5)]
    items += [rect(120, 500, 80, 140, 36, fill=TRUNK, width=3.5), circle(180, 572, 4, fill=BELL, stroke=None),
              line([(376, 90), (376, 640)], stroke="#9aa6a8", width=8)]
    return items


def interlude2():
    g = Grad()
    body = [rect(-400, 0, 1824, 768, fill=g.linear([(0, "#a8d8f0"), (100, "#fff0d8")]), stroke=None),
            sun(940, 46, 34, g), cloud(140, 90, 1.0), cloud(560, 60, 0.8), cloud(760, 170, 0.6, op=0.7),
            cloud(-310, 130, 0.9), cloud(-120, 210, 0.6, op=0.7), cloud(1150, 110, 0.8), cloud(1330, 200, 0.6, op=0.7)]
    save("TR02_FINESTRE_165-cielo", SKY, body, "interlude 2: a clear morning sky, sun and clouds",
         "TR02_FINESTRE_165, its own art (the sky layer)", g)
    body = [wide_hills(420, HILL_FAR, 30, 1.1)] + skyline("#d9c4b0", 470, 11) + skyline("#e6b8a0", 540, 5)
    save("TR02_lontano_165", FAR, body, "interlude 2: the far town over a green hill, roofs in warm pale tones",
         "TR02_lontano_165 (the far layer of interlude 2)")
    save("CASA_con_finestre_166", (-120, -50, 540, 692), house_front(), "interlude 2: the tall house with six balconies "
         "(the shutters are their own clips), a round door", "CASA_con_finestre_166 and CASA_con_finestre2_167")
    # the neighbours either side of the house, and the street on beyond them: the layer slides
    # 240 left, and from frame 518 stands 160 right
    body = []
    for x, w, top, colour, roof in ((-680, 290, 140, "#f8e3b8", "#a94a38"), (-370, 300, 165, WALL_HOUSE, ROOF),
                                    (-40, 300, 150, WALL_HOUSE2, "#b3503c"), (820, 300, 120, WALL_HOUSE, ROOF),
                                    (1140, 290, 160, "#f8e3b8", "#b3503c"), (1450, 300, 135, WALL_HOUSE2, ROOF)):
        body += row_house(x, w, top, colour, roof)
        for wx in (x + 50, x + 170):
            for wy in (top + 60, top + 220):
                body += window(wx, wy, (wx + wy) % 3 == 0)
        body += door(x + w / 2)
    save("TR02_vicini_165", (-700, 20, 2480, 604), body, "interlude 2: the neighbouring houses left and right of the tall house",
         "TR02_vicini_165 (the near layer of interlude 2)")
    g = Grad()
    body = pavement(g, "#e3d3c0", "#c8b6a4", "#b3a090", "#9c96a3", "#7d7888", "#f0e8de")
    save("TR02_strada_165", ROAD, body, "interlude 2: pavement, kerb and road", "TR02_strada_165 (the ground layer of interlude 2)", g)
    # a small tree the cats jump onto at the end of the interlude
    g = Grad()
    items = tree("foglie", g)
    save("TR02_albero_165", (-170, -390, 340, 400), items, "interlude 2: a leafy street tree by the pavement",
         "TR02_albero_165 (art in interlude 2)", g)
    save("PAPPAGALLO_184-ali", (-50, -100, 110, 150), parrot_half(), "the parrot, wings half up (between calm and singing)",
         "PAPPAGALLO_184, ON stretch")


def parrot_half():
    items = parrot("standby")
    items[4] = path("M-8,-44 Q-36,-48 -34,-62 Q-12,-56 8,-40 Z", fill="#2f8a3c", width=3)
    return items


def interlude3():
    g = Grad()
    body = [rect(-400, 0, 1824, 768, fill=g.linear([(0, "#b5e0d0"), (100, "#fdf3d8")]), stroke=None),
            sun(180, 110, 36, g), cloud(520, 80, 0.9), cloud(820, 140, 0.7, op=0.8),
            cloud(-280, 150, 0.8), cloud(1150, 70, 0.8), cloud(1330, 180, 0.6, op=0.8)]
    save("TR03_BOSCO_226-cielo", SKY, body, "interlude 3: a pale green morning sky over the wood",
         "TR03_BOSCO_226 and TR03_BOSCO_BIS_264, their own art (the sky layer)", g)
    body = [wide_hills(400, "#a8d49a", 60, 1.7), wide_hills(470, "#8cc47a", 50, 2.3, 2)]
    for x in range(20 - 95 * 5, 1600, 95):
        i = (x - 20) // 95
        s = 0.6 + 0.25 * ((i * 7) % 4) / 3
        body.append(group([rect(x - 7, 430 - 20 * s, 14, 80, fill="#5e7e4a", stroke=None),
                           blob(x, 410 - 70 * s, 60 * s, 100 * s, seed=x, fill="#5f9c52" if i % 2 else "#6aa657", stroke=None)]))
    save("TR03_lontano_226", FAR, body, "interlude 3: the far wood, hills and soft tree shapes without outlines",
         "TR03_lontano_226 (the far layer of interlude 3)")
    g = Grad()
    # the floor stands still: it spans what the widest window shows
    top = [(x, 488 + 8 * math.sin(x / 90.0)) for x in range(-460, 1500, 60)]
    body = [path(smooth(top) + " L1480,768 L-460,768 Z", fill=g.linear([(0, "#8cc462"), (100, "#5f9a3e")]), stroke=INK, width=3)]
    body += tufts(500, 30, 9) + tufts(600, 26, 4)
    for dx, seed in ((-1024, 6), (1024, 2)):
        body.append(group(tufts(500, 30, seed) + tufts(600, 26, seed + 5), transform=f"translate({dx} 0)"))
    trail = "M-460,706 C-360,700 -280,742 -40,716 C200,690 420,744 640,716 S1100,696 1340,726 S1440,740 1480,730"
    body += [path(trail, stroke="#c9a56a", width=46), path(trail, stroke="#dcbd84", width=34)]
    for x in (-310, -130, 140, 380, 700, 980, 1200, 1370):
        body += [ellipse(x, 680 + (x % 3) * 6, 10, 6, fill="#b8ab98", width=2)]
    save("TR03_terra_226", (-420, 470, 1864, 298), body, "interlude 3: the wood's mossy floor with a sandy path",
         "TR03_terra_226 (the ground layer of interlude 3)", g)
    body = []
    for x, s in ((-320, 0.9), (-170, 1.05), (-20, 1.0), (120, 0.8), (900, 0.9), (1060, 1.1), (1210, 0.85), (1340, 1.0)):
        for k in range(5):
            a = -70 + k * 35
            ex, ey = x + math.cos(math.radians(a - 90)) * 90 * s, 790 + math.sin(math.radians(a - 90)) * 90 * s
            body.append(path(f"M{f(x)},790 Q{f((x + ex) / 2 - 20)},{f((790 + ey) / 2)} {f(ex)},{f(ey)}", stroke=INK, width=13 * s))
            body.append(path(f"M{f(x)},790 Q{f((x + ex) / 2 - 20)},{f((790 + ey) / 2)} {f(ex)},{f(ey)}", stroke="#4f8f3a", width=8 * s))
    save("TR03_felci_226", (-440, 640, 1900, 150), body, "interlude 3: ferns at the lower corners of the stage and of wide windows, in front of all",
         "TR03_felci_226 (the front layer of interlude 3)")

    g = Grad()
    items = tree("foglie", g)
    crown = [it for it in items if "url(#" in it]
    rest = [it for it in items if "url(#" not in it and 'r="7"' not in it]
    thin = rest + [group(crown, opacity=0.55)] + [path("M70,-200 l20,-20 M-70,-210 l-22,-16 M0,-180 l0,-60", stroke=TRUNK_DARK, width=6)]
    thin += [ellipse(-50 + 26 * i, -4, 10, 5, 25 * i, fill="#e0a040", width=2) for i in range(4)]
    save("ALBERO3_219-rado", (-170, -390, 340, 400), thin, "the leafy tree with half its leaves gone, leaves on the ground",
         "ALBERO3_219, after its leaves fell (stop_foglie, OFF)", g)
    save("FOGLIA_220", (-12, -12, 24, 24), [path("M0,-10 Q9,-2 0,10 Q-9,-2 0,-10 Z", fill="#e0a040", width=2),
                                            line([(0, -8), (0, 8)], stroke=INK_SOFT, width=1.5)],
         "a falling leaf", "FOGLIA_220 (the leaves of FOGLIE_220)")
    for clip, hole, who in (("ALBERO_scoia_229", (2, -100), "squirrel"), ("ALBERO_topo_235", (10, -14), "mouse")):
        g = Grad()
        items = tree("tana", g)
        if clip == "ALBERO_topo_235":
            items[-1] = ellipse(10, -14, 13, 11, fill="#3b2618", width=3)
        save(f"{clip}-standby", (-170, -390, 340, 400), items, f"a leafy tree with a hole (a {who} lives there)", f"{clip}, standby", g)
        for pose in ("spunta", "fuori"):
            g = Grad()
            items = tree("tana", g)
            if clip == "ALBERO_topo_235":
                items[-1] = ellipse(10, -14, 13, 11, fill="#3b2618", width=3)
            items += critter(who, hole, pose == "fuori")
            save(f"{clip}-{pose}", (-170, -390, 340, 400), items,
                 f"the tree, its {who} {'out of the hole, waving' if pose == 'fuori' else 'peeping out of the hole'}", f"{clip}, ON and OFF", g)
    save("FUNGO_smalla_239-alto", (-55, -110, 110, 116), [group([mushrooms(3)[0]], transform="scale(0.85 1.15)")],
         "the big mushroom springing up tall after the bounce", "FUNGO_smalla_239, ON")
    for k, clip, vb in ((1, "FUNGHETTI1_242", (-50, -60, 100, 66)), (2, "FUNGHETTI2_252", (-45, -70, 90, 76))):
        save(f"{clip}-standby", vb, mushrooms(k), "little mushrooms", f"{clip}, standby")
        save(f"{clip}-salto", vb, [group(mushrooms(k), transform="translate(0 -8) scale(1.08 1.08)")],
             "the little mushrooms hopping up", f"{clip}, ON")
        save(f"{clip}-giu", vb, [group(mushrooms(k), transform="scale(1.12 0.85)")], "the little mushrooms squashing down", f"{clip}, ON")


def critter(who, hole, out):
    x, y = hole
    c, dark = ("#d9773a", "#a8542a") if who == "squirrel" else ("#b8aaa0", "#8a7c74")
    s = 1.0 if who == "squirrel" else 0.8
    items = []
    if out and who == "squirrel":
        items.append(path(f"M{f(x+10)},{f(y+4)} Q{f(x+50)},{f(y-10)} {f(x+40)},{f(y-50)} Q{f(x+30)},{f(y-70)} {f(x+20)},{f(y-40)}", fill=c, width=3))
    if out and who == "mouse":
        items.append(path(f"M{f(x+12)},{f(y+8)} Q{f(x+50)},{f(y+10)} {f(x+56)},{f(y-8)}", stroke=INK, width=3))
    hy = y - (10 if out else 2) * s
    items += [circle(x - 8 * s, hy - 12 * s, 6 * s, fill=c, width=2.5), circle(x + 8 * s, hy - 12 * s, 6 * s, fill=c, width=2.5),
              circle(x, hy, 12 * s, fill=c, width=3), ellipse(x, hy + 5 * s, 6 * s, 4 * s, fill="#fff1d6", stroke=None),
              circle(x - 4 * s, hy - 2 * s, 2.5 * s, fill=INK, stroke=None), circle(x + 4 * s, hy - 2 * s, 2.5 * s, fill=INK, stroke=None),
              circle(x, hy + 3 * s, 1.8 * s, fill=PINK, stroke=None)]
    if out:
        items += [ellipse(x, hy + 18 * s, 9 * s, 10 * s, fill=c, width=2.5), circle(x + 12 * s, hy + 12 * s, 3.5 * s, fill=dark, width=2)]
    return items


def draw():
    interlude1()
    interlude2()
    interlude3()
    shutters()


def shutters():
    """The shutters as a window (dark or lit) and a roller blind child that the timeline scales
    from the top, so it rolls up and down smoothly instead of jumping between poses."""
    for clip in ("TAPPARELLA_140", "TAPPARELLA_1_144"):
        box = rect(-8, -14, 76, 12, 3, fill=SHUTTER_DARK, width=3)
        for st, lit in (("buia", False), ("accesa", True)):
            save(f"{clip}-{st}", (-14, -20, 88, 104), [box] + window(0, 0, lit, 60, 70),
                 f"a window under its roller-shutter box, {'lit' if lit else 'dark'} (the blind is its own clip)", f"{clip}")
    items = [rect(-2, 0, 64, 72, 2, fill=SHUTTER, width=3)] + [line([(2, k), (58, k)], stroke=SHUTTER_DARK, width=2) for k in range(8, 72, 8)]
    save("TELO_140", (-6, -4, 72, 80), items, "a roller blind, fully down (scaled from its top edge to roll it up)",
         "TELO_140 (the blind child of TAPPARELLA_140 and TAPPARELLA_1_144)")
