#!/usr/bin/env bash
# Synthesises the sample game's music loops (resource/bgm/*.ogg) and sound
# effects (resource/se/*.wav) with sox: plucked and bell-like notes over a
# soft pad, with a little reverb. The files it writes are kept in the
# repository; run it after changing a tune.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)/resource"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
RATE=22050

# tune OUT VOICE BEAT PAD_NOTES NOTE...: a melody of NOTEs (sox note names,
# or "-" for a rest), BEAT seconds each, played with VOICE (pluck or sine),
# over a pad chord held for the whole tune; written as an Ogg loop.
tune() {
  local out="$1" voice="$2" beat="$3" pad="$4"
  shift 4
  local parts=() i=0 note
  for note in "$@"; do
    i=$((i + 1))
    if [ "$note" = - ]; then
      sox -n -r "$RATE" -c 1 "$TMP/n$i.wav" trim 0 "$beat"
    elif [ "$voice" = pluck ]; then
      sox -n -r "$RATE" -c 1 "$TMP/n$i.wav" synth "$beat" pluck "$note" fade 0 "$beat" "$beat" vol 0.7
    else
      sox -n -r "$RATE" -c 1 "$TMP/n$i.wav" synth "$beat" sine "$note" fade 0.01 "$beat" "$(awk -v b="$beat" 'BEGIN{print b*0.9}')" vol 0.5
    fi
    parts+=("$TMP/n$i.wav")
  done
  sox "${parts[@]}" "$TMP/melody.wav"
  local length
  length="$(soxi -D "$TMP/melody.wav")"
  local pad_parts=() p=0
  for note in $pad; do
    p=$((p + 1))
    sox -n -r "$RATE" -c 1 "$TMP/p$p.wav" synth "$length" sine "$note" tremolo 0.3 40 vol 0.12
    pad_parts+=("$TMP/p$p.wav")
  done
  sox -m "$TMP/melody.wav" "${pad_parts[@]}" "$TMP/mixed.wav" norm -3
  # The reverb tail is folded back onto the start so the loop has no seam.
  sox "$TMP/mixed.wav" "$TMP/wet.wav" reverb 40 50 60 pad 0 2
  sox "$TMP/wet.wav" "$TMP/head.wav" trim 0 "$length"
  sox "$TMP/wet.wav" "$TMP/tail.wav" trim "$length"
  sox -m "$TMP/head.wav" "$TMP/tail.wav" -C 4 "$out" norm -3
  rm -f "$TMP"/n*.wav "$TMP"/p*.wav
}

# Title: a calm arpeggio in C major and A minor.
tune "$ROOT/bgm/タイトル.ogg" pluck 0.3 "C3 G3" \
  C4 E4 G4 C5 G4 E4 C4 E4  A3 C4 E4 A4 E4 C4 A3 C4 \
  F3 A3 C4 F4 C4 A3 F3 A3  G3 B3 D4 G4 D4 B3 G3 -
# Morning in the room: brighter and quicker.
tune "$ROOT/bgm/theme.ogg" pluck 0.22 "D3 A3" \
  D4 F#4 A4 D5 A4 F#4 E4 F#4  G4 B4 D5 B4 A4 F#4 D4 - \
  B3 D4 F#4 B4 A4 F#4 E4 D4  E4 G4 A4 C#5 A4 E4 D4 -
# Night garden: slow bells in A minor.
tune "$ROOT/bgm/night.ogg" sine 0.5 "A2 E3" \
  A4 - E5 - C5 B4 A4 -  F4 - C5 - A4 G4 E4 - \
  D4 - A4 - F4 E4 D4 -  E4 - B4 - G#4 - E4 -
# Dawn: warm and open, in F major.
tune "$ROOT/bgm/dawn.ogg" pluck 0.34 "F2 C3" \
  F4 A4 C5 - A4 G4 F4 -  D4 F4 A4 - G4 F4 E4 - \
  Bb3 D4 F4 - E4 F4 G4 -  A4 G4 F4 C4 F4 - - -

# Sound effects.
sox -n -r "$RATE" -c 1 -b 16 "$ROOT/se/決定.wav" synth 0.12 sine 880:1320 fade 0 0.12 0.08 vol 0.6
sox -n -r "$RATE" -c 1 "$TMP/c1.wav" synth 0.6 pluck E5 fade 0 0.6 0.5
sox -n -r "$RATE" -c 1 "$TMP/c2.wav" synth 0.6 pluck B5 fade 0 0.6 0.5 pad 0.12
sox -m "$TMP/c1.wav" "$TMP/c2.wav" -b 16 "$ROOT/se/chime.wav" trim 0 0.6 norm -4
for i in 1 2 3 4; do
  freq=$((1568 + i * 262))
  sox -n -r "$RATE" -c 1 "$TMP/t$i.wav" synth 0.25 sine "$freq" fade 0 0.25 0.22 pad "$(awk -v i="$i" 'BEGIN{print (i-1)*0.07}')"
done
sox -m "$TMP"/t[1-4].wav "$TMP/twinkle.wav" norm -5
sox "$TMP/twinkle.wav" -b 16 "$ROOT/se/twinkle.wav" reverb 30
sox -n -r "$RATE" -c 1 -b 16 "$ROOT/se/page.wav" synth 0.35 pinknoise band 2500 1500 fade 0.02 0.35 0.25 norm -8
