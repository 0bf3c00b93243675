#!/usr/bin/env bash
# Makes a game folder shaped like a real story, for story_bench.sh:
#   100 different 800x600 PNG backgrounds (about 0.8 MB each, noise keeps
#   them from compressing), an 800x150 message window with a translucent
#   body at (0,450), a name plate, a 60 s Ogg music loop and a sound effect;
#   one sequence (the title sequence) with a start message, then 200
#   messages of a speaker and two lines, the background changing every
#   second message and the sound effect every tenth, then an end picture.
# The top-left 32x32 square of every background is a solid marker colour:
#   the first background pure red, the end picture pure green, the others
#   never either, so a one-pixel probe tells where the story is.
# With SCALE above 1 (for scale_bench.sh) the game has SCALE times as much
#   script: SCALE-1 more chapters after the title, each about as much script
#   as the story sequence, in five sequence files of messages, pictures,
#   sound effects and a branch, each jumping on to the next. The title plays
#   as at SCALE 1; the other chapters are only read at start-up.
# Pictures and sounds are made once and kept in OUT/sources.
# Usage: bench/make_story_project.sh BUILD_DIR OUT_FOLDER [SCALE]
set -euo pipefail
build="$1"
out="$2"
scale="${3:-1}"
src="$out/sources"
mkdir -p "$src/img" "$src/bgm" "$src/se" "$out/chapter/タイトル" "$out/resource" "$out/font"

python3 "$(dirname "$0")/story_pictures.py" "$src/img"
if [ ! -f "$src/bgm/music.ogg" ]; then
  # 60 s of a slow chord with a little noise, so the encoder has work.
  python3 - "$src/music.wav" <<'PY'
import math, random, struct, sys, wave
rate = 44100
random.seed(3)
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
    frames = bytearray()
    for t in range(rate * 60):
        s = 0.2 * math.sin(2 * math.pi * 220 * t / rate) + 0.15 * math.sin(2 * math.pi * 277.2 * t / rate) \
            + 0.1 * math.sin(2 * math.pi * 329.6 * t / rate) + 0.02 * (random.random() - 0.5)
        v = int(s * 32767)
        frames += struct.pack("<hh", v, v)
    w.writeframes(bytes(frames))
PY
  oggenc -Q -q 4 -o "$src/bgm/music.ogg" "$src/music.wav"
  rm -f "$src/music.wav"
fi
if [ ! -f "$src/se/chime.wav" ]; then
  python3 - "$src/se/chime.wav" <<'PY'
