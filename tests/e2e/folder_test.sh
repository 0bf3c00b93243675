#!/usr/bin/env bash
# A game in a folder whose name Shift-JIS cannot hold starts and plays: the
# executable's folder is used as the file system names it.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 folder

moved="$WORK/zoë café 🎮"
mv "$GAME" "$moved"
GAME="$moved"
start_player
current_window
until_shot title 40 title_drawn || fail "the title did not show" title
kill -0 "$PLAYER_PID" || { echo "the player ended:"; cat "$WORK/player.log"; exit 1; }
close_player 10
cat "$WORK/player.log"
ended_well "closing"
[ -d "$GAME/savedata" ] || { echo "no save folder in the game folder"; exit 1; }
echo "folder test passed"
