"""The cover page and its controls, the gate, the home button and btn_attivo."""
import math

from lib import *
import scenes
import cats


def paw(x, y, s, colour):
    return group([ellipse(x, y + 6 * s, 13 * s, 11 * s, fill=colour, stroke=None)] +
                 [ellipse(x + dx * s, y + dy * s, 5 * s, 6 * s, fill=colour, stroke=None) for dx, dy in ((-14, -8), (-5, -16), (6, -16), (15, -8))])


def round_button(r, colour, dark, pressed=False, glow=False):
    items = []
    if glow:
        items.append(circle(0, 0, r + 12, fill="#fff3a0", stroke="#f6c744", width=4, extra='opacity="0.8"'))
    dy = 4 if pressed else 0
    if not pressed:
        items.append(circle(0, 6, r, fill=dark, width=3.5))
    items.append(circle(0, dy, r, fill=colour, width=3.5))
    items.append(ellipse(-r * 0.2, dy - r * 0.45, r * 0.55, r * 0.28, fill=WHITE, stroke=None, extra='opacity="0.35"'))
    return items, dy


def arrow(direction):
    a = {"su": -90, "giu": 90, "sx": 180, "dx": 0}[direction]
    items, _ = round_button(44, BUTTON_GREEN, "#5a9a3e")
    items.append(group([path("M-20,-10 L4,-10 L4,-24 L26,0 L4,24 L4,10 L-20,10 Z", fill=WHITE, width=3.5)], transform=f"rotate({a})"))
    return items


def logo(titles, wink):
    g = Grad()
    items = [circle(0, 0, 150, fill=g.radial([(0, "#fff8e6", 1), (100, "#fbe2b0", 1)]), width=5)]
    items.append(ellipse(0, -10, 58, 82, fill="#a8683a", width=4))
    for row in range(6):
        n = (2, 3, 4, 4, 3, 2)[row]
        for k in range(n):
            x = (k - (n - 1) / 2) * 30
            y = -74 + row * 24
            items.append(path(f"M{f(x-16)},{f(y)} Q{f(x-14)},{f(y+20)} {f(x)},{f(y+24)} Q{f(x+14)},{f(y+20)} {f(x+16)},{f(y)} "
                              f"Q{f(x)},{f(y+8)} {f(x-16)},{f(y)} Z", fill="#c98552" if (row + k) % 2 else "#d99a62", width=2.5))
    items += [path("M-6,-96 Q0,-120 16,-126", stroke=LEAF, width=6), ellipse(20, -124, 12, 6, -20, fill=LEAF, width=2.5),
              ellipse(0, 10, 30, 24, fill="#f6d7a8", width=3),
              circle(-11, 5, 4.5, fill=INK, stroke=None), circle(-9, 3, 1.5, fill=WHITE, stroke=None),
              (path("M5,6 Q11,0 17,6", width=3) if wink else circle(11, 5, 4.5, fill=INK, stroke=None)),
              ellipse(-20, 16, 5, 3, fill=PINK, stroke=None), ellipse(20, 16, 5, 3, fill=PINK, stroke=None),
              path("M-9,18 Q0,27 9,18", width=3)]
    items += titles.text_block(["Zirbolo"], "latin", 52, 220, BUTTON_DARK, INK, 6, cy=92)
    if wink:
        items.append(path("M60,-70 l10,-10 M72,-52 l14,-4 M54,-86 l2,-14", width=3.5))
        save("logo_zirbolo-occhiolino", (-160, -160, 320, 320), items, "the logo winking, with a sparkle: the jingle moment",
             "logo_zirbolo on COPERTINA_1, around frame 36 (the jingle)", g)
    else:
        save("logo_zirbolo", (-160, -160, 320, 320), items, "the publisher's logo: a smiling pine cone on a cream badge, with its name",
             "logo_zirbolo on COPERTINA_1 (frames 1-81)", g)


# The cover is seen on screens up to about 2.2 : 1 wide, the stage (0..1024) in the middle:
# its sky and garden run past both sides of the stage.
WIDE = (-340, 0, 1704, 768)
X0, X1 = WIDE[0] - 20, WIDE[0] + WIDE[2] + 20


