#!/usr/bin/env bash
# Paints the story's pictures with ImageMagick into resource/img/: the night
# garden and dawn hill backgrounds, Sora, the falling star, the end card,
# the title picture and its "cleared" badge. Random noise is seeded, so a
# run gives the same pictures again. The pictures it writes are kept in the
# repository; run it after changing a look.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/resource/img"
FONT=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# starfield SEED DENSITY FILE: white specks on black, slightly soft.
starfield() {
  convert -seed "$1" -size 800x600 xc:black +noise Random -channel G -separate +channel \
    -threshold "$2" -morphology Dilate Disk:0.6 -blur 0x0.7 "$3"
}

# paper FILE: a soft brush-like grain to lay over a flat painting.
paper() {
  convert -seed 7 -size 800x600 plasma:grey50-grey50 -blur 0x2 -colorspace Gray "$1"
}
paper "$TMP/paper.png"

# grain IN OUT: gives a flat painting the grain of the paper.
grain() {
  convert "$1" "$TMP/paper.png" -compose SoftLight -composite "PNG24:$2"
}

# The library: a dark silhouette with a dome and warm windows, at X Y.
library() {
  local x="$1" y="$2" body="$3" lit="$4"
  echo "-fill $body -draw \"rectangle $x,$y $((x + 220)),$((y + 140))\"" \
       "-draw \"ellipse $((x + 110)),$y 60,50 180,360\"" \
       "-draw \"rectangle $((x + 100)),$((y - 75)) $((x + 120)),$((y - 48))\"" \
       "-fill $lit -draw \"rectangle $((x + 25)),$((y + 30)) $((x + 55)),$((y + 70))\"" \
       "-draw \"rectangle $((x + 165)),$((y + 30)) $((x + 195)),$((y + 70))\"" \
       "-draw \"roundrectangle $((x + 90)),$((y + 60)) $((x + 130)),$((y + 140)) 18,18\""
}

# --- Night garden: deep sky, stars, a haloed moon, hills, the library.
starfield 11 99.5% "$TMP/stars.png"
convert -size 800x600 gradient:'rgb(12,16,52)-rgb(70,48,104)' "$TMP/sky.png"
convert -size 800x600 xc:none -fill 'rgba(255,244,200,0.35)' -draw 'circle 640,110 640,185' -blur 0x18 \
  -fill 'rgb(255,246,214)' -draw 'circle 640,110 640,152' "$TMP/moon.png"
eval convert "$TMP/sky.png" "$TMP/stars.png" -compose Screen -composite "$TMP/moon.png" -compose Over -composite \
  -fill "'rgb(28,40,72)'" -draw "'ellipse 160,520 360,150 180,360'" \
  -fill "'rgb(22,50,60)'" -draw "'ellipse 620,560 420,170 180,360'" \
  "$(library 430 330 "'rgb(20,24,44)'" "'rgb(255,200,110)'")" \
  -fill "'rgb(16,30,34)'" -draw "'rectangle 0,520 800,600'" \
  -fill "'rgb(18,36,30)'" -draw "'ellipse 110,330 70,110 0,360'" -draw "'rectangle 104,380 116,530'" \
  "$TMP/garden.png"
grain "$TMP/garden.png" "$OUT/garden_night.png"

# --- Dawn hill: pale sky turning warm, the sun on the rim, soft clouds.
convert -size 800x600 gradient:'rgb(110,150,210)-rgb(252,196,140)' "$TMP/dawn-sky.png"
convert -size 800x600 xc:none -fill 'rgba(255,255,255,0.8)' \
  -draw 'ellipse 180,120 110,26 0,360' -draw 'ellipse 250,105 70,22 0,360' \
  -draw 'ellipse 600,170 130,24 0,360' -draw 'ellipse 540,158 60,20 0,360' -blur 0x6 "$TMP/clouds.png"
convert -size 800x600 xc:none -fill 'rgba(255,230,150,0.5)' -draw 'circle 400,430 400,540' -blur 0x24 \
  -fill 'rgb(255,236,170)' -draw 'circle 400,430 400,500' "$TMP/sun.png"
eval convert "$TMP/dawn-sky.png" "$TMP/clouds.png" -compose Over -composite "$TMP/sun.png" -composite \
  -fill "'rgb(120,150,110)'" -draw "'ellipse 250,560 420,140 180,360'" \
  -fill "'rgb(90,130,96)'" -draw "'ellipse 640,590 380,150 180,360'" \
  "$(library 540 320 "'rgb(70,64,90)'" "'rgb(255,226,160)'")" \
  -fill "'rgb(70,110,80)'" -draw "'rectangle 0,560 800,600'" \
  "$TMP/dawn.png"
