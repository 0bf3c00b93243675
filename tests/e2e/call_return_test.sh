#!/usr/bin/env bash
# The sample game's call and return in a real window: after the counting
# scene the story calls the shared hall scene of chapter 共通, which builds
# its picture with an imported set-up block (the hall and Mina), waits and
# returns; the story then shows its own picture again, exactly as before
# the call (same card, counter and coin), and goes on to its next scene.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24

COUNTER=40,90,220
RIGHT=40,180,80
WRONG=220,50,50
HALL_FLOOR=20,80,75
HALL_LAMP=240,220,150
DRESS=192,64,96
TOLERANCE=12

shot() { import -window "$WINDOW" "$WORK/$1.png"; }

# is FILE X Y R,G,B: whether the window pixel is about that colour.
is() { colour_near "$(pixel "$1" "$2" "$3")" "$4" "$TOLERANCE"; }

keep() { cp "$WORK/$1.png" "/tmp/sorivane-call-$1.png" 2>/dev/null && echo "screenshot kept in /tmp/sorivane-call-$1.png"; }
fail() { echo "$1"; keep "$2"; exit 1; }

start_player
for _ in $(seq 40); do
  sleep 0.5
  shot title
  [ "$(pixel "$WORK/title.png" 400 590)" != "$(pixel "$WORK/title.png" 400 10)" ] && break
done

# Click through the title to the counting scene's card.
found=""
for step in $(seq 40); do
  click 400 300
  sleep 1.2
  shot step
  if is "$WORK/step.png" 200 310 "$RIGHT" || is "$WORK/step.png" 200 310 "$WRONG"; then found=yes; break; fi
done
[ -n "$found" ] || fail "the counting scene never showed its card" step
sleep 1
shot caller
is "$WORK/caller.png" 460 220 "$COUNTER" || fail "the caller's counter is not where the scene leaves it" caller
CARD="$(pixel "$WORK/caller.png" 200 310)"
COIN="$(pixel "$WORK/caller.png" 600 310)"

# The last message: complete it if needed, then on to the call.
click 400 300
sleep 0.5
click 400 300
called=""
for _ in $(seq 30); do
  sleep 0.2
  shot callee
  if is "$WORK/callee.png" 100 540 "$HALL_FLOOR" && is "$WORK/callee.png" 120 100 "$HALL_LAMP"; then called=yes; break; fi
done
[ -n "$called" ] || fail "the call never showed the hall" callee
sleep 0.3
shot callee
is "$WORK/callee.png" 400 300 "$DRESS" || fail "the imported set-up did not put Mina into the hall" callee
is "$WORK/callee.png" 200 310 "$CARD" && fail "the caller's card shows in the hall" callee

back=""
for _ in $(seq 40); do
  sleep 0.2
  shot back
  if ! is "$WORK/back.png" 120 100 "$HALL_LAMP"; then back=yes; break; fi
done
[ -n "$back" ] || fail "the hall scene never returned" back
sleep 0.3
shot back
is "$WORK/back.png" 200 310 "$CARD" || fail "the caller's card is not back" back
is "$WORK/back.png" 600 310 "$COIN" || fail "the caller's coin is not back" back
is "$WORK/back.png" 460 220 "$COUNTER" || fail "the caller's counter is not back" back
is "$WORK/back.png" 100 540 "$HALL_FLOOR" && fail "the hall still shows after the return" back

# After the return the story goes on to its next scene: the card goes away.
restarted=""
for _ in $(seq 30); do
  sleep 0.3
  shot title2
  if ! is "$WORK/title2.png" 200 310 "$CARD"; then restarted=yes; break; fi
done
[ -n "$restarted" ] || fail "the story did not go on after the return" title2

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then for name in caller callee back title2; do keep "$name"; done; fi
close_player 10
[ "$PLAYER_CODE" = "0" ] || { echo "exit code $PLAYER_CODE"; cat "$WORK/player.log"; exit 1; }
echo "call and return test passed"
