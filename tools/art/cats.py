"""The two cats, side view facing right, one drawing per pose.

A cat is built from the same parts in every pose: tail, far legs (a shade
darker), one body silhouette (outline drawn under the fills, so overlapping
parts read as one shape), belly patch and markings, near legs, head. A pose is
a handful of numbers: where the body sits and leans, where each foot is, how
the tail curves and what the face does.
"""
import math

from lib import *

BIG = dict(name="big", rx=84, ry=42, leg=58, lw=19, hr=44, tw=15, ow=3.2,
           coat=GINGER, dark=GINGER_DARK, light=GINGER_LIGHT, belly=CREAM, paw=CREAM,
           tailtip=GINGER_DARK, eye=EYE_BIG, nose=NOSE_BIG, ear_in=PINK, eye_r=0.19,
           view=(-165, -265, 335, 275))
KIT = dict(name="kit", rx=38, ry=24, leg=27, lw=11, hr=32, tw=8, ow=2.4,
           coat=KIT, dark=KIT_DARK, light=KIT_LIGHT, belly=WHITE, paw=WHITE,
           tailtip=WHITE, eye=EYE_KIT, nose=PINK, ear_in=PINK, eye_r=0.25,
           view=(-95, -160, 190, 168))


def rot(p, a, c=(0, 0)):
    r = math.radians(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(r) - y * math.sin(r), c[1] + x * math.sin(r) + y * math.cos(r))


def add(p, q, k=1.0):
    return (p[0] + q[0] * k, p[1] + q[1] * k)


def eyes(P, hc, r, kind, look=(0, 0)):
    out = []
    er = r * P["eye_r"]
    for ex in (-0.05, 0.42):
        c = (hc[0] + ex * r, hc[1] - 0.08 * r)
        if kind in ("open", "wide"):
            k = 1.25 if kind == "wide" else 1.0
            out.append(ellipse(c[0], c[1], er * 0.9 * k, er * 1.1 * k, fill=WHITE, stroke=INK, width=P["ow"] * 0.7))
            ic = (c[0] + look[0] * er * 0.35, c[1] + look[1] * er * 0.35)
            out.append(circle(ic[0], ic[1], er * 0.72, fill=P["eye"], stroke=None))
            out.append(ellipse(ic[0], ic[1], er * 0.34 * (1.25 if kind == "wide" else 1), er * 0.58, fill=INK, stroke=None))
            out.append(circle(ic[0] + er * 0.25, ic[1] - er * 0.35, er * 0.22, fill=WHITE, stroke=None))
        elif kind == "happy":  # closed, smiling: upward arcs
            out.append(path(f"M{f(c[0]-er)},{f(c[1]+er*0.3)} Q{f(c[0])},{f(c[1]-er*0.9)} {f(c[0]+er)},{f(c[1]+er*0.3)}",
                            width=P["ow"] * 0.9))
        elif kind == "closed":  # shut tight: downward arcs
            out.append(path(f"M{f(c[0]-er)},{f(c[1])} Q{f(c[0])},{f(c[1]+er*0.8)} {f(c[0]+er)},{f(c[1])}",
                            width=P["ow"] * 0.9))
        elif kind == "sleepy":
            out.append(ellipse(c[0], c[1], er * 0.9, er * 1.1, fill=WHITE, stroke=INK, width=P["ow"] * 0.7))
            out.append(circle(c[0] + look[0] * er * 0.3, c[1] + er * 0.3, er * 0.6, fill=P["eye"], stroke=None))
            out.append(path(f"M{f(c[0]-er*0.95)},{f(c[1])} L{f(c[0]+er*0.95)},{f(c[1])} "
                            f"A{f(er*0.9)},{f(er*1.1)} 0 0 0 {f(c[0]-er*0.95)},{f(c[1])} Z",
                            fill=P["coat"], width=P["ow"] * 0.7))
    return out


def mouth(P, hc, r, kind):
    m = (hc[0] + 0.2 * r, hc[1] + 0.33 * r)
    w = P["ow"] * 0.8
    if kind == "smile":
        return [path(f"M{f(m[0]-0.17*r)},{f(m[1]+0.02*r)} Q{f(m[0]-0.08*r)},{f(m[1]+0.14*r)} {f(m[0])},{f(m[1])} "
                     f"Q{f(m[0]+0.08*r)},{f(m[1]+0.14*r)} {f(m[0]+0.17*r)},{f(m[1]+0.02*r)}", width=w)]
    if kind in ("meow", "o", "yawn"):
        rx, ry = {"meow": (0.12, 0.14), "o": (0.08, 0.09), "yawn": (0.17, 0.26)}[kind]
        c = (m[0], m[1] + ry * r * 0.9)
        return [ellipse(c[0], c[1], rx * r, ry * r, fill="#7b2e2e", stroke=INK, width=w),
                ellipse(c[0], c[1] + ry * r * 0.5, rx * r * 0.7, ry * r * 0.4, fill=PINK, stroke=None)]
    return [line([(m[0] - 0.1 * r, m[1] + 0.04 * r), (m[0] + 0.1 * r, m[1] + 0.04 * r)], width=w)]


