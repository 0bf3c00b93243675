#!/usr/bin/env bash
# Draws the sample game's save, load and loading pictures with ImageMagick
# into resource/img/. Run it from anywhere after changing a look; the
# pictures it writes are kept in the repository.
source "$(dirname "$0")/picture_lib.sh"

# screen NAME TOP BOTTOM TEXT: an 800x600 screen with a heading, opaque, so
# nothing of the scene below shows through it.
screen() {
  convert -size 800x600 gradient:"$2-$3" -fill white -font "$FONT" -pointsize 40 \
    -gravity north -annotate +0+36 "$4" "PNG32:$OUT/$1.png"
}

screen save_screen 'rgb(20,60,50)' 'rgb(30,30,70)' 'セーブ'
screen load_screen 'rgb(30,34,70)' 'rgb(70,40,90)' 'ロード'
# One slot: the thumbnail goes at (10,10), the date and last message right of it.
convert -size 560x90 xc:'rgb(12,14,32)' -fill none -stroke 'rgb(200,200,220)' -strokewidth 2 \
  -draw 'rectangle 1,1 558,88' -draw 'rectangle 8,8 106,81' "PNG32:$OUT/slot_panel.png"
# What a slot shows is drawn on a clear layer over the panel that ends 20
# pixels inside its frame: a message too long for it ends in "…" there.
convert -size 540x90 xc:none "PNG32:$OUT/slot_text.png"
GREEN='rgb(40,90,70)' GREEN_EDGE='rgb(200,230,210)'
button btn_slot_save 120 50 24 'セーブ' "$GREEN" "$GREEN_EDGE"
button btn_slot_load 120 50 24 'ロード' "$GREEN" "$GREEN_EDGE"
button btn_save 80 30 16 'セーブ'
convert -size 800x600 xc:black -fill 'rgb(230,230,240)' -font "$FONT" -pointsize 30 -gravity southeast \
  -annotate +40+30 'Now Loading…' "PNG32:$OUT/now_loading.png"
