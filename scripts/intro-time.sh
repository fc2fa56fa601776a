#!/usr/bin/env bash
# Times the stage intro from outside the program: the built game runs on a private Xvfb screen of
# the given size, xdotool clicks "新しいゲーム" once the title takes input, and quick looks at the
# screen wait for the title to go and for the countdown clock to settle at the top. Prints the seconds
# from the click to the first frame of the stage and to the clock, and the frame rate meanwhile. The
# runtime folder's save file is put back afterwards.
# Given a STAGE (0-7), a save made for it (the sky at the slider's 10:30) lets "続ける" start that
# stage instead, and the frame rate of the first PLAY seconds of play is printed too.
# Usage: scripts/intro-time.sh [WIDTHxHEIGHT] [PRESET] [STAGE] [PLAY]
set -euo pipefail
cd "$(dirname "$0")/.."
size="${1:-1920x1080}"
preset="${2:-release}"
stage="${3:-}"
play="${4:-20}"
if [[ -z "${INTRO_TIME_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 ${size}x24" env INTRO_TIME_DISPLAY=1 "$0" "$size" "$preset" "$stage" "$play"
fi

width="${size%x*}"
height="${size#*x}"
bin="build/$preset/bin"
work="$(mktemp -d)"
save="$bin/data/save.PIBO"
[[ -f "$save" ]] && cp "$save" "$work/save.PIBO"
rm -f "$save"
# stage, all cleared, sky mode (slider), notch 2 (10:30), assist, volume 0
[[ -n "$stage" ]] && printf "\\x$(printf %02x "$stage")\\x00\\x01\\x02\\x00\\x00" >"$save"
game=""
finish() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null || true
  if [[ -f "$work/save.PIBO" ]]; then cp "$work/save.PIBO" "$save"; else rm -f "$save"; fi
  rm -rf "$work"
}
trap finish EXIT

# Waits until, in a region (design pixels of 1920 × 1080, scaled to the screen), at least `fraction`
# of the pixels are white: all three channels at `level` percent or more; with GONE=1, until fewer
# are. Looks at the screen through Xlib up to a hundred times a second, which costs the game next to
# nothing, and prints the time it saw it (seconds since the epoch).
# Usage: [GONE=1] wait_for X Y WIDTH HEIGHT LEVEL FRACTION TIMEOUT
wait_for() {
  python3 - "$width" "$height" "$@" "${GONE:-0}" <<'PY'
import ctypes, sys, time
sw, sh, x, y, w, h, level, fraction, timeout, gone = map(float, sys.argv[1:])
x, y, w, h = (int(v * sw / 1920) if i % 2 == 0 else int(v * sh / 1080) for i, v in enumerate((x, y, w, h)))

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [
    ctypes.c_ulong, ctypes.c_int]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XFree.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
threshold = level * 255 / 100
deadline = time.monotonic() + timeout
while time.monotonic() < deadline:
    image = x11.XGetImage(display, root, x, y, w, h, 0xFFFFFFFF, 2).contents  # ZPixmap, 32 bits a pixel
    white = 0
    for row in range(h):
        line = ctypes.string_at(ctypes.addressof(image.data.contents) + row * image.bytes_per_line, w * 4)
        white += sum(1 for i in range(0, w * 4, 4) if min(line[i], line[i + 1], line[i + 2]) >= threshold)
    x11.XFree(image.data)
    if (white < fraction * w * h) if gone else (white >= fraction * w * h):
        print("%.3f" % time.time())
        sys.exit(0)
    time.sleep(0.01)
sys.exit("timed out waiting for a white region at %d, %d" % (x, y))
PY
}

PIBO_FRAME_STATS=1 "$bin/pibo" 2>"$work/log" &
game=$!
deadline=$((SECONDS + 300))
until grep -q '^\[ Start \] input allowed' "$work/log"; do
  ((SECONDS < deadline)) || { echo "the title never took input" >&2; exit 1; }
  sleep 0.2
done
window="$(xdotool search --sync --onlyvisible --name '^PIBO$' | head -n 1)"
xdotool windowfocus --sync "$window"

# "新しいゲーム" (centred at 365, 691) or "続ける" (at 365, 756) turns white under the pointer; then
# the click.
if [[ -n "$stage" ]]; then button="続ける" y=756; else button="新しいゲーム" y=691; fi
xdotool mousemove $((365 * width / 1920)) $((y * height / 1080))
wait_for 280 $((y - 16)) 170 32 97 0.08 60 >/dev/null
# The title hides in the first frame of the stage: the hovered text is no longer white. The watcher
# starts before the click, so its own start-up is not counted.
GONE=1 wait_for 280 $((y - 16)) 170 32 97 0.08 60 >"$work/entered" &
watcher=$!
sleep 0.5
xdotool click 1
clicked="$(date +%s.%N)"
linesAtClick="$(wc -l <"$work/log")"
wait "$watcher"
entered="$(cat "$work/entered")"
# The clock's "60" (about 980 to 1060 by 60 to 112 once the board has slid in) is the only white there.
shown="$(wait_for 980 60 80 52 97 0.1 120)"
awk -v a="$clicked" -v e="$entered" -v b="$shown" -v s="$size" -v w="$button" 'BEGIN {
  printf "%s: %.2f s from the click on %s to the first frame of the stage, %.2f s to the clock\n", s, e - a, w, b - a }'
# The frame rate meanwhile: below 7.5 frames a second a pass's 8 ticks no longer cover its time.
linesAtClock="$(wc -l <"$work/log")"
head -n "$linesAtClock" "$work/log" | tail -n +"$((linesAtClick + 1))" |
  awk '/^\[ Frame \]/ { n++; fps += $9 } END { if (n) printf "%.1f frames per second over the %d s of the intro\n", fps / n, n }'
if [[ -n "$stage" ]]; then
  sleep "$play"
  tail -n +"$((linesAtClock + 1))" "$work/log" |
    awk -v s="$stage" '/^\[ Frame \]/ { n++; fps += $9 } END { if (n) printf "stage %d in play: %.1f frames per second over %d s\n", s, fps / n, n }'
fi

