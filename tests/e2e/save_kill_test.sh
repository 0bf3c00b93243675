#!/usr/bin/env bash
# The player killed with SIGKILL at random moments while it saves over and
# over never leaves a broken slot: a small game of its own (the sample's
# packs and font, scripts written here) saves into three slots in a loop, a
# counter and Mina's position changing every round. After every kill each
# slot file is absent (no save yet) or a whole save, and nothing in savedata
# that a load would take for a slot is anything else. Last, the player loads
# the newest slot 2 and shows its scene: the room, and Mina where she stood.
# SORIVANE_E2E_KEEP=1 keeps the last screenshot in /tmp.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 1024x768x24 kill
ENCODE="$BUILD_DIR/tools/sorivane-seq-encode"
CHECK="$BUILD_DIR/tests/e2e/sorivane-slot-check"
KILLS="${SORIVANE_KILLS:-20}"

# script FILE TEXT: a script of the game, written as the player reads it.
script() {
  mkdir -p "$WORK/src/$(dirname "$1")"
  printf '%s' "$2" >"$WORK/src/$1"
  mkdir -p "$GAME/chapter/$(dirname "$1")"
  "$ENCODE" "$WORK/src/$1" "$GAME/chapter/$1"
}
header() { printf 'Sorivane sequence\nLabel: %s\nNext:\n%bScenario:\n' "$1" "${2:-}"; }
# The saving loop; LIMIT ends it. Only the loop's limit differs between the
# two forms, so a save made by one loads into the other at the same event.
saving_loop() {
  header 保存
  printf '<<IMG>>\nImgNum:0\nImgName:room.png\nX:0\nY:0\nSHOW:SHOW\n'
  printf '<<IMG>>\nImgNum:10\nImgName:mina.png\nX:0\nY:60\nSHOW:SHOW\n'
  printf '<<VAR>>\nVarName:n\nOperation:EQU\nKind:CONST\nValue:0\n'
  printf '<<CONTROL>>\n■:CONTROL-WHILE\nVarName:n\nTerm:LESS\nKind:CONST\nValue:%s\n' "$1"
  printf '<<VAR>>\nVarName:n\nOperation:ADD\nKind:CONST\nValue:1\n'
  printf '<<IMM>>\nImgNum:10\nMoveWait:1\nX:+1\nY:+0\nWait:HARD\n'
  printf '<<SAVE>>\nTarget:save1\n<<SAVE>>\nTarget:save2\n<<SAVE>>\nTarget:save3\n'
  printf '<<CONTROL>>\n◆:CONTROLEND\n<<WAIT>>\nWaitTime:INFINITY\n'
}

rm -rf "$GAME/chapter"
script project.psf "$(printf 'ProjectName:Crash\nOutline:\nCrash\n-タイトル\n-ループ\n')"
script Crash.seq "$(header Crash)"
script タイトル/タイトル.seq "$(header タイトル 'タイトル画面\n')"
script タイトル/タイトル画面.seq "$(header タイトル画面)$(printf '\n<<MOVE>>\nToChapterName:ループ\nToSequenceName:保存\nToScCounter:0\nMode:JUMP\n')"
script ループ/ループ.seq "$(header ループ '保存\n')"
script ループ/保存.seq "$(saving_loop 1000000)"

# A failure also lists what is in savedata.
fail() {
  echo "$1"
  ls -la "$GAME/savedata" 2>/dev/null
  [ -z "${2:-}" ] || keep "$2" || true
  exit 1
}
# Every file a load would read as a slot is one of the three slots and whole.
check_savedata() {
  local dir="$GAME/savedata" name present=()
  [ -d "$dir" ] || return 0
  for name in "$dir"/*.dat; do
    [ -e "$name" ] || continue
    case "$(basename "$name")" in
      save1.dat | save2.dat | save3.dat) present+=("$name") ;;
      system.dat | skip.dat) ;;
      *) fail "a file a load would take for a slot: $name" ;;
    esac
  done
  [ "${#present[@]}" -eq 0 ] && return 0
  "$CHECK" "${present[@]}" >"$WORK/check.txt" || { cat "$WORK/check.txt"; fail "a slot is damaged after kill $1"; }
}

slots() { { cat "$GAME"/savedata/save?.dat 2>/dev/null || true; } | md5sum; }
changed=0
before="$(slots)"
for kill in $(seq "$KILLS"); do
  start_player
  # Once the game saves (the slots change; however long a busy machine
  # takes to get there), somewhere in the next dozen saves.
  for _ in $(seq 600); do
    [ "$(slots)" != "$before" ] && break
    kill -0 "$PLAYER_PID" 2>/dev/null || break
    sleep 0.05
  done
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", r / 32767 * 1.2 }')"
  kill -0 "$PLAYER_PID" 2>/dev/null || { cat "$WORK/player.log"; fail "the player ended by itself before kill $kill"; }
  kill -9 "$PLAYER_PID"
  wait "$PLAYER_PID" 2>/dev/null || true
  PLAYER_PID=""
  check_savedata "$kill"
  after="$(slots)"
  [ "$after" = "$before" ] || changed=$((changed + 1))
  before="$after"
done

# The kills hit many different saves, and every slot was written.
for slot in 1 2 3; do
  [ -s "$GAME/savedata/save$slot.dat" ] || fail "slot $slot was never saved in $KILLS runs"
done
echo "slots checked after each of $KILLS kills, every one whole; the slots had changed after $changed of them"
[ "$changed" -ge $((KILLS / 2)) ] || fail "the slots changed after only $changed kills: the kills did not hit a saving game"
leftover="$(find "$GAME/savedata" -name '.sorivane-*.tmp' | wc -l)"
echo "temporary files left by killed saves (never read as slots): $leftover"

# The newest slot 2 loads: the game's title now loads it, and the loop ends
# at once, so Mina stays where she stood when it was saved.
n="$("$CHECK" "$GAME/savedata/save2.dat" | sed -n 's/.*n=\([0-9]*\).*/\1/p')"
[ -n "$n" ] || fail "slot 2 holds no counter"
script タイトル/タイトル画面.seq "$(header タイトル画面)$(printf '\n<<CLOAD>>\nTarget:save2\n<<WAIT>>\nWaitTime:INFINITY\n')"
script ループ/保存.seq "$(saving_loop 0)"
start_player
current_window
WALL=199,178,139
MINA=192,64,96
shown() { is "$1" 760 330 "$WALL" && is "$1" $((n + 120)) 260 "$MINA"; }
until_shot loaded 30 shown || fail "slot 2 (n=$n) did not load into its scene" loaded
[ -z "${SORIVANE_E2E_KEEP:-}" ] || keep loaded
echo "slot 2 loaded: Mina at x=$n as saved"
# The player cleared what killed saves had left when it started.
[ -z "$(find "$GAME/savedata" -name '.sorivane-*.tmp')" ] || fail "temporary files of killed saves are still there"
close_player 10
ended_well "the load"
echo "save kill test passed"
