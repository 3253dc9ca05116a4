#!/bin/sh
# Composes mock scenes (background, props and cats placed on the ground line) from the drawings,
# rendered with the player's rasterizer, to judge sizes and colours together.
#   tools/art/mock.sh OUT.png
set -e
here=$(cd "$(dirname "$0")" && pwd)
art=$here/../../assets/art
out=$1
tmp=$(mktemp -d)
g++ -O2 -std=c++20 "$here/svg2png.cpp" -o "$tmp/svg2png" $(pkg-config --cflags --libs sdl2 SDL2_image)
# put NAME X Y: the drawing's registration point at stage (X, Y)
scene() { cp "$tmp/$1.png" "$tmp/scene.png"; }
put() {
  "$tmp/svg2png" "$art/$1.svg" "$tmp/p.png"
  set -- "$1" "$2" "$3" $(sed -n 's/.*viewBox="\([-0-9.]*\) \([-0-9.]*\) .*/\1 \2/p' "$art/$1.svg" | head -1)
  x=$(awk "BEGIN{printf \"%+d\", $2 + $4 + $ox}"); y=$(awk "BEGIN{printf \"%+d\", $3 + $5}")
  convert "$tmp/scene.png" "$tmp/p.png" -geometry "$x$y" -composite "$tmp/scene.png"
}
# bg NAME: a background; one wider than the stage is cropped to it (stage x 0 at its pixel -viewBox x)
ox=0
bg() {
  "$tmp/svg2png" "$art/$1.svg" "$tmp/scene.png"
  ox=$(sed -n 's/.*viewBox="\([-0-9.]*\) .*/\1/p' "$art/$1.svg" | head -1 | awk '{printf "%d", -$1}')
}
# the far, near and ground layers of a layered scene, drawn in stage units
layers() { for l in lontano vicino prato; do put "$1_$l" 0 0; done; }
crop() { convert "$tmp/scene.png" -crop "1024x768+$ox+0" +repage "$tmp/scene.png"; ox=0; }
n=0
shot() { n=$((n + 1)); cp "$tmp/scene.png" "$tmp/shot$n.png"; }

bg COPERTINA_1-cielo; put SFONDO_Copertina_40 0 0; put Titolo_4-italiano 512 165; put LAMPIONE_Copertina_42-acceso 880 644
put B_GATTONE_alzato_67-standby 300 640; put S_GATTINO_alzato_66-touch 690 640; put btn_start-standby 512 684
put btn_credits 50 52; put more_apps_button_54-italiano 944 52; put Perigrandi_53-italiano 130 726; crop; shot
bg SC00_INTRO_87-sfondo; layers SC00_INTRO_87; put SC01_MURETTO_107-muro 900 650; put FIORE_blu_99-aperto 100 670; put FIORE_blu_99-si_apre 760 690; put FIORE_blu_99-chiuso 880 675
put B_GATTONE_trotto_loop_79-trotto2 300 690; put S_GATTINO_trotto_loop_77-trotto4 560 705; crop; shot
bg SC01_MURETTO_107-sfondo; layers SC01_MURETTO_107; put SC01_MURETTO_107-muro 560 650; put OBJ_MATTONI_108-fermi 450 442
put B_GATTONE_seduto_55-guarda_gattino 180 690; put S_GATTINO_seduto_5-guarda 330 700; put btn_attivo-standby 940 700
put bottone_home-standby 60 60; crop; shot
bg SC01_MURETTO_107-sfondo; layers SC01_MURETTO_107; put SC01_MURETTO_107-muro 560 650; put B_GATTONE_alzato_67-spinta 610 440
put OBJ_MATTONI_108-cadono 436 560; put S_GATTINO_alzato_66-caduta 340 690; crop; shot
bg TR01_MURETTO_131-sfondo; put LAMPIONE_138-acceso 520 650; put LAMPIONE_no_farfalla_136-spento 980 650
put FINESTRA_case_135-accesa 80 250; put B_GATTONE_trotto_loop_79-trotto1 330 690; put S_GATTINO_trotto_loop_77-trotto3 620 690; shot
bg TR02_FINESTRE_165-sfondo; put TAPPARELLA_140-aperta 80 140; put TAPPARELLA_140-chiusa 230 140; put TAPPARELLA_140-meta 410 160
put PAPPAGALLO_184-canta 560 300; put B_GATTONE_gattino_camm_171-camm2 400 690; put S_GATTINO_frontale_172 560 690; shot
bg TR03_BOSCO_226-sfondo; put ALBERO3_219-foglie 800 650; put ALBERO_scoia_229 120 650; put FUNGHETTI1_242 320 660
put FUNGO_smalla_239-standby 960 690; put B_GATTONE_trotto_loop_79-salto 440 640; put S_GATTINO_trotto_loop_77-trotto1 640 640; shot
montage "$tmp"/shot*.png -tile 2x -geometry 512x384+4+4 -background '#444444' "$out"
rm -rf "$tmp"