def wide_hills(y, colour, amp, waves, phase=0.0):
    ps = [(x, y - amp * (0.6 + 0.4 * math.sin(phase + x / 1024 * waves * 2 * math.pi))) for x in range(X0, X1 + 80, 80)]
    return path(smooth(ps) + f" L{X1},768 L{X0},768 Z", fill=colour, stroke=None)


def wide_ground(g, y=scenes.GROUND_Y):
    top = [(x, y + 6 * math.sin(x / 70.0)) for x in range(X0, X1 + 60, 60)]
    return path(smooth(top) + f" L{X1},768 L{X0},768 Z", fill=g.linear([(0, GRASS), (100, GRASS_DARK)]), stroke=INK, width=3)


def wide_tufts(y):
    return [group(scenes.tufts(y, 20, 7), transform=f"translate({dx},0)") for dx in (-1024, 0, 1024)]


def draw():
    # The sky stays put behind everything; the garden is its own layer, so that the
    # cover can rise into view from the sky (the descents back from the story).
    g = scenes.Grad()
    body = [rect(*WIDE, fill=g.linear([(0, "#f7a98b"), (55, "#fcd9a8"), (100, "#fdf0d2")]), stroke=None),
            scenes.sun(700, 390, 55, g), scenes.cloud(-220, 150, 0.9, "#fff3e6"), scenes.cloud(110, 110, 1.1, "#fff3e6"),
            scenes.cloud(560, 70, 0.8, "#fff3e6"), scenes.cloud(1180, 130, 1.0, "#fff3e6")]
    save("COPERTINA_1-cielo", WIDE, body, "the cover's sunset sky with the sun and clouds, wider than the stage",
         "COPERTINA_1 (the sky behind the title, the main page and the descents)", g)
    g = scenes.Grad()
    body = [wide_hills(470, "#e7c89a", 60, 1.3), wide_hills(550, "#b9d38c", 50, 2.0, 1.1), wide_ground(g)] + wide_tufts(640)
    for x in (-250, 40, 990, 1280):
        body.append(blob(x, 616, 56, 36, seed=x % 997, fill="#76ac5a", stroke=INK, width=3))
    for x, c in ((-200, "#f4a0b0"), (120, "#ffffff"), (360, "#ffd45c"), (640, "#f4a0b0"), (900, "#ffffff"), (1200, "#ffd45c")):
        body.append(group([circle(x + dx, 700 + dy, 4, fill=c, stroke=None) for dx, dy in ((0, 0), (20, 22), (-24, 36))]))
    save("SFONDO_Copertina_40", WIDE, body, "the cover's garden: hills, lawn, two bushes, flowers (clear sky), wider than the stage",
         "SFONDO_Copertina_40 (sfondo on COPERTINA_1, over the sky)", g)
    save("COPERTINA_1-velo", WIDE, [rect(*WIDE, fill=INK, stroke=None, extra='opacity="0.35"')],
         "a soft dark veil over the whole screen", "the veil behind the parental gate's panel (COPERTINA_1, frames 485-489)")
    g = scenes.Grad()
    body = [rect(*WIDE, fill=g.radial([(0, "#fffaf0", 1), (100, "#f6dfb8", 1)]), stroke=None)]
    save("COPERTINA_1-logo", WIDE, body, "a warm cream card behind the publisher's logo", "CARTONCINO_logo_3 (cartoncino on COPERTINA_1, frames 1-110: behind the logo, fading as the title arrives)", g)

    # the publisher's logo: a smiling pine cone on a round badge, its name in paths
    import titles
    for wink in (False, True):
        logo(titles, wink)

    for st in ("spento", "acceso"):
        items, lg = scenes.lamp(st)
        save(f"LAMPIONE_Copertina_42-{st}", (-95, -330, 190, 336), items, f"the cover's lamp post, {'lit' if st == 'acceso' else 'unlit'}",
             f"LAMPIONE_Copertina_42 (lampione_home), {'ON stretch' if st == 'acceso' else 'standby, frame 1'}", lg)
    save("LAMPIONE_Copertina_42-falena", (-20, -16, 40, 32), [scenes.moth_shape(0, 0, 1.4)], "the moth that circles the lit lamp",
         "FALENA_Copertina_43 (falena in LAMPIONE_Copertina_42, frames 2-80)")

    for look, pressed in (("standby", False), ("premuto", True)):
        items, dy = round_button(64, BUTTON_GREEN, "#5a9a3e", pressed)
        items.append(path(f"M-18,{f(-30+dy)} L34,{f(dy)} L-18,{f(30+dy)} Z", fill=WHITE, width=4))
        save(f"btn_start-{look}", (-80, -80, 160, 160), items, f"the start button, round green with a play arrow ({look})", "btn_start on COPERTINA_1")
    items, _ = round_button(36, "#f29a6a", "#d0734a")
    items += [circle(0, -16, 6, fill=WHITE, width=2.5), rect(-6, -4, 12, 28, 5, fill=WHITE, width=2.5)]
    save("btn_credits", (-46, -46, 92, 92), items, "the credits button: a round coral button with an 'i'", "btn_credits in content_btn_credits_52")
    # The gate's panel shows one arrow, drawn large, with a trail of dots behind it that
    # tells the grown-up to drag the finger that way.
    for n, (d, word) in enumerate((("dx", "destra"), ("giu", "giu"), ("sx", "sinistra"), ("su", "su")), 1):
        a = {"su": -90, "giu": 90, "sx": 180, "dx": 0}[d]
        items = [rect(-330, -230, 660, 460, 30, fill=PAPER, width=4), rect(-318, -218, 636, 436, 24, fill=None, stroke="#f2d2a0", width=4)]
        items.append(paw(-250, -150, 1.2, "#f6d8a8"))
        ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
        cy = 20
        items += [circle((-150 + k * 34) * ux, cy + (-150 + k * 34) * uy, 6 + k * 1.5, fill="#cfe6bf", stroke=None) for k in range(4)]
        items.append(group(arrow(d), transform=f"translate({f(60 * ux)},{f(cy + 60 * uy)}) scale(1.9)"))
        save(f"PARENTAL_GATE_50-{word}", (-340, -240, 680, 480), items, f"the parental gate's panel: a cream card, a large arrow pointing {d}",
             f"PARENTAL_GATE_50 (parental_gate), frame {n}")
    items, _ = round_button(30, "#e2553f", "#b83c2c")
    items += [line([(-11, -11), (11, 11)], stroke=WHITE, width=7), line([(11, -11), (-11, 11)], stroke=WHITE, width=7)]
    save("btn_exit_credits", (-40, -40, 80, 86), items, "the gate's close button: a red round button with a white cross", "btn_exit_credits")

    HOME_SHIFT = 30
    for look, pressed, glow in (("standby", False, False), ("premuto", True, False), ("attivo", False, True)):
        items, dy = round_button(36, BUTTON_BLUE, "#3d86bf", pressed, glow)
        items += [path(f"M-20,{f(dy+2)} L0,{f(dy-18)} L20,{f(dy+2)}", fill=None, stroke=WHITE, width=6),
                  rect(-13, dy, 26, 18, 3, fill=WHITE, stroke=None), rect(-4, dy + 8, 8, 10, 2, fill=BUTTON_BLUE, stroke=None)]
        what = {"standby": "at rest", "premuto": "pressed", "attivo": "waiting for the second tap, glowing"}[look]
        # The story places the button 30 units left of the cover's credits button; drawn
        # that far right of its point it stands where the credits button stood, inside the screen.
        save(f"bottone_home-{look}", (-52 + HOME_SHIFT, -52, 104, 110), [group(items, transform=f"translate({HOME_SHIFT},0)")],
             f"the home button, a blue round button with a house ({what}), drawn {HOME_SHIFT} units right of its point",
             "bottone_home (home button)")
    for look, pressed, glow in (("standby", False, True), ("premuto", True, False)):
        items, dy = round_button(46, BUTTON, BUTTON_DARK, pressed, glow)
        items.append(paw(0, dy, 1.3, WHITE))
        save(f"btn_attivo-{look}", (-62, -62, 124, 130), items, f"the start control: a golden button with a white paw ({look})",
             "btn_attivo in every chapter (the active cat tries)")
