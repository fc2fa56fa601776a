#!/usr/bin/env bash
# Runs the built game on a private Xvfb screen for a while with the frame report on, then prints the
# start-up times, the mean of the per-second frame lines once the title takes input, and the peak
# memory. Usage: scripts/frame-figures.sh [WIDTHxHEIGHT] [SECONDS] [PRESET]
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-1920x1080}"
seconds="${2:-40}"
preset="${3:-release}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# SIGINT lets the game leave through its own exit path, which writes the memory line.
xvfb-run -a -s "-screen 0 ${size}x24" \
  env PIBO_FRAME_STATS=1 timeout -s INT "$seconds" "build/$preset/bin/pibo" 2>"$log" || true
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