grain "$TMP/dawn.png" "$OUT/dawn_hill.png"

# --- Sora: the night librarian, navy coat, lantern in hand (240x360).
convert -size 240x360 xc:none \
  -fill 'rgb(36,52,104)' -draw 'polygon 70,150 170,150 200,360 40,360' \
  -fill 'rgb(220,180,80)' -draw 'circle 120,200 120,205' -draw 'circle 120,240 120,245' -draw 'circle 120,280 120,285' \
  -fill 'rgb(240,200,170)' -draw 'rectangle 108,118 132,150' \
  -fill 'rgb(240,200,170)' -draw 'circle 120,90 120,132' \
  -fill 'rgb(40,60,110)' -draw 'ellipse 120,66 46,30 180,360' -draw 'polygon 74,70 84,100 96,66' \
  -fill 'rgb(30,30,40)' -draw 'circle 104,94 104,98' -draw 'circle 136,94 136,98' \
  -fill 'rgb(200,110,100)' -draw 'line 112,112 128,112' \
  -fill 'rgb(36,52,104)' -draw 'polygon 170,160 205,240 190,250 160,180' \
  -fill 'rgba(255,220,120,0.45)' -draw 'circle 200,280 200,312' \
  -fill 'rgb(90,70,40)' -draw 'rectangle 188,250 212,256' \
  -fill 'rgb(255,214,110)' -draw 'roundrectangle 188,258 212,296 6,6' \
  "PNG32:$OUT/sora.png"

# --- A falling star, 60x60, with a glow.
convert -size 60x60 xc:none -fill 'rgba(255,240,160,0.5)' -draw 'circle 30,30 30,54' -blur 0x6 \
  -fill 'rgb(255,226,90)' -stroke 'rgb(255,250,220)' -strokewidth 1 \
  -draw 'polygon 30,6 36,23 54,23 40,34 45,52 30,41 15,52 20,34 6,23 24,23' "PNG32:$OUT/star.png"

# --- The end card.
convert -size 420x140 xc:none -fill 'rgba(20,18,40,0.82)' -stroke 'rgb(255,226,150)' -strokewidth 3 \
  -draw 'roundrectangle 2,2 417,137 20,20' -stroke none -fill 'rgb(255,226,150)' -font "$FONT" -pointsize 48 \
  -gravity north -annotate +0+18 'おしまい' -fill 'rgb(230,230,245)' -pointsize 20 \
  -annotate +0+90 '遊んでくれて、ありがとう' "PNG32:$OUT/end_card.png"

# --- The title: the library under a starry sky.
starfield 23 99.4% "$TMP/title-stars.png"
convert -size 800x600 gradient:'rgb(14,20,64)-rgb(96,52,120)' "$TMP/title-sky.png"
eval convert "$TMP/title-sky.png" "$TMP/title-stars.png" -compose Screen -composite \
  "$(library 560 430 "'rgb(24,22,50)'" "'rgb(255,200,110)'")" \
  -fill "'rgb(20,20,46)'" -draw "'ellipse 400,640 520,90 180,360'" \
  -font "$FONT" -fill "'rgb(255,230,170)'" -pointsize 64 -gravity north -annotate +0+80 "'星降る図書館'" \
  -fill "'rgb(220,220,240)'" -pointsize 22 -annotate +0+170 "'Sorivane サンプルゲーム'" \
  "$TMP/title.png"
grain "$TMP/title.png" "$OUT/title.png"

# --- The badge the title shows once the story was played to its end.
convert -size 200x50 xc:'rgb(200,70,110)' -fill none -stroke 'rgb(255,230,240)' -strokewidth 2 \
  -draw 'rectangle 1,1 198,48' -stroke none -fill white -font "$FONT" -pointsize 24 -gravity center \
  -annotate +0+0 '★ クリア ★' "PNG24:$OUT/cleared.png"

# --- The badge the title shows once the story was begun: gold, a diamond,
# and its words at the right end (the middle stays plain gold).
convert -size 200x50 xc:'rgb(230,180,40)' -fill 'rgb(120,80,10)' -draw 'rectangle 0,0 199,3' \
  -draw 'rectangle 0,46 199,49' -draw 'polygon 30,10 40,25 30,40 20,25' -font "$FONT" -pointsize 20 \
  -gravity east -annotate +12+0 'プレイ済' "PNG24:$OUT/played.png"
