#!/usr/bin/env bash
# Quick clicks in the sample game, as xdotool's `click` gives them (press
# and release at once, no hold), often with the pointer jumping onto the
# spot in the same instant: each one counts. Title buttons open their
# screens, messages advance, a choice is picked; and the backlog opened
# over the choices closes on a click made over a choice, which picks
# nothing.
# SORIVANE_E2E_KEEP=1 keeps the screenshots in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1280x1024x24 clicks

MESSAGE_AREA="760x150+20+435"
CARD=40,180,80

button_is() {  # STATE X Y NAME: the button at (X, Y) shows STATE
  local want="$BUTTON_IDLE"
  [ "$1" = hover ] && want="$BUTTON_HOVER"
  colour_near "$(at "$4" "$2" "$3")" "$want"
}
title_idle() { for y in 285 355 425 495; do button_is idle 310 "$y" "$1" || return 1; done; }
back_shown() { button_is idle 310 505 "$1" && ! button_is idle 310 285 "$1"; }
# The choice buttons: 本を数える at (250, 270), 広間へ at (250, 190).
choices_shown() { button_is idle 256 196 "$1" && { button_is idle 256 276 "$1" || button_is hover 256 276 "$1"; }; }
count_hovered() { button_is hover 256 276 "$1" && button_is idle 256 196 "$1"; }
card_shown() { colour_near "$(at "$1" 200 310)" "$CARD"; }
differing() {
  compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 |
    awk '$1 ~ /^[0-9.e+]+$/ {print int($1); next} {print 999999999; exit}'
}
message() { convert "$WORK/$1.ppm" -crop "$MESSAGE_AREA" +repage "$WORK/$1-message.ppm"; }
# jump_click X Y: the pointer jumps there and clicks at once.
jump_click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1; }

white() { convert "$1" -colorspace Gray -threshold 96% -format "%[fx:int(mean*w*h+0.5)]" info:; }
# settled_message NAME: the message area shows text that no longer changes
# (it is fully shown); fails after 15 s.
settled_message() {
  local previous=""
  for _ in $(seq 50); do
    sleep 0.3
    shot "$1"
    message "$1"
    if [ -n "$previous" ] && [ "$(white "$WORK/$1-message.ppm")" -gt 40 ] &&
       [ "$(differing "$WORK/$1-message.ppm" "$previous")" -eq 0 ]; then
      return 0
    fi
    cp "$WORK/$1-message.ppm" "$WORK/$1-previous.ppm"
    previous="$WORK/$1-previous.ppm"
  done
  fail "the message did not settle" "$1"
}

start_player
current_window
xdotool mousemove --window "$WINDOW" 700 580
until_shot title 40 title_idle || fail "the title buttons did not show" title

# Title buttons, each clicked the instant the pointer lands on it.
jump_click 400 355
until_shot load 20 back_shown || fail "a quick click on the load button did not open the load screen" load
jump_click 400 505
xdotool mousemove --window "$WINDOW" 700 580
until_shot title2 20 title_idle || fail "a quick click on the back button did not return to the title" title2
jump_click 400 285

# Messages: with the text fully shown, one quick click goes on.
xdotool mousemove --window "$WINDOW" 700 300
settled_message first
xdotool click 1
advanced() { message "$1" && [ "$(differing "$WORK/$1-message.ppm" "$WORK/first-message.ppm")" -gt 200 ]; }
until_shot second 20 advanced || fail "a quick click did not advance the message" second
settled_message second
cp "$WORK/second-message.ppm" "$WORK/first-message.ppm"
xdotool click 1
until_shot third 20 advanced || fail "a second quick click did not advance the message" third

# On through the story to the choice, with quick clicks only.
found=""
for _ in $(seq 60); do
  xdotool click 1
  sleep 0.8
  shot story
  if choices_shown story; then found=yes; break; fi
done
[ -n "$found" ] || fail "quick clicks did not reach the choice" story

# The backlog over the choices: opened by a quick click on Log, then a
# quick click over the 本を数える choice beneath it closes it and picks
# nothing; the choice is hovered again, as before the backlog opened.
xdotool mousemove --window "$WINDOW" 400 295
until_shot before-log 20 count_hovered || fail "the choice did not show its hover picture" before-log
jump_click 750 25
log_open() { [ "$(differing "$WORK/$1.ppm" "$WORK/before-log.ppm")" -gt 50000 ]; }
until_shot log 20 log_open || fail "a quick click on Log did not open the backlog" log
sleep 0.5
jump_click 400 295
log_closed() { [ "$(differing "$WORK/$1.ppm" "$WORK/before-log.ppm")" -lt 500 ]; }
until_shot closed 20 log_closed || fail "the click over the choice did not close the backlog" closed
# For a second and a half: no card (the choice was not picked), nothing
# else changed.
unchanged() { ! card_shown "$1" && log_closed "$1"; }
if ! stays after-close 2 unchanged; then
  card_shown after-close && fail "the click that closed the backlog also picked the choice" after-close
  fail "the scene changed after the backlog closed" after-close
fi

# Now the choice answers a quick click.
xdotool click 1
until_shot counting 30 card_shown || fail "a quick click on the choice did not pick it" counting

if [ -n "${SORIVANE_E2E_KEEP:-}" ]; then
  for name in title load first second third story before-log log closed counting; do keep "$name"; done
fi
close_player 10
[ "$PLAYER_CODE" = "0" ] || { echo "exit code $PLAYER_CODE"; cat "$WORK/player.log"; exit 1; }
echo "clicks test passed"
