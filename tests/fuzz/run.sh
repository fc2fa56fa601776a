#!/usr/bin/env bash
# Builds the storage fuzz target with clang's libFuzzer and runs it for a bounded time.
#   bash tests/fuzz/run.sh [seconds]        (default 120; not part of the test command)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-120}"
out="$root/build/fuzz"
command -v clang++ >/dev/null || { echo "clang++ is not installed; nothing to fuzz with" >&2; exit 1; }
mkdir -p "$out/corpus"

sources=(
  "$root"/storage/*.cpp "$root"/base/Math.cpp
  "$root"/base/Debug.cpp "$root"/base/WholeFile.cpp "$root"/platform/AtomicFile.cpp "$root"/platform/posix/OsFiles.cpp
  "$root"/tools/level/Placement.cpp "$root"/tools/level/LevelParser.cpp "$root"/tools/level/LevelWriter.cpp
  "$root"/tests/fuzz/storage_fuzz.cpp
)
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "${sources[@]}" -lfmt -o "$out/storage_fuzz"

# Seeds: one of each input kind, from the shipped sources and the built data when present.
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$out/corpus/seed-$1-$(basename "$2")"; }
for item in "$root"/assets/catalogue/*; do seed 1 "$item"; done
for level in "$root"/assets/levels/*.level; do seed 3 "$level"; done
for built in "$root"/build/release/bin/data/LevelDatas/*.PIBO "$root"/build/release/bin/data/contents.PIBO; do
  [ -f "$built" ] && seed 0 "$built"
done
# Records: a fresh file (header, no runs), and the runnable tree's own when a game has made one.
{ printf 'PBRC\x01\x00\x01\x08'; head -c 32 /dev/zero; } > "$out/fresh-records.PIBO"
for records in "$out/fresh-records.PIBO" "$root"/build/release/bin/data/records.PIBO; do
  [ -f "$records" ] && seed 2 "$records"
done

# The readers' debug texts would flood the log: the target's stderr is closed (-close_fd_mask=2);
# libFuzzer still reports crashes.
exec "$out/storage_fuzz" -max_total_time="$seconds" -close_fd_mask=2 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus"