def head(P, hc, tilt, face):
    r = P["hr"]
    ow = P["ow"]
    big = P["name"] == "big"
    items = []
    ears_back = face.get("ears") == "back"
    # ears: rounded triangles, pink inside
    for ex, lean in ((-0.48, -14), (0.34, 12)):
        base = (hc[0] + ex * r, hc[1] - 0.62 * r)
        h = r * (0.62 if big else 0.72)
        la = lean + (-38 if ears_back else 0)
        tip = add(base, rot((0, -h), la))
        l = add(base, rot((-0.34 * r, 0.12 * r), la))
        rr = add(base, rot((0.34 * r, 0.12 * r), la))
        items.append(path(f"M{f(l[0])},{f(l[1])} Q{f(tip[0]-0.08*r)},{f(tip[1]-0.05*r)} {f(tip[0])},{f(tip[1])} "
                          f"Q{f(tip[0]+0.08*r)},{f(tip[1]-0.05*r)} {f(rr[0])},{f(rr[1])} Z", fill=P["coat"], width=ow))
        il = add(base, rot((-0.18 * r, 0.02 * r), la))
        ir = add(base, rot((0.18 * r, 0.02 * r), la))
        it = add(base, rot((0, -h * 0.62), la))
        items.append(path(f"M{f(il[0])},{f(il[1])} Q{f(it[0])},{f(it[1]-0.05*r)} {f(it[0])},{f(it[1])} "
                          f"Q{f(it[0])},{f(it[1]-0.05*r)} {f(ir[0])},{f(ir[1])} Z", fill=P["ear_in"], stroke=None))
    # head: a round skull with fuller cheeks
    items.append(ellipse(hc[0], hc[1], r * 1.02, r * 0.9, fill=P["coat"], width=ow))
    if big:  # cheek tufts
        items.append(path(f"M{f(hc[0]-0.95*r)},{f(hc[1]+0.15*r)} l{f(-0.14*r)},{f(0.12*r)} l{f(0.16*r)},{f(0.06*r)} "
                          f"l{f(-0.08*r)},{f(0.14*r)} l{f(0.22*r)},{f(-0.02*r)}", fill=P["coat"], width=ow * 0.8))
        # the tabby M on the forehead
        for dx, h in ((-0.1, 0.3), (0.12, 0.36), (0.34, 0.3)):
            items.append(line([(hc[0] + dx * r, hc[1] - 0.86 * r), (hc[0] + dx * r + 0.02 * r, hc[1] - (0.86 - h) * r)],
                              stroke=P["dark"], width=ow * 1.6))
    else:  # the kitten's white blaze
        items.append(path(f"M{f(hc[0]+0.1*r)},{f(hc[1]-0.55*r)} Q{f(hc[0]+0.24*r)},{f(hc[1]-0.1*r)} "
                          f"{f(hc[0]+0.2*r)},{f(hc[1]+0.1*r)} L{f(hc[0]+0.14*r)},{f(hc[1]+0.1*r)} "
                          f"Q{f(hc[0]+0.08*r)},{f(hc[1]-0.2*r)} {f(hc[0]+0.1*r)},{f(hc[1]-0.55*r)} Z", fill=WHITE, stroke=None))
    # muzzle, cheeks, nose
    items.append(ellipse(hc[0] + 0.06 * r, hc[1] + 0.36 * r, 0.22 * r, 0.16 * r, fill=P["belly"], stroke=None))
    items.append(ellipse(hc[0] + 0.36 * r, hc[1] + 0.36 * r, 0.22 * r, 0.16 * r, fill=P["belly"], stroke=None))
    items.append(ellipse(hc[0] - 0.3 * r, hc[1] + 0.28 * r, 0.12 * r, 0.07 * r, fill=PINK, stroke=None, extra='opacity="0.7"'))
    items.append(ellipse(hc[0] + 0.72 * r, hc[1] + 0.28 * r, 0.1 * r, 0.07 * r, fill=PINK, stroke=None, extra='opacity="0.7"'))
    items += eyes(P, hc, r, face.get("eyes", "open"), face.get("look", (0.3, 0)))
    items += mouth(P, hc, r, face.get("mouth", "smile"))
    n = (hc[0] + 0.2 * r, hc[1] + 0.2 * r)
    items.append(path(f"M{f(n[0]-0.1*r)},{f(n[1]-0.06*r)} L{f(n[0]+0.1*r)},{f(n[1]-0.06*r)} L{f(n[0])},{f(n[1]+0.07*r)} Z",
                      fill=P["nose"], width=ow * 0.6))
    # whiskers
    for side in (-1, 1):
        for k in (-1, 0, 1):
            x0 = n[0] + side * 0.28 * r
            y0 = n[1] + 0.12 * r + k * 0.06 * r
            items.append(path(f"M{f(x0)},{f(y0)} q{f(side*0.3*r)},{f(-0.05*r+k*0.04*r)} {f(side*0.55*r)},{f(k*0.12*r-0.02*r)}",
                              stroke=INK_SOFT, width=ow * 0.45))
    return [group(items, transform=f"rotate({f(tilt)} {f(hc[0])} {f(hc[1])})")] if tilt else items


