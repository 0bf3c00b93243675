#!/usr/bin/env bash
# The sample game's counting scene in a real window: a loop moves the blue
# counter three steps, the branch on the sum its variables give shows the
# green card (never the red one), the branch on a random value shows one of
# the two coins, and the global "played before" flag it sets shows the gold
# badge on the title screen, in this run and after a restart.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24

BADGE=230,180,40
COUNTER=40,90,220
RIGHT=40,180,80
WRONG=220,50,50
HEADS=250,140,0
TAILS=130,60,180
TOLERANCE=12

shot() { import -window "$WINDOW" "$WORK/$1.png"; }

# is FILE X Y R,G,B: whether the window pixel is about that colour.
is() { colour_near "$(pixel "$1" "$2" "$3")" "$4" "$TOLERANCE"; }

keep() { cp "$WORK/$1.png" "/tmp/sorivane-variables-$1.png" 2>/dev/null && echo "screenshot kept in /tmp/sorivane-variables-$1.png"; }
fail() { echo "$1"; keep "$2"; exit 1; }

# wait_title NAME: until the title's first message is on screen.
wait_title() {
  for _ in $(seq 40); do
    sleep 0.5
    shot "$1"
    # The message window's dark frame at the bottom shows once it is begun.
    [ "$(pixel "$WORK/$1.png" 400 590)" != "$(pixel "$WORK/$1.png" 400 10)" ] && return 0
  done
  fail "the title did not show" "$1"
}

# --- First run: no badge; click through the title to the counting scene.
start_player
wait_title title1
sleep 1
shot title1
is "$WORK/title1.png" 120 45 "$BADGE" && fail "the badge shows before the game was ever played" title1

found=""
for step in $(seq 40); do
  click 400 300
  sleep 1.2
  shot "step$step"
  if is "$WORK/step$step.png" 200 310 "$RIGHT" || is "$WORK/step$step.png" 200 310 "$WRONG"; then
    found="step$step"
    break
  fi
done
[ -n "$found" ] || fail "the counting scene never showed its card" "step40"
sleep 1
shot scene
is "$WORK/scene.png" 200 310 "$RIGHT" || fail "the sum did not choose the green card" scene
# The counter went 80 -> 440 in three steps of 120.
is "$WORK/scene.png" 460 220 "$COUNTER" || fail "the counter is not three steps on" scene
is "$WORK/scene.png" 340 220 "$COUNTER" && fail "the counter stopped short" scene
is "$WORK/scene.png" 580 220 "$COUNTER" && fail "the counter went a step too far" scene
if is "$WORK/scene.png" 600 310 "$HEADS"; then coin=heads
elif is "$WORK/scene.png" 600 310 "$TAILS"; then coin=tails
else fail "no coin shows" scene; fi
echo "the coin shows $coin"
[ -f "$GAME/savedata/system.dat" ] || fail "no savedata/system.dat after the scene" scene

# The story goes on to its end and back to the title, now with the badge.
click_to_title 250 || exit 1
badge=""
for _ in $(seq 30); do
  sleep 0.5
  shot title1b
  if is "$WORK/title1b.png" 120 45 "$BADGE"; then badge=yes; break; fi
done
[ -n "$badge" ] || fail "the badge did not show on the title after playing" title1b
close_player 10
[ "$PLAYER_CODE" = "0" ] || { echo "exit code $PLAYER_CODE after the first run"; cat "$WORK/player.log"; exit 1; }

# --- Second run: the flag comes back from system.dat.
start_player
wait_title title2
sleep 1
shot title2
is "$WORK/title2.png" 120 45 "$BADGE" || fail "the badge did not show after a restart" title2
close_player 10
[ "$PLAYER_CODE" = "0" ] || { echo "exit code $PLAYER_CODE after the second run"; cat "$WORK/player.log"; exit 1; }
echo "variables test passed"
