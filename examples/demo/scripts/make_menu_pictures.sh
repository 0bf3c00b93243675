#!/usr/bin/env bash
# Draws the sample game's button, choice, option-screen and backlog pictures with
# ImageMagick into resource/img/. Run it from anywhere after changing a
# look; the pictures it writes are kept in the repository.
source "$(dirname "$0")/picture_lib.sh"

button btn_start 200 50 26 'はじめから'
button btn_load 200 50 26 'ロード'
button btn_option 200 50 26 'オプション'
button btn_quit 200 50 26 '終了'
button btn_back 200 50 26 '戻る'
button btn_log 80 30 18 'Log'
button choice_count 300 50 24 '本を数えるのを手伝う'
button choice_hall 300 50 24 '広間へ行ってみる'
convert -size 720x340 xc:'rgba(10,12,30,0.88)' -fill none -stroke 'rgb(200,200,220)' -strokewidth 2 \
  -draw 'rectangle 1,1 718,338' "PNG32:$OUT/backlog_panel.png"
button btn_backlog 200 50 26 'バックログ'

# The option screen: a heading, one label per row, a hint at the bottom;
# its buttons and value boxes sit to the right of the labels.
convert -size 800x600 gradient:'rgb(24,40,60)-rgb(60,34,70)' -fill 'rgba(255,255,255,0.08)' \
  -draw 'roundrectangle 60,100 740,460 16,16' -fill 'rgb(255,230,170)' -font "$FONT" -pointsize 40 \
  -gravity north -annotate +0+30 'オプション' -gravity northwest -fill 'rgb(230,230,245)' -pointsize 24 \
  -annotate +100+127 '効果音の音量' -annotate +100+197 '音楽の音量' -annotate +100+267 '文字の待ち時間' \
  -annotate +100+337 '画面' -annotate +100+407 'オートスキップ' -fill 'rgb(190,190,210)' -pointsize 18 \
  -gravity south -annotate +0+20 '待ち時間が短いほど、文字が速く出ます。オートスキップは読んだ文章を飛ばします。' \
  "PNG24:$OUT/option_screen.png"
button opt_down 60 40 26 '−'
button opt_up 60 40 26 '＋'
button opt_fast 60 40 20 '速く'
button opt_slow 60 40 20 '遅く'
button opt_window 150 40 20 'ウィンドウ'
button opt_full 170 40 20 'フルスクリーン'
button opt_on 60 40 20 'オン'
button opt_off 60 40 20 'オフ'
button btn_skip 80 30 18 'Skip'
# The box the player writes a live value into.
convert -size 100x40 xc:'rgb(16,18,30)' -fill none -stroke 'rgb(150,150,180)' -strokewidth 2 \
  -draw 'rectangle 1,1 98,38' "PNG32:$OUT/value_box.png"