def leg(P, top, foot, bend, colour, paw):
    lw = P["lw"]
    knee = ((top[0] + foot[0]) / 2 + bend * P["leg"], (top[1] + foot[1]) / 2)
    stop = (foot[0], foot[1] - lw * 0.35)
    out = [limb([top, knee, stop], lw, colour, ow=P["ow"])]
    out.append(ellipse(foot[0] + lw * 0.25, foot[1] - lw * 0.38, lw * 0.72, lw * 0.45, fill=paw, width=P["ow"]))
    return out


def cat(P, pose):
    """All the shapes of one cat in one pose."""
    s = pose.get
    rx, ry, L = P["rx"], P["ry"], P["leg"]
    lift = s("lift", 0) * L
    crouch = s("crouch", 0)
    a = s("angle", 0)
    bc = (s("bx", 0) * rx, -(L * (1 - crouch) + ry * 0.45) - lift)
    if pose.get("seated"):
        bc = (s("bx", 0) * rx, -(0.34 * rx + 1.25 * ry))
    body_pt = lambda lx, ly: rot((bc[0] + lx * rx, bc[1] + ly * ry), a, bc)
    seated = s("seated", False)

    # attach points
    fn, ff = body_pt(0.55, 0.3), body_pt(0.38, 0.3)
    rn, rf = body_pt(-0.52, 0.3), body_pt(-0.68, 0.3)
    feet = s("feet", {})
    ground = -lift

    def foot(name, top, dx=0.0):
        d = feet.get(name, (0, 0))
        return (top[0] + dx * rx + d[0] * L, ground - d[1] * L)

    items = []
    # tail
    tail = s("tail", [(-0.3, -0.6), (-0.45, -1.3), (-0.2, -1.8)])
    tb = body_pt(-0.92, -0.2)
    if s("seated", False):
        tb = (body_pt(-0.55, 0)[0] - rx * 0.4, -ry * 0.4)
    tp = [tb] + [(tb[0] + x * L, tb[1] + y * L) for x, y in tail]
    tw = P["tw"] * s("tailpuff", 1)
    items.append(limb(tp, tw, P["coat"], ow=P["ow"]))
    tip = tp[-2:]
    tipmid = ((tip[0][0] * 0.4 + tip[1][0] * 0.6), (tip[0][1] * 0.4 + tip[1][1] * 0.6))
    items.append(f'<path d="{smooth([tipmid, tip[1]])}" fill="none" stroke="{P["tailtip"]}" stroke-width="{f(tw)}" stroke-linecap="round"/>')

    far = P["dark"] if P["name"] == "big" else KIT_DARK
    farpaw = P["light"] if P["name"] == "big" else KIT_LIGHT
    if seated:
        # far front leg, then the sitting body: a tilted torso over a round haunch
        items += leg(P, ff, (ff[0] + 0.05 * rx, 0), 0.0, far, farpaw)
    else:
        items += leg(P, ff, foot("ff", ff), -0.06, far, farpaw)
        items += leg(P, rf, foot("rf", rf, 0.05), 0.16, far, farpaw)

    hd = s("head", (0.18, -0.55))
    neck = body_pt(0.95, -0.85)
    hc = (neck[0] + hd[0] * P["hr"] * 2, neck[1] + hd[1] * P["hr"] * 2)
    # body silhouette: outline pass, then fill pass
    shapes = [("e", bc[0], bc[1], rx, ry, a)]
    nm = ((neck[0] * 0.55 + hc[0] * 0.45), (neck[1] * 0.55 + hc[1] * 0.45))
    shapes.append(("e", nm[0], nm[1], P["hr"] * 0.72, P["hr"] * 0.8, 0))
    shapes.append(("e", *body_pt(0.55, -0.05), rx * 0.5, ry * 0.95, a))  # chest
    haunch = body_pt(-0.55, 0.05)
    if seated:
        shapes.append(("e", haunch[0], -ry * 1.2, rx * 0.62, ry * 1.2, 0))
    else:
        shapes.append(("e", haunch[0], haunch[1], rx * 0.42, ry * 0.95, a))
    if s("arch", 0):
        top = body_pt(0, -0.7)
        shapes.append(("e", top[0], top[1] - s("arch") * ry, rx * 0.6, ry * 0.7, a))
    ow = P["ow"]
    for _, x, y, ex, ey, an in shapes:
        items.append(ellipse(x, y, ex, ey, an, fill=INK, stroke=INK, width=ow * 2))
    for _, x, y, ex, ey, an in shapes:
        items.append(ellipse(x, y, ex, ey, an, fill=P["coat"], stroke=None))
    # belly / bib
    bib = body_pt(0.62, 0.25)
    items.append(ellipse(bib[0], bib[1], rx * 0.3, ry * 0.55, a + 15, fill=P["belly"], stroke=None))
    # markings: tabby stripes on the big cat's back, a soft saddle on the kitten
    if P["name"] == "big":
        for lx in (-0.55, -0.25, 0.05, 0.35):
            p0, p1 = body_pt(lx, -0.98), body_pt(lx - 0.06, -0.45)
            items.append(line([p0, p1], stroke=P["dark"], width=ow * 2.4))
        for lx in (-0.78, -0.66):
            p0, p1 = body_pt(lx, -0.7), body_pt(lx - 0.02, -0.2)
            items.append(line([p0, p1], stroke=P["dark"], width=ow * 2))
    else:
        sd = body_pt(-0.2, -0.55)
        items.append(ellipse(sd[0], sd[1], rx * 0.45, ry * 0.3, a, fill=KIT_DARK, stroke=None, extra='opacity="0.55"'))

    # near legs
    if seated:
        rear_foot = (haunch[0] + rx * 0.45, 0)
        hx = haunch[0]
        items.append(path(f"M{f(hx - rx*0.35)},{f(-ry*0.5)} Q{f(hx)},{f(-ry*2.1)} {f(hx + rx*0.42)},{f(-ry*0.9)}",
                          stroke=INK_SOFT, width=ow))
        items.append(ellipse(rear_foot[0], -P["lw"] * 0.38, P["lw"] * 0.95, P["lw"] * 0.45, fill=P["paw"], width=ow))
        items += leg(P, fn, (fn[0] + 0.1 * rx, 0), -0.02, P["coat"], P["paw"])
    else:
        items += leg(P, rn, foot("rn", rn, 0.05), 0.16, P["coat"], P["paw"])
        items += leg(P, fn, foot("fn", fn), -0.06, P["coat"], P["paw"])

    # head
    if P["name"] == "kit":
        # collar and bell sit at the neck, under the head
        cc = (hc[0] - 0.15 * P["hr"], hc[1] + 0.85 * P["hr"])
        items.append(ellipse(cc[0], cc[1], P["hr"] * 0.62, P["hr"] * 0.16, -20, fill=COLLAR, width=ow * 0.8))
        items.append(circle(cc[0] + P["hr"] * 0.25, cc[1] + P["hr"] * 0.2, P["hr"] * 0.14, fill=BELL, width=ow * 0.7))
    items += head(P, hc, s("tilt", 0), s("face", {}))
    for extra in s("extras", []):
        items.append(extra(P, hc))
    return items


