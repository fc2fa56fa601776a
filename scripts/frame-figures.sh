#!/usr/bin/env bash
# Runs the built game on a private Xvfb screen for a while with the frame report on, from a first
# start (no save or records), then prints the start-up times, the mean of the per-second frame lines
# once the title takes input, and the peak memory.
# Usage: scripts/frame-figures.sh [WIDTHxHEIGHT] [SECONDS] [PRESET]
# The windows preset runs build/windows/bin/pibo.exe under Wine (PIBO_WINDOWS_DEPS names the libraries,
# as for the build); Wine ends it without its exit path, so it gives no memory line.
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-1920x1080}"
seconds="${2:-40}"
preset="${3:-release}"
log="$(mktemp)"
kept="$(mktemp -d)"
# The title shows the saved stage and its sky: figures compare only from the same start, so the game
# runs as on a first start, and the runtime folder's save and records come back afterwards.
data="build/$preset/bin/data"
for file in save.PIBO records.PIBO; do
  [[ -f "$data/$file" ]] && mv "$data/$file" "$kept/"
done
finish() {
  rm -f "$log" "$data/save.PIBO" "$data/records.PIBO"
  mv "$kept"/* "$data/" 2>/dev/null || true
  rmdir "$kept"
}
trap finish EXIT
program=("build/$preset/bin/pibo")
if [[ "$preset" == windows ]]; then
  program=(/usr/lib/wine/wine64 "build/windows/bin/pibo.exe")
  export WINEPREFIX="$PWD/build/windows/wine-prefix" WINEDEBUG=-all WINEPATH="${PIBO_WINDOWS_DEPS:?}/bin"
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
fi
# SIGINT lets the game leave through its own exit path, which writes the memory line.
xvfb-run -a -s "-screen 0 ${size}x24" \
  env PIBO_FRAME_STATS=1 timeout -s INT -k 10 "$seconds" "${program[@]}" 2>"$log" || true
if [[ "$preset" == windows ]]; then
  wineserver -k 2>/dev/null || true
fi
grep '^\[ Start \]' "$log" || true
awk '
  /^\[ Start \] input allowed/ { open = 1; next }
  open && /^\[ Frame \]/ {
    n++; fps += $9; tick += $14; draw += $17; present += $20
  }
  END {
    if (n == 0) { print "no frame lines after the title opened"; exit 1 }
    printf "%d seconds after the title opened: %.1f fps; per frame: tick %.2f ms, draw %.2f ms, present %.2f ms\n",
      n, fps / n, tick / n, draw / n, present / n
  }' "$log"
grep '^\[ Memory \]' "$log" || echo "no memory line (the game did not reach its exit path)"
