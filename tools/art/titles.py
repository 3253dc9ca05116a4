"""Localised artwork: texts set in Debian-packaged fonts and turned into paths.

One drawing per language frame, named after the clip and the frame label
(Titolo_4-italiano ...). Glyphs come from the first font of the chain that has
them; the layout is plain advance widths (no kerning or shaping is needed for
these short lines).
"""
import os

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

from lib import *

FONT_FILES = {
    "latin": ["/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"],
    "cjk": ["/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"],
    "ko": ["/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"],
    "th": ["/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", "/usr/share/fonts/truetype/tlwg/Loma-Bold.otf"],
}
_fonts = {}


def font(path):
    if path not in _fonts:
        t = TTFont(path)
        _fonts[path] = (t, t.getGlyphSet(), t.getBestCmap(), t["head"].unitsPerEm)
    return _fonts[path]


def chain(script):
    return [p for p in FONT_FILES[script] + FONT_FILES["latin"] if os.path.exists(p)]


def text_path(text, script, size):
    """The text as one path (y down, baseline at 0, starting at x 0) and its advance width."""
    cmds = []
    x = 0.0
    for ch in text:
        for p in chain(script):
            t, gs, cmap, upm = font(p)
            if ord(ch) in cmap:
                break
        else:
            raise SystemExit(f"no font has {ch!r}")
        gname = cmap[ord(ch)]
        k = size / upm
        pen = SVGPathPen(gs)
        gs[gname].draw(TransformPen(pen, (k, 0, 0, -k, x, 0)))
        cmds.append(pen.getCommands())
        x += gs[gname].width * k
    return " ".join(c for c in cmds if c), x


def text_block(lines, script, size, max_w, fill, outline, ow, cx=0.0, cy=0.0, lead=1.2):
    """Centred lines of text, shrunk to fit max_w, outlined for legibility."""
    shapes = [text_path(t, script, size) for t in lines]
    widest = max(w for _, w in shapes)
    k = min(1.0, max_w / widest) if widest else 1.0
    items = []
    n = len(lines)
    for i, (d, w) in enumerate(shapes):
        y = cy + (i - (n - 1) / 2) * size * lead * k + size * 0.35 * k
        tr = f"translate({f(cx - w * k / 2)} {f(y)}) scale({k:.4f})"
        if outline:
            items.append(f'<path d="{d}" transform="{tr}" fill="{outline}" stroke="{outline}" stroke-width="{f(ow / k)}" stroke-linejoin="round"/>')
        items.append(f'<path d="{d}" transform="{tr}" fill="{fill}"/>')
    return items


LANGS = ["italiano", "inglese", "francese", "tedesco", "spagnolo", "portoghese", "olandese", "svedese", "norvegese",
         "danese", "russo", "giapponese", "coreano", "cinese", "turco", "tailandese"]
SCRIPT = {"giapponese": "cjk", "cinese": "cjk", "coreano": "ko", "tailandese": "th"}

TITLE = {"italiano": ["Gattone", "e Gattino"], "inglese": ["Big Cat", "and Little Cat"], "francese": ["Gros Chat", "et Petit Chat"],
         "tedesco": ["Großer Kater", "und Kätzchen"], "spagnolo": ["Gatote", "y Gatito"], "portoghese": ["Gatão", "e Gatinho"],
         "olandese": ["Grote Kat", "en Kleine Kat"], "svedese": ["Stora Katten", "och Lilla Katten"],
         "norvegese": ["Store Katt", "og Lille Katt"], "danese": ["Store Kat", "og Lille Kat"], "russo": ["Большой кот", "и котёнок"],
         "giapponese": ["おおきなねこと", "こねこ"], "coreano": ["큰 고양이와", "아기 고양이"], "cinese": ["大猫和小猫"],
         "turco": ["Koca Kedi", "ve Yavru Kedi"], "tailandese": ["แมวใหญ่", "กับลูกแมว"]}
GROWNUPS = {"italiano": "Per i grandi", "inglese": "For grown-ups", "francese": "Pour les grands", "tedesco": "Für Eltern",
            "spagnolo": "Para mayores", "portoghese": "Para adultos", "olandese": "Voor ouders", "svedese": "För vuxna",
            "norvegese": "For voksne", "danese": "For voksne", "russo": "Для взрослых", "giapponese": "おとなのかたへ",
            "coreano": "어른용", "cinese": "家长专区", "turco": "Büyükler için", "tailandese": "สำหรับผู้ใหญ่"}
