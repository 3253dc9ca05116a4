"""The seated cats' reactions to a tap or a swipe, and the kitten watching to its right.

The seated clips have no body stretches of their own for these: the clip draws
the whole figure over its reaction frames and hides its body there. The poses
are the seated standby of cats.py with a different head and face. The seated
kitten's tap and swipes share one stretch, each entering it at its own frame,
so they share one reaction too: a happy squint with its ears flicking, as if
stroked.
"""
from cats import BIG, KIT, TAIL_WRAP, cat
from lib import save

SEATED = dict(seated=True, angle=-38, bx=-0.2, crouch=0.15, tail=TAIL_WRAP, head=(0.1, -0.32))


def seated(**changes):
    pose = dict(SEATED)
    pose.update(changes)
    return pose


# (suffix, pose, what it shows)
KITTEN = [
    ("touch_orecchie", seated(head=(0.12, -0.3), tilt=8, face=dict(eyes="happy", mouth="smile", ears="back")),
     "tapped: a happy squint, ears flicked back"),
    ("touch", seated(head=(0.12, -0.34), tilt=12, face=dict(eyes="happy", mouth="smile")),
     "tapped: a happy squint, head tilted"),
    ("guarda_destra", seated(head=(0.14, -0.36), tilt=-6, face=dict(look=(1, -0.35), mouth="smile")),
     "watching something to its right"),
]

BIG_CAT = [
    ("touch", seated(head=(0.12, -0.3), tilt=10, face=dict(eyes="happy", mouth="smile", ears="back")),
     "tapped: a contented squint, ears back"),
]


def draw():
    for P, clip, poses, who in ((KIT, "S_GATTINO_seduto_5", KITTEN, "kitten"), (BIG, "B_GATTONE_seduto_55", BIG_CAT, "big cat")):
        for suffix, pose, what in poses:
            save(f"{clip}-{suffix}", P["view"], cat(P, pose), f"{who} seated, {what}",
                 f"{clip} (its reaction frames, the body hidden)")
