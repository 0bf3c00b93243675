#!/usr/bin/env bash
# Messages in the sample game, clicked through with the mouse in a real
# window: each click completes or advances the text; after a restart with
# auto-skip on, the messages read in the first run are passed and the
# player stops where reading ended.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 messages

# The message window (800x180 at 0,420) and the speaker plate (200x44 at
# 30,370) as the sample script places them; insets keep the borders out.
WINDOW_AREA="760x150+20+435"
PLATE_AREA="190x36+35+374"

# shot NAME: the player's window, and its message and plate areas
# (NAME-text, NAME-plate).
shot() {
  "$SCREEN_TOOL" shot "$WINDOW" "$WORK/$1.ppm"
  crop "$1" "$WINDOW_AREA" "$1-text"
  crop "$1" "$PLATE_AREA" "$1-plate"
}

# settle NAME [OTHER]: waits until the message area shows text that no
# longer changes (the reveal is over) and, given OTHER, differs from that
# earlier shot. Fails after 15 s.
settle() {
  local name="$1" other="${2:-}" previous=""
  for _ in $(seq 50); do
    sleep 0.3
    shot "$name"
    if [ -n "$previous" ] && [ "$(white "$name-text" 96%)" -gt 40 ] &&
       [ "$(differing "$name-text" "$previous")" -eq 0 ]; then
      if [ -z "$other" ] || [ "$(differing "$name-text" "$other-text")" -gt 200 ]; then
        return 0
      fi
    fi
    cp "$WORK/$name-text.ppm" "$WORK/$name-previous.ppm"
    previous="$name-previous"
  done
  fail "no settled message for $name" "$name"
}

expect_plate() {  # NAME shown|hidden
  local count
  count="$(white "$1-plate" 96%)"
  if [ "$2" = shown ]; then
    [ "$count" -gt 20 ] || { echo "$1: no speaker on the plate"; exit 1; }
  else
    [ "$count" -eq 0 ] || { echo "$1: the plate shows text ($count)"; exit 1; }
  fi
}

# --- First run: read the first messages, up to the second after the switch.
start_player
press_start
settle a
expect_plate a shown
click 400 300                    # A was complete: on to B
settle b a
expect_plate b hidden
click 400 300                    # B done; auto-skip goes on; N is new and shows
settle n b
expect_plate n shown
click 400 300                    # ends auto-skip only
as_n() { [ "$(differing "$1-text" "n-text")" -eq 0 ]; }
stays n-after-skip-click 1 as_n || fail "the click that ended auto-skip changed the message" n-after-skip-click
click 400 300                    # on to M
settle m n
[ -f "$GAME/savedata/skip.dat" ] || { echo "no savedata/skip.dat after reading"; exit 1; }
close_player 10
ended_well "the first run"

# --- Second run: the same start, then auto-skip passes N and stops at M.
start_player
press_start
settle a2
[ "$(differing "a2-text" "a-text")" -lt 50 ] || { echo "the first message looks different"; exit 1; }
click 400 300
settle b2 a2
click 400 300                    # auto-skip on: N was read, M is where reading ended
settle m2 b2
[ "$(differing "m2-text" "m-text")" -lt 50 ] ||
  { echo "auto-skip did not stop at the last message read"; exit 1; }
as_m2() { [ "$(differing "$1-text" "m2-text")" -eq 0 ]; }
stays m2-later 2 as_m2 || fail "auto-skip went past M" m2-later   # and it stays there

# A message never read before: shown after the click that ends auto-skip.
click 400 300                    # ends auto-skip
sleep 0.3
click 400 300                    # M was complete: on to the last message
settle l m2
expect_plate l hidden
close_player 10
ended_well "the second run"
echo "messages test passed"