def sc(P, pose):
    """A pose squashed or stretched about the registration point."""
    items = cat(P, pose)
    sx, sy = pose.get("scale", (1, 1))
    if (sx, sy) != (1, 1):
        return [group(items, transform=f"scale({f(sx)} {f(sy)})")]
    return items


def zzz(P, hc):  # a small purr mark
    r = P["hr"]
    return group([path(f"M{f(hc[0]+1.1*r)},{f(hc[1]-0.9*r)} q{f(0.15*r)},{f(-0.15*r)} {f(0.3*r)},0 "
                       f"t{f(0.3*r)},0", stroke=INK_SOFT, width=P["ow"] * 0.8),
                  path(f"M{f(hc[0]+1.2*r)},{f(hc[1]-0.6*r)} q{f(0.12*r)},{f(-0.12*r)} {f(0.24*r)},0 "
                       f"t{f(0.24*r)},0", stroke=INK_SOFT, width=P["ow"] * 0.8)])


def note(P, hc):  # a meow mark
    r = P["hr"]
    x, y = hc[0] + 1.2 * r, hc[1] - 0.5 * r
    return group([line([(x, y - 0.1 * r), (x + 0.45 * r, y - 0.35 * r)], width=P["ow"]),
                  line([(x + 0.1 * r, y + 0.15 * r), (x + 0.55 * r, y + 0.05 * r)], width=P["ow"]),
                  line([(x + 0.05 * r, y - 0.45 * r), (x + 0.3 * r, y - 0.8 * r)], width=P["ow"])])


