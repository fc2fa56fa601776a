#!/usr/bin/env bash
# Runs a command on a private Xvfb screen (PIBO_SCREEN, default 1920x1080).
# Listing tests needs no display.
for arg in "$@"; do
  if [[ "$arg" == --gtest_list_tests ]]; then exec "$@"; fi
done
exec xvfb-run -a -s "-screen 0 ${PIBO_SCREEN:-1920x1080}x24" "$@"
