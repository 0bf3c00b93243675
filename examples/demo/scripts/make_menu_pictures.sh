#!/usr/bin/env bash
# Draws the sample game's title, button, choice and backlog pictures with
# ImageMagick into resource/img/. Run it from anywhere after changing a
# look; the pictures it writes are kept in the repository.
source "$(dirname "$0")/picture_lib.sh"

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
screen option_screen 'オプション — 準備中です'
convert -size 720x340 xc:'rgba(10,12,30,0.88)' -fill none -stroke 'rgb(200,200,220)' -strokewidth 2 \
  -draw 'rectangle 1,1 718,338' "PNG32:$OUT/backlog_panel.png"