def fright(P, hc):  # shock lines over the head
    r = P["hr"]
    return group([line([(hc[0] + dx * r, hc[1] - 1.25 * r), (hc[0] + dx * 1.25 * r, hc[1] - 1.6 * r)], width=P["ow"])
                  for dx in (-0.4, 0.1, 0.6)])


TAIL_UP = [(-0.3, -0.6), (-0.45, -1.3), (-0.2, -1.8)]
TAIL_HIGH = [(-0.1, -0.8), (-0.2, -1.6), (0.15, -1.95)]
TAIL_OUT = [(-0.6, -0.2), (-1.1, -0.45), (-1.4, -0.4)]
TAIL_LOW = [(-0.6, 0.3), (-1.1, 0.35), (-1.4, 0.2)]
TAIL_WRAP = [(-0.5, 0.25), (-1.0, 0.2), (-1.25, -0.3)]
TAIL_SWISH = [(-0.6, -0.9), (-1.1, -1.2), (-1.3, -1.7)]

STAND = dict(tail=TAIL_UP)


def trot(i, stride=0.5, liftk=0.25):
    """Frame i of 4 of a trot: diagonal pairs move together."""
    ph = i * math.pi / 2
    def fp(p):
        return (stride * math.cos(p), max(0.0, math.sin(p)) * liftk)
    return dict(feet={"fn": fp(ph), "rf": fp(ph), "ff": fp(ph + math.pi), "rn": fp(ph + math.pi)},
                # Raised a little so the tip stays inside the figure's space.
                tail=[(-0.5, -0.45), (-0.9, -0.8), (-1.05, -1.05)] if i % 2 == 0 else [(-0.5, -0.55), (-0.85, -0.95), (-0.95, -1.2)],
                lift=0.04 if i % 2 else 0.0, head=(0.2, -0.5))


def walk(i, stride=0.32, liftk=0.14):
    """Frame i of 4 of a walk: each foot in turn."""
    ph = i * math.pi / 2
    def fp(p):
        return (stride * math.cos(p), max(0.0, math.sin(p)) * liftk)
    return dict(feet={"fn": fp(ph), "rn": fp(ph + math.pi / 2), "ff": fp(ph + math.pi), "rf": fp(ph + 1.5 * math.pi)},
                tail=TAIL_UP, head=(0.18, -0.5))


def crouch_walk(i):
    d = walk(i, 0.36, 0.08)
    d.update(crouch=0.45, head=(0.25, 0.05), tail=TAIL_LOW, face=dict(eyes="open", look=(1, 0), mouth="flat", ears="back"))
    return d


# The clips' keyframes carry the cat up the arc; the drawing only leans into the leap.
JUMP = dict(angle=-20, lift=0.3, feet={"fn": (0.9, -0.2), "ff": (0.75, -0.15), "rn": (-0.9, 0.25), "rf": (-1.0, 0.2)},
            tail=[(-0.5, -0.3), (-0.9, -0.55), (-1.05, -0.8)], head=(0.25, -0.45), face=dict(eyes="wide", look=(1, -0.6), mouth="o"))


