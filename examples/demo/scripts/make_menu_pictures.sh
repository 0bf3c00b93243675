#!/usr/bin/env bash
# Draws the sample game's title, button, choice and backlog pictures with
# ImageMagick into resource/img/. Run it from anywhere after changing a
# look; the pictures it writes are kept in the repository.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/resource/img"
FONT=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf

# button NAME WIDTH HEIGHT SIZE LABEL: NAME.png (idle: navy, white label)
# and NAME_on.png (hovered: amber, dark label).
button() {
  local name="$1" w="$2" h="$3" size="$4" label="$5"
  convert -size "${w}x${h}" xc:'rgb(50,60,100)' -fill none -stroke 'rgb(200,200,220)' -strokewidth 2 \
    -draw "rectangle 1,1 $((w - 2)),$((h - 2))" -stroke none -fill white -font "$FONT" -pointsize "$size" \
    -gravity center -annotate +0+0 "$label" "PNG32:$OUT/$name.png"
  convert -size "${w}x${h}" xc:'rgb(230,170,50)' -fill none -stroke 'rgb(255,240,200)' -strokewidth 2 \
    -draw "rectangle 1,1 $((w - 2)),$((h - 2))" -stroke none -fill 'rgb(40,30,10)' -font "$FONT" \
    -pointsize "$size" -gravity center -annotate +0+0 "$label" "PNG32:$OUT/${name}_on.png"
}

# screen NAME TEXT: an 800x600 placeholder screen with a heading.
screen() {
  convert -size 800x600 gradient:'rgb(30,34,70)-rgb(70,40,90)' -fill white -font "$FONT" -pointsize 40 \
    -gravity north -annotate +0+120 "$2" "PNG32:$OUT/$1.png"
}

convert -size 800x600 gradient:'rgb(20,30,80)-rgb(110,50,120)' -fill 'rgb(255,230,170)' -font "$FONT" \
  -pointsize 72 -gravity north -annotate +0+90 'Sorivane' -fill 'rgb(220,220,240)' -pointsize 24 \
  -annotate +0+190 'サンプルゲーム' "PNG32:$OUT/title.png"
button btn_start 200 50 26 'はじめから'
button btn_load 200 50 26 'ロード'
button btn_option 200 50 26 'オプション'
button btn_quit 200 50 26 '終了'
button btn_back 200 50 26 '戻る'
button btn_log 80 30 18 'Log'
button choice_count 300 50 24 '数を数えてもらう'
button choice_hall 300 50 24 '広間へ行く'
screen load_screen 'ロード — セーブデータはまだありません'
screen option_screen 'オプション — 準備中です'
convert -size 720x340 xc:'rgba(10,12,30,0.88)' -fill none -stroke 'rgb(200,200,220)' -strokewidth 2 \
  -draw 'rectangle 1,1 718,338' "PNG32:$OUT/backlog_panel.png"
