#!/usr/bin/env bash
# Makes a game folder with 100 different 800x600 PNG pictures in its img
# pack and a title sequence that shows one of them, for startup_bench.
# Usage: bench/make_startup_project.sh BUILD_DIR OUT_FOLDER
set -euo pipefail
build="$1"
out="$2"
mkdir -p "$out/pictures" "$out/chapter/タイトル" "$out/resource" "$out/font"
for i in $(seq -w 1 100); do
  file="$out/pictures/picture$i.png"
  [ -f "$file" ] && continue
  # A different textured gradient per picture, about 200 KB each: roughly
  # what painted backgrounds cost.
  n=$((10#$i))
  convert -seed "$n" -size 800x600 \
    "gradient:#$(printf '%06x' $((n * 167771 % 16777216)))-#$(printf '%06x' $((n * 91283 % 16777216)))" \
    -swirl $((n * 3)) \( -size 800x600 xc: +noise Random -blur 0x6 -colorspace gray \) \
    -compose overlay -composite -depth 8 "$file"
done
"$build/tools/sorivane-pack" create "$out/resource/img.mxf" "$out/pictures" > /dev/null
cat > "$out/project.txt" <<'TXT'
ProjectName:Bench
x
Bench
-タイトル
TXT
cat > "$out/title.txt" <<'TXT'
x
Second:
x
タイトル画面
Scenario:
TXT
cat > "$out/screen.txt" <<'TXT'
x
Second:
x
Scenario:
<<IMG>>
ImgNum:0
ImgName:picture001.png
X:0
Y:0
SHOW:SHOW
<<WAIT>>
WaitTime:INFINITY
TXT
enc="$build/tools/sorivane-seq-encode"
"$enc" "$out/project.txt" "$out/chapter/project.psf"
printf 'x\nSecond:\nx\nScenario:\n<<WAIT>>\n' > "$out/root.txt"
"$enc" "$out/root.txt" "$out/chapter/Bench.seq"
"$enc" "$out/title.txt" "$out/chapter/タイトル/タイトル.seq"
"$enc" "$out/screen.txt" "$out/chapter/タイトル/タイトル画面.seq"
du -sh "$out/resource/img.mxf"