def poses(P):
    """(drawing suffix, pose, what it shows)"""
    face_happy = dict(eyes="happy", mouth="meow")
    return [
        ("standby", STAND, "standing, calm, tail up"),
        ("touch", dict(tail=TAIL_HIGH, face=face_happy, head=(0.18, -0.62), extras=[note]), "tapped: a happy little meow"),
        ("swipe_sx", dict(tail=TAIL_SWISH, head=(-0.05, -0.75), tilt=-12, face=dict(look=(-1, -0.2), mouth="o")),
         "swiped left: turns to look back"),
        ("swipe_dx", dict(tail=TAIL_UP, feet={"fn": (0.75, 0.75)}, head=(0.22, -0.55), face=dict(look=(1, 0), mouth="meow")),
         "swiped right: a playful paw raised"),
        ("swipe_su", dict(tail=TAIL_HIGH, scale=(0.9, 1.1), face=dict(eyes="wide", look=(0.3, -1), mouth="o")), "swiped up: stretched tall"),
        ("swipe_giu", dict(crouch=0.5, tail=TAIL_LOW, head=(0.22, -0.05), face=dict(eyes="sleepy", mouth="flat", ears="back")),
         "swiped down: ducks low"),
        ("schiacciato_basso", dict(scale=(1.22, 0.68), tail=TAIL_OUT, face=dict(eyes="closed", mouth="o", ears="back")),
         "squashed low (landing, bump)"),
        ("schiacciato_alto", dict(scale=(0.86, 1.14), tail=TAIL_HIGH, face=dict(eyes="wide", mouth="o")),
         "stretched high (spring up)"),
        ("sbadiglio", dict(angle=10, feet={"fn": (0.55, 0), "ff": (0.45, 0)}, crouch=0.1, head=(0.3, -0.35), tilt=-18,
                           tail=TAIL_HIGH, face=dict(eyes="closed", mouth="yawn")), "yawning, front paws stretched forward"),
        ("guarda", dict(head=(0.1, -0.75), tilt=-8, tail=TAIL_UP, face=dict(look=(-1, -0.7), mouth="flat")),
         "looking around (up and back)"),
        ("guarda_2", dict(head=(0.25, -0.62), tilt=6, tail=TAIL_SWISH, face=dict(look=(1, 0.4), mouth="flat")),
         "looking around (forward and down)"),
        ("fusa", dict(tail=TAIL_HIGH, crouch=0.1, head=(0.16, -0.5), tilt=10, face=dict(eyes="happy", mouth="smile"), extras=[zzz]),
         "purring, eyes shut with pleasure"),
        ("ostacolo", dict(head=(0.12, -0.8), tilt=-16, tail=TAIL_UP, face=dict(look=(0.6, -1), mouth="meow"), extras=[note]),
         "meets the obstacle: looks up at it and meows"),
        ("salto", JUMP, "jumping up and forward"),
        ("spinta", dict(angle=-8, feet={"fn": (0.8, 0.9), "ff": (0.7, 0.75), "rn": (-0.3, 0), "rf": (-0.35, 0)},
                        tail=TAIL_OUT, head=(0.3, -0.45), face=dict(eyes="closed", mouth="flat")),
         "pushing with both front paws"),
        ("arrampica", dict(angle=-52, lift=0.3, feet={"fn": (0.6, 1.8), "ff": (0.45, 1.6), "rn": (-0.1, 0.1), "rf": (-0.05, 0)},
                           tail=TAIL_LOW, head=(0.32, -0.3), tilt=-30, face=dict(look=(1, -1), mouth="flat")),
         "climbing: front paws up a wall"),
        ("caduta", dict(angle=25, lift=0.6, feet={"fn": (0.6, 0.5), "ff": (0.4, 0.7), "rn": (-0.7, 0.7), "rf": (-0.5, 0.9)},
                        tail=TAIL_SWISH, tailpuff=1.3, face=dict(eyes="wide", look=(0, -1), mouth="o", ears="back"),
                        extras=[fright]), "falling back down, surprised"),
    ]


def seated_poses():
    return [
        ("standby", dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.1, -0.32)), "seated, calm"),
        ("sbadiglia", dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.1, -0.38), tilt=-20,
                           face=dict(eyes="closed", mouth="yawn")), "seated, yawning"),
        ("guarda", dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.06, -0.4), tilt=-10,
                        face=dict(look=(-1, -0.8), mouth="flat")), "seated, looking around"),
        ("guarda_basso", dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.2, -0.22), tilt=18,
                              face=dict(look=(0.8, 1), mouth="smile")), "seated, looking down (from the wall)"),
        ("guarda_gattino", dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.02, -0.3), tilt=-6,
                                face=dict(look=(-1, 0.4), mouth="smile")), "seated, turning to watch the kitten"),
        ("fusa", dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.1, -0.3), tilt=10,
                      face=dict(eyes="happy", mouth="smile"), extras=[zzz]), "seated, purring"),
    ]


def get_up(i):
    """Three stages from seated to standing."""
    return [dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.1, -0.32),
                 face=dict(eyes="open", look=(1, -0.3), mouth="o")),
            dict(angle=-16, crouch=0.2, feet={"fn": (0.1, 0), "rn": (0.35, 0), "rf": (0.3, 0)}, tail=TAIL_LOW,
                 head=(0.15, -0.55), face=dict(look=(1, 0), mouth="flat")),
            dict(tail=TAIL_UP, face=dict(look=(1, 0), mouth="smile"))][i]


