#!/usr/bin/env bash
# The sample game's counting scene in a real window: a loop moves the blue
# counter three steps, the branch on the sum its variables give shows the
# green card (never the red one), the branch on a random value shows one of
# the two coins, and the global "played before" flag it sets shows the gold
# badge on the title screen, in this run and after a restart.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 variables

COUNTER=40,90,220
HEADS=250,140,0
TAILS=130,60,180

# --- First run: no badge; click through the title to the counting scene.
start_player
until_shot title1 40 title_drawn || fail "the title did not show" title1
sleep 1
shot title1
is title1 120 45 "$PLAYED_BADGE" && fail "the badge shows before the game was ever played" title1

click_until step 40 400 300 counting || fail "the counting scene never showed its card" step
sleep 1
shot scene
is scene 200 310 "$RIGHT_CARD" || fail "the sum did not choose the green card" scene
# The counter went 80 -> 440 in three steps of 120.
is scene 460 220 "$COUNTER" || fail "the counter is not three steps on" scene
is scene 340 220 "$COUNTER" && fail "the counter stopped short" scene
is scene 580 220 "$COUNTER" && fail "the counter went a step too far" scene
if is scene 600 310 "$HEADS"; then coin=heads
elif is scene 600 310 "$TAILS"; then coin=tails
else fail "no coin shows" scene; fi
echo "the coin shows $coin"
[ -f "$GAME/savedata/system.dat" ] || fail "no savedata/system.dat after the scene" scene

# The story goes on to its end and back to the title, now with the badge.
click_to_title 250 || exit 1
badge() { is "$1" 120 45 "$PLAYED_BADGE"; }
until_shot title1b 30 badge || fail "the badge did not show on the title after playing" title1b
close_player 10
ended_well "the first run"

# --- Second run: the flag comes back from system.dat.
start_player
until_shot title2 40 title_drawn || fail "the title did not show" title2
sleep 1
shot title2
is title2 120 45 "$PLAYED_BADGE" || fail "the badge did not show after a restart" title2
close_player 10
ended_well "the second run"
echo "variables test passed"
