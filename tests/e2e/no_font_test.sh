#!/usr/bin/env bash
# No font can draw text: the game's font is cut short and the machine's
# fonts are out of reach (an empty fontconfig configuration, and an empty
# folder mounted over /usr/share/fonts in a mount namespace of the player's
# own). The player says so and ends with an error instead of showing a game
# with invisible text. Where no mount namespace may be made (not root), the
# test is skipped (exit 77).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 nofont

unshare -m true 2>/dev/null || { echo "no mount namespace may be made here: skipped"; exit 77; }
font="$(find "$GAME/font" -name '*.ttf' | head -n 1)"
[ -n "$font" ] || fail "the sample game has no font"
head -c 4096 "$font" >"$WORK/cut.ttf" && mv "$WORK/cut.ttf" "$font"
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$WORK/fonts.conf"

PLAYER_CODE=0
(cd "$GAME" && FONTCONFIG_FILE="$WORK/fonts.conf" timeout 60 unshare -m sh -c \
  'mount -t tmpfs none /usr/share/fonts && exec ./sorivane') >"$WORK/player.log" 2>&1 || PLAYER_CODE=$?
[ "$PLAYER_CODE" = 124 ] && fail "the player did not end within 60 s"
[ "$PLAYER_CODE" != 0 ] || fail "the player ended well with no font to draw with"
grep -q "sorivane: no font can draw text" "$WORK/player.log" || fail "the player did not say why it ended"
echo "no-font test passed (exit code $PLAYER_CODE)"
