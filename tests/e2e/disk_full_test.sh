#!/usr/bin/env bash
# A game whose savedata lies on a full disk: the save fails and the player
# says so, on standard error (the slot and the reason) and in a notice in
# the lower-left corner of the window, which goes again after a few seconds
# while the game plays on. The disk is a 64 KB tmpfs filled up; where no
# tmpfs may be mounted (not root) the test is skipped (exit 77).
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 diskfull
ENCODE="$BUILD_DIR/tools/sorivane-seq-encode"

script() {
  mkdir -p "$WORK/src/$(dirname "$1")" "$GAME/chapter/$(dirname "$1")"
  printf '%s' "$2" >"$WORK/src/$1"
  "$ENCODE" "$WORK/src/$1" "$GAME/chapter/$1"
}
header() { printf 'Sorivane sequence\nLabel: %s\nNext:\n%bScenario:\n' "$1" "${2:-}"; }
rm -rf "$GAME/chapter"
script project.psf "$(printf 'ProjectName:Full\nOutline:\nFull\n-タイトル\n')"
script Full.seq "$(header Full)"
script タイトル/タイトル.seq "$(header タイトル 'タイトル画面\n')"
# The room, a second's wait, a save into slot 1, then nothing more.
script タイトル/タイトル画面.seq "$(header タイトル画面)$(printf '\n<<IMG>>\nImgNum:0\nImgName:room.png\nX:0\nY:0\nSHOW:SHOW\n<<WAIT>>\nWaitTime:60\n<<SAVE>>\nTarget:1\n<<WAIT>>\nWaitTime:INFINITY\n')"

mkdir -p "$GAME/savedata"
mount -t tmpfs -o size=64k tmpfs "$GAME/savedata" 2>/dev/null || { echo "skipped: no tmpfs can be mounted here"; exit 77; }
trap 'umount "$GAME/savedata" 2>/dev/null; e2e_cleanup' EXIT
dd if=/dev/zero of="$GAME/savedata/filler" bs=4k count=100 2>/dev/null || true

start_player
# The notice's line: a dark box with light text 8 pixels above the
# picture's lower-left corner, over the room's dark floor.
notice_shown() { has_text "$1" 400x28+8+564; }
notice_gone() { ! has_text "$1" 400x28+8+564; }
until_shot notice 30 notice_shown || fail "no notice appeared after the failed save" notice
grep -q "sorivane: could not write $GAME/savedata/1.dat: No space left on device" "$WORK/player.log" ||
  { cat "$WORK/player.log"; fail "standard error does not name the slot and the reason" notice; }
[ "${SORIVANE_E2E_KEEP:-0}" = 1 ] && keep notice
until_shot gone 30 notice_gone || fail "the notice stayed" gone
kill -0 "$PLAYER_PID" 2>/dev/null || fail "the player ended after the failed save"
close_player 10
ended_well "the window was closed"
[ ! -e "$GAME/savedata/1.dat" ] || fail "a slot appeared on a full disk"
leftovers="$(find "$GAME/savedata" -name '.sorivane-*' | wc -l)"
[ "$leftovers" = 0 ] || fail "temporary files were left: $leftovers"
echo "ok"
