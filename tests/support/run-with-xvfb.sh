#!/bin/sh
# Runs a test binary on its own virtual X display: xvfb-run -a takes the first
# free display number and tries the next one when another run took it first,
# so tests can run in parallel. Listing the tests needs no display. Exits 77
# (skipped) when Xvfb is not installed.
for argument in "$@"; do
  if [ "$argument" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
  echo "skipped: xvfb-run or xauth is not installed"
  exit 77
fi
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