MOREAPPS = {"italiano": "Altre app", "inglese": "More apps", "francese": "Plus d'applis", "tedesco": "Mehr Apps",
            "spagnolo": "Más apps", "portoghese": "Mais apps", "olandese": "Meer apps", "svedese": "Fler appar",
            "norvegese": "Flere apper", "danese": "Flere apps", "russo": "Ещё", "giapponese": "ほかのアプリ",
            "coreano": "더 많은 앱", "cinese": "更多应用", "turco": "Diğer", "tailandese": "แอปอื่นๆ"}
OFFLINE = {"italiano": ["Nessuna connessione.", "Riprova più tardi."], "inglese": ["No connection.", "Please try again later."],
           "francese": ["Pas de connexion.", "Réessaie plus tard."], "tedesco": ["Keine Verbindung.", "Bitte später noch einmal."],
           "spagnolo": ["Sin conexión.", "Inténtalo más tarde."], "portoghese": ["Sem conexão.", "Tente mais tarde."],
           "olandese": ["Geen verbinding.", "Probeer het later opnieuw."], "svedese": ["Ingen anslutning.", "Försök igen senare."],
           "norvegese": ["Ingen tilkobling.", "Prøv igjen senere."], "danese": ["Ingen forbindelse.", "Prøv igen senere."],
           "russo": ["Нет подключения.", "Попробуйте позже."], "giapponese": ["つながりません。", "あとで もういちど。"],
           "coreano": ["연결되지 않았습니다.", "나중에 다시 시도하세요."], "cinese": ["没有网络连接", "请稍后再试"],
           "turco": ["Bağlantı yok.", "Daha sonra tekrar deneyin."], "tailandese": ["ไม่มีการเชื่อมต่อ", "ลองใหม่ภายหลัง"]}


def draw():
    for lang in LANGS:
        sc = SCRIPT.get(lang, "latin")
        # title: warm yellow letters with a thick brown outline, a soft ribbon behind
        g = Grad()
        items = [path("M-380,-70 Q0,-120 380,-70 L392,86 Q0,40 -392,86 Z", fill=g.linear([(0, "#fff3d0"), (100, "#fde0a8")]),
                      width=4, extra='opacity="0.92"')]
        items += text_block(TITLE[lang], sc, 72, 700, BUTTON, INK, 9, cy=2, lead=1.1)
        save(f"Titolo_4-{lang}", (-400, -130, 800, 230), items, f"the book's title in {lang} on a ribbon", f"Titolo_4 (titolo_app), label {lang}", g)
        items = [rect(-92, -32, 184, 64, 14, fill=SIGN_WOOD, width=3.5), line([(-80, -14), (-40, -14)], stroke="#e1b787", width=3)]
        items += text_block([GROWNUPS[lang]], sc, 28, 160, CREAM, INK, 5)
        save(f"Perigrandi_53-{lang}", (-100, -40, 200, 80), items, f"wooden sign 'for grown-ups' in {lang}", f"Perigrandi_53, label {lang}")
        items = [rect(-70, -34, 140, 68, 30, fill=BUTTON_BLUE, width=3.5),
                 rect(-62, -28, 124, 22, 12, fill=WHITE, stroke=None, extra='opacity="0.3"')]
        items += text_block([MOREAPPS[lang]], sc, 26, 120, WHITE, INK, 4)
        save(f"more_apps_button_54-{lang}", (-76, -40, 152, 80), items, f"blue pill button 'more apps' in {lang}",
             f"more_apps_button_54 (moreapps_btn), label {lang}")
        items = [rect(-300, -130, 600, 260, 28, fill=PAPER, width=4),
                 group([circle(-40, -50, 30, fill="#c9d4e0", width=3), circle(0, -62, 38, fill="#c9d4e0", width=3),
                        circle(40, -48, 28, fill="#c9d4e0", width=3), rect(-60, -52, 120, 30, 14, fill="#c9d4e0", stroke=None),
                        path("M-14,-44 Q0,-54 14,-44", width=3), circle(-12, -60, 3, fill=INK, stroke=None), circle(12, -60, 3, fill=INK, stroke=None)])]
        save(f"mc_messaggio_errore_85-{lang}", (-310, -140, 620, 280), items + text_block(OFFLINE[lang], sc, 34, 540, INK, None, 0, cy=50, lead=1.3),
             f"the offline message in {lang}, a sad little cloud", f"mc_messaggio_errore_85, label {lang}")
    # Its first frames, before the language is known: the card and the cloud, no words yet.
    save("mc_messaggio_errore_85-compare", (-310, -140, 620, 280), items, "the offline message's card and sad cloud, without words",
         "mc_messaggio_errore_85, frames 1-11 (appearing)")
