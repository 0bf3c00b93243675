#!/usr/bin/env bash
# Writes the button definitions of the option screen (and the title's
# backlog button) into chapter/ボタン/. Every definition has the same ten
# roles — picture, appear, idle, hover, press, second hover, second press,
# action, second action, leave — so they are written from one table: only
# the layer, picture, place and the two actions differ. The files it writes
# are kept in the repository; run it after changing the table.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/chapter/ボタン"

# refresh LAYER TEXT: redraws a value box with its live value.
refresh() {
  printf '<<IMM>>\nImgNum:%s\nLayer:CLEAN\nText:%s\nTextX:CENTER\nTextY:CENTER\nMoveWait:1\nWait:HARD\n' "$1" "$2"
}
wait0() { printf '<<WAIT>>\nWaitTime:0\n'; }
picture() {  # LAYER PICTURE X Y SHOW|HIDE
  printf '<<IMG>>\nImgNum:%s\nImgName:%s\nX:%s\nY:%s\nSHOW:%s\n' "$1" "$2.png" "$3" "$4" "$5"
}

# definition NAME LAYER PICTURE X Y IDLE ACTION SECOND_ACTION
definition() {
  local name="$1" layer="$2" pic="$3" x="$4" y="$5" idle="$6" action="$7" second="$8"
  {
    printf 'Sorivane sequence\nLabel: %s\nNext:\nScenario:\n' "$name"
    picture "$layer" "$pic" "$x" "$y" SHOW
    wait0
    if [ -n "$idle" ]; then printf '%s\n' "$idle"; else picture "$layer" "$pic" "$x" "$y" SHOW; fi
    picture "$layer" "${pic}_on" "$x" "$y" SHOW
    printf '<<BGMSE>>\nSE:決定.wav\n'
    wait0
    wait0
    printf '%s\n' "$action"
    if [ -n "$second" ]; then printf '%s\n' "$second"; else wait0; fi
    picture "$layer" "$pic" "$x" "$y" HIDE
  } > "$OUT/$name.seq"
}

volume() { printf '<<VOLUME>>\n%s:%s\n' "$1" "$2"; }
mes() { printf '<<MES>>\n%s:%s\n' "$1" "$2"; }
display() { printf '<<DISPLAY>>\nWindowMode:%s\n' "$1"; }
setvar() { printf '<<VAR>>\nGVarName:%s\nOperation:EQU\nKind:CONST\nValue:%s\n' "$1" "$2"; }
import() { printf '<<IMPORT>>\nChapterName:%s\nSequenceName:%s\n' "$1" "$2"; }

definition 効果音下げ 310 opt_down 380 120 "" "$(volume SE DOWN10)" "$(refresh 311 sevolume)"
definition 効果音上げ 312 opt_up 560 120 "" "$(volume SE UP10)" "$(refresh 311 sevolume)"
definition 音楽下げ 320 opt_down 380 190 "" "$(volume BGM DOWN10)" "$(refresh 321 bgmvolume)"
definition 音楽上げ 322 opt_up 560 190 "" "$(volume BGM UP10)" "$(refresh 321 bgmvolume)"
definition 文字速く 330 opt_fast 380 260 "" "$(mes Wait DOWN)" "$(refresh 331 meswait)"
definition 文字遅く 332 opt_slow 560 260 "" "$(mes Wait UP)" "$(refresh 331 meswait)"
definition ウィンドウ 340 opt_window 380 330 "" "$(display TRUE)" "$(import オプション 値)"
definition フルスクリーン 341 opt_full 540 330 "" "$(display FALSE)" "$(import オプション 値)"
# Auto-skip as a lasting choice: a global variable that every scene of the
# story reads when it begins (共通/語りの窓); the box beside shows it.
definition スキップオン 350 opt_on 380 400 "" "$(setvar autoskip 1)" "$(refresh 351 オン)"
definition スキップオフ 352 opt_off 560 400 "" "$(setvar autoskip 0)" "$(refresh 351 オフ)"
# In the story: skip what was read, until a message not read yet or a click.
definition スキップ 882 btn_skip 530 10 "" "$(mes AutoSkip TRUE)" ""
definition バックログ 108 btn_backlog 300 540 "" "$(import ボタン バックログ画面)" ""