def front_kitten(happy=False):
    """The kitten facing the reader, seated (interlude 2's small kitten)."""
    P = KIT
    ow = P["ow"]
    items = []
    items.append(limb([(18, -8), (40, -14), (44, -40), (36, -52)], P["tw"], P["coat"], ow=ow))
    items.append(f'<path d="{smooth([(42, -44), (36, -52)])}" fill="none" stroke="{WHITE}" stroke-width="{f(P["tw"])}" stroke-linecap="round"/>')
    body = [(0, -36, 30, 34)]
    for x, y, ex, ey in body:
        items.append(ellipse(x, y, ex, ey, fill=P["coat"], width=ow))
    items.append(ellipse(0, -30, 16, 24, fill=WHITE, stroke=None))
    for x in (-11, 11):
        items.append(ellipse(x, -5, 9, 6, fill=WHITE, width=ow))
    hc = (0, -86)
    r = P["hr"]
    for side in (-1, 1):
        base = (side * 0.5 * r, hc[1] - 0.6 * r)
        tip = (side * 0.82 * r, hc[1] - 1.35 * r)
        items.append(path(f"M{f(base[0]-0.32*r)},{f(base[1]+0.1*r)} Q{f(tip[0])},{f(tip[1]-0.1*r)} {f(tip[0])},{f(tip[1])} "
                          f"Q{f(tip[0])},{f(tip[1])} {f(base[0]+0.32*r)},{f(base[1]+0.12*r)} Z", fill=P["coat"], width=ow))
        items.append(path(f"M{f(base[0]-0.15*r)},{f(base[1])} L{f(tip[0]*0.92)},{f(tip[1]+0.25*r)} L{f(base[0]+0.15*r)},{f(base[1])} Z",
                          fill=PINK, stroke=None))
    items.append(ellipse(hc[0], hc[1] + 0.86 * r, 0.6 * r, 0.13 * r, fill=COLLAR, width=ow * 0.8))
    items.append(circle(hc[0], hc[1] + 1.04 * r, 0.15 * r, fill=BELL, width=ow * 0.7))
    items.append(ellipse(hc[0], hc[1], r * 1.05, r * 0.92, fill=P["coat"], width=ow))
    items.append(ellipse(hc[0] - 0.2 * r, hc[1] + 0.38 * r, 0.24 * r, 0.17 * r, fill=WHITE, stroke=None))
    items.append(ellipse(hc[0] + 0.2 * r, hc[1] + 0.38 * r, 0.24 * r, 0.17 * r, fill=WHITE, stroke=None))
    er = r * 0.24
    for side in (-1, 1):
        c = (hc[0] + side * 0.38 * r, hc[1] - 0.05 * r)
        if happy:
            items.append(path(f"M{f(c[0]-er)},{f(c[1]+er*0.3)} Q{f(c[0])},{f(c[1]-er)} {f(c[0]+er)},{f(c[1]+er*0.3)}", width=ow))
        else:
            items.append(ellipse(c[0], c[1], er * 0.9, er * 1.1, fill=WHITE, width=ow * 0.7))
            items.append(circle(c[0], c[1] + er * 0.1, er * 0.7, fill=P["eye"], stroke=None))
            items.append(ellipse(c[0], c[1] + er * 0.1, er * 0.32, er * 0.55, fill=INK, stroke=None))
            items.append(circle(c[0] + er * 0.25, c[1] - er * 0.3, er * 0.22, fill=WHITE, stroke=None))
        items.append(ellipse(c[0] + side * 0.28 * r, hc[1] + 0.3 * r, 0.12 * r, 0.07 * r, fill=PINK, stroke=None, extra='opacity="0.7"'))
    n = (hc[0], hc[1] + 0.22 * r)
    items.append(path(f"M{f(n[0]-0.1*r)},{f(n[1]-0.06*r)} L{f(n[0]+0.1*r)},{f(n[1]-0.06*r)} L{f(n[0])},{f(n[1]+0.07*r)} Z", fill=PINK, width=ow * 0.6))
    items.append(path(f"M{f(n[0]-0.16*r)},{f(n[1]+0.14*r)} Q{f(n[0]-0.08*r)},{f(n[1]+0.24*r)} {f(n[0])},{f(n[1]+0.08*r)} "
                      f"Q{f(n[0]+0.08*r)},{f(n[1]+0.24*r)} {f(n[0]+0.16*r)},{f(n[1]+0.14*r)}", width=ow * 0.8))
    for side in (-1, 1):
        for k in (-1, 0, 1):
            items.append(path(f"M{f(n[0]+side*0.25*r)},{f(n[1]+0.1*r+k*0.06*r)} q{f(side*0.3*r)},{f(-0.04*r)} {f(side*0.58*r)},{f(k*0.12*r)}",
                              stroke=INK_SOFT, width=ow * 0.45))
    return items


