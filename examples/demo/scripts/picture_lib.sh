# Shared by the picture scripts: where pictures go, the font, and the
# button pair every menu button is drawn as. Source it.
set -euo pipefail
OUT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/resource/img"
FONT=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf

# button NAME WIDTH HEIGHT SIZE LABEL [IDLE [EDGE]]: NAME.png (idle: the IDLE
# colour, navy unless given, white label) and NAME_on.png (hovered: amber,
# dark label).
button() {
  local name="$1" w="$2" h="$3" size="$4" label="$5" idle="${6:-rgb(50,60,100)}" edge="${7:-rgb(200,200,220)}"
  convert -size "${w}x${h}" xc:"$idle" -fill none -stroke "$edge" -strokewidth 2 \
    -draw "rectangle 1,1 $((w - 2)),$((h - 2))" -stroke none -fill white -font "$FONT" -pointsize "$size" \
    -gravity center -annotate +0+0 "$label" "PNG32:$OUT/$name.png"
  convert -size "${w}x${h}" xc:'rgb(230,170,50)' -fill none -stroke 'rgb(255,240,200)' -strokewidth 2 \
    -draw "rectangle 1,1 $((w - 2)),$((h - 2))" -stroke none -fill 'rgb(40,30,10)' -font "$FONT" \
    -pointsize "$size" -gravity center -annotate +0+0 "$label" "PNG32:$OUT/${name}_on.png"
}
