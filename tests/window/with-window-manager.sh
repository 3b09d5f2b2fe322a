#!/usr/bin/env bash
# Runs the given program in a window system of its own: a virtual X display with a window manager,
# so that windows can be minimised and restored as on a desktop. Without the display server, the
# window manager or the window tool (scripts/setup installs them) the test is skipped (77).
set -euo pipefail
for tool in xvfb-run openbox xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "[window] $tool is not installed: skipped"
    exit 77
  fi
done
unset SDL_VIDEODRIVER
# Under the sanitizer: what the session bus library keeps is not this program's leak.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export POKER_WINDOW_MANAGER=1
# POKER_SCREEN sets the display's size (default 1280x800), for windows side by side.
exec xvfb-run -a -s "-screen 0 ${POKER_SCREEN:-1280x800}x24" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  trap "kill $manager 2>/dev/null || true" EXIT
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  "$@"
' window "$@"