def draw():
    standing = [
        (BIG, "B_GATTONE_alzato_67", poses(BIG), "standing big cat: standby, reactions, idles, obstacle (B_GATTONE on the cover, in chapters)"),
        (KIT, "S_GATTINO_alzato_66", poses(KIT), "standing kitten: standby, reactions, idles, obstacle (S_GATTINO on the cover, in chapters)"),
    ]
    for P, clip, plist, meant in standing:
        who = "big cat" if P is BIG else "kitten"
        for suffix, pose, what in plist:
            save(f"{clip}-{suffix}", P["view"], sc(P, pose), f"{who}, {what}", meant)
    for P, clip in ((BIG, "B_GATTONE_seduto_55"), (KIT, "S_GATTINO_seduto_5")):
        who = "big cat" if P is BIG else "kitten"
        for suffix, pose, what in seated_poses():
            save(f"{clip}-{suffix}", P["view"], cat(P, pose), f"{who}, {what}", f"{clip} (B_GATTONE/S_GATTINO seated standby and its idles)")
    for i in range(3):
        save(f"B_GATTONE_si_alza_57-{i + 1}", BIG["view"], cat(BIG, get_up(i)), f"big cat getting up, stage {i + 1} of 3",
             "B_GATTONE_si_alza_57 (the get-up stretch of B_GATTONE_seduto_55)")
        save(f"S_GATTINO_si_alza__7__20-{i + 1}", KIT["view"], cat(KIT, get_up(i)), f"kitten getting up, stage {i + 1} of 3",
             "S_GATTINO_si_alza__7__20 (the get-up stretches of S_GATTINO_seduto_5)")
    for P, clip in ((BIG, "B_GATTONE_trotto_loop_79"), (KIT, "S_GATTINO_trotto_loop_77")):
        who = "big cat" if P is BIG else "kitten"
        for i in range(4):
            save(f"{clip}-trotto{i + 1}", P["view"], cat(P, trot(i)), f"{who} trotting, cycle frame {i + 1} of 4",
                 f"{clip}, trot loop frames 1-27 (B_trotto / S_trotto)")
        save(f"{clip}-salto", P["view"], cat(P, JUMP), f"{who} trotting: the jump when tapped", f"{clip}, corpo label touch_salto")
    for P, clip in ((BIG, "B_GATTONE_gattino_camm_171"), (KIT, "S_GATTINO_camm_loop_81")):
        who = "big cat" if P is BIG else "kitten"
        for i in range(4):
            save(f"{clip}-camm{i + 1}", P["view"], cat(P, walk(i)), f"{who} walking, cycle frame {i + 1} of 4",
                 f"{clip} walk loop" + (" (gattone_finestre)" if P is BIG else ""))
    for i in range(4):
        save(f"B_GATTONE_camm_quatta_552-{i + 1}", BIG["view"], cat(BIG, crouch_walk(i)),
             f"big cat crouched walk, cycle frame {i + 1} of 4", "B_GATTONE_camm_quatta_552 walk loop (frames 1-53)")
    d = walk(0)
    d["face"] = dict(eyes="happy", mouth="smile", ears="back")
    save("S_GATTINO_camm_loop_81-baffi", KIT["view"], cat(KIT, d), "kitten walking, whisker twitch (tapped)",
         "S_GATTINO_camm_loop_81, corpo label baffi")
    d = crouch_walk(0)
    d["face"] = dict(eyes="happy", mouth="smile", ears="back")
    save("B_GATTONE_camm_quatta_552-baffi", BIG["view"], cat(BIG, d), "big cat crouched, whisker twitch (tapped)",
         "B_GATTONE_camm_quatta_552, corpo label baffi")
    scared = dict(arch=0.7, crouch=0.05, tail=[(-0.1, -0.8), (-0.05, -1.6), (0.1, -2.1)], tailpuff=1.9,
                  head=(0.15, -0.3), face=dict(eyes="wide", look=(-0.5, 0), mouth="o", ears="back"), extras=[fright])
    save("S_GATTINO_spaventato_202", KIT["view"], cat(KIT, scared), "kitten, scared: back arched, tail puffed, eyes wide",
         "S_GATTINO_spaventato_202 (its S_corpoT_spaventato_203 body)")
    save("S_GATTINO_frontale_172", (-60, -140, 120, 145), front_kitten(), "kitten facing the reader, seated",
         "S_GATTINO_frontale_172 (gattino_small in B_GATTONE_gattino_camm_171, interlude 2)")
    save("S_GATTINO_frontale_172-touch", (-60, -140, 120, 145), front_kitten(True), "kitten facing the reader, tapped: eyes shut happily",
         "S_GATTINO_frontale_172, tap reaction")
