#!/usr/bin/env bash
# The Linux game folder of scripts/bundle-linux.sh runs with the machine's
# own copies of the libraries it ships hidden from the loader: in a mount
# namespace of its own, each of those files is covered by an empty one, so
# only the copies in the folder's lib/ can be loaded. The loader is asked
# first where each library comes from; then the player shows the title
# (its buttons' pixels) and the quit button ends it with exit code 0.
# Usage: bundle_test.sh BUILD_DIR BUNDLE_FOLDER (as root, or where user
# namespaces are allowed).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1" 800x600x24 bundle
rm -rf "$GAME"
cp -r "$2" "$GAME"

# The machine's copies of every library the folder ships.
hidden=()
for library in "$GAME"/lib/*; do
  name="$(basename "$library")"
  for folder in /lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu; do
    [ -e "$folder/$name" ] && hidden+=("$(readlink -f "$folder/$name")")
  done
done
[ "${#hidden[@]}" -gt 0 ] || { echo "the folder ships no library the machine has"; exit 1; }
printf '%s\n' "${hidden[@]}" | sort -u >"$WORK/hidden.txt"
namespace=(unshare -m)
if [ "$(id -u)" -ne 0 ]; then namespace=(unshare -r -m); fi
cat >"$WORK/hide.sh" <<'HIDE'
# hide.sh HIDDEN-LIST COMMAND...: runs COMMAND with each listed file covered.
while read -r file; do mount --bind /dev/null "$file"; done <"$1"
shift
exec "$@"
HIDE

# What the loader would load (ldd itself is a shell script, and the shell
# may need a hidden library).
"${namespace[@]}" bash "$WORK/hide.sh" "$WORK/hidden.txt" env LD_TRACE_LOADED_OBJECTS=1 "$GAME/sorivane" >"$WORK/ldd.txt" 2>&1 ||
  { cat "$WORK/ldd.txt"; fail "the loader cannot place the folder's player"; }
grep -q "not found" "$WORK/ldd.txt" && { cat "$WORK/ldd.txt"; fail "a library is missing from the folder"; }
for library in "$GAME"/lib/*; do
  grep -q "$(basename "$library") => $GAME/lib/" "$WORK/ldd.txt" ||
    { cat "$WORK/ldd.txt"; fail "$(basename "$library") is not loaded from the folder's lib/"; }
done
echo "$(wc -l <"$WORK/hidden.txt") system libraries hidden; all $(ls "$GAME/lib" | wc -l) come from lib/"

# Inside the namespace that hides the machine's copies.
start_player "${namespace[@]}" bash "$WORK/hide.sh" "$WORK/hidden.txt" ./sorivane
current_window
until_shot title 40 title_idle || fail "the title did not show" title
is_hovered() { is "$3" $(($1 - 25)) $(($2 - 15)) "$BUTTON_HOVER"; }
xdotool mousemove --window "$WINDOW" 400 495
until_shot quit 20 is_hovered 425 510 || fail "the quit button did not show its hover picture" quit
xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
player_ends 10
ended_well "quitting from the title"
[ -n "${SORIVANE_E2E_KEEP:-}" ] && keep title
echo "bundle test passed"
