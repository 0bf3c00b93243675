#!/usr/bin/env bash
# The sample game's call and return in a real window: after the counting
# scene the story calls the shared hall scene of chapter 共通, which builds
# its picture with an imported set-up block (the hall and Mina), waits and
# returns; the story then shows its own picture again, exactly as before
# the call (same card, counter and coin), and goes on to its next scene.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 call

COUNTER=40,90,220
DRESS=192,64,96

start_player
until_shot title 40 title_drawn || fail "the title did not show" title

# Click through the title to the counting scene's card.
click_until step 40 400 300 counting || fail "the counting scene never showed its card" step
sleep 1
shot caller
is caller 460 220 "$COUNTER" || fail "the caller's counter is not where the scene leaves it" caller
CARD="$(pixel "$WORK/caller.png" 200 310)"
COIN="$(pixel "$WORK/caller.png" 600 310)"

# The last message: complete it if needed, then on to the call.
click 400 300
sleep 0.5
click 400 300
until_shot callee 30 in_hall || fail "the call never showed the hall" callee
sleep 0.3
shot callee
is callee 400 300 "$DRESS" || fail "the imported set-up did not put Mina into the hall" callee
is callee 200 310 "$CARD" && fail "the caller's card shows in the hall" callee

returned() { ! is "$1" 120 100 "$HALL_LAMP"; }
until_shot back 40 returned || fail "the hall scene never returned" back
sleep 0.3
shot back
is back 200 310 "$CARD" || fail "the caller's card is not back" back
is back 600 310 "$COIN" || fail "the caller's coin is not back" back
is back 460 220 "$COUNTER" || fail "the caller's counter is not back" back
is back 100 540 "$HALL_FLOOR" && fail "the hall still shows after the return" back

# After the return the story goes on to its next scene: the card goes away.
gone_on() { ! is "$1" 200 310 "$CARD"; }
until_shot title2 30 gone_on || fail "the story did not go on after the return" title2

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then for name in caller callee back title2; do keep "$name"; done; fi
close_player 10
ended_well "closing"
echo "call and return test passed"
