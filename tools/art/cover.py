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


def draw():
    g = scenes.Grad()
    body = [rect(0, 0, 1024, 768, fill=g.linear([(0, "#f7a98b"), (55, "#fcd9a8"), (100, "#fdf0d2")]), stroke=None),
            scenes.sun(760, 300, 60, g), scenes.cloud(110, 110, 1.1, "#fff3e6"), scenes.cloud(560, 70, 0.8, "#fff3e6"),
            scenes.hills(470, "#e7c89a", 60, 1.3), scenes.hills(550, "#b9d38c", 50, 2.0, 1.1), scenes.ground(g)] + scenes.tufts(640, 20, 7)
    for x in (40, 990):
        body.append(blob(x, 616, 56, 36, seed=x, fill="#76ac5a", stroke=INK, width=3))
    for x, c in ((120, "#ffffff"), (360, "#ffd45c"), (640, "#f4a0b0"), (900, "#ffffff")):
        body.append(group([circle(x + dx, 700 + dy, 4, fill=c, stroke=None) for dx, dy in ((0, 0), (20, 22), (-24, 36))]))
    save("COPERTINA_1-sfondo", (0, 0, 1024, 768), body, "the cover's evening garden: sunset sky, hills, lawn, two bushes",
         "COPERTINA_1 background (COPERTINA)", g)

    # the publisher's logo: a smiling pine cone on a round badge, its name in paths
    import titles
    for wink in (False, True):
        logo(titles, wink)

    for st in ("spento", "acceso"):
        items, lg = scenes.lamp(st)
        save(f"LAMPIONE_Copertina_42-{st}", (-95, -330, 190, 336), items, f"the cover's lamp post, {'lit' if st == 'acceso' else 'unlit'}",
             f"LAMPIONE_Copertina_42 (lampione_home), {'ON stretch' if st == 'acceso' else 'standby, frame 1'}", lg)
    save("LAMPIONE_Copertina_42-falena", (-20, -16, 40, 32), [scenes.moth_shape(0, 0, 1.4)], "the moth that circles the lit lamp",
         "LAMPIONE_Copertina_42, the moth child (frames 20-80)")

    for look, pressed in (("standby", False), ("premuto", True)):
        items, dy = round_button(64, BUTTON_GREEN, "#5a9a3e", pressed)
        items.append(path(f"M-18,{f(-30+dy)} L34,{f(dy)} L-18,{f(30+dy)} Z", fill=WHITE, width=4))
        save(f"btn_start-{look}", (-80, -80, 160, 160), items, f"the start button, round green with a play arrow ({look})", "btn_start on COPERTINA_1")
    items, _ = round_button(36, "#f29a6a", "#d0734a")
    items += [circle(0, -16, 6, fill=WHITE, width=2.5), rect(-6, -4, 12, 28, 5, fill=WHITE, width=2.5)]
    save("btn_credits", (-46, -46, 92, 92), items, "the credits button: a round coral button with an 'i'", "btn_credits in content_btn_credits_52")
    items = [rect(-330, -230, 660, 460, 30, fill=PAPER, width=4), rect(-318, -218, 636, 436, 24, fill=None, stroke="#f2d2a0", width=4)]
    items.append(paw(0, -150, 2.0, "#f6d8a8"))
    save("parental_gate-pannello", (-340, -240, 680, 480), items, "the parental gate's panel: a cream card with a paw mark",
         "parental_gate (its panel, behind the arrows)")
    for d in ("su", "giu", "sx", "dx"):
        save(f"parental_gate-freccia_{d}", (-52, -52, 104, 110), arrow(d), f"the gate's arrow pointing {d}", "parental_gate, the arrow of direction " + d)
    items, _ = round_button(30, "#e2553f", "#b83c2c")
    items += [line([(-11, -11), (11, 11)], stroke=WHITE, width=7), line([(11, -11), (-11, 11)], stroke=WHITE, width=7)]
    save("btn_exit_credits", (-40, -40, 80, 86), items, "the gate's close button: a red round button with a white cross", "btn_exit_credits")

    for look, pressed, glow in (("standby", False, False), ("premuto", True, False), ("attivo", False, True)):
        items, dy = round_button(36, BUTTON_BLUE, "#3d86bf", pressed, glow)
        items += [path(f"M-20,{f(dy+2)} L0,{f(dy-18)} L20,{f(dy+2)}", fill=None, stroke=WHITE, width=6),
                  rect(-13, dy, 26, 18, 3, fill=WHITE, stroke=None), rect(-4, dy + 8, 8, 10, 2, fill=BUTTON_BLUE, stroke=None)]
        what = {"standby": "at rest", "premuto": "pressed", "attivo": "waiting for the second tap, glowing"}[look]
        save(f"bottone_home-{look}", (-52, -52, 104, 110), items, f"the home button, a blue round button with a house ({what})", "bottone_home (home button)")
    for look, pressed, glow in (("standby", False, True), ("premuto", True, False)):
        items, dy = round_button(46, BUTTON, BUTTON_DARK, pressed, glow)
        items.append(paw(0, dy, 1.3, WHITE))
        save(f"btn_attivo-{look}", (-62, -62, 124, 130), items, f"the start control: a golden button with a white paw ({look})",
             "btn_attivo in every chapter (the active cat tries)")
