"""Shared drawing helpers: the palette, SVG documents and the drawing index.

Every drawing is a self-contained SVG whose viewBox is the clip's local space,
(0, 0) the registration point, y down. Only what the player's rasterizer draws
is used: paths and basic shapes, transforms on groups, linear and radial
gradients with percentage stops; no text, filters, clipping, CSS or <use>.
"""
import math
import os

ART_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

# The palette (assets/STYLE.md lists the same values).
INK = "#4a3226"          # every outline: warm dark brown, never black
INK_SOFT = "#7a5a48"     # inner lines, whiskers
PAPER = "#fff8ec"
GINGER = "#ee9645"       # big cat
GINGER_DARK = "#c8692c"
GINGER_LIGHT = "#fbc98a"
CREAM = "#fff1d6"
KIT = "#a9b7cc"          # kitten: soft blue-grey
KIT_DARK = "#7f8fa8"
KIT_LIGHT = "#dfe6f0"
WHITE = "#ffffff"
PINK = "#f4a0b0"
NOSE_BIG = "#d9736c"
EYE_BIG = "#8cc04a"      # green eyes
EYE_KIT = "#5fb3e6"      # blue eyes
COLLAR = "#e0483c"
BELL = "#f6c744"
SKY_TOP = "#9fd4ef"
SKY_LOW = "#fdf0d2"
HILL_FAR = "#b7dca0"
HILL_MID = "#9ccc76"
GRASS = "#86bf5a"
GRASS_DARK = "#679f44"
BRICK = "#d9865f"
BRICK_DARK = "#b9643f"
BRICK_LIGHT = "#eaa680"
MORTAR = "#f3dcc0"
STONE = "#cdbfae"
FLOWER_BLUE = "#5f8fe0"
FLOWER_BLUE_DARK = "#3f6cc0"
FLOWER_HEART = "#ffd45c"
LEAF = "#6fae4a"
TRUNK = "#9a6a45"
TRUNK_DARK = "#764e31"
WALL_HOUSE = "#f6d7a8"
WALL_HOUSE2 = "#f2bfa0"
ROOF = "#c65a45"
WIN_DARK = "#4f5f86"
WIN_LIT = "#ffe07a"
LAMP_METAL = "#3e5a66"
LAMP_GLOW = "#fff0a0"
SHUTTER = "#6aa38c"
SHUTTER_DARK = "#4d826d"
MUSH_RED = "#e2553f"
NIGHT_TOP = "#34406e"
NIGHT_LOW = "#7d6f9e"
BUTTON = "#f7b733"
BUTTON_DARK = "#d48a18"
BUTTON_GREEN = "#7cc35a"
BUTTON_BLUE = "#5aa9e0"
SIGN_WOOD = "#c99561"

INDEX = []  # (file, what, viewBox, meant for)


def f(v):
    """A number as short SVG text."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def style(fill=None, stroke=INK, width=3.0, extra=""):
    s = f'fill="{fill or "none"}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + (" " + extra if extra else "")


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {style(**kw)}/>'


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t} {style(**kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    rr = f' rx="{f(r)}" ry="{f(r)}"' if r else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{rr} {style(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}" {style(**kw)}/>'


def poly(points, **kw):
    return f'<polygon points="{pts(points)}" {style(**kw)}/>'


def line(points, **kw):
    return f'<polyline points="{pts(points)}" {style(**kw)}/>'


def group(items, transform=None, opacity=None):
    a = f' transform="{transform}"' if transform else ""
    if opacity is not None:
        a += f' opacity="{f(opacity)}"'
    return f"<g{a}>" + "".join(items) + "</g>"


def limb(points, width, colour, outline=INK, ow=3.0):
    """A soft rounded limb or tail: an outline stroke under a colour stroke."""
    d = smooth(points)
    return (f'<path d="{d}" fill="none" stroke="{outline}" stroke-width="{f(width + 2 * ow)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def smooth(points, closed=False):
    """A Catmull-Rom curve through the points, as cubic Beziers."""
    p = list(points)
    if len(p) == 2:
        return f"M{f(p[0][0])},{f(p[0][1])} L{f(p[1][0])},{f(p[1][1])}"
    if closed:
        p = [p[-1]] + p + [p[0], p[1]]
    else:
        p = [p[0]] + p + [p[-1]]
    d = f"M{f(p[1][0])},{f(p[1][1])}"
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])},{f(c1[1])} {f(c2[0])},{f(c2[1])} {f(p2[0])},{f(p2[1])}"
    return d + (" Z" if closed else "")


def blob(cx, cy, rx, ry, n=9, wobble=0.12, seed=1, **kw):
    """A soft irregular closed shape (bushes, clouds, leaves)."""
    ps = []
    for i in range(n):
        a = 2 * math.pi * i / n
        w = 1 + wobble * math.sin(seed * 7.3 + i * 2.1) 
        ps.append((cx + rx * w * math.cos(a), cy + ry * w * math.sin(a)))
    return path(smooth(ps, closed=True), **kw)


class Grad:
    """Gradient definitions collected per document."""

    def __init__(self):
        self.defs = []
        self.n = 0

    def linear(self, stops, x2="0%", y2="100%"):
        self.n += 1
        gid = f"g{self.n}"
        s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx="50%", cy="50%", r="50%"):
        self.n += 1
        gid = f"g{self.n}"
        s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{op}"/>' for o, c, op in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"


def save(name, viewbox, body, what, meant_for, grad=None):
    x, y, w, h = viewbox
    vb = f"{f(x)} {f(y)} {f(w)} {f(h)}"
    defs = f"<defs>{''.join(grad.defs)}</defs>" if grad and grad.defs else ""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{vb}" width="{f(w)}" height="{f(h)}">'
           f"{defs}{''.join(body) if isinstance(body, list) else body}</svg>\n")
    os.makedirs(ART_DIR, exist_ok=True)
    with open(os.path.join(ART_DIR, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(svg)
    INDEX.append((name + ".svg", what, vb, meant_for))
