#!/usr/bin/env bash
# Runs a test selection several times back to back with `ctest -j2` while a second `ctest -j2` of the
# headless tests keeps the machine busy, and says how each run ended. Run it before changing a
# display test. Usage: stress-tests.sh [display|all] [runs] [preset]   (default: display 5 release)
# The build tree must be built; the loading runs repeat until the measured runs are over.
set -u
cd "$(dirname "$0")/.."
selection=${1:-display}
runs=${2:-5}
preset=${3:-release}
case "$selection" in
display) filter=(-L display) ;;
all) filter=() ;;
*) echo "usage: $0 [display|all] [runs] [preset]" >&2; exit 2 ;;
esac
logs=$(mktemp -d)
(
  n=0
  while :; do
    n=$((n + 1))
    ctest --preset "$preset" -j2 -LE display >"$logs/load-$n.log" 2>&1
    echo "load run $n: $(grep -E 'tests passed' "$logs/load-$n.log")"
  done
) &
loader=$!
trap 'kill $loader 2>/dev/null; pkill -P $loader 2>/dev/null' EXIT
failed=0
for run in $(seq "$runs"); do
  start=$(date +%s)
  ctest --preset "$preset" -j2 "${filter[@]}" >"$logs/run-$run.log" 2>&1 || failed=$((failed + 1))
  echo "run $run of $runs ($selection): $(grep -E 'tests passed' "$logs/run-$run.log"), $(($(date +%s) - start)) s"
  grep -E '^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted)\)' "$logs/run-$run.log"
done
echo "$((runs - failed)) of $runs runs passed; logs in $logs"
[ "$failed" = 0 ]
