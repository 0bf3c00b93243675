#!/usr/bin/env bash
# A Linux game folder that runs on machines without SDL2: the game folder
# made by sorivane-build, with the player's libraries that are not part of
# every desktop Linux (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and what they
# link: codecs, FreeType, HarfBuzz, ...) copied into lib/ beside it, and
# run paths of $ORIGIN/lib on the player and $ORIGIN on each library, so
# the loader finds the copies wherever the folder is.
# Left to the machine, since they must match it: the C and C++ runtimes,
# the display's and the sound system's libraries (X11, xcb, Wayland, DRM,
# ALSA, PulseAudio, JACK, D-Bus, systemd), fontconfig, GLib, zlib and the
# other compression libraries every distribution carries, and whatever
# those link in turn.
# Usage: scripts/bundle-linux.sh [GAME_FOLDER [OUT]]
#   default: build/play -> build/sorivane-sample-linux, and a .tar.gz of it
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/play}"
out="${2:-build/sorivane-sample-linux}"
[ -x "$game/sorivane" ] || { echo "no player in $game (build it first: cmake --build build --target sorivane-demo)"; exit 1; }
if ! command -v patchelf >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends patchelf
fi

# The machine's own libraries: whole families by their names' beginnings,
# then single libraries by their stems.
system='^(ld-linux|libstdc\+\+|libgcc_s|libX|libxcb|libxkbcommon|libwayland|libdecor|libdrm|libgbm|libGL|libEGL|libasound|libpulse|libjack|libdbus|libsystemd|libudev|libcap|libgcrypt|libgpg-error|libfontconfig|libexpat|libglib|libgobject|libgmodule|libgio|libffi|libpcre|liblzma|libzstd|liblz4|libbsd|libselinux|libuuid)|^(libc|libm|libmd|libdl|librt|libpthread|libresolv|libz)[.-]'

rm -rf "$out"
mkdir -p "$out"
cp -r "$game"/. "$out/"
rm -rf "$out/savedata" "$out/setting.ini"
mkdir -p "$out/lib"
ldd "$out/sorivane" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}' >"$out/lib/.all"
# What the machine's own libraries link comes with them on any machine:
# those stay the machine's too.
: >"$out/lib/.system"
while read -r name path; do
  if [[ "$name" =~ $system ]]; then
    echo "$name" >>"$out/lib/.system"
    ldd "$path" | awk '$2 == "=>" {print $1}' >>"$out/lib/.system"
  fi
done <"$out/lib/.all"
while read -r name path; do
  grep -qxF "$name" "$out/lib/.system" && continue
  cp -L "$path" "$out/lib/$name"
  patchelf --set-rpath '$ORIGIN' "$out/lib/$name"
done <"$out/lib/.all"
rm "$out/lib/.all" "$out/lib/.system"
patchelf --set-rpath '$ORIGIN/lib' "$out/sorivane"
tar -C "$(dirname "$out")" -czf "$out.tar.gz" "$(basename "$out")"
echo "Linux game folder: $out ($(ls "$out/lib" | wc -l) libraries in lib/), packed in $out.tar.gz"
