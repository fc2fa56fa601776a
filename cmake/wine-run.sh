#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: the Windows build's emulator for the build steps
# that run its tools and for its tests.
#   wine-run.sh WINEPREFIX DLL_FOLDER PROGRAM [ARGUMENT]...
# The Wine prefix is the build's own, never ~/.wine. Wine stays quiet and offers no Mono or Gecko
# download, writes no menu entries, and finds the DLLs on WINEPATH. One Wine session outlives each
# program for a while, so the next one starts warm. Carriage returns leave standard output, so
# CTest reads the tests' lists as it reads them on Linux.
set -euo pipefail
prefix="$1"
dlls="$2"
shift 2
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEPATH="$dlls"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$prefix"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot --init </dev/null >/dev/null 2>&1 9>&-
  fi
  # A new session's server and system processes (services, the desktop) live on after the program
  # that started them and keep whatever it was given open: a caller reading its output would wait
  # for them. So the session starts here, with nothing of the caller's.
  if wineserver -p30 </dev/null >/dev/null 2>&1 9>&-; then
    /usr/lib/wine/wine64 cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$prefix.lock"
/usr/lib/wine/wine64 "$@" | tr -d '\r'
