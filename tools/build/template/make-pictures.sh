#!/bin/sh
# Makes the new-game template's pictures (resource/img/*.png) with
# ImageMagick. The pictures are committed; run this again only to change
# them. Colours: idle buttons navy, hovered buttons amber.
set -eu
cd "$(dirname "$0")/resource/img"
FONT=DejaVu-Sans-Bold

# A vertical gradient with a caption.
backdrop() {  # NAME TOP BOTTOM CAPTION
  convert -size 800x600 "gradient:$2-$3" -font "$FONT" -pointsize 44 -fill '#ffffffcc' \
    -gravity north -annotate +0+90 "$4" -strip "$1"
}
backdrop title.png '#1d2b53' '#7e2553' 'My First Game'
backdrop room.png '#5f574f' '#c2c3c7' ''
backdrop garden.png '#1e6b3a' '#a8e6a1' ''
backdrop library.png '#4a2f1b' '#c79a64' ''
backdrop load_screen.png '#202040' '#404080' 'Load'
convert -size 800x600 xc:black -font "$FONT" -pointsize 28 -fill white -gravity center \
  -annotate +0+0 'Loading...' -strip loading.png

# The message window (translucent) and the speaker's name plate.
convert -size 800x180 xc:'#00000000' -fill '#10183880' -stroke '#e0e0ff' -strokewidth 2 \
  -draw 'roundrectangle 4,4 795,175 12,12' -strip window.png
convert -size 200x44 xc:'#00000000' -fill '#283c78e0' -stroke '#e0e0ff' -strokewidth 2 \
  -draw 'roundrectangle 2,2 197,41 10,10' -strip nameplate.png

# A button in its idle and hovered look.
button() {  # NAME WIDTH HEIGHT LABEL
  for state in idle on; do
    if [ "$state" = idle ]; then fill='#323c64'; out="$1.png"; else fill='#e6aa32'; out="$1_on.png"; fi
    convert -size "$2x$3" xc:'#00000000' -fill "$fill" -stroke white -strokewidth 2 \
      -draw "roundrectangle 1,1 $(($2 - 2)),$(($3 - 2)) 10,10" \
      -font "$FONT" -pointsize $(($3 / 2)) -fill white -stroke none -gravity center -annotate +0+0 "$4" \
      -strip "$out"
  done
}
button btn_start 200 50 'Start'
button btn_load 200 50 'Load'
button btn_quit 200 50 'Quit'
button btn_back 200 50 'Back'
button btn_slot 300 50 'Slot 1'
button btn_save 100 36 'Save'
button btn_garden 300 50 'Go to the garden'
button btn_library 300 50 'Go to the library'
