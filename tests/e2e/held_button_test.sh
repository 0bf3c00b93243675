#!/usr/bin/env bash
# A title button while a move holds the input, with the real mouse: the
# sample game's title gets a badge that slides across its top for five
# seconds, begun before its buttons. With the pointer on the start button from the
# first frame, the button neither lights up nor answers a click during the
# move; once the move is over it lights up, and a click starts the story.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 held

title_source="$(dirname "$0")/../../examples/demo/chapter/タイトル/タイトル画面.seq"
slide='<<IMG>>\nImgNum:7\nImgName:played.png\nX:20\nY:20\nSHOW:SHOW\n<<IMM>>\nImgNum:7\nMoveWait:300\nFade:NONE\nX:+560\nY:+0'
awk -v slide="$slide" '/^<<BUTTON>>/ && !done { print slide; done = 1 } { print }' \
  "$title_source" >"$WORK/title.seq"
"$BUILD_DIR/tools/sorivane-seq-encode" "$WORK/title.seq" "$GAME/chapter/タイトル/タイトル画面.seq"

start_player
current_window
xdotool mousemove --window "$WINDOW" 400 285
start_is() { colour_near "$(at "$2" 310 285)" "$1"; }
others_shown() { for y in 355 425 495; do colour_near "$(at "$1" 310 "$y")" "$BUTTON_IDLE" || return 1; done; }
# The badge has reached the end of its slide (the top right corner).
slid() { colour_near "$(at "$1" 770 45)" "$PLAYED_BADGE" 40; }
title_left() { ! start_is "$BUTTON_IDLE" "$1" && ! start_is "$BUTTON_HOVER" "$1"; }
until_shot moving 60 others_shown || fail "the title's buttons did not show" moving

# During the move: no hover under the pointer, and a click does nothing.
start_is "$BUTTON_IDLE" moving || fail "the start button lit up while the move held the input" moving
click 400 285
shot clicked
slid clicked && fail "the move was over before the click, so the click proves nothing" clicked
title_left clicked && fail "the click during the move started the story" clicked
start_is "$BUTTON_IDLE" clicked || fail "the start button lit up while the move held the input" clicked

# After it the hover picture shows, and the title stays: the click during
# the move was not kept for later.
until_shot after 100 start_is "$BUTTON_HOVER" || fail "the start button never lit up after the move" after
slid after || fail "the start button lit up before the move was over" after
stays stays 1 start_is "$BUTTON_HOVER" || fail "the click during the move acted once the move was over" stays

# Now a click acts.
click 400 285
until_shot story 30 title_left || fail "a click after the move did not start the story" story

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then for name in moving clicked after story; do keep "$name"; done; fi
close_player 10
ended_well "closing"