import math, struct, sys, wave
rate = 44100
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
    frames = bytearray()
    for t in range(rate // 2):
        v = int(0.3 * math.exp(-6 * t / rate) * math.sin(2 * math.pi * 880 * t / rate) * 32767)
        frames += struct.pack("<hh", v, v)
    w.writeframes(bytes(frames))
PY
fi

pack="$build/tools/sorivane-pack"
"$pack" create "$out/resource/img.mxf" "$src"/img/*.png > /dev/null
"$pack" create "$out/resource/bgm.mxf" "$src/bgm/music.ogg" > /dev/null
"$pack" create "$out/resource/se.mxf" "$src/se/chime.wav" > /dev/null

font=/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
[ -f "$font" ] && cp "$font" "$out/font/07やさしさゴシック.ttf"

{
  printf 'ProjectName:Story Bench\nOutline:\nStory Bench\n-タイトル\n'
  for c in $(seq 2 "$scale"); do printf -- '-第%d章\n' "$c"; done
} > "$src/project.psf"
printf 'Sorivane sequence\nLabel: Story Bench\nNext:\nScenario:\n<<WAIT>>\nWaitTime:INFINITY\n' > "$src/root.seq"
printf 'Sorivane sequence\nLabel: タイトル\nNext:\nタイトル画面\nScenario:\n' > "$src/title.seq"
{
  printf 'Sorivane sequence\nLabel: タイトル画面\nNext:\nScenario:\n'
  printf '<<MES>>\nWait:0\n'
  printf '<<IMG>>\nImgNum:0\nImgName:bg001.png\nX:0\nY:0\nSHOW:SHOW\n'
  printf '<<IMG>>\nImgNum:900\nImgName:window.png\nX:0\nY:450\nSHOW:SHOW\n'
  printf '<<IMG>>\nImgNum:901\nImgName:nameplate.png\nX:20\nY:404\nSHOW:SHOW\n'
  printf '<<MES>>\nMessageLayer:900\n<<MES>>\nNameLayer:901\n'
  printf '<<BGMSE>>\nBGM:music.ogg\n'
  printf '<<MES>>\nミナ：\nはじめの一言です。クリックするとオートスキップが始まります。\n既読の文章は飛ばされます。\n'
  printf '<<MES>>\nAutoSkip:TRUE\n'
  for m in $(seq 1 200); do
    if [ $((m % 2)) -eq 1 ] && [ "$m" -gt 1 ]; then
      printf '<<IMG>>\nImgNum:0\nImgName:bg%03d.png\nX:0\nY:0\nSHOW:SHOW\n' $(((m + 1) / 2))
    fi
    if [ $((m % 10)) -eq 0 ]; then printf '<<BGMSE>>\nSE:chime.wav\n'; fi
    printf '<<MES>>\nミナ：\n%d番目の台詞です。背景の前で、話は静かに進んでいきます。\n二行目も同じくらいの長さにして、文字の多い場面を作ります。\n' "$m"
  done
  printf '<<IMG>>\nImgNum:0\nImgName:end.png\nX:0\nY:0\nSHOW:SHOW\n'
  printf '<<WAIT>>\nWaitTime:INFINITY\n'
} > "$src/story.seq"
enc="$build/tools/sorivane-seq-encode"
"$enc" "$src/project.psf" "$out/chapter/project.psf"
"$enc" "$src/root.seq" "$out/chapter/Story Bench.seq"
"$enc" "$src/title.seq" "$out/chapter/タイトル/タイトル.seq"
"$enc" "$src/story.seq" "$out/chapter/タイトル/タイトル画面.seq"

# The chapters beyond the title, when SCALE asks for them.
rm -rf "$src/chapters" "$out/chapter"/第*章
if [ "$scale" -gt 1 ]; then
  python3 - "$src/chapters" "$scale" <<'PY'
import os, sys
out, scale = sys.argv[1], int(sys.argv[2])
sequences = 5
def name(c, s):
    return "第%d章" % c if s == 0 else "第%d章-%d" % (c, s)
for c in range(2, scale + 1):
    os.makedirs(os.path.join(out, name(c, 0)), exist_ok=True)
    for s in range(sequences):
        listed = "".join(name(c, k) + "\n" for k in range(1, sequences)) if s == 0 else ""
        # A count first, then the background (SCALE_FIRST_RECORD=picture
        # starts every sequence with its background instead).
        body = ["<<VAR>>\nVarName:visits\nOperation:ADD\nKind:CONST\nValue:1\n"]
        picture = "<<IMG>>\nImgNum:0\nImgName:bg%03d.png\nX:0\nY:0\nSHOW:SHOW\n" % (1 + (c * 7 + s) % 100)
        body.insert(0 if os.environ.get("SCALE_FIRST_RECORD") == "picture" else 1, picture)
        for m in range(1, 37):
            if m % 2 == 1 and m > 1:
                body.append("<<IMG>>\nImgNum:0\nImgName:bg%03d.png\nX:0\nY:0\nSHOW:SHOW\n" % (1 + (c * 11 + s * 3 + m) % 100))
            if m % 10 == 0:
                body.append("<<BGMSE>>\nSE:chime.wav\n")
            if m == 18:
                body.append("<<BRANCH>>\n■:BRANCHSTART\nVarName:visits\nTerm:GREATER\nKind:CONST\nValue:%d\n"
                            "<<BRANCH>>\n□:TRUE\n" % (c + s))
            body.append("<<MES>>\nミナ：\n第%d章の%d番目の台詞です。背景の前で、話は静かに進んでいきます。\n"
                        "二行目も同じくらいの長さにして、文字の多い場面を作ります。\n" % (c, s * 36 + m))
            if m == 18:
                body.append("<<BRANCH>>\n□:FALSE\n<<MES>>\nミナ：\nまだ少ない。\n<<BRANCH>>\n◆:BRANCHEND\n")
        last = c == scale and s == sequences - 1
        if last:
            body.append("<<WAIT>>\nWaitTime:INFINITY\n")
        else:
            nc, ns = (c, s + 1) if s + 1 < sequences else (c + 1, 0)
            body.append("<<MOVE>>\nToChapterName:第%d章\nToSequenceName:%s\nToScCounter:0\nMode:JUMP\n" % (nc, name(nc, ns)))
        with open(os.path.join(out, name(c, 0), name(c, s) + ".seq"), "w", encoding="utf-8") as f:
            f.write("Sorivane sequence\nLabel: %s\nNext:\n%sScenario:\n%s" % (name(c, s), listed, "".join(body)))
PY
  for folder in "$src/chapters"/*/; do
    chapter="$(basename "$folder")"
    mkdir -p "$out/chapter/$chapter"
    for file in "$folder"*.seq; do "$enc" "$file" "$out/chapter/$chapter/$(basename "$file")"; done
  done
fi
